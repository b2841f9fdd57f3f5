#pragma once
// Record entries in the order of their whole texts under the user's collation, made without
// keeping a decoded text per entry: lists and the order of all model names.
#include "data/entries.h"

#include <QLocale>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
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

    /// The database whose names these are.
    const mdlJorv::Database* database() const { return m_db; }

private:
    void RankSlot(const mdlJorv::Database& db, const QLocale& locale, std::size_t slot);

    std::size_t m_records = 0;
    const mdlJorv::Database* m_db = nullptr;
    std::vector<std::int32_t> m_ranks; // slot-major: slot * m_records + record
};
/// Makes the ranks that `ranks` gives, once made, the ones SortedBrandEntries uses for their
/// database; an invalid future forgets them. `begin`, when given, is called before waiting for
/// them, so that ranks made later than the start-up can be asked for when first needed.
void ShareModelRanks(std::shared_future<const ModelRanks*> ranks, std::function<void()> begin = {});

/// Entries of brand slot `slot` of `db` in whole entry text order: by the shared ranks of
/// `db`'s names (waiting while they are still being made), or, without them, by their texts.
std::vector<mdlJorv::RecordRef> SortedBrandEntries(const mdlJorv::Database& db, std::size_t slot,
                                                   std::vector<mdlJorv::RecordRef> entries);
} // namespace tessaline
