// A long list text goes into its box in parts, so the first lines show at once.
#include "ui/list_text.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace tessaline {
namespace {
// Characters that go in at once: many screenfuls of the box, and a few milliseconds of work.
constexpr qsizetype kAtOnce = 64 * 1024;
// Characters appended between two looks at the clock.
constexpr qsizetype kStep = 16 * 1024;
// The time one part may take, well inside a frame.
constexpr qint64 kPartNanoseconds = 6'000'000;

// Where a part that starts at `from` and holds about `size` characters ends: just before a line
// feed, so that the parts, joined again, give the text back; the text's end when no line feed
// comes after that point. A line feed after a CR is passed by: CR LF is one break, which a cut
// between the two would make two.
qsizetype PartEnd(const QString& text, qsizetype from, qsizetype size)
{
    qsizetype cut = from + size;
    while (cut < text.size()) {
        cut = text.indexOf(QLatin1Char('\n'), cut);
        if (cut < 0) {
            break;
        }
        if (text[cut - 1] != QLatin1Char('\r')) {
            return cut;
        }
        ++cut;
    }
    return text.size();
}

// Appends the rest of a text to its box, part by part, and deletes itself when done or when
// the box's text changed by other hands.
class ListTextWriter : public QObject
{
public:
    ListTextWriter(QPlainTextEdit* box, QString text, qsizetype from)
        : QObject(box), m_box(box), m_text(std::move(text)), m_from(from)
    {
        setObjectName(QStringLiteral("ListTextWriter"));
        connect(box->document(), &QTextDocument::contentsChanged, this, [this] {
            if (!m_writing) {
                deleteLater();
                m_from = m_text.size();
            }
        });
        m_timer.setSingleShot(false);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &ListTextWriter::WritePart);
        m_timer.start();
    }

private:
    void WritePart()
    {
        if (m_box.isNull() || m_from >= m_text.size()) {
            m_timer.stop();
            deleteLater();
            return;
        }
        QTextDocument* document = m_box->document();
        const QScopedValueRollback writing(m_writing, true);
        // What is appended is no edit to undo, as the text set at once is none.
        const bool undo = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        QElapsedTimer clock;
        clock.start();
        do {
            // m_from is at a line break: it goes in with the lines after it.
            const qsizetype to = PartEnd(m_text, m_from + 1, kStep);
            end.insertText(QStringView(m_text).sliced(m_from, to - m_from).toString());
            m_from = to;
        } while (m_from < m_text.size() && clock.nsecsElapsed() < kPartNanoseconds);
        document->setUndoRedoEnabled(undo);
    }

    QPointer<QPlainTextEdit> m_box;
    QString m_text;
    qsizetype m_from;
    bool m_writing = false;
    QTimer m_timer;
};
} // namespace

void SetListText(QPlainTextEdit* box, const QString& text)
{
    // A text still being written is replaced: setting the new one stops its writer.
    const qsizetype head = PartEnd(text, 0, kAtOnce);
    if (head == text.size()) {
        box->setPlainText(text);
        return;
    }
    box->setPlainText(text.first(head));
    new ListTextWriter(box, text, head);
}
} // namespace tessaline
