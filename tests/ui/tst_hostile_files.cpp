// The program never writes, and no data file can break it: a whole road of the real windows
// leaves the data file, the program's directory and the user's own directories as they were,
// also for the built program itself; and the main window started on hostile files (noise, floods
// of the delimiter, a huge line, tables over capacity, over-long names, unreadable dates, odd line
// endings, NUL and high bytes) starts, answers a search and the lifecycle window, and closes.
#include "data/database.h"
#include "lookup/lookup_state.h"
#include "support/message_recorder.h"
#include "support/program.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"
#include "support/widgets.h"
#include "ui/bridge/clock.h"
#include "ui/bridge/qtlocale.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/lists/entry_combo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using mdlJorv::Edition;
using testsupport::BrandLists;
using testsupport::ChooseFromDropDown;
using testsupport::Find;
using testsupport::PathText;
using testsupport::Program;
using testsupport::Search;
using testsupport::TempDir;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {
// Every entry under `root` with its size and modification time, directories included (a file
// created and removed again still changes its directory's time), sorted, one a line.
QString Listing(const fs::path& root)
{
    QStringList listing;
    const auto stamp = [](const fs::path& path) {
        std::error_code ec;
        return QString::number(fs::last_write_time(path, ec).time_since_epoch().count());
    };
    listing.append(QStringLiteral("./ ") + stamp(root));
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        const QString name = QString::fromStdString(fs::relative(path, root).generic_string());
        std::error_code sizeError;
        if (it->is_directory(sizeError))
            listing.append(name + QStringLiteral("/ ") + stamp(path));
        else
            listing.append(name + QLatin1Char(' ') + QString::number(it->file_size(sizeError)) +
                           QLatin1Char(' ') + stamp(path));
    }
    listing.sort();
    return listing.join(QLatin1Char('\n'));
}

std::string FileContents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a process's output that are not Qt's own notes: the offscreen test platform's on
// what it cannot do (it says so when a message box asks it to fix the box's size, for one) and,
// on Windows, on the font folder of Qt's own that it looks in, and
// the note of newer releases on a locale that is not UTF-8, as on a system that lacks the locale
// asked for.
QStringList ProgramsOwnLines(const QByteArray& output)
{
    static const QRegularExpression qtsNote(QStringLiteral(
        "^(This plugin does not support .*"
        "|QFontDatabase: Cannot find font directory .*"
        "|Note that Qt no longer ships fonts\\..*"
        "|Detected locale \".*\" with character encoding \".*\", which is not UTF-8\\."
        "|Qt depends on a UTF-8 locale, (and has switched to \".*\" instead"
        "|but has failed to switch to one)\\."
        "|If this causes problems, reconfigure your locale\\. See the locale\\(1\\) manual"
        "|for more information\\.)$"));
    QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return qtsNote.match(line).hasMatch(); });
    return lines;
}

// The user's own directories, fresh and empty, for a process to run under: home, configuration,
// cache, data, state and runtime.
class UserDirs
{
public:
    UserDirs()
    {
        for (const char* name : {"home", "config", "cache", "data", "state", "runtime"})
            fs::create_directory(m_root.path() / name);
        // The runtime directory is the user's alone, or Qt corrects it.
        fs::permissions(m_root.path() / "runtime", fs::perms::owner_all);
        m_before = Listing(m_root.path());
    }

    /// The variables that point a process at these directories.
    std::vector<std::pair<QString, QString>> Variables() const
    {
        const fs::path& r = m_root.path();
        std::vector<std::pair<QString, QString>> variables{
            {"HOME", PathText(r / "home")},
            {"XDG_CONFIG_HOME", PathText(r / "config")},
            {"XDG_CACHE_HOME", PathText(r / "cache")},
            {"XDG_DATA_HOME", PathText(r / "data")},
            {"XDG_STATE_HOME", PathText(r / "state")},
            {"XDG_RUNTIME_DIR", PathText(r / "runtime")}};
#if defined(Q_OS_WIN)
        // and Windows' own names for them (not its temporary directory: the tests' own
        // directories lie there)
        variables.insert(variables.end(), {{"USERPROFILE", PathText(r / "home")},
                                           {"APPDATA", PathText(r / "config")},
                                           {"LOCALAPPDATA", PathText(r / "data")}});
#endif
        return variables;
    }

    /// Points this process at them; only before the application exists does it count.
    void PointThisProcessHere() const
    {
        for (const auto& [name, value] : Variables())
            qputenv(name.toLatin1().constData(), value.toLocal8Bit());
    }

    QString before() const
    {
        return m_before;
    }
    QString now() const
    {
        return Listing(m_root.path());
    }

private:
    TempDir m_root;
    QString m_before;
};

int EntryCount(const frmDetail* w)
{
    int count = 0;
    for (const QComboBox* list : BrandLists(w))
        count += list->count();
    return count;
}

QStringList Figures(const frmAvail* a)
{
    return {Find<QLineEdit>(a, "txtAvailID")->text(),  Find<QLineEdit>(a, "txtAvailDD")->text(),
            Find<QLineEdit>(a, "txtAvailFPA")->text(), Find<QLineEdit>(a, "txtAvailTPA")->text(),
            Find<QLineEdit>(a, "txtAvailFFS")->text(), Find<QLineEdit>(a, "txtAvailTSD")->text(),
            Find<QLineEdit>(a, "txtAvailAOP")->text(), Find<QLineEdit>(a, "txtAvailYS")->text()};
}

// In the open detail window: a brand entry, an auxiliary entry listing supplies or accessories,
// Lifecycle, its Back, and Back. `figures` (when given) are the lifecycle boxes expected.
void DriveDetail(Program& p, const QStringList& figures)
{
    QPointer<frmDetail> w = p.detail();
    QVERIFY(w != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (QComboBox* list : BrandLists(w)) {
        if (list->count() > 0) {
            ChooseFromDropDown(list, 0);
            break;
        }
    }
    if (Find<tessaline::EntryCombo>(w, "cboAux")->count() > 1) {
        ChooseFromDropDown(Find<tessaline::EntryCombo>(w, "cboAux"), 1);
        QVERIFY(!Find<QPlainTextEdit>(w, "txtDetailList")->toPlainText().isEmpty());
    }
    QTRY_VERIFY(!Find<QTimer>(w, "Timer1")->isActive());

    QTest::mouseClick(Find<QPushButton>(w, "cmdPFSA"), Qt::LeftButton);
    QPointer<frmAvail> a = p.avail();
    QVERIFY(a != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(a));
    if (!figures.isEmpty())
        QCOMPARE(Figures(a), figures);
    QTest::mouseClick(Find<QPushButton>(a, "cmdABack"), Qt::LeftButton);
    QTRY_VERIFY(a.isNull());
    QCOMPARE(p.detail(), w.data());
    QTest::mouseClick(Find<QPushButton>(w, "cmdBack"), Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
    QVERIFY(p.main->isVisible());
}

// A search that finds nothing: the detail window opens with empty lists under the "Error" box.
void SearchFindingNothing(Program& p, const QString& text)
{
    p.boxes.clear();
    Search(p, text);
    QCOMPARE(p.boxes.titles(), QStringList{"Error"});
    QCOMPARE(p.boxes.boxes()[0].text, "No models found for search value '" + text + "'");
    QPointer<frmDetail> w = p.detail();
    QVERIFY(w != nullptr);
    QCOMPARE(EntryCount(w), 0);
    QTest::mouseClick(Find<QPushButton>(w, "cmdBack"), Qt::LeftButton);
    QTRY_VERIFY(w.isNull());
}

// Chooses entry `row` of a main-window list of record entries; it must open the detail window.
void ChooseRecordEntry(Program& p, QComboBox* list, int row, const QStringList& figures)
{
    ChooseFromDropDown(list, row);
    QVERIFY2(p.detail() != nullptr, qPrintable(list->itemText(row)));
    DriveDetail(p, figures);
}

// Closing the main window closes the others; no window of the program is left on screen.
void CloseMainWindow(Program& p)
{
    p.main->close();
    QTRY_VERIFY(p.detail() == nullptr && p.avail() == nullptr);
    testsupport::DeleteClosedWindows();
    QVERIFY(!p.main->isVisible());
    for (const QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

// Hostile data files, built from a fixed seed so that every run sees the same bytes.
std::string Bytes(const std::vector<std::string>& lines, std::string_view terminator = "\r\n")
{
    const std::vector<char> bytes = testsupport::FileBytes(lines, terminator);
    return {bytes.begin(), bytes.end()};
}

char Byte(std::uint32_t value)
{
    return static_cast<char>(static_cast<unsigned char>(value & 0xFFu));
}

std::string Noise(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = Byte(random());
    return bytes;
}

// Lines of every kind made of fields that are sometimes meaningful (brand codes, supply sets,
// names starting with A, good and bad dates) and sometimes noise, some fields left unclosed.
std::string RecordShapedNoise(int lines, std::uint32_t seed)
{
    static const char* const kWords[] = {
        "",   "VEM", "ORS",       "QUI",        "FEN",   "S1",        "s1",
        "A1", "a1 ", "3/15/1999", "12/31/9999", "99999", "2/30/2001", "1/1/99999999999999999999",
        "   "};
    std::mt19937 random(seed);
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
        bytes += Byte('0' + random() % 5);
        const std::uint32_t fields = random() % 20;
        for (std::uint32_t f = 0; f < fields; ++f) {
            if (random() % 3 == 0) {
                bytes += kWords[random() % std::size(kWords)];
            } else {
                const std::uint32_t length = random() % 24;
                for (std::uint32_t c = 0; c < length; ++c)
                    bytes += Byte(random());
            }
            if (f + 1 < fields || random() % 2 == 0)
                bytes += '\xFF';
        }
        bytes += "\r\n";
    }
    return bytes;
}

std::string Flood(std::size_t count)
{
    return std::string(count, '\xFF');
}

std::string DatedFile(const std::string& introduced, const std::string& discontinued,
                      const std::string& terminated)
{
    return Bytes({testsupport::ModelLine(testsupport::Model{"P-D",
                                                            {"Dated", "", "", ""},
                                                            {"DS", "", "", ""},
                                                            "Dev",
                                                            "Dates",
                                                            introduced,
                                                            discontinued,
                                                            terminated}),
                  testsupport::SuppliesLine("VEM", "DS", "TN-D", "Toner")});
}

// 10,001 models and 100,001 supplies lines: one of each over the tables' capacities. Every
// supplies line belongs to the first models' Vemra supply set, so one listing shows them all.
std::string OverCapacity()
{
    std::string bytes;
    char number[16];
    for (int i = 0; i <= mdlJorv::kModelCapacity; ++i) {
        std::snprintf(number, sizeof number, "%05d", i);
        testsupport::Model m{std::string("P-") + number,
                             {std::string("M") + number, "", "", ""},
                             {"S", "", "", ""},
                             std::string("D-") + number,
                             "G" + std::to_string(i / 100),
                             "3/15/1999",
                             "6/30/2004",
                             "6/30/2011"};
        bytes += testsupport::ModelLine(m);
        bytes += "\r\n";
    }
    for (int i = 0; i <= mdlJorv::kSuppliesCapacity; ++i) {
        std::snprintf(number, sizeof number, "%06d", i);
        bytes += testsupport::SuppliesLine("VEM", "s", std::string("TN-") + number, "Toner");
        bytes += "\r\n";
    }
    return bytes;
}

std::string LongNames()
{
    const auto name = [](char first, int length) {
        return first + std::string(static_cast<std::size_t>(length - 1), 'x');
    };
    using testsupport::Model;
    return Bytes(
        {testsupport::ModelLine(Model{name('P', 81),
                                      {name('L', 81), name('K', 81), name('J', 81), name('I', 81)},
                                      {"S81", "", "", ""},
                                      name('D', 81),
                                      "Long",
                                      "3/15/1999",
                                      "6/30/2004",
                                      "6/30/2011"}),
         testsupport::ModelLine(Model{name('Q', 80),
                                      {name('L', 80), name('K', 80), name('J', 80), name('I', 80)},
                                      {"S80", "", "", ""},
                                      name('E', 80),
                                      "Long",
                                      "3/15/1999",
                                      "6/30/2004",
                                      "6/30/2011"}),
         testsupport::SuppliesLine("VEM", "S81", "TN-81", "Toner"),
         testsupport::SuppliesLine("VEM", "S80", "TN-80", "Toner")});
}

std::string HighBytes()
{
    std::string low;  // 0x80 to 0xBF, the code page's holes 0x81, 0x8D, 0x8F, 0x90, 0x9D among them
    std::string high; // 0xC0 to 0xFE
    for (unsigned c = 0x80; c <= 0xBF; ++c)
        low += Byte(c);
    for (unsigned c = 0xC0; c <= 0xFE; ++c)
        high += Byte(c);
    using testsupport::Model;
    return Bytes(
        {testsupport::HeaderLine("\x80\x81\xFE"),
         testsupport::ModelLine(Model{"P\x81\x8D\x8F\x90\x9D",
                                      {low,
                                       "\xC9"
                                       "cole",
                                       "", ""},
                                      {"\x81S", "", "", ""},
                                      "\xDE\xFE\x81",
                                      "Gr\xFC"
                                      "\x9D"
                                      "ppe",
                                      "3/15/1999",
                                      "6/30/2004",
                                      "6/30/2011"}),
         testsupport::ModelLine(Model{"\xC0\xE9\x80", {high, "", "", ""}, {}, "\xB5\x8F", "\x80"}),
         testsupport::SuppliesLine("VEM", "\xA1s", "\x8F\x81", "\x9D\xFE")});
}

std::string NulBytes()
{
    using namespace std::string_literals;
    using testsupport::Model;
    return Bytes({"0HEADER\0v\0"s,
                  testsupport::ModelLine(Model{"P\0-1"s,
                                               {"A\0B"s, "\0"s, "", ""},
                                               {"\0S"s, "", "", ""},
                                               "D\0"s,
                                               "G\0"s,
                                               "3/15/1999\0"s,
                                               "6/30/2004",
                                               ""}),
                  testsupport::ModelLine(Model{"\0P-2"s, {"a2", "", "", ""}, {}, "", "\0"s}),
                  testsupport::SuppliesLine("VEM", "\0s"s, "\0"s, "T\0"s), "\0\0\0"s});
}

using Files = std::map<QString, std::string>;
} // namespace

class tst_hostile_files : public QObject
{
    Q_OBJECT

public:
    explicit tst_hostile_files(const UserDirs& dirs) : m_dirs(dirs) {}

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void roadLeavesEverythingAsItWas_data();
    void roadLeavesEverythingAsItWas();
    void programLeavesEverythingAsItWas_data();
    void programLeavesEverythingAsItWas();
    void hostileFileStartsAnswersAndCloses_data();
    void hostileFileStartsAnswersAndCloses();
    void versionBoxOfAHugeHeaderComesUp();

private:
    const UserDirs& m_dirs;
    Files m_files;
};

void tst_hostile_files::initTestCase()
{
    tessaline::PinToday(std::chrono::year_month_day{2024y / 6 / 30});
    QCOMPARE(m_dirs.now(), m_dirs.before());

    m_files["noise"] = Noise(std::size_t{1} << 20, 20261222u);
    m_files["record-shaped noise"] = RecordShapedNoise(20'000, 6u);
    {
        std::vector<std::string> lines;
        for (std::size_t i = 1; i <= 2000; ++i)
            lines.push_back(Flood(i % 500 + 1));
        lines.push_back("0" + Flood(100'000));
        lines.push_back(testsupport::ModelLine(testsupport::Model{"P-FF", {"Flood", "", "", ""}}));
        m_files["0xFF lines"] = Bytes(lines);
    }
    m_files["0xFF model line"] = Bytes(
        {"1" + Flood(5000),
         testsupport::ModelLine(
             testsupport::Model{"P-FF", {"Flood", "", "", ""}, {"FS", "", "", ""}}) +
             Flood(5000),
         "2" + Flood(5000), testsupport::SuppliesLine("VEM", "FS", "TN", "Toner") + Flood(5000)});
    m_files["0xFF flood"] = Flood(std::size_t{1} << 20);
    // A group of 50 MB in a model line that the end of the file ends: it reaches the group list
    // and, through a group request, the detail window.
    m_files["50 MB line"] =
        Bytes({testsupport::HeaderLine("1.0"),
               testsupport::ModelLine(testsupport::Model{"P-SMALL", {"Small", "", "", ""}})}) +
        testsupport::RecordLine({"1", "P-HUGE", "Hugo", "S", "", "", "", "", "", "", "Dev",
                                 std::string(std::size_t{50} << 20, 'H'), "3/15/1999",
                                 "6/30/2004"});
    m_files["over capacity"] = OverCapacity();
    // Fields of a megabyte wherever a text reaches the windows whole: the version, the product
    // code (in the heading), an Orsek name (in the edit fields), the group (in the group list)
    // and a supplies item and description.
    {
        const std::string huge(std::size_t{1} << 20, 'x');
        m_files["1 MB fields"] =
            Bytes({testsupport::HeaderLine(huge),
                   testsupport::ModelLine(testsupport::Model{"P" + huge,
                                                             {"Huge", "O" + huge, "", ""},
                                                             {"HS", "", "", ""},
                                                             "Dev",
                                                             "G" + huge,
                                                             "3/15/1999",
                                                             "6/30/2004",
                                                             "6/30/2011"}),
                   testsupport::SuppliesLine("VEM", "HS", "I" + huge, "D" + huge)});
    }
    m_files["long names"] = LongNames();
    m_files["date 2/30/2001"] = DatedFile("2/30/2001", "6/30/2004", "6/30/2011");
    m_files["date 13/13/13"] = DatedFile("13/13/13", "6/30/2004", "6/30/2011");
    m_files["date 99999"] = DatedFile("99999", "6/30/2004", "6/30/2011");
    m_files["date 12/31/9999"] = DatedFile("3/15/1999", "12/31/9999", "6/30/2011");
    m_files["date huge year"] = DatedFile("1/1/99999999999999999999", "6/30/2004", "6/30/2011");
    m_files["date spaces"] = DatedFile("  3/15/1999  ", "  6/30/2004  ", "  6/30/2011  ");
    m_files["date bad termination"] = DatedFile("3/15/1999", "6/30/2004", "99999");
    m_files["CR only"] = Bytes(testsupport::SampleLines(), "\r");
    m_files["LF only"] = Bytes(testsupport::SampleLines(), "\n");
    m_files["NUL bytes"] = NulBytes();
    m_files["high bytes"] = HighBytes();
    m_files["empty"] = std::string();
}

void tst_hostile_files::cleanup()
{
    testsupport::DeleteClosedWindows();
}

// Nothing the whole suite ran, hostile files included, left anything in the user's directories.
void tst_hostile_files::cleanupTestCase()
{
    QCOMPARE(m_dirs.now(), m_dirs.before());
}

void tst_hostile_files::roadLeavesEverythingAsItWas_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::newRow("internal") << Edition::Internal;
    QTest::newRow("external") << Edition::External;
}

void tst_hostile_files::roadLeavesEverythingAsItWas()
{
    QFETCH(Edition, edition);

    const std::string bytes = Bytes(testsupport::SampleLines());
    QString programDir;
    fs::file_time_type modified;
    fs::path dataFile;
    {
        Program p(edition, bytes);
        dataFile = p.dataFile;
        modified = fs::last_write_time(dataFile);
        programDir = Listing(p.dir.path());
        QVERIFY(p.loaded);
        QVERIFY(QTest::qWaitForWindowExposed(p.main.get()));

        QTest::mouseClick(Find<QPushButton>(p.main, "cmdDBvers"), Qt::LeftButton);
        Search(p, "a");
        QPointer<frmDetail> w = p.detail();
        QVERIFY(w != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ChooseFromDropDown(Find<tessaline::EntryCombo>(w, "cboDetailVem"),
                           0); // A100, whose Vemra model has supplies
        QCOMPARE(Find<QLineEdit>(w, "txtDetailProd")->text(), QStringLiteral("P-100"));
        ChooseFromDropDown(Find<tessaline::EntryCombo>(w, "cboAux"), 1);
        QVERIFY(Find<QPlainTextEdit>(w, "txtDetailList")
                    ->toPlainText()
                    .startsWith(QStringLiteral("TN-1: Toner black")));
        QTest::mouseClick(Find<QPushButton>(w, "cmdPFSA"), Qt::LeftButton);
        QPointer<frmAvail> a = p.avail();
        QVERIFY(a != nullptr);
        QCOMPARE(Find<QLineEdit>(a, "txtAvailID")->text(), QStringLiteral("Mar-99"));
        QTest::mouseClick(Find<QPushButton>(a, "cmdABack"), Qt::LeftButton);
        QTRY_VERIFY(a.isNull());
        QTest::mouseClick(Find<QPushButton>(w, "cmdBack"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        QTest::mouseClick(Find<QPushButton>(p.main, "cmdClear"), Qt::LeftButton);
        CloseMainWindow(p);

        QCOMPARE(Listing(p.dir.path()), programDir);
        QCOMPARE(fs::last_write_time(dataFile), modified);
        QVERIFY(FileContents(dataFile) == bytes);
    }
    QCOMPARE(m_dirs.now(), m_dirs.before());
}

void tst_hostile_files::programLeavesEverythingAsItWas_data()
{
    QTest::addColumn<QString>("sample");
    QTest::newRow("external") << QString::fromStdString(std::string(mdlJorv::kExternalFileName));
    QTest::newRow("internal") << QString::fromStdString(std::string(mdlJorv::kInternalFileName));
}

// The built program, copied into a directory of its own beside a sample data file, runs under
// fresh user directories until it is ended: it writes nothing anywhere and says nothing.
void tst_hostile_files::programLeavesEverythingAsItWas()
{
    QFETCH(QString, sample);

    const fs::path program(TESSALINE_PROGRAM);
    const fs::path samples(TESSALINE_SAMPLES);
    TempDir dir;
    const UserDirs user;
    const fs::path copy = dir.path() / program.filename();
    fs::copy_file(program, copy);
    const fs::path dataFile = dir.path() / sample.toStdString();
    fs::copy_file(samples / sample.toStdString(), dataFile);
    const std::string bytes = FileContents(dataFile);
    const fs::file_time_type modified = fs::last_write_time(dataFile);
    const QString programDir = Listing(dir.path());

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : user.Variables())
        environment.insert(name, value);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(user.Variables().front().second);
    process.start(PathText(copy), {});
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    // The program has no way to be told to stop: let it start up and settle, then end it.
    QVERIFY(!process.waitForFinished(2000));
    QCOMPARE(process.state(), QProcess::Running);
    process.kill();
    QVERIFY(process.waitForFinished(5000));

    QCOMPARE(ProgramsOwnLines(process.readAllStandardOutput()), QStringList());
    QCOMPARE(ProgramsOwnLines(process.readAllStandardError()), QStringList());
    QCOMPARE(Listing(dir.path()), programDir);
    QCOMPARE(fs::last_write_time(dataFile), modified);
    QVERIFY(FileContents(dataFile) == bytes);
    QCOMPARE(user.now(), user.before());
}

void tst_hostile_files::hostileFileStartsAnswersAndCloses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<QString>("search");      // a prefix that finds a stored name, or nothing
    QTest::addColumn<int>("finds");           // 1 it finds a name, 0 it finds nothing, -1 either
    QTest::addColumn<int>("models");          // model records stored, -1 not checked
    QTest::addColumn<int>("products");        // product-code entries listed, -1 not checked
    QTest::addColumn<QStringList>("figures"); // the lifecycle boxes, when checked

    const QStringList any;
    const QStringList none(8, QString());
    const QStringList full{"Mar-99", "Jun-04", "Jun-11", "Jun-11",
                           "Jun-06", "20.01",  "25.31",  "7.30"};
    const Edition in = Edition::Internal;
    const Edition ex = Edition::External;

    QTest::newRow("binary noise") << "noise" << ex << "A" << -1 << -1 << -1 << any;
    QTest::newRow("binary noise, internal") << "noise" << in << "A" << -1 << -1 << -1 << any;
    QTest::newRow("record-shaped noise")
        << "record-shaped noise" << ex << "A" << -1 << -1 << -1 << any;
    QTest::newRow("record-shaped noise, internal")
        << "record-shaped noise" << in << "a" << -1 << -1 << -1 << any;
    QTest::newRow("lines of only 0xFF") << "0xFF lines" << ex << "F" << 1 << 1 << 1 << any;
    QTest::newRow("model line of 5000 delimiters")
        << "0xFF model line" << in << "f" << 1 << 2 << 1 << any;
    QTest::newRow("1 MB of 0xFF without terminator")
        << "0xFF flood" << ex << "F" << 0 << 0 << 0 << any;
    QTest::newRow("50 MB line without terminator")
        << "50 MB line" << ex << "H" << 1 << 2 << 2 << any;
    QTest::newRow("10,001 models and 100,001 supplies")
        << "over capacity" << in << "m0999" << 1 << 10'000 << 10'000 << full;
    QTest::newRow("81- and 80-character names") << "long names" << ex << "l" << 1 << 2 << 1 << full;
    QTest::newRow("81- and 80-character names, internal")
        << "long names" << in << "K" << 1 << 2 << 1 << full;
    QTest::newRow("date 2/30/2001") << "date 2/30/2001" << ex << "D" << 1 << 1 << 1 << none;
    QTest::newRow("date 13/13/13") << "date 13/13/13" << ex << "D" << 1 << 1 << 1 << none;
    QTest::newRow("date 99999") << "date 99999" << in << "D" << 1 << 1 << 1 << none;
    QTest::newRow("date 1/1/99999999999999999999")
        << "date huge year" << ex << "D" << 1 << 1 << 1 << none;
    // The final parts date would be in the year 10006.
    QTest::newRow("date 12/31/9999") << "date 12/31/9999" << ex << "D" << 1 << 1 << 1
                                     << QStringList{"Mar-99", "Dec-99", "", "", "", "", "", ""};
    QTest::newRow("dates with spaces around") << "date spaces" << ex << "D" << 1 << 1 << 1 << full;
    QTest::newRow("termination date 99999")
        << "date bad termination" << ex << "D" << 1 << 1 << 1
        << QStringList{"Mar-99", "Jun-04", "Jun-11", "", "", "", "", ""};
    QTest::newRow("CR-only endings") << "CR only" << ex << "a" << 1 << 4 << 4 << any;
    // A lone LF does not end a line: the whole file is its header line.
    QTest::newRow("LF-only endings") << "LF only" << ex << "a" << 0 << 0 << 0 << any;
    QTest::newRow("NUL bytes") << "NUL bytes" << in << "A" << 1 << 2 << 2 << any;
    QTest::newRow("bytes 0x80-0xFE")
        << "high bytes" << ex << QStringLiteral("\u00E9") << 1 << 2 << 2 << any;
    QTest::newRow("bytes 0x80-0xFE, internal")
        << "high bytes" << in << QStringLiteral("\u20AC") << 1 << 2 << 2 << any;
    QTest::newRow("1 MB fields") << "1 MB fields" << ex << "H" << 1 << 1 << 0 << full;
    QTest::newRow("empty file") << "empty" << in << "A" << 0 << 0 << 0 << any;
}

void tst_hostile_files::hostileFileStartsAnswersAndCloses()
{
    QFETCH(QString, file);
    QFETCH(Edition, edition);
    QFETCH(QString, search);
    QFETCH(int, finds);
    QFETCH(int, models);
    QFETCH(int, products);
    QFETCH(QStringList, figures);

    const auto found = m_files.find(file);
    QVERIFY(found != m_files.end());
    Program p(edition, found->second);

    // It starts.
    QVERIFY(p.loaded);
    QVERIFY(QTest::qWaitForWindowExposed(p.main.get()));
    QCOMPARE(p.boxes.titles(),
             edition == Edition::Internal ? QStringList{"Notice"} : QStringList{});
    QCOMPARE(p.db.edition(), edition);
    if (models >= 0)
        QCOMPARE(p.db.modelCount(), models);
    if (products >= 0)
        QCOMPARE(Find<tessaline::EntryCombo>(p.main, "cboProdSearch")->count(), products);
    p.boxes.clear();
    QTest::mouseClick(Find<QPushButton>(p.main, "cmdDBvers"), Qt::LeftButton);
    QCOMPARE(p.boxes.titles(), QStringList{"DB Version"});

    // It answers: a group, a search, one that finds nothing, product and development names.
    if (Find<QListWidget>(p.main, "lstGroupSearch")->count() > 0) {
        QListWidget* groups = Find<QListWidget>(p.main, "lstGroupSearch");
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                          groups->visualItemRect(groups->item(0)).center());
        QVERIFY(p.detail() != nullptr);
        DriveDetail(p, EntryCount(p.detail()) > 0 ? figures : QStringList());
    }
    p.boxes.clear();
    Search(p, search);
    QPointer<frmDetail> w = p.detail();
    QVERIFY(w != nullptr);
    const bool matched = EntryCount(w) > 0;
    QCOMPARE(p.boxes.titles(), matched ? QStringList{} : QStringList{"Error"});
    if (finds >= 0)
        QCOMPARE(matched, finds == 1);
    if (matched)
        DriveDetail(p, figures);
    else {
        QTest::mouseClick(Find<QPushButton>(w, "cmdBack"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
    }
    SearchFindingNothing(p, QStringLiteral("~~~"));
    for (QComboBox* list :
         {static_cast<QComboBox*>(Find<tessaline::EntryCombo>(p.main, "cboProdSearch")),
          static_cast<QComboBox*>(Find<tessaline::EntryCombo>(p.main, "cboDevnSearch"))}) {
        if (!list->isVisible() || list->count() == 0)
            continue;
        ChooseRecordEntry(p, list, 0, figures);
        if (list->count() > 1)
            ChooseRecordEntry(p, list, list->count() - 1, figures);
    }

    // It closes.
    CloseMainWindow(p);
}

// The real "DB Version" box of a file whose header holds megabytes comes up and goes again.
void tst_hostile_files::versionBoxOfAHugeHeaderComesUp()
{
    Program p(Edition::External,
              Bytes({testsupport::HeaderLine(std::string(std::size_t{10} << 20, 'V'))}));
    QVERIFY(p.loaded);
    QString shown;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    closer.start();
    tessaline::SetMessageSink(nullptr);
    QTest::mouseClick(Find<QPushButton>(p.main, "cmdDBvers"), Qt::LeftButton);
    tessaline::SetMessageSink(&p.boxes);
    closer.stop();
    QVERIFY(shown.startsWith(QStringLiteral("Database Version: VVVV")));
    QVERIFY(shown.endsWith("\n\nFile: " + PathText(p.dataFile)));
    CloseMainWindow(p);
}

int main(int argc, char** argv)
{
    // The figures follow the user's locale: pin one whose dates read month, day, year.
    qputenv("LC_ALL", "en_US.UTF-8");
    // Whatever the application would create in the user's directories shows in fresh ones.
    const UserDirs dirs;
    dirs.PointThisProcessHere();
    QApplication app(argc, argv);
    tst_hostile_files test(dirs);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostile_files.moc"
