// Sorting record entries by whole text without a decoded text per entry, and the ranks of all
// model names that let every detail window order its lists without collating again.
#include "ui/lists/record_order.h"

#include "data/database.h"
#include "data/record.h"
#include "lookup/brand_lists.h"
#include "ui/bridge/codec.h"
#include "ui/startup/platform.h"

#include <QCollator>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <charconv>
#include <future>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace tessaline {
namespace {
// Room for a whole entry text: the label column and a record number of any int.
constexpr std::size_t kTextRoom = mdlJorv::kLabelWidth + 12;

QCollator EntryCollator(const QLocale& locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// One text per entry of a list, decoded once into one block: the labels, or the whole texts.
class DecodedBlock
{
public:
    // `bytesOf(entry, scratch)` gives the bytes of an entry's text, written into `scratch` if
    // need be; `perEntry` characters are reserved for each.
    template <typename BytesOf>
    DecodedBlock(const std::vector<mdlJorv::RecordRef>& entries, std::size_t perEntry,
                 BytesOf bytesOf)
    {
        m_starts.reserve(entries.size() + 1);
        m_text.reserve(static_cast<qsizetype>(entries.size() * perEntry));
        std::string scratch;
        for (const mdlJorv::RecordRef& entry : entries) {
            m_starts.push_back(m_text.size());
            m_text += FromBytes(bytesOf(entry, scratch));
        }
        m_starts.push_back(m_text.size());
    }

    QStringView Text(std::size_t i) const
    {
        return QStringView(m_text).sliced(m_starts[i], m_starts[i + 1] - m_starts[i]);
    }

private:
    QString m_text;
    std::vector<qsizetype> m_starts;
};

// The labels of a list. An entry's whole text is put together from its label, spaces and digits
// each time it is compared: that costs less than the ICU comparison itself, and the list keeps no
// 82-character text per entry.
DecodedBlock DecodedLabels(const std::vector<mdlJorv::RecordRef>& entries)
{
    return DecodedBlock(entries, 0,
                        [](const mdlJorv::RecordRef& entry, std::string&) { return entry.label; });
}

// The whole texts of a list: for a list sorted while a window may wait for it, where comparing
// ready texts beats putting each together again.
DecodedBlock DecodedTexts(const std::vector<mdlJorv::RecordRef>& entries)
{
    return DecodedBlock(entries, mdlJorv::kLabelWidth + 5,
                        [](const mdlJorv::RecordRef& entry, std::string& bytes) {
                            mdlJorv::WriteRecordEntry(bytes, entry.label, entry.record);
                            return std::string_view(bytes);
                        });
}

// Writes the whole text of `entry`, as FromBytes of its entry text gives it, into `out`
// (kTextRoom units) from its decoded `label`, and returns it. The code page gives one character
// per byte, so the padding follows from the label's bytes.
QStringView WholeText(QStringView label, const mdlJorv::RecordRef& entry, char16_t* out)
{
    char16_t* p = std::copy(label.utf16(), label.utf16() + label.size(), out);
    const std::size_t padding = mdlJorv::kLabelWidth - entry.label.size();
    p = std::fill_n(p, padding, u' ');
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, entry.record);
    (void)error; // a record number always fits
    p = std::copy(digits, end, p);
    return QStringView(out, p - out);
}

// The order of `entries` by whole text: indices, stable among equal texts. The first drop-down
// opened after the start-up waits for it. Compared directly: ICU stops at the first
// difference, while a sort key covers the whole text, padding included. Where the locale
// collates, keys measured 3 to 4 times slower than direct comparison; in C, where Qt compares
// code points, keys gain 6 to 13 per cent only. One sort: a list of 10,000 entries sorted in
// two or four parts at once, then merged, took as long (bench_sort).
std::vector<std::size_t> OrderByText(const std::vector<mdlJorv::RecordRef>& entries,
                                     const QLocale& locale)
{
    const DecodedBlock texts = DecodedTexts(entries);
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const QCollator collator = EntryCollator(locale);
    std::stable_sort(order.begin(), order.end(), [&texts, &collator](std::size_t x, std::size_t y) {
        return collator.compare(texts.Text(x), texts.Text(y)) < 0;
    });
    return order;
}
} // namespace

std::vector<mdlJorv::RecordRef> SortedByText(std::vector<mdlJorv::RecordRef> entries,
                                             const QLocale& locale)
{
    mdlJorv::KeepWritable(entries);
    const std::vector<std::size_t> order = OrderByText(entries, locale);
    std::vector<mdlJorv::RecordRef> sorted;
    sorted.reserve(entries.size());
    for (const std::size_t i : order) {
        sorted.push_back(entries[i]);
    }
    return sorted;
}

ModelRanks::ModelRanks(const mdlJorv::Database& db, const QLocale& locale)
    : m_records(db.models().size())
{
    m_ranks.assign(mdlJorv::kBrandCount * m_records, -1);
    // A brand list holds one slot's names only, so ranks need to order a slot's names among
    // themselves: each slot is ranked on a thread of its own, into its own part of the table.
    // Where the system gives no thread, std::async ranks a slot when it is waited for.
    std::array<std::future<void>, mdlJorv::kBrandCount - 1> others;
    for (std::size_t s = 1; s < mdlJorv::kBrandCount; ++s) {
        others[s - 1] = std::async([this, &db, &locale, s] { RankSlot(db, locale, s); });
    }
    RankSlot(db, locale, 0);
    for (std::future<void>& other : others) {
        other.get();
    }
}

void ModelRanks::RankSlot(const mdlJorv::Database& db, const QLocale& locale, std::size_t slot)
{
    // 1. the slot's name entries, as a search that matched them all would list them
    std::vector<mdlJorv::RecordRef> entries;
    entries.reserve(m_records);
    const auto models = db.models();
    for (std::size_t r = 0; r < models.size(); ++r) {
        const mdlJorv::RecordRef entry = mdlJorv::BrandEntry(
            mdlJorv::GetField(models[r], mdlJorv::kBrandSlots[slot].modelNameField),
            static_cast<std::int32_t>(r));
        if (mdlJorv::IsWritable(entry)) {
            entries.push_back(entry);
        }
    }
    // 2. their order by whole text; a text is put together when compared, so that the ranks of
    // 10,000 names hold no decoded text of each
    const QCollator collator = EntryCollator(locale);
    const DecodedBlock labels = DecodedLabels(entries);
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::array<char16_t, kTextRoom> a{};
    std::array<char16_t, kTextRoom> b{};
    const auto compare = [&](std::size_t x, std::size_t y) {
        return collator.compare(WholeText(labels.Text(x), entries[x], a.data()),
                                WholeText(labels.Text(y), entries[y], b.data()));
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return compare(x, y) < 0; });
    // 3. ranks in that order; texts that compare equal share one
    std::int32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || compare(order[i - 1], order[i]) != 0) {
            rank = static_cast<std::int32_t>(i);
        }
        m_ranks[slot * m_records + static_cast<std::size_t>(entries[order[i]].record)] = rank;
    }
}

std::int32_t ModelRanks::RankOf(std::size_t slot, std::int32_t record) const
{
    if (slot >= mdlJorv::kBrandCount || record < 0 ||
        static_cast<std::size_t>(record) >= m_records) {
        return -1;
    }
    return m_ranks[slot * m_records + static_cast<std::size_t>(record)];
}

bool ModelRanks::Sort(std::size_t slot, std::vector<mdlJorv::RecordRef>& entries) const
{
    std::vector<std::pair<std::int32_t, mdlJorv::RecordRef>> ranked;
    ranked.reserve(entries.size());
    for (const mdlJorv::RecordRef& entry : entries) {
        const std::int32_t rank = RankOf(slot, entry.record);
        if (rank < 0) {
            return false;
        }
        ranked.emplace_back(rank, entry);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        entries[i] = ranked[i].second;
    }
    return true;
}

SortedEntries::SortedEntries(std::vector<mdlJorv::RecordRef> entries, const QLocale& locale)
    : m_count(entries.size()), m_unsorted(std::move(entries)), m_locale(locale)
{
}

SortedEntries::SortedEntries(std::vector<mdlJorv::RecordRef> entries)
    : m_count(entries.size()), m_entries(std::move(entries)), m_kept(true)
{
}

SortedEntries::~SortedEntries()
{
    if (m_sorting.valid()) {
        m_sorting.wait();
    }
}

std::shared_future<void> SortedEntries::Begin()
{
    if (!m_kept && !m_sorting.valid()) {
        // The sort thread touches m_unsorted and m_sorted alone until it is done; the
        // destructor waits for it, so the queued call finds this object or none. Where the
        // system gives no thread, std::async sorts when the result is first waited for.
        m_sorting = std::async([this] {
                        m_sorted = SortedByText(std::move(m_unsorted), m_locale);
                        QMetaObject::invokeMethod(this, &SortedEntries::Keep, Qt::QueuedConnection);
                    }).share();
    }
    return m_sorting;
}

const std::vector<mdlJorv::RecordRef>& SortedEntries::Get()
{
    Begin();
    Keep();
    return m_entries;
}

void SortedEntries::Keep()
{
    if (m_kept) {
        return;
    }
    m_sorting.wait();
    m_entries = std::move(m_sorted);
    m_entries.shrink_to_fit();
    m_kept = true;
}

PendingRanks::PendingRanks(const mdlJorv::Database& db, const QLocale& locale,
                           std::shared_ptr<SortedEntries> products,
                           std::shared_ptr<SortedEntries> devNames)
    : m_db(db), m_locale(locale), m_products(std::move(products)), m_devNames(std::move(devNames))
{
}

void PendingRanks::Begin()
{
    if (m_ranks.valid()) {
        return;
    }
    // The lists first: the first drop-down waits for its list, and ranking beside the sorts
    // would slow them. The ranks' thread waits for them on copies of its own.
    std::shared_future<void> sorts[] = {m_products->Begin(), m_devNames->Begin()};
    m_ranks = std::async([&db = m_db, locale = m_locale, sorts] {
                  for (const std::shared_future<void>& sort : sorts) {
                      if (sort.valid()) {
                          sort.wait();
                      }
                  }
                  ReturnFreeMemory();
                  ModelRanks ranks(db, locale);
                  ReturnFreeMemory();
                  return ranks;
              }).share();
}

const ModelRanks& PendingRanks::Get()
{
    Begin();
    return m_ranks.get();
}

std::vector<mdlJorv::RecordRef> SortedBrandEntries(PendingRanks* ranks, std::size_t slot,
                                                   std::vector<mdlJorv::RecordRef> entries)
{
    if (ranks != nullptr && ranks->Get().Sort(slot, entries)) {
        return entries;
    }
    return SortedByText(std::move(entries), QLocale());
}
} // namespace tessaline
