// Sorting a list's entry texts by the user's collation, three ways, each on the same texts:
//   - Direct:       std::stable_sort comparing with QCollator::compare;
//   - WholeKeys:    a QCollatorSortKey per whole entry text, made once, then sorted by keys
//                   (what the windows do today);
//   - LabelKeys:    a key per label (the text before character 81, trailing spaces removed),
//                   equal labels then ordered by the record digits compared as text.
// The collator is case-insensitive and takes the locale the environment gives (LANG, LC_ALL),
// as the program's does; the context line "locale" names it and "collates" tells whether Qt
// really collates there (in the C locale QCollator compares code points).
//
//   bench_sort FILE [benchmark flags]
//
// FILE is a data file from `tessaline_generate --prefix M`: its 10,000 product entries and
// its 40,000 brand model names, all starting with M, give the texts, built by the windows' own
// RecordEntryTexts. The counter same_order is 1 when a way gives exactly the order of Direct.

#include "data/database.h"
#include "lookup/brand_lists.h"
#include "lookup/lookup_state.h"
#include "ui/codec.h"
#include "ui/combos.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {
constexpr qsizetype kLabelWidth = 80;

QStringList g_products;   // 10,000 product code entries
QStringList g_names10000; // the Vemra list: 10,000 model name entries
QStringList g_names40000; // all four brand lists together

QCollator MakeCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QStringList SortDirect(QStringList texts)
{
    const QCollator collator = MakeCollator();
    std::stable_sort(texts.begin(), texts.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return texts;
}

template <typename Less> QStringList InOrder(QStringList& texts, Less less)
{
    std::vector<qsizetype> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), qsizetype{0});
    std::stable_sort(order.begin(), order.end(), less);
    QStringList sorted;
    sorted.reserve(texts.size());
    for (const qsizetype i : order)
        sorted.push_back(std::move(texts[i]));
    return sorted;
}

QStringList SortWholeKeys(QStringList texts)
{
    const QCollator collator = MakeCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        keys.push_back(collator.sortKey(text));
    return InOrder(texts, [&keys](qsizetype a, qsizetype b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
    });
}

QStringList SortLabelKeys(QStringList texts)
{
    const QCollator collator = MakeCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        keys.push_back(collator.sortKey(tessaline::EntryLabel(text)));
    return InOrder(texts, [&keys, &texts](qsizetype a, qsizetype b) {
        const int byLabel =
            keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]);
        if (byLabel != 0)
            return byLabel < 0;
        return QStringView(texts[a]).mid(kLabelWidth) < QStringView(texts[b]).mid(kLabelWidth);
    });
}

template <QStringList (*Sort)(QStringList)>
void BM_Sort(benchmark::State& st, const QStringList* texts)
{
    for (auto _ : st) {
        st.PauseTiming();
        QStringList copy = *texts; // shares the data until the sort detaches it
        copy.detach();
        st.ResumeTiming();
        QStringList sorted = Sort(std::move(copy));
        benchmark::DoNotOptimize(sorted.constData());
    }
    st.counters["entries"] = static_cast<double>(texts->size());
    st.counters["same_order"] = Sort(*texts) == SortDirect(*texts) ? 1 : 0;
}

bool LoadTexts(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return false;
    static mdlJorv::Database db; // the entries' labels are views into its buffer
    const mdlJorv::SelectionLists lists = mdlJorv::ReadDatabaseBytes(db, std::move(bytes));
    g_products = tessaline::RecordEntryTexts(lists.productEntries);

    mdlJorv::LookupState request;
    request.searchMode = mdlJorv::SearchMode::ByModelPrefix;
    request.modelSearchText = "M";
    const mdlJorv::BrandListsResult found = mdlJorv::BuildBrandLists(request, db);
    g_names10000 = tessaline::RecordEntryTexts(found.lists[0].entries);
    for (const mdlJorv::BrandList& list : found.lists)
        g_names40000 += tessaline::RecordEntryTexts(list.entries);
    return !g_products.isEmpty() && !g_names40000.isEmpty();
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2 || !LoadTexts(argv[1])) {
        std::fprintf(stderr, "usage: bench_sort FILE [benchmark flags] (FILE from "
                             "tessaline_generate --prefix M)\n");
        return 2;
    }
    const QCollator probe;
    const bool collates = probe.compare(QStringLiteral("a"), QStringLiteral("B")) < 0;
    benchmark::AddCustomContext("locale", QLocale().name().toStdString());
    benchmark::AddCustomContext("collates", collates ? "yes" : "no (code points)");

    const std::pair<const char*, const QStringList*> sets[] = {
        {"products", &g_products}, {"names", &g_names10000}, {"names", &g_names40000}};
    for (const auto& [name, texts] : sets) {
        const std::string suffix = std::string("/") + name + '/' + std::to_string(texts->size());
        benchmark::RegisterBenchmark(("BM_Direct" + suffix).c_str(), BM_Sort<SortDirect>, texts)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_WholeKeys" + suffix).c_str(), BM_Sort<SortWholeKeys>,
                                     texts)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LabelKeys" + suffix).c_str(), BM_Sort<SortLabelKeys>,
                                     texts)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
