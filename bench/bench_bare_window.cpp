// The baseline of the whole-process timings: a bare Qt window with the main window's controls
// at their places (four labels, the group list box, the model text box, five buttons, two
// editable combo boxes), its grey back colour and its font: Wine's Tahoma registered the same
// way when fontconfig does not know it, bold, at the same point sizes. It reads no file, loads
// no picture or icon and holds no entries; it shows itself and waits.
//
//   bench_bare_window [--rows]
//
// With --rows its group list holds the 66 rows of the typical benchmark file (tessaline_generate
// --models 1000, seed 1), its first eight as that file gives them: a baseline that also draws the
// rows the program draws, so that what the program costs beyond drawing its data shows.

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace {
constexpr qreal kCaptionPoints = 9.75;
constexpr qreal kControlPoints = 8.25;

QFont Tahoma(qreal points)
{
    static const bool registered = [] {
        if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
        return QFontDatabase::hasFamily(QStringLiteral("Tahoma"));
    }();
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(true);
    if (!registered)
        font.setStretch(QFont::Condensed);
    return font;
}

QLabel* Label(QWidget* window, const char* caption, const QRect& geometry)
{
    auto* label = new QLabel(QString::fromLatin1(caption), window);
    label->setGeometry(geometry);
    label->setFont(Tahoma(kCaptionPoints));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    return label;
}

void Button(QWidget* window, const char* caption, const QRect& geometry, qreal points)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), window);
    button->setGeometry(geometry);
    button->setFont(Tahoma(points));
    button->setAutoDefault(false);
}

QComboBox* Combo(QWidget* window, const QRect& geometry)
{
    auto* combo = new QComboBox(window);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setGeometry(geometry);
    combo->setFont(Tahoma(kControlPoints));
    return combo;
}

// The typical file's first groups, in its order; the rest only fill the list to its length.
QStringList TypicalRows()
{
    QStringList rows{"Projectors 56",     "Scanners 35", "Dot Matrix 1",
                     "Label Printers 37", "Scanners 29", "Inkjet Printers 16",
                     "Laser Printers 35", "Copiers 11"};
    for (int i = static_cast<int>(rows.size()); i < 66; ++i)
        rows.append(QStringLiteral("Copiers %1").arg(i));
    return rows;
}
} // namespace

int main(int argc, char* argv[])
{
    const bool withRows = argc > 1 && QByteArray(argv[1]) == "--rows";
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(278, 340);

    Label(&window, "Group:", {8, 30, 46, 16});
    auto* list = new QListWidget(&window);
    list->setGeometry(8, 50, 261, 95);
    list->setFont(Tahoma(kControlPoints));
    list->setUniformItemSizes(true);
    if (withRows)
        list->addItems(TypicalRows());
    Label(&window, "Model:", {10, 168, 46, 16});
    auto* text = new QLineEdit(&window);
    text->setGeometry(60, 163, 126, 21);
    text->setFont(Tahoma(kControlPoints));
    Button(&window, "&Search", {207, 162, 61, 22}, kCaptionPoints);
    Label(&window, "Product Code", {10, 208, 101, 16});
    Combo(&window, {10, 228, 206, 21});
    // Made and hidden, as the external edition's main window does with its development names.
    Label(&window, "Development Name", {10, 258, 131, 16})->hide();
    Combo(&window, {9, 279, 259, 21})->hide();
    Button(&window, "&DB Version", {9, 312, 82, 22}, kControlPoints);
    Button(&window, "&Clear", {102, 312, 67, 22}, kControlPoints);
    Button(&window, "&Exit", {204, 312, 64, 22}, kControlPoints);
    window.show();
    return app.exec();
}
