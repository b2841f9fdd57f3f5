#pragma once
// The lifecycle window's figures, computed from the record shown last.
#include "lookup/dates.h"
#include "lookup/lookup_state.h"

#include <chrono>
#include <string>

namespace mdlJorv {
class Database;

/// The heading and the eight lifecycle figures, each empty until its step has run.
struct LifecycleFigures
{
    std::string heading;                // step 1
    std::string introductionDate;       // step 2
    std::string discontinuanceDate;     // step 3
    std::string finalPartsAvailability; // step 4
    std::string partsTermination;       // step 5
    std::string finalFieldSupport;      // step 6
    std::string timeSinceDiscontinued;  // step 7
    std::string ageOfProduct;           // step 8
    std::string yearsSupported;         // step 9
};

/// The order of the numeric dates of the database's model records (introduction,
/// discontinuance and termination), judged over all of them.
FileDateOrder FileDateOrderOf(const Database& db);

/// The figures for the state's dates and heading, as of `today`, the dates read in the file's
/// order where it has one; stops at the first failing step.
LifecycleFigures ComputeLifecycle(const LookupState& state, std::chrono::year_month_day today,
                                  const DateLocale& locale, FileDateOrder fileOrder);
} // namespace mdlJorv
