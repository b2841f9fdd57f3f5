#pragma once
// A small data file and the way to search it, for the tests of the windows on a desktop.
#include "support/program.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

#include <string>
#include <vector>

namespace testsupport {
/// A model name of 86 characters, past what an entry's label holds.
inline const std::string kLongModelName = "L81" + std::string(78, 'z') + "-tail";

/// Records 0 to 3: P-1 with three brand names, supplies for its Vemra model and dates; P-2;
/// P-3 under the long name; P-4 whose name starts as the long one does.
inline std::vector<std::string> DesktopLines()
{
    return {
        HeaderLine("1.0"),
        ModelLine(Model{.product = "P-1",
                        .names = {"A100", "B100", "", "D100"},
                        .supplySets = {"S1", "S2", "", ""},
                        .devName = "Dev One",
                        .group = "Laser",
                        .introduced = "3/15/1999",
                        .discontinued = "6/30/2004",
                        .partsTerminated = "6/30/2011"}),
        ModelLine(Model{.product = "P-2", .names = {"C200", "", "", ""}, .group = "Inkjet"}),
        ModelLine(Model{.product = "P-3", .names = {kLongModelName, "", "", ""}, .group = "Long"}),
        ModelLine(Model{.product = "P-4", .names = {"L81x", "", "", ""}, .group = "Long"}),
        SuppliesLine("VEM", "S1", "T-1", "Toner, black"),
        SuppliesLine("VEM", "S1", "D-1", "Drum"),
    };
}

/// Puts `text` into the main window's search field and clicks Search.
inline void SearchFor(Program& p, const QString& text)
{
    Find<QLineEdit>(p.main, "txtModelSearch")->setText(text);
    QTest::mouseClick(Find<QWidget>(p.main, "cmdModelSearch"), Qt::LeftButton);
}
} // namespace testsupport
