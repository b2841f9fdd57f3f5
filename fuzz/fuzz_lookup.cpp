// The whole cross-reference on a database loaded from the input, with any search text:
// brand lists in every mode, the records they name, their supplies, their lifecycle figures.
#include "data/entries.h"
#include "data/record.h"
#include "data/text.h"
#include "fuzz_check.h"
#include "lookup/brand_lists.h"
#include "lookup/lifecycle.h"
#include "lookup/record_view.h"
#include "lookup/supplies.h"
#include "support/sources.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {
using namespace mdlJorv;

// The cast turns a negative number into a huge index, so r must already lie from 0 to modelCount()
// - 1.
std::string_view Model(const Database& db, std::int32_t r)
{
    return db.models()[static_cast<std::size_t>(r)];
}

// Every entry of every list names a stored record and carries that record's name in its slot.
std::vector<std::int32_t> CheckLists(const BrandListsResult& result, const Database& db)
{
    std::vector<std::int32_t> named;
    for (std::size_t s = 0; s < kBrandCount; ++s) {
        for (const RecordRef& ref : result.lists[s].entries) {
            // Each reference goes through its text form and back, so the number is judged as a
            // reader of the entry gets it. A reference that cannot be written becomes an empty
            // text, which holds no record number and fails the next check.
            const std::string entry = MakeRecordEntry(ref.label, ref.record).value_or("");
            const auto r = RecordNumberOf(entry);
            FUZZ_CHECK(r && *r >= 0 && *r < db.modelCount());
            // a name over 80 characters is listed by its first 80
            const std::string_view name = GetField(Model(db, *r), kBrandSlots[s].modelNameField);
            // Comparing whole texts checks label and number together. Padding hides a difference
            // in trailing spaces here; CheckPrefix compares the bare label and would catch it.
            const std::optional<std::string> own = MakeRecordEntry(name.substr(0, kLabelWidth), *r);
            FUZZ_CHECK(own && *own == entry);
            // The same record may be added once per brand list, so callers must expect duplicates.
            named.push_back(*r);
        }
    }
    if (result.recordToShow) {
        FUZZ_CHECK(*result.recordToShow >= 0 && *result.recordToShow < db.modelCount());
        named.push_back(*result.recordToShow);
    }
    return named;
}

void CheckPrefix(const BrandListsResult& result, const Database& db, std::string_view text)
{
    // Counts entries over all brands, not distinct records: one record listed under two brands
    // gives 2, and then no record may be shown.
    std::int32_t entries = 0;
    const std::string upper = ToUpper1252(text);
    for (std::size_t s = 0; s < kBrandCount; ++s) {
        const BrandList& list = result.lists[s];
        FUZZ_CHECK(list.highlighted == !list.entries.empty());
        entries += static_cast<std::int32_t>(list.entries.size());
        for (const RecordRef& entry : list.entries) {
            const std::string_view name =
                GetField(Model(db, entry.record), kBrandSlots[s].modelNameField);
            FUZZ_CHECK(entry.label == name.substr(0, kLabelWidth));
            // The full name is compared, not the label cut to 80, so a longer search text is still
            // checked to its end. Text "ab1" accepts "Ab12", whose first three characters become
            // "AB1"; the shorter name "AB" stays "AB" and fails.
            FUZZ_CHECK(ToUpper1252(name.substr(0, text.size())) == upper);
        }
    }
    FUZZ_CHECK(result.matchCount == entries);
    FUZZ_CHECK(result.noMatch == (entries == 0));
    // The record, the edit texts and the heading come together, and only for a single entry; with
    // none or several, all three must be absent.
    FUZZ_CHECK(result.recordToShow.has_value() == (entries == 1));
    FUZZ_CHECK(result.editTexts.has_value() == (entries == 1));
    FUZZ_CHECK(result.heading.has_value() == (entries == 1));
}

void CheckGroup(const BrandListsResult& result, const Database& db, std::string_view group)
{
    // A group search picks no record and reports no failed match, even when every list comes back
    // empty.
    FUZZ_CHECK(!result.recordToShow && !result.heading && !result.noMatch);
    for (std::size_t s = 0; s < kBrandCount; ++s) {
        FUZZ_CHECK(result.lists[s].highlighted == !result.lists[s].entries.empty());
        for (const RecordRef& entry : result.lists[s].entries) {
            const std::string_view line = Model(db, entry.record);
            // The group must equal the whole field, case included, unlike the prefix search, which
            // ignores case.
            FUZZ_CHECK(GetField(line, kGroupField) == group);
            FUZZ_CHECK(!IsBlank(GetField(line, kBrandSlots[s].modelNameField)));
        }
    }
}

void CheckFigures(const LifecycleFigures& f)
{
    // Step 5 may be empty by itself (an empty date); any other empty computed figure is a failed
    // step, and nothing after a failure has a value.
    const std::string* after[] = {&f.finalPartsAvailability, &f.partsTermination,
                                  &f.finalFieldSupport,      &f.timeSinceDiscontinued,
                                  &f.ageOfProduct,           &f.yearsSupported};
    // An empty discontinuance date counts as a failure before the first step, so all six figures
    // must then be empty.
    bool failed = f.discontinuanceDate.empty();
    for (const std::string* figure : after) {
        if (failed) {
            FUZZ_CHECK(figure->empty());
        }
        // The addresses are compared, not the texts, so only partsTermination itself is excused;
        // another figure that is empty still marks the rest as failed.
        if (figure != &f.partsTermination && figure->empty()) {
            failed = true;
        }
    }
}

void CheckRecord(LookupState& state, const Database& db, std::int32_t r)
{
    // ShowRecord also fills state, which ComputeLifecycle reads below, so it has to run first.
    const RecordView view = ShowRecord(state, db, r);
    const std::string_view line = Model(db, r);
    FUZZ_CHECK(state.currentRecord == line);
    FUZZ_CHECK(view.productText == GetField(line, kProductCodeField));
    FUZZ_CHECK(state.currentGroup == GetField(line, kGroupField));
    FUZZ_CHECK(state.discontinuanceDate == GetField(line, kDiscontinuanceDateField));
    // The first entry is preselected only when there are at least two; a list of one or none has
    // selection -1.
    FUZZ_CHECK(view.auxSelection == (view.auxEntries.size() >= 2 ? 0 : -1));
    for (const std::string& entry : view.auxEntries) {
        const AuxEntry aux = ParseAuxEntry(entry);
        // ParseAuxEntry leaves the kind a space for texts of 80 characters or fewer, which is how
        // the short headings are told from real entries. They carry no brand code to check.
        if (aux.kind == ' ') {
            FUZZ_CHECK(entry == kSuppliesHeading || entry == kSuppliesAndAccessoriesHeading);
            continue;
        }
        FUZZ_CHECK(aux.kind == kSuppliesKind || aux.kind == kAccessoriesKind);
        FUZZ_CHECK(std::any_of(kBrandSlots.begin(), kBrandSlots.end(),
                               [&](const BrandSlot& slot) { return slot.code == aux.brandCode; }));
        // The kind decides which table is searched. The code and supply set parsed from the text
        // must lead to something, so an entry that opens an empty list fails.
        const std::string listed = aux.kind == kSuppliesKind
                                       ? ListSupplies(db, aux.brandCode, aux.supplySet)
                                       : ListAccessories(db, aux.brandCode, aux.supplySet);
        FUZZ_CHECK(!listed.empty());
    }
    // A fixed day makes the figures depend on the input alone, so a failing input fails again on a
    // later day.
    const auto today = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12},
                                                   std::chrono::day{22}};
    CheckFigures(
        ComputeLifecycle(state, today, DateLocale::EnglishUnitedStates(), FileDateOrderOf(db)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The search text runs up to the first NUL byte, the data file is the rest.
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, '\0', size);
    // For the bytes "AB", NUL, "xyz" the text size is 2 and the file starts at offset 3. Without a
    // NUL the text is empty and the whole input is the file.
    const std::size_t textSize =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : 0;
    const std::string text(bytes, textSize);
    const char* file = nul ? bytes + textSize + 1 : bytes;
    Database db;
    // Labels in the results are views into the database's buffer, so db must not be reloaded while
    // they are in use.
    testsupport::ReadBytes(db, std::string(file, bytes + size));

    LookupState state;
    state.searchMode = SearchMode::ByModelPrefix;
    state.modelSearchText = text;
    const BrandListsResult prefix = BuildBrandLists(state, db);
    CheckPrefix(prefix, db, text);
    std::vector<std::int32_t> named = CheckLists(prefix, db);

    state.searchMode = SearchMode::ByGroup;
    state.currentGroup = text;
    const BrandListsResult group = BuildBrandLists(state, db);
    CheckGroup(group, db, text);
    const auto byGroup = CheckLists(group, db);
    named.insert(named.end(), byGroup.begin(), byGroup.end());

    state.searchMode = SearchMode::ByRecord;
    // Tries both ends of the table and the numbers just outside; 32767 is the highest number an
    // entry text can yield. In an empty table all five are out of range.
    for (const std::int32_t r : {-1, 0, db.modelCount() - 1, db.modelCount(), 32767}) {
        state.selectedRecord = r;
        const BrandListsResult one = BuildBrandLists(state, db);
        CheckLists(one, db);
        FUZZ_CHECK(one.recordToShow.has_value() == (r >= 0 && r < db.modelCount()));
        if (one.recordToShow) {
            named.push_back(r);
        }
    }

    // Records outside the table change nothing.
    const LookupState before = state;
    for (const std::int32_t r : {-1, db.modelCount()}) {
        const RecordView view = ShowRecord(state, db, r);
        FUZZ_CHECK(view.auxEntries.empty() && state.currentRecord == before.currentRecord);
    }

    std::sort(named.begin(), named.end());
    // unique removes only neighbouring equals, hence the sort before it.
    named.erase(std::unique(named.begin(), named.end()), named.end());
    // The cap bounds the work per input; after the sort it keeps the sixteen lowest record
    // numbers.
    for (std::size_t i = 0; i < named.size() && i < 16; ++i) {
        // state is carried from one record to the next, so a value left over from the previous
        // record shows up as a mismatch.
        CheckRecord(state, db, named[i]);
    }
    return 0;
}
