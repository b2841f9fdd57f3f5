#pragma once
// A temporary program directory and the data files written into it.
#include "data/database.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {
/// A temporary program directory holding data files made of record lines (CR LF ended).
class DataDir
{
public:
    DataDir() = default;

    /// Writes the data file `name` (for example mdlJorv::kExternalFileName) holding `lines`.
    std::filesystem::path Write(std::string_view name, const std::vector<std::string>& lines) const
    {
        const std::vector<char> bytes = testsupport::FileBytes(lines);
        return m_dir.Write(name, std::string_view(bytes.data(), bytes.size()));
    }

    /// Writes the data file `name` holding `bytes` exactly.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const
    {
        return m_dir.Write(name, bytes);
    }
    const std::filesystem::path& path() const { return m_dir.path(); }

private:
    TempDir m_dir;
};
} // namespace testsupport
