// What the program asks of the system it runs on: Qt's platform plugin, the start-up thread's
// priority, the C library's free memory.
#include "ui/startup/platform.h"

#include <QtGlobal>

#include <array>
#include <charconv>
#include <cstdio>
#include <system_error>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace tessaline {
QByteArray PlatformToPrefer(const QByteArray& chosen, const QByteArray& display,
                            const QByteArray& waylandDisplay)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Qt itself treats an empty choice as none.
    if (!chosen.trimmed().isEmpty()) {
        return {};
    }
    if (display.isEmpty() && !waylandDisplay.isEmpty()) {
        return QByteArrayLiteral("wayland;xcb");
    }
    return QByteArrayLiteral("xcb;wayland");
#else
    Q_UNUSED(chosen);
    Q_UNUSED(display);
    Q_UNUSED(waylandDisplay);
    return {};
#endif
}

bool IdlePriorityLeavesRoom(std::string_view loadavg, int processors)
{
    // "0.52 0.58 0.59 3/412 12345": the loads of the last 1, 5 and 15 minutes, then the tasks
    // that want a processor now (the caller among them) over all tasks.
    const char* p = loadavg.data();
    const char* const end = p + loadavg.size();
    double lastMinute = 0;
    const auto load = std::from_chars(p, end, lastMinute);
    if (load.ec != std::errc()) {
        return false;
    }
    p = load.ptr;
    for (int field = 0; field < 3; ++field) {
        while (p != end && *p == ' ') {
            ++p;
        }
        if (field < 2) {
            while (p != end && *p != ' ') {
                ++p;
            }
        }
    }
    int runnable = 0;
    const auto now = std::from_chars(p, end, runnable);
    if (now.ec != std::errc() || now.ptr == end || *now.ptr != '/') {
        return false;
    }
    // Room over the last minute for the windows' thread and the one to lower, besides the load.
    return runnable < processors && lastMinute + 2 <= processors;
}

// Beside the windows' thread at the same priority, the file work was run on the processor that
// thread or the X server woke on, and they waited in the queue behind it: Qt's start took
// milliseconds longer, though the processors were mostly idle. At idle priority `thread` runs
// only where nothing else wants a processor, so it gives way at once. On a busy machine such a
// thread gets next to nothing, and the windows would wait for the file for seconds: there it
// keeps the normal priority.
void GiveWayWhereProcessorsAreFree([[maybe_unused]] std::thread& thread)
{
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return;
    }
    std::FILE* file = std::fopen("/proc/loadavg", "re");
    if (file == nullptr) {
        return;
    }
    std::array<char, 128> text{};
    const std::size_t got = std::fread(text.data(), 1, text.size() - 1, file);
    std::fclose(file);
    if (!IdlePriorityLeavesRoom(std::string_view(text.data(), got), CPU_COUNT(&allowed))) {
        return;
    }
    const sched_param none{};
    pthread_setschedparam(thread.native_handle(), SCHED_IDLE, &none);
#endif
}

// The sorting's and ranking's scratch memory, freed, stays with the C library for the thread
// that used it; given back, it no longer counts against the program.
void ReturnFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
} // namespace tessaline
