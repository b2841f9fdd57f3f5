// The main window: its controls, the start-up load and the requests it writes.
#include "ui/frmMain.h"

#include "data/database.h"
#include "data/entries.h"
#include "data/text.h"
#include "lookup/lookup_state.h"
#include "ui/bridge/codec.h"
#include "ui/lists/entry_combo.h"
#include "ui/lists/entry_model.h"
#include "ui/lists/first_arrow.h"
#include "ui/lists/row_delegate.h"
#include "ui/look/controls.h"
#include "ui/look/fonts.h"
#include "ui/look/labels.h"
#include "ui/look/window_look.h"
#include "ui/messages.h"
#include "ui/startup/start_load.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

using mdlJorv::Edition;
using mdlJorv::SearchMode;

namespace {
// Characters of a group the group list draws: many times what its box shows.
constexpr std::size_t kLongestShownGroup = 1000;
// Characters of the database version the "DB Version" box shows.
constexpr std::size_t kLongestShownVersion = 1000;

const QString kCaption = QStringLiteral("Tessaline");
const QString kNotice = QStringLiteral("For Internal Use ONLY!!! Do NOT Distribute.");
const QString kEmptySearch = QStringLiteral("Enter 1 or more characters in Search Field.");
// Captions on the left, drawn as they are over the window's own back colour.
const tessaline::LabelLook kLabelLook{
    .side = Qt::AlignLeft, .fit = tessaline::CaptionFit::AsIs, .named = true};

// The path decoded as Qt decodes file names: a name that is not UTF-8 (an old Latin-1
// directory) shows with replacement characters, where a conversion to UTF-16 would throw.
QString PathText(const std::filesystem::path& path)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}
} // namespace

frmMain::frmMain(mdlJorv::Database& db, mdlJorv::LookupState& state,
                 std::filesystem::path programDir, QWidget* parent)
    : QWidget(parent), m_db(db), m_state(state), m_programDir(std::move(programDir))
{
    setObjectName(QStringLiteral("frmMain"));
    tessaline::ApplyWindowLook(this, kCaption);

    using tessaline::MakeButton;
    using tessaline::MakeLabel;
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Group:"), {8, 30, 46, 16}, kLabelLook);
    lstGroupSearch = new QListWidget(this);
    lstGroupSearch->setObjectName(QStringLiteral("lstGroupSearch"));
    lstGroupSearch->setGeometry(8, 50, 261, 95);
    lstGroupSearch->setFont(tessaline::TahomaFont(tessaline::kControlPoints));
    lstGroupSearch->setSortingEnabled(false);
    lstGroupSearch->setSelectionMode(QAbstractItemView::SingleSelection);
    lstGroupSearch->setUniformItemSizes(true);
    lstGroupSearch->setAccessibleName(QStringLiteral("Group"));
    lstGroupSearch->setItemDelegate(new tessaline::RowDelegate(lstGroupSearch));
    tessaline::SelectFirstOnFirstArrow(lstGroupSearch);

    Label2 = MakeLabel(this, "Label2", QStringLiteral("Model:"), {10, 168, 46, 16}, kLabelLook);
    txtModelSearch =
        tessaline::MakeTextBox(this, "txtModelSearch", QStringLiteral("Model"), {60, 163, 126, 21});
    cmdModelSearch = MakeButton(this, "cmdModelSearch", QStringLiteral("&Search"),
                                {207, 162, 61, 22}, tessaline::kCaptionPoints);

    Label3 =
        MakeLabel(this, "Label3", QStringLiteral("Product Code"), {10, 208, 101, 16}, kLabelLook);
    cboProdSearch = tessaline::MakeEntryList(this, "cboProdSearch", QStringLiteral("Product Code"),
                                             {10, 228, 206, 21});
    lblMainDevn = MakeLabel(this, "lblMainDevn", QStringLiteral("Development Name"),
                            {10, 258, 131, 16}, kLabelLook);
    cboDevnSearch = tessaline::MakeEntryList(this, "cboDevnSearch",
                                             QStringLiteral("Development Name"), {9, 279, 259, 21});
    for (QLabel* label : {Label1, Label2, Label3, lblMainDevn}) {
        label->setAutoFillBackground(true); // the window's back colour, inherited
    }

    cmdDBvers = MakeButton(this, "cmdDBvers", QStringLiteral("&DB Version"), {9, 312, 82, 22});
    cmdClear = MakeButton(this, "cmdClear", QStringLiteral("&Clear"), {102, 312, 67, 22});
    cmdExit = MakeButton(this, "cmdExit", QStringLiteral("&Exit"), {204, 312, 64, 22});
    tessaline::LinkLabels(this);

    setTabOrder(lstGroupSearch, txtModelSearch);
    setTabOrder(txtModelSearch, cmdModelSearch);
    setTabOrder(cmdModelSearch, cboProdSearch);
    setTabOrder(cboProdSearch, cboDevnSearch);
    setTabOrder(cboDevnSearch, cmdDBvers);
    setTabOrder(cmdDBvers, cmdClear);
    setTabOrder(cmdClear, cmdExit);
    lstGroupSearch->setFocus();

    connect(lstGroupSearch, &QListWidget::itemSelectionChanged, this, [this] {
        m_pressSelected = true;
        lstGroupSearch_Click();
    });
    // Clicking the entry that is already selected chooses it again, as after going back from
    // the detail window; a click that changed the selection has made its request already.
    lstGroupSearch->viewport()->installEventFilter(this);
    connect(lstGroupSearch, &QListWidget::itemClicked, this, [this] {
        if (!m_pressSelected) {
            lstGroupSearch_Click();
        }
    });
    connect(cboProdSearch, &tessaline::EntryCombo::entryChosen, this,
            &frmMain::cboProdSearch_Click);
    connect(cboDevnSearch, &tessaline::EntryCombo::entryChosen, this,
            &frmMain::cboDevnSearch_Click);
    connect(cmdModelSearch, &QPushButton::clicked, this, &frmMain::cmdModelSearch_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmMain::cmdClear_Click);
    connect(cmdDBvers, &QPushButton::clicked, this, &frmMain::cmdDBvers_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
}

frmMain::~frmMain() = default;

bool frmMain::Form_Load()
{
    // Until the data is read the edition counts as not internal.
    if (!m_state.databaseLoaded || m_db.edition() != Edition::Internal) {
        lblMainDevn->hide();
        cboDevnSearch->hide();
    }
    if (!m_state.databaseLoaded) {
        tessaline::SetEditText(cboProdSearch, QString());
        tessaline::SetEditText(cboDevnSearch, QString());
        if (!LoadDatabase()) {
            return false;
        }
        m_state.databaseLoaded = true;
    }
    return true;
}

bool frmMain::LoadDatabase()
{
    const mdlJorv::OpenResult opened =
        m_startLoad != nullptr ? m_startLoad->Opened() : mdlJorv::OpenDatabase(m_db, m_programDir);
    if (!opened.ok) {
        tessaline::ShowMessage(
            this, tessaline::MessageKind::Error,
            QString::fromStdString(mdlJorv::OpenFailureMessage(opened.reason, m_programDir)));
        return false;
    }
    // The internal edition greets the user over the window before its lists fill.
    if (m_db.edition() == Edition::Internal) {
        lblMainDevn->show();
        cboDevnSearch->show();
        show();
        tessaline::ShowMessage(this, tessaline::MessageKind::Notice, kNotice);
    }

    lstGroupSearch->clear();
    cboProdSearch->clear();
    cboDevnSearch->clear();
    std::optional<tessaline::MainLists> ahead =
        m_startLoad != nullptr ? m_startLoad->TakeLists() : std::nullopt;
    tessaline::MainLists lists =
        ahead ? *std::move(ahead)
              : tessaline::PrepareMainLists(mdlJorv::ReadDatabase(m_db), QLocale());
    // A file that could not be held in memory ends the program as one that cannot be opened,
    // rather than show an empty database.
    if (m_db.readError()) {
        tessaline::ShowMessage(
            this, tessaline::MessageKind::Error,
            QString::fromStdString(mdlJorv::ReadFailureMessage(m_db.readError(), m_db.path())));
        return false;
    }

    QStringList groups;
    groups.reserve(static_cast<qsizetype>(lists.groups.size()));
    for (const std::string_view group : lists.groups) {
        // The list lays out an entry's whole text at every paint, so a group of megabytes would
        // stall it; beyond what the box can show a group is drawn cut. Requests read the bytes
        // in m_groups, which stay whole; they are the window's own, not views into the database.
        groups.push_back(tessaline::FromBytes(group.substr(0, kLongestShownGroup)));
    }
    lstGroupSearch->addItems(groups);
    m_groups.assign(lists.groups.begin(), lists.groups.end());
    tessaline::FillRecords(cboProdSearch, std::move(lists.products));
    tessaline::FillRecords(cboDevnSearch, std::move(lists.devNames));
    return true;
}

void frmMain::lstGroupSearch_Click()
{
    const QList<QListWidgetItem*> selected = lstGroupSearch->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = lstGroupSearch->row(selected.front());
    if (row < 0 || static_cast<std::size_t>(row) >= m_groups.size()) {
        return;
    }
    m_state.currentGroup = m_groups[static_cast<std::size_t>(row)];
    m_state.searchMode = SearchMode::ByGroup;
    emit detailRequested();
}

void frmMain::cboProdSearch_Click(int index)
{
    RequestRecord(cboProdSearch, index);
}

void frmMain::cboDevnSearch_Click(int index)
{
    RequestRecord(cboDevnSearch, index);
}

void frmMain::RequestRecord(const tessaline::EntryCombo* list, int index)
{
    const std::optional<mdlJorv::RecordRef> entry = tessaline::ChosenRecord(list, index);
    if (!entry) {
        return;
    }
    m_state.selectedRecord = entry->record;
    m_state.searchMode = SearchMode::ByRecord;
    emit detailRequested();
}

void frmMain::cmdModelSearch_Click()
{
    // Stored before it is tested: a refused search still leaves its text behind.
    m_modelSearchTyped = txtModelSearch->text();
    m_state.modelSearchText = tessaline::SearchBytes(m_modelSearchTyped);
    if (mdlJorv::IsBlank(m_state.modelSearchText)) {
        tessaline::ShowMessage(this, tessaline::MessageKind::Error, kEmptySearch);
        txtModelSearch->setFocus();
        return;
    }
    m_state.searchMode = SearchMode::ByModelPrefix;
    emit detailRequested();
}

void frmMain::cmdClear_Click()
{
    txtModelSearch->clear();
    cboProdSearch->setCurrentIndex(-1);
    tessaline::SetEditText(cboProdSearch, QString());
    cboDevnSearch->setCurrentIndex(-1);
    tessaline::SetEditText(cboDevnSearch, QString());
    // Removing the selection raises lstGroupSearch_Click, which finds none and requests nothing.
    lstGroupSearch->clearSelection();
    lstGroupSearch->selectionModel()->clearCurrentIndex();
    txtModelSearch->setFocus();
}

void frmMain::cmdDBvers_Click()
{
    // A box lays out its whole text, and a header of megabytes would stall it for minutes: the
    // version is shown up to a length no real one comes near.
    const std::string_view version =
        std::string_view(m_db.version()).substr(0, kLongestShownVersion);
    // The file as an administrator finds it: the one a link beside the program points to.
    const QString text = QStringLiteral("Database Version: ") + tessaline::FromBytes(version) +
                         QStringLiteral("\r\n\r\nFile: ") +
                         PathText(mdlJorv::LinkedFile(m_db.path()));
    tessaline::ShowMessage(this, tessaline::MessageKind::DbVersion, text);
}

// Ends the event loop at once; the windows still open are destroyed afterwards without closing.
void frmMain::cmdExit_Click()
{
    QCoreApplication::exit(EXIT_SUCCESS);
}

void frmMain::FocusSearchField()
{
    if (isVisible() && txtModelSearch->isVisible() && txtModelSearch->isEnabled()) {
        activateWindow();
        txtModelSearch->setFocus(Qt::OtherFocusReason);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstGroupSearch->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_pressSelected = false;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    event->accept();
}

void frmMain::Form_QueryUnload()
{
    emit closing();
}
