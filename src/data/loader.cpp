// Loading a data file's lines into the tables and the main window's selection lists.
#include "data/loader.h"

#include "data/entries.h"
#include "data/record.h"
#include "data/text.h"

#include <algorithm>
#include <cstring>

namespace mdlJorv {
namespace {
// Fields 2, 11 and 12 of a model line, exactly as GetField reads them, in one walk over its
// delimiters: the loader reads these three of every model line.
struct ModelKeys
{
    std::string_view product;
    std::string_view devName;
    std::string_view group;
};

ModelKeys KeysOf(std::string_view line)
{
    FieldCursor fields(line);
    ModelKeys keys;
    keys.product = fields.Field(kProductCodeField);
    keys.devName = fields.Field(kDevNameField);
    keys.group = fields.Field(kGroupField);
    return keys;
}

// Bytes a loaded buffer may hold beyond its stored lines without being copied smaller.
constexpr std::size_t kKeptSlack = std::size_t{64} << 10;

// From this size on a file may fill much of the tables (a full one holds about 16 MB).
constexpr std::size_t kReserveFromBytes = std::size_t{4} << 20;
} // namespace

// Fills the tables from the buffer's lines in one pass, then makes the selection lists from the
// stored model lines; the only code that writes the tables.
class Loader
{
public:
    explicit Loader(Database& db) : m_db(db) {}

    SelectionLists Load(ByteBuffer fileBytes)
    {
        ResetTables(fileBytes.size());
        // Table rows hold 32-bit offsets; a file read is never longer than this anyway.
        fileBytes.SetSize(std::min(fileBytes.size(), kMaxFileBytes));
        m_db.m_bytes = std::move(fileBytes);
        const char* p = m_db.m_bytes.data();
        const char* const end = p + m_db.m_bytes.size();
        // CR LF and a lone CR end a line; a lone LF is part of the line.
        while (p < end) {
            const void* found = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
            const char* cr = static_cast<const char*>(found);
            const char* lineEnd = cr != nullptr ? cr : end;
            Line(std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
            if (cr == nullptr) {
                break;
            }
            p = cr + 1;
            if (p < end && *p == '\n') {
                ++p;
            }
        }
        ReleaseUnstored();
        return Lists();
    }

private:
    // Made once the buffer is final, so that their views point into the bytes that stay.
    SelectionLists Lists() const
    {
        SelectionLists lists;
        std::string_view previousGroup;
        std::int32_t record = 0;
        for (const std::string_view line : m_db.models()) {
            const ModelKeys keys = KeysOf(line);
            if (keys.group != previousGroup) {
                previousGroup = keys.group;
                lists.groups.push_back(keys.group);
            }
            // A label over 80 characters cannot become an entry: that entry is skipped, the
            // record is still stored and stays reachable through its other names.
            if (!IsBlank(keys.product) && FitsRecordEntry(keys.product)) {
                lists.productEntries.push_back({keys.product, record});
            }
            if (!IsBlank(keys.devName) && FitsRecordEntry(keys.devName)) {
                lists.devNameEntries.push_back({keys.devName, record});
            }
            ++record;
        }
        return lists;
    }

    void ResetTables(std::size_t fileBytes)
    {
        m_db.m_models.clear();
        m_db.m_supplies.clear();
        m_db.m_accessories.clear();
        // For a large file, reserving the fixed-capacity tables whole spares the copies of
        // growing them, and pages never filled are never touched; a small file's tables grow as
        // needed.
        if (fileBytes >= kReserveFromBytes) {
            m_db.m_models.reserve(static_cast<std::size_t>(kModelCapacity));
            m_db.m_supplies.reserve(static_cast<std::size_t>(kSuppliesCapacity));
            m_db.m_accessories.reserve(static_cast<std::size_t>(kAccessoriesCapacity));
        }
    }

    void Line(std::string_view line)
    {
        switch (KindOf(line)) {
        case RecordKind::Header:
            m_db.m_version.assign(HeaderVersion(line));
            break;
        case RecordKind::Model:
            Model(line);
            break;
        case RecordKind::Supplies:
            Store(line, m_db.m_supplies, kSuppliesCapacity);
            break;
        case RecordKind::Accessories:
            Store(line, m_db.m_accessories, kAccessoriesCapacity);
            break;
        case RecordKind::Ignored:
            break;
        }
    }

    void Model(std::string_view line)
    {
        // A model beyond the table adds nothing at all, so that no group or entry of the main
        // window can lead to a record that was not stored.
        if (m_db.modelCount() >= kModelCapacity) {
            return;
        }
        m_db.m_models.push_back(Row(line));
        m_storedBytes += line.size();
    }

    // Where a line of the buffer begins in it.
    LineOffset Row(std::string_view line) const
    {
        return static_cast<LineOffset>(line.data() - m_db.m_bytes.data());
    }

    void Store(std::string_view line, std::vector<LineOffset>& table, std::int32_t capacity)
    {
        if (table.size() >= static_cast<std::size_t>(capacity)) {
            return;
        }
        table.push_back(Row(line));
        m_storedBytes += line.size();
    }

    // Once the lines are stored, the buffer keeps only them when much of it is something else
    // (lines beyond the tables' capacities, lines of no kind, a file of mostly zeros): their
    // bytes, each with the CR that ends it, are copied into a buffer of their own size, the rows
    // moved there, the rest freed. A file that is mostly stored lines keeps its buffer and is not
    // copied.
    void ReleaseUnstored()
    {
        const std::size_t stored = m_storedBytes;
        if (m_db.m_bytes.capacity() - stored > stored / 8 + kKeptSlack) {
            const std::size_t lines =
                m_db.m_models.size() + m_db.m_supplies.size() + m_db.m_accessories.size();
            ByteBuffer compact = ByteBuffer::Allocate(stored + lines);
            if (compact.capacity() == stored + lines) {
                MoveStoredInto(compact);
            }
        }
        for (auto* table : {&m_db.m_models, &m_db.m_supplies, &m_db.m_accessories}) {
            if (table->capacity() - table->size() > table->size() / 8 + kKeptSlack / 16) {
                table->shrink_to_fit();
            }
        }
    }

    void MoveStoredInto(ByteBuffer& compact)
    {
        const char* const oldBase = m_db.m_bytes.data();
        const char* const oldEnd = oldBase + m_db.m_bytes.size();
        LineOffset out = 0;
        for (auto* table : {&m_db.m_models, &m_db.m_supplies, &m_db.m_accessories}) {
            for (LineOffset& row : *table) {
                const std::string_view line = LineAt(oldBase, oldEnd, row);
                if (!line.empty()) {
                    std::memcpy(compact.data() + out, line.data(), line.size());
                }
                row = out;
                out += static_cast<LineOffset>(line.size());
                compact.data()[out++] = '\r';
            }
        }
        compact.SetSize(out);
        m_db.m_bytes = std::move(compact);
    }

    Database& m_db;
    std::size_t m_storedBytes = 0;
};

SelectionLists LoadTables(Database& db, ByteBuffer bytes)
{
    return Loader(db).Load(std::move(bytes));
}
} // namespace mdlJorv
