// Converting between the data's Windows-1252 bytes and the windows' text, both ways, on 10,000
// record entry texts (a label padded to 80 characters, then a record number), as the lists
// and the start-up's sort decode them:
//   - Decode:  FromBytes on each entry's bytes;
//   - Encode:  ToBytes on each decoded entry;
//   - Search:  SearchBytes on each entry's first 8 characters, as typed search text.
// Each on plain labels (upper-case letters and digits, as most names are) and on labels with
// a marked letter and a character of 0x80 to 0x9F in each.
//
//   bench_codec [benchmark flags]

#include "data/entries.h"
#include "ui/bridge/codec.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {
constexpr std::size_t kEntries = 10000;

// Labels of 4 to 16 characters from a fixed linear congruential sequence, the same on every run.
std::vector<std::string> EntryBytes(bool marked)
{
    const char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint32_t seed = 1;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    std::vector<std::string> entries;
    entries.reserve(kEntries);
    for (std::size_t i = 0; i < kEntries; ++i) {
        std::string label;
        const std::uint32_t length = 4 + next(13);
        for (std::uint32_t c = 0; c < length; ++c) {
            label += kCharacters[next(sizeof kCharacters - 1)];
        }
        if (marked) {
            label[1] = '\xC9';     // É
            label.back() = '\x80'; // €
        }
        entries.push_back(*mdlJorv::MakeRecordEntry(label, static_cast<int>(i)));
    }
    return entries;
}

void BM_Decode(benchmark::State& st, bool marked)
{
    const std::vector<std::string> entries = EntryBytes(marked);
    for (auto _ : st) {
        for (const std::string& entry : entries) {
            QString text = tessaline::FromBytes(entry);
            benchmark::DoNotOptimize(text.constData());
        }
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * entries.size()));
}

void BM_Encode(benchmark::State& st, bool marked)
{
    std::vector<QString> texts;
    for (const std::string& entry : EntryBytes(marked)) {
        texts.push_back(tessaline::FromBytes(entry));
    }
    for (auto _ : st) {
        for (const QString& text : texts) {
            auto bytes = tessaline::ToBytes(text);
            benchmark::DoNotOptimize(bytes);
        }
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * texts.size()));
}

void BM_Search(benchmark::State& st, bool marked)
{
    std::vector<QString> typed;
    for (const std::string& entry : EntryBytes(marked)) {
        typed.push_back(tessaline::FromBytes(entry.substr(0, 8)));
    }
    for (auto _ : st) {
        for (const QString& text : typed) {
            std::string bytes = tessaline::SearchBytes(text);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * typed.size()));
}
} // namespace

BENCHMARK_CAPTURE(BM_Decode, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Decode, marked, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Encode, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Encode, marked, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, marked, true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
