// Listing the supplies or accessories lines of one brand code and supply set.
#include "lookup/supplies.h"

#include "data/record.h"
#include "data/text.h"

#include <cstddef>
#include <span>

namespace mdlJorv {
namespace {
// True when `a` and `b` hold the same bytes; for the few bytes of a brand code a plain loop is
// cheaper than a library call.
bool SameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

constexpr std::string_view kBlockSeparator =
    "\r\n------------------------------------------------\r\n";
static_assert(kBlockSeparator.size() == 2 + 48 + 2);

std::string ListItems(const LineTable& lines, std::string_view brandCode,
                      std::string_view supplySet, std::string_view noneFound)
{
    const std::string upperSupplySet = ToUpper1252(supplySet);
    std::string result;
    for (const std::string_view line : lines) {
        FieldCursor fields(line);
        // exact brand code; the supply set ignores case but not spaces
        if (!SameBytes(fields.Field(kBrandCodeField), brandCode) ||
            !EqualsUpper(fields.Field(kSupplySetField), upperSupplySet)) {
            continue;
        }
        if (!result.empty()) {
            result += kBlockSeparator;
        }
        result += fields.Field(kItemField);
        result += ": ";
        result += fields.Field(kDescriptionField);
    }
    if (IsBlank(result)) {
        result = noneFound;
    }
    return result;
}
} // namespace

std::string ListSupplies(const Database& db, std::string_view brandCode, std::string_view supplySet)
{
    return ListItems(db.supplies(), brandCode, supplySet, "No supplies found.");
}

std::string ListAccessories(const Database& db, std::string_view brandCode,
                            std::string_view supplySet)
{
    return ListItems(db.accessories(), brandCode, supplySet, "No accessories found.");
}

std::string ListedItems(std::string_view listing)
{
    std::string items;
    items.reserve(listing.size());
    for (std::size_t at = 0;;) {
        const std::size_t next = listing.find(kBlockSeparator, at);
        items += listing.substr(at, next == std::string_view::npos ? next : next - at);
        if (next == std::string_view::npos) {
            return items;
        }
        items += '\n';
        at = next + kBlockSeparator.size();
    }
}
} // namespace mdlJorv
