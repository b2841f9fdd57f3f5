// RecordNumberOf and ParseAuxEntry on any text, and both entry layouts round-tripped.
#include "data/entries.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto number = mdlJorv::RecordNumberOf(text)) {
        FUZZ_CHECK(*number >= 0);
        FUZZ_CHECK(text.size() > mdlJorv::kTailIndex);
        // leading zeros read the same number, so compare values, not texts
        FUZZ_CHECK(std::stol(std::string(text.substr(mdlJorv::kTailIndex))) == *number);
    }

    const auto aux = mdlJorv::ParseAuxEntry(text);
    FUZZ_CHECK(aux.brandCode.size() == mdlJorv::kBrandCodeLength);
    FUZZ_CHECK(aux.kind == (text.size() > mdlJorv::kTailIndex ? text[mdlJorv::kTailIndex] : ' '));
    FUZZ_CHECK(aux.supplySet == (text.size() > mdlJorv::kAuxSupplySetIndex
                                     ? text.substr(mdlJorv::kAuxSupplySetIndex)
                                     : std::string_view{}));

    // The text as a label: an entry made of it carries its number and its label.
    const int record = size > 0 ? data[0] * 100 + static_cast<int>(size % 100) : 0;
    const auto entry = mdlJorv::MakeRecordEntry(text, record);
    FUZZ_CHECK(entry.has_value() == (text.size() <= mdlJorv::kLabelWidth));
    if (entry) {
        FUZZ_CHECK(entry->compare(0, text.size(), text) == 0);
        FUZZ_CHECK(entry->find_first_not_of(' ', text.size()) == mdlJorv::kTailIndex);
        FUZZ_CHECK(mdlJorv::RecordNumberOf(*entry) == record);
    }

    // The text as a supply set behind every brand code and kind.
    for (const char kind : {mdlJorv::kSuppliesKind, mdlJorv::kAccessoriesKind}) {
        const std::string made = mdlJorv::MakeAuxEntry("Vemra Supplies       ", kind, "VEM", text);
        FUZZ_CHECK(made.size() == mdlJorv::kAuxSupplySetIndex + text.size());
        const auto parsed = mdlJorv::ParseAuxEntry(made);
        FUZZ_CHECK(parsed.kind == kind && parsed.brandCode == "VEM" && parsed.supplySet == text);
    }
    return 0;
}
