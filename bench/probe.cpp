// A timing probe preloaded into a Qt program (LD_PRELOAD); the program itself holds nothing of
// it. It notes, in wall-clock microseconds, when the program's libraries were loaded, when its
// QApplication was made, when a data file named jorvdb_* was opened and closed, when the
// window of a given title was first shown and painted, and when the event loop then went idle
// (painted and idle: the start-up is over). It can then drive the windows through a plan of
// steps, timing each one from the action until its window has been painted and the loop is
// idle again, and ends the process.
//
// Read from the environment of the probed process (the program reads none of them):
//   BENCH_PROBE_OUT    file the notes are written to, one "name value..." per line (required)
//   BENCH_PROBE_TITLE  title of the window whose start-up is timed
//   BENCH_PROBE_PLAN   steps after the start-up, separated by ',':
//                        search:TEXT     type TEXT into txtModelSearch, press cmdModelSearch,
//                                        until the window frmDetail is painted and idle
//                        choose:NAME:I   choose entry I (or "mid") of the combo box NAME
//                        drop:NAME       open the drop-down of the combo box NAME, until its
//                                        list is painted and idle; then close it
//                        drops           drop: for every visible combo box with entries
//                        settle:MS       let the event loop run MS milliseconds, then note the
//                                        resident set ("settled_rss_kb" and its kinds)
//   The notes end with "done"; the process then ends at once with status 0.

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {
long long NowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

// Written out once at the end: no file work while timing. Made on first use, since the
// library's constructor notes its first line before this file's static objects exist.
std::string& Notes()
{
    static std::string notes;
    return notes;
}

std::mutex& NotesMutex()
{
    static std::mutex mutex;
    return mutex;
}

void Note(const std::string& line)
{
    const std::lock_guard lock(NotesMutex());
    Notes() += line;
    Notes() += '\n';
}

// The resident set as it is now, in its kinds (kB, from /proc/self/status): "PREFIX_rss_kb",
// "PREFIX_anon_kb", "PREFIX_file_kb".
void NoteMemoryNow(const char* prefix)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
            Note(std::string(prefix) + "_rss_kb " + std::to_string(kb));
        else if (std::sscanf(line, "RssAnon: %ld", &kb) == 1)
            Note(std::string(prefix) + "_anon_kb " + std::to_string(kb));
        else if (std::sscanf(line, "RssFile: %ld", &kb) == 1)
            Note(std::string(prefix) + "_file_kb " + std::to_string(kb));
    }
    std::fclose(status);
    // The C library's heap, all arenas: in use, free but kept, and blocks mapped of their own.
    const struct mallinfo2 heap = mallinfo2();
    Note(std::string(prefix) + "_heap_used_kb " + std::to_string(heap.uordblks / 1024));
    Note(std::string(prefix) + "_heap_free_kb " + std::to_string(heap.fordblks / 1024));
    Note(std::string(prefix) + "_heap_mapped_kb " + std::to_string(heap.hblkhd / 1024));
}

void NoteTime(const char* name)
{
    Note(std::string(name) + ' ' + std::to_string(NowUs()));
}

const char* Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

[[noreturn]] void Finish(int status)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Note("maxrss_kb " + std::to_string(usage.ru_maxrss));
    Note("done");
    if (FILE* out = std::fopen(Env("BENCH_PROBE_OUT"), "w")) {
        std::fwrite(Notes().data(), 1, Notes().size(), out);
        std::fclose(out);
    }
    _exit(status);
}

QWidget* FindWidget(const QString& name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name)
            return widget;
    }
    return nullptr;
}

class Probe : public QObject
{
public:
    Probe()
    {
        m_title = QString::fromLocal8Bit(Env("BENCH_PROBE_TITLE"));
        const QString plan = QString::fromLocal8Bit(Env("BENCH_PROBE_PLAN"));
        m_plan = plan.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && m_target == nullptr && widget->isWindow() &&
            widget->windowTitle() == m_title) {
            m_target = widget;
            NoteTime("shown");
            Watch();
            WaitFor(widget, [this] {
                NoteTime("idle");
                NoteStartFacts();
                QTimer::singleShot(20, this, [this] { NextStep(); });
            });
        }
        // The detail window a search opens: the time from the click until it is shown (filled,
        // before its first paint).
        if (event->type() == QEvent::Show && m_inSearch && widget->isWindow() &&
            widget->objectName() == QLatin1String("frmDetail")) {
            Note("step_shown " + m_stepName + ' ' + std::to_string(NowUs() - m_stepStart));
        }
        if (event->type() == QEvent::Paint && m_waitWindow != nullptr &&
            widget->window() == m_waitWindow && !m_painted) {
            m_painted = true;
            if (m_waitWindow == m_target && m_firstPaint) {
                m_firstPaint = false;
                NoteTime("painted");
            }
        }
        return false;
    }

private:
    void Watch()
    {
        if (m_watching)
            return;
        m_watching = true;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    if (m_waitWindow != nullptr && m_painted) {
                        m_waitWindow = nullptr;
                        auto done = std::move(m_then);
                        done();
                    }
                });
    }

    // Calls `then` at the first idle moment after `window` (or a widget in it) has been painted.
    void WaitFor(QWidget* window, std::function<void()> then)
    {
        m_painted = false;
        m_waitWindow = window;
        m_then = std::move(then);
    }

    void NoteStartFacts()
    {
        Note("qlocale " + QLocale::system().name().toStdString());
        const char* collate = std::setlocale(LC_COLLATE, nullptr);
        const char* ctype = std::setlocale(LC_CTYPE, nullptr);
        Note(std::string("setlocale ") + (collate ? collate : "?") + ' ' + (ctype ? ctype : "?"));
        // Code-point order puts "B" before "a" and "b" before "a-umlaut"; a collation does not.
        QCollator collator;
        const bool collates = collator.compare(QStringLiteral("a"), QStringLiteral("B")) < 0 &&
                              collator.compare(QStringLiteral("\u00E4"), QStringLiteral("b")) < 0;
        Note(std::string("collates ") + (collates ? "1" : "0"));
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        Note("start_maxrss_kb " + std::to_string(usage.ru_maxrss));
        NoteMemoryNow("start");
    }

    void NextStep()
    {
        if (m_plan.isEmpty())
            Finish(0);
        const QString step = m_plan.takeFirst();
        const QStringList parts = step.split(QLatin1Char(':'));
        if (parts[0] == QLatin1String("settle") && parts.size() == 2) {
            QTimer::singleShot(parts[1].toInt(), this, [this] {
                NoteMemoryNow("settled");
                NextStep();
            });
            return;
        }
        if (parts[0] == QLatin1String("drops")) {
            QStringList expanded;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible())
                    continue;
                for (QComboBox* combo : window->findChildren<QComboBox*>()) {
                    if (combo->isVisible() && combo->count() > 0)
                        expanded << QStringLiteral("drop:") + combo->objectName();
                }
            }
            m_plan = expanded + m_plan;
            QTimer::singleShot(0, this, [this] { NextStep(); });
            return;
        }
        const auto fail = [&step](const char* why) {
            Note("failed " + step.toStdString() + ' ' + why);
            Finish(3);
        };
        if (parts[0] == QLatin1String("search") && parts.size() == 2) {
            auto* text = qobject_cast<QLineEdit*>(FindWidget(QStringLiteral("txtModelSearch")));
            auto* button = qobject_cast<QPushButton*>(FindWidget(QStringLiteral("cmdModelSearch")));
            if (text == nullptr || button == nullptr)
                fail("no search controls");
            text->setText(parts[1]);
            Watch();
            // The detail window is made, filled and shown inside the click.
            m_stepName = step.toStdString();
            m_stepStart = NowUs();
            m_inSearch = true;
            button->click();
            m_inSearch = false;
            QWidget* detail = FindWidget(QStringLiteral("frmDetail"));
            if (detail == nullptr)
                fail("no detail window");
            Timed(step, m_stepStart, detail->window());
            return;
        }
        if (parts[0] == QLatin1String("choose") && parts.size() == 3) {
            auto* combo = qobject_cast<QComboBox*>(FindWidget(parts[1]));
            if (combo == nullptr || combo->count() == 0)
                fail("no such combo box with entries");
            const int index =
                parts[2] == QLatin1String("mid") ? combo->count() / 2 : parts[2].toInt();
            if (index < 0 || index >= combo->count())
                fail("no such entry");
            Note("entry " + step.toStdString() + ' ' + combo->itemText(index).toStdString());
            const long long t0 = NowUs();
            // What a choice in the drop-down does: the current entry changes, then activated().
            combo->setCurrentIndex(index);
            QMetaObject::invokeMethod(combo, "activated", Qt::DirectConnection, Q_ARG(int, index));
            Timed(step, t0, combo->window());
            return;
        }
        if (parts[0] == QLatin1String("drop") && parts.size() == 2) {
            auto* combo = qobject_cast<QComboBox*>(FindWidget(parts[1]));
            if (combo == nullptr)
                fail("no such combo box");
            const long long t0 = NowUs();
            combo->showPopup();
            QWidget* popup = combo->view()->window();
            Note("entries " + step.toStdString() + ' ' + std::to_string(combo->count()));
            WaitFor(popup, [this, step, t0, combo] {
                NoteStep(step, t0);
                combo->hidePopup();
                QTimer::singleShot(20, this, [this] { NextStep(); });
            });
            return;
        }
        fail("unknown step");
    }

    void Timed(const QString& step, long long t0, QWidget* window)
    {
        WaitFor(window, [this, step, t0] {
            NoteStep(step, t0);
            QTimer::singleShot(20, this, [this] { NextStep(); });
        });
    }

    static void NoteStep(const QString& step, long long t0)
    {
        Note("step " + step.toStdString() + ' ' + std::to_string(NowUs() - t0));
    }

    QString m_title;
    QStringList m_plan;
    QWidget* m_target = nullptr;
    QWidget* m_waitWindow = nullptr;
    bool m_painted = false;
    bool m_firstPaint = true;
    bool m_watching = false;
    bool m_inSearch = false;
    std::string m_stepName;
    long long m_stepStart = 0;
    std::function<void()> m_then;
};

void Install()
{
    NoteTime("qapp");
    auto* probe = new Probe;
    QCoreApplication::instance()->installEventFilter(probe);
}

bool IsDataFile(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return std::strncmp(slash != nullptr ? slash + 1 : path, "jorvdb_", 7) == 0;
}

template <typename Fn> Fn Next(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

using OpenCall = int (*)(const char*, int, ...);

// The mode an open call was given: only where its flags say there is one.
mode_t ModeArgument(int flags, va_list args)
{
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, mode_t) : 0;
}

// The descriptor of the data file while it is open; the loader may open it on a thread of its own.
std::atomic<int> g_dataDescriptor{-1};

template <typename Open> int NotedDescriptor(const char* path, Open open)
{
    const bool data = path != nullptr && IsDataFile(path);
    const long long before = data ? NowUs() : 0;
    const int fd = open();
    if (data && fd >= 0) {
        g_dataDescriptor = fd;
        Note("file_open " + std::to_string(before));
    }
    return fd;
}
} // namespace

extern "C" {
// The loader opens the data file with open(2) and reads it with read(2): its descriptor's
// open and close are noted the same way.
int open(const char* path, int flags, ...)
{
    static const auto next = Next<OpenCall>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return NotedDescriptor(path, [&] { return next(path, flags, mode); });
}

int open64(const char* path, int flags, ...)
{
    static const auto next = Next<OpenCall>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return NotedDescriptor(path, [&] { return next(path, flags, mode); });
}

int close(int fd)
{
    static const auto next = Next<int (*)(int)>("close");
    if (fd >= 0 && fd == g_dataDescriptor.load()) {
        g_dataDescriptor = -1;
        NoteTime("file_closed");
    }
    return next(fd);
}
}

__attribute__((constructor)) static void ProbeLoaded()
{
    NoteTime("loaded");
    alarm(120); // a plan that never ends must not hold a benchmark run for ever
    qAddPreRoutine(&Install);
}
