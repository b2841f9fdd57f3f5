// The lifecycle window: its controls and the figures it shows.
#include "ui/frmAvail.h"

#include "data/database.h"
#include "lookup/lifecycle.h"
#include "lookup/lookup_state.h"
#include "ui/bridge/clock.h"
#include "ui/bridge/codec.h"
#include "ui/bridge/qtlocale.h"
#include "ui/copy_details.h"
#include "ui/details.h"
#include "ui/look/caption_style.h"
#include "ui/look/controls.h"
#include "ui/look/fonts.h"
#include "ui/look/labels.h"
#include "ui/look/window_look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The taller labels hold two lines.
const tessaline::LabelLook kTwoLines{.fit = tessaline::CaptionFit::Wrapped};
} // namespace

// Only builds the controls; the boxes stay empty until Form_Load is called. `db` and `state` are
// kept as references and must outlive the window. It has no parent, so the main window does not
// own it, and m_main turns null if the main window is deleted first.
frmAvail::frmAvail(const mdlJorv::Database& db, mdlJorv::LookupState& state, QWidget* mainWindow,
                   mdlJorv::FileDateOrder dateOrder)
    : QWidget(nullptr), m_db(db), m_state(state), m_main(mainWindow), m_dateOrder(dateOrder)
{
    tessaline::SetUpOpenedWindow(this, "frmAvail",
                                 QStringLiteral("Parts and Support Availability"));

    // Set up by hand, since MakeLabel aligns to the top and draws no frame, while the heading is
    // centred in a box.
    lblAvailMain = new QLabel(this);
    lblAvailMain->setObjectName(QStringLiteral("lblAvailMain"));
    lblAvailMain->setGeometry(12, 24, 256, 19);
    lblAvailMain->setFont(tessaline::TahomaFont(tessaline::kControlPoints));
    lblAvailMain->setAlignment(Qt::AlignCenter);
    lblAvailMain->setTextFormat(Qt::PlainText); // a model name is never markup
    lblAvailMain->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblAvailMain->setLineWidth(1);
    lblAvailMain->setAccessibleName(QStringLiteral("Heading"));
    lblAvailMain->setStyle(tessaline::CaptionStyle());

    // Each caption serves twice, as the label's text and as the accessible name of its box, so the
    // two cannot differ.
    const QString id = QStringLiteral("Introduction Date");
    const QString dd = QStringLiteral("Discontinuance Date");
    const QString fpa = QStringLiteral("Final Parts Assured Availability Date");
    const QString tpa = QStringLiteral("Termination of Parts Availability Date");
    const QString ffs = QStringLiteral("Final Assured Field Support Date");
    const QString tsd = QStringLiteral("Time since Discontinued (Years)");
    const QString aop = QStringLiteral("Age of Product (Years)");
    const QString ys = QStringLiteral("Years Supported");
    using tessaline::MakeLabel;
    using tessaline::MakeTextBox;
    // Labels end at x 170 or 173, just short of the boxes at 177. A one-line label starts 3 below
    // the top of its box (51 and 48), a two-line label 9 or 12 above it (99 and 111). The labels'
    // tops also set the order of the copied lines, so a moved label can move its line.
    Label1 = MakeLabel(this, "Label1", id, {51, 51, 119, 16});
    txtAvailID = MakeTextBox(this, "txtAvailID", id, {177, 48, 91, 21});
    Label2 = MakeLabel(this, "Label2", dd, {30, 75, 140, 16});
    txtAvailDD = MakeTextBox(this, "txtAvailDD", dd, {177, 72, 91, 21});
    Label3 = MakeLabel(this, "Label3", fpa, {21, 99, 149, 34}, kTwoLines);
    txtAvailFPA = MakeTextBox(this, "txtAvailFPA", fpa, {177, 111, 91, 21});
    Label4 = MakeLabel(this, "Label4", tpa, {27, 141, 143, 31}, kTwoLines);
    txtAvailTPA = MakeTextBox(this, "txtAvailTPA", tpa, {177, 150, 91, 21});
    Label5 = MakeLabel(this, "Label5", ffs, {15, 180, 155, 34}, kTwoLines);
    txtAvailFFS = MakeTextBox(this, "txtAvailFFS", ffs, {177, 192, 91, 21});
    lblAvailTSD = MakeLabel(this, "lblAvailTSD", tsd, {18, 222, 152, 34}, kTwoLines);
    txtAvailTSD = MakeTextBox(this, "txtAvailTSD", tsd, {177, 231, 91, 21});
    lblAvailAOP = MakeLabel(this, "lblAvailAOP", aop, {21, 264, 152, 16});
    txtAvailAOP = MakeTextBox(this, "txtAvailAOP", aop, {177, 261, 91, 21});
    Label6 = MakeLabel(this, "Label6", ys, {54, 288, 119, 16});
    txtAvailYS = MakeTextBox(this, "txtAvailYS", ys, {177, 285, 91, 21});

    cmdABack = tessaline::MakeButton(this, "cmdABack", QStringLiteral("&Back"), {204, 312, 64, 22});
    // Needs all labels and boxes in place. FieldLines finds a figure through its label's buddy and
    // leaves out a label that has none.
    tessaline::LinkLabels(this);
    // The heading, then every label shown with its figure.
    tessaline::AddCopyDetailsAction(this, [this] {
        // Runs each time the entry is chosen, so it copies what the boxes hold at that moment.
        return lblAvailMain->text() + QLatin1Char('\n') + tessaline::FieldLines(this);
    });

    // Each call puts its second widget right after its first, so the chain has to be built from
    // the front. Tab goes from Back down the boxes in screen order and skips hidden ones: in the
    // external edition txtAvailFFS leads to txtAvailYS.
    setTabOrder(cmdABack, txtAvailID);
    setTabOrder(txtAvailID, txtAvailDD);
    setTabOrder(txtAvailDD, txtAvailFPA);
    setTabOrder(txtAvailFPA, txtAvailTPA);
    setTabOrder(txtAvailTPA, txtAvailFFS);
    setTabOrder(txtAvailFFS, txtAvailTSD);
    setTabOrder(txtAvailTSD, txtAvailAOP);
    setTabOrder(txtAvailAOP, txtAvailYS);

    connect(cmdABack, &QPushButton::clicked, this, &frmAvail::cmdABack_Click);
}

// The controls are children of the window and are deleted with it.
frmAvail::~frmAvail() = default;

// Fills the window the constructor built: place, focus, hidden spans, then the figures.
void frmAvail::Form_Load()
{
    // Open exactly over the main window, the focus on Back.
    if (m_main) {
        // pos() and move() both count the window frame, so the two frames coincide. Without a main
        // window the position is left alone.
        move(m_main->pos());
    }
    // The window need not be on screen yet: Qt gives Back the focus once the window becomes
    // active.
    cmdABack->setFocus(Qt::OtherFocusReason);
    // The two spans are computed in either edition but shown only in the internal one.
    if (m_db.edition() == mdlJorv::Edition::External) {
        // The label goes with its box, or a caption without a figure would remain. Hiding them
        // also keeps both spans out of the copied details.
        lblAvailTSD->hide();
        lblAvailAOP->hide();
        txtAvailTSD->hide();
        txtAvailAOP->hide();
    }
    // A failed step leaves its figure and all later ones empty, so every box can be filled.
    const mdlJorv::LifecycleFigures figures = mdlJorv::ComputeLifecycle(
        m_state, tessaline::Today(), tessaline::SystemDateLocale(), m_dateOrder);
    lblAvailMain->setText(tessaline::FromBytes(figures.heading));
    // The heading is no stop of the Tab order: the window and Back, which has the focus, say
    // which product the figures are for.
    setAccessibleDescription(lblAvailMain->text());
    // Read back from the label, so this has to follow its setText.
    cmdABack->setAccessibleDescription(lblAvailMain->text());
    txtAvailID->setText(tessaline::FromBytes(figures.introductionDate));
    txtAvailDD->setText(tessaline::FromBytes(figures.discontinuanceDate));
    txtAvailFPA->setText(tessaline::FromBytes(figures.finalPartsAvailability));
    txtAvailTPA->setText(tessaline::FromBytes(figures.partsTermination));
    txtAvailFFS->setText(tessaline::FromBytes(figures.finalFieldSupport));
    // In the external edition this box and the next are filled while hidden.
    txtAvailTSD->setText(tessaline::FromBytes(figures.timeSinceDiscontinued));
    txtAvailAOP->setText(tessaline::FromBytes(figures.ageOfProduct));
    txtAvailYS->setText(tessaline::FromBytes(figures.yearsSupported));
}

void frmAvail::cmdABack_Click()
{
    // The window is off the screen before the receiver of the signal shows the next one. Deletion
    // on close is deferred to the event loop, so the object still exists for the emit. Closing the
    // window by other means does not send backRequested.
    close();
    emit backRequested();
}
