// The detail window: its controls, and how it turns the lookup's results into their contents.
#include "ui/frmDetail.h"

#include "data/database.h"
#include "data/entries.h"
#include "lookup/brand_lists.h"
#include "lookup/lookup_state.h"
#include "lookup/record_view.h"
#include "lookup/supplies.h"
#include "ui/bridge/codec.h"
#include "ui/copy_details.h"
#include "ui/details.h"
#include "ui/lists/entry_combo.h"
#include "ui/lists/entry_list_accessible.h"
#include "ui/lists/entry_model.h"
#include "ui/lists/list_text.h"
#include "ui/lists/record_order.h"
#include "ui/look/controls.h"
#include "ui/look/labels.h"
#include "ui/look/palette.h"
#include "ui/look/window_look.h"
#include "ui/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <utility>

namespace {
const QColor kWhite(255, 255, 255);
const QColor kHighlight(0, 192, 0);
const QColor kForeColour(0x40, 0x40, 0x40);
constexpr int kTimer1Interval = 50; // ms

// The brand rows' layout: row s sits kBrandRowStep below row 0.
constexpr int kFirstBrandListTop = 29;
constexpr int kBrandRowStep = 25;
constexpr int kBrandLabelDrop = 5; // a label's top below its list's

void SetHighlighted(QComboBox* list, bool highlighted)
{
    tessaline::SetMatchState(list, highlighted);
    const QColor colour = highlighted ? kHighlight : kWhite;
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, colour);
    list->setPalette(palette);
    if (QLineEdit* edit = list->lineEdit()) {
        QPalette editPalette = edit->palette();
        editPalette.setColor(QPalette::Base, colour);
        edit->setPalette(editPalette);
    }
}
// What a request found, as a reader says it when the window opens: the matches and the brand
// lists that hold them ("3 matches: Vemra 2, Orsek 1"), or the product a by-record request shows.
QString FoundDescription(const mdlJorv::BrandListsResult& result)
{
    std::size_t total = 0;
    QStringList lists;
    for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
        const std::size_t count = result.lists[slot].entries.size();
        if (result.lists[slot].highlighted && count > 0) {
            total += count;
            lists.append(tessaline::FromBytes(mdlJorv::kBrandSlots[slot].brandLine) +
                         QLatin1Char(' ') + QString::number(count));
        }
    }
    if (total > 0) {
        return QString::number(total) +
               (total == 1 ? QStringLiteral(" match: ") : QStringLiteral(" matches: ")) +
               lists.join(QStringLiteral(", "));
    }
    if (result.recordToShow && result.heading) {
        return tessaline::FromBytes(*result.heading);
    }
    return QStringLiteral("No matches");
}
} // namespace

frmDetail::frmDetail(const mdlJorv::Database& db, mdlJorv::LookupState& state, QWidget* mainWindow,
                     std::shared_ptr<tessaline::PendingRanks> ranks)
    : QWidget(nullptr), m_db(db), m_state(state), m_main(mainWindow), m_ranks(std::move(ranks))
{
    tessaline::SetUpOpenedWindow(this, "frmDetail", QStringLiteral("Tessaline"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kForeColour);
    setPalette(palette);

    // Each brand slot's label, list and handlers, in the slot order of kBrandSlots.
    struct BrandRow
    {
        const char* label;
        const char* list;
        void (frmDetail::*click)(int);
        void (frmDetail::*dropDown)();
    };
    const std::array<BrandRow, mdlJorv::kBrandCount> brandRows{{
        {"Label1", "cboDetailVem", &frmDetail::cboDetailVem_Click,
         &frmDetail::cboDetailVem_DropDown},
        {"Label2", "cboDetailOrs", &frmDetail::cboDetailOrs_Click,
         &frmDetail::cboDetailOrs_DropDown},
        {"Label4", "cboDetailQui", &frmDetail::cboDetailQui_Click,
         &frmDetail::cboDetailQui_DropDown},
        {"Label5", "cboDetailFen", &frmDetail::cboDetailFen_Click,
         &frmDetail::cboDetailFen_DropDown},
    }};

    using tessaline::MakeEntryList;
    using tessaline::MakeLabel;
    using tessaline::MakeTextBox;
    for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
        const BrandRow& row = brandRows[slot];
        const QString caption = tessaline::FromBytes(mdlJorv::kBrandSlots[slot].brandLine);
        const int top = kFirstBrandListTop + kBrandRowStep * static_cast<int>(slot);
        m_brandLabels[slot] =
            MakeLabel(this, row.label, caption, {9, top + kBrandLabelDrop, 71, 16});
        m_brandLists[slot] = MakeEntryList(this, row.list, caption, {84, top, 184, 21});
        connect(m_brandLists[slot], &tessaline::EntryCombo::entryChosen, this, row.click);
        connect(m_brandLists[slot], &tessaline::EntryCombo::dropDown, this, row.dropDown);
    }
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Prod Code"), {9, 134, 71, 16});
    txtDetailProd =
        MakeTextBox(this, "txtDetailProd", QStringLiteral("Prod Code"), {84, 129, 184, 21});
    Label6 = MakeLabel(this, "Label6", QStringLiteral("Group"), {9, 159, 71, 16});
    txtDetailGroup =
        MakeTextBox(this, "txtDetailGroup", QStringLiteral("Group"), {84, 154, 184, 21});
    lblDetailDevn = MakeLabel(this, "lblDetailDevn", QStringLiteral("Dev Name"), {9, 184, 71, 16});
    txtDetailDevn =
        MakeTextBox(this, "txtDetailDevn", QStringLiteral("Dev Name"), {84, 179, 184, 21});
    // The window's fore colour is its own; its labels keep the ordinary text colour.
    std::vector<QLabel*> labels(m_brandLabels.begin(), m_brandLabels.end());
    labels.insert(labels.end(), {Label3, Label6, lblDetailDevn});
    for (QLabel* label : labels) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText,
                              tessaline::FixedPalette().color(QPalette::WindowText));
        label->setPalette(labelPalette);
    }

    cboAux = MakeEntryList<tessaline::AuxCombo>(this, "cboAux",
                                                QStringLiteral("Supplies and accessories"),
                                                {39, 210, 208, 21}, tessaline::EditField::None);
    txtDetailList = tessaline::MakeListTextBox(
        this, "txtDetailList", QStringLiteral("Supplies or accessories"), {6, 237, 262, 70});
    cmdPFSA =
        tessaline::MakeButton(this, "cmdPFSA", QStringLiteral("&Lifecycle"), {135, 312, 64, 22});
    cmdBack = tessaline::MakeButton(this, "cmdBack", QStringLiteral("&Back"), {204, 312, 64, 22});
    tessaline::LinkLabels(this);
    // The brand names, code, group, development name (shown in the internal edition only) and
    // the supplies or accessories shown; the text box's own breaks in long words are no text.
    tessaline::AddCopyDetailsAction(this, [this] {
        return tessaline::FieldLines(this) + QLatin1Char('\n') +
               txtDetailList->toPlainText().remove(QChar(0x200B));
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kTimer1Interval);

    setTabOrder(txtDetailProd, txtDetailGroup);
    setTabOrder(txtDetailGroup, txtDetailDevn);
    QWidget* previous = txtDetailDevn;
    for (tessaline::EntryCombo* list : m_brandLists) {
        setTabOrder(previous, list);
        previous = list;
    }
    setTabOrder(previous, txtDetailList);
    setTabOrder(txtDetailList, cmdBack);
    setTabOrder(cmdBack, cboAux);
    setTabOrder(cboAux, cmdPFSA);

    connect(cboAux, &tessaline::EntryCombo::entryChosen, this, &frmDetail::cboAux_Click);
    connect(cboAux, &tessaline::EntryCombo::dropDown, this, &frmDetail::cboAux_DropDown);
    connect(Timer1, &QTimer::timeout, this, &frmDetail::Timer1_Timer);
    connect(cmdPFSA, &QPushButton::clicked, this, &frmDetail::cmdPFSA_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmDetail::cmdBack_Click);
}

frmDetail::~frmDetail() = default;

void frmDetail::Form_Load()
{
    // Open exactly over the main window.
    if (m_main) {
        move(m_main->pos());
    }
    // The development name is filled in either edition but shown only in the internal one.
    if (m_db.edition() == mdlJorv::Edition::External) {
        lblDetailDevn->hide();
        txtDetailDevn->hide();
    }
    // Start from no heading, empty white lists and empty texts.
    m_state.lifecycleHeading.clear();
    for (tessaline::EntryCombo* list : m_brandLists) {
        tessaline::FillRecords(list, std::vector<mdlJorv::RecordRef>{});
        SetHighlighted(list, false);
    }
    ClearRecordTexts();
    ClearListText();
    txtDetailProd->setFocus(Qt::OtherFocusReason);

    // Each list in one batch.
    const mdlJorv::BrandListsResult result = mdlJorv::BuildBrandLists(m_state, m_db);
    for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
        const mdlJorv::BrandList& source = result.lists[slot];
        tessaline::FillRecords(m_brandLists[slot],
                               tessaline::SortedBrandEntries(m_ranks.get(), slot, source.entries));
        if (source.highlighted) {
            SetHighlighted(m_brandLists[slot], true);
        }
    }

    // Said by the window and by the product code, which has the focus as the window opens.
    const QString found = FoundDescription(result);
    setAccessibleDescription(found);
    txtDetailProd->setAccessibleDescription(found);

    // A single record to show: its view, then its names in the edit fields, then its heading.
    if (result.recordToShow) {
        ApplyRecordView(mdlJorv::ShowRecord(m_state, m_db, *result.recordToShow));
        if (result.editTexts) {
            for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
                tessaline::SetEditText(m_brandLists[slot],
                                       tessaline::FromBytes((*result.editTexts)[slot]));
            }
        }
        if (result.heading) {
            m_state.lifecycleHeading = *result.heading;
        }
    }

    // The message comes over the window, which stays open with its empty lists.
    if (result.noMatch) {
        show();
        // The bytes searched for stand in for characters the code page lacks: the message
        // quotes the text as it was typed.
        const QString typed = m_modelSearchTyped.isNull()
                                  ? tessaline::FromBytes(m_state.modelSearchText)
                                  : m_modelSearchTyped;
        tessaline::ShowMessage(this, tessaline::MessageKind::Error, tessaline::NoMatchText(typed));
    }
}

void frmDetail::ClearRecordTexts()
{
    txtDetailProd->clear();
    txtDetailGroup->clear();
    txtDetailDevn->clear();
}

void frmDetail::ApplyRecordView(const mdlJorv::RecordView& view)
{
    txtDetailProd->setText(tessaline::FromBytes(view.productText));
    txtDetailGroup->setText(tessaline::FromBytes(view.groupText));
    txtDetailDevn->setText(tessaline::FromBytes(view.devNameText));
    ClearListText();
    tessaline::FillInOrder(cboAux, view.auxEntries);
    cboAux->setCurrentIndex(view.auxSelection);
    // A selection the program makes is chosen like one of the user's.
    if (view.auxSelection >= 0) {
        cboAux_Click(view.auxSelection);
    }
    Timer1->start();
}

void frmDetail::BrandListClick(std::size_t slot, int index)
{
    const std::optional<mdlJorv::RecordRef> entry =
        tessaline::ChosenRecord(m_brandLists[slot], index);
    if (!entry) {
        return;
    }
    ApplyRecordView(mdlJorv::ShowRecord(m_state, m_db, entry->record));
    std::string text;
    mdlJorv::WriteRecordEntry(text, entry->label, entry->record);
    m_state.lifecycleHeading = mdlJorv::ModelHeading(text);
}

// Opening any brand list clears what the record shown put on screen; the lookup state, the
// auxiliary list and the supplies text stay as they are.
void frmDetail::BrandListDropDown()
{
    for (tessaline::EntryCombo* list : m_brandLists) {
        tessaline::SetEditText(list, QString());
    }
    ClearRecordTexts();
}

void frmDetail::cboDetailVem_Click(int index)
{
    BrandListClick(0, index);
}

void frmDetail::cboDetailOrs_Click(int index)
{
    BrandListClick(1, index);
}

void frmDetail::cboDetailQui_Click(int index)
{
    BrandListClick(2, index);
}

void frmDetail::cboDetailFen_Click(int index)
{
    BrandListClick(3, index);
}

void frmDetail::cboDetailVem_DropDown()
{
    BrandListDropDown();
}

void frmDetail::cboDetailOrs_DropDown()
{
    BrandListDropDown();
}

void frmDetail::cboDetailQui_DropDown()
{
    BrandListDropDown();
}

void frmDetail::cboDetailFen_DropDown()
{
    BrandListDropDown();
}

void frmDetail::cboAux_Click(int index)
{
    const std::optional<std::string> text = tessaline::ChosenAuxEntry(cboAux, index);
    if (!text) {
        return;
    }
    mdlJorv::AuxEntry entry = mdlJorv::ParseAuxEntry(*text);
    m_auxBrandCode = std::move(entry.brandCode);
    m_auxSupplySet = std::move(entry.supplySet);
    // A heading entry (kind space) leaves the text as it is.
    if (entry.kind == mdlJorv::kSuppliesKind) {
        ShowListText(mdlJorv::ListSupplies(m_db, m_auxBrandCode, m_auxSupplySet));
    } else if (entry.kind == mdlJorv::kAccessoriesKind) {
        ShowListText(mdlJorv::ListAccessories(m_db, m_auxBrandCode, m_auxSupplySet));
    }
}

// The box is filled without taking the focus: its items are also its description and that of
// the list that chose them, which a reader announces where the focus is.
void frmDetail::ShowListText(std::string text)
{
    const QString items = tessaline::FromBytes(mdlJorv::ListedItems(text));
    tessaline::SetListText(txtDetailList, std::move(text));
    txtDetailList->setAccessibleDescription(items);
    cboAux->setAccessibleDescription(items);
}

void frmDetail::ClearListText()
{
    txtDetailList->clear();
    txtDetailList->setAccessibleDescription(QString());
    cboAux->setAccessibleDescription(QString());
}

void frmDetail::cboAux_DropDown()
{
    ClearListText();
}

// Choosing an entry leaves its whole text (and record number) in the edit field; the bare model
// names of the record replace it once the event loop has run.
void frmDetail::Timer1_Timer()
{
    Timer1->stop();
    const std::array<std::string, mdlJorv::kBrandCount> names =
        mdlJorv::ModelNames(m_state.currentRecord);
    for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
        tessaline::SetEditText(m_brandLists[slot], tessaline::FromBytes(names[slot]));
    }
}

void frmDetail::cmdPFSA_Click()
{
    emit lifecycleRequested();
}

void frmDetail::cmdBack_Click()
{
    close();
    emit backRequested();
}

void frmDetail::closeEvent(QCloseEvent* event)
{
    Form_QueryUnload();
    event->accept();
}

void frmDetail::Form_QueryUnload()
{
    emit closing();
}
