#pragma once
// List entries: record entries (a label and a record number) and auxiliary entries.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdlJorv {
/// Width of a record entry's label column and of the space before an auxiliary entry's tail.
inline constexpr std::size_t kLabelWidth = 80;
/// Character 81: where a record number or an auxiliary kind starts.
inline constexpr std::size_t kTailIndex = 80;
/// Characters 82 to 84: an auxiliary entry's brand code.
inline constexpr std::size_t kAuxBrandIndex = 81;
inline constexpr std::size_t kBrandCodeLength = 3;
/// Character 85: an auxiliary entry's supply set.
inline constexpr std::size_t kAuxSupplySetIndex = 84;
/// Width of an auxiliary entry's label.
inline constexpr std::size_t kAuxLabelWidth = 21;

/// Auxiliary entry kinds, character 81.
inline constexpr char kSuppliesKind = '0';
inline constexpr char kAccessoriesKind = '1';

/// Heading entries of the auxiliary list.
inline constexpr std::string_view kSuppliesHeading = "---Supplies---";
inline constexpr std::string_view kSuppliesAndAccessoriesHeading = "---Supplies and Accessories---";

/// `label` padded with spaces to 80 characters, then the decimal digits of `recordNumber`;
/// nothing when the label is longer than 80 characters or the number is negative.
std::optional<std::string> MakeRecordEntry(std::string_view label, int recordNumber);

/// Like MakeRecordEntry, into `out` (replacing what it held, so one buffer serves a whole
/// list); false, with `out` empty, where MakeRecordEntry gives nothing.
bool WriteRecordEntry(std::string& out, std::string_view label, int recordNumber);

/// A record entry kept as its two parts until its text is needed: the label, a view into the
/// database's lines, and the record it names.
struct RecordRef
{
    std::string_view label;
    std::int32_t record = 0;
};

/// True when WriteRecordEntry can write `entry`: a label that fits, a record number that is
/// not negative.
inline bool IsWritable(const RecordRef& entry)
{
    return entry.label.size() <= kLabelWidth && entry.record >= 0;
}

/// Leaves out of `entries` those that cannot be written as record entries.
void KeepWritable(std::vector<RecordRef>& entries);

/// The label of a record or auxiliary entry text: the text before character 81, trailing spaces
/// removed.
std::string_view LabelOf(std::string_view entryText);

/// True when MakeRecordEntry can make an entry of `label`.
inline bool FitsRecordEntry(std::string_view label)
{
    return IsWritable({label, 0});
}

/// The record number written from character 81 on; nothing when the text there is not a
/// number from 0 to 32767 in plain decimal digits.
std::optional<std::int16_t> RecordNumberOf(std::string_view entryText);

/// `label` cut or padded to 21 characters, 59 spaces, `kind`, the 3-character brand code and the
/// supply set as stored.
std::string MakeAuxEntry(std::string_view label, char kind, std::string_view brandCode,
                         std::string_view supplySet);

/// What an auxiliary entry stands for.
struct AuxEntry
{
    char kind = ' ';               // character 81, or a space when the text is shorter
    std::string brandCode = "   "; // characters 82 to 84, padded with spaces to 3
    std::string supplySet;         // character 85 to the end
};

/// The kind, brand code and supply set an auxiliary entry text carries.
AuxEntry ParseAuxEntry(std::string_view entryText);
} // namespace mdlJorv
