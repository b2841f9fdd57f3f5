// Entry orders made without a decoded text per entry, and the ranks of all model names, give
// exactly the order of sorting the whole entry texts themselves.
#include "data/database.h"
#include "data/entries.h"
#include "lookup/brand_lists.h"
#include "lookup/lookup_state.h"
#include "support/lists.h"
#include "support/record_lines.h"
#include "ui/bridge/codec.h"
#include "ui/lists/entry_combo.h"
#include "ui/lists/record_order.h"

#include <QCollator>
#include <QComboBox>
#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using mdlJorv::RecordRef;

namespace {
// Labels where a comparison of labels, then of record digits, could part from one of whole
// texts: accents against plain letters, case, trailing spaces, punctuation and spaces inside,
// digits, the bytes 0x80 to 0xFE, and a label of the full 80 characters.
const std::vector<std::string> kLabels{
    "e",
    "\xE9",
    "E",
    "\xC9",
    "e ",
    "e  ",
    "e-",
    "e.",
    "-e",
    "ea",
    "e\x80",
    "e\xFE",
    "e\xA0",
    "\xE9t\xE9",
    "ete",
    "\x8A",
    "\x9A",
    "S",
    "a b",
    "ab",
    "Ab",
    "AB",
    "a-b",
    "a_b",
    "co-op",
    "coop",
    "co op",
    "1",
    "10",
    "9",
    "01",
    "\xFE",
    "\x80",
    "\x9F",
    "y",
    "\xFF"
    "x",
    std::string(80, 'z'),
    std::string(79, 'z') + "\xE9",
    "Stra\xDF"
    "e",
    "Strasse",
};

// Every label under several record numbers, so that equal labels order by their digits and
// near-equal ones meet with digits of every length.
std::vector<RecordRef> Entries(const std::vector<std::string>& labels)
{
    std::vector<RecordRef> entries;
    const int records[] = {5, 10, 100, 9, 1000, 0, 32767};
    for (std::size_t r = 0; r < std::size(records); ++r) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if ((i + r) % 3 != 0) {
                entries.push_back({labels[i], records[(i + r) % std::size(records)]});
            }
        }
    }
    return entries;
}

// The order of sorting the decoded whole texts with the collator, stably: what the lists did
// before, and what every order here must equal.
QStringList SortedTexts(const std::vector<RecordRef>& entries, const QLocale& locale)
{
    QStringList texts = testsupport::RecordEntryTexts(entries);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(texts.begin(), texts.end(), [&collator](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    return texts;
}

QStringList Texts(const std::vector<RecordRef>& entries)
{
    return testsupport::RecordEntryTexts(entries);
}

// Model lines whose four names run through the labels, shifted per slot, so that one label
// meets others in every slot and the same name stands under two brand lines of one record.
std::vector<std::string> ModelLinesOf(const std::vector<std::string>& labels)
{
    std::vector<std::string> lines{testsupport::HeaderLine("1")};
    for (std::size_t r = 0; r < 3 * labels.size(); ++r) {
        testsupport::Model m;
        m.product = "P-" + std::to_string(r);
        for (std::size_t s = 0; s < 4; ++s) {
            m.names[s] = labels[(r * (s + 1) + s) % labels.size()];
        }
        if (r % 7 == 0) {
            m.names[1] = m.names[0]; // the same name under two brand lines
        }
        if (r % 11 == 0) {
            m.names[2] = std::string(81, 'z'); // too long for an entry
        }
        if (r % 13 == 0) {
            m.names[3] = "   ";
        }
        lines.push_back(testsupport::ModelLine(m));
    }
    return lines;
}
} // namespace

class tst_RecordOrder : public QObject
{
    Q_OBJECT
private slots:
    void sortsAsTheWholeTexts_data();
    void sortsAsTheWholeTexts();
    void sortsLongListsAsTheWholeTexts();
    void ranksOrderEverySearchAsTheWholeTexts_data();
    void ranksOrderEverySearchAsTheWholeTexts();
    void entryModelMakesTheEntryTexts();
    void sortedEntriesHoweverTheyAreRead_data();
    void sortedEntriesHoweverTheyAreRead();
};

void tst_RecordOrder::sortsAsTheWholeTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US"));
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE"));
    QTest::newRow("sv_SE") << QLocale(QStringLiteral("sv_SE"));
    QTest::newRow("C") << QLocale::c();
}

void tst_RecordOrder::sortsAsTheWholeTexts()
{
    QFETCH(QLocale, locale);
    std::vector<RecordRef> entries = Entries(kLabels);
    entries.push_back({std::string_view("toolong", 7), -1}); // no entry can be written of it
    const std::string tooLong(81, 'q');
    entries.push_back({tooLong, 3});
    QCOMPARE(Texts(tessaline::SortedByText(entries, locale)), SortedTexts(entries, locale));
}

// Long lists are sorted into the order of one stable sort: equal texts keep the order they came
// in. Their labels lie in two copies, so that entries of one text can be told apart.
void tst_RecordOrder::sortsLongListsAsTheWholeTexts()
{
    const QLocale locale(QStringLiteral("en_US"));
    const std::vector<std::string> copy = kLabels;
    std::vector<RecordRef> entries;
    for (int round = 0; round < 120; ++round) {
        for (std::size_t i = 0; i < kLabels.size(); ++i) {
            const std::string& label = (round + i) % 2 != 0 ? kLabels[i] : copy[i];
            entries.push_back({label, (round * 7) % 30});
        }
    }
    QVERIFY(entries.size() > 4096);
    const QStringList texts = Texts(entries);
    QCOMPARE(static_cast<std::size_t>(texts.size()), entries.size());
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::size_t> expected(entries.size());
    std::iota(expected.begin(), expected.end(), std::size_t{0});
    std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
        return collator.compare(texts[static_cast<qsizetype>(a)],
                                texts[static_cast<qsizetype>(b)]) < 0;
    });
    const std::vector<RecordRef> sorted = tessaline::SortedByText(entries, locale);
    QCOMPARE(sorted.size(), entries.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const RecordRef& want = entries[expected[i]];
        QVERIFY2(sorted[i].label.data() == want.label.data() && sorted[i].record == want.record,
                 qPrintable(QStringLiteral("entry %1").arg(i)));
    }
}

void tst_RecordOrder::ranksOrderEverySearchAsTheWholeTexts_data()
{
    sortsAsTheWholeTexts_data();
}

void tst_RecordOrder::ranksOrderEverySearchAsTheWholeTexts()
{
    QFETCH(QLocale, locale);
    mdlJorv::Database db;
    testsupport::LoadLines(db, ModelLinesOf(kLabels));
    const tessaline::ModelRanks ranks(db, locale);

    // Prefix searches large and small, and groups, as the detail window builds its lists.
    std::vector<mdlJorv::LookupState> requests;
    for (const std::string prefix : {"e", "E", "\xE9", "a", "co", "1", "z", "S", "\xFF", "-"}) {
        mdlJorv::LookupState request;
        request.searchMode = mdlJorv::SearchMode::ByModelPrefix;
        request.modelSearchText = prefix;
        requests.push_back(request);
    }
    for (const std::int16_t record : {0, 7, 11, 13, 40}) {
        mdlJorv::LookupState request;
        request.searchMode = mdlJorv::SearchMode::ByRecord;
        request.selectedRecord = record;
        requests.push_back(request);
    }
    int compared = 0;
    for (const mdlJorv::LookupState& request : requests) {
        const mdlJorv::BrandListsResult found = mdlJorv::BuildBrandLists(request, db);
        for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
            std::vector<RecordRef> entries = found.lists[slot].entries;
            QVERIFY(ranks.Sort(slot, entries));
            QCOMPARE(Texts(entries), SortedTexts(found.lists[slot].entries, locale));
            compared += entries.size() > 1 ? 1 : 0;
        }
    }
    QVERIFY(compared > 20);

    // All names of a slot at once, by ranks still to be made (as a detail window gets them at
    // the start) and by text where a window has none.
    auto products = std::make_shared<tessaline::SortedEntries>(Entries(kLabels), locale);
    auto devNames = std::make_shared<tessaline::SortedEntries>(std::vector<RecordRef>{});
    tessaline::PendingRanks pending(db, locale, products, devNames);
    mdlJorv::LookupState all;
    all.searchMode = mdlJorv::SearchMode::ByModelPrefix;
    for (const std::string prefix : {"e", "a", "z"}) {
        all.modelSearchText = prefix;
        const mdlJorv::BrandListsResult found = mdlJorv::BuildBrandLists(all, db);
        for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
            const std::vector<RecordRef>& entries = found.lists[slot].entries;
            QLocale::setDefault(locale);
            QCOMPARE(Texts(tessaline::SortedBrandEntries(nullptr, slot, entries)),
                     SortedTexts(entries, locale));
            QLocale::setDefault(QLocale::system());
            QCOMPARE(Texts(tessaline::SortedBrandEntries(&pending, slot, entries)),
                     SortedTexts(entries, locale));
        }
    }
    // An entry that names no record of these names has no rank: the caller sorts by text.
    std::vector<RecordRef> stranger{{"e", 100000}};
    QVERIFY(!ranks.Sort(0, stranger));
    QCOMPARE(ranks.RankOf(0, -1), -1);
}

void tst_RecordOrder::entryModelMakesTheEntryTexts()
{
    const std::string tooLong(81, 'x');
    const std::vector<RecordRef> entries{{"P-100", 3}, {"caf\xE9", 12}, {tooLong, 4},
                                         {"", 7},      {"neg", -1},     {"X", 32767}};
    QComboBox combo;
    combo.setEditable(true);
    tessaline::FillRecords(&combo, entries);
    QCOMPARE(testsupport::Items(combo), testsupport::RecordEntryTexts(entries));
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    QCOMPARE(combo.itemText(1), tessaline::FromBytes(*mdlJorv::MakeRecordEntry("caf\xE9", 12)));

    tessaline::FillRecords(&combo, std::vector<RecordRef>{});
    QCOMPARE(combo.count(), 0);
}

// How a list that is sorted after the start-up is read, or left.
enum class Read {
    FirstReadBegins,     // no one began the sort: the first read does, and waits
    BeforeItsQueuedCall, // begun, read before its result has been handed over
    AfterItsQueuedCall,  // begun, read once its result has been handed over
    DroppedWhileSorting, // begun and let go before it is done
    DroppedNeverBegun,
};
Q_DECLARE_METATYPE(Read)

void tst_RecordOrder::sortedEntriesHoweverTheyAreRead_data()
{
    QTest::addColumn<Read>("read");
    QTest::newRow("first read begins") << Read::FirstReadBegins;
    QTest::newRow("before its queued call") << Read::BeforeItsQueuedCall;
    QTest::newRow("after its queued call") << Read::AfterItsQueuedCall;
    QTest::newRow("dropped while sorting") << Read::DroppedWhileSorting;
    QTest::newRow("dropped, never begun") << Read::DroppedNeverBegun;
}

// The list shown in a combo is the sorted one however it is read; a list let go waits for its
// sort, which reads its entries' labels and posts to it (ThreadSanitizer watches this).
void tst_RecordOrder::sortedEntriesHoweverTheyAreRead()
{
    QFETCH(Read, read);
    const QLocale locale(QStringLiteral("de_DE"));
    std::vector<std::string> labels;
    for (int copy = 0; copy < 40; ++copy) {
        labels.insert(labels.end(), kLabels.begin(), kLabels.end());
    }
    const std::vector<RecordRef> entries = Entries(labels);
    const QStringList sorted = SortedTexts(entries, locale);
    auto list = std::make_shared<tessaline::SortedEntries>(entries, locale);
    QCOMPARE(list->size(), entries.size());
    QCOMPARE(list->Begun(), false);
    if (read == Read::DroppedNeverBegun) {
        list.reset();
        return;
    }
    if (read != Read::FirstReadBegins) {
        list->Begin();
        QVERIFY(list->Begun());
    }
    if (read == Read::DroppedWhileSorting) {
        list.reset();
        QCoreApplication::processEvents(); // its queued call, if posted, finds nothing
        return;
    }
    if (read == Read::AfterItsQueuedCall) {
        list->Begin().wait();
        QCoreApplication::processEvents();
    }
    QComboBox combo;
    tessaline::FillRecords(&combo, list);
    list.reset(); // the combo's model holds it
    QCOMPARE(combo.count(), sorted.size());
    QCOMPARE(testsupport::Items(combo), sorted);
}

QTEST_MAIN(tst_RecordOrder)
#include "tst_record_order.moc"
