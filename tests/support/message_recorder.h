#pragma once
#include "ui/messages.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

namespace testsupport {
/// Takes the place of the modal boxes while it lives and records each one asked for. A callback
/// can look at the windows at the moment a box is up.
class MessageRecorder : public tessaline::MessageSink
{
public:
    struct Box
    {
        tessaline::MessageKind kind;
        QString title;
        QMessageBox::Icon icon;
        QString text;
        QPointer<QWidget> parent;
    };

    explicit MessageRecorder(std::function<void(const Box&)> onShow = {})
        : m_onShow(std::move(onShow)), m_before(tessaline::SetMessageSink(this))
    {
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder() override { tessaline::SetMessageSink(m_before); }

    /// Runs `onShow` for every box from now on, while the box would be up.
    void OnShow(std::function<void(const Box&)> onShow) { m_onShow = std::move(onShow); }

    void Show(QWidget* parent, tessaline::MessageKind kind, const QString& text) override
    {
        const Box box{kind, tessaline::MessageTitle(kind), tessaline::MessageIcon(kind), text,
                      parent};
        m_boxes.append(box);
        if (m_onShow) {
            m_onShow(box);
        }
    }

    const QList<Box>& boxes() const { return m_boxes; }
    QStringList titles() const
    {
        QStringList titles;
        for (const Box& box : m_boxes) {
            titles.append(box.title);
        }
        return titles;
    }
    void clear() { m_boxes.clear(); }

private:
    std::function<void(const Box&)> m_onShow;
    tessaline::MessageSink* m_before;
    QList<Box> m_boxes;
};
} // namespace testsupport
