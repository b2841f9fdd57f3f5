#include "ui/frmDetail.h"

#include "data/database.h"
#include "data/entries.h"
#include "data/record.h"
#include "lookup/brand_lists.h"
#include "lookup/lookup_state.h"
#include "lookup/record_view.h"
#include "lookup/supplies.h"
#include "ui/codec.h"
#include "ui/combos.h"
#include "ui/controls.h"
#include "ui/look.h"
#include "ui/messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <optional>
#include <utility>

namespace {
const QColor kWhite(255, 255, 255);
const QColor kHighlight(0, 192, 0);
const QColor kForeColour(0x40, 0x40, 0x40);
constexpr int kTimer1Interval = 50; // ms

// A drop-down list without edit field opens as wide as its longest entry text, and auxiliary
// entries carry 59 spaces and a tail behind their labels: keep the list as wide as the box.
class AuxCombo : public tessaline::EntryCombo
{
public:
    using EntryCombo::EntryCombo;
    void showPopup() override
    {
        EntryCombo::showPopup();
        QWidget* popup = view()->window();
        if (popup == window() || !popup->isVisible())
            return;
        const QRect shown = popup->geometry();
        popup->setGeometry(mapToGlobal(QPoint(0, 0)).x(), shown.y(), width(), shown.height());
    }
};

// Characters of one word after which the text box is given a place to break it.
constexpr qsizetype kLongestUnbrokenWord = 200;

// Supplies and accessories texts break their lines with CR LF; the text box wants bare LF.
// A word too long for a line is wrapped anywhere, but Qt looks for the word's end anew for every
// line it makes, which takes minutes for a word of a megabyte: an invisible zero-width space
// every so often in such a word keeps that search short. Words of real lists never reach it.
QString ListText(std::string_view bytes)
{
    QString text = tessaline::FromBytes(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QString broken;
    qsizetype run = 0;
    for (const QChar c : std::as_const(text)) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongestUnbrokenWord) {
            if (broken.isEmpty())
                broken.reserve(text.size() + text.size() / kLongestUnbrokenWord);
            broken += QChar(0x200B);
            run = 1;
        }
        broken += c;
    }
    return broken.size() > text.size() ? broken : text;
}
} // namespace

frmDetail::frmDetail(mdlJorv::Database& db, mdlJorv::LookupState& state, QWidget* mainWindow)
    : QWidget(nullptr), m_db(db), m_state(state), m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmDetail"));
    setAttribute(Qt::WA_DeleteOnClose);
    tessaline::ApplyWindowLook(this, QStringLiteral("Tessaline"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kForeColour);
    setPalette(palette);

    using tessaline::MakeEntryList;
    using tessaline::MakeLabel;
    using tessaline::MakeTextBox;
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Vemra"), {9, 34, 71, 16});
    cboDetailVem = MakeEntryList(this, "cboDetailVem", QStringLiteral("Vemra"), {84, 29, 184, 21});
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Orsek"), {9, 59, 71, 16});
    cboDetailOrs = MakeEntryList(this, "cboDetailOrs", QStringLiteral("Orsek"), {84, 54, 184, 21});
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Quindamor"), {9, 84, 71, 16});
    cboDetailQui =
        MakeEntryList(this, "cboDetailQui", QStringLiteral("Quindamor"), {84, 79, 184, 21});
    Label5 = MakeLabel(this, "Label5", QStringLiteral("Fendry"), {9, 109, 71, 16});
    cboDetailFen =
        MakeEntryList(this, "cboDetailFen", QStringLiteral("Fendry"), {84, 104, 184, 21});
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
    for (QLabel* label : {Label1, Label2, Label4, Label5, Label3, Label6, lblDetailDevn}) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText,
                              QApplication::palette().color(QPalette::WindowText));
        label->setPalette(labelPalette);
    }

    cboAux = MakeEntryList<AuxCombo>(this, "cboAux", QStringLiteral("Supplies and accessories"),
                                     {39, 210, 208, 21}, tessaline::EditField::None);

    txtDetailList = new QPlainTextEdit(this);
    txtDetailList->setObjectName(QStringLiteral("txtDetailList"));
    txtDetailList->setGeometry(6, 237, 262, 70);
    txtDetailList->setFont(tessaline::TahomaFont(tessaline::kControlPoints));
    txtDetailList->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtDetailList->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtDetailList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDetailList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDetailList->setTabChangesFocus(true);
    txtDetailList->setAccessibleName(QStringLiteral("Supplies or accessories"));

    cmdPFSA =
        tessaline::MakeButton(this, "cmdPFSA", QStringLiteral("&Lifecycle"), {135, 312, 64, 22});
    cmdBack = tessaline::MakeButton(this, "cmdBack", QStringLiteral("&Back"), {204, 312, 64, 22});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(kTimer1Interval);

    setTabOrder(txtDetailProd, txtDetailGroup);
    setTabOrder(txtDetailGroup, txtDetailDevn);
    setTabOrder(txtDetailDevn, cboDetailVem);
    setTabOrder(cboDetailVem, cboDetailOrs);
    setTabOrder(cboDetailOrs, cboDetailQui);
    setTabOrder(cboDetailQui, cboDetailFen);
    setTabOrder(cboDetailFen, txtDetailList);
    setTabOrder(txtDetailList, cmdBack);
    setTabOrder(cmdBack, cboAux);
    setTabOrder(cboAux, cmdPFSA);

    connect(cboDetailVem, &tessaline::EntryCombo::entryChosen, this,
            &frmDetail::cboDetailVem_Click);
    connect(cboDetailOrs, &tessaline::EntryCombo::entryChosen, this,
            &frmDetail::cboDetailOrs_Click);
    connect(cboDetailQui, &tessaline::EntryCombo::entryChosen, this,
            &frmDetail::cboDetailQui_Click);
    connect(cboDetailFen, &tessaline::EntryCombo::entryChosen, this,
            &frmDetail::cboDetailFen_Click);
    connect(cboDetailVem, &tessaline::EntryCombo::dropDown, this,
            &frmDetail::cboDetailVem_DropDown);
    connect(cboDetailOrs, &tessaline::EntryCombo::dropDown, this,
            &frmDetail::cboDetailOrs_DropDown);
    connect(cboDetailQui, &tessaline::EntryCombo::dropDown, this,
            &frmDetail::cboDetailQui_DropDown);
    connect(cboDetailFen, &tessaline::EntryCombo::dropDown, this,
            &frmDetail::cboDetailFen_DropDown);
    connect(cboAux, &tessaline::EntryCombo::entryChosen, this, &frmDetail::cboAux_Click);
    connect(cboAux, &tessaline::EntryCombo::dropDown, this, &frmDetail::cboAux_DropDown);
    connect(Timer1, &QTimer::timeout, this, &frmDetail::Timer1_Timer);
    connect(cmdPFSA, &QPushButton::clicked, this, &frmDetail::cmdPFSA_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmDetail::cmdBack_Click);
}

frmDetail::~frmDetail() = default;

void frmDetail::Form_Load()
{
    const std::array<QComboBox*, mdlJorv::kBrandCount> lists{cboDetailVem, cboDetailOrs,
                                                             cboDetailQui, cboDetailFen};
    // 1. Open exactly over the main window.
    if (m_main)
        move(m_main->pos());
    // 2. The development name is filled in either edition but shown only in the internal one.
    if (m_db.edition() == mdlJorv::Edition::External) {
        lblDetailDevn->hide();
        txtDetailDevn->hide();
    }
    // 3. to 5.
    m_state.lifecycleHeading.clear();
    for (QComboBox* list : lists) {
        tessaline::FillSorted(list, {});
        SetHighlighted(list, false);
    }
    txtDetailProd->clear();
    txtDetailGroup->clear();
    txtDetailDevn->clear();
    txtDetailList->clear();
    txtDetailProd->setFocus(Qt::OtherFocusReason);

    // 6. Each list in one batch.
    const mdlJorv::BrandListsResult result = mdlJorv::BuildBrandLists(m_state, m_db);
    for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
        const mdlJorv::BrandList& source = result.lists[slot];
        tessaline::FillSorted(lists[slot], tessaline::RecordEntryTexts(source.entries));
        if (source.highlighted)
            SetHighlighted(lists[slot], true);
    }

    // 7.
    if (result.recordToShow) {
        ApplyRecordView(mdlJorv::ShowRecord(m_state, m_db, *result.recordToShow));
        if (result.editTexts) {
            for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot)
                tessaline::SetEditText(lists[slot],
                                       tessaline::FromBytes((*result.editTexts)[slot]));
        }
        if (result.heading)
            m_state.lifecycleHeading = *result.heading;
    }

    // 8. The message comes over the window, which stays open with its empty lists.
    if (result.noMatch) {
        show();
        tessaline::ShowMessage(
            this, tessaline::MessageKind::Error,
            tessaline::FromBytes(mdlJorv::NoMatchMessage(m_state.modelSearchText)));
    }
}

void frmDetail::SetHighlighted(QComboBox* list, bool highlighted)
{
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

void frmDetail::ApplyRecordView(const mdlJorv::RecordView& view)
{
    txtDetailProd->setText(tessaline::FromBytes(view.productText));
    txtDetailGroup->setText(tessaline::FromBytes(view.groupText));
    txtDetailDevn->setText(tessaline::FromBytes(view.devNameText));
    txtDetailList->clear();
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(view.auxEntries.size()));
    for (const std::string& entry : view.auxEntries)
        entries.append(tessaline::FromBytes(entry));
    tessaline::FillInOrder(cboAux, entries);
    cboAux->setCurrentIndex(view.auxSelection);
    // A selection the program makes is chosen like one of the user's.
    if (view.auxSelection >= 0)
        cboAux_Click(view.auxSelection);
    Timer1->start();
}

void frmDetail::BrandListClick(QComboBox* list, int index)
{
    if (index < 0)
        return;
    // Entry texts are decoded from the data's bytes, and the code page gives every one back.
    const std::optional<std::string> entry = tessaline::ToBytes(list->itemText(index));
    if (!entry)
        return;
    const std::optional<std::int16_t> record = mdlJorv::RecordNumberOf(*entry);
    if (!record)
        return;
    ApplyRecordView(mdlJorv::ShowRecord(m_state, m_db, *record));
    m_state.lifecycleHeading = mdlJorv::ModelHeading(*entry);
}

void frmDetail::cboDetailVem_Click(int index)
{
    BrandListClick(cboDetailVem, index);
}

void frmDetail::cboDetailOrs_Click(int index)
{
    BrandListClick(cboDetailOrs, index);
}

void frmDetail::cboDetailQui_Click(int index)
{
    BrandListClick(cboDetailQui, index);
}

void frmDetail::cboDetailFen_Click(int index)
{
    BrandListClick(cboDetailFen, index);
}

// Opening any brand list clears what the record shown put on screen; the lookup state, the
// auxiliary list and the supplies text stay as they are.
void frmDetail::BrandListDropDown()
{
    for (QComboBox* list : {cboDetailVem, cboDetailOrs, cboDetailQui, cboDetailFen})
        tessaline::SetEditText(list, QString());
    txtDetailProd->clear();
    txtDetailGroup->clear();
    txtDetailDevn->clear();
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
    if (index < 0)
        return;
    const std::optional<std::string> text = tessaline::ToBytes(cboAux->itemText(index));
    if (!text)
        return;
    mdlJorv::AuxEntry entry = mdlJorv::ParseAuxEntry(*text);
    m_auxBrandCode = std::move(entry.brandCode);
    m_auxSupplySet = std::move(entry.supplySet);
    // A heading entry (kind space) leaves the text as it is.
    if (entry.kind == mdlJorv::kSuppliesKind)
        txtDetailList->setPlainText(
            ListText(mdlJorv::ListSupplies(m_db, m_auxBrandCode, m_auxSupplySet)));
    else if (entry.kind == mdlJorv::kAccessoriesKind)
        txtDetailList->setPlainText(
            ListText(mdlJorv::ListAccessories(m_db, m_auxBrandCode, m_auxSupplySet)));
}

void frmDetail::cboAux_DropDown()
{
    txtDetailList->clear();
}

// Choosing an entry leaves its whole text (and record number) in the edit field; the bare model
// names of the record replace it once the event loop has run.
void frmDetail::Timer1_Timer()
{
    Timer1->stop();
    const std::array<QComboBox*, mdlJorv::kBrandCount> lists{cboDetailVem, cboDetailOrs,
                                                             cboDetailQui, cboDetailFen};
    const std::array<std::string, mdlJorv::kBrandCount> names =
        mdlJorv::ModelNames(m_state.currentRecord);
    for (std::size_t slot = 0; slot < mdlJorv::kBrandCount; ++slot) {
        tessaline::SetEditText(lists[slot], tessaline::FromBytes(names[slot]));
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
