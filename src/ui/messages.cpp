// Showing the modal boxes, or handing them to the installed sink.
#include "ui/messages.h"

#include <QWidget>

namespace tessaline {
namespace {
MessageSink* g_sink = nullptr;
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

void ShowMessage(QWidget* parent, MessageKind kind, const QString& text)
{
    if (g_sink != nullptr) {
        g_sink->Show(parent, kind, text);
        return;
    }
    // Texts carry CR LF line ends; the box breaks lines at LF alone and would show the CR.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(MessageIcon(kind), MessageTitle(kind), shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

MessageSink* SetMessageSink(MessageSink* sink)
{
    MessageSink* before = g_sink;
    g_sink = sink;
    return before;
}
} // namespace tessaline
