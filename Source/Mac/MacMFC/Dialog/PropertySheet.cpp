/*
 * Fills in the construction data of a property sheet and handles its messages. The constructors
 * with arguments go through Construct, which sets the caption first and then calls CommonConstruct
 * to build the header record around it. Page and modal calls are empty or give a fixed answer, so
 * no page is ever stored by them. On the message side, closing records a cancel result and then
 * either destroys a modeless sheet or leaves the work to the default handling.
 */
#include "Mac/MacMFC/Dialog/PropertySheet.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WinWindows.h"

namespace vq {

namespace {

constexpr uint32_t kWsExContextHelp = 0x00000400;
constexpr uint32_t kScClose = 0xF060;
constexpr int kIdCancel = 2;

} // namespace

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_WM_CTLCOLOR()
ON_MESSAGE(0x0110, HandleInitDialog)
ON_MESSAGE(0x0365, OnCommandHelp)
ON_WM_CLOSE()
ON_WM_SYSCOMMAND()
ON_MESSAGE(0x0401, OnSetDefID)
ON_MESSAGE(0x036A, OnKickIdle)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet()
{
    // Leaves the caption empty, the parent null and the start page 0; a later Construct call can
    // set all three.
    CommonConstruct(nullptr, 0);
}

CPropertySheet::CPropertySheet(uint32_t nIDCaption, CWnd* pParentWnd, uint32_t iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParentWnd, uint32_t iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(uint32_t nIDCaption, CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                               CPalette* hpalWatermark, CBitmap* hbmHeader)
{
    Construct(nIDCaption, pParentWnd, iSelectPage, hbmWatermark, hpalWatermark, hbmHeader);
}

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                               CPalette* hpalWatermark, CBitmap* hbmHeader)
{
    Construct(pszCaption, pParentWnd, iSelectPage, hbmWatermark, hpalWatermark, hbmHeader);
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::Construct(uint32_t nIDCaption, CWnd* pParentWnd, uint32_t iSelectPage)
{
    // The caption has to be in place before CommonConstruct, which puts a pointer to its text into
    // the header.
    m_strCaption.LoadStringA(nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(const char* pszCaption, CWnd* pParentWnd, uint32_t iSelectPage)
{
    m_strCaption = pszCaption;
    CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(uint32_t nIDCaption, CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                               CPalette* hpalWatermark, CBitmap* hbmHeader)
{
    m_strCaption.LoadStringA(nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage, hbmWatermark, hpalWatermark, hbmHeader);
}

void CPropertySheet::Construct(const char* pszCaption, CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                               CPalette* hpalWatermark, CBitmap* hbmHeader)
{
    m_strCaption = pszCaption;
    CommonConstruct(pParentWnd, iSelectPage, hbmWatermark, hpalWatermark, hbmHeader);
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, uint32_t iSelectPage)
{
    // Clears the whole record, so a second Construct call keeps no flags or pictures from the
    // first.
    m_psh = PROPSHEETHEADERA{};
    m_psh.dwSize = kHeaderSize;
    m_psh.dwFlags = kPshPropSheetPage;
    // The record only points at the text held by m_strCaption; setting the caption again calls for
    // a new CommonConstruct, as the Construct calls do.
    m_psh.pszCaption = m_strCaption;
    m_psh.nStartPage = iSelectPage;
    m_bStacked = true;
    m_bModeless = false;
    if (AfxHelpEnabled())
        m_psh.dwFlags |= kPshHasHelp;
    // The parent is kept in the window's own member; the record's hwndParent stays null.
    m_pParentWnd = pParentWnd;
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, uint32_t iSelectPage, CBitmap* hbmWatermark,
                                     CPalette* hpalWatermark, CBitmap* hbmHeader)
{
    // Must run first, because it clears the record: called after the pictures are stored, it would
    // wipe them and their flags.
    CommonConstruct(pParentWnd, iSelectPage);
    // Each picture is optional and raises its flag only when given. A watermark and a header
    // without a palette give 0x8 | 0x18000 | 0x180000 = 0x198008, plus 0x200 when help is enabled.
    if (hbmWatermark != nullptr) {
        m_psh.hbmWatermark = hbmWatermark;
        m_psh.dwFlags |= kPshWatermark;
    }
    if (hpalWatermark != nullptr) {
        m_psh.hplWatermark = hpalWatermark;
        m_psh.dwFlags |= kPshUseHplWatermark;
    }
    if (hbmHeader != nullptr) {
        m_psh.hbmHeader = hbmHeader;
        m_psh.dwFlags |= kPshHeader;
    }
    m_psh.dwSize = kHeaderSize;
}

bool CPropertySheet::Create(CWnd*, uint32_t, uint32_t)
{
    return false;
}

int CPropertySheet::DoModal()
{
    // Returns at once without running a loop, and leaves m_nModalResult as it was.
    return 0;
}

bool CPropertySheet::OnInitDialog()
{
    return false;
}

void CPropertySheet::BuildPropPageArray() {}

int64_t CPropertySheet::HandleInitDialog(uint64_t, int64_t)
{
    // Turns the bool of the virtual OnInitDialog into a message result, so a derived sheet that
    // overrides only OnInitDialog is still reached from the message map.
    return OnInitDialog() ? 1 : 0;
}

int64_t CPropertySheet::OnCommandHelp(uint64_t, int64_t)
{
    // The help command would go to the active page; there is none.
    return 0;
}

void CPropertySheet::OnSysCommand(uint32_t nID, int64_t)
{
    m_nModalResult = kIdCancel;
    // Windows uses the low four bits of a system command itself, so they are masked off before
    // comparing: 0xF063 & 0xFFF0 is 0xF060 and counts as close.
    if ((nID & 0xFFF0) == kScClose && m_bModeless) {
        // 0x0010 is the close message, which the message map brings to OnClose, where a modeless
        // sheet is destroyed. The return keeps the default handling from running on top of that.
        SendMessage(0x0010);
        return;
    }
    Default();
}

int64_t CPropertySheet::OnSetDefID(uint64_t, int64_t)
{
    return 0;
}

int64_t CPropertySheet::OnKickIdle(uint64_t, int64_t)
{
    return 0;
}

void CPropertySheet::SetTitle(const char*, uint32_t) {}
void CPropertySheet::AddPage(CPropertyPage*) {}
void CPropertySheet::RemovePage(CPropertyPage*) {}
void CPropertySheet::RemovePage(int) {}
void CPropertySheet::EndDialog(int) {}

int CPropertySheet::GetPageCount() const
{
    // AddPage stores nothing, so this stays 0 unless a derived class fills m_pages itself.
    return m_pages.GetSize();
}

CPropertyPage* CPropertySheet::GetPage(int) const
{
    return nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return nullptr;
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    return 0;
}

bool CPropertySheet::SetActivePage(int)
{
    return false;
}

bool CPropertySheet::SetActivePage(CPropertyPage*)
{
    return false;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    // With a page count of 0 the loop does not run and the answer is -1, for a null page too.
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == pPage)
            return i;
    return -1;
}

bool CPropertySheet::ContinueModal()
{
    return false;
}

bool CPropertySheet::PreTranslateMessage(tagMSG*)
{
    return false;
}

bool CPropertySheet::OnCmdMsg(unsigned int, int, void*, AFX_CMDHANDLERINFO*)
{
    return false;
}

bool CPropertySheet::OnCommand(uint64_t wParam, int64_t lParam)
{
    // A push button would set the modal result here, but no control answers the dialog-code
    // query on this platform.
    return CWnd::OnCommand(wParam, lParam);
}

bool CPropertySheet::OnNcCreate(tagCREATESTRUCTA*)
{
    // Takes the context-help style off before the default handling goes on with creating the
    // window. A zero result from Default becomes false, which stops the creation.
    ModifyStyleEx(kWsExContextHelp, 0, 0);
    return Default() != 0;
}

void CPropertySheet::OnClose()
{
    // Set before the window can go away, so the result is there however the sheet is closed below.
    m_nModalResult = kIdCancel;
    if (m_bModeless)
        DestroyWindow();
    else
        Default();
}

CBrush* CPropertySheet::OnCtlColor(CDC* pDC, CWnd* pWnd, uint32_t nCtlColor)
{
    int64_t lResult = 0;
    // A control that handles the message itself supplies the brush as an integer result;
    // otherwise, or with no control, the base class chooses.
    if (pWnd != nullptr && pWnd->SendChildNotifyLastMsg(&lResult))
        return reinterpret_cast<CBrush*>(static_cast<intptr_t>(lResult));
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

} // namespace vq
