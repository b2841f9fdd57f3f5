// The no-match message quotes the search text as it was typed, also a character the code page
// lacks, which the search itself matches with nothing.
#include "ui/desktop/desktop_lines.h"

#include <QTest>

using mdlJorv::Edition;
using testsupport::Find;
using testsupport::Program;
using testsupport::SearchFor;

class tst_typed : public QObject
{
    Q_OBJECT
private slots:
    void noMatchMessageQuotesTheTextAsTyped_data();
    void noMatchMessageQuotesTheTextAsTyped();
};

void tst_typed::noMatchMessageQuotesTheTextAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("omega") << QString::fromUtf8("\xCF\x89");
    QTest::newRow("omega among letters") << QString::fromUtf8("A\xCF\x89z ");
    QTest::newRow("two missing") << QString::fromUtf8("\xCF\x89\xE2\x88\x9E");
    QTest::newRow("in the code page") << QString::fromUtf8("\xE2\x82\xAC"); // the euro sign
}

void tst_typed::noMatchMessageQuotesTheTextAsTyped()
{
    QFETCH(QString, typed);
    Program p(Edition::External, testsupport::DesktopLines());
    p.boxes.clear();
    SearchFor(p, typed);
    QCOMPARE(p.boxes.titles(), QStringList{QStringLiteral("Error")});
    QCOMPARE(p.boxes.boxes().front().text,
             QStringLiteral("No models found for search value '") + typed + "'");
}

QTEST_MAIN(tst_typed)
#include "tst_typed.moc"
