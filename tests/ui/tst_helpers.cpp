// The small pieces every window stands on: the code page at the edge, the three kinds of box,
// the common look and the entry combo boxes.
#include "support/lists.h"
#include "ui/bridge/codec.h"
#include "ui/entry_model.h"
#include "ui/lists/entry_combo.h"
#include "ui/lists/row_delegate.h"
#include "ui/look/font_files.h"
#include "ui/look/fonts.h"
#include "ui/look/ppm.h"
#include "ui/look/window_look.h"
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
#include <QScreen>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

using tessaline::MessageKind;
using testsupport::Entry;
using testsupport::Items;

namespace {
std::string Raw(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The entries' bytes, as the data holds them.
std::vector<std::string> Bytes(const QStringList& texts)
{
    std::vector<std::string> bytes;
    for (const QString& text : texts) {
        bytes.push_back(tessaline::ToBytes(text).value());
    }
    return bytes;
}

// Windows-1252 as Qt converts it where the platform has the code page (Debian's Qt, through
// ICU), to check the program's table against. A fresh encoder for each text: Qt 6.4 keeps an
// ICU encoder's failure once it has had one.
std::optional<std::string> PlatformBytes(const QString& text)
{
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    return encoder.hasError() ? std::nullopt : std::optional<std::string>(Raw(bytes));
}

QString PlatformText(const std::string& bytes)
{
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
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
    void tableIsThePlatformsCodePage();
#if defined(Q_OS_WIN)
    void tableIsTheSystemsCodePage();
#endif
    void searchBytesMatchNothingForMissingCharacters_data();
    void searchBytesMatchNothingForMissingCharacters();
    void aFailedEncodingLeavesTheNextOneAlone();
    void realBoxShowsTitleIconAndText_data();
    void realBoxShowsTitleIconAndText();
    void noticeOpensCentredWithTheFocus();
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

// The table must give what Qt's own converters give, where the platform has them, for every
// byte and every character of the BMP. Qt for Windows built without ICU has none: there the
// system's code page is checked instead.
void tst_helpers::tableIsThePlatformsCodePage()
{
    if (!QStringDecoder("windows-1252").isValid()) {
#if defined(Q_OS_WIN)
        QSKIP("this Qt has no windows-1252 converters; the system's code page is checked instead");
#else
        QFAIL("Qt here has no windows-1252 converters to check the table against");
#endif
    }
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        QCOMPARE(tessaline::FromBytes(one), PlatformText(one));
        QCOMPARE(tessaline::FromBytes("A" + one), PlatformText("A" + one));
    }
    for (char32_t c = 0; c < 0x10000; ++c) {
        const QString text = QString::fromUcs4(&c, 1);
        const std::optional<std::string> ours = tessaline::ToBytes(text);
        if (ours != PlatformBytes(text)) {
            QFAIL(qPrintable(QStringLiteral("U+%1 encodes differently")
                                 .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))));
        }
    }
    const QString mixed = QStringLiteral(u"Caf\u00E9 \u20AC\u0081 \u2122");
    QCOMPARE(tessaline::ToBytes(mixed), PlatformBytes(mixed));
    QCOMPARE(tessaline::ToBytes(mixed), std::optional<std::string>("Caf\xE9 \x80\x81 \x99"));
}

#if defined(Q_OS_WIN)
namespace {
QString ByteText(const std::optional<std::string>& bytes)
{
    return bytes ? QString::number(static_cast<uchar>(bytes->front()), 16) : QStringLiteral("none");
}
} // namespace

// On Windows the table must also be the system's own code page 1252,
// byte by byte and for every character of the BMP. The system's encoder is kept from its
// best-fit mapping (which writes "A" for "\u0100"): a character it lacks has no byte.
void tst_helpers::tableIsTheSystemsCodePage()
{
    constexpr UINT kWindows1252 = 1252;
    for (int b = 0; b < 256; ++b) {
        const char bytes[2] = {'A', static_cast<char>(b)};
        wchar_t wide[4] = {};
        const int n = MultiByteToWideChar(kWindows1252, 0, bytes, 2, wide, 4);
        QCOMPARE(n, 2);
        const QString system = QString::fromWCharArray(wide, n);
        QCOMPARE(tessaline::FromBytes(std::string(bytes, 2)), system);
        QCOMPARE(tessaline::FromBytes(std::string(1, bytes[1])), system.mid(1));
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
            tessaline::ToBytes(QString(QChar(static_cast<char16_t>(c))));
        if (ours != system) {
            QFAIL(qPrintable(QStringLiteral("U+%1: table %2, system %3")
                                 .arg(c, 4, 16, QLatin1Char('0'))
                                 .arg(ByteText(ours), ByteText(system))));
        }
    }
}
#endif

void tst_helpers::searchBytesMatchNothingForMissingCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("in the code page")
        << QStringLiteral(u"Caf\u00E9 \u20AC") << QByteArray("Caf\xE9 \x80");
    // a CR ends a line, so no stored name can hold it
    QTest::newRow("greek") << QStringLiteral(u"\u03A9100") << QByteArray("\r100");
    QTest::newRow("cjk after ascii") << QStringLiteral(u"A\u6F22") << QByteArray("A\r");
    QTest::newRow("outside the BMP is one character")
        << QStringLiteral(u"X\U0001F600Y") << QByteArray("X\rY");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("\r");
    QTest::newRow("empty") << QString() << QByteArray();
}

void tst_helpers::searchBytesMatchNothingForMissingCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(tessaline::SearchBytes(text), Raw(bytes));
}

// A failure must not stay with the conversions that follow it.
void tst_helpers::aFailedEncodingLeavesTheNextOneAlone()
{
    QCOMPARE(tessaline::ToBytes(QStringLiteral(u"\u03A9")), std::nullopt);
    QCOMPARE(tessaline::ToBytes(QStringLiteral("A")), std::optional<std::string>("A"));
    QCOMPARE(tessaline::SearchBytes(QStringLiteral(u"\u03A9")), std::string("\r"));
    QCOMPARE(tessaline::ToBytes(QStringLiteral(u"\u20AC")), std::optional<std::string>("\x80"));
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

// The notice comes over a main window the window manager has not placed yet: it opens in the
// middle of the screen, not over that window's corner, and takes the keyboard focus.
void tst_helpers::noticeOpensCentredWithTheFocus()
{
    QWidget main;
    main.resize(278, 340);
    main.move(0, 0);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QRect frame;
    QPoint centre;
    bool focused = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QTRY_VERIFY(QApplication::activeWindow() == box);
        frame = box->frameGeometry();
        centre = box->screen()->availableGeometry().center();
        focused =
            QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == box;
        box->accept();
    });
    tessaline::ShowMessage(&main, MessageKind::Notice,
                           QStringLiteral("For Internal Use ONLY!!! Do NOT Distribute."));
    QVERIFY(frame.isValid());
    QVERIFY2(qAbs(frame.center().x() - centre.x()) <= 1 &&
                 qAbs(frame.center().y() - centre.y()) <= 1,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4, screen centre %5,%6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(centre.x())
                            .arg(centre.y())));
    QVERIFY(focused);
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

// The fill must find an entry to replace and must be watched on the model that stays: a combo
// of texts, as the detail window's auxiliary list is, keeps its model across fills.
void tst_helpers::fillInOrderReplacesInOneBatch()
{
    tessaline::EntryCombo combo(nullptr, tessaline::Entries::Texts);
    combo.setEditable(true);
    tessaline::FillInOrder(&combo, {"old entry"});
    combo.setCurrentIndex(0);
    combo.setEditText(QStringLiteral("typed"));
    QCOMPARE(Items(combo), QStringList{QStringLiteral("old entry")});
    QAbstractItemModel* const model = combo.model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy insertions(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(model, &QAbstractItemModel::rowsRemoved);

    const QStringList entries{Entry("a-1", 1), Entry("A-1", 10), Entry("A-1", 9), Entry("b-2", 0),
                              Entry("C", 3)};
    tessaline::FillInOrder(&combo, Bytes(entries));
    QCOMPARE(combo.model(), model);
    QCOMPARE(Items(combo), entries);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    // one batch: a single reset, never one insertion or removal per entry
    QCOMPARE(resets.count(), 1);
    QCOMPARE(insertions.count(), 0);
    QCOMPARE(removals.count(), 0);
}

void tst_helpers::fillInOrderKeepsOrder()
{
    tessaline::EntryCombo combo(nullptr, tessaline::Entries::Texts);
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

QString DrawnText(const QComboBox& combo, int row)
{
    OpenDelegate delegate;
    QStyleOptionViewItem option;
    delegate.initStyleOption(&option, combo.model()->index(row, 0));
    return option.text;
}
} // namespace

void tst_helpers::entriesDrawnByLabel_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("label");
    // the parts of a record entry, where the entry is one
    QTest::addColumn<QByteArray>("recordLabel");
    QTest::addColumn<int>("record");
    QTest::newRow("record entry") << Entry("P-100  ", 17) << "P-100" << QByteArray("P-100  ") << 17;
    QTest::newRow("blank name") << Entry("", 4) << "" << QByteArray("") << 4;
    QTest::newRow("leading spaces kept") << Entry("  X", 4) << "  X" << QByteArray("  X") << 4;
    QTest::newRow("marked letters")
        << Entry(QStringLiteral(u"Caf\u00E9 \u20AC"), 2) << QStringLiteral(u"Caf\u00E9 \u20AC")
        << QByteArray("Caf\xE9 \x80") << 2;
    QTest::newRow("auxiliary entry")
        << (QStringLiteral("Vemra Supplies       ") + QString(59, QLatin1Char(' ')) +
            QStringLiteral("0VEMset 1"))
        << "Vemra Supplies" << QByteArray() << -1;
    QTest::newRow("heading") << "---Supplies---"
                             << "---Supplies---" << QByteArray() << -1;
}

void tst_helpers::entriesDrawnByLabel()
{
    QFETCH(QString, entry);
    QFETCH(QString, label);
    QFETCH(QByteArray, recordLabel);
    QFETCH(int, record);
    const QString read = label.isEmpty() ? QStringLiteral(" ") : label;

    tessaline::EntryCombo aux(nullptr, tessaline::Entries::Texts);
    tessaline::FillInOrder(&aux, Bytes({entry}));
    QVERIFY(dynamic_cast<tessaline::RowDelegate*>(aux.view()->itemDelegate()) != nullptr);
    QCOMPARE(tessaline::ItemLabel(&aux, 0), label);
    QCOMPARE(DrawnText(aux, 0), label);
    QCOMPARE(aux.itemData(0, Qt::AccessibleTextRole).toString(), read);
    QCOMPARE(aux.itemText(0), entry); // the entry itself stays whole
    QCOMPARE(tessaline::ChosenAuxEntry(&aux, 0), tessaline::ToBytes(entry));

    if (record < 0) {
        return;
    }
    tessaline::EntryCombo records;
    const std::string name = Raw(recordLabel);
    tessaline::FillRecords(&records, std::vector<mdlJorv::RecordRef>{{name, record}});
    QCOMPARE(tessaline::ItemLabel(&records, 0), label);
    QCOMPARE(DrawnText(records, 0), label);
    QCOMPARE(records.itemData(0, Qt::AccessibleTextRole).toString(), read);
    QCOMPARE(records.itemText(0), entry);
    const std::optional<mdlJorv::RecordRef> chosen = tessaline::ChosenRecord(&records, 0);
    QVERIFY(chosen.has_value());
    QCOMPARE(chosen->label, std::string_view(name));
    QCOMPARE(chosen->record, record);
    QCOMPARE(tessaline::ChosenRecord(&records, 1), std::nullopt);
    QCOMPARE(tessaline::ChosenRecord(&records, -1), std::nullopt);
}

void tst_helpers::editFieldShowsAChosenEntryFromItsStart()
{
    tessaline::EntryCombo combo;
    combo.setEditable(true);
    combo.resize(120, 21);
    tessaline::FillInOrder(&combo, Bytes({Entry("P-100", 1234)}));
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
    tessaline::FillInOrder(combo, Bytes({first, Entry("B-2", 1)}));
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
    tessaline::FillInOrder(&combo, {"a", "b"});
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
