/*
 * Edits one page set-up, its paper type, orientation, name, sides and four margins, held in
 * m_pageInfo as the shared state. Each edit, spin, combo or dragged margin line writes its field
 * there, and the preview and the controls are then refreshed from it. Qt signals also fire when
 * the code itself fills a control, so bits in m_nUpdateFlags tell the edit and combo handlers to
 * stand back. The preview scales the page into its window and turns mouse points back into page
 * lengths, which the dialog uses to pick and move a margin. OK limits the sides and margins before
 * the base class closes the dialog.
 */
#include "UI/Dialogs/Score/PageTemplateSettings.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Mac/MacMFC/Cursor/CursorCalls.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/VQQtEvent.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Mac/MacMFC/Widgets/VQQtStepSpinFilter.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"

#include "ui_PageTemplateSettings.h"

#include <QtCore/QLocale>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vq {

namespace {

using PageTemplateSettingsForm = VQQtDialogUIImpl<Ui::CPageTemplateSettings>;

constexpr int kEditorSysColorShadow = 16;
constexpr COLORREF kEditorWhite = 0xFFFFFF;
constexpr uint32_t kEditorCopyMode = 0xCC0020;
constexpr uint32_t kEditorLeftButton = 1;
// Spin ranges in tenths of the unit: the page size, then the margins.
constexpr int kEditorPageMinInches = 40;
// In tenths, so 100 is 10.0 cm, as 40 above is 4.0 in. HoldToPage states the same two minimums in
// page units; change them together.
constexpr int kEditorPageMinCm = 100;
constexpr int kEditorMaxInches = 160;
constexpr int kEditorMaxCm = 400;

// Sides in page units: Letter's 77724 over 8.5 in is 9144 to the inch, A4's 75600 over 21 cm is
// 3600 to the cm. The rows of the table below are indexed by m_pageInfo.paper, so their order must
// match the type combo, and VerifyTypeOfPage repeats the numbers.
struct PaperSize
{
    int32_t width;
    int32_t height;
};
// Letter, A4 and Legal in portrait.
constexpr PaperSize kEditorPaperSizes[] = {{77724, 100584}, {75600, 106920}, {77724, 128016}};

// LoadCursorA takes a name pointer, but a value that fits in 16 bits is read as a resource number;
// the casts pass nID that way. The null instance selects the system's own cursors.
CCursor* EditorCursor(int nID)
{
    return LoadCursorA(nullptr, reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<uint16_t>(nID))));
}

// The orientation is the index of its combo: 1 is landscape, and any other value, -1 for no
// selection included, counts as portrait.
bool EditorLandscape(const CPageInfo& info)
{
    return info.orientation == 1;
}

} // namespace

// The preview.

BEGIN_MESSAGE_MAP(CPagePreviewWnd, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPagePreviewWnd::~CPagePreviewWnd() = default;

bool CPagePreviewWnd::SetMeasure(CSize page, CRect margins, int32_t bShadow)
{
    m_size = page;
    m_margins = margins;
    m_bShadow = bShadow;
    // The measures are kept even before a window exists, and the first paint then picks them up.
    if (m_hWnd != nullptr)
        Invalidate();
    return true;
}

// Fits the page into 95% of the client along its tighter side and centres it, returning pixels per
// page unit. Letter, 77724 by 100584, in a client of 200 by 250: the height decides, r is about
// 0.002361, and the rectangle is 183 by 237, set in by 8 and 6. Callers must treat 0 as no page,
// since they divide by r or draw with it.
double CPagePreviewWnd::CalcRatio(CRect& page, const CRect& client) const
{
    page = CRect(0, 0, 0, 0);
    // A page without width or height has no scale: nothing is drawn or dragged on it.
    if (m_size.cx <= 0 || m_size.cy <= 0)
        return 0.0;
    const double r =
        0.95
        * std::min(static_cast<double>(client.Width()) / m_size.cx, static_cast<double>(client.Height()) / m_size.cy);
    page = CRect(0, 0, static_cast<int>(r * m_size.cx), static_cast<int>(r * m_size.cy));
    page.OffsetRect(client.left + ((client.Width() - page.Width()) >> 1),
                    client.top + ((client.Height() - page.Height()) >> 1));
    return r;
}

// Inverse of the drawing scale: with Letter in a 200 by 250 client, x = 28 lies 20 pixels into the
// page and gives 20 / 0.002361, about 8470 units. Points beside the page but inside the client
// give negative values or values beyond its sides.
CPoint CPagePreviewWnd::WndToImg(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    CRect page;
    const double r = CalcRatio(page, client);
    if (r <= 0.0)
        return CPoint(0, 0);
    return CPoint(static_cast<int>((point.x - page.left) / r), static_cast<int>((point.y - page.top) / r));
}

void CPagePreviewWnd::DrawPreview(CDC* pDC, const CRect& client)
{
    CRect page;
    const double r = CalcRatio(page, client);
    if (pDC == nullptr || r <= 0.0)
        return;
    // Clamping keeps each line on the page even when a half-typed margin is wider than the page;
    // the line then lies on the page's edge.
    const int nLeft = std::clamp(page.left + static_cast<int>(m_margins.left * r), page.left, page.right);
    const int nTop = std::clamp(page.top + static_cast<int>(m_margins.top * r), page.top, page.bottom);
    const int nRight = std::clamp(page.right - static_cast<int>(m_margins.right * r), page.left, page.right);
    const int nBottom = std::clamp(page.bottom - static_cast<int>(m_margins.bottom * r), page.top, page.bottom);
    const COLORREF shadow = GetSysColor(kEditorSysColorShadow);
    // Drawn first, so that the white page covers all but the 4 pixel strip at the right and
    // bottom.
    if (m_bShadow != 0) {
        CRect moved = page;
        moved.OffsetRect(4, 4);
        pDC->FillSolidRect(&moved, shadow);
    }
    CBrush white(kEditorWhite);
    CBrush* pOldBrush = pDC->SelectObject(&white);
    // The outline comes from the pen already in the DC; the shadow-coloured pen is selected after
    // it, for the margin lines alone.
    pDC->Rectangle(&page);
    CPen pen(PS_SOLID, 0, shadow);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(nLeft, page.top);
    pDC->LineTo(nLeft, page.bottom);
    pDC->MoveTo(page.left, nTop);
    pDC->LineTo(page.right, nTop);
    pDC->MoveTo(nRight, page.top);
    pDC->LineTo(nRight, page.bottom);
    pDC->MoveTo(page.left, nBottom);
    pDC->LineTo(page.right, nBottom);
    // Pen and brush are locals, so both must leave the DC before they are destroyed at the end of
    // the method.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

void CPagePreviewWnd::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    DrawPreview(pDC, client);
}

// Draws into a memory bitmap and copies it in one step, so that page and lines do not flicker
// while a margin is dragged.
void CPagePreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* pOld = memory.SelectObject(&bitmap);
    // Shifts the client's corner to the bitmap's origin, so drawing and BitBlt can both use client
    // coordinates.
    memory.SetViewportOrg(-client.left, -client.top);
    DrawPreview(&memory, client);
    dc.BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, client.left, client.top,
              kEditorCopyMode);
    // The bitmap is destroyed before the memory DC, being declared later, and must not still be
    // selected then.
    memory.SelectObject(pOld);
}

// The dialog.

IMPLEMENT_DYNAMIC(CPageTemplateSettings, CDialog)

BEGIN_MESSAGE_MAP(CPageTemplateSettings, CDialog)
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CPageTemplateSettings::CPageTemplateSettings(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    // No form is built here: the stored callback captures this object and builds it through
    // CreateQtDialog when it is run.
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CPageTemplateSettings::~CPageTemplateSettings() = default;

VQQtDialog* CPageTemplateSettings::CreateQtDialog()
{
    auto* pUI = new PageTemplateSettingsForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CPageTemplateSettings* f = pUI->Ui();
    SetControlID(f->framePagePreview, kIdPreview, kControlKindStatic);
    SetControlID(f->lineEditName, kIdName, 0);
    SetControlID(f->comboBoxType, kIdType, 0);
    SetControlID(f->comboBoxOrientation, kIdOrientation, 0);
    // Each row ties an edit to its spin box, whose id is the edit's plus kSpinOffset. The edit ids
    // must run without a gap from kIdWidth to kIdBottom, because other methods loop over that
    // range and use the distance from kIdWidth as the index into m_spins.
    const struct
    {
        QLineEdit* pEdit;
        VQQtSpinBox* pSpin;
        int nEditID;
    } lengths[] = {
        {f->lineEditPageWidth, f->spinBoxPageWidth, kIdWidth},
        {f->lineEditPageHeight, f->spinBoxPageHeight, kIdHeight},
        {f->lineEditLeftMargin, f->spinBoxLeftMargin, kIdLeft},
        {f->lineEditRightMargin, f->spinBoxRightMargin, kIdRight},
        {f->lineEditTopMargin, f->spinBoxTopMargin, kIdTop},
        {f->lineEditBottomMargin, f->spinBoxBottomMargin, kIdBottom},
    };
    for (const auto& length : lengths) {
        const int nEditID = length.nEditID;
        SetControlID(length.pEdit, nEditID, 0);
        SetControlID(length.pSpin, nEditID + kSpinOffset, 0);
        // The lambda copies nEditID, as the loop's variables are gone when the signal fires. With
        // pDialog as context, Qt drops the connection when the dialog is destroyed.
        QObject::connect(length.pSpin, &QSpinBox::valueChanged, pDialog,
                         [this, nEditID] { OnRangeDeltaPos(nEditID + kSpinOffset); });
        QObject::connect(length.pEdit, &QLineEdit::textChanged, pDialog,
                         [this, nEditID] { OnRangeChangeEdit(nEditID); });
        length.pEdit->installEventFilter(new VQQtStepSpinFilter(length.pSpin, length.pEdit));
    }
    // Entry i gets kUnitLabelIDs[i], and the loop is bounded by the id list, so this array must
    // not be shorter than that list.
    QLabel* const units[] = {f->labelUnitPageWidth,   f->labelUnitPageHeight, f->labelUnitLeftMargin,
                             f->labelUnitRightMargin, f->labelUnitTopMargin,  f->labelUnitBottomMargin};
    for (size_t i = 0; i < kUnitLabelIDs.size(); ++i)
        SetControlID(units[i], kUnitLabelIDs[i], 0);
    QObject::connect(f->comboBoxType, &QComboBox::currentIndexChanged, pDialog, [this] { OnSelChangeType(); });
    QObject::connect(f->comboBoxOrientation, &QComboBox::currentIndexChanged, pDialog,
                     [this] { OnSelChangeOrientation(); });
    return pDialog;
}

void CPageTemplateSettings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdPreview, m_preview);
    DDX_Text(pDX, kIdName, m_strName);
    // Attaches spin i to m_spins[i], in the order of the edit ids: 0 is the width, 1 the height,
    // and the margins follow.
    for (int i = 0; i < kLengths; ++i)
        DDX_Control(pDX, kIdWidth + i + kSpinOffset, m_spins[static_cast<size_t>(i)]);
}

void CPageTemplateSettings::InstallHandlers()
{
    if (auto* pFrame =
            qobject_cast<VQQtPaintFrame*>(m_hWnd != nullptr ? ::vq::GetDlgItem(m_hWnd, kIdPreview) : nullptr))
        pFrame->SetTarget(&m_preview);
    CWnd::InstallHandlers();
}

// Null before the window exists or when the control is no combo box; SetCombo and GetCombo both
// check for it.
QComboBox* CPageTemplateSettings::Combo(int nID) const
{
    return m_hWnd != nullptr ? qobject_cast<QComboBox*>(::vq::GetDlgItem(m_hWnd, nID)) : nullptr;
}

bool CPageTemplateSettings::OnInitDialog()
{
    // Comes first, because its data exchange attaches the preview and the spins that the calls
    // below fill.
    CDialog::OnInitDialog();
    RegisterForQtEvents(
        {QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease, VQQtEvent::kSetCursor});
    if (m_hWnd != nullptr) {
        // Without tracking, Qt reports moves only while a button is down, and OnMouseMove could
        // not choose a margin line by hovering.
        m_hWnd->setMouseTracking(true);
        // Moves over the page picture and its group travel on to the dialog.
        auto* pFilter = new LambdaEventFilter(m_hWnd);
        pFilter->RegisterLambdaFilter(QEvent::MouseMove, [](QObject*, QEvent* pEvent) {
            pEvent->ignore();
            return false;
        });
        for (const char* pszName : {"groupBox", "framePagePreview"}) {
            if (auto* pWidget = m_hWnd->findChild<QWidget*>(QString::fromLatin1(pszName))) {
                pWidget->installEventFilter(pFilter);
                pWidget->setMouseTracking(true);
            }
        }
    }
    const CString strUnit = CString::LoadString_(UnitSize() == kUnitsPerCm ? kIdsCm : kIdsInches);
    for (const int nID : kUnitLabelIDs)
        SetDlgItemText(nID, strUnit.GetString());
    RefreshPreview();
    FillControls();
    return true;
}

// Units.

int32_t CPageTemplateSettings::UnitSize()
{
    // Inches are the fallback: without a properties owner, or with any setting but 1, lengths
    // count in kUnitsPerInch.
    IPropertiesOwner* pApp = CGProperties::getInstance().m_pApp;
    return pApp != nullptr && pApp->GetPropertyValue_int(CPageInfo::kPropPageUnits) == 1 ? kUnitsPerCm : kUnitsPerInch;
}

CString CPageTemplateSettings::LengthText(int32_t nLength)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.1f", static_cast<double>(nLength) / UnitSize());
    return CString(sz);
}

// Reads with the C locale, so the decimal sign is a point whatever the user's language. Empty or
// unreadable text, infinity and NaN all give 0; clearing the width thus sets it to 0, and the
// preview stays without a page until a number is typed.
double CPageTemplateSettings::NumberFromText(const CString& text)
{
    bool bOk = false;
    const double d = QLocale::c().toDouble(QString::fromUtf8(text.GetString()).trimmed(), &bOk);
    return bOk && std::isfinite(d) ? d : 0.0;
}

// In inches "8.5" gives 8.5 * 9144 = 77724, Letter's exact width. One decimal does not hold every
// length: A4's 75600 shows as "8.3", which reads back as 75895.
int32_t CPageTemplateSettings::LengthFromText(const CString& text)
{
    const double d = NumberFromText(text);
    // Far beyond any page, a number still stays a length.
    const double dLength = std::clamp(std::trunc(d * UnitSize()), -2.0e9, 2.0e9);
    return static_cast<int32_t>(dLength);
}

int CPageTemplateSettings::SpinPosition(int32_t nLength)
{
    const double d = static_cast<double>(nLength) / UnitSize() * 10 + 0.5;
    return static_cast<int>(std::clamp(std::trunc(d), -2.0e9, 2.0e9));
}

// Returns a pointer straight into m_pageInfo, so writing through it changes the page at once; an
// id that is no length edit gives null.
int32_t* CPageTemplateSettings::LengthField(int nEditID)
{
    switch (nEditID) {
    case kIdWidth:
        return &m_pageInfo.width;
    case kIdHeight:
        return &m_pageInfo.height;
    case kIdLeft:
        return &m_pageInfo.leftMargin;
    case kIdRight:
        return &m_pageInfo.rightMargin;
    case kIdTop:
        return &m_pageInfo.topMargin;
    case kIdBottom:
        return &m_pageInfo.bottomMargin;
    default:
        return nullptr;
    }
}

// Controls.

void CPageTemplateSettings::RefreshPreview()
{
    SetPreview(1);
}

void CPageTemplateSettings::SetPreview(int32_t bShadow)
{
    // The CRect carries four distances, not corners; DrawPreview measures the last two back from
    // the page's right and bottom edges.
    m_preview.SetMeasure(
        CSize(m_pageInfo.width, m_pageInfo.height),
        CRect(m_pageInfo.leftMargin, m_pageInfo.topMargin, m_pageInfo.rightMargin, m_pageInfo.bottomMargin), bShadow);
}

void CPageTemplateSettings::ShowPageDetails()
{
    RefreshPreview();
    FillControls();
}

void CPageTemplateSettings::SetEdit(int nEditID, int32_t nLength)
{
    SetEditF(nEditID, static_cast<double>(nLength) / UnitSize());
}

int32_t CPageTemplateSettings::GetEdit(int nEditID) const
{
    CString text;
    const_cast<CPageTemplateSettings*>(this)->GetDlgItemText(nEditID, text);
    return LengthFromText(text);
}

// The text change signals at once, inside SetDlgItemText. The flag makes OnRangeChangeEdit ignore
// it, so the rounded text is not read back into m_pageInfo by that route. The old flags are
// restored, not the bit cleared, so that a nested call leaves an outer guard standing.
void CPageTemplateSettings::SetEditF(int nEditID, double dValue)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.1f", dValue);
    const int32_t nOld = m_nUpdateFlags;
    m_nUpdateFlags |= kWritingEdit;
    SetDlgItemText(nEditID, sz);
    m_nUpdateFlags = nOld;
}

double CPageTemplateSettings::GetEditF(int nEditID) const
{
    CString text;
    const_cast<CPageTemplateSettings*>(this)->GetDlgItemText(nEditID, text);
    return NumberFromText(text);
}

// The index is the spin's distance from the width spin; an id outside the six or a spin not yet
// attached is passed over.
void CPageTemplateSettings::SetSpin(int nSpinID, int32_t nLength)
{
    const int i = nSpinID - kIdWidth - kSpinOffset;
    if (i >= 0 && i < kLengths && m_spins[static_cast<size_t>(i)].m_hWnd != nullptr)
        m_spins[static_cast<size_t>(i)].SetPos(SpinPosition(nLength));
}

void CPageTemplateSettings::SetSpinF(int nSpinID, double dValue)
{
    const int i = nSpinID - kIdWidth - kSpinOffset;
    if (i >= 0 && i < kLengths && m_spins[static_cast<size_t>(i)].m_hWnd != nullptr)
        m_spins[static_cast<size_t>(i)].SetPos(static_cast<int>(dValue * 10 + 0.5));
}

void CPageTemplateSettings::SetEditAndSpin(int nEditID, int32_t nLength)
{
    SetEdit(nEditID, nLength);
    SetSpin(nEditID + kSpinOffset, nLength);
}

// An index outside the list leaves the selection as it is. The flag keeps the selection handlers
// from taking this for the user's choice.
void CPageTemplateSettings::SetCombo(int nID, int nIndex)
{
    QComboBox* pCombo = Combo(nID);
    if (pCombo == nullptr || nIndex < 0 || nIndex >= pCombo->count())
        return;
    const int32_t nOld = m_nUpdateFlags;
    m_nUpdateFlags |= kSelectingCombo;
    pCombo->setCurrentIndex(nIndex);
    m_nUpdateFlags = nOld;
}

int CPageTemplateSettings::GetCombo(int nID) const
{
    const QComboBox* pCombo = Combo(nID);
    return pCombo != nullptr ? pCombo->currentIndex() : -1;
}

void CPageTemplateSettings::SetPageDataFromEdit(int nEditID, int32_t nLength)
{
    if (int32_t* pField = LengthField(nEditID))
        *pField = nLength;
}

// Yields the paper index for an exact match with a portrait size, and 3, the custom type, for any
// other pair.
int CPageTemplateSettings::VerifyTypeOfPage() const
{
    const int32_t w = m_pageInfo.width;
    const int32_t h = m_pageInfo.height;
    if (w == 75600 && h == 106920)
        return 1;
    if (w == 77724 && h == 100584)
        return 0;
    if (w == 77724 && h == 128016)
        return 2;
    return 3;
}

void CPageTemplateSettings::FillControls()
{
    const bool bCm = UnitSize() == kUnitsPerCm;
    // Ranges come before positions, so that each position is set against the limits of the current
    // unit. The first two spins are the sides and have a minimum; margins may go down to 0.
    for (int i = 0; i < kLengths; ++i) {
        CSpinButtonCtrl& spin = m_spins[static_cast<size_t>(i)];
        if (spin.m_hWnd != nullptr)
            spin.SetRange32(i < 2 ? (bCm ? kEditorPageMinCm : kEditorPageMinInches) : 0,
                            bCm ? kEditorMaxCm : kEditorMaxInches);
    }
    for (int nID = kIdWidth; nID <= kIdBottom; ++nID)
        SetEditAndSpin(nID, *LengthField(nID));
    SetCombo(kIdType, m_pageInfo.paper);
    SetCombo(kIdOrientation, m_pageInfo.orientation);
    m_strName = CString(m_pageInfo.name.c_str());
    m_strName.TrimLeft();
    m_strName.TrimRight();
    UpdateData(false);
    GrayOut();
}

// The sides can be edited for the custom type alone, as the other types fix them; margins stay
// open for every type.
void CPageTemplateSettings::GrayOut()
{
    const bool bCustom = m_pageInfo.paper == 3;
    for (const int nID : {kIdWidth, kIdHeight, kIdWidth + kSpinOffset, kIdHeight + kSpinOffset})
        if (CWnd* pItem = GetDlgItem(nID))
            pItem->EnableWindow(bCustom);
}

void CPageTemplateSettings::OnRangeDeltaPos(int nSpinID)
{
    const int i = nSpinID - kIdWidth - kSpinOffset;
    if (i >= 0 && i < kLengths && m_spins[static_cast<size_t>(i)].m_hWnd != nullptr) {
        int nLower = 0;
        int nUpper = 0;
        CSpinButtonCtrl& spin = m_spins[static_cast<size_t>(i)];
        spin.GetRange(nLower, nUpper);
        const int nPos = spin.GetPos();
        if (nPos >= nLower && nPos <= nUpper) {
            const int nEditID = nSpinID - kSpinOffset;
            // SetEditF silences the edit's handler, so the page field has to be written here. It
            // is taken from the text, so page and edit agree: position 85 shows "8.5" and stores
            // 77724 in inches.
            SetEditF(nEditID, nPos / 10.0);
            SetPageDataFromEdit(nEditID, GetEdit(nEditID));
        }
    }
    RefreshPreview();
}

// Runs with every typed character, so a half-typed number already counts: "1" on the way to "12"
// sets a length of 1. No minimum is applied here, as that would disturb typing; HoldToPage does it
// on OK.
void CPageTemplateSettings::OnRangeChangeEdit(int nEditID)
{
    if ((m_nUpdateFlags & kWritingEdit) != 0)
        return;
    const int32_t nLength = GetEdit(nEditID);
    SetPageDataFromEdit(nEditID, nLength);
    SetSpin(nEditID + kSpinOffset, nLength);
    RefreshPreview();
}

// The table is in portrait, so the sides are sorted afterwards: Letter in landscape becomes 100584
// by 77724. The custom type keeps its two sides and just has them ordered.
void CPageTemplateSettings::SetAutoHeightWidth()
{
    if (m_pageInfo.paper >= 0 && m_pageInfo.paper <= 2) {
        m_pageInfo.width = kEditorPaperSizes[m_pageInfo.paper].width;
        m_pageInfo.height = kEditorPaperSizes[m_pageInfo.paper].height;
    }
    // Both values are taken before the width is overwritten, since the height still needs the old
    // one.
    const int32_t nSmall = std::min(m_pageInfo.width, m_pageInfo.height);
    const int32_t nLarge = std::max(m_pageInfo.width, m_pageInfo.height);
    m_pageInfo.width = EditorLandscape(m_pageInfo) ? nLarge : nSmall;
    m_pageInfo.height = EditorLandscape(m_pageInfo) ? nSmall : nLarge;
}

// Swaps the sides when they contradict the orientation. A square page fits either and is left
// alone.
void CPageTemplateSettings::VerifyOrientation(bool bUpdate)
{
    const bool bWide = m_pageInfo.width > m_pageInfo.height;
    if (bWide != EditorLandscape(m_pageInfo) && m_pageInfo.width != m_pageInfo.height)
        std::swap(m_pageInfo.width, m_pageInfo.height);
    if (bUpdate) {
        SetEditAndSpin(kIdWidth, m_pageInfo.width);
        SetEditAndSpin(kIdHeight, m_pageInfo.height);
    }
}

void CPageTemplateSettings::OnSelChangeType()
{
    // FillControls selects combo entries itself; without this test, merely showing a page would
    // recompute its sides.
    if ((m_nUpdateFlags & kSelectingCombo) != 0)
        return;
    m_pageInfo.paper = GetCombo(kIdType);
    SetAutoHeightWidth();
    VerifyOrientation(true);
    RefreshPreview();
    FillControls();
}

void CPageTemplateSettings::OnSelChangeOrientation()
{
    if ((m_nUpdateFlags & kSelectingCombo) != 0)
        return;
    // Turning the page exchanges the sides, while each margin stays with its own edge.
    m_pageInfo.orientation = GetCombo(kIdOrientation);
    VerifyOrientation(true);
    RefreshPreview();
    FillControls();
}

// The other fields go into m_pageInfo as they are edited, so the name is all there is to copy.
void CPageTemplateSettings::ApplyToManager()
{
    m_pageInfo.name = m_strName.GetString();
}

// Sides come first, because the margin limits depend on them and std::clamp needs an upper bound
// of at least 0. A side of 36000 allows margins up to 17999, so two opposite ones leave at least 2
// units between them.
void CPageTemplateSettings::HoldToPage()
{
    const bool bCm = UnitSize() == kUnitsPerCm;
    // The spin boxes' lower end: 4.0 in or 10.0 cm. Larger pages stay as typed.
    const int32_t nMinSide = bCm ? 10 * kUnitsPerCm : 4 * kUnitsPerInch;
    m_pageInfo.width = std::max(m_pageInfo.width, nMinSide);
    m_pageInfo.height = std::max(m_pageInfo.height, nMinSide);
    // Each margin below half its side, so opposite margins never meet.
    const auto hold = [](int32_t& nMargin, int32_t nSide) { nMargin = std::clamp(nMargin, 0, (nSide - 1) / 2); };
    hold(m_pageInfo.leftMargin, m_pageInfo.width);
    hold(m_pageInfo.rightMargin, m_pageInfo.width);
    hold(m_pageInfo.topMargin, m_pageInfo.height);
    hold(m_pageInfo.bottomMargin, m_pageInfo.height);
}

void CPageTemplateSettings::OnOK()
{
    ApplyToManager();
    HoldToPage();
    CDialog::OnOK();
}

// The handlers of controls the form does not have.

void CPageTemplateSettings::ApplyAndShow()
{
    // Must precede FillControls, which reloads m_strName from m_pageInfo.name.
    ApplyToManager();
    RefreshPreview();
    FillControls();
}

void CPageTemplateSettings::OnMainTemplateComboSelChange()
{
    UpdateData(true);
    RefreshPreview();
    FillControls();
}

void CPageTemplateSettings::OnPrevTemplate()
{
    ApplyAndShow();
}

void CPageTemplateSettings::OnNextTemplate()
{
    ApplyAndShow();
}

void CPageTemplateSettings::OnNextPageTemplate()
{
    ApplyAndShow();
}

void CPageTemplateSettings::OnSetNewName()
{
    // Fetches the typed name from the control; it has to reach m_pageInfo before FillControls
    // loads the name back from there.
    UpdateData(true);
    m_pageInfo.name = m_strName.GetString();
    UpdateData(false);
    RefreshPreview();
    FillControls();
}

void CPageTemplateSettings::OnSelchangeNextPage() {}

// Margin dragging.

bool CPageTemplateSettings::DlgToCtrl(CPoint& point) const
{
    if (m_hWnd == nullptr || m_preview.m_hWnd == nullptr)
        return false;
    // Going through global coordinates works however deeply the preview is nested in the form. The
    // point is converted even when it lies outside the preview, so callers that still need the
    // dialog's point pass a copy.
    const QPoint local = m_preview.m_hWnd->mapFromGlobal(m_hWnd->mapToGlobal(QPoint(point.x, point.y)));
    point = CPoint(local.x(), local.y());
    CRect client;
    m_preview.GetClientRect(&client);
    return client.PtInRect(point);
}

// Finds the margin lines near a point given in page units. The reach t is an eighth of the width
// in both directions: on Letter 9715, so a left margin of 9144 is held from x = -571 up to 18858.
// Near a crossing one horizontal and one vertical bit combine, and both margins move together.
// Where opposite zones overlap, left and top win.
int32_t CPageTemplateSettings::SetDragMode(CPoint p) const
{
    const CPageInfo& i = m_pageInfo;
    // No page, no lines to take hold of.
    if (i.width <= 0 || i.height <= 0)
        return 0;
    // 64 bits, because typed lengths may reach 2.0e9 either way and their sums and differences
    // would overflow 32.
    const int64_t t = i.width >> 3;
    const int64_t x = p.x;
    const int64_t y = p.y;
    const int64_t nRight = int64_t{i.width} - i.rightMargin;
    const int64_t nBottom = int64_t{i.height} - i.bottomMargin;
    int32_t nMode = 0;
    if (y >= i.topMargin - t && y < nBottom + t) {
        if (x >= i.leftMargin - t && x < i.leftMargin + t)
            nMode = kDragLeft;
        else if (x >= nRight - t && x < nRight + t)
            nMode = kDragRight;
    }
    if (x >= i.leftMargin - t && x < nRight + t) {
        if (y >= i.topMargin - t && y < i.topMargin + t)
            nMode |= kDragTop;
        else if (y >= nBottom - t && y < nBottom + t)
            nMode |= kDragBottom;
    }
    return nMode;
}

// Without the left button a move chooses the line under the mouse; with it, the line chosen last
// is dragged. The mode therefore stays fixed during a drag, and a drag that leaves the preview
// changes nothing until it returns.
void CPageTemplateSettings::OnMouseMove(uint32_t nFlags, CPoint point)
{
    CPoint client = point;
    const bool bInside = DlgToCtrl(client);
    const CPoint p = m_preview.WndToImg(client);
    if ((nFlags & kEditorLeftButton) == 0) {
        if (bInside) {
            m_nDragMode = SetDragMode(p);
            return;
        }
        m_nDragMode = 0;
        CDialog::OnMouseMove(nFlags, point);
        return;
    }
    if (!bInside || m_nDragMode == 0 || m_pageInfo.width <= 0 || m_pageInfo.height <= 0) {
        CDialog::OnMouseMove(nFlags, point);
        return;
    }
    if ((m_nDragMode & kDragTop) != 0) {
        m_pageInfo.topMargin = p.y;
        SetEditAndSpin(kIdTop, m_pageInfo.topMargin);
    } else if ((m_nDragMode & kDragBottom) != 0) {
        // Bottom and right margins count from the far edge: on a height of 100584, a point at
        // 91440 gives 9144. Points beyond the page give negative margins, which HoldToPage raises
        // to 0 on OK.
        m_pageInfo.bottomMargin = m_pageInfo.height - p.y;
        SetEditAndSpin(kIdBottom, m_pageInfo.bottomMargin);
    }
    if ((m_nDragMode & kDragLeft) != 0) {
        m_pageInfo.leftMargin = p.x;
        SetEditAndSpin(kIdLeft, m_pageInfo.leftMargin);
    } else if ((m_nDragMode & kDragRight) != 0) {
        m_pageInfo.rightMargin = m_pageInfo.width - p.x;
        SetEditAndSpin(kIdRight, m_pageInfo.rightMargin);
    }
    RefreshPreview();
}

// Shows the cursor for the line OnMouseMove chose last: one bit gives a straight arrow, two bits
// the diagonal of that corner, with opposite corners sharing one.
bool CPageTemplateSettings::OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message)
{
    int nCursor = 0;
    switch (m_nDragMode) {
    case kDragBottom:
    case kDragTop:
        nCursor = kCursorVertical;
        break;
    case kDragRight:
    case kDragLeft:
        nCursor = kCursorHorizontal;
        break;
    case kDragRight | kDragBottom:
    case kDragLeft | kDragTop:
        nCursor = kCursorDiagonalDown;
        break;
    case kDragRight | kDragTop:
    case kDragLeft | kDragBottom:
        nCursor = kCursorDiagonalUp;
        break;
    default:
        break;
    }
    if (nCursor != 0) {
        SetCursor(EditorCursor(nCursor));
        return true;
    }
    const bool bResult = CWnd::OnSetCursor(pWnd, nHitTest, message);
    // Set after the base class has run, so the arrow replaces whatever cursor that call chose.
    SetCursor(EditorCursor(kCursorArrow));
    return bResult;
}

void CPageTemplateSettings::OnLButtonDown(uint32_t nFlags, CPoint point)
{
    CPoint client = point;
    // Capture starts only on a margin line, so that the button's release reaches the dialog even
    // outside it.
    if (m_nDragMode != 0 && DlgToCtrl(client))
        SetCapture();
    CDialog::OnLButtonDown(nFlags, point);
}

void CPageTemplateSettings::OnLButtonUp(uint32_t nFlags, CPoint point)
{
    // Checks the owner first, so that a capture held by another window is not released.
    if (m_nDragMode != 0 && GetCapture() == this)
        ReleaseCapture();
    CPoint client = point;
    // Released inside the preview, the mode stays, as the mouse still hovers there and the next
    // move chooses afresh; outside, it is cleared so that the drag cursor does not linger.
    if (!DlgToCtrl(client)) {
        m_nDragMode = 0;
        SetCursor(EditorCursor(kCursorArrow));
    }
    CDialog::OnLButtonUp(nFlags, point);
}

} // namespace vq
