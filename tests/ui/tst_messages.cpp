// The three kinds of message box, as the user sees them.
#include "ui/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

using tessaline::MessageKind;

// Opens the real modal boxes through ShowMessage and checks what they look like and where they
// stand. ShowMessage does not return until its box closes, so each test first queues a zero timer.
// Its lambda runs inside the box's own event loop, finds the box as the active modal widget,
// copies what it needs into locals and accepts the box. The checks on those copies follow once
// ShowMessage has returned.
class tst_messages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void realBoxShowsTitleIconAndText_data();
    void realBoxShowsTitleIconAndText();
    void noticeOpensCentredWithTheFocus();
};

void tst_messages::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_messages::realBoxShowsTitleIconAndText_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");
    // Error and notice share the warning icon, so only the title tells them apart.
    QTest::newRow("error") << MessageKind::Error << "Error" << QMessageBox::Warning;
    QTest::newRow("notice") << MessageKind::Notice << "Notice" << QMessageBox::Warning;
    QTest::newRow("version") << MessageKind::DbVersion << "DB Version" << QMessageBox::Information;
}

void tst_messages::realBoxShowsTitleIconAndText()
{
    QFETCH(MessageKind, kind);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);
    QCOMPARE(tessaline::MessageTitle(kind), title);
    QCOMPARE(tessaline::MessageIcon(kind), icon);

    // Copies, as the box itself may be gone when ShowMessage returns. The defaults match no row,
    // so a lambda that finds no box cannot pass for a good one.
    struct Seen
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        bool modal = false;
    } seen;
    // Must be queued before ShowMessage, which blocks. A failed QVERIFY in here leaves the lambda
    // only, not the test.
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                box->isModal()};
        box->accept();
    });
    tessaline::ShowMessage(nullptr, kind, QStringLiteral("Line one\r\n\r\nFile: <b>x</b>"));
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(seen.modal);
    // CR LF breaks the line on screen; markup in a path stays text.
    QCOMPARE(seen.text, QStringLiteral("Line one\n\nFile: <b>x</b>"));
}

// The notice comes over a main window the window manager has not placed yet: it opens in the
// middle of the screen, not over that window's corner, and takes the keyboard focus.
void tst_messages::noticeOpensCentredWithTheFocus()
{
    QWidget main;
    main.resize(278, 340);
    // Centred over this window, the box would have its middle near (139, 170), well away from the
    // middle of a usual screen.
    main.move(0, 0);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QRect frame;
    QPoint centre;
    bool focused = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        // Activation arrives as an event, so this keeps the loop turning until the box is active;
        // position and focus are read only then.
        QTRY_VERIFY(QApplication::activeWindow() == box);
        frame = box->frameGeometry();
        centre = box->screen()->availableGeometry().center();
        focused =
            QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == box;
        box->accept();
    });
    tessaline::ShowMessage(&main, MessageKind::Notice,
                           QStringLiteral("For Internal Use ONLY!!! Do NOT Distribute."));
    // A default QRect is invalid, so this fails if the lambda left early.
    QVERIFY(frame.isValid());
    // Whole-pixel centres round down: on a screen 1920 wide (centre 959), a box 300 wide starting
    // at 809 has its centre at 958.
    QVERIFY2(qAbs(frame.center().x() - centre.x()) <= 1 &&
                 qAbs(frame.center().y() - centre.y()) <= 1,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4, screen centre %5,%6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(centre.x())
                            .arg(centre.y())));
    QVERIFY(focused);
}

QTEST_MAIN(tst_messages)
#include "tst_messages.moc"
