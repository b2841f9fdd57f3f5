#pragma once
#include "data/database.h"
#include "lookup/lookup_state.h"
#include "support/message_recorder.h"
#include "support/record_lines.h"
#include "support/temp_dir.h"
#include "support/widgets.h"
#include "ui/combos.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/window_set.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {
/// The program as its entry builds it (main window, window set, Form_Load, shown) over one data
/// file in a fresh program directory. Every box is recorded, the start-up ones included.
struct Program
{
    /// The data file of the edition holds `bytes` exactly.
    Program(mdlJorv::Edition edition, std::string_view bytes)
    {
        dataFile = dir.Write(edition == mdlJorv::Edition::Internal ? mdlJorv::kInternalFileName
                                                                   : mdlJorv::kExternalFileName,
                             bytes);
        main = std::make_unique<frmMain>(db, state, dir.path());
        windows = std::make_unique<tessaline::WindowSet>(db, state, *main);
        loaded = main->Form_Load();
        main->show();
    }
    /// The data file of the edition holds `lines`, each ended by CR LF.
    Program(mdlJorv::Edition edition, const std::vector<std::string>& lines)
        : Program(edition, Text(fixture::FileBytes(lines)))
    {
    }
    ~Program()
    {
        windows.reset();
        main.reset();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    frmDetail* detail() const { return windows->detail(); }
    frmAvail* avail() const { return windows->avail(); }

    MessageRecorder boxes;
    TempDir dir;
    std::filesystem::path dataFile;
    mdlJorv::Database db;
    mdlJorv::LookupState state;
    std::unique_ptr<frmMain> main;
    std::unique_ptr<tessaline::WindowSet> windows;
    bool loaded = false;

private:
    static std::string Text(const std::vector<char>& bytes) { return {bytes.begin(), bytes.end()}; }
};

/// Opens the drop-down, moves to `row` and presses Enter, as a user choosing with the keyboard.
inline void ChooseFromDropDown(QComboBox* combo, int row)
{
    QVERIFY(row >= 0 && row < combo->count());
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(combo->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
}

/// Types `text` into the main window's search field and clicks Search.
inline void Search(Program& p, const QString& text)
{
    Find<QLineEdit>(p.main, "txtModelSearch")->setText(text);
    QTest::mouseClick(Find<QPushButton>(p.main, "cmdModelSearch"), Qt::LeftButton);
}

/// The detail window's brand lists, slots A to D.
inline QList<QComboBox*> BrandLists(const frmDetail* w)
{
    return {Find<tessaline::EntryCombo>(w, "cboDetailVem"),
            Find<tessaline::EntryCombo>(w, "cboDetailOrs"),
            Find<tessaline::EntryCombo>(w, "cboDetailQui"),
            Find<tessaline::EntryCombo>(w, "cboDetailFen")};
}
} // namespace testsupport
