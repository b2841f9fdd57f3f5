#pragma once
// The supplies and accessories texts for one brand model's supply set.
#include "data/database.h"

#include <string>
#include <string_view>

namespace mdlJorv {
/// Items of the supplies lines for a brand code and supply set, or "No supplies found.".
std::string ListSupplies(const Database& db, std::string_view brandCode,
                         std::string_view supplySet);

/// Items of the accessories lines for a brand code and supply set, or "No accessories found.".
std::string ListAccessories(const Database& db, std::string_view brandCode,
                            std::string_view supplySet);

/// The items of a supplies or accessories text without the dashed lines between them, one a
/// line (LF), as a reader speaks them.
std::string ListedItems(std::string_view listing);
} // namespace mdlJorv
