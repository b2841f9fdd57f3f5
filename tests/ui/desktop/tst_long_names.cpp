// A model name over 80 characters in the detail window: found by its start, shown under its
// first 80 characters, and whole in its edit field once chosen.
#include "ui/desktop/desktop_lines.h"
#include "ui/lists/entry_combo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using mdlJorv::Edition;
using testsupport::Find;
using testsupport::Program;
using testsupport::SearchFor;

class tst_long_names : public QObject
{
    Q_OBJECT
private slots:
    void modelNameOverEightyCharactersIsFound();
};

void tst_long_names::modelNameOverEightyCharactersIsFound()
{
    const QString longName = QString::fromStdString(testsupport::kLongModelName);
    Program p(Edition::External, testsupport::DesktopLines());
    p.boxes.clear();
    SearchFor(p, QStringLiteral("L81z"));
    QVERIFY(p.boxes.boxes().isEmpty());
    QWidget* w = p.detail();
    QVERIFY(w != nullptr);
    auto* vemra = Find<QComboBox>(w, "cboDetailVem");
    QCOMPARE(vemra->count(), 1);
    QCOMPARE(tessaline::ItemLabel(vemra, 0), longName.left(80));
    QCOMPARE(vemra->palette().color(QPalette::Base), QColor(0, 192, 0));
    QCOMPARE(Find<QLineEdit>(w, "txtDetailProd")->text(), QStringLiteral("P-3"));
    QTRY_COMPARE(vemra->lineEdit()->text(), longName);
    w->close();
    QTRY_VERIFY(p.detail() == nullptr);

    // Beside another match it is chosen from the list like any entry.
    SearchFor(p, QStringLiteral("l81"));
    w = p.detail();
    QVERIFY(w != nullptr);
    vemra = Find<QComboBox>(w, "cboDetailVem");
    QCOMPARE(vemra->count(), 2);
    QCOMPARE(Find<QLineEdit>(w, "txtDetailProd")->text(), QString());
    const int row = vemra->findText(longName.left(80) + "2");
    QVERIFY(row >= 0);
    testsupport::ChooseFromDropDown(vemra, row);
    QCOMPARE(Find<QLineEdit>(w, "txtDetailProd")->text(), QStringLiteral("P-3"));
    QCOMPARE(p.state.lifecycleHeading, "Model: " + testsupport::kLongModelName.substr(0, 40));
    QTRY_COMPARE(vemra->lineEdit()->text(), longName);
}

QTEST_MAIN(tst_long_names)
#include "tst_long_names.moc"
