#pragma once
// The lifecycle window: the parts and support availability of the product shown last.
#include "lookup/dates.h"

#include <QPointer>
#include <QWidget>

namespace mdlJorv {
class Database;
struct LookupState;
} // namespace mdlJorv

class QLabel;
class QLineEdit;
class QPushButton;

/// The parts and support availability of the current record: the heading chosen in the detail
/// window and the eight lifecycle figures, computed once when the window is created.
class frmAvail : public QWidget
{
    Q_OBJECT
public:
    /// Builds the controls; `mainWindow` gives the position to open at, `dateOrder` is the order
    /// of the database's own dates. Deletes itself on close.
    frmAvail(const mdlJorv::Database& db, mdlJorv::LookupState& state, QWidget* mainWindow,
             mdlJorv::FileDateOrder dateOrder);
    ~frmAvail() override;

    /// Computes the figures with today's date, the user's locale and the database's date order
    /// and puts them on screen,
    /// leaving the boxes after a failing step empty.
    void Form_Load();

signals:
    /// Back was pressed and the window has closed: the detail window is to be shown.
    void backRequested();

private slots:
    void cmdABack_Click();

private:
    QLabel* lblAvailMain;
    QLabel* Label1;
    QLineEdit* txtAvailID;
    QLabel* Label2;
    QLineEdit* txtAvailDD;
    QLabel* Label3;
    QLineEdit* txtAvailFPA;
    QLabel* Label4;
    QLineEdit* txtAvailTPA;
    QLabel* Label5;
    QLineEdit* txtAvailFFS;
    QLabel* lblAvailTSD;
    QLineEdit* txtAvailTSD;
    QLabel* lblAvailAOP;
    QLineEdit* txtAvailAOP;
    QLabel* Label6;
    QLineEdit* txtAvailYS;
    QPushButton* cmdABack;

    const mdlJorv::Database& m_db;
    mdlJorv::LookupState& m_state;
    QPointer<QWidget> m_main;
    mdlJorv::FileDateOrder m_dateOrder;
};
