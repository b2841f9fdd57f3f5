// Making a record current and building its auxiliary list.
#include "lookup/record_view.h"

#include "data/entries.h"
#include "data/record.h"
#include "data/text.h"

namespace mdlJorv {
RecordView ShowRecord(LookupState& state, const Database& db, std::int32_t r)
{
    RecordView view;
    const auto models = db.models();
    if (r < 0 || static_cast<std::size_t>(r) >= models.size()) {
        return view;
    }
    // 1. the record becomes current
    const std::string_view line = models[static_cast<std::size_t>(r)];
    state.currentRecord = std::string(line);

    // 2. its fields go into the state
    state.currentProduct = std::string(GetField(line, kProductCodeField));
    state.currentDevName = std::string(GetField(line, kDevNameField));
    state.currentGroup = std::string(GetField(line, kGroupField));
    state.introductionDate = std::string(GetField(line, kIntroductionDateField));
    state.discontinuanceDate = std::string(GetField(line, kDiscontinuanceDateField));
    state.partsTerminationDate = std::string(GetField(line, kPartsTerminationDateField));

    // 3. the detail texts
    view.productText = state.currentProduct;
    view.groupText = state.currentGroup;
    view.devNameText = state.currentDevName;

    // 4. the heading entry comes from the table-wide counts, not from this model's lines
    const bool haveSupplies = db.suppliesCount() > 0;
    const bool haveAccessories = db.accessoriesCount() > 0;
    if (haveSupplies) {
        view.auxEntries.emplace_back(haveAccessories ? kSuppliesAndAccessoriesHeading
                                                     : kSuppliesHeading);
    }

    // 5. supplies then accessories for each brand model with a supply set
    for (const BrandSlot& slot : kBrandSlots) {
        const std::string_view supplySet = GetField(line, slot.supplySetField);
        if (IsBlank(supplySet)) {
            continue;
        }
        if (haveSupplies) {
            view.auxEntries.push_back(
                MakeAuxEntry(slot.suppliesLabel, kSuppliesKind, slot.code, supplySet));
        }
        if (haveAccessories) {
            view.auxEntries.push_back(
                MakeAuxEntry(slot.accessoriesLabel, kAccessoriesKind, slot.code, supplySet));
        }
    }

    // 6. one entry stays unselected; with two or more the first is selected
    view.auxSelection = view.auxEntries.size() >= 2 ? 0 : -1;
    return view;
}
} // namespace mdlJorv
