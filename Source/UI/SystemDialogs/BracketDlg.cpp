/*
 * Edits the group fields of a bracketing table through an owner-drawn list with one row per staff.
 * The set and clear buttons go through ModifyBrackets, which writes the fields and then, as the
 * check boxes say, repairs the brace and grand-staff groups and recomputes or tidies the barlines.
 * The table behind m_pInfo is the shared state: handlers change it in place, and OnDrawItem reads
 * it again at the next repaint. OnOK checks the groups without repairing them and closes the
 * dialog only on a pass or a cancel.
 */
#include "UI/SystemDialogs/BracketDlg.h"

#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Model/Part/BracketingInfo.h"
#include "UI/Themes/Theme.h"

#include "ui_BracketDlg.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>

namespace vq {

namespace {

using BracketForm = VQQtDialogUIImpl<Ui::CBracketDlg>;

// The fields sit four bits apart, so each fills its own hex digit: 0x350 holds grand-staff field 3
// (first), brace field 5 (last) and an empty barline field.
constexpr int kBarlineShift = 0;
constexpr int kBraceShift = 4;
constexpr int kGrandStaffShift = 8;
constexpr uint32_t kField = 0x7;
// A field's value: member, begins here, ends here.
constexpr uint32_t kMember = 0x1;
constexpr uint32_t kBegins = 0x2;
constexpr uint32_t kEnds = 0x4;
constexpr uint32_t kInner = kMember;
constexpr uint32_t kFirst = kMember | kBegins;
constexpr uint32_t kLast = kMember | kEnds;
constexpr uint32_t kSingle = kMember | kBegins | kEnds;
// The brace and grand-staff bits that decide where barlines break by the brackets.
constexpr uint32_t kBracketMembers = 0x110;
constexpr uint32_t kBracketBegins = 0x220;
constexpr int kTextAlignRight = 2;
constexpr int kTransparent = 1;
constexpr unsigned int kMbRetryCancelError = 0x15;
constexpr int kCancel = 2;
// The row's colours by theme role.
constexpr int kRoleSelected = 23;
constexpr int kRoleSelectedText = 24;
constexpr int kRoleBrace = 25;
constexpr int kRoleGrandStaff = 26;
constexpr int kRoleBarline = 27;
// The face of the row's numbers and names: Debian's metric twin of the sans face the form knows.
constexpr const char* kRowFace = "Liberation Sans";

uint32_t FieldOf(uint32_t nWord, int nShift)
{
    return (nWord >> nShift) & kField;
}

// Replaces one field and leaves the other two alone: 0x133 with shift 4 and value 5 becomes 0x153.
// The value is not masked, so one above 7 would set bits outside the field.
void SetField(uint32_t& nWord, int nShift, uint32_t nValue)
{
    nWord = (nWord & ~(kField << nShift)) | (nValue << nShift);
}

// Kinds other than the two tested fall to the barline shift. That includes
// kKindBraceAndGrandStaff, whose branch in ModifyBrackets does not use the shift.
int ShiftOfKind(unsigned int nKind)
{
    return nKind == CBracketDlg::kKindGrandStaff ? kGrandStaffShift
                                                 : (nKind == CBracketDlg::kKindBrace ? kBraceShift : kBarlineShift);
}

COLORREF RoleColor(int nRole)
{
    if (CTheme::Get() != nullptr)
        return CTheme::GetColorRef(static_cast<CTheme::PaletteRole>(nRole));
    // Without a theme: the light theme's colours.
    switch (nRole) {
    // A COLORREF keeps red in its low byte, so 0x996633 is red 0x33, green 0x66, blue 0x99.
    case kRoleSelected:
        return 0x996633;
    case kRoleSelectedText:
        return 0xFFFFFF;
    case kRoleBrace:
        return 0xC0E0C0;
    case kRoleGrandStaff:
        return 0xE0C0C0;
    default:
        return 0x808080;
    }
}

// One group's rules at staff i of the pass: whether something was wrong there.
bool VerifyGroup(CBracketingInfo& info, int i, uint32_t& nWord, int nShift, bool& bOpen, bool bCorrect)
{
    // bOpen carries from staff to staff whether a group is still running, so the staves must come
    // in order from the top. nWord is the caller's copy of staff i, which the caller stores; the
    // staff above is already stored, so its end bit is set in the table directly.
    const uint32_t nEndAbove = kEnds << nShift;
    switch (FieldOf(nWord, nShift)) {
    case kInner:
        // A member with no group running above it becomes the first of a new one. In check mode
        // bOpen stays unchanged, but the caller stops at this fault and does not read it again.
        if (bOpen)
            return false;
        if (bCorrect) {
            nWord |= kBegins << nShift;
            bOpen = true;
        }
        return true;
    case kFirst:
        if (!bOpen) {
            bOpen = true;
            return false;
        }
        // The open group ends above; the new one starts here.
        if (bCorrect && i > 0)
            info.GetAt(i - 1).m_nFlags |= nEndAbove;
        return true;
    // An end without a running group becomes a one-staff group: 5 | 2 = 7.
    case kLast:
        if (bOpen) {
            bOpen = false;
            return false;
        }
        if (bCorrect)
            nWord |= kBegins << nShift;
        bOpen = false;
        return true;
    // Takes 0, the one-staff value 7 and values without the member bit. None of them continues a
    // group, so one still running has to end on the staff above: for fields 3, 1, 0 the last staff
    // turns the 1 into 5.
    default:
        if (!bOpen)
            return false;
        if (bCorrect) {
            if (i > 0)
                info.GetAt(i - 1).m_nFlags |= nEndAbove;
            bOpen = false;
        }
        return true;
    }
}

} // namespace

int Bracket_VerifyBrackets(CBracketingInfo* pInfo, int nCorrect)
{
    if (pInfo == nullptr)
        return -1;
    const bool bCorrect = nCorrect != 0;
    bool bBraceOpen = false;
    bool bGrandStaffOpen = false;
    int nResult = -1;
    for (int i = 0; i < pInfo->GetCount(); ++i) {
        uint32_t nWord = pInfo->GetAt(i).m_nFlags;
        // The brace field is settled first, because the two split tests below read its begin and
        // end bits and prepare the grand-staff field for the second VerifyGroup call.
        bool bFound = VerifyGroup(*pInfo, i, nWord, kBraceShift, bBraceOpen, bCorrect);
        // A brace group that starts or ends inside a grand-staff group splits it there.
        if ((nWord & 0x020) != 0 && (nWord & 0x100) != 0 && (nWord & 0x200) == 0) {
            // The begin bit turns an inner grand-staff member into a first one, 0x130 into 0x330;
            // if a group is running, the grand-staff call below then ends it on the staff above.
            bFound = true;
            if (bCorrect)
                nWord |= 0x200;
        }
        if ((nWord & 0x040) != 0 && (nWord & 0x100) != 0 && (nWord & 0x400) == 0) {
            // If the next staff is an inner grand-staff member, it finds no running group on its
            // own turn and gets a begin bit there.
            bFound = true;
            if (bCorrect)
                nWord |= 0x400;
        }
        pInfo->GetAt(i).m_nFlags = nWord;
        // The call stands left of the || so that it runs even when a fault was already found; the
        // other way round, the grand-staff field would be skipped and bGrandStaffOpen would go
        // stale.
        bFound = VerifyGroup(*pInfo, i, nWord, kGrandStaffShift, bGrandStaffOpen, bCorrect) || bFound;
        pInfo->GetAt(i).m_nFlags = nWord;
        if (bFound) {
            nResult = i;
            if (!bCorrect)
                return nResult;
        }
    }
    return nResult;
}

// A side that continues into the neighbouring row reaches the row's edge, a closed side stops at
// the inset column edge. With a row from 0 to 24 and a column from 2 to 22, a first member fills 2
// to 24 and a last one 0 to 22, so stacked rows join without a gap.
int CBracketDrawer::DoDrawing()
{
    if (m_pDC == nullptr)
        return 0;
    CDC& dc = *m_pDC;
    const CRect& c = m_rcColumn;
    const CRect& r = m_rcRow;
    const COLORREF clrFill = static_cast<COLORREF>(m_clrFill);
    switch (m_nValue & kField) {
    case kInner:
        dc.FillSolidRect(c.left, r.top, c.Width(), r.Height(), clrFill);
        dc.MoveTo(c.left, r.top);
        dc.LineTo(c.left, r.bottom);
        dc.MoveTo(c.right, r.top);
        dc.LineTo(c.right, r.bottom);
        return 1;
    case kFirst:
        dc.FillSolidRect(c.left, c.top, c.Width(), r.bottom - c.top, clrFill);
        dc.MoveTo(c.right, r.bottom);
        dc.LineTo(c.right, c.top);
        dc.LineTo(c.left, c.top);
        dc.LineTo(c.left, r.bottom);
        return 1;
    case kLast:
        dc.FillSolidRect(c.left, r.top, c.Width(), c.bottom - r.top, clrFill);
        dc.MoveTo(c.left, r.top);
        dc.LineTo(c.left, c.bottom);
        dc.LineTo(c.right, c.bottom);
        dc.LineTo(c.right, r.top - 1);
        return 1;
    case kSingle:
        dc.FillSolidRect(&c, clrFill);
        dc.MoveTo(c.left, c.top);
        dc.LineTo(c.right, c.top);
        dc.LineTo(c.right, c.bottom);
        dc.LineTo(c.left, c.bottom);
        dc.LineTo(c.left, c.top);
        return 1;
    // Field 0 and values without the member bit leave the row's background as it is.
    default:
        return 0;
    }
}

BEGIN_MESSAGE_MAP(CBracketDlg, CDialog)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CBracketDlg::CBracketDlg(CBracketingInfo* pInfo, CWnd* pParent) : CDialog(kDialogID, pParent), m_pInfo(pInfo)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CBracketDlg::~CBracketDlg() = default;

VQQtDialog* CBracketDlg::CreateQtDialog()
{
    auto* pUI = new BracketForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CBracketDlg* pForm = pUI->Ui();
    // The rest of the class reaches these widgets by control id, as in IsChecked, GrayOut and the
    // SubclassDlgItem call of OnInitDialog.
    SetControlID(pForm->listWidget, kIdList, 0);
    SetControlID(pForm->btnBraceSet, kIdBraceSet, kControlKindButton);
    SetControlID(pForm->btnBraceClear, kIdBraceClear, kControlKindButton);
    SetControlID(pForm->btnGrandStaffSet, kIdGrandStaffSet, kControlKindButton);
    SetControlID(pForm->btnGrandStaffClear, kIdGrandStaffClear, kControlKindButton);
    SetControlID(pForm->btnBarlineSet, kIdBarlineSet, kControlKindButton);
    SetControlID(pForm->btnBarlineClear, kIdBarlineClear, kControlKindButton);
    SetControlID(pForm->btnClearSelectedParts, kIdClearSelected, kControlKindButton);
    SetControlID(pForm->checkBoxGroupsCorrection, kIdGroupsCorrection, kControlKindButton);
    SetControlID(pForm->checkBoxByBrackets, kIdByBrackets, kControlKindButton);

    QObject::connect(pForm->btnBraceSet, &QPushButton::clicked, this, [this] { OnBrace(); });
    QObject::connect(pForm->btnBraceClear, &QPushButton::clicked, this, [this] { OnClearBrace(); });
    QObject::connect(pForm->btnGrandStaffSet, &QPushButton::clicked, this, [this] { OnGrandStaff(); });
    QObject::connect(pForm->btnGrandStaffClear, &QPushButton::clicked, this, [this] { OnClearGrndStaff(); });
    QObject::connect(pForm->btnBarlineSet, &QPushButton::clicked, this, [this] { OnBarline(); });
    QObject::connect(pForm->btnBarlineClear, &QPushButton::clicked, this, [this] { OnClearBarline(); });
    QObject::connect(pForm->btnClearSelectedParts, &QPushButton::clicked, this, [this] { OnClear(); });
    QObject::connect(pForm->btnBreakBarlinesByStaff, &QPushButton::clicked, this, [this] { OnBreakBarlineByStaff(); });
    // Qt emits clicked when the button is activated, not when setChecked changes its state from
    // code.
    QObject::connect(pForm->checkBoxGroupsCorrection, &QCheckBox::clicked, this, [this] { OnAutoVerify(); });
    QObject::connect(pForm->checkBoxByBrackets, &QCheckBox::clicked, this, [this] { OnBreakBarlineByBracket(); });
    QObject::connect(pForm->listWidget, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeList(); });
    return pDialog;
}

void CBracketDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

bool CBracketDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(kIdList, this);
    m_list.SetHasStrings(false);
    m_list.SetupCustomDrawing();
    const int nCount = m_pInfo != nullptr ? m_pInfo->GetCount() : 0;
    for (int i = 0; i < nCount; ++i) {
        // Rows carry no text. The staff index kept as item data is what OnDrawItem uses to find
        // the staff's word and name.
        const int nRow = m_list.AddString(nullptr);
        m_list.SetItemData(nRow, static_cast<uint64_t>(i));
        m_list.SetItemHeight(nRow, kRowHeight);
    }
    CheckDlgButton(kIdGroupsCorrection, 1);
    // Has to follow the attaching of the list, which GrayOut asks for its selection count.
    GrayOut();
    return true;
}

// Without a window every box reads as off, so BreakBarlines then returns without changing a word.
bool CBracketDlg::IsChecked(int nID)
{
    return m_hWnd != nullptr && IsDlgButtonChecked(nID) != 0;
}

// Changing a word alters nothing in the list widget itself, so its viewport must be told to paint
// again. The update call only schedules that paint.
void CBracketDlg::RepaintList()
{
    if (auto* pList = qobject_cast<QListWidget*>(m_list.m_hWnd))
        pList->viewport()->update();
}

// Works in three stages: collect the staff indices, write their fields, then restore the rules
// between neighbouring staves. The last stage also runs when no staff was selected, but is left
// out while there is no window.
int CBracketDlg::ModifyBrackets(unsigned int nKind, int bSelectedOnly, int bSet)
{
    if (m_pInfo == nullptr)
        return 0;
    int anStaves[kMaxStaves];
    int n = 0;
    if (bSelectedOnly != 0) {
        // A negative result from the list counts as an empty selection.
        n = std::max(0, m_list.GetSelItems(kMaxStaves, anStaves));
    } else {
        // The index array has room for kMaxStaves entries, so staves beyond that number are left
        // untouched.
        n = std::min(m_pInfo->GetCount(), kMaxStaves);
        for (int i = 0; i < n; ++i)
            anStaves[i] = i;
    }
    if (n > 0) {
        const auto word = [this, &anStaves](int k) -> uint32_t& { return m_pInfo->GetAt(anStaves[k]).m_nFlags; };
        const int nShift = ShiftOfKind(nKind);
        // This kind clears both fields whatever bSet says, which is why OnClear can pass 1.
        if (nKind == kKindBraceAndGrandStaff) {
            for (int k = 0; k < n; ++k) {
                SetField(word(k), kBraceShift, 0);
                SetField(word(k), kGrandStaffShift, 0);
            }
        } else if (bSet != 0) {
            if (n == 1) {
                word(0) |= kSingle << nShift;
            } else {
                // Roles go by position in the selection, not by adjacency. A brace set on staves 0
                // and 2 writes 3 and 5; if staff 1 has no brace, the correction pass closes the
                // group at staff 0 and makes staff 2 a group of its own, so both end as 7.
                for (int k = 0; k < n; ++k)
                    SetField(word(k), nShift, k == 0 ? kFirst : (k == n - 1 ? kLast : kInner));
            }
        } else {
            for (int k = 0; k < n; ++k)
                SetField(word(k), nShift, 0);
            if (nKind == kKindBarline) {
                // The selection's gaps lose their barlines; its ends stay joined to the staves
                // above and below.
                SetField(word(0), nShift, kLast);
                // For five staves 3, 1, 1, 1, 5 with staves 1 to 3 selected, the fields are now 3,
                // 5, 0, 3, 5, and VerifyBarlines turns the 0 into 7. With one staff selected this
                // second write replaces the first: the staff begins a group, and VerifyBarlines
                // ends the old one above it.
                SetField(word(n - 1), nShift, kFirst);
            }
        }
    }
    if (m_hWnd != nullptr) {
        // The correction must come before the barlines, since BreakBarlines derives them from the
        // brace and grand-staff fields.
        if (bSelectedOnly != 0 && IsChecked(kIdGroupsCorrection))
            Bracket_VerifyBrackets(m_pInfo, 1);
        if (IsChecked(kIdByBrackets))
            BreakBarlines();
        else if (nKind == kKindBarline)
            VerifyBarlines();
        Invalidate();
    }
    RepaintList();
    return n;
}

// The masks are raw bits of the whole word, not shifted by group. Clearing comes first, so a bit
// in both masks ends up set: 0x33 with clear mask 0x7 and set bits 0x5 gives 0x35. An index
// outside the table is ignored.
void CBracketDlg::ModifyItemData(int nIndex, uint32_t nSetBits, uint32_t nClearMask)
{
    if (m_pInfo == nullptr || nIndex < 0 || nIndex >= m_pInfo->GetCount())
        return;
    uint32_t& nWord = m_pInfo->GetAt(nIndex).m_nFlags;
    nWord = (nWord & ~nClearMask) | nSetBits;
}

int CBracketDlg::VerifyBrackets(int nCorrect)
{
    if (nCorrect != 0) {
        Bracket_VerifyBrackets(m_pInfo, 1);
        return 1;
    }
    const int i = Bracket_VerifyBrackets(m_pInfo, 0);
    // A null table also gives -1 and passes, so the part name below is asked for only when there
    // is a table.
    if (i < 0)
        return 1;
    // Index -1 addresses all rows; emptying the selection first leaves the faulty staff as the
    // only one selected.
    m_list.SetSel(-1, false);
    m_list.SetSel(i, true);
    char szNumber[16];
    std::snprintf(szNumber, sizeof szNumber, "%d", i + 1);
    CString strMessage;
    AfxFormatString2(strMessage, kIdsErrorAtPart, szNumber, m_pInfo->GetPartName(i).GetString());
    return AfxMessageBox(strMessage.GetString(), kMbRetryCancelError);
}

// Rebuilds the barline fields from the other two groups: a new barline group starts where brace or
// grand-staff membership differs from the staff above, or where either group begins. With a brace
// on the first two of four staves, the words 0x30, 0x50, 0, 0 become 0x33, 0x55, 0x03, 0x05.
void CBracketDlg::BreakBarlines()
{
    if (m_pInfo == nullptr || !IsChecked(kIdByBrackets))
        return;
    const int nCount = m_pInfo->GetCount();
    for (int i = 0; i < nCount; ++i) {
        uint32_t& nWord = m_pInfo->GetAt(i).m_nFlags;
        if (i == 0) {
            SetField(nWord, kBarlineShift, kFirst);
            continue;
        }
        uint32_t& nAbove = m_pInfo->GetAt(i - 1).m_nFlags;
        if ((nWord & kBracketMembers) != (nAbove & kBracketMembers) || (nWord & kBracketBegins) != 0) {
            SetField(nWord, kBarlineShift, kFirst);
            // The field above was rewritten one step earlier, so no old end bit survives there and
            // this one is added to a fresh first or inner value.
            nAbove |= kEnds;
        } else {
            SetField(nWord, kBarlineShift, kInner);
        }
    }
    // The last staff has no staff below it to set its end bit.
    if (nCount > 0)
        m_pInfo->GetAt(nCount - 1).m_nFlags |= kEnds;
}

// Brings hand-edited barline fields into a consistent state, so that each staff lies in a group
// with one beginning and one end. Runs of members are gathered from the top and closed by finish,
// which only adds bits.
void CBracketDlg::VerifyBarlines()
{
    if (m_pInfo == nullptr)
        return;
    const int nCount = m_pInfo->GetCount();
    const auto word = [this](int i) -> uint32_t& { return m_pInfo->GetAt(i).m_nFlags; };
    const auto finish = [&word](int nFirst, int nLast) {
        for (int k = nFirst; k <= nLast; ++k)
            word(k) |= kMember;
        word(nFirst) |= kBegins;
        word(nLast) |= kEnds;
    };
    int nRun = -1;
    for (int i = 0; i < nCount; ++i) {
        if ((word(i) & kMember) == 0) {
            if (nRun >= 0)
                finish(nRun, i - 1);
            nRun = -1;
            // A staff in no group becomes a one-staff group, and a run before it has just been
            // closed on the staff above.
            SetField(word(i), kBarlineShift, kSingle);
            continue;
        }
        if (nRun < 0)
            nRun = i;
        // A run ends at its own end bit or just before a staff that begins a group; looking one
        // staff ahead closes it even if the end bit is absent. Fields 3, 1, 3, 5 thus become 3, 5,
        // 3, 5.
        if ((word(i) & kEnds) != 0 || (i + 1 < nCount && (word(i + 1) & kBegins) != 0)) {
            finish(nRun, i);
            nRun = -1;
        }
    }
    // Closes a run that reaches the bottom without an end bit.
    if (nRun >= 0)
        finish(nRun, nCount - 1);
}

void CBracketDlg::GrayOut()
{
    const bool bSelection = m_list.m_hWnd != nullptr && m_list.GetSelCount() > 0;
    const bool bByBrackets = IsChecked(kIdByBrackets);
    const auto enable = [this](int nID, bool bEnable) {
        if (CWnd* pControl = GetDlgItem(nID))
            pControl->EnableWindow(bEnable);
    };
    for (const int nID : {kIdBraceSet, kIdBraceClear, kIdGrandStaffSet, kIdGrandStaffClear, kIdClearSelected})
        enable(nID, bSelection);
    // While barlines follow the brackets, ModifyBrackets recomputes them after each change, so a
    // manual edit would not last.
    enable(kIdBarlineSet, bSelection && !bByBrackets);
    enable(kIdBarlineClear, !bByBrackets);
}

void CBracketDlg::OnGrandStaff()
{
    ModifyBrackets(kKindGrandStaff, 1, 1);
}

void CBracketDlg::OnBrace()
{
    ModifyBrackets(kKindBrace, 1, 1);
}

void CBracketDlg::OnBarline()
{
    ModifyBrackets(kKindBarline, 1, 1);
}

void CBracketDlg::OnClear()
{
    ModifyBrackets(kKindBraceAndGrandStaff, 1, 1);
}

void CBracketDlg::OnClearBarline()
{
    ModifyBrackets(kKindBarline, 1, 0);
    RepaintList();
}

void CBracketDlg::OnClearBrace()
{
    ModifyBrackets(kKindBrace, 1, 0);
}

void CBracketDlg::OnClearGrndStaff()
{
    ModifyBrackets(kKindGrandStaff, 1, 0);
}

// Switching the correction on repairs the whole table at once, not just the selected staves;
// switching it off changes no word.
void CBracketDlg::OnAutoVerify()
{
    if (!IsChecked(kIdGroupsCorrection))
        return;
    Bracket_VerifyBrackets(m_pInfo, 1);
    Invalidate();
}

// Switching the option off keeps the barlines last computed as the starting point for manual
// edits, and GrayOut enables the barline buttons again.
void CBracketDlg::OnBreakBarlineByBracket()
{
    if (IsChecked(kIdByBrackets)) {
        BreakBarlines();
        Invalidate();
    }
    RepaintList();
    GrayOut();
}

void CBracketDlg::OnBreakBarlineByStaff()
{
    if (m_pInfo == nullptr)
        return;
    // Value 7 makes each staff a barline group of its own, so no barline runs through a gap.
    for (int i = 0; i < m_pInfo->GetCount(); ++i)
        SetField(m_pInfo->GetAt(i).m_nFlags, kBarlineShift, kSingle);
    RepaintList();
}

void CBracketDlg::OnSelChangeList()
{
    GrayOut();
}

void CBracketDlg::OnOK()
{
    // Check mode leaves the words as they are, so faults made while the correction was off are
    // reported here.
    switch (VerifyBrackets(0)) {
    case 1:
        CDialog::OnOK();
        break;
    case kCancel:
        CDialog::OnCancel();
        break;
    default:
        // Retry: the faulty staff stays selected.
        break;
    }
}

void CBracketDlg::OnMeasureItem(int nIDCtl, tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    if (lpMeasureItemStruct != nullptr) {
        CRect client(0, 0, 0, 0);
        if (m_list.m_hWnd != nullptr)
            m_list.GetClientRect(&client);
        // The width is 0 as long as the list has no window.
        lpMeasureItemStruct->itemWidth = static_cast<uint32_t>(client.Width());
        lpMeasureItemStruct->itemHeight = kRowHeight;
    }
    CDialog::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

// On a selected row the column is filled with the same colour as the row's background, so only its
// outline stands out.
void CBracketDlg::DrawColumn(CDC* pDC, const CRect& row, const CRect& column, uint32_t nValue, int nRole,
                             bool bSelected)
{
    CBracketDrawer drawer{};
    drawer.m_pDC = pDC;
    drawer.m_rcRow = row;
    drawer.m_rcColumn = column;
    drawer.m_clrFill = RoleColor(bSelected ? kRoleSelected : nRole);
    drawer.m_nValue = nValue;
    drawer.DoDrawing();
}

void CBracketDlg::DrawBrace(CDC* pDC, const CRect& row, uint32_t nWord, bool bSelected)
{
    // The columns are nested by their insets. In a row from 0 to 200 the brace spans 8 to 186, the
    // grand staff 12 to 182 inside it, and the barline strip 191 to 194 to the right of both.
    DrawColumn(pDC, row, CRect(row.left + 8, row.top + 2, row.right - 14, row.bottom - 2), FieldOf(nWord, kBraceShift),
               kRoleBrace, bSelected);
}

void CBracketDlg::DrawGrStf(CDC* pDC, const CRect& row, uint32_t nWord, bool bSelected)
{
    DrawColumn(pDC, row, CRect(row.left + 12, row.top + 5, row.right - 18, row.bottom - 5),
               FieldOf(nWord, kGrandStaffShift), kRoleGrandStaff, bSelected);
}

void CBracketDlg::DrawBarline(CDC* pDC, const CRect& row, uint32_t nWord, bool bSelected)
{
    DrawColumn(pDC, row, CRect(row.right - 9, row.top + 2, row.right - 6, row.bottom - 2),
               FieldOf(nWord, kBarlineShift), kRoleBarline, bSelected);
}

void CBracketDlg::DrawPartNum(CDC* pDC, const CRect& row, int nIndex)
{
    char szNumber[16];
    std::snprintf(szNumber, sizeof szNumber, "%d", nIndex + 1);
    // Right alignment makes numbers of different length end at the same x, clear of the names that
    // start 8 further right. The old alignment is put back because DrawPartName uses the same
    // device context.
    const uint32_t nOldAlign = pDC->SetTextAlign(kTextAlignRight);
    pDC->TextOut(row.left + 32, row.top + 5, CString(szNumber));
    pDC->SetTextAlign(nOldAlign);
}

void CBracketDlg::DrawPartName(CDC* pDC, const CRect& row, int nIndex)
{
    if (m_pInfo != nullptr && nIndex >= 0 && nIndex < m_pInfo->GetCount())
        pDC->TextOut(row.left + 40, row.top + 5, m_pInfo->GetPartName(nIndex));
}

void CBracketDlg::OnDrawItem(int, tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr || m_pInfo == nullptr)
        return;
    CDC* pDC = lpDrawItemStruct->hDC;
    const CRect row(lpDrawItemStruct->rcItem);
    const bool bSelected = (lpDrawItemStruct->itemState & 1) != 0;
    if (bSelected) {
        pDC->FillSolidRect(&row, RoleColor(kRoleSelected));
        pDC->SetTextColor(RoleColor(kRoleSelectedText));
    } else {
        pDC->FillSolidRect(&row, pDC->GetBkColor());
    }
    pDC->SetBkMode(kTransparent);
    CFont font;
    font.CreateFont(row.Height() / 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kRowFace);
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemData);
    // An index outside the table gives an empty word, for which no column is drawn.
    const uint32_t nWord = nIndex >= 0 && nIndex < m_pInfo->GetCount() ? m_pInfo->GetAt(nIndex).m_nFlags : 0;
    // The order matters: the brace fill covers the area of the grand-staff column, and both fills
    // would cover the number and the name.
    DrawBrace(pDC, row, nWord, bSelected);
    DrawGrStf(pDC, row, nWord, bSelected);
    DrawBarline(pDC, row, nWord, bSelected);
    DrawPartNum(pDC, row, nIndex);
    DrawPartName(pDC, row, nIndex);
    // The font is a local object, so it must be deselected before it is destroyed at the end of
    // this method.
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

} // namespace vq
