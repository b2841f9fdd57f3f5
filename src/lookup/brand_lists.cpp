// Building the brand lists from the state's request: by group, by record or by model prefix.
#include "lookup/brand_lists.h"

#include "data/entries.h"
#include "data/text.h"

namespace mdlJorv {
namespace {
// Turns a lookup request into one result: an entry list per brand and, once a single record is
// settled on, its number, edit texts and heading. BuildBrandLists picks one builder by search
// mode, and that builder fills a fresh result from the model lines. Slot s of the lists and of the
// edit texts belongs to kBrandSlots[s], and an entry's number is its line's index in the models
// table.
void AddEntry(BrandList& list, std::string_view name, std::int32_t record)
{
    list.entries.push_back(BrandEntry(name, record));
}

std::string ProductHeading(std::string_view line)
{
    std::string heading(kProductHeadingPrefix);
    heading += GetField(line, kProductCodeField);
    return heading;
}

void ByGroup(BrandListsResult& result, const LineTable& models, std::string_view group)
{
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (GetField(models[i], kGroupField) != group) {
            continue;
        }
        // The names are fields 3, 5, 7 and 9, so a fresh cursor reads them in one forward pass
        // without rescanning the line.
        FieldCursor fields(models[i]);
        for (std::size_t s = 0; s < kBrandCount; ++s) {
            const std::string_view name = fields.Field(kBrandSlots[s].modelNameField);
            if (!IsBlank(name)) {
                AddEntry(result.lists[s], name, static_cast<std::int32_t>(i));
                result.lists[s].highlighted = true;
            }
        }
    }
}

// Shows one stored record with one entry per brand; unlike the two searches, it leaves highlighted
// untouched.
void ByRecord(BrandListsResult& result, const LineTable& models, std::int32_t r)
{
    // only stored records can be shown; any other number yields empty lists
    if (r < 0 || static_cast<std::size_t>(r) >= models.size()) {
        return;
    }
    const std::string_view line = models[static_cast<std::size_t>(r)];
    result.recordToShow = r;
    result.editTexts = ModelNames(line);
    FieldCursor fields(line);
    for (std::size_t s = 0; s < kBrandCount; ++s) {
        // blank names get an entry too
        AddEntry(result.lists[s], fields.Field(kBrandSlots[s].modelNameField), r);
    }
    result.heading = ProductHeading(line);
}

void ByModelPrefix(BrandListsResult& result, const LineTable& models, std::string_view searchText)
{
    const std::string upperPrefix = ToUpper1252(searchText);
    // a one-letter prefix can match a large share of all names: spare the lists' regrowth
    for (BrandList& list : result.lists) {
        // With 1000 models each list gets room for 250 entries; a list that needs more still
        // grows.
        list.entries.reserve(models.size() / 4);
    }
    std::size_t lastMatch = 0;
    for (std::size_t i = 0; i < models.size(); ++i) {
        FieldCursor fields(models[i]);
        for (std::size_t s = 0; s < kBrandCount; ++s) {
            const std::string_view name = fields.Field(kBrandSlots[s].modelNameField);
            // There is no blank check here: an empty prefix matches every name, blank ones
            // included.
            if (StartsWithUpper(name, upperPrefix)) {
                AddEntry(result.lists[s], name, static_cast<std::int32_t>(i));
                result.lists[s].highlighted = true;
                // Read only when matchCount ends at 1, where the last match is also the sole one;
                // until then its 0 means nothing.
                lastMatch = i;
                ++result.matchCount;
            }
        }
    }
    if (result.matchCount == 0) {
        result.noMatch = true;
    } else if (result.matchCount == 1) {
        // counts entries, not records: a record matching under two brand lines is not shown
        result.recordToShow = static_cast<std::int32_t>(lastMatch);
        result.editTexts = ModelNames(models[lastMatch]);
        result.heading = ProductHeading(models[lastMatch]);
    }
}
} // namespace

BrandListsResult BuildBrandLists(const LookupState& state, const Database& db)
{
    BrandListsResult result;
    const auto models = db.models();
    switch (state.searchMode) {
    case SearchMode::ByGroup:
        ByGroup(result, models, state.currentGroup);
        break;
    case SearchMode::ByRecord:
        ByRecord(result, models, state.selectedRecord);
        break;
    case SearchMode::ByModelPrefix:
        ByModelPrefix(result, models, state.modelSearchText);
        break;
    case SearchMode::None:
        break;
    }
    return result;
}

// Copies the names into strings of their own, so they stay valid without the line; a missing field
// gives an empty string.
std::array<std::string, kBrandCount> ModelNames(std::string_view line)
{
    std::array<std::string, kBrandCount> names;
    FieldCursor fields(line);
    for (std::size_t s = 0; s < kBrandCount; ++s) {
        names[s] = std::string(fields.Field(kBrandSlots[s].modelNameField));
    }
    return names;
}

std::string NoMatchMessage(std::string_view searchText)
{
    std::string message(kNoMatchBefore);
    message += searchText;
    message += kNoMatchAfter;
    return message;
}

std::string ModelHeading(std::string_view entryText)
{
    std::string heading(kModelHeadingPrefix);
    // substr cuts at the end of a shorter text, so short names are appended whole.
    heading += entryText.substr(0, kModelHeadingLength);
    return heading;
}
} // namespace mdlJorv
