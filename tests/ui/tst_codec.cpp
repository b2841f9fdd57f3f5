// The code page at the edge between Qt and the data: bytes to text and back, and the table
// checked against the platform's own converter.
#include "ui/bridge/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <optional>
#include <string>
#include <string_view>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace {
std::string Raw(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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

class tst_codec : public QObject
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
};

void tst_codec::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_codec::bytesRoundTrip_data()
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

void tst_codec::bytesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::string raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QCOMPARE(tessaline::FromBytes(raw), text);
    QCOMPARE(tessaline::ToBytes(text), std::optional<std::string>(raw));
}

void tst_codec::textOutsideTheCodePageHasNoBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("greek") << QStringLiteral(u"Ω100");
    QTest::newRow("cjk after ascii") << QStringLiteral(u"A漢");
    QTest::newRow("outside the BMP") << QStringLiteral(u"X\U0001F600");
}

void tst_codec::textOutsideTheCodePageHasNoBytes()
{
    QFETCH(QString, text);
    QCOMPARE(tessaline::ToBytes(text), std::nullopt);
}

// The table must give what Qt's own converters give, where the platform has them, for every
// byte and every character of the BMP. Qt for Windows built without ICU has none: there the
// system's code page is checked instead.
void tst_codec::tableIsThePlatformsCodePage()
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
void tst_codec::tableIsTheSystemsCodePage()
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

void tst_codec::searchBytesMatchNothingForMissingCharacters_data()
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

void tst_codec::searchBytesMatchNothingForMissingCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(tessaline::SearchBytes(text), Raw(bytes));
}

// A failure must not stay with the conversions that follow it.
void tst_codec::aFailedEncodingLeavesTheNextOneAlone()
{
    QCOMPARE(tessaline::ToBytes(QStringLiteral(u"\u03A9")), std::nullopt);
    QCOMPARE(tessaline::ToBytes(QStringLiteral("A")), std::optional<std::string>("A"));
    QCOMPARE(tessaline::SearchBytes(QStringLiteral(u"\u03A9")), std::string("\r"));
    QCOMPARE(tessaline::ToBytes(QStringLiteral(u"\u20AC")), std::optional<std::string>("\x80"));
}

QTEST_MAIN(tst_codec)
#include "tst_codec.moc"
