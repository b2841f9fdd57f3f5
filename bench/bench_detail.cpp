// The detail window at full capacity: a model search that matches every name of 10,000 records
// fills its four brand lists with 40,000 entries. Times, with the real windows on the platform
// the environment gives (run it under Xvfb with QT_QPA_PLATFORM=xcb):
//   - search-to-detail: pressing Search until the detail window has been painted;
//   - brand-drop-down: opening the Vemra list's drop-down (10,000 entries) until it is painted;
//   - bare-window-warm: showing a bare window with the same look in this warm process until it
//     is painted (the process-level bare start-up is measured by bench/startup.sh).
//
//   bench_detail [--runs N]
//
// The data file (every model name starts with "M", all four names present, 100,000 supplies and
// 100,000 accessories lines) is written into a temporary directory and removed afterwards.

#include "data/database.h"
#include "lookup/lookup_state.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/lists/entry_combo.h"
#include "ui/look/window_look.h"
#include "ui/window_set.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int kModels = 10'000;
constexpr int kSupplyLines = 100'000;
constexpr int kSupplySets = 2'500;
constexpr std::string_view kBrandCodes[] = {"VEM", "ORS", "QUI", "FEN"};

void Field(std::string& line, std::string_view text)
{
    line += text;
    line += '\xFF';
}

std::string Number(std::mt19937& rng, int digits)
{
    std::string text;
    for (int i = 0; i < digits; ++i)
        text += static_cast<char>('0' + rng() % 10);
    return text;
}

std::string SupplySet(std::mt19937& rng)
{
    return "SS-" + std::to_string(rng() % kSupplySets);
}

// Every model name starts with "M", so the search text "M" matches all 40,000 of them.
void WriteDataFile(const fs::path& file)
{
    std::mt19937 rng(1);
    std::string text = "0DBVERSBench full capacity\r\n";
    for (int i = 0; i < kModels; ++i) {
        std::string line = "1\xFF";
        Field(line, "P-" + std::to_string(10'000 + i));
        for (const char brand : {'V', 'O', 'Q', 'F'}) {
            Field(line, std::string("M") + brand + Number(rng, 4) + (rng() % 2 ? "DN" : ""));
            Field(line, SupplySet(rng));
        }
        Field(line, "Dev-" + Number(rng, 3));
        Field(line, "Group " + std::to_string(i / 20));
        Field(line, "3/15/1999");
        Field(line, "6/30/2004");
        Field(line, "6/30/2011");
        text += line + "\r\n";
    }
    for (const char kind : {'2', '3'}) {
        for (int i = 0; i < kSupplyLines; ++i) {
            std::string line(1, kind);
            line += '\xFF';
            Field(line, kBrandCodes[rng() % 4]);
            Field(line, SupplySet(rng));
            Field(line, "IT-" + Number(rng, 5));
            Field(line, "Toner cartridge, black, " + Number(rng, 4) + " pages");
            text += line + "\r\n";
        }
    }
    std::ofstream(file, std::ios::binary) << text;
}

// Runs the event loop until `widget` has received a paint event and that paint has finished.
void WaitForPaint(QWidget* widget)
{
    struct Watcher : QObject
    {
        QEventLoop loop;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
            return false;
        }
    } watcher;
    widget->installEventFilter(&watcher);
    QTimer::singleShot(10'000, &watcher.loop, &QEventLoop::quit); // never hang a run
    watcher.loop.exec();
    widget->removeEventFilter(&watcher);
}

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* name, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const double median = times.size() % 2
                              ? times[times.size() / 2]
                              : (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    std::printf("%-18s median %8.2f ms   min %8.2f   max %8.2f   (%zu runs)\n", name, median,
                times.front(), times.back(), times.size());
}
} // namespace

int main(int argc, char* argv[])
{
    int runs = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    QApplication app(argc, argv);

    const fs::path dir = fs::temp_directory_path() /
                         ("tessaline-bench-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    WriteDataFile(dir / mdlJorv::kExternalFileName);

    std::vector<double> bare;
    std::vector<double> searches;
    std::vector<double> dropDown;
    std::size_t entries = 0;
    {
        mdlJorv::Database db;
        mdlJorv::LookupState state;
        frmMain main(db, state, dir);
        tessaline::WindowSet windows(db, state, main);
        if (!main.Form_Load()) {
            std::fprintf(stderr, "bench_detail: the data file could not be opened\n");
            return EXIT_FAILURE;
        }
        main.show();
        WaitForPaint(&main);

        for (int run = 0; run < runs; ++run) {
            // Baseline: a bare window with the same look, shown and painted.
            {
                const auto t0 = Clock::now();
                auto* window = new QWidget;
                tessaline::ApplyWindowLook(window, QStringLiteral("Tessaline"));
                window->move(main.pos());
                window->show();
                WaitForPaint(window);
                bare.push_back(Ms(Clock::now() - t0));
                delete window;
            }

            main.findChild<QLineEdit*>(QStringLiteral("txtModelSearch"))
                ->setText(QStringLiteral("M"));
            auto* search = main.findChild<QPushButton*>(QStringLiteral("cmdModelSearch"));
            const auto t0 = Clock::now();
            search->click();
            frmDetail* detail = windows.detail();
            if (detail == nullptr) {
                std::fprintf(stderr, "bench_detail: no detail window\n");
                return EXIT_FAILURE;
            }
            WaitForPaint(detail);
            searches.push_back(Ms(Clock::now() - t0));
            const QList<QComboBox*> brandLists = {
                detail->findChild<QComboBox*>(QStringLiteral("cboDetailVem")),
                detail->findChild<QComboBox*>(QStringLiteral("cboDetailOrs")),
                detail->findChild<QComboBox*>(QStringLiteral("cboDetailQui")),
                detail->findChild<QComboBox*>(QStringLiteral("cboDetailFen"))};
            entries = 0;
            for (const QComboBox* list : brandLists) {
                entries += static_cast<std::size_t>(list->count());
            }

            QComboBox* vem = brandLists.front();
            const auto t1 = Clock::now();
            vem->showPopup();
            WaitForPaint(vem->view()->viewport());
            dropDown.push_back(Ms(Clock::now() - t1));
            vem->hidePopup();

            detail->findChild<QPushButton*>(QStringLiteral("cmdBack"))->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);

    std::printf("platform %s, %zu entries in the four brand lists\n",
                qPrintable(QGuiApplication::platformName()), entries);
    Report("bare-window-warm", bare);
    Report("search-to-detail", searches);
    Report("brand-drop-down", dropDown);
    return EXIT_SUCCESS;
}
