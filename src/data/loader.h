#pragma once
// The one pass that fills a database's tables from the bytes of its file.
#include "data/database.h"
#include "data/file_source.h"

namespace mdlJorv {
/// Stores the lines of `bytes` (which the database takes over) in `db`'s tables, up to their
/// capacities, takes the version from the last header line and returns the selection lists.
SelectionLists LoadTables(Database& db, ByteBuffer bytes);
} // namespace mdlJorv
