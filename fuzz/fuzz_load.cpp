// The loader fed any bytes, once in one read and once a few bytes a read, as a file may give them.
#include "data/database.h"
#include "data/entries.h"
#include "data/record.h"
#include "data/text.h"
#include "fuzz_check.h"
#include "support/sources.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {
// Compares addresses, not text: a view with the same characters held elsewhere fails. An empty
// view passes wherever it points, since it reads no bytes.
bool Inside(const mdlJorv::Database& db, std::string_view view)
{
    const char* begin = db.buffer().data();
    const char* end = begin + db.buffer().size();
    return view.empty() || (view.data() >= begin && view.data() + view.size() <= end);
}

// Ties the reported count to the table's real size, then checks each line against `kind`, the
// digit a line of that table starts with.
void CheckTable(const mdlJorv::Database& db, const mdlJorv::LineTable& table, std::int32_t count,
                std::int32_t capacity, char kind)
{
    FUZZ_CHECK(count >= 0 && count <= capacity);
    FUZZ_CHECK(table.size() == static_cast<std::size_t>(count));
    for (const std::string_view line : table) {
        // The empty test must come first: front() on an empty view is undefined.
        FUZZ_CHECK(!line.empty() && line.front() == kind);
        FUZZ_CHECK(line.find('\r') == std::string_view::npos);
        FUZZ_CHECK(Inside(db, line));
    }
}

// `field` is the field of the model line that the labels were taken from, so one check serves both
// entry lists.
void CheckEntries(const mdlJorv::Database& db, const std::vector<mdlJorv::RecordRef>& entries,
                  int field)
{
    // Starts below record 0 so that the first record can pass. The comparison is strict, so
    // records 0, 4, 4 fail at the second 4.
    std::int32_t previous = -1;
    for (const auto& ref : entries) {
        // every entry names a stored record, in file order, with that record's own label
        FUZZ_CHECK(ref.record > previous && ref.record < db.modelCount());
        previous = ref.record;
        // The range check above aborts on a bad number, so this index stays inside models().
        FUZZ_CHECK(ref.label ==
                   mdlJorv::GetField(db.models()[static_cast<std::size_t>(ref.record)], field));
        FUZZ_CHECK(!mdlJorv::IsBlank(ref.label));
        // A label wider than kLabelWidth makes no entry, so this also proves that the label fits.
        const auto entry = mdlJorv::MakeRecordEntry(ref.label, ref.record);
        FUZZ_CHECK(entry && mdlJorv::RecordNumberOf(*entry) == ref.record);
    }
}

void Check(const mdlJorv::Database& db, const mdlJorv::SelectionLists& lists)
{
    CheckTable(db, db.models(), db.modelCount(), mdlJorv::kModelCapacity, '1');
    CheckTable(db, db.supplies(), db.suppliesCount(), mdlJorv::kSuppliesCapacity, '2');
    CheckTable(db, db.accessories(), db.accessoriesCount(), mdlJorv::kAccessoriesCapacity, '3');
    CheckEntries(db, lists.productEntries, mdlJorv::kProductCodeField);
    CheckEntries(db, lists.devNameEntries, mdlJorv::kDevNameField);
    FUZZ_CHECK(lists.groups.size() <= db.models().size());
    for (std::size_t i = 0; i < lists.groups.size(); ++i) {
        // Only neighbours are compared: A, B, A passes and A, A fails. The first group has no
        // neighbour and must have a name instead.
        FUZZ_CHECK(i == 0 ? !lists.groups[i].empty() : lists.groups[i] != lists.groups[i - 1]);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);

    mdlJorv::Database fromMemory;
    // The explicit size keeps zero bytes in the input; a plain C string would end at the first.
    const auto memoryLists = testsupport::ReadBytes(fromMemory, std::string(bytes, size));
    Check(fromMemory, memoryLists);
    FUZZ_CHECK(!fromMemory.isOpen());

    // The same bytes given a few at a time, as a file may give them.
    mdlJorv::Database inPieces;
    // Small pieces let a line or its end fall across two reads.
    mdlJorv::OpenSource(inPieces,
                        std::make_unique<testsupport::MemorySource>(std::string(bytes, size), 7));
    const auto pieceLists = mdlJorv::ReadDatabase(inPieces);
    Check(inPieces, pieceLists);
    FUZZ_CHECK(!inPieces.isOpen());

    // Both roads read the same lines.
    FUZZ_CHECK(fromMemory.version() == inPieces.version());
    // The views point into two different buffers, so the texts are compared, in order.
    FUZZ_CHECK(std::ranges::equal(fromMemory.models(), inPieces.models()));
    FUZZ_CHECK(std::ranges::equal(fromMemory.supplies(), inPieces.supplies()));
    FUZZ_CHECK(std::ranges::equal(fromMemory.accessories(), inPieces.accessories()));
    FUZZ_CHECK(memoryLists.groups == pieceLists.groups);
    FUZZ_CHECK(memoryLists.productEntries.size() == pieceLists.productEntries.size());
    // A broken invariant aborts before this point, so returning means the input passed.
    return 0;
}
