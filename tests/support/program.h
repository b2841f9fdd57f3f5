#pragma once
// The program in a test: its directory, data files and windows, and the ways to drive them.
#include "data/database.h"
#include "lookup/lookup_state.h"
#include "support/data_dir.h"
#include "support/message_recorder.h"
#include "support/record_lines.h"
#include "support/widgets.h"
#include "ui/frmAvail.h"
#include "ui/frmDetail.h"
#include "ui/frmMain.h"
#include "ui/lists/entry_combo.h"
#include "ui/window_set.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {
/// Which data files a program directory holds.
struct DataFiles
{
    bool internal = false;
    bool external = false;
};

/// The windows a Program builds: the main window alone (its requests only recorded), or with
/// the window set, as the program's entry builds them.
enum class Windows { MainOnly, All };

/// What a Program does with the boxes its start-up shows.
enum class StartUpBoxes { Kept, PutAside };

/// A program directory with its data files and the main window over it. Every box is recorded,
/// the start-up ones included, and every request of the main window.
struct Program
{
    /// The data files `files`, each holding `lines`, and the windows asked for; nothing loaded
    /// or shown yet.
    Program(DataFiles files, const std::vector<std::string>& lines, Windows built)
        : Program(files, Text(FileBytes(lines)), built)
    {
    }
    /// The data files `files`, each holding `bytes` exactly; nothing loaded or shown yet.
    Program(DataFiles files, std::string_view bytes, Windows built)
    {
        if (files.internal) {
            dataFile = dir.Write(mdlJorv::kInternalFileName, bytes);
        }
        if (files.external) {
            dataFile = dir.Write(mdlJorv::kExternalFileName, bytes);
        }
        main = std::make_unique<frmMain>(db, state, dir.path());
        requests = std::make_unique<QSignalSpy>(main.get(), &frmMain::detailRequested);
        if (built == Windows::All) {
            windows = std::make_unique<tessaline::WindowSet>(db, state, *main);
        }
    }
    /// The program as its entry starts it (main window, window set, Form_Load, shown) over the
    /// edition's data file holding `bytes` exactly.
    Program(mdlJorv::Edition edition, std::string_view bytes,
            StartUpBoxes startUpBoxes = StartUpBoxes::Kept)
        : Program(FilesOf(edition), bytes, Windows::All)
    {
        loaded = main->Form_Load();
        main->show();
        if (startUpBoxes == StartUpBoxes::PutAside) {
            boxes.clear();
        }
    }
    /// Likewise, the data file holding `lines`, each ended by CR LF.
    Program(mdlJorv::Edition edition, const std::vector<std::string>& lines,
            StartUpBoxes startUpBoxes = StartUpBoxes::Kept)
        : Program(edition, Text(FileBytes(lines)), startUpBoxes)
    {
    }
    ~Program()
    {
        windows.reset();
        main.reset();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Shows the main window as the program's entry does and waits until it takes keys.
    bool Shown()
    {
        main->show();
        return QTest::qWaitForWindowActive(main.get());
    }

    frmDetail* detail() const { return windows->detail(); }
    frmAvail* avail() const { return windows->avail(); }

    MessageRecorder boxes;
    DataDir dir;
    std::filesystem::path dataFile; // the one written last
    mdlJorv::Database db;
    mdlJorv::LookupState state;
    std::unique_ptr<frmMain> main;
    std::unique_ptr<QSignalSpy> requests;
    std::unique_ptr<tessaline::WindowSet> windows;
    bool loaded = false;

private:
    static DataFiles FilesOf(mdlJorv::Edition edition)
    {
        return {.internal = edition == mdlJorv::Edition::Internal,
                .external = edition == mdlJorv::Edition::External};
    }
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

/// The labels of a combo box's entries, in its order.
inline QStringList Labels(const QComboBox* combo)
{
    QStringList labels;
    for (int i = 0; i < combo->count(); ++i) {
        labels.append(tessaline::ItemLabel(combo, i));
    }
    return labels;
}

/// Chooses the entry drawn as `label` from the drop-down, as a user does with the keyboard.
inline void Choose(QComboBox* combo, const QString& label)
{
    ChooseFromDropDown(combo, static_cast<int>(Labels(combo).indexOf(label)));
}

/// Types `text` into the main window's emptied search field and clicks Search.
inline void Search(Program& p, const QString& text)
{
    QLineEdit* field = Find<QLineEdit>(p.main, "txtModelSearch");
    field->clear();
    Type(field, text);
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
