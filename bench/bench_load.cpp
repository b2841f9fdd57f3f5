// Start-up load of a data file against a bare baseline that reads the same bytes and splits them
// into lines, plus the memory the loaded database holds and needs at its peak.
//
//   bench_load FILE [benchmark flags]     both benchmarks, then the ratios
//   bench_load --fresh load FILE          one load in this fresh process: time and RSS growth
//   bench_load --fresh baseline FILE      the same for the baseline
//
// FILE is copied as jorvdb_E.dat into a temporary directory that OpenDatabase is pointed at.

#include "data/database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// Heap accounting: every allocation carries its size in a header, so the bytes live at any moment
// and their peak are known exactly. The program is single-threaded.
namespace {
constexpr std::size_t kHeader = alignof(std::max_align_t);
std::size_t g_liveBytes = 0;
std::size_t g_peakBytes = 0;

void* CountedAlloc(std::size_t size) noexcept
{
    void* block = std::malloc(size + kHeader);
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    g_liveBytes += size;
    g_peakBytes = std::max(g_peakBytes, g_liveBytes);
    return static_cast<char*>(block) + kHeader;
}

void CountedFree(void* p) noexcept
{
    if (p == nullptr)
        return;
    void* block = static_cast<char*>(p) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    g_liveBytes -= size;
    std::free(block);
}

void* CountedNew(std::size_t size)
{
    void* p = CountedAlloc(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(std::size_t size)
{
    return CountedNew(size);
}
void* operator new[](std::size_t size)
{
    return CountedNew(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    CountedFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    CountedFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    CountedFree(p);
}

namespace {

fs::path g_dataDir;
std::uintmax_t g_fileSize = 0;

// The baseline: the file's bytes in one buffer, split at CR LF and lone CR, nothing kept.
std::size_t ReadAndSplit(const fs::path& file)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::in | std::ios::binary);
    if (ec || !in)
        return 0;
    std::vector<char> bytes(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const char* p = bytes.data();
    const char* const end = p + static_cast<std::size_t>(in.gcount());
    std::size_t lines = 0;
    while (p < end) {
        const char* cr =
            static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        const char* lineEnd = cr != nullptr ? cr : end;
        std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
        benchmark::DoNotOptimize(line);
        ++lines;
        if (cr == nullptr)
            break;
        p = cr + 1;
        if (p < end && *p == '\n')
            ++p;
    }
    return lines;
}

struct Loaded
{
    mdlJorv::Database db;
    mdlJorv::SelectionLists lists;
};

bool Load(Loaded& loaded)
{
    if (!mdlJorv::OpenDatabase(loaded.db, g_dataDir).ok)
        return false;
    loaded.lists = mdlJorv::ReadDatabase(loaded.db);
    return true;
}

template <typename T> std::size_t Held(const std::vector<T>& v)
{
    return v.capacity() * sizeof(T);
}

// The database shows its tables and buffer, not their capacities: at full capacity, where the
// tables are reserved whole, the two are the same.
template <typename T> std::size_t Held(std::span<const T> v)
{
    return v.size() * sizeof(T);
}

std::size_t Held(const mdlJorv::LineTable& table)
{
    return table.size() * sizeof(mdlJorv::LineOffset);
}

// What the loaded database and its lists keep on the heap, by part.
struct HeldBytes
{
    std::size_t buffer = 0;
    std::size_t tables = 0;
    std::size_t lists = 0;
    std::size_t Total() const { return buffer + tables + lists; }
};

HeldBytes HeldBy(const Loaded& loaded)
{
    HeldBytes held;
    held.buffer = Held(loaded.db.buffer());
    held.tables =
        Held(loaded.db.models()) + Held(loaded.db.supplies()) + Held(loaded.db.accessories());
    held.lists = Held(loaded.lists.groups) + Held(loaded.lists.productEntries) +
                 Held(loaded.lists.devNameEntries);
    return held;
}

void BM_ReadAndSplitBaseline(benchmark::State& state)
{
    const fs::path file = g_dataDir / mdlJorv::kExternalFileName;
    for (auto _ : state) {
        // not const: the library keeps the value only through a modifiable reference
        std::size_t lines = ReadAndSplit(file);
        benchmark::DoNotOptimize(lines);
        if (lines == 0) {
            state.SkipWithError("cannot read the data file");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(g_fileSize));
}
BENCHMARK(BM_ReadAndSplitBaseline)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        Loaded loaded;
        if (!Load(loaded)) {
            state.SkipWithError("OpenDatabase failed");
            break;
        }
        benchmark::DoNotOptimize(loaded.lists);
        benchmark::DoNotOptimize(loaded.db.modelCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(g_fileSize));

    // One more load outside the timing, for the memory figures.
    const std::size_t before = g_liveBytes;
    g_peakBytes = g_liveBytes;
    Loaded loaded;
    Load(loaded);
    const double file = static_cast<double>(g_fileSize);
    const HeldBytes held = HeldBy(loaded);
    state.counters["lines"] = static_cast<double>(
        loaded.db.modelCount() + loaded.db.suppliesCount() + loaded.db.accessoriesCount());
    state.counters["held/file"] = static_cast<double>(g_liveBytes - before) / file;
    state.counters["peak/file"] = static_cast<double>(g_peakBytes - before) / file;
    state.counters["buffer/file"] = static_cast<double>(held.buffer) / file;
    state.counters["tables/file"] = static_cast<double>(held.tables) / file;
    state.counters["lists/file"] = static_cast<double>(held.lists) / file;
}
BENCHMARK(BM_OpenAndReadDatabase)->Unit(benchmark::kMillisecond);

// Whether a run stopped without figures: the library's newer releases say so in `skipped`, the
// older ones in `error_occurred`.
template <typename R> bool StoppedEarly(const R& run)
{
    if constexpr (requires { run.skipped; })
        return run.skipped != decltype(run.skipped){};
    else
        return run.error_occurred;
}

// Prints the runs as usual and keeps each benchmark's times for the closing summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (StoppedEarly(run))
                continue;
            const std::string name = run.run_name.function_name;
            // the memory counters are the same in every repetition, so their median is them
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    m_median[name] = run.GetAdjustedRealTime();
                    m_counters[name] = run.counters;
                }
            } else {
                m_times[name].push_back(run.GetAdjustedRealTime());
                m_counters[name] = run.counters;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// Median time of a benchmark over its repetitions, in its time unit; 0 when it did not run.
    double Median(const std::string& name) const
    {
        if (const auto it = m_median.find(name); it != m_median.end())
            return it->second;
        const auto it = m_times.find(name);
        if (it == m_times.end() || it->second.empty())
            return 0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    double Counter(const std::string& name, const std::string& counter) const
    {
        const auto it = m_counters.find(name);
        if (it == m_counters.end())
            return 0;
        const auto c = it->second.find(counter);
        return c == it->second.end() ? 0 : c->second.value;
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, benchmark::UserCounters> m_counters;
};

class TempDataDir
{
public:
    explicit TempDataDir(const fs::path& source)
    {
        std::error_code ec;
        m_dir = fs::temp_directory_path(ec) /
                ("tessaline-bench-" + std::to_string(static_cast<long>(getpid())));
        fs::remove_all(m_dir, ec);
        m_ok = fs::create_directories(m_dir, ec) &&
               fs::copy_file(source, m_dir / mdlJorv::kExternalFileName, ec);
    }
    ~TempDataDir()
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    bool ok() const { return m_ok; }
    const fs::path& path() const { return m_dir; }

private:
    fs::path m_dir;
    bool m_ok = false;
};

long MaxRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One run of `what` in this process, which has touched little memory so far: the growth of the
// peak resident set is what the run needed at its peak, page faults of fresh memory included.
int RunFresh(std::string_view what)
{
    const long rssBefore = MaxRssKiB();
    const auto start = std::chrono::steady_clock::now();
    std::size_t lines = 0;
    Loaded loaded;
    if (what == "load") {
        if (!Load(loaded))
            return 1;
        lines = static_cast<std::size_t>(loaded.db.modelCount() + loaded.db.suppliesCount() +
                                         loaded.db.accessoriesCount());
    } else {
        lines = ReadAndSplit(g_dataDir / mdlJorv::kExternalFileName);
    }
    const auto stop = std::chrono::steady_clock::now();
    const long rssAfter = MaxRssKiB();
    const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
    const double growth = static_cast<double>(rssAfter - rssBefore) * 1024.0;
    std::printf("fresh %-8s %8.2f ms  %zu lines  peak RSS growth %.1f MiB = %.2fx file size\n",
                std::string(what).c_str(), ms, lines, growth / 1048576.0,
                growth / static_cast<double>(g_fileSize));
    return 0;
}

int Usage()
{
    std::fputs("usage: bench_load FILE [benchmark flags]\n"
               "       bench_load --fresh load|baseline FILE\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string_view fresh;
    if (args.size() == 3 && args[0] == "--fresh") {
        fresh = args[1];
        if (fresh != "load" && fresh != "baseline")
            return Usage();
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 1)
        return Usage();

    const fs::path source(args[0]);
    std::error_code ec;
    g_fileSize = fs::file_size(source, ec);
    if (ec || g_fileSize == 0) {
        std::fprintf(stderr, "bench_load: cannot read %s\n", source.string().c_str());
        return 1;
    }
    TempDataDir dir(source);
    if (!dir.ok()) {
        std::fprintf(stderr, "bench_load: cannot copy the data file into a temporary directory\n");
        return 1;
    }
    g_dataDir = dir.path();
    if (!fresh.empty())
        return RunFresh(fresh);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double baseline = reporter.Median("BM_ReadAndSplitBaseline");
    const double load = reporter.Median("BM_OpenAndReadDatabase");
    if (baseline > 0 && load > 0) {
        std::printf("\nfile %.1f MiB; median load %.2f ms, baseline %.2f ms: load/baseline %.2fx "
                    "(target at most 1.5x)\n",
                    static_cast<double>(g_fileSize) / 1048576.0, load, baseline, load / baseline);
        const double peak = reporter.Counter("BM_OpenAndReadDatabase", "peak/file");
        const double held = reporter.Counter("BM_OpenAndReadDatabase", "held/file");
        std::printf("heap held after the load %.2fx file size, heap peak during it %.2fx "
                    "(target at most 1.5x)\n",
                    held, peak);
    }
    return 0;
}
