// The entry combo boxes: how they are filled, how they draw their entries, and what they report.
#include "support/lists.h"
#include "ui/bridge/codec.h"
#include "ui/lists/entry_combo.h"
#include "ui/lists/entry_model.h"
#include "ui/lists/row_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using testsupport::Entry;
using testsupport::Items;

namespace {
// Copies by explicit size rather than up to a terminator, so a zero byte inside stays and an empty
// array gives an empty string.
std::string Raw(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The entries' bytes, as the data holds them.
std::vector<std::string> Bytes(const QStringList& texts)
{
    std::vector<std::string> bytes;
    for (const QString& text : texts) {
        // The value() call throws when a text holds a character the code page lacks, so the
        // entries of these tests must stay within Windows-1252.
        bytes.push_back(tessaline::ToBytes(text).value());
    }
    return bytes;
}
} // namespace

class tst_entry_combo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fillInOrderReplacesInOneBatch();
    void fillInOrderKeepsOrder();
    void entriesDrawnByLabel_data();
    void entriesDrawnByLabel();
    void editFieldShowsAChosenEntryFromItsStart();
    void choosingRaisesEntryChosenButTypingDoesNot();
    void dropDownIsReportedBeforeThePopupOpens();
};

void tst_entry_combo::initTestCase()
{
    // Fixes the default locale for the whole run, so that nothing formatted through it depends on
    // the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The fill must find an entry to replace and must be watched on the model that stays: a combo
// of texts, as the detail window's auxiliary list is, keeps its model across fills.
void tst_entry_combo::fillInOrderReplacesInOneBatch()
{
    tessaline::EntryCombo combo(nullptr, tessaline::Entries::Texts);
    combo.setEditable(true);
    tessaline::FillInOrder(&combo, {"old entry"});
    combo.setCurrentIndex(0);
    // The typed text has to go with the old entries: after the second fill the field must be
    // blank.
    combo.setEditText(QStringLiteral("typed"));
    QCOMPARE(Items(combo), QStringList{QStringLiteral("old entry")});
    // The spies below hang on this model. Were the fill to swap the model they would hear nothing,
    // so the later check that the model is the same one gives their counts a meaning.
    QAbstractItemModel* const model = combo.model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy insertions(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(model, &QAbstractItemModel::rowsRemoved);

    // Sorted neither by name nor by number, and with two entries named A-1, 10 ahead of 9: sorting
    // or dropping equal names would show in the comparison.
    const QStringList entries{Entry("a-1", 1), Entry("A-1", 10), Entry("A-1", 9), Entry("b-2", 0),
                              Entry("C", 3)};
    tessaline::FillInOrder(&combo, Bytes(entries));
    QCOMPARE(combo.model(), model);
    QCOMPARE(Items(combo), entries);
    // The row chosen before the fill must not carry over to whatever entry now stands at row 0.
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    // one batch: a single reset, never one insertion or removal per entry
    QCOMPARE(resets.count(), 1);
    QCOMPARE(insertions.count(), 0);
    QCOMPARE(removals.count(), 0);
}

void tst_entry_combo::fillInOrderKeepsOrder()
{
    tessaline::EntryCombo combo(nullptr, tessaline::Entries::Texts);
    // Neither ascending nor descending, so sorting in either direction would change it.
    const QStringList entries{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("m")};
    tessaline::FillInOrder(&combo, Bytes(entries));
    QCOMPARE(Items(combo), entries);
    QCOMPARE(combo.currentIndex(), -1);
}

namespace {
// The delegate's own text for a row, as it paints and measures it.
class OpenDelegate : public tessaline::RowDelegate
{
public:
    using tessaline::RowDelegate::initStyleOption;
    using tessaline::RowDelegate::RowDelegate;
};

// Asks a delegate of its own, not the one installed in the combo's view. The test therefore checks
// separately that the view has a RowDelegate, or this text would say nothing about what the list
// paints.
QString DrawnText(const QComboBox& combo, int row)
{
    OpenDelegate delegate;
    QStyleOptionViewItem option;
    delegate.initStyleOption(&option, combo.model()->index(row, 0));
    return option.text;
}
} // namespace

void tst_entry_combo::entriesDrawnByLabel_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label");
    // the parts of a record entry, where the entry is one
    QTest::addColumn<QByteArray>("recordLabel");
    // A record of -1 marks a text that is no record entry; for such rows the test stops after the
    // combo of texts.
    QTest::addColumn<int>("record");
    // The label drops the two trailing spaces, while the name handed back for the chosen record
    // must still have them.
    QTest::newRow("record entry") << Entry("P-100  ", 17) << "P-100" << QByteArray("P-100  ") << 17;
    QTest::newRow("blank name") << Entry("", 4) << "" << QByteArray("") << 4;
    QTest::newRow("leading spaces kept") << Entry("  X", 4) << "  X" << QByteArray("  X") << 4;
    // The two marked characters are one byte each in the data, E9 and 80, so the label and the
    // record's bytes are given separately.
    QTest::newRow("marked letters")
        << Entry(QStringLiteral(u"Caf\u00E9 \u20AC"), 2) << QStringLiteral(u"Caf\u00E9 \u20AC")
        << QByteArray("Caf\xE9 \x80") << 2;
    // The visible words take 21 characters with their padding, and 59 spaces more put the tail at
    // offset 80. The label must end before the padding and show none of the tail.
    QTest::newRow("auxiliary entry")
        << (QStringLiteral("Vemra Supplies       ") + QString(59, QLatin1Char(' ')) +
            QStringLiteral("0VEMset 1"))
        << "Vemra Supplies" << QByteArray() << -1;
    // The dashes belong to the text and are drawn with it; there is no tail to cut off.
    QTest::newRow("heading") << "---Supplies---"
                             << "---Supplies---" << QByteArray() << -1;
}

void tst_entry_combo::entriesDrawnByLabel()
{
    QFETCH(QString, entry);
    QFETCH(QString, label);
    QFETCH(QByteArray, recordLabel);
    QFETCH(int, record);
    // A blank label is given to accessibility tools as a single space instead of an empty string.
    const QString read = label.isEmpty() ? QStringLiteral(" ") : label;

    tessaline::EntryCombo aux(nullptr, tessaline::Entries::Texts);
    tessaline::FillInOrder(&aux, Bytes({entry}));
    // Ties DrawnText to the real list: the view must draw with the same kind of delegate that
    // helper asks.
    QVERIFY(dynamic_cast<tessaline::RowDelegate*>(aux.view()->itemDelegate()) != nullptr);
    QCOMPARE(tessaline::ItemLabel(&aux, 0), label);
    QCOMPARE(DrawnText(aux, 0), label);
    QCOMPARE(aux.itemData(0, Qt::AccessibleTextRole).toString(), read);
    QCOMPARE(aux.itemText(0), entry); // the entry itself stays whole
    QCOMPARE(tessaline::ChosenAuxEntry(&aux, 0), tessaline::ToBytes(entry));

    // The rest fills a combo from records, which auxiliary entries and headings do not have.
    if (record < 0) {
        return;
    }
    tessaline::EntryCombo records;
    const std::string name = Raw(recordLabel);
    tessaline::FillRecords(&records, std::vector<mdlJorv::RecordRef>{{name, record}});
    QCOMPARE(tessaline::ItemLabel(&records, 0), label);
    QCOMPARE(DrawnText(records, 0), label);
    QCOMPARE(records.itemData(0, Qt::AccessibleTextRole).toString(), read);
    // Here the combo was given only a name and a number, yet the entry text must equal the one the
    // other combo was given whole.
    QCOMPARE(records.itemText(0), entry);
    const std::optional<mdlJorv::RecordRef> chosen = tessaline::ChosenRecord(&records, 0);
    QVERIFY(chosen.has_value());
    QCOMPARE(chosen->label, std::string_view(name));
    QCOMPARE(chosen->record, record);
    // The only row is 0, so 1 is just past the end and -1 is what a combo without a choice
    // reports; both must give no record.
    QCOMPARE(tessaline::ChosenRecord(&records, 1), std::nullopt);
    QCOMPARE(tessaline::ChosenRecord(&records, -1), std::nullopt);
}

void tst_entry_combo::editFieldShowsAChosenEntryFromItsStart()
{
    tessaline::EntryCombo combo;
    combo.setEditable(true);
    combo.resize(120, 21);
    tessaline::FillInOrder(&combo, Bytes({Entry("P-100", 1234)}));
    combo.setCurrentIndex(0);
    QCOMPARE(combo.lineEdit()->text(), Entry("P-100", 1234));
    // QLineEdit puts the cursor at the end of a text it is given and scrolls there. At 0 the name
    // at the start stays in view in a narrow field.
    QCOMPARE(combo.lineEdit()->cursorPosition(), 0);
    // A text set by the program, here one that is not in the list, must follow the same rule as a
    // chosen entry.
    tessaline::SetEditText(&combo, Entry("P-200", 5678));
    QCOMPARE(combo.lineEdit()->cursorPosition(), 0);
}

void tst_entry_combo::choosingRaisesEntryChosenButTypingDoesNot()
{
    QWidget window;
    auto* combo = new tessaline::EntryCombo(&window);
    combo->setEditable(true);
    // Gives the focus somewhere to go, so that the combo can be left as a user leaves it.
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    const QString first = Entry("A-1", 0);
    tessaline::FillInOrder(combo, Bytes({first, Entry("B-2", 1)}));
    window.show();
    // Focus changes and key presses work as for a user only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy chosen(combo, &tessaline::EntryCombo::entryChosen);

    // A whole entry's text typed and entered, or typed and left, is typing.
    combo->setFocus();
    QTest::keyClicks(combo, first);
    QTest::keyClick(combo, Qt::Key_Return);
    QTest::keyClicks(combo, QStringLiteral("x"));
    combo->lineEdit()->setText(first);
    other->setFocus();
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(combo->count(), 2); // nothing inserted

    // The keyboard on the closed list chooses.
    combo->setFocus();
    // From no choice at all, one press of Down lands on row 0.
    combo->setCurrentIndex(-1);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    // Taking the signal out also empties the spy, so the count for the click below starts from
    // zero again.
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 0);

    // So does a click in the opened list.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // The click goes to the viewport, whose coordinates visualRect gives, and so takes the user's
    // path through the popup.
    const QRect second = view->visualRect(combo->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTRY_COMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 1);
}

void tst_entry_combo::dropDownIsReportedBeforeThePopupOpens()
{
    tessaline::EntryCombo combo;
    tessaline::FillInOrder(&combo, {"a", "b"});
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // Starts as true, so the last check can pass only if the handler ran and found the list
    // closed.
    bool popupWasShown = true;
    int raised = 0;
    connect(&combo, &tessaline::EntryCombo::dropDown, this, [&] {
        ++raised;
        // Samples the list at the moment of the signal. After showPopup returns it is open in
        // either case, and the order could no longer be seen.
        popupWasShown = combo.view()->isVisible();
    });
    combo.showPopup();
    QCOMPARE(raised, 1);
    QVERIFY(!popupWasShown);
    combo.hidePopup();
}

QTEST_MAIN(tst_entry_combo)
#include "tst_entry_combo.moc"
