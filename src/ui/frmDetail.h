#pragma once
// The detail window: a record's names under the four brand lines and its supplies.
#include "data/record.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace mdlJorv {
class Database;
struct LookupState;
struct RecordView;
} // namespace mdlJorv

namespace tessaline {
class EntryCombo;
class PendingRanks;
} // namespace tessaline

class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

/// The cross-reference window: the four brand lists built from the lookup state's request, the
/// product code, group and development name of the current record, its auxiliary list and the
/// supplies or accessories chosen there.
class frmDetail : public QWidget
{
    Q_OBJECT
public:
    /// Builds the controls; `mainWindow` gives the position to open at, `ranks` (where given)
    /// the order of `db`'s model names. Deletes itself on close.
    frmDetail(const mdlJorv::Database& db, mdlJorv::LookupState& state, QWidget* mainWindow,
              std::shared_ptr<tessaline::PendingRanks> ranks = {});
    ~frmDetail() override;

    /// Fills the window from the lookup state's current request. When the prefix search found
    /// nothing it displays the window first and then shows the "Error" box.
    void Form_Load();

    /// The model search text as the user typed it, for the no-match message; without it the
    /// message quotes the lookup state's bytes.
    void SetModelSearchTyped(const QString& typed) { m_modelSearchTyped = typed; }

    /// Brand code and supply set of the auxiliary entry chosen last.
    const std::string& auxBrandCode() const { return m_auxBrandCode; }
    const std::string& auxSupplySet() const { return m_auxSupplySet; }

signals:
    /// Lifecycle was pressed.
    void lifecycleRequested();
    /// Back was pressed and the window has closed: the main window is to be shown.
    void backRequested();
    /// The window is about to close (Form_QueryUnload): the main window's search field is to
    /// take the keyboard focus.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override; // runs Form_QueryUnload

private slots:
    void cboDetailVem_Click(int index);
    void cboDetailOrs_Click(int index);
    void cboDetailQui_Click(int index);
    void cboDetailFen_Click(int index);
    void cboDetailVem_DropDown();
    void cboDetailOrs_DropDown();
    void cboDetailQui_DropDown();
    void cboDetailFen_DropDown();
    void cboAux_Click(int index);
    void cboAux_DropDown();
    void Timer1_Timer();
    void cmdPFSA_Click();
    void cmdBack_Click();

private:
    void Form_QueryUnload();
    void BrandListClick(std::size_t slot, int index);
    void BrandListDropDown();
    void ApplyRecordView(const mdlJorv::RecordView& view);
    void ClearRecordTexts();
    void ShowListText(std::string text);
    void ClearListText();

    // One label and one list per brand slot, in the slot order of kBrandSlots.
    std::array<QLabel*, mdlJorv::kBrandCount> m_brandLabels{};
    std::array<tessaline::EntryCombo*, mdlJorv::kBrandCount> m_brandLists{};
    QLabel* Label3;
    QLineEdit* txtDetailProd;
    QLabel* Label6;
    QLineEdit* txtDetailGroup;
    QLabel* lblDetailDevn;
    QLineEdit* txtDetailDevn;
    tessaline::EntryCombo* cboAux;
    QPlainTextEdit* txtDetailList;
    QPushButton* cmdPFSA;
    QPushButton* cmdBack;
    QTimer* Timer1;

    const mdlJorv::Database& m_db;
    mdlJorv::LookupState& m_state;
    QPointer<QWidget> m_main;
    std::shared_ptr<tessaline::PendingRanks> m_ranks;
    std::string m_auxBrandCode;
    std::string m_auxSupplySet;
    QString m_modelSearchTyped;
};
