// A long list text goes into its box in parts, so the first lines show at once.
#include "ui/lists/list_text.h"

#include "ui/bridge/codec.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <string_view>
#include <utility>

namespace tessaline {
namespace {
// Characters of one word after which the text box is given a place to break it.
constexpr qsizetype kLongestUnbrokenWord = 200;

// Bytes that go in at once: many screenfuls of the box, and a few milliseconds of work.
constexpr std::size_t kAtOnce = 32 * 1024;
// Bytes made and appended between two looks at the clock.
constexpr std::size_t kStep = 16 * 1024;
// The time one part may take, well inside a frame.
constexpr qint64 kPartNanoseconds = 6'000'000;

// Where a part of `bytes` that starts at `from` and holds about `size` bytes ends: just after a
// line feed or a space. ListText then makes of each part what it makes of that stretch of the
// whole text: a CR LF is never cut, and a word's run of characters starts anew there anyway.
std::size_t PartEnd(std::string_view bytes, std::size_t from, std::size_t size)
{
    if (bytes.size() - from <= size) {
        return bytes.size();
    }
    const std::size_t cut = bytes.find_first_of("\n ", from + size);
    return cut == std::string_view::npos ? bytes.size() : cut + 1;
}

// Makes and appends the rest of a text to its box, part by part, and deletes itself when done
// or when the box's text changed by other hands.
class ListTextWriter : public QObject
{
public:
    ListTextWriter(QPlainTextEdit* box, std::string bytes, std::size_t from)
        : QObject(box), m_box(box), m_bytes(std::move(bytes)), m_from(from)
    {
        setObjectName(QStringLiteral("ListTextWriter"));
        connect(box->document(), &QTextDocument::contentsChanged, this, [this] {
            if (!m_writing) {
                m_from = m_bytes.size();
                deleteLater();
            }
        });
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &ListTextWriter::WritePart);
        m_timer.start();
    }

private:
    void WritePart()
    {
        if (m_box.isNull() || m_from >= m_bytes.size()) {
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
        const std::string_view bytes(m_bytes);
        do {
            const std::size_t to = PartEnd(bytes, m_from, kStep);
            end.insertText(ListText(bytes.substr(m_from, to - m_from)));
            m_from = to;
        } while (m_from < m_bytes.size() && clock.nsecsElapsed() < kPartNanoseconds);
        document->setUndoRedoEnabled(undo);
    }

    QPointer<QPlainTextEdit> m_box;
    std::string m_bytes;
    std::size_t m_from;
    bool m_writing = false;
    QTimer m_timer;
};
} // namespace

// Supplies and accessories texts break their lines with CR LF; the text box wants bare LF.
// A word too long for a line is wrapped anywhere, but Qt looks for the word's end anew for every
// line it makes, which takes minutes for a word of a megabyte: an invisible zero-width space
// every so often in such a word keeps that search short. Words of real lists never reach it.
QString ListText(std::string_view bytes)
{
    QString text = FromBytes(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The copy with breaks begins at the first word that needs one: other texts go back as
    // they are, not copied a character at a time.
    QString broken;
    bool breaking = false;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestUnbrokenWord) {
            if (!breaking) {
                breaking = true;
                broken.reserve(text.size() + text.size() / kLongestUnbrokenWord);
                broken.append(QStringView(text).first(i));
            }
            broken += QChar(0x200B);
            run = 1;
        }
        if (breaking) {
            broken += c;
        }
    }
    return breaking ? broken : text;
}

void SetListText(QPlainTextEdit* box, std::string bytes)
{
    // A text still being written is replaced: setting the new one stops its writer.
    const std::size_t head = PartEnd(bytes, 0, kAtOnce);
    box->setPlainText(ListText(std::string_view(bytes).substr(0, head)));
    if (head < bytes.size()) {
        new ListTextWriter(box, std::move(bytes), head);
    }
}
} // namespace tessaline
