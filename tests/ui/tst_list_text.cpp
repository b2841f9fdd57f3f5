// A long supplies text goes into its box in parts: it ends up whole, and nothing else is lost.
#include "data/database.h"
#include "lookup/supplies.h"
#include "support/program.h"
#include "support/record_lines.h"
#include "support/widgets.h"
#include "ui/frmDetail.h"
#include "ui/lists/entry_combo.h"
#include "ui/lists/list_text.h"
#include "ui/look/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include <string>
#include <vector>

using mdlJorv::Edition;
using testsupport::Choose;
using testsupport::Find;
using testsupport::Program;

namespace {
// Bytes of every kind a list text can hold, many times over: the CR LF between items, a bare
// LF inside one, bytes 0x80 to 0xFE, and words long enough to be given places to break.
std::string LongBytes(int items, char mark)
{
    std::string bytes;
    for (int i = 0; i < items; ++i) {
        if (i > 0) {
            bytes += "\r\n------------------------------------------------\r\n";
        }
        bytes += "TN-" + std::to_string(i) + mark + ": toner ";
        switch (i % 4) {
        case 0:
            bytes += "caf\xE9 \x80 \xFE";
            break;
        case 1:
            bytes += "first line\nsecond line";
            break;
        case 2:
            bytes += std::string(450, mark); // a word over 200 characters
            break;
        default:
            bytes += "black";
        }
    }
    return bytes;
}

// What the box holds after the list text went in at once, as before.
QString AtOnce(const std::string& bytes)
{
    QPlainTextEdit box;
    box.setPlainText(tessaline::ListText(bytes));
    return box.toPlainText();
}

bool Writing(const QPlainTextEdit& box)
{
    return box.findChild<QObject*>(QStringLiteral("ListTextWriter")) != nullptr;
}

// A model with one Vemra supply set of `lines` supplies lines.
std::vector<std::string> HugeSetLines(int lines)
{
    std::vector<std::string> all{
        testsupport::HeaderLine("1.0"),
        testsupport::ModelLine(testsupport::Model{"P-1", {"A1", "", "", ""}, {"VS-1", "", "", ""}}),
    };
    for (int i = 0; i < lines; ++i) {
        all.push_back(testsupport::SuppliesLine("VEM", "VS-1", "TN-" + std::to_string(i),
                                                "Toner cartridge, black, high yield"));
    }
    return all;
}
} // namespace

class tst_ListText : public QObject
{
    Q_OBJECT
private slots:
    void endsUpAsTheWholeText_data();
    void endsUpAsTheWholeText();
    void anotherChangeStopsTheRest();
    void aHugeSupplySetShowsItsHeadAtOnceAndEndsWhole();
};

void tst_ListText::endsUpAsTheWholeText_data()
{
    QTest::addColumn<int>("items");
    QTest::newRow("short, at once") << 10;
    QTest::newRow("just over one part") << 400;
    QTest::newRow("many parts") << 20000;
}

void tst_ListText::endsUpAsTheWholeText()
{
    QFETCH(int, items);
    const std::string text = LongBytes(items, 'x');
    QPlainTextEdit box;
    box.resize(262, 70);
    box.show();
    tessaline::SetListText(&box, text);
    const QString first = box.toPlainText();
    QVERIFY(!first.isEmpty());
    QVERIFY(AtOnce(text).startsWith(first));
    QTRY_VERIFY_WITH_TIMEOUT(!Writing(box), 20000);
    QCOMPARE(box.toPlainText(), AtOnce(text));
    QCOMPARE(box.blockCount(), QPlainTextEdit(tessaline::ListText(text)).blockCount());
    // The view stays at the top, and the parts leave nothing to undo.
    QCOMPARE(box.verticalScrollBar()->value(), 0);
    QVERIFY(!box.document()->isUndoAvailable());
    box.selectAll();
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), AtOnce(text));
}

void tst_ListText::anotherChangeStopsTheRest()
{
    const std::string first = LongBytes(20000, 'a');
    const std::string second = LongBytes(15000, 'b');
    QPlainTextEdit box;
    box.show();

    tessaline::SetListText(&box, first);
    QVERIFY(Writing(box));
    box.clear();
    QTRY_VERIFY(!Writing(box));
    QCOMPARE(box.toPlainText(), QString());

    tessaline::SetListText(&box, first);
    tessaline::SetListText(&box, second);
    QTRY_VERIFY_WITH_TIMEOUT(!Writing(box), 20000);
    QCOMPARE(box.toPlainText(), AtOnce(second));

    tessaline::SetListText(&box, first);
    tessaline::SetListText(&box, "No supplies found.");
    QTRY_VERIFY(!Writing(box));
    QCOMPARE(box.toPlainText(), QStringLiteral("No supplies found."));
}

void tst_ListText::aHugeSupplySetShowsItsHeadAtOnceAndEndsWhole()
{
    Program p(Edition::External, HugeSetLines(20000), testsupport::StartUpBoxes::PutAside);
    Choose(Find<tessaline::EntryCombo>(p.main, "cboProdSearch"), "P-1");
    frmDetail* w = p.detail();
    QVERIFY(w != nullptr);
    Choose(Find<tessaline::EntryCombo>(w, "cboAux"), "Vemra Supplies");
    auto* list = Find<QPlainTextEdit>(w, "txtDetailList");
    const QString whole = AtOnce(mdlJorv::ListSupplies(p.db, "VEM", "VS-1"));
    QVERIFY(whole.startsWith(QStringLiteral("TN-0: Toner")));
    QVERIFY(!list->toPlainText().isEmpty());
    QVERIFY(whole.startsWith(list->toPlainText()));
    QTRY_COMPARE_WITH_TIMEOUT(list->toPlainText(), whole, 20000);

    // Opening the list again empties the box, and nothing of the text comes after.
    Choose(Find<tessaline::EntryCombo>(w, "cboAux"), "Vemra Supplies");
    Find<tessaline::EntryCombo>(w, "cboAux")->showPopup();
    QCOMPARE(list->toPlainText(), QString());
    QTRY_VERIFY(!Writing(*list));
    QCOMPARE(list->toPlainText(), QString());
    Find<tessaline::EntryCombo>(w, "cboAux")->hidePopup();
}

QTEST_MAIN(tst_ListText)
#include "tst_list_text.moc"
