// The session guards that hold while the program starts: Qt's platform, the session bus, the
// runtime directory and what Qt says meanwhile.
#include "ui/startup/desktop_session.h"

#include "ui/startup/platform.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tessaline {
namespace {
constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// A directory that exists everywhere and under which nothing can be created.
constexpr char kNowhere[] = "/dev/null";

// Where no session bus is known, the first call for it (Qt's accessibility bridge makes one at
// start-up) has libdbus auto-launch one: dbus-launch writes under ~/.dbus and leaves a
// dbus-daemon running after the program has ended. An address of no known transport makes that
// call fail at once instead; the bridge then has no bus to talk to. A bus that libdbus finds by
// itself (the user's bus in the runtime directory) is left to it.
void KeepABusFromBeingLaunched()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if (runtime.startsWith('/') &&
        std::filesystem::is_socket(std::filesystem::path(runtime.toStdString()) / "bus", ec)) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

QtMessageHandler g_qtMessages = nullptr;

// What Qt says when the system gives none of the threads it begins while it starts.
constexpr char kNoThread[] = "QThread::start: Thread creation error";

// Qt's notes on the runtime directory it was kept from making (see below) say nothing true.
// Qt begins threads of its own while QApplication starts (under X11 the one that reads the
// display's events); where the system gives it none, Qt waits for that thread for ever and no
// window comes. Nothing can be shown then: the program says why and ends.
void DropNotesOnNowhere(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String(kNowhere) + QLatin1String("/runtime-"))) {
        return;
    }
    if (text.startsWith(QLatin1String(kNoThread))) {
        const QByteArray why = text.mid(qsizetype{sizeof kNoThread} - 1).toLocal8Bit();
        std::fprintf(stderr, "Tessaline cannot open its windows: the system gives no thread%s.\n",
                     why.constData());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (g_qtMessages != nullptr) {
        g_qtMessages(type, context, text);
    }
}

// One variable set to a value while the start lasts, and put back as it was afterwards.
class VariableDuringStart
{
public:
    VariableDuringStart(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_before(qgetenv(name))
    {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    ~VariableDuringStart()
    {
        if (m_had) {
            qputenv(m_name, m_before);
        } else {
            qunsetenv(m_name);
        }
    }
    VariableDuringStart(const VariableDuringStart&) = delete;
    VariableDuringStart& operator=(const VariableDuringStart&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_before;
};

// True when XDG_RUNTIME_DIR names a directory that is there: an absolute path to one.
bool RuntimeDirectoryIsThere()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime.startsWith('/') &&
           std::filesystem::is_directory(std::filesystem::path(runtime.toStdString()), ec);
}

// While QApplication starts, Qt looks up its runtime directory. When XDG_RUNTIME_DIR names one
// that is not there (or a relative name), Qt creates it; when it names none, Qt creates
// "runtime-<user>" in the temporary directory. So a runtime directory that is not there is
// hidden while Qt starts, and the temporary directory pointed at one where nothing can be made:
// that attempt fails and Qt goes on without one (the program needs none). The variables are put
// back as they were once the start is done.
class NoRuntimeDirectoryMade
{
public:
    NoRuntimeDirectoryMade()
        : m_temp("TMPDIR", QByteArray(kNowhere)),
          m_runtime("XDG_RUNTIME_DIR", RuntimeDirectoryIsThere()
                                           ? std::optional<QByteArray>(qgetenv("XDG_RUNTIME_DIR"))
                                           : std::nullopt)
    {
        g_qtMessages = qInstallMessageHandler(DropNotesOnNowhere);
    }
    ~NoRuntimeDirectoryMade() { qInstallMessageHandler(g_qtMessages); }
    NoRuntimeDirectoryMade(const NoRuntimeDirectoryMade&) = delete;
    NoRuntimeDirectoryMade& operator=(const NoRuntimeDirectoryMade&) = delete;

private:
    VariableDuringStart m_temp;
    VariableDuringStart m_runtime;
};

#endif
} // namespace

struct DesktopSession::Guards
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    NoRuntimeDirectoryMade m_noRuntimeDirectory;
#endif
};

DesktopSession::DesktopSession()
{
    const QByteArray platforms = PlatformToPrefer(qgetenv(kPlatformVariable), qgetenv("DISPLAY"),
                                                  qgetenv("WAYLAND_DISPLAY"));
    if (!platforms.isEmpty()) {
        qputenv(kPlatformVariable, platforms);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("tessaline"));
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    KeepABusFromBeingLaunched();
#endif
    m_guards = std::make_unique<Guards>();
}

DesktopSession::~DesktopSession() = default;

void DesktopSession::StartIsOver()
{
    m_guards.reset();
}
} // namespace tessaline
