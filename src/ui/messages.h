#pragma once
// The one place that shows modal boxes, and the seam that records them in tests.
#include <QMessageBox>
#include <QString>

class QWidget;

namespace tessaline {
/// The three kinds of modal box, each with its own title and icon.
enum class MessageKind {
    Error,    // "Error", warning icon
    Notice,   // "Notice", warning icon
    DbVersion // "DB Version", information icon
};

/// Title of a kind of box.
QString MessageTitle(MessageKind kind);
/// Icon of a kind of box.
QMessageBox::Icon MessageIcon(MessageKind kind);

/// The message shown when a search for the model names starting with `typed` found nothing. It
/// quotes the text as typed, its line breaks as spaces and cut after 80 characters, so that a
/// pasted text keeps the box on the screen.
QString NoMatchText(const QString& typed);

/// Shows `text` in a modal box with one OK button and returns when it is dismissed.
void ShowMessage(QWidget* parent, MessageKind kind, const QString& text);

/// Receives the boxes instead of the screen while one is installed (tests).
class MessageSink
{
public:
    virtual ~MessageSink() = default;
    virtual void Show(QWidget* parent, MessageKind kind, const QString& text) = 0;
};

/// Installs `sink` (nullptr: the real boxes again); returns the one installed before.
MessageSink* SetMessageSink(MessageSink* sink);
} // namespace tessaline
