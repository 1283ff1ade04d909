/*
 * Shows the staves of the current line of music as rows of a list and lets the user change their
 * distances, the line's spacing and its top offset, with the score following each change. A press
 * on a distance cell places an edit and spin box over it; text and spin changes both end in Apply,
 * which reads the fields, replays the whole change as one operation and lays the pages out again.
 * Fields and members hold lengths in the shown unit, the score holds integers, and Kept mediates
 * between them. PostChangePrevNext opens the operation for a line and PreChangePrevNext or OnOK
 * finishes it, while OnCancel takes it back.
 */
#include "UI/SystemDialogs/ZAZSpacingDlg.h"

#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Mac/MacMFC/Widgets/VQQtStepSpinFilter.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"

#include "ui_ZAZSpacingDlg.h"

#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace vq {

namespace {

using SpacingForm = VQQtDialogUIImpl<Ui::CZAZSpacingDlg>;

// Score units per shown unit. Both describe the same length scale: a tenth of an inch is 2.54 mm,
// and 2.54 * 360 = 914.4.
constexpr double kMillimetre = 360.0;
constexpr double kTenthInch = 914.4;
// Combines kFlagNoRepaint, kFlagDots, kFlagNoDisabledSelection and kFlagRowColour: 0x10000 + 0x10
// + 0x04 + 0x01.
constexpr uint32_t kListFlags = 0x10015;
constexpr int kListBackground = 15;
// The spin box takes the cell's right-most pixels, the line edit the rest.
constexpr int kSpinWidth = 15;
// A distance at or below zero would collapse the staff; it is held at the smallest step the
// spin box gives, in the unit shown.
constexpr double kSmallestDistance = 0.1;
constexpr double kSmallestLineDistance = 0.01;

// Ties a spin box to its line edit. A spin box holds integers, so its position is the shown value
// times dScale: 3.9 at scale 10 is position 39.
struct Spin
{
    int nSpin;
    int nEdit;
    // The limits are positions, not shown values: 1 to 1000 means 0.1 to 100.0 at scale 10, but
    // 0.01 to 10.00 at scale 100.
    int nLow;
    int nHigh;
    double dScale;
    const char* pszFormat;
};

// The order is shared with the edits and spins arrays in CreateQtDialog and the values array in
// SetupSpins, which are matched by index. The three cell distances must stay first, because
// CreateQtDialog takes an index below 3 as a distance.
constexpr std::array<Spin, 5> kSpins = {{
    {CZAZSpacingDlg::kIdTopSpin, CZAZSpacingDlg::kIdTopDistance, 1, 1000, 10.0, "%.1lf"},
    {CZAZSpacingDlg::kIdBottomSpin, CZAZSpacingDlg::kIdBottomDistance, 1, 1000, 10.0, "%.1lf"},
    {CZAZSpacingDlg::kIdLineSpin, CZAZSpacingDlg::kIdLineDistance, 1, 1000, 100.0, "%.02f"},
    {CZAZSpacingDlg::kIdSpacingSpin, CZAZSpacingDlg::kIdSystemSpacing, 1, 100, 10.0, "%.1lf"},
    {CZAZSpacingDlg::kIdTopOffsetSpin, CZAZSpacingDlg::kIdTopOffset, -3200, 3200, 1.0, "%.0lf"},
}};

// The three cell editors: container, line edit and spin box of list columns 3, 4 and 5.
struct CellEditor
{
    // Counted from zero, as m_cell.x is. Columns 0 to 2 hold the number, name and abbreviation and
    // have no editor.
    int nColumn;
    int nWindow;
    int nEdit;
    int nSpin;
};

constexpr std::array<CellEditor, 3> kEditors = {{
    {3, CZAZSpacingDlg::kIdTopEditor, CZAZSpacingDlg::kIdTopDistance, CZAZSpacingDlg::kIdTopSpin},
    {4, CZAZSpacingDlg::kIdBottomEditor, CZAZSpacingDlg::kIdBottomDistance, CZAZSpacingDlg::kIdBottomSpin},
    {5, CZAZSpacingDlg::kIdLineEditor, CZAZSpacingDlg::kIdLineDistance, CZAZSpacingDlg::kIdLineSpin},
}};

// Adds a half and cuts the fraction: 3.937 at scale 10 becomes 39.87, then 39, then 3.9. Kept
// relies on the fields being filled through this same formula.
double RoundTo(double dValue, double dScale)
{
    return std::trunc(dValue * dScale + 0.5) / dScale;
}

// Replaces only zero and negative values; a small positive one such as 0.05 passes unchanged.
double AtLeast(double dValue, double dLowest)
{
    return dValue <= 0.0 ? dLowest : dValue;
}

// One staff's distances in score units, copied out of the line so that Apply still has them after
// it cancels the running operation.
struct Distances
{
    int32_t nTop;
    int32_t nBottom;
    int32_t nLine;
};

} // namespace

// Resizing the dialog ends an in-place edit: the editor would no longer sit over its cell.
class CZAZSpacingDlg::VQQtZAZSpacingDlg : public VQQtDialog
{
public:
    VQQtZAZSpacingDlg(VQQtDialogUI* pUI, QWidget* pParent, CZAZSpacingDlg* pDialog)
        : VQQtDialog(pUI, pParent, pDialog), m_pSpacing(pDialog)
    {}

protected:
    void resizeEvent(QResizeEvent* pEvent) override
    {
        VQQtDialog::resizeEvent(pEvent);
        // Resize events can come while the dialog is still being built. FinishEditMode exchanges
        // data with the controls and refills the list, so it has to wait until this widget is the
        // dialog's window and OnInitDialog has finished.
        if (m_pSpacing != nullptr && m_pSpacing->m_hWnd == this && m_pSpacing->m_bInitialised)
            m_pSpacing->FinishEditMode();
    }

private:
    CZAZSpacingDlg* m_pSpacing;
};

BEGIN_MESSAGE_MAP(CZAZSpacingDlg, CEMFPrevNextDialog)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CZAZSpacingDlg::CZAZSpacingDlg(CWnd* pParent) : CEMFPrevNextDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CZAZSpacingDlg::~CZAZSpacingDlg() = default;

// 3600 gives 10.0 with the metric setting and about 3.937 without it.
double CZAZSpacingDlg::ToShown(int32_t nValue, bool bCentimetres)
{
    return nValue / (bCentimetres ? kMillimetre : kTenthInch);
}

// The cast drops the fraction: 3.9 tenths of an inch is 3566.16 and becomes 3566.
int32_t CZAZSpacingDlg::FromShown(double dValue, bool bCentimetres)
{
    return static_cast<int32_t>(dValue * (bCentimetres ? kMillimetre : kTenthInch));
}

// Returns the stored value while the field still shows its rounded form, and converts the field
// otherwise. The exact comparison works because a parsed 3.9 and 39.0 / 10.0 are the same double;
// dScale must therefore match the number of decimals the field shows.
int32_t CZAZSpacingDlg::Kept(double dShown, double dScale, int32_t nStored) const
{
    // A length is shown rounded; read back it would move by up to half a step (3600 shown as
    // 3.9 tenths of an inch comes back as 3566), though nobody changed it.
    return RoundTo(Shown(nStored), dScale) == dShown ? nStored : ToScore(dShown);
}

// Looked up at each call, so a changed setting takes effect at once. Without an application object
// the answer is false, which means tenths of an inch.
bool CZAZSpacingDlg::Centimetres() const
{
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    return pSettings != nullptr && pSettings->GetPropertyValue_int(CPageInfo::kPropPageUnits) != 0;
}

// Builds the form and gives its widgets the control IDs by which GetDlgItem and the data exchange
// find them. The handlers connected here can fire before OnInitDialog is done, which is why they
// test m_bInitialised before applying anything.
VQQtDialog* CZAZSpacingDlg::CreateQtDialog()
{
    auto* pUI = new SpacingForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtZAZSpacingDlg(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CZAZSpacingDlg* pForm = pUI->Ui();
    SetControlID(pForm->listWidget, kIdList, 0);
    SetControlID(pForm->widgetTopDistance, kIdTopEditor, 0);
    SetControlID(pForm->widgetBottomDistance, kIdBottomEditor, 0);
    SetControlID(pForm->widgetLineDistance, kIdLineEditor, 0);
    QLineEdit* const edits[] = {pForm->lineEditTopDistance, pForm->lineEditBottomDistance, pForm->lineEditLineDistance,
                                pForm->lineEditSpacing, pForm->lineEditTopOffset};
    QSpinBox* const spins[] = {pForm->spinBoxTopDistance, pForm->spinBoxBottomDistance, pForm->spinBoxLineDistance,
                               pForm->spinBoxSpacing, pForm->spinBoxTopOffset};
    for (size_t i = 0; i < kSpins.size(); ++i) {
        SetControlID(edits[i], kSpins[i].nEdit, 0);
        SetControlID(spins[i], kSpins[i].nSpin, 0);
        edits[i]->installEventFilter(new VQQtStepSpinFilter(spins[i], edits[i]));
        const unsigned int nSpin = static_cast<unsigned int>(kSpins[i].nSpin);
        QObject::connect(spins[i], &QSpinBox::valueChanged, this, [this, nSpin] { OnRangeDeltaPos(nSpin); });
        const bool bDistance = i < 3;
        // textChanged also fires when the program sets the text. Code that fills the fields blocks
        // the edits' signals, or merely displaying a value would apply it to the score.
        QObject::connect(edits[i], &QLineEdit::textChanged, this, [this, bDistance] {
            if (bDistance)
                OnChangeDist();
            else
                OnChangeSysSpacing();
        });
    }
    SetControlID(pForm->comboBoxCopySettings, kIdCopyScope, 0);
    SetControlID(pForm->btnCopySettings, kIdCopy, kControlKindButton);
    QObject::connect(pForm->btnCopySettings, &QPushButton::clicked, this, [this] { OnCopyTo(); });
    pForm->prevNextLayout_2->addWidget(GetPrevNextWidget(), 0, 0);

    auto* pHeader = new LambdaEventFilter(pForm->widgetTab);
    // The list's columns follow the header labels, so they are measured again whenever the header
    // changes size. Returning false lets the event go on to the widget.
    pHeader->RegisterLambdaFilter(QEvent::Resize, [this](QObject*, QEvent*) {
        AdjustTabStops();
        return false;
    });
    pForm->widgetTab->installEventFilter(pHeader);
    // The list fills its container; the cell editors float above it there.
    QListWidget* pList = pForm->listWidget;
    QWidget* pHolder = pForm->listWidgetLayout;
    auto* pFollow = new LambdaEventFilter(pHolder);
    pFollow->RegisterLambdaFilter(QEvent::Resize, [pList, pHolder](QObject*, QEvent*) {
        pList->setGeometry(pHolder->rect());
        return false;
    });
    pHolder->installEventFilter(pFollow);
    return pDialog;
}

// Gives null for an unknown ID or a control without a widget. Callers may pass the result straight
// to qobject_cast, which turns null into null.
QWidget* CZAZSpacingDlg::Control(int nID)
{
    CWnd* pControl = GetDlgItem(nID);
    return pControl != nullptr ? pControl->m_hWnd : nullptr;
}

// The numbers exchanged here are in the shown unit; conversion to score units is left to Apply.
void CZAZSpacingDlg::DoDataExchange(CDataExchange* pDX)
{
    CEMFPrevNextDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdList, m_list);
    DDX_Text(pDX, kIdTopDistance, m_dTopDistance);
    DDX_Text(pDX, kIdBottomDistance, m_dBottomDistance);
    DDX_Text(pDX, kIdLineDistance, m_dLineDistance);
    DDX_Text(pDX, kIdSystemSpacing, m_dSystemSpacing);
    DDX_Text(pDX, kIdTopOffset, m_dTopOffset);
    DDX_CBIndex(pDX, kIdCopyScope, m_nCopyScope);
}

bool CZAZSpacingDlg::OnInitDialog()
{
    CEMFPrevNextDialog::OnInitDialog();
    // Asks for the presses that the message map hands to OnLButtonDown, where cell editing starts.
    RegisterForQtEvents({QEvent::MouseButtonPress});
    if (auto* pList = qobject_cast<QListWidget*>(Control(kIdList))) {
        // After the list has selected the row the dialog sees the press too.
        auto* pPass = new LambdaEventFilter(pList->viewport());
        pPass->RegisterLambdaFilter(QEvent::MouseButtonPress, [](QObject*, QEvent* pEvent) {
            pEvent->setAccepted(false);
            return false;
        });
        pList->viewport()->installEventFilter(pPass);
    }
    m_list.SetupCustomDrawing();
    m_list.ResetContent();
    m_list.SetTabStops(kTabs, m_anTabStops);
    m_list.SetFlags(kListFlags);
    m_list.SetListSysBkColor(kListBackground);
    m_list.SetRightMargin(0);
    DisplaySystem();
    // The ranges must be in place before PostChangePrevNext sets the positions, since a spin box
    // clamps what it is given. Setting a range can itself move the value, for example from 0 to 1,
    // so the signals are blocked to keep that from rewriting the edit.
    for (const Spin& spin : kSpins) {
        if (auto* pSpin = qobject_cast<QSpinBox*>(Control(spin.nSpin))) {
            const QSignalBlocker blocker(pSpin);
            pSpin->setRange(spin.nLow, spin.nHigh);
        }
    }
    // Has to precede PostChangePrevNext, which opens the first operation on it.
    m_pOperator = m_pScoreContext != nullptr ? m_pScoreContext->GetOperator() : nullptr;
    PostChangePrevNext();
    // Set last, so that changes caused by filling the controls are not applied to the score.
    m_bInitialised = true;
    return true;
}

// Loads the line that has become current. The cell distances are not read here; they are loaded
// when a cell is opened for editing.
void CZAZSpacingDlg::PostChangePrevNext()
{
    if (m_pOperator != nullptr)
        m_pOperator->BeginOperation(kSpacingName);
    if (m_pScoreContext != nullptr) {
        m_pScoreContext->ValidateIfStale();
        if (const CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem()) {
            m_dSystemSpacing = RoundTo(Shown(pLine->GetSystemDistance()), 10.0);
            // The same rounding as RoundTo with scale 1, which Kept uses to recognise an untouched
            // offset.
            m_dTopOffset = std::trunc(Shown(pLine->GetTopOffset()) + 0.5);
        }
    }
    DisplaySystem();
    {
        // Holds the edits' signals back until the end of this scope. Otherwise writing the first
        // field would start Apply, which reads all the fields back while the later ones still show
        // the previous line.
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (const Spin& spin : kSpins) {
            if (QWidget* pEdit = Control(spin.nEdit))
                blockers.push_back(std::make_unique<QSignalBlocker>(pEdit));
        }
        UpdateData(false);
    }
    SetupSpins();
}

// Completes work on the line being left, so its changes form an operation of their own. It always
// lets the move go ahead.
bool CZAZSpacingDlg::PreChangePrevNext()
{
    FinishEditMode();
    // Cleared after FinishEditMode, which still needs the row to restore the selection. If it were
    // kept, the next Apply would write the old row's distances into the same row of the new line.
    m_nEditedRow = -1;
    if (m_pOperator != nullptr)
        m_pOperator->FinishOperation();
    return true;
}

// Asks nothing, because changes are already in the score when the user moves on.
bool CZAZSpacingDlg::PreChangePrevNextWithAsk()
{
    return PreChangePrevNext();
}

// Rebuilds the rows in the order of GetStaves, so a row number is also the staff's index in the
// line; Apply and TryToBeginListEdit depend on that. Clearing the list also loses the selection,
// which FinishEditMode puts back.
void CZAZSpacingDlg::DisplaySystem()
{
    if (m_pScoreContext == nullptr)
        return;
    m_pScoreContext->Validate_Correct();
    const CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    m_list.ResetContent();
    if (pLine == nullptr)
        return;
    for (const CZAZStaff* pLineStaff : pLine->GetStaves()) {
        const int nRow = m_list.AddString(FormatItem(pLineStaff).GetString());
        m_list.EnableItem(nRow, true);
    }
}

// A line staff without a staff gives an empty text rather than no row, so the later rows keep
// their indices.
CString CZAZSpacingDlg::FormatItem(const CZAZStaff* pLineStaff) const
{
    const CStaff* pStaff = pLineStaff != nullptr ? pLineStaff->GetStaff() : nullptr;
    if (pStaff == nullptr)
        return CString();
    const CPart* pPart = m_pScoreContext != nullptr ? m_pScoreContext->GetCurrentPart() : nullptr;
    const CSystemManager* pManager = pPart != nullptr ? pPart->GetSystemManager() : nullptr;
    const int nRow = pManager != nullptr ? pManager->FindStaffPosition(pStaff) + 1 : 0;
    CString strRow;
    // Six tab-separated fields for columns 0 to 5. The distances use as many decimals as their
    // editors, so a cell reads the same before and during editing.
    strRow.Format("%i.\t%s\t%s\t%.1lf\t%.1lf\t%.2lf", nRow, pStaff->GetName().GetString(),
                  pStaff->GetNameAbbr().GetString(), Shown(pLineStaff->GetTopDistance()),
                  Shown(pLineStaff->GetBottomDistance()), Shown(pLineStaff->GetLineDistance()));
    return strRow;
}

// A stop is the right edge of its column: column 0 ends where the name label begins, and the last
// column ends at the header's width. OnLButtonDown uses the same array to find the pressed column,
// so the array and the list's own stops must change together.
void CZAZSpacingDlg::AdjustTabStops()
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const SpacingForm*>(pDialog->GetUI()) : nullptr;
    if (pForm == nullptr || pForm->Ui() == nullptr || pForm->Ui()->labelPartName == nullptr)
        return;
    const Ui::CZAZSpacingDlg* pUi = pForm->Ui();
    m_anTabStops[0] = pUi->labelPartName->x();
    m_anTabStops[1] = pUi->labelAbbr->x();
    m_anTabStops[2] = pUi->labelTopDistance->x();
    m_anTabStops[3] = pUi->labelBottomDistance->x();
    m_anTabStops[4] = pUi->labelLineDistance->x();
    m_anTabStops[5] = pUi->widgetTab->width();
    m_list.SetTabStops(kTabs, m_anTabStops);
}

void CZAZSpacingDlg::SetupSpins()
{
    const double values[] = {m_dTopDistance, m_dBottomDistance, m_dLineDistance, m_dSystemSpacing, m_dTopOffset};
    for (size_t i = 0; i < kSpins.size(); ++i) {
        if (auto* pSpin = qobject_cast<QSpinBox*>(Control(kSpins[i].nSpin))) {
            const QSignalBlocker blocker(pSpin);
            // Rounding is needed because a product can fall just short of a whole number: 0.29 *
            // 100 is 28.999999999999996, which a plain cast would make 28.
            const double dPosition = std::round(values[i] * kSpins[i].dScale);
            // The clamp keeps the cast within int. The spin box then applies its own range, but
            // with signals blocked the typed text stays: 150.0 leaves the box at 1000 and the
            // field unchanged.
            pSpin->setValue(static_cast<int>(std::clamp(dPosition, -1.0e6, 1.0e6)));
        }
    }
}

// Turns the new position into text, for example 39 / 10 into "3.9", and applies it as if it had
// been typed.
void CZAZSpacingDlg::OnRangeDeltaPos(unsigned int nID)
{
    const auto it =
        std::find_if(kSpins.begin(), kSpins.end(), [nID](const Spin& s) { return s.nSpin == static_cast<int>(nID); });
    auto* pSpin = qobject_cast<QSpinBox*>(Control(static_cast<int>(nID)));
    auto* pEdit = it != kSpins.end() ? qobject_cast<QLineEdit*>(Control(it->nEdit)) : nullptr;
    if (pSpin == nullptr || pEdit == nullptr)
        return;
    char szText[64];
    std::snprintf(szText, sizeof szText, it->pszFormat, pSpin->value() / it->dScale);
    {
        // Blocked so that the change is applied once, by the call below, and not a second time
        // through textChanged.
        const QSignalBlocker blocker(pEdit);
        pEdit->setText(QString::fromUtf8(szText));
    }
    if (nID == kIdTopSpin || nID == kIdBottomSpin || nID == kIdLineSpin)
        OnChangeDist();
    else
        OnChangeSysSpacing();
}

// The distance fields belong to a row only while an editor is open, so changes outside edit mode
// are ignored.
void CZAZSpacingDlg::OnChangeDist()
{
    if (!m_bInitialised || !IsListEditMode())
        return;
    Apply(false);
    // Brings the spin boxes to the typed value, so the next step starts from there.
    SetupSpins();
}

void CZAZSpacingDlg::OnChangeSysSpacing()
{
    if (!m_bInitialised)
        return;
    Apply(false);
    SetupSpins();
}

// Collects the wanted values, takes back what the open operation has done and makes the changes
// afresh. However many keystrokes lead to a value, a single operation remains to be undone.
// bFollowing is passed on to the distance and spacing changes; the top offset has no such
// argument.
void CZAZSpacingDlg::Apply(bool bFollowing)
{
    if (m_pScoreContext == nullptr)
        return;
    m_pScoreContext->ValidateIfStale();
    CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pLine == nullptr)
        return;
    // A value that is not a number has been reported; it and those after it keep their last
    // values, which are applied.
    UpdateData(true);
    const auto& staves = pLine->GetStaves();
    std::vector<Distances> distances;
    distances.reserve(staves.size());
    for (size_t i = 0; i < staves.size(); ++i) {
        const CZAZStaff* pLineStaff = staves[i];
        // Only the edited row takes its distances from the fields; the others repeat their current
        // values. With m_nEditedRow at -1 no row matches.
        if (static_cast<int>(i) == m_nEditedRow)
            distances.push_back(
                {Kept(AtLeast(m_dTopDistance, kSmallestDistance), 10.0, pLineStaff->GetTopDistance()),
                 Kept(AtLeast(m_dBottomDistance, kSmallestDistance), 10.0, pLineStaff->GetBottomDistance()),
                 Kept(AtLeast(m_dLineDistance, kSmallestLineDistance), 100.0, pLineStaff->GetLineDistance())});
        else
            distances.push_back(
                {pLineStaff->GetTopDistance(), pLineStaff->GetBottomDistance(), pLineStaff->GetLineDistance()});
    }
    const int32_t nSpacing = Kept(AtLeast(m_dSystemSpacing, kSmallestDistance), 10.0, pLine->GetSystemDistance());
    // Not held above zero like the others, because an offset may be zero or negative.
    const int32_t nTopOffset = Kept(m_dTopOffset, 1.0, pLine->GetTopOffset());
    if (m_pOperator != nullptr) {
        // The values must have been gathered by now: cancelling also drops earlier changes to
        // other rows made in this operation, and the loop below puts them back from distances.
        m_pOperator->CancelOperation();
        m_pOperator->BeginOperation(kSpacingName);
    }
    for (size_t i = 0; i < distances.size(); ++i)
        pLine->ChangeDistances(m_pOperator, static_cast<int>(i), distances[i].nTop, distances[i].nBottom,
                               distances[i].nLine, bFollowing);
    pLine->ChangeSystemDistance(m_pOperator, nSpacing, bFollowing);
    pLine->ChangeSystemTopModifier(m_pOperator, nTopOffset);
    m_pScoreContext->RearrangePages();
    RefreshEMFView();
}

// Applies the fields to the line first and then copies from the line, so the part receives the
// exact score values and not the rounded ones. Both steps run in the operation that Apply has
// opened.
void CZAZSpacingDlg::ApplyToPart()
{
    Apply(false);
    if (m_pScoreContext == nullptr)
        return;
    // Apply has laid out the pages again, so the line is validated and fetched anew.
    m_pScoreContext->ValidateIfStale();
    CPart* pPart = m_pScoreContext->GetCurrentPart();
    const CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pPart == nullptr || pLine == nullptr)
        return;
    // The top offset is the line's own and is not copied.
    pPart->GetSystemManager()->SetSystemDistances(m_pOperator, pLine->GetSystemDistance());
    for (const CZAZStaff* pLineStaff : pLine->GetStaves()) {
        if (CStaff* pStaff = pLineStaff->GetStaff())
            pStaff->SetDistances(m_pOperator, pLineStaff->GetTopDistance(), pLineStaff->GetBottomDistance(),
                                 pLineStaff->GetLineDistance());
    }
}

void CZAZSpacingDlg::OnCopyTo()
{
    // Reads the chosen scope before it is tested.
    UpdateData(true);
    if (m_nCopyScope == kCopyAll)
        ApplyToPart();
    else
        Apply(true);
    // Finishes the operation with the copy in it and opens a new one. A later Cancel therefore
    // takes back only what was changed after the copy.
    PreChangePrevNext();
    PostChangePrevNext();
    if (m_pScoreContext != nullptr)
        m_pScoreContext->RearrangePages();
    RefreshEMFView();
}

// The visibility of the edits is the edit mode itself; there is no separate flag, so showing or
// hiding an edit switches the mode.
bool CZAZSpacingDlg::IsListEditMode()
{
    for (const CellEditor& editor : kEditors) {
        const CWnd* pEdit = GetDlgItem(editor.nEdit);
        if (pEdit != nullptr && pEdit->IsWindowVisible())
            return true;
    }
    return false;
}

void CZAZSpacingDlg::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    // In edit mode OnOK only closes the editor and leaves the dialog open, so a press elsewhere
    // ends the edit.
    if (IsListEditMode())
        OnOK();
    auto* pList = qobject_cast<QListWidget*>(m_list.m_hWnd);
    if (pList != nullptr && m_hWnd != nullptr) {
        // The press comes in dialog coordinates, while items and tab stops are measured in the
        // list's viewport.
        const QPoint inList = pList->viewport()->mapFrom(m_hWnd, QPoint(point.x, point.y));
        QListWidgetItem* pItem = pList->viewport()->rect().contains(inList) ? pList->itemAt(inList) : nullptr;
        if (pItem != nullptr && pList->visualItemRect(pItem).contains(inList)) {
            const int nRow = pList->row(pItem);
            if (m_list.GetCurSel() != nRow) {
                const QSignalBlocker blocker(pList);
                m_list.SetCurSel(nRow);
            }
            // The column under the pointer is the one the press landed in.
            int nColumn = kTabs;
            for (int c = 0; c < kTabs; ++c) {
                // The first stop to the right of the pointer names the column: with stops at 30
                // and 150, x = 100 lies in column 1. Past the last stop the column stays kTabs,
                // which matches no editor.
                if (inList.x() < m_anTabStops[c]) {
                    nColumn = c;
                    break;
                }
            }
            m_cell = CPoint(nColumn, nRow);
            TryToBeginListEdit();
        }
    }
    CEMFPrevNextDialog::OnLButtonDown(nFlags, point);
}

void CZAZSpacingDlg::TryToBeginListEdit()
{
    // Saves what the other fields hold, since the exchange further down writes all the members
    // back.
    UpdateData(true);
    CRect rect(0, 0, 0, 0);
    GetListCell(&m_list, m_anTabStops, m_cell, &rect, false);
    const int s = m_list.GetCurSel();
    if (s < 0 || m_list.IsItemEnabled(s) <= 0 || m_pScoreContext == nullptr)
        return;
    const auto editor =
        std::find_if(kEditors.begin(), kEditors.end(), [this](const CellEditor& e) { return e.nColumn == m_cell.x; });
    if (editor == kEditors.end())
        return;
    const CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
    if (pLine == nullptr || s >= static_cast<int>(pLine->GetStaves().size()))
        return;
    m_nEditedRow = s;
    const CZAZStaff* pLineStaff = pLine->GetStaves()[static_cast<size_t>(s)];
    // All three distances are loaded, not just the pressed one, because Apply writes all three for
    // the edited row. Otherwise it would give this row the values of the row edited before.
    m_dTopDistance = RoundTo(Shown(pLineStaff->GetTopDistance()), 10.0);
    m_dBottomDistance = RoundTo(Shown(pLineStaff->GetBottomDistance()), 10.0);
    m_dLineDistance = RoundTo(Shown(pLineStaff->GetLineDistance()), 100.0);
    if (auto* pList = qobject_cast<QListWidget*>(m_list.m_hWnd))
        pList->viewport()->update();
    bool bExchanged = false;
    {
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (const Spin& spin : kSpins) {
            if (QWidget* pEdit = Control(spin.nEdit))
                blockers.push_back(std::make_unique<QSignalBlocker>(pEdit));
        }
        bExchanged = UpdateData(false);
    }
    if (!bExchanged)
        return;
    BeginListEdit(&m_list, editor->nWindow, rect);
    QWidget* pWindow = Control(editor->nWindow);
    auto* pEdit = qobject_cast<QLineEdit*>(Control(editor->nEdit));
    QWidget* pSpin = Control(editor->nSpin);
    if (pWindow == nullptr || pEdit == nullptr || pSpin == nullptr)
        return;
    const int nWidth = pWindow->width();
    const int nHeight = pWindow->height();
    // In a container 80 pixels wide the edit gets 65 and the spin box the last 15. In one narrower
    // than 15 the spin box takes the whole width and the edit none.
    pSpin->setGeometry(std::max(0, nWidth - kSpinWidth), 0, std::min(kSpinWidth, nWidth), nHeight);
    pEdit->setGeometry(0, 0, std::max(0, nWidth - kSpinWidth), nHeight);
    pEdit->show();
    pEdit->selectAll();
    pEdit->setFocus();
    pSpin->show();
    pSpin->update();
    pEdit->update();
    // The spin boxes still stand at the previous row's positions and would step from there.
    SetupSpins();
}

// Hides the open editor and refills the list from the score, where Apply has already put the
// changes. m_nEditedRow stays set, so a later change of the line spacing passes this row's fields
// through Apply again; Kept leaves the stored distances as they are.
void CZAZSpacingDlg::FinishEditMode()
{
    UpdateData(true);
    for (const CellEditor& editor : kEditors) {
        CWnd* pEdit = GetDlgItem(editor.nEdit);
        if (pEdit == nullptr || !pEdit->IsWindowVisible())
            continue;
        pEdit->ShowWindow(0);
        if (CWnd* pSpin = GetDlgItem(editor.nSpin))
            pSpin->ShowWindow(0);
        if (CWnd* pWindow = GetDlgItem(editor.nWindow))
            pWindow->ShowWindow(0);
    }
    DisplaySystem();
    if (m_nEditedRow >= 0)
        m_list.SetCurSel(m_nEditedRow);
    m_list.EnableWindow(true);
}

void CZAZSpacingDlg::OnOK()
{
    if (IsListEditMode()) {
        FinishEditMode();
        return;
    }
    // A field that is no number keeps the dialog open with the line's step still open, so
    // that Cancel can take it back; only values that read are committed.
    if (!UpdateData(true))
        return;
    // Closes the operation, so the line's changes can no longer be taken back by Cancel.
    if (m_pOperator != nullptr)
        m_pOperator->FinishOperation();
    CEMFPrevNextDialog::OnOK();
}

// Undoes the open operation before the pages are laid out, so that layout and view are built from
// the restored distances.
void CZAZSpacingDlg::OnCancel()
{
    if (m_pOperator != nullptr)
        m_pOperator->CancelOperation();
    if (m_pScoreContext != nullptr)
        m_pScoreContext->RearrangePages();
    RefreshEMFView();
    CEMFPrevNextDialog::OnCancel();
}

} // namespace vq
