#pragma once
// Record lines and data files made of them, and the sample database of the window tests.
#include "data/database.h"
#include "support/sources.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {
/// Fields joined into one record line, each closed by the 0xFF delimiter.
inline std::string RecordLine(std::initializer_list<std::string_view> fields)
{
    std::string line;
    for (const std::string_view f : fields) {
        line += f;
        line += '\xFF';
    }
    return line;
}

/// The fields of a model record; what is left out stays empty.
struct Model
{
    std::string product{};                   // field 2
    std::array<std::string, 4> names{};      // fields 3, 5, 7, 9: Vemra, Orsek, Quindamor, Fendry
    std::array<std::string, 4> supplySets{}; // fields 4, 6, 8, 10, same order
    std::string devName{};                   // field 11
    std::string group{};                     // field 12
    std::string introduced{};                // field 13
    std::string discontinued{};              // field 14
    std::string partsTerminated{};           // field 15
};

/// A model record line "1" + fields 2 to 15, all closed.
inline std::string ModelLine(const Model& m)
{
    return RecordLine({"1", m.product, m.names[0], m.supplySets[0], m.names[1], m.supplySets[1],
                       m.names[2], m.supplySets[2], m.names[3], m.supplySets[3], m.devName, m.group,
                       m.introduced, m.discontinued, m.partsTerminated});
}

/// A supplies record line: kind 2, brand code, supply set, item, description.
inline std::string SuppliesLine(std::string_view brandCode, std::string_view supplySet,
                                std::string_view item, std::string_view description)
{
    return RecordLine({"2", brandCode, supplySet, item, description});
}

/// An accessories record line: kind 3, brand code, supply set, item, description.
inline std::string AccessoriesLine(std::string_view brandCode, std::string_view supplySet,
                                   std::string_view item, std::string_view description)
{
    return RecordLine({"3", brandCode, supplySet, item, description});
}

/// A header line carrying `version` from its 8th character on.
inline std::string HeaderLine(std::string_view version)
{
    return "0HEADER" + std::string(version);
}

/// The bytes of a data file holding `lines`, each ended by `terminator`.
inline std::vector<char> FileBytes(const std::vector<std::string>& lines,
                                   std::string_view terminator = "\r\n")
{
    std::vector<char> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.insert(bytes.end(), terminator.begin(), terminator.end());
    }
    return bytes;
}

/// Loads `lines` into `db` as a data file in memory would be loaded.
inline mdlJorv::SelectionLists LoadLines(mdlJorv::Database& db,
                                         const std::vector<std::string>& lines)
{
    return ReadBytes(db, FileBytes(lines));
}
/// The sample's Vemra model name of 45 characters: the "Model: " heading keeps its first 40.
inline const std::string kSampleLongName = "Lumen 3000 Series Multifunction Laser Printer";

/// The small sample database the window roads run on: four models in two groups (Laser, Ink),
/// with supplies and accessories for two brand models and dates on the first two.
inline std::vector<std::string> SampleLines()
{
    return {
        HeaderLine("1.0"),
        ModelLine(Model{"P-100",
                        {"A100", "OA100", "", "FA100"},
                        {"VS-1", "", "", "FS-1"},
                        "Kestrel",
                        "Laser",
                        "3/15/1999",
                        "6/30/2004",
                        "6/30/2011"}),
        ModelLine(Model{"P-200",
                        {"a200", "", "QA200", ""},
                        {"VS-2", "", "", ""},
                        "Merlin",
                        "Laser",
                        "1/1/2000",
                        "",
                        "6/30/2011"}),
        ModelLine(Model{"P-300", {kSampleLongName, "Z300", "", ""}, {}, "", "Ink", "", "", ""}),
        ModelLine(Model{"P-400", {"B1", "B1x", "", ""}, {}, "Wren", "Ink", "", "", ""}),
        SuppliesLine("VEM", "VS-1", "TN-1", "Toner black"),
        SuppliesLine("VEM", "VS-1", "DR-1", "Drum"),
        SuppliesLine("FEN", "FS-1", "FT-1", "Fendry toner"),
        AccessoriesLine("VEM", "VS-1", "TRAY", "Paper tray"),
    };
}
} // namespace testsupport

// Tests written before these functions joined the test support still name them so.
namespace fixture = testsupport;
