// Showing the modal boxes, or handing them to the installed sink.
#include "ui/messages.h"

#include "lookup/brand_lists.h"
#include "ui/bridge/codec.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>

namespace tessaline {
namespace {
MessageSink* g_sink = nullptr;

// Characters of the search text that the no-match message quotes.
constexpr qsizetype kLongestQuotedSearch = 80;

// The search text as the no-match message quotes it: a paste of megabytes or of many lines made
// a box taller than the screen, its OK button out of reach. Line breaks show as spaces, and a
// longer text is cut to its first characters and "…", never inside a character.
QString QuotedSearchText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar lineBreak :
         {QChar(u'\n'), QChar(u'\r'), QChar(u'\v'), QChar(u'\f'), QChar(0x85),
          QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)}) {
        text.replace(lineBreak, QLatin1Char(' '));
    }
    if (text.size() <= kLongestQuotedSearch) {
        return text;
    }
    qsizetype kept = kLongestQuotedSearch;
    if (text.at(kept - 1).isHighSurrogate()) {
        --kept;
    }
    return text.left(kept) + QChar(0x2026);
}

// A box that opens in the middle of its screen with the keyboard focus. The internal edition's
// notice comes over a main window that has just been shown, before the window manager has
// placed it: centred over that window, the box would open at the screen's top left.
class CentredBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event); // the box takes its final size here
        QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen != nullptr) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        // Once it is on screen: a window not yet shown cannot be activated everywhere (a
        // native Wayland one opened without the focus).
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            raise();
        });
    }
};

// A modal box of `kind` with `text` as plain text and one OK button, until it is dismissed.
template <typename Box> void ExecBox(QWidget* parent, MessageKind kind, const QString& text)
{
    Box box(MessageIcon(kind), MessageTitle(kind), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

QString MessageTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Notice:
        return QStringLiteral("Notice");
    case MessageKind::DbVersion:
        return QStringLiteral("DB Version");
    }
    return {};
}

QMessageBox::Icon MessageIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
    case MessageKind::Notice:
        return QMessageBox::Warning;
    case MessageKind::DbVersion:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QString NoMatchText(const QString& typed)
{
    return FromBytes(mdlJorv::kNoMatchBefore) + QuotedSearchText(typed) +
           FromBytes(mdlJorv::kNoMatchAfter);
}

void ShowMessage(QWidget* parent, MessageKind kind, const QString& text)
{
    if (g_sink != nullptr) {
        g_sink->Show(parent, kind, text);
        return;
    }
    // Texts carry CR LF line ends; the box breaks lines at LF alone and would show the CR.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (kind == MessageKind::Notice) {
        ExecBox<CentredBox>(parent, kind, shown);
    } else {
        ExecBox<QMessageBox>(parent, kind, shown);
    }
}

MessageSink* SetMessageSink(MessageSink* sink)
{
    MessageSink* before = g_sink;
    g_sink = sink;
    return before;
}
} // namespace tessaline
