// Memory kept per window cycle: the program's detail window opened by a search and closed by
// Back, over and over, beside a bare window of the same controls opened and closed as often.
// After a warm-up that fills Qt's caches (its pixmap cache holds up to 10 MiB), the heap in use
// (malloc's in-use bytes after malloc_trim) is read every `step` cycles; the growth per cycle
// is the slope from the end of the warm-up to the last cycle.
//
//   bench_cycles program DIR [--cycles N] [--warm-up N] [--search TEXT] [--pixmap-cache KB]
//   bench_cycles bare [--cycles N] [--warm-up N] [--pixmap-cache KB]
//
// --pixmap-cache sets the limit of Qt's pixmap cache (0 keeps nothing in it), to tell its
// filling from what else is kept.
// DIR holds the data file (jorvdb_E.dat or jorvdb_I.dat); TEXT is the model search (default A).

#include "data/database.h"
#include "lookup/lookup_state.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/messages.h"
#include "ui/window_set.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <string>

namespace {
// Boxes would wait for a click; a search that finds nothing still opens and closes its window.
class NoBoxes : public tessaline::MessageSink
{
public:
    void Show(QWidget*, tessaline::MessageKind, const QString&) override {}
};

std::size_t HeapInUse()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    return mallinfo2().uordblks;
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs `cycle` warmUp + cycles times; prints the heap at the end of the warm-up and at the end,
// and the growth per cycle in between.
void Measure(const char* what, int warmUp, int cycles, const std::function<void()>& cycle)
{
    for (int i = 0; i < warmUp; ++i) {
        cycle();
    }
    const std::size_t before = HeapInUse();
    for (int i = 0; i < cycles; ++i) {
        cycle();
    }
    const std::size_t after = HeapInUse();
    const double perCycle =
        (static_cast<double>(after) - static_cast<double>(before)) / static_cast<double>(cycles);
    std::printf("%-8s heap after %5d warm-up cycles %10zu B, after %5d more %10zu B: %8.1f B a "
                "cycle\n",
                what, warmUp, before, cycles, after, perCycle);
}

// A window of the detail window's kinds of control, made, shown, painted and closed.
void BareCycle()
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(278, 340);
    for (int i = 0; i < 4; ++i) {
        auto* list = new QComboBox(window);
        list->setEditable(true);
        list->setGeometry(84, 29 + 25 * i, 184, 21);
        new QLabel(QStringLiteral("Label"), window);
    }
    for (int i = 0; i < 3; ++i) {
        new QLineEdit(window);
        new QLabel(QStringLiteral("Label"), window);
    }
    new QComboBox(window);
    new QPlainTextEdit(window);
    new QPushButton(QStringLiteral("&Lifecycle"), window);
    new QPushButton(QStringLiteral("&Back"), window);
    window->show();
    Settle();
    window->repaint();
    window->close();
    Settle();
}

int Number(int argc, char* argv[], const char* option, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            return std::atoi(argv[i + 1]);
        }
    }
    return fallback;
}

const char* Text(int argc, char* argv[], const char* option, const char* fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            return argv[i + 1];
        }
    }
    return fallback;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_cycles program DIR | bare [--cycles N] [--warm-up N]\n");
        return EXIT_FAILURE;
    }
    const std::string mode = argv[1];
    QApplication app(argc, argv);
    const int cycles = Number(argc, argv, "--cycles", 1000);
    const int warmUp = Number(argc, argv, "--warm-up", 300);
    if (const int cacheKb = Number(argc, argv, "--pixmap-cache", -1); cacheKb >= 0) {
        QPixmapCache::setCacheLimit(cacheKb);
    }
    if (mode == "bare") {
        Measure("bare", warmUp, cycles, BareCycle);
        return EXIT_SUCCESS;
    }
    if (mode != "program" || argc < 3) {
        std::fprintf(stderr, "bench_cycles: program DIR or bare\n");
        return EXIT_FAILURE;
    }
    NoBoxes boxes;
    tessaline::SetMessageSink(&boxes);
    mdlJorv::Database db;
    mdlJorv::LookupState state;
    frmMain main(db, state, std::filesystem::absolute(argv[2]));
    tessaline::WindowSet windows(db, state, main);
    if (!main.Form_Load()) {
        return EXIT_FAILURE;
    }
    main.show();
    Settle();
    auto* search = main.findChild<QLineEdit*>(QStringLiteral("txtModelSearch"));
    auto* press = main.findChild<QPushButton*>(QStringLiteral("cmdModelSearch"));
    search->setText(QString::fromLocal8Bit(Text(argc, argv, "--search", "A")));
    Measure("program", warmUp, cycles, [&] {
        press->click();
        Settle();
        if (frmDetail* detail = windows.detail()) {
            detail->repaint();
            detail->findChild<QPushButton*>(QStringLiteral("cmdBack"))->click();
        }
        Settle();
    });
    tessaline::SetMessageSink(nullptr);
    return EXIT_SUCCESS;
}
