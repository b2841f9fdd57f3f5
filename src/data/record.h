#pragma once
// Record lines: their fields, kinds, header version and the brand slot table.
#include <array>
#include <cstddef>
#include <string_view>

namespace mdlJorv {
/// Byte that separates the fields of a record line; no field contains it.
inline constexpr char kFieldDelimiter = '\xFF';

/// A byte no record line holds, since it ends a line: a search text holding it matches nothing.
inline constexpr char kNeverInALine = '\r';

/// Field n (from 1) of `line`: the text that the n-th delimiter closes, or empty when none does.
std::string_view GetField(std::string_view line, int n);

/// Reads the fields of one record line front to back in a single pass; GetField is one call of
/// it. Asking for a field before the last one read rescans the line.
class FieldCursor
{
public:
    explicit FieldCursor(std::string_view line) : m_line(line) {}

    /// Field n (from 1) of the line, or empty when no delimiter closes it.
    std::string_view Field(int n)
    {
        if (n < 1) {
            return {};
        }
        if (n < m_next) {
            *this = FieldCursor(m_line); // an earlier field: read the line again from its start
        }
        // once a delimiter is missing, every later field is empty
        while (!m_exhausted) {
            const std::size_t p = m_line.find(kFieldDelimiter, m_start);
            if (p == std::string_view::npos) {
                m_exhausted = true;
                break;
            }
            const std::size_t start = m_start;
            m_start = p + 1;
            if (m_next++ == n) {
                return m_line.substr(start, p - start);
            }
        }
        return {};
    }

private:
    std::string_view m_line;
    std::size_t m_start = 0; // where field m_next starts
    int m_next = 1;
    bool m_exhausted = false;
};

/// What the first character of a record line makes of it.
enum class RecordKind { Header, Model, Supplies, Accessories, Ignored };

/// The kind of `line`, from its first character; an empty line is ignored.
RecordKind KindOf(std::string_view line);

/// Character 8 of a header line, as a 0-based index: the version starts there.
inline constexpr std::size_t kVersionIndex = 7;

/// The database version a header line carries: its text from the 8th character on.
std::string_view HeaderVersion(std::string_view headerLine);

/// Fields of a model record.
inline constexpr int kProductCodeField = 2;
inline constexpr int kDevNameField = 11;
inline constexpr int kGroupField = 12;
inline constexpr int kIntroductionDateField = 13;
inline constexpr int kDiscontinuanceDateField = 14;
inline constexpr int kPartsTerminationDateField = 15;

/// Fields of a supplies or accessories record.
inline constexpr int kBrandCodeField = 2;
inline constexpr int kSupplySetField = 3;
inline constexpr int kItemField = 4;
inline constexpr int kDescriptionField = 5;

/// One brand line: its code in supplies lines and auxiliary entries, its model-record fields
/// and the labels the windows show for it.
struct BrandSlot
{
    std::string_view brandLine;        // "Vemra"
    std::string_view code;             // "VEM", always three characters
    int modelNameField;                // field of the model name in a model record
    int supplySetField;                // field of that model's supply set
    std::string_view suppliesLabel;    // auxiliary label, 21 characters
    std::string_view accessoriesLabel; // auxiliary label, 21 characters
};

/// Number of brand lines.
inline constexpr std::size_t kBrandCount = 4;

/// The brand lines in the fixed order A to D that every per-brand loop walks.
inline constexpr std::array<BrandSlot, kBrandCount> kBrandSlots{{
    {"Vemra", "VEM", 3, 4, "Vemra Supplies       ", "Vemra Accessories    "},
    {"Orsek", "ORS", 5, 6, "Orsek Supplies       ", "Orsek Accessories    "},
    {"Quindamor", "QUI", 7, 8, "Quindamor Supplies   ", "Quindamor Accessories"},
    {"Fendry", "FEN", 9, 10, "Fendry Supplies      ", "Fendry Accessories   "},
}};
} // namespace mdlJorv
