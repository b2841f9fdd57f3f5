// Making and reading list entries.
#include "data/entries.h"

#include "data/text.h"

#include <charconv>
#include <iterator>
#include <limits>

namespace mdlJorv {
bool WriteRecordEntry(std::string& out, std::string_view label, int recordNumber)
{
    // Cleared before the test so that a refusal leaves out empty. The label must therefore not be
    // a view into out.
    out.clear();
    // Also keeps the padding length below from wrapping, since the label is at most 80 characters.
    if (!IsWritable({label, recordNumber})) {
        return false;
    }
    char digits[std::numeric_limits<int>::digits10 + 2];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), recordNumber);
    (void)error; // a non-negative int always fits
    out.reserve(kLabelWidth + static_cast<std::size_t>(end - digits));
    out.append(label);
    // Puts the number at index 80 whatever the label: "AB" gets 78 spaces, and record 12 makes a
    // text of 82 characters.
    out.append(kLabelWidth - label.size(), ' ');
    out.append(digits, end);
    return true;
}

void KeepWritable(std::vector<RecordRef>& entries)
{
    std::erase_if(entries, [](const RecordRef& entry) { return !IsWritable(entry); });
}

std::optional<std::string> MakeRecordEntry(std::string_view label, int recordNumber)
{
    std::string entry;
    if (!WriteRecordEntry(entry, label, recordNumber)) {
        return std::nullopt;
    }
    return entry;
}

std::string_view LabelOf(std::string_view entryText)
{
    return TrimTrailingSpaces(entryText.substr(0, kLabelWidth));
}

std::optional<std::int16_t> RecordNumberOf(std::string_view entryText)
{
    // At least one character is left after this test, so an empty number cannot pass the digit
    // loop.
    if (entryText.size() <= kTailIndex) {
        return std::nullopt;
    }
    const std::string_view digits = entryText.substr(kTailIndex);
    // Only what MakeRecordEntry writes: plain digits, no sign, nothing after them.
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars refuses values beyond int, and the comparison refuses 32768 and up, which
    // WriteRecordEntry would still write. Leading zeros pass: "007" gives 7.
    if (error != std::errc{} || end != digits.data() + digits.size() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(value);
}

std::string MakeAuxEntry(std::string_view label, char kind, std::string_view brandCode,
                         std::string_view supplySet)
{
    std::string entry;
    entry.reserve(kAuxSupplySetIndex + supplySet.size());
    entry.append(label.substr(0, kAuxLabelWidth));
    // The label was cut to 21 characters, so this subtraction cannot wrap.
    entry.append(kTailIndex - entry.size(), ' ');
    entry.push_back(kind);
    entry.append(brandCode.substr(0, kBrandCodeLength));
    // Fills up a short brand code: "AB" ends at 83 characters, and one space brings the supply set
    // to index 84.
    entry.append(kAuxSupplySetIndex - entry.size(), ' ');
    entry.append(supplySet);
    return entry;
}

AuxEntry ParseAuxEntry(std::string_view entryText)
{
    AuxEntry aux;
    if (entryText.size() > kTailIndex) {
        aux.kind = entryText[kTailIndex];
    }
    if (entryText.size() > kAuxBrandIndex) {
        aux.brandCode = std::string(entryText.substr(kAuxBrandIndex, kBrandCodeLength));
        // A text that ends inside the code yields a padded one, "A" followed by two spaces.
        aux.brandCode.resize(kBrandCodeLength, ' ');
    }
    if (entryText.size() > kAuxSupplySetIndex) {
        aux.supplySet = std::string(entryText.substr(kAuxSupplySetIndex));
    }
    return aux;
}
} // namespace mdlJorv
