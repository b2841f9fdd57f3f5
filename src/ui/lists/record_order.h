#pragma once
// Record entries in the order of their whole texts under the user's collation, made without
// keeping a decoded text per entry: lists and the order of all model names.
#include "data/entries.h"

#include <QLocale>
#include <QObject>

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace mdlJorv {
class Database;
}

namespace tessaline {

/// `entries` sorted by whole entry text (label padded to 80 characters, then the record
/// number) with a case-insensitive collator of `locale`; entries that compare equal keep their
/// order. Gives exactly the order of sorting the decoded texts themselves.
std::vector<mdlJorv::RecordRef> SortedByText(std::vector<mdlJorv::RecordRef> entries,
                                             const QLocale& locale);

/// The place of every brand model name entry among the names of its brand slot, in whole entry
/// text order. A subset of one slot's entries sorted by these ranks is the subset sorted by
/// whole text.
class ModelRanks
{
public:
    /// Ranks of the name entries of `db`'s model records, every brand slot, under `locale`.
    /// Names too long for an entry get none. Ranks the four slots on threads of their own.
    ModelRanks(const mdlJorv::Database& db, const QLocale& locale);

    /// The rank of the entry of `slot` for `record`, or -1 when it has none.
    std::int32_t RankOf(std::size_t slot, std::int32_t record) const;

    /// `entries` of brand slot `slot` sorted by their ranks; entries of equal rank keep their
    /// order. False, with `entries` unchanged, when one of them has no rank (not from this
    /// database's names).
    bool Sort(std::size_t slot, std::vector<mdlJorv::RecordRef>& entries) const;

private:
    void RankSlot(const mdlJorv::Database& db, const QLocale& locale, std::size_t slot);

    std::size_t m_records = 0;
    std::vector<std::int32_t> m_ranks; // slot-major: slot * m_records + record
};
/// A list's entries in whole entry text order, sorted once on a thread of its own (where the
/// system gives none, when first read). Shared by the list's model and the start-up that begins
/// the sort; it lives on the windows' thread, where all but the sorting runs.
class SortedEntries final : public QObject
{
    Q_OBJECT
public:
    /// `entries`, to be sorted by whole text under `locale` once asked for.
    SortedEntries(std::vector<mdlJorv::RecordRef> entries, const QLocale& locale);
    /// `entries` already in their order.
    explicit SortedEntries(std::vector<mdlJorv::RecordRef> entries);
    /// Waits for a sort under way: it reads the entries' labels and posts to this object.
    ~SortedEntries() override;
    SortedEntries(const SortedEntries&) = delete;
    SortedEntries& operator=(const SortedEntries&) = delete;

    /// How many entries there are, sorted or not.
    std::size_t size() const { return m_count; }

    /// Begins the sort, if nobody has; the sorted entries reach this object by a queued call.
    /// Gives what waits for them.
    std::shared_future<void> Begin();

    /// Whether the sort has begun (or was never needed).
    bool Begun() const { return m_sorting.valid() || m_kept; }

    /// The sorted entries: begins the sort if nobody has, waits for it if its queued call has
    /// not come yet, and keeps them.
    const std::vector<mdlJorv::RecordRef>& Get();

private:
    void Keep();

    std::size_t m_count = 0;
    std::vector<mdlJorv::RecordRef> m_entries; // the sorted entries once kept
    // The sort's own: its input, and its result until kept.
    std::vector<mdlJorv::RecordRef> m_unsorted;
    std::vector<mdlJorv::RecordRef> m_sorted;
    QLocale m_locale;
    std::shared_future<void> m_sorting;
    bool m_kept = false;
};

/// The ranks of a database's model names, made once on a thread of their own after the main
/// lists' sorts, for every detail window: they are handed to each as it is made.
class PendingRanks
{
public:
    /// Ranks of `db`'s names under `locale`, made after `products` and `devNames` are sorted;
    /// `db` must outlive this object.
    PendingRanks(const mdlJorv::Database& db, const QLocale& locale,
                 std::shared_ptr<SortedEntries> products, std::shared_ptr<SortedEntries> devNames);

    /// Begins the lists' sorts and then the ranking, if nobody has.
    void Begin();

    /// Whether the ranking has begun.
    bool Begun() const { return m_ranks.valid(); }

    /// The ranks: begins them if nobody has and waits for them.
    const ModelRanks& Get();

private:
    const mdlJorv::Database& m_db;
    QLocale m_locale;
    std::shared_ptr<SortedEntries> m_products;
    std::shared_ptr<SortedEntries> m_devNames;
    std::shared_future<ModelRanks> m_ranks;
};

/// Entries of brand slot `slot` in whole entry text order: by `ranks` (waiting while they are
/// still being made) where given, or else by their texts. `ranks` are of the names of the
/// database the entries come from.
std::vector<mdlJorv::RecordRef> SortedBrandEntries(PendingRanks* ranks, std::size_t slot,
                                                   std::vector<mdlJorv::RecordRef> entries);
} // namespace tessaline
