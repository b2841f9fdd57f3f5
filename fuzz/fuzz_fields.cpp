// GetField with any line and field number, against a plain split of the line.
#include "data/record.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte picks the field number, negative ones included.
    const int n = static_cast<int>(static_cast<std::int8_t>(data[0]));
    const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<std::string_view> closed; // the texts that a delimiter closes
    std::size_t start = 0;
    for (std::size_t p = line.find(mdlJorv::kFieldDelimiter); p != std::string_view::npos;
         p = line.find(mdlJorv::kFieldDelimiter, start)) {
        closed.push_back(line.substr(start, p - start));
        start = p + 1;
    }

    const std::string_view field = mdlJorv::GetField(line, n);
    FUZZ_CHECK(field.find(mdlJorv::kFieldDelimiter) == std::string_view::npos);
    FUZZ_CHECK(field.empty() || (field.data() >= line.data() &&
                                 field.data() + field.size() <= line.data() + line.size()));
    if (n >= 1 && static_cast<std::size_t>(n) <= closed.size()) {
        const std::string_view want = closed[static_cast<std::size_t>(n) - 1];
        FUZZ_CHECK(field == want && field.data() == want.data());
    } else {
        FUZZ_CHECK(field.empty());
    }
    // A cursor reading forward, then back, gives what GetField gives.
    mdlJorv::FieldCursor cursor(line);
    for (const int k : {2, n, 11, 12, 3}) {
        FUZZ_CHECK(cursor.Field(k) == mdlJorv::GetField(line, k));
    }
    return 0;
}
