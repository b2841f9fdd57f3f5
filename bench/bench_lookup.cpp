// The cross-reference's scans on a full-capacity data file, each beside a bare baseline that
// walks the same lines once, reading with one GetField call the last field the scan needs.
//
//   bench_lookup FILE [benchmark flags]     all benchmarks, then the ratios
//
// FILE comes from tessaline_generate: about a quarter of all model names start with 'K', none
// starts with "ZZ", and brand VEM with supply set "SS-BENCH" has exactly 25 supplies lines.

#include "data/database.h"
#include "data/record.h"
#include "lookup/brand_lists.h"
#include "lookup/lifecycle.h"
#include "lookup/lookup_state.h"
#include "lookup/supplies.h"
#include "support/sources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Filled once by main before any benchmark runs, then shared by every benchmark and by the
// date-order line at the end, so all of them time the same data.
mdlJorv::Database g_db;

constexpr std::string_view kQuarterPrefix = "K";
constexpr std::string_view kNoMatchPrefix = "ZZ";
constexpr std::string_view kBenchBrand = "VEM";
constexpr std::string_view kBenchSupplySet = "SS-BENCH";
constexpr int kLastNameField = 9; // the Fendry name, the last field the prefix search reads

// Sets only the search mode and the text; the other members keep the defaults of LookupState.
mdlJorv::LookupState PrefixRequest(std::string_view prefix)
{
    mdlJorv::LookupState state;
    state.searchMode = mdlJorv::SearchMode::ByModelPrefix;
    state.modelSearchText = std::string(prefix);
    return state;
}

void BM_BuildBrandLists(benchmark::State& st, std::string_view prefix)
{
    // Built ahead of the loop so that the timing covers BuildBrandLists alone, not the copying of
    // the prefix.
    const mdlJorv::LookupState request = PrefixRequest(prefix);
    std::int32_t matches = 0;
    for (auto _ : st) {
        const mdlJorv::BrandListsResult r = mdlJorv::BuildBrandLists(request, g_db);
        matches = r.matchCount;
        benchmark::DoNotOptimize(r.lists.data());
    }
    st.counters["matches"] = matches;
    // Four name slots a model line, blank ones counted too: 10,000 models give 40,000. The factor
    // is a double because counters hold doubles.
    st.counters["names"] = 4.0 * g_db.modelCount();
}

void BM_WalkModelsBaseline(benchmark::State& st)
{
    for (auto _ : st) {
        // Summing the lengths gives each GetField result a use; with the sum passed to
        // DoNotOptimize, the compiler cannot drop the walk.
        std::size_t bytes = 0;
        for (std::int32_t i = 0; i < g_db.modelCount(); ++i) {
            bytes += mdlJorv::GetField(g_db.models()[static_cast<std::size_t>(i)], kLastNameField)
                         .size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_ListSupplies(benchmark::State& st)
{
    std::size_t blocks = 0;
    for (auto _ : st) {
        const std::string text = mdlJorv::ListSupplies(g_db, kBenchBrand, kBenchSupplySet);
        // Two newlines are reckoned per block after the first, so 48 or 49 newlines both give 25,
        // and an empty text gives 1. The count sits inside the timed loop, so one pass over the
        // text is part of the reported time.
        blocks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) / 2 + 1;
        benchmark::DoNotOptimize(text.data());
    }
    st.counters["blocks"] = static_cast<double>(blocks);
}

void BM_WalkSuppliesBaseline(benchmark::State& st)
{
    for (auto _ : st) {
        std::size_t bytes = 0;
        for (std::int32_t i = 0; i < g_db.suppliesCount(); ++i) {
            bytes += mdlJorv::GetField(g_db.supplies()[static_cast<std::size_t>(i)],
                                       mdlJorv::kBrandCodeField)
                         .size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// Judged once, when the first lifecycle window opens: three dates of every model line.
void BM_FileDateOrderOf(benchmark::State& st)
{
    for (auto _ : st) {
        benchmark::DoNotOptimize(mdlJorv::FileDateOrderOf(g_db));
    }
}

void BM_WalkDatesBaseline(benchmark::State& st)
{
    for (auto _ : st) {
        std::size_t bytes = 0;
        for (const std::string_view line : g_db.models()) {
            bytes += mdlJorv::GetField(line, mdlJorv::kPartsTerminationDateField).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// The second argument becomes part of the name, here "BM_BuildBrandLists/quarter". main looks the
// medians up by these names, so a rename has to be made in both places.
BENCHMARK_CAPTURE(BM_BuildBrandLists, quarter, kQuarterPrefix)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildBrandLists, none, kNoMatchPrefix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkModelsBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListSupplies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkSuppliesBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileDateOrderOf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkDatesBaseline)->Unit(benchmark::kMicrosecond);

// Keeps the median real time of every benchmark over its repetitions for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // With several repetitions the library adds aggregate runs, and its own median is taken from
    // there; with a single one only iteration runs arrive, which are collected for Median to work
    // out. The adjusted time is in the benchmark's own unit, microseconds for all those registered
    // here.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_median[run.run_name.str()] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                m_times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
            }
        }
        // The base class still has to print the usual console table.
        ConsoleReporter::ReportRuns(runs);
    }

    // Prefers the library's median and otherwise takes the middle of the collected times, the
    // upper one for an even count: 3, 5, 8, 9 gives 8. Returns 0 for a name that never ran, for
    // example one left out by a filter flag.
    double Median(const std::string& name) const
    {
        if (const auto m = m_median.find(name); m != m_median.end()) {
            return m->second;
        }
        const auto it = m_times.find(name);
        if (it == m_times.end() || it->second.empty()) {
            return 0;
        }
        // Sorted as a copy, since the method is const and the stored times keep their order of
        // arrival.
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, std::vector<double>> m_times;
};

void PrintRatio(const RatioReporter& r, const char* what, const std::string& name,
                const std::string& baseline, const char* note = "target at most 2x")
{
    const double t = r.Median(name);
    const double b = r.Median(baseline);
    // A median of 0 means that one of the two did not run; the line is then left out, which also
    // avoids dividing by zero. 300 us over a baseline of 200 us prints 1.50x.
    if (t > 0 && b > 0) {
        std::printf("%-28s %9.1f us  baseline %9.1f us  %.2fx (%s)\n", what, t, b, t / b, note);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Removes the flags it recognises from argv and lowers argc, so the check below must come
    // after it: only the program name and FILE may remain, and an unknown flag ends in the usage
    // text.
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench_lookup FILE [benchmark flags]\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> bytes;
    if (in) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A file that cannot be opened leaves the vector empty, so it is reported the same way as an
    // empty file.
    if (bytes.empty()) {
        std::fprintf(stderr, "bench_lookup: cannot read %s\n", argv[1]);
        return 1;
    }
    // Has to precede RunSpecifiedBenchmarks, because the benchmarks read g_db without checking
    // that it was filled.
    testsupport::ReadBytes(g_db, bytes);
    std::printf("%d models, %d supplies, %d accessories\n", g_db.modelCount(), g_db.suppliesCount(),
                g_db.accessoriesCount());

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nmedian times:\n");
    // Both names must match the registered ones exactly; a misspelt one has median 0 and its line
    // silently disappears.
    PrintRatio(reporter, "BuildBrandLists \"K\"", "BM_BuildBrandLists/quarter",
               "BM_WalkModelsBaseline");
    PrintRatio(reporter, "BuildBrandLists \"ZZ\"", "BM_BuildBrandLists/none",
               "BM_WalkModelsBaseline");
    PrintRatio(reporter, "ListSupplies (25 lines)", "BM_ListSupplies", "BM_WalkSuppliesBaseline");
    PrintRatio(reporter, "FileDateOrderOf", "BM_FileDateOrderOf", "BM_WalkDatesBaseline",
               "once a run, at the first lifecycle window");
    // Asked once more outside the timing, just for display. An empty result prints "none", and any
    // order other than the two tested prints "year first".
    const auto order = mdlJorv::FileDateOrderOf(g_db).order;
    std::printf("the file's date order: %s\n",
                !order                                               ? "none"
                : *order == mdlJorv::DateLocale::Order::MonthDayYear ? "month first"
                : *order == mdlJorv::DateLocale::Order::DayMonthYear ? "day first"
                                                                     : "year first");
    return 0;
}
