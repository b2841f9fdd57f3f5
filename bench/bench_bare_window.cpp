// The baseline of bench/startup.sh: a bare Qt window of the main window's size with the same
// kinds of controls (labels, a list box, a text box, buttons, two editable combo boxes), empty,
// with Qt's default look. It reads no file and opens no resource; it shows itself and waits.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(278, 340);
    new QLabel(QStringLiteral("Group:"), &window);
    auto* list = new QListWidget(&window);
    list->setGeometry(8, 50, 261, 95);
    auto* label2 = new QLabel(QStringLiteral("Model:"), &window);
    label2->move(10, 168);
    auto* text = new QLineEdit(&window);
    text->setGeometry(60, 163, 126, 21);
    auto* search = new QPushButton(QStringLiteral("&Search"), &window);
    search->setGeometry(207, 162, 61, 22);
    auto* label3 = new QLabel(QStringLiteral("Product Code"), &window);
    label3->move(10, 208);
    for (const int top : {228, 279}) {
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setGeometry(10, top, 206, 21);
    }
    auto* label4 = new QLabel(QStringLiteral("Development Name"), &window);
    label4->move(10, 258);
    int left = 9;
    for (const char* caption : {"&DB Version", "&Clear", "&Exit"}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setGeometry(left, 312, 64, 22);
        left += 97;
    }
    window.show();
    return app.exec();
}
