// Dates under every locale Qt knows, read through the locale adapter the windows use.
#include "lookup/dates.h"
#include "support/program.h"
#include "support/widgets.h"
#include "ui/bridge/clock.h"
#include "ui/bridge/codec.h"
#include "ui/bridge/qtlocale.h"
#include "ui/lists/entry_combo.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

using mdlJorv::Edition;

namespace {
// The text of the lifecycle window's box `name`.
QString Text(const QWidget* window, const char* name)
{
    return testsupport::Find<QLineEdit>(window, name)->text();
}

// Two-digit years of short dates reach 1930-2029 only; some are ambiguous in another order.
const QList<QDate> kDates{{1999, 3, 15}, {2004, 6, 30}, {2000, 2, 29}, {2012, 12, 31},
                          {2029, 1, 2},  {1930, 11, 5}, {2007, 10, 1}, {2010, 5, 9}};

std::chrono::year_month_day Ymd(QDate date)
{
    return std::chrono::year_month_day{std::chrono::year{date.year()},
                                       std::chrono::month{static_cast<unsigned>(date.month())},
                                       std::chrono::day{static_cast<unsigned>(date.day())}};
}

QString Describe(const std::optional<std::chrono::year_month_day>& date)
{
    if (!date)
        return QStringLiteral("nothing");
    return QDate(static_cast<int>(date->year()), static_cast<int>(unsigned{date->month()}),
                 static_cast<int>(unsigned{date->day()}))
        .toString(Qt::ISODate);
}

// Adds a line to `failures` unless `text` reads as `date` under `locale`.
void ExpectReads(QStringList& failures, const QLocale& locale,
                 const mdlJorv::DateLocale& dateLocale, const std::string& text, QDate date)
{
    const auto read = mdlJorv::ReadDate(text, dateLocale);
    if (read != Ymd(date))
        failures.append(QStringLiteral("%1: \"%2\" reads as %3, not %4")
                            .arg(locale.name(), tessaline::FromBytes(text), Describe(read),
                                 date.toString(Qt::ISODate)));
}

// Whether `name` is the locale's own name of a month other than `month`, as the reader compares
// names.
bool IsOwnNameOfAnother(const QLocale& locale, const QString& name, int month)
{
    for (int m = 1; m <= 12; ++m) {
        if (m == month)
            continue;
        for (const QLocale::FormatType form : {QLocale::LongFormat, QLocale::ShortFormat}) {
            QString own = locale.monthName(m, form);
            if (own.endsWith(QLatin1Char('.')))
                own.chop(1);
            if (own.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QByteArray SampleBytes()
{
    QFile file(QStringLiteral(TESSALINE_SAMPLES "/jorvdb_E.dat"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class tst_locales : public QObject
{
    Q_OBJECT

private slots:
    void everyLocaleReadsItsOwnShortDates();
    void everyLocaleReadsDayMonthNameYear();
    void everyLocaleReadsTheSampleDates();
    void lifecycleWindowShowsTheSampleFigures_data();
    void lifecycleWindowShowsTheSampleFigures();
};

// A short date text that Windows-1252 cannot hold (other digits, other scripts, direction marks)
// cannot stand in a data file; the same form with ASCII digits can, where its other characters
// fit.
void tst_locales::everyLocaleReadsItsOwnShortDates()
{
    QStringList failures;
    QStringList unwritable;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const mdlJorv::DateLocale dateLocale = tessaline::DateLocaleFrom(locale);
        for (const QDate& date : kDates) {
            std::optional<std::string> text =
                tessaline::ToBytes(locale.toString(date, QLocale::ShortFormat));
            if (!text)
                text = tessaline::ToBytes(
                    QLocale::c().toString(date, locale.dateFormat(QLocale::ShortFormat)));
            if (!text) {
                unwritable.append(locale.name());
                break;
            }
            ExpectReads(failures, locale, dateLocale, *text, date);
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    unwritable.removeDuplicates();
    qInfo("Short dates Windows-1252 cannot hold: %s", qPrintable(unwritable.join(u' ')));
}

// Day, full or short month name and year. Where Windows-1252 lacks a locale's month name, a data
// file can hold the English one only, and not even that where the English name is the locale's
// own name of another month (in Basaa "may" is November).
void tst_locales::everyLocaleReadsDayMonthNameYear()
{
    const mdlJorv::DateLocale english = mdlJorv::DateLocale::EnglishUnitedStates();
    QStringList failures;
    QStringList shadowed;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const mdlJorv::DateLocale dateLocale = tessaline::DateLocaleFrom(locale);
        for (const QDate& date : kDates) {
            const auto m = static_cast<std::size_t>(date.month() - 1);
            for (const QLocale::FormatType form : {QLocale::LongFormat, QLocale::ShortFormat}) {
                const std::string& englishName = form == QLocale::LongFormat
                                                     ? english.monthNames[m]
                                                     : english.shortMonthNames[m];
                const std::optional<std::string> own =
                    tessaline::ToBytes(locale.monthName(date.month(), form));
                if (!own &&
                    IsOwnNameOfAnother(locale, QString::fromStdString(englishName), date.month())) {
                    shadowed.append(locale.name() + QLatin1Char(':') +
                                    QString::fromStdString(englishName));
                    continue;
                }
                const std::string name = own.value_or(englishName);
                const std::string text =
                    std::to_string(date.day()) + ' ' + name + ' ' + std::to_string(date.year());
                ExpectReads(failures, locale, dateLocale, text, date);
            }
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    shadowed.removeDuplicates();
    qInfo("English names that are own names of another month: %s", qPrintable(shadowed.join(u' ')));
}

// The sample database writes month/day/year, whatever the user's locale.
void tst_locales::everyLocaleReadsTheSampleDates()
{
    QStringList failures;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const mdlJorv::DateLocale dateLocale = tessaline::DateLocaleFrom(locale);
        ExpectReads(failures, locale, dateLocale, "3/15/1999", QDate(1999, 3, 15));
        ExpectReads(failures, locale, dateLocale, "6/30/2004", QDate(2004, 6, 30));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

namespace {
// What the lifecycle window shows for one of the sample's products, the same in every locale:
// each date as its month (0 March, 1 June, 2 September, 3 December) and year, and the three spans.
struct SampleFigures
{
    const char* product;
    std::array<std::pair<int, const char*>, 5> dates; // introduction to field support
    std::array<const char*, 3> spans;                 // since discontinued, age, supported
};

// P-10120 has the dates 9/1/2000, 12/31/2005 and 12/31/2012, and 9/1/2000 fits a day-first
// order too: the file's other dates show that it is 1 September, not 9 January.
const std::array<SampleFigures, 2> kSampleFigures{{
    {"P-10110",
     {{{0, "99"}, {1, "04"}, {1, "11"}, {1, "11"}, {1, "06"}}},
     {"20.01", "25.31", "7.30"}},
    {"P-10120",
     {{{2, "00"}, {3, "05"}, {3, "12"}, {3, "12"}, {3, "07"}}},
     {"18.51", "23.84", "7.33"}},
}};
} // namespace

namespace {
// The lifecycle window of the record with `product` as its product code, or nullptr.
frmAvail* OpenLifecycle(testsupport::Program& p, const QString& product)
{
    auto* products = testsupport::Find<tessaline::EntryCombo>(p.main, "cboProdSearch");
    int row = -1;
    for (int i = 0; i < products->count(); ++i) {
        if (tessaline::ItemLabel(products, i) == product) {
            row = i;
        }
    }
    if (row < 0)
        return nullptr;
    testsupport::ChooseFromDropDown(products, row);
    frmDetail* detail = p.detail();
    if (detail == nullptr)
        return nullptr;
    QTest::mouseClick(testsupport::Find<QPushButton>(detail, "cmdPFSA"), Qt::LeftButton);
    frmAvail* a = p.avail();
    return a != nullptr && QTest::qWaitForWindowExposed(a) ? a : nullptr;
}

// A file whose every date fits month first and day first alike.
std::string AmbiguousFileBytes()
{
    std::string bytes;
    for (const std::string& line :
         {testsupport::ModelLine({.product = "P-1", .introduced = "9/12/2000"}),
          testsupport::ModelLine({.product = "P-2", .introduced = "3/6/2005"})}) {
        bytes += line + "\r\n";
    }
    return bytes;
}
} // namespace

void tst_locales::lifecycleWindowShowsTheSampleFigures_data()
{
    QTest::addColumn<QStringList>("months"); // March, June, September, December as "mmm" shows them
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("dayFirst"); // how the locale reads a date that fits both orders

    QTest::newRow("en_US") << QStringList{"Mar", "Jun", "Sep", "Dec"} << QChar(u'.') << false;
    QTest::newRow("en_GB") << QStringList{"Mar", "Jun", "Sept", "Dec"} << QChar(u'.') << true;
    // stand-alone names, without the abbreviation's period
    QTest::newRow("de_DE") << QStringList{"M\u00e4r", "Jun", "Sep", "Dez"} << QChar(u',') << true;
    QTest::newRow("fr_FR") << QStringList{"mars", "juin", "sept", "d\u00e9c"} << QChar(u',')
                           << true;
    // year first: a date that does not fit it is read month first
    QTest::newRow("sv_SE") << QStringList{"mars", "juni", "sep", "dec"} << QChar(u',') << false;
    QTest::newRow("hu_HU") << QStringList{"m\u00e1rc", "j\u00fan", "szept", "dec"} << QChar(u',')
                           << false;
    // Windows-1252 has no "3月": the English names stand in.
    QTest::newRow("ja_JP") << QStringList{"Mar", "Jun", "Sep", "Dec"} << QChar(u'.') << false;
}

// The program takes the user's locale from the environment once, when it first asks Qt for the
// system locale; so each locale runs in a process of its own, started with that locale. On
// Windows the process is started from outside with that Windows locale (under Wine, from
// LC_ALL), since a child started from here would keep this one's.
void tst_locales::lifecycleWindowShowsTheSampleFigures()
{
    QFETCH(QStringList, months);
    QFETCH(QChar, separator);
    QFETCH(bool, dayFirst);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QString wanted = name + QStringLiteral(".UTF-8");

    if (QLocale::system().name() != name) {
        QVERIFY2(qEnvironmentVariable("LC_ALL") != wanted, "the process locale did not take");
#if defined(Q_OS_WIN)
        QSKIP("a child process keeps its parent's Windows locale: each locale runs as a test of "
              "its own");
#endif
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), wanted);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("lifecycleWindowShowsTheSampleFigures:") + name});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        return;
    }

    tessaline::PinToday(std::chrono::year_month_day{std::chrono::year{2024}, std::chrono::June,
                                                    std::chrono::day{30}});
    for (const SampleFigures& figures : kSampleFigures) {
        const QString product = QString::fromLatin1(figures.product);
        testsupport::Program p(Edition::External, SampleBytes().toStdString());
        QVERIFY(p.loaded);
        frmAvail* a = OpenLifecycle(p, product);
        QVERIFY(a != nullptr);

        QCOMPARE(testsupport::Find<QLabel>(a, "lblAvailMain")->text(),
                 QStringLiteral("Product: ") + product);
        QStringList dates;
        for (const auto& [month, yy] : figures.dates) {
            dates.append(months.at(month) + QLatin1Char('-') + QLatin1String(yy));
        }
        QStringList spans;
        for (const char* span : figures.spans) {
            spans.append(QString::fromLatin1(span).replace(QLatin1Char('.'), separator));
        }
        const QStringList shownDates{Text(a, "txtAvailID"), Text(a, "txtAvailDD"),
                                     Text(a, "txtAvailFPA"), Text(a, "txtAvailTPA"),
                                     Text(a, "txtAvailFFS")};
        const QStringList shownSpans{Text(a, "txtAvailTSD"), Text(a, "txtAvailAOP"),
                                     Text(a, "txtAvailYS")};
        QCOMPARE(shownDates, dates);
        QCOMPARE(shownSpans, spans);
    }

    // 9/12/2000 and 3/6/2005 are 12 September and 6 March, or 9 December and 3 June.
    for (const auto& [product, month, yy] :
         {std::tuple{"P-1", dayFirst ? 3 : 2, "00"}, std::tuple{"P-2", dayFirst ? 1 : 0, "05"}}) {
        testsupport::Program p(Edition::External, AmbiguousFileBytes());
        QVERIFY(p.loaded);
        frmAvail* a = OpenLifecycle(p, QString::fromLatin1(product));
        QVERIFY(a != nullptr);
        QCOMPARE(Text(a, "txtAvailID"), months.at(month) + QLatin1Char('-') + QLatin1String(yy));
    }
}

QTEST_MAIN(tst_locales)
#include "tst_locales.moc"
