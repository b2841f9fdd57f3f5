// A seeded monkey: random keys with modifiers and random clicks, sent through the windows as the
// window system sends them, over either edition and a full-capacity file, for a bounded time.
// After every action the program must be alive and its windows consistent. The boxes are the
// real modal boxes, so the monkey also acts inside their loops; Exit ends the program, which
// then starts again and the monkey goes on.
#include "support/program.h"
#include "support/record_lines.h"
#include "ui/bridge/clock.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using mdlJorv::Edition;
using testsupport::Program;
using testsupport::StartUpBoxes;
using namespace std::chrono_literals;

namespace {
// The same numbers for a seed on every platform: mt19937's output is fixed, the standard
// library's distributions are not.
class Rng
{
public:
    explicit Rng(std::uint32_t seed) : m_engine(seed) {}
    int Below(int n)
    {
        return static_cast<int>((std::uint64_t{m_engine()} * static_cast<std::uint64_t>(n)) >> 32);
    }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N> const T& Pick(const std::array<T, N>& items)
    {
        return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

private:
    std::mt19937 m_engine;
};

// A file with every table full: 10,000 models in runs of groups, 100,000 supplies and 100,000
// accessories lines over 2,000 supply sets, names that short prefixes find by hundreds.
std::string FullCapacityFile()
{
    Rng rng(7);
    const auto letter = [&] { return static_cast<char>('A' + rng.Below(6)); };
    const auto number = [&](int below) { return std::to_string(rng.Below(below)); };
    std::vector<std::string> lines{testsupport::HeaderLine("9.9")};
    lines.reserve(210'001);
    std::string group = "Group 0";
    for (int i = 0; i < mdlJorv::kModelCapacity; ++i) {
        if (rng.Chance(5)) {
            group = "Group " + number(60);
        }
        testsupport::Model m;
        m.product = "P-" + std::to_string(10'000 + i);
        for (std::size_t b = 0; b < 4; ++b) {
            if (rng.Chance(85)) {
                m.names[b] = std::string{letter(), letter()} + number(100'000);
                m.supplySets[b] = rng.Chance(70) ? "SS-" + number(2'000) : "";
            }
        }
        m.devName = rng.Chance(90) ? "Dev" + number(50'000) : "";
        m.group = group;
        if (rng.Chance(80)) {
            m.introduced = number(12) + "/" + number(28) + "/19" + number(100);
        }
        if (rng.Chance(70)) {
            m.discontinued = number(12) + "/" + number(28) + "/20" + number(25);
        }
        lines.push_back(testsupport::ModelLine(m));
    }
    static constexpr std::array<const char*, 4> kCodes{"VEM", "ORS", "QUI", "FEN"};
    for (int i = 0; i < mdlJorv::kSuppliesCapacity; ++i) {
        lines.push_back(testsupport::SuppliesLine(kCodes[static_cast<std::size_t>(rng.Below(4))],
                                                  "SS-" + number(2'000), "T-" + number(9'999),
                                                  "Toner " + number(100)));
    }
    for (int i = 0; i < mdlJorv::kAccessoriesCapacity; ++i) {
        lines.push_back(testsupport::AccessoriesLine(kCodes[static_cast<std::size_t>(rng.Below(4))],
                                                     "SS-" + number(2'000), "X-" + number(9'999),
                                                     "Tray " + number(100)));
    }
    const std::vector<char> bytes = testsupport::FileBytes(lines);
    return {bytes.begin(), bytes.end()};
}

const std::array<Qt::Key, 25> kKeys{
    Qt::Key_Tab,      Qt::Key_Backtab,   Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,
    Qt::Key_Up,       Qt::Key_Down,      Qt::Key_Left,   Qt::Key_Right,  Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_Home,      Qt::Key_End,    Qt::Key_F4,     Qt::Key_Menu,
    Qt::Key_Delete,   Qt::Key_Backspace, Qt::Key_Enter,  Qt::Key_Insert, Qt::Key_F1,
    Qt::Key_Down,     Qt::Key_Down,      Qt::Key_Tab,    Qt::Key_Up,     Qt::Key_Space};
// The buttons' accelerators, Exit's among them; Back, the most travelled, twice.
const std::array<char, 7> kAccelerators{'B', 'B', 'L', 'S', 'C', 'D', 'E'};
const std::array<Qt::KeyboardModifiers, 6> kModifiers{
    Qt::NoModifier,    Qt::NoModifier,      Qt::AltModifier,
    Qt::ShiftModifier, Qt::ControlModifier, Qt::ControlModifier | Qt::AltModifier};

// Key and mouse events handed over as the window system hands them over, events processed after
// each. The window may go between two of them (a click on Back deletes it): then the rest of the
// press is not sent, as no window is there to take it.
void SendKey(QPointer<QWindow> window, QEvent::Type type, int key, Qt::KeyboardModifiers held,
             const QString& text = {})
{
    if (window) {
        qt_handleKeyEvent(window, type, key, held, text);
        QCoreApplication::processEvents();
    }
}

void PressKey(const QPointer<QWindow>& window, int key, Qt::KeyboardModifiers modifiers,
              const QString& text)
{
    static constexpr std::array<std::pair<int, Qt::KeyboardModifier>, 3> kModifierKeys{{
        {Qt::Key_Shift, Qt::ShiftModifier},
        {Qt::Key_Control, Qt::ControlModifier},
        {Qt::Key_Alt, Qt::AltModifier},
    }};
    Qt::KeyboardModifiers held;
    for (const auto& [modifierKey, modifier] : kModifierKeys) {
        if (modifiers & modifier) {
            held |= modifier;
            SendKey(window, QEvent::KeyPress, modifierKey, held);
        }
    }
    SendKey(window, QEvent::KeyPress, key, held, text);
    SendKey(window, QEvent::KeyRelease, key, held, text);
    for (auto it = kModifierKeys.rbegin(); it != kModifierKeys.rend(); ++it) {
        if (modifiers & it->second) {
            held &= ~it->second;
            SendKey(window, QEvent::KeyRelease, it->first, held);
        }
    }
}

// What a key types: letters, and the few keys that type a character.
QString TextOf(int key, bool shifted)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const auto c = static_cast<char>(key - Qt::Key_A + (shifted ? 'A' : 'a'));
        return QString(QLatin1Char(c));
    }
    switch (key) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    default:
        return {};
    }
}

void Click(const QPointer<QWindow>& window, QPoint at, Qt::MouseButton button, bool twice)
{
    static int time = 1'000'000; // apart from the clicks before, except a double click's two
    time += 1'000;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            if (!window) {
                return;
            }
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
            qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, button, type, {},
                                time += 20);
            QCoreApplication::processEvents();
        }
    }
}

// The window that takes the next key or click: an open popup, else the focus window.
QWindow* Target(const Program& p)
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup->window()->windowHandle();
    }
    if (QWindow* focus = QGuiApplication::focusWindow()) {
        return focus;
    }
    return p.main->windowHandle();
}

int VisibleWindows(const char* name)
{
    int count = 0;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible()) {
            ++count;
        }
    }
    return count;
}

// Runs the actions of one seed, watches every window shown on the way, and says what went wrong.
class Monkey : public QObject
{
public:
    Monkey(Edition edition, std::uint32_t seed, const std::string& file, int actions,
           std::chrono::milliseconds budget)
        : m_edition(edition), m_rng(seed), m_file(file), m_actions(actions), m_budget(budget)
    {
        m_tick.setSingleShot(true);
        connect(&m_tick, &QTimer::timeout, this, &Monkey::Act);
        qApp->installEventFilter(this);
    }
    ~Monkey() override { qApp->removeEventFilter(this); }

    /// Runs to the end of the actions or the time; the first fault found, or empty.
    QString Run()
    {
        m_clock.start();
        while (m_failure.isEmpty() && !m_done) {
            Start();
            if (!m_failure.isEmpty()) {
                break;
            }
            m_tick.start(0);
            QCoreApplication::exec(); // as the program runs; Exit ends it early
            m_tick.stop();
            if (!m_done) {
                Note(QStringLiteral("(the program ended by Exit; started again)"));
                ++m_exits;
            }
            // The program's end: the windows go as its entry leaves them.
            m_program.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return m_failure;
    }
    int done() const { return m_count; }
    int exits() const { return m_exits; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Checked the moment a window opens, before later clicks can change the picture.
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            if (watched->objectName() == QLatin1String("frmAvail") && m_program &&
                m_program->detail() == nullptr) {
                Fail(QStringLiteral("a lifecycle window opened with no detail window"));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Start()
    {
        m_program = std::make_unique<Program>(m_edition, m_file, StartUpBoxes::PutAside);
        if (!m_program->loaded || !m_program->Shown()) {
            Fail(QStringLiteral("the program did not start"));
        }
        // From here on the real boxes come up, and the monkey acts inside their loops.
        tessaline::SetMessageSink(nullptr);
    }

    void Act()
    {
        if (!m_failure.isEmpty()) {
            return;
        }
        if (m_count >= m_actions || m_clock.elapsed() > m_budget.count()) {
            m_done = true;
            QCoreApplication::exit(0);
            return;
        }
        ++m_count;
        // Armed first: an action that opens a loop of its own (a scroll bar's menu) goes on
        // inside it. Now and then a pause, long enough for an accelerator's click to land.
        m_tick.start(m_rng.Chance(10) ? 50 + m_rng.Below(100) : m_rng.Below(6));
        // QTest and the events processed between a press and its release come back here; only
        // a loop that an action opened (a scroll bar's menu) has the monkey act inside it.
        const int level = QThread::currentThread()->loopLevel();
        if (level <= m_actingLevel) {
            --m_count;
            return;
        }
        const int outerLevel = std::exchange(m_actingLevel, level);
        const QPointer<QWindow> target = Target(*m_program);
        const QString where = target->objectName();
        // A hurried user right-clicks at once after an accelerator, before its click has landed.
        const bool hurried = std::exchange(m_hurried, false);
        const int roll = hurried ? 99 : m_rng.Below(100);
        if (roll < 40) {
            const Qt::Key key = m_rng.Pick(kKeys);
            const Qt::KeyboardModifiers modifiers = m_rng.Pick(kModifiers);
            Note(QStringLiteral("key %1 mod %2 on %3")
                     .arg(key, 0, 16)
                     .arg(modifiers.toInt(), 0, 16)
                     .arg(where));
            PressKey(target, key, modifiers, TextOf(key, false));
        } else if (roll < 55) {
            const int key = Qt::Key_A + m_rng.Below(26);
            const bool shifted = m_rng.Chance(30);
            Note(QStringLiteral("letter %1 on %2").arg(TextOf(key, shifted)).arg(where));
            PressKey(target, key, shifted ? Qt::ShiftModifier : Qt::NoModifier,
                     TextOf(key, shifted));
        } else if (roll < 67) {
            const int key = Qt::Key_A + (m_rng.Pick(kAccelerators) - 'A');
            Note(QStringLiteral("Alt+%1 on %2").arg(TextOf(key, true)).arg(where));
            PressKey(target, key, Qt::AltModifier, TextOf(key, false));
            if (m_rng.Chance(80)) {
                m_hurried = true;
                m_tick.start(m_rng.Below(40));
            }
        } else {
            const QPoint at = ClickPoint(target);
            const int kind = hurried ? 80 : m_rng.Below(100);
            const Qt::MouseButton button = kind < 65 ? Qt::LeftButton : Qt::RightButton;
            const bool twice = kind >= 92;
            Note(QStringLiteral("%1 click%2 (%3, %4) on %5")
                     .arg(button == Qt::LeftButton ? "left" : "right")
                     .arg(twice ? " twice" : "")
                     .arg(at.x())
                     .arg(at.y())
                     .arg(where));
            Click(target, at, twice ? Qt::LeftButton : button, twice);
        }
        m_actingLevel = outerLevel;
        Check();
    }

    // Half the clicks go to the middle of a control the window shows, half anywhere on it.
    QPoint ClickPoint(QWindow* target)
    {
        const QSize size = target->size();
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() == target) {
                window = w;
            }
        }
        if (window != nullptr && m_rng.Chance(50)) {
            QList<QWidget*> shown;
            for (QWidget* child : window->findChildren<QWidget*>()) {
                if (child->isVisible() && child->window() == window) {
                    shown.append(child);
                }
            }
            if (!shown.isEmpty()) {
                QWidget* child = shown[m_rng.Below(static_cast<int>(shown.size()))];
                return child->mapTo(window, child->rect().center());
            }
        }
        return {m_rng.Below(std::max(1, size.width())), m_rng.Below(std::max(1, size.height()))};
    }

    void Check()
    {
        if (!m_program->main->isVisible()) {
            Fail(QStringLiteral("the main window has gone"));
        }
        const int details = VisibleWindows("frmDetail");
        const int avails = VisibleWindows("frmAvail");
        if (details > 1 || avails > 1) {
            Fail(
                QStringLiteral("%1 detail and %2 lifecycle windows open").arg(details).arg(avails));
        }
        if ((details == 1) != (m_program->detail() != nullptr) ||
            (avails == 1) != (m_program->avail() != nullptr)) {
            Fail(QStringLiteral("the windows shown are not the ones the program holds open"));
        }
    }

    void Note(const QString& action)
    {
        m_recent.push_back(QString::number(m_count) + QLatin1String(": ") + action);
        if (m_recent.size() > 12) {
            m_recent.pop_front();
        }
    }

    void Fail(const QString& what)
    {
        if (!m_failure.isEmpty()) {
            return;
        }
        m_failure = QStringLiteral("after action %1: %2; the last actions:").arg(m_count).arg(what);
        for (const QString& action : m_recent) {
            m_failure += QLatin1String("\n  ") + action;
        }
        QCoreApplication::exit(1);
    }

    Edition m_edition;
    Rng m_rng;
    const std::string& m_file;
    int m_actions;
    std::chrono::milliseconds m_budget;
    std::unique_ptr<Program> m_program;
    QTimer m_tick;
    QElapsedTimer m_clock;
    std::deque<QString> m_recent;
    QString m_failure;
    int m_count = 0;
    int m_actingLevel = -1; // the loop level of the action under way
    bool m_hurried = false;
    int m_exits = 0;
    bool m_done = false;
};
} // namespace

class tst_monkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void staysAliveAndConsistent_data();
    void staysAliveAndConsistent();

private:
    std::string m_file;
};

void tst_monkey::initTestCase()
{
    tessaline::PinToday(std::chrono::year_month_day{2024y / 6 / 30});
    m_file = FullCapacityFile();
}

void tst_monkey::staysAliveAndConsistent_data()
{
    QTest::addColumn<Edition>("edition");
    QTest::addColumn<std::uint32_t>("seed");
    // Seeds 22 and 33 once ended the program: Alt+B, then a context menu before Back landed.
    for (const std::uint32_t seed : {22u, 33u}) {
        QTest::addRow("internal, seed %u", seed) << Edition::Internal << seed;
        QTest::addRow("external, seed %u", seed) << Edition::External << seed;
    }
}

void tst_monkey::staysAliveAndConsistent()
{
    QFETCH(Edition, edition);
    QFETCH(std::uint32_t, seed);
    Monkey monkey(edition, seed, m_file, 2'500, 30s);
    const QString failure = monkey.Run();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    qInfo("%d actions, %d ends by Exit", monkey.done(), monkey.exits());
}

QTEST_MAIN(tst_monkey)
#include "tst_monkey.moc"
