#pragma once
// The lookup state the windows share: the current request and the record shown last.
#include <cstdint>
#include <string>

namespace mdlJorv {
/// Which request the detail window builds itself from.
enum class SearchMode { None = 0, ByGroup = 1, ByRecord = 2, ByModelPrefix = 3 };

/// What the windows share: the current request and the record shown last. Every write replaces
/// one field; nothing resets the fields as a group.
struct LookupState
{
    bool databaseLoaded = false;
    SearchMode searchMode = SearchMode::None;
    std::string currentGroup; // group request, and the group of the record shown last
    std::int32_t selectedRecord = 0;
    std::string modelSearchText; // exactly as typed, trailing spaces included
    std::string currentRecord;   // the record line shown last
    std::string currentProduct;
    std::string currentDevName;
    std::string introductionDate;
    std::string discontinuanceDate;
    std::string partsTerminationDate;
    std::string lifecycleHeading;
};
} // namespace mdlJorv
