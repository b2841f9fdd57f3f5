#pragma once
// The main window: loading the data file and the four ways to ask for a product.
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace mdlJorv {
class Database;
struct LookupState;
} // namespace mdlJorv

namespace tessaline {
class EntryCombo;
class StartLoad;
} // namespace tessaline

class QCloseEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

/// The window the program starts with: it loads the data file and turns the user's choice of a
/// group, product code or development name, or a typed model prefix, into a request written
/// into the lookup state.
class frmMain : public QWidget
{
    Q_OBJECT
public:
    /// Builds the controls; the data file is looked for in `programDir`.
    frmMain(mdlJorv::Database& db, mdlJorv::LookupState& state, std::filesystem::path programDir,
            QWidget* parent = nullptr);
    ~frmMain() override;

    /// Start-up: open and read the data file, fill the lists. False when the data file could not be
    /// opened: the "Error" box has been shown and the program must end.
    bool Form_Load();

    /// Makes Form_Load take the file work that `load` began ahead instead of doing it itself.
    void TakeStartFrom(tessaline::StartLoad* load) { m_startLoad = load; }

    /// Moves the keyboard focus into the search field; does nothing when the window or the field
    /// cannot take it.
    void FocusSearchField();

    /// The model search text of the last Search as typed; the lookup state holds its bytes,
    /// which stand in for a character the code page lacks.
    const QString& modelSearchTyped() const { return m_modelSearchTyped; }

signals:
    /// A request has been written into the lookup state: the detail window is to be shown.
    void detailRequested();
    /// The window is about to close (Form_QueryUnload).
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override; // runs Form_QueryUnload
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void lstGroupSearch_Click();
    void cboProdSearch_Click(int index);
    void cboDevnSearch_Click(int index);
    void cmdModelSearch_Click();
    void cmdClear_Click();
    void cmdDBvers_Click();
    void cmdExit_Click();

private:
    QLabel* Label1;
    QListWidget* lstGroupSearch;
    QLineEdit* txtModelSearch;
    QPushButton* cmdModelSearch;
    QLabel* Label3;
    tessaline::EntryCombo* cboProdSearch;
    QLabel* lblMainDevn;
    tessaline::EntryCombo* cboDevnSearch;
    QPushButton* cmdDBvers;
    QPushButton* cmdClear;
    QPushButton* cmdExit;
    QLabel* Label2;

    bool LoadDatabase();
    void Form_QueryUnload();
    void RequestRecord(const tessaline::EntryCombo* list, int index);

    mdlJorv::Database& m_db;
    mdlJorv::LookupState& m_state;
    std::filesystem::path m_programDir;
    std::vector<std::string> m_groups; // the group list's bytes, row by row
    QString m_modelSearchTyped;        // the text of the last Search, as typed
    bool m_pressSelected = false;      // the mouse press under way changed the group selection
    tessaline::StartLoad* m_startLoad = nullptr;
};
