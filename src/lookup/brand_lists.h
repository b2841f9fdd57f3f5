#pragma once
// The detail window's four brand lists for a request, and the texts that come with them.
#include "data/database.h"
#include "data/entries.h"
#include "data/record.h"
#include "lookup/lookup_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdlJorv {
/// What one brand list of the detail window receives.
struct BrandList
{
    std::vector<RecordRef> entries; // record entries in the order found, labels of 80 at most
    bool highlighted = false;       // an entry was added by a group or prefix request
};

/// Everything the detail window applies when it opens.
struct BrandListsResult
{
    std::array<BrandList, kBrandCount> lists;
    std::optional<std::int32_t> recordToShow;
    std::optional<std::array<std::string, kBrandCount>> editTexts;
    std::optional<std::string> heading;
    bool noMatch = false;
    std::int32_t matchCount = 0;
};

/// The four brand lists, record to show, edit texts and heading for the state's request.
/// A model name over 80 characters gets an entry labelled with its first 80 characters; a
/// by-record request for a record number outside the table gives empty lists and nothing to
/// show.
BrandListsResult BuildBrandLists(const LookupState& state, const Database& db);

/// The entry of model record `record` whose name in a brand slot is `name`: a name over 80
/// characters is labelled with its first 80, so that it is found, counted and shown like any
/// other (the record's edit field then shows the whole name).
inline RecordRef BrandEntry(std::string_view name, std::int32_t record)
{
    return {name.substr(0, kLabelWidth), record};
}

/// The bare model names of a model record line, one per brand slot in slot order.
std::array<std::string, kBrandCount> ModelNames(std::string_view line);

/// The parts of the message shown when a prefix search found nothing, which go before and after
/// the search text.
inline constexpr std::string_view kNoMatchBefore = "No models found for search value '";
inline constexpr std::string_view kNoMatchAfter = "'";

/// The message shown when a prefix search found nothing.
std::string NoMatchMessage(std::string_view searchText);

/// Heading prefixes written into the lookup state.
inline constexpr std::string_view kProductHeadingPrefix = "Product: ";
inline constexpr std::string_view kModelHeadingPrefix = "Model: ";
/// How many characters of a chosen brand entry go into the "Model: " heading.
inline constexpr std::size_t kModelHeadingLength = 40;

/// The "Model: " heading for a chosen brand entry text.
std::string ModelHeading(std::string_view entryText);
} // namespace mdlJorv
