#pragma once
// Finding a window's controls by their object names, as a user finds them by their captions;
// typing into them; and clearing away the windows a test closed.
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

#include <filesystem>
#include <memory>

namespace testsupport {
/// The child of `window` named `name`, of type T; ends the test run when there is none, since
/// every test that asks for one goes on to use it.
template <typename T> T* Find(const QObject* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        qFatal("%s has no child %s of the type asked for",
               window->objectName().toLatin1().constData(), name);
    }
    return child;
}

template <typename T> T* Find(const QObject& window, const char* name)
{
    return Find<T>(&window, name);
}

template <typename T, typename W> T* Find(const std::unique_ptr<W>& window, const char* name)
{
    return Find<T>(window.get(), name);
}
/// Types `text` into `widget` key by key, as a user does. A character without a key of its own
/// on a US keyboard arrives as a key event that carries it, as an input method delivers it.
inline void Type(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, width);
        const char16_t first = one[0].unicode();
        if (width == 1 && first >= 0x20 && first < 0x7F) {
            QTest::keyClicks(widget, one);
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, one, Qt::NoModifier);
        }
        i += width;
    }
}

/// Deletes the windows closed so far: a window that deletes itself on closing goes through the
/// event loop, and a test's windows must be gone before the next test starts.
inline void DeleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// `path` as Qt takes a path.
inline QString PathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}
} // namespace testsupport
