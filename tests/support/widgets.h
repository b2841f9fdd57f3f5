#pragma once
// Finding a window's controls by their object names, as a user finds them by their captions.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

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
} // namespace testsupport
