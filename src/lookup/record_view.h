#pragma once
// What the detail window shows of one record, and how a record becomes the current one.
#include "data/database.h"
#include "lookup/lookup_state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mdlJorv {
/// What the detail window shows for one record.
struct RecordView
{
    std::string productText;
    std::string groupText;
    std::string devNameText;
    std::vector<std::string> auxEntries; // in this order, unsorted
    int auxSelection = -1;               // -1 none, 0 the first entry
};

/// Makes record r current: writes its fields into the state and builds its auxiliary list.
/// A record number outside the table gives an empty view and changes nothing.
RecordView ShowRecord(LookupState& state, const Database& db, std::int32_t r);
} // namespace mdlJorv
