// The small pieces every window stands on: the code page at the edge, the three kinds of box,
// the common look and the entry combo boxes.
#include "ui/codec.h"
#include "ui/combos.h"
#include "ui/font_files.h"
#include "ui/look.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QResource>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

using tessaline::Codec;
using tessaline::CodePageSource;
using tessaline::MessageKind;

Q_DECLARE_METATYPE(tessaline::CodePageSource)

namespace {
// The codecs there are to check: the platform's only where its Qt has one (Qt for Windows built
// without ICU has none).
std::vector<std::pair<const char*, CodePageSource>> Sources()
{
    std::vector<std::pair<const char*, CodePageSource>> sources;
    if (Codec(CodePageSource::Platform).Works()) {
        sources.emplace_back("platform", CodePageSource::Platform);
    }
    sources.emplace_back("built-in", CodePageSource::BuiltIn);
    return sources;
}
} // namespace

class tst_helpers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bytesRoundTrip_data();
    void bytesRoundTrip();
    void textOutsideTheCodePageHasNoBytes_data();
    void textOutsideTheCodePageHasNoBytes();
    void programUsesThePlatformsPairWhereItWorks();
    void builtInCodecIsThePlatformsCodePage();
#if defined(Q_OS_WIN)
    void builtInCodecIsTheSystemsCodePage();
#endif
    void searchBytesMatchNothingForMissingCharacters_data();
    void searchBytesMatchNothingForMissingCharacters();
    void aFailedEncodingLeavesTheNextOneAlone();
    void realBoxShowsTitleIconAndText_data();
    void realBoxShowsTitleIconAndText();
    void windowLook();
    void ppmReadAsQtReadsIt_data();
    void ppmReadAsQtReadsIt();
    void tahomaIsFound();
    void fillInOrderReplacesInOneBatch();
    void fillInOrderKeepsOrder();
    void entriesDrawnByLabel_data();
    void entriesDrawnByLabel();
    void editFieldShowsAChosenEntryFromItsStart();
    void choosingRaisesEntryChosenButTypingDoesNot();
    void dropDownIsReportedBeforeThePopupOpens();
};

void tst_helpers::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_helpers::bytesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("P-100 A") << QStringLiteral("P-100 A");
    QTest::newRow("latin letters") << QByteArray("Caf\xE9 \xC4") << QStringLiteral(u"Café Ä");
    // 0x80 to 0x9F differ from Latin-1: a hand-made table would get these wrong.
    QTest::newRow("euro and quotes")
        << QByteArray("\x80 \x93x\x94 \x8A\x9F") << QStringLiteral(u"€ “x” ŠŸ");
    // The five bytes the code page leaves undefined come back too: every entry text made from
    // the data reads back to its bytes.
    QTest::newRow("undefined bytes")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D");
    QTest::newRow("empty") << QByteArray() << QString();
}

void tst_helpers::bytesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::string raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QCOMPARE(tessaline::FromBytes(raw), text);
    QCOMPARE(tessaline::ToBytes(text), std::optional<std::string>(raw));
}

void tst_helpers::textOutsideTheCodePageHasNoBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("greek") << QStringLiteral(u"Ω100");
    QTest::newRow("cjk after ascii") << QStringLiteral(u"A漢");
    QTest::newRow("outside the BMP") << QStringLiteral(u"X\U0001F600");
}

void tst_helpers::textOutsideTheCodePageHasNoBytes()
{
    QFETCH(QString, text);
    QCOMPARE(tessaline::ToBytes(text), std::nullopt);
}

// The program's pair: the platform's converters where they work (Debian's Qt has them
// through ICU), else the built-in table (Qt for Windows built without ICU has none).
void tst_helpers::programUsesThePlatformsPairWhereItWorks()
{
    const bool platformWorks = Codec(CodePageSource::Platform).Works();
    QCOMPARE(tessaline::ProgramCodec().source(),
             platformWorks ? CodePageSource::Platform : CodePageSource::BuiltIn);
#if defined(Q_OS_WIN)
    if (!QStringDecoder("windows-1252").isValid()) {
        QCOMPARE(tessaline::ProgramCodec().source(), CodePageSource::BuiltIn);
    }
#else
    QVERIFY(platformWorks);
#endif
}

// The built-in table stands in where the platform's Qt lacks the code page: it must give what
// the platform's converters give for every byte and every character.
void tst_helpers::builtInCodecIsThePlatformsCodePage()
{
    Codec platform(CodePageSource::Platform);
    Codec builtIn(CodePageSource::BuiltIn);
    QVERIFY(builtIn.Works());
#if defined(Q_OS_WIN)
    if (!platform.Works()) {
        QSKIP("this Qt has no windows-1252 converters; the system's code page is checked instead");
    }
#endif
    QVERIFY(platform.Works());
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        QCOMPARE(builtIn.Decode(one), platform.Decode(one));
        QCOMPARE(builtIn.Decode("A" + one), platform.Decode("A" + one)); // past the ASCII road
    }
    for (char32_t c = 0; c < 0x10000; ++c) {
        const QString text = QString::fromUcs4(&c, 1);
        QCOMPARE(builtIn.Encode(text), platform.Encode(text));
    }
    const QString mixed = QStringLiteral(u"Caf\u00E9 \u20AC\u0081 \u2122");
    QCOMPARE(builtIn.Encode(mixed), platform.Encode(mixed));
    QCOMPARE(builtIn.Encode(mixed), std::optional<std::string>("Caf\xE9 \x80\x81 \x99"));
}

#if defined(Q_OS_WIN)
namespace {
QString ByteText(const std::optional<std::string>& bytes)
{
    return bytes ? QString::number(static_cast<uchar>(bytes->front()), 16) : QStringLiteral("none");
}
} // namespace

// On Windows the built-in table is the one in use: it must be the system's own code page 1252,
// byte by byte and for every character of the BMP. The system's encoder is kept from its
// best-fit mapping (which writes "A" for "\u0100"): a character it lacks has no byte.
void tst_helpers::builtInCodecIsTheSystemsCodePage()
{
    constexpr UINT kWindows1252 = 1252;
    Codec builtIn(CodePageSource::BuiltIn);
    for (int b = 0; b < 256; ++b) {
        const char bytes[2] = {'A', static_cast<char>(b)};
        wchar_t wide[4] = {};
        const int n = MultiByteToWideChar(kWindows1252, 0, bytes, 2, wide, 4);
        QCOMPARE(n, 2);
        const QString system = QString::fromWCharArray(wide, n);
        QCOMPARE(builtIn.Decode(std::string(bytes, 2)), system);
        QCOMPARE(builtIn.Decode(std::string(1, bytes[1])), system.mid(1));
    }
    for (int c = 0; c < 0x10000; ++c) {
        const wchar_t wide = static_cast<wchar_t>(c);
        char bytes[4] = {};
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(kWindows1252, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 4,
                                          nullptr, &usedDefault);
        const std::optional<std::string> system =
            n == 1 && !usedDefault ? std::optional<std::string>(std::string(1, bytes[0]))
                                   : std::nullopt;
        const std::optional<std::string> ours =
            builtIn.Encode(QString(QChar(static_cast<char16_t>(c))));
        if (ours != system) {
            QFAIL(qPrintable(QStringLiteral("U+%1: built-in %2, system %3")
                                 .arg(c, 4, 16, QLatin1Char('0'))
                                 .arg(ByteText(ours), ByteText(system))));
        }
    }
}
#endif

void tst_helpers::searchBytesMatchNothingForMissingCharacters_data()
{
    QTest::addColumn<CodePageSource>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& [name, source] : Sources()) {
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::addRow("%s %s", name, what);
        };
        row("in the code page") << source << QStringLiteral(u"Caf\u00E9 \u20AC")
                                << QByteArray("Caf\xE9 \x80");
        // a CR ends a line, so no stored name can hold it
        row("greek") << source << QStringLiteral(u"\u03A9100") << QByteArray("\r100");
        row("cjk after ascii") << source << QStringLiteral(u"A\u6F22") << QByteArray("A\r");
        row("outside the BMP is one character")
            << source << QStringLiteral(u"X\U0001F600Y") << QByteArray("X\rY");
        row("lone surrogate") << source << QString(QChar(0xD800)) << QByteArray("\r");
        row("empty") << source << QString() << QByteArray();
    }
}

void tst_helpers::searchBytesMatchNothingForMissingCharacters()
{
    QFETCH(CodePageSource, source);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    Codec codec(source);
    QCOMPARE(codec.EncodeSearch(text),
             std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (source == tessaline::ProgramCodec().source()) {
        QCOMPARE(tessaline::SearchBytes(text), codec.EncodeSearch(text));
    }
}

// One encoder serves every call: a failure must not stay with it.
void tst_helpers::aFailedEncodingLeavesTheNextOneAlone()
{
    for (const auto& [name, source] : Sources()) {
        Codec codec(source);
        QCOMPARE(codec.Encode(QStringLiteral(u"\u03A9")), std::nullopt);
        QCOMPARE(codec.Encode(QStringLiteral("A")), std::optional<std::string>("A"));
        QCOMPARE(codec.EncodeSearch(QStringLiteral(u"\u03A9")), std::string("\r"));
        QCOMPARE(codec.Encode(QStringLiteral(u"\u20AC")), std::optional<std::string>("\x80"));
    }
    QCOMPARE(tessaline::ToBytes(QStringLiteral(u"\u03A9")), std::nullopt);
    QCOMPARE(tessaline::ToBytes(QStringLiteral("B")), std::optional<std::string>("B"));
}

void tst_helpers::realBoxShowsTitleIconAndText_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("error") << MessageKind::Error << "Error" << QMessageBox::Warning;
    QTest::newRow("notice") << MessageKind::Notice << "Notice" << QMessageBox::Warning;
    QTest::newRow("version") << MessageKind::DbVersion << "DB Version" << QMessageBox::Information;
}

void tst_helpers::realBoxShowsTitleIconAndText()
{
    QFETCH(MessageKind, kind);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);
    QCOMPARE(tessaline::MessageTitle(kind), title);
    QCOMPARE(tessaline::MessageIcon(kind), icon);

    struct Seen
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool modal = false;
    } seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->isModal()};
        box->accept();
    });
    tessaline::ShowMessage(nullptr, kind, QStringLiteral("Line one\r\n\r\nFile: <b>x</b>"));
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(seen.modal);
    // CR LF breaks the line on screen; markup in a path stays text.
    QCOMPARE(seen.text, QStringLiteral("Line one\n\nFile: <b>x</b>"));
}

void tst_helpers::windowLook()
{
    QWidget window;
    tessaline::ApplyWindowLook(&window, QStringLiteral("Tessaline"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tessaline"));
    QCOMPARE(window.size(), QSize(278, 340));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(192, 192, 192));
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
             "the icon holds a 16 x 16 and a 32 x 32 image");

    // Qt's own reader of the picture the program reads itself
    const QImage banner(QStringLiteral(":/assets/banner.ppm"));
    QCOMPARE(banner.size(), QSize(278, 21));
    QCOMPARE(banner.depth(), 32); // decoded from 24-bit RGB, no alpha
    QVERIFY(!banner.hasAlphaChannel());
    window.resize(400, 400); // a larger window shows the banner once, unscaled, not tiled
    const QImage shown = window.grab().toImage();
    for (const QPoint p : {QPoint(0, 0), QPoint(5, 10), QPoint(140, 10), QPoint(277, 20)}) {
        QCOMPARE(QColor(shown.pixel(p)), QColor(banner.pixel(p)));
    }
    QCOMPARE(QColor(shown.pixel(10, 30)), QColor(192, 192, 192));
    QCOMPARE(QColor(shown.pixel(300, 10)), QColor(192, 192, 192));
}

void tst_helpers::ppmReadAsQtReadsIt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    for (const char* name : {"banner", "banner@2x", "window-icon-16", "window-icon-32"}) {
        QResource picture(QStringLiteral(":/assets/%1.ppm").arg(QLatin1String(name)));
        QTest::newRow(name) << picture.uncompressedData() << true;
    }
    const QByteArray twoPixels("\x10\x20\x30\xF0\xE0\xD0", 6);
    QTest::newRow("red, green, blue in that order") << "P6\n2 1\n255\n" + twoPixels << true;
    QTest::newRow("any white space") << "P6 2\t1\r255 " + twoPixels << true;
    QTest::newRow("bytes beyond the rows") << "P6\n2 1\n255\n" + twoPixels + "xx" << true;
    QTest::newRow("cut short") << "P6\n2 1\n255\n" + twoPixels.left(5) << false;
    QTest::newRow("no rows") << QByteArray("P6\n2 1\n255") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("grey kind") << "P5\n2 1\n255\n" + twoPixels << false;
    QTest::newRow("16-bit samples") << "P6\n1 1\n65535\n" + twoPixels << false;
    QTest::newRow("no width") << "P6\n 1\n255\n" + twoPixels << false;
    QTest::newRow("zero wide") << "P6\n0 1\n255\n" + twoPixels << false;
    QTest::newRow("a comment") << "P6\n# made\n2 1\n255\n" + twoPixels << false;
    QTest::newRow("too large") << "P6\n9999999 9999999\n255\n" + twoPixels << false;
    QTest::newRow("larger than its bytes") << "P6\n99999 99999\n255\n" + twoPixels << false;
}

// The windows' pictures are read without Qt's image readers: they must come out as Qt's own
// PPM reader gives them, and anything else must give no picture rather than be read past.
void tst_helpers::ppmReadAsQtReadsIt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const QImage read = tessaline::ImageFromPpm(bytes);
    QCOMPARE(read.isNull(), !valid);
    if (valid) {
        const QImage byQt = QImage::fromData(bytes, "PPM");
        QVERIFY(!byQt.isNull());
        QCOMPARE(read, byQt.convertToFormat(QImage::Format_RGB32));
    }
}

void tst_helpers::tahomaIsFound()
{
    const QFont font = tessaline::TahomaFont(8.25);
    QCOMPARE(font.family(), QStringLiteral("Tahoma"));
    QCOMPARE(font.pointSizeF(), 8.25);
    QVERIFY(font.bold());
    QVERIFY(!tessaline::TahomaFont(9.75, false).bold());
#if defined(Q_OS_WIN)
    // a system font there: the installed face, read from the system's font folder where the
    // platform's font database lists none (the offscreen platform's)
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    const QStringList files = tessaline::TahomaFiles();
    QVERIFY(!files.isEmpty());
    QVERIFY2(files.front().endsWith(QStringLiteral("/Fonts/tahoma.ttf"), Qt::CaseInsensitive),
             qPrintable(files.front()));
    QVERIFY2(QFile::exists(files.front()), qPrintable(files.front()));
#else
    if (QFontInfo(font).family() != QStringLiteral("Tahoma")) {
        QSKIP("no Tahoma face on this machine (Debian: fonts-wine)");
    }
#endif
}

namespace {
QString Entry(const QString& label, int record)
{
    return label.leftJustified(80, QLatin1Char(' ')) + QString::number(record);
}

QStringList Texts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) {
        texts.append(combo.itemText(i));
    }
    return texts;
}
} // namespace

void tst_helpers::fillInOrderReplacesInOneBatch()
{
    tessaline::EntryCombo combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("old entry"));
    combo.setEditText(QStringLiteral("typed"));
    QSignalSpy resets(combo.model(), &QAbstractItemModel::modelReset);

    const QStringList entries{Entry("a-1", 1), Entry("A-1", 10), Entry("A-1", 9), Entry("b-2", 0),
                              Entry("C", 3)};
    tessaline::FillInOrder(&combo, entries);
    QCOMPARE(Texts(combo), entries);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    QVERIFY(resets.count() <= 1); // one batch: never one insertion per entry
}

void tst_helpers::fillInOrderKeepsOrder()
{
    tessaline::EntryCombo combo;
    const QStringList entries{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("m")};
    tessaline::FillInOrder(&combo, entries);
    QCOMPARE(Texts(combo), entries);
    QCOMPARE(combo.currentIndex(), -1);
}

void tst_helpers::entriesDrawnByLabel_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label");
    QTest::newRow("record entry") << Entry("P-100  ", 17) << "P-100";
    QTest::newRow("blank name") << Entry("", 4) << "";
    QTest::newRow("leading spaces kept") << Entry("  X", 4) << "  X";
    QTest::newRow("auxiliary entry")
        << (QStringLiteral("Vemra Supplies       ") + QString(59, QLatin1Char(' ')) +
            QStringLiteral("0VEMset 1"))
        << "Vemra Supplies";
    QTest::newRow("heading") << "---Supplies---"
                             << "---Supplies---";
}

void tst_helpers::entriesDrawnByLabel()
{
    QFETCH(QString, entry);
    QFETCH(QString, label);
    QCOMPARE(tessaline::EntryLabel(entry), label);

    tessaline::EntryCombo combo;
    tessaline::FillInOrder(&combo, {entry});
    const QModelIndex index = combo.model()->index(0, 0);
    auto* delegate = qobject_cast<QStyledItemDelegate*>(combo.view()->itemDelegate());
    QVERIFY(delegate != nullptr);
    QCOMPARE(delegate->displayText(index.data(), QLocale()), label);
    QCOMPARE(combo.itemText(0), entry); // the entry itself stays whole
}

void tst_helpers::editFieldShowsAChosenEntryFromItsStart()
{
    tessaline::EntryCombo combo;
    combo.setEditable(true);
    combo.resize(120, 21);
    tessaline::FillInOrder(&combo, {Entry("P-100", 1234)});
    combo.setCurrentIndex(0);
    QCOMPARE(combo.lineEdit()->text(), Entry("P-100", 1234));
    QCOMPARE(combo.lineEdit()->cursorPosition(), 0);
    tessaline::SetEditText(&combo, Entry("P-200", 5678));
    QCOMPARE(combo.lineEdit()->cursorPosition(), 0);
}

void tst_helpers::choosingRaisesEntryChosenButTypingDoesNot()
{
    QWidget window;
    auto* combo = new tessaline::EntryCombo(&window);
    combo->setEditable(true);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    const QString first = Entry("A-1", 0);
    tessaline::FillInOrder(combo, {first, Entry("B-2", 1)});
    window.show();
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
    combo->setCurrentIndex(-1);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 0);

    // So does a click in the opened list.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QRect second = view->visualRect(combo->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QTRY_COMPARE(chosen.count(), 1);
    QCOMPARE(chosen.takeFirst().at(0).toInt(), 1);
}

void tst_helpers::dropDownIsReportedBeforeThePopupOpens()
{
    tessaline::EntryCombo combo;
    tessaline::FillInOrder(&combo, {QStringLiteral("a"), QStringLiteral("b")});
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    bool popupWasShown = true;
    int raised = 0;
    connect(&combo, &tessaline::EntryCombo::dropDown, this, [&] {
        ++raised;
        popupWasShown = combo.view()->isVisible();
    });
    combo.showPopup();
    QCOMPARE(raised, 1);
    QVERIFY(!popupWasShown);
    combo.hidePopup();
}

QTEST_MAIN(tst_helpers)
#include "tst_helpers.moc"
