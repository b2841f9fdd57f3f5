#pragma once
// The layout and keyboard order checks that every window's test runs over its own table.
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <initializer_list>

namespace testsupport {
/// Where a control sits, its font size and its caption (empty for controls without one).
struct LayoutRow
{
    const char* name;
    QRect geometry;
    qreal pointSize;
    const char* caption;
};

/// One data row a control, tagged with its name: its geometry, point size and caption.
inline void AddLayoutRows(std::initializer_list<LayoutRow> rows)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<QString>("caption");
    for (const LayoutRow& row : rows) {
        QTest::newRow(row.name) << row.name << row.geometry << row.pointSize << row.caption;
    }
}

/// Checks the current data row's control of `w`, and the window's caption and client size.
template <typename Window> void CheckLayout(Window* w, const QString& windowCaption)
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(qreal, pointSize);
    QFETCH(QString, caption);

    QCOMPARE(w->windowTitle(), windowCaption);
    QCOMPARE(w->size(), QSize(278, 340));
    QWidget* control = w->template findChild<QWidget*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().pointSizeF(), pointSize);
    QVERIFY(control->font().bold());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        if (name != "lblAvailMain") {
            QVERIFY(label->alignment() & Qt::AlignRight);
        }
        // A caption on one line fits its box, whichever face the system found.
        if (!label->wordWrap()) {
            QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(caption) <= label->width());
        }
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

/// Tabs through `window` from the focus it has, checking that the focus visits `order`.
inline void CheckKeyboardOrder(QWidget* window, const QStringList& order)
{
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        // An editable combo box's focus sits in its edit field.
        if (focus->parentWidget() != window && qobject_cast<QComboBox*>(focus->parentWidget())) {
            focus = focus->parentWidget();
        }
        visited.append(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
}
} // namespace testsupport
