/*
 * Fills a drop-down list with velocity, tempo and the numbered controllers, and draws its rows
 * itself. Each row carries its number as item data, and TextOf turns that number into a name both
 * when the list is filled and at each drawing. CreateControllerCmb makes the window and then
 * records the view, on which the sizes in MeasureItem depend. AdjustControllerCmb later fits the
 * box into the room it is given.
 */
#include "UI/MidiDialogs/ControllerCombo.h"

#include "Mac/MacMFC/Cursor/Cursor.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "UI/MidiViews/MidiControllersView.h"

#include <algorithm>
#include <cstring>

namespace vq {

namespace {

constexpr int32_t kArrowCursor = 32512;
// Child, visible, vertical scroll bar, owner-drawn rows of one height, a drop-down list.
constexpr uint32_t kStyle = 0x50200013;
constexpr int kRowsShown = 18;
constexpr uint32_t kStateSelected = 0x01;
constexpr uint32_t kStateFocus = 0x10;
constexpr int kLightWeight = 300;
// Vertically centred, not clipped.
constexpr uint32_t kTextFormat = 0x104;

// The two special numbers are tested first because the rest are plain offsets: controller 7 loads
// string 33007. Controllers end at 33127, just below the velocity and tempo strings.
CString TextOf(uint64_t nData)
{
    if (nData == CGrCtControllerCmb::kTempo)
        return CString::LoadString_(CGrCtControllerCmb::kIdsTempo);
    if (nData == CGrCtControllerCmb::kVelocity)
        return CString::LoadString_(CGrCtControllerCmb::kIdsVelocity);
    return CString::LoadString_(CGrCtControllerCmb::kIdsFirstController + static_cast<uint32_t>(nData));
}

} // namespace

CGrCtControllerCmb::CGrCtControllerCmb() : m_pCursor(CCursor::LoadCursorA(kArrowCursor)) {}

CGrCtControllerCmb::~CGrCtControllerCmb() = default;

bool CGrCtControllerCmb::CreateControllerCmb(CMidiControllersView* pView, int nWidth, int nHeight)
{
    // The height covers the opened list: 18 rows of 15 give 270.
    const tagRECT rect{0, 0, nWidth, kRowsShown * nHeight};
    if (!Create(kStyle, rect, pView, kControlID))
        return false;
    // The view is set only after Create succeeds, so a measurement asked during creation still
    // finds it null and gets the smaller size.
    m_pView = pView;
    return true;
}

int CGrCtControllerCmb::OnCreate(tagCREATESTRUCTA* lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    ResetContent();
    const auto add = [this](uint64_t nData) {
        const int nRow = AddString(TextOf(nData).GetString());
        if (nRow >= 0)
            SetItemData(nRow, nData);
    };
    // The order fixes the rows: with all of them accepted, velocity is row 0, tempo row 1 and
    // controller n row n + 1. Code that needs the number should still read the item data.
    add(kVelocity);
    add(kTempo);
    for (int n = 1; n <= kControllers; ++n)
        add(static_cast<uint64_t>(n));
    return 0;
}

int CGrCtControllerCmb::ItemHeightFor(int nBottom)
{
    // The steps are 15 up to 16, 17 from 17 to 19, and 20 from there on.
    return nBottom < 17 ? 15 : nBottom < 20 ? 17 : 20;
}

void CGrCtControllerCmb::AdjustControllerCmb(int nRight, int nBottom)
{
    const int nHeight = ItemHeightFor(nBottom);
    SetItemHeight(-1, static_cast<unsigned int>(nHeight));
    // The bottom edge stays at nBottom: with 30 the field is 20 high and its top lies at 10.
    MoveWindow(0, nBottom - nHeight, nRight, nHeight, true);
}

void CGrCtControllerCmb::MeasureItem(tagMEASUREITEMSTRUCT* lpMeasureItemStruct)
{
    if (lpMeasureItemStruct == nullptr)
        return;
    lpMeasureItemStruct->itemWidth = m_pView != nullptr ? 167 : 64;
    lpMeasureItemStruct->itemHeight = m_pView != nullptr ? 15 : 12;
}

void CGrCtControllerCmb::DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr || lpDrawItemStruct->hDC == nullptr)
        return;
    const uint64_t nData = lpDrawItemStruct->itemData;
    // Numbers start at 1, so zero stands for no entry; the signed cast also turns away -1, the
    // data of a row that does not exist.
    if (static_cast<int64_t>(nData) <= 0)
        return;
    CDC& dc = *lpDrawItemStruct->hDC;
    // The lit text colour is used only while the list is open, so the closed field keeps black
    // text even with the focus.
    const bool bLit = (lpDrawItemStruct->itemState & (kStateSelected | kStateFocus)) != 0 && GetDroppedState();
    const COLORREF previousText = dc.SetTextColor(bLit ? 0xFFFFFF : 0x000000);
    const int nPreviousMode = dc.SetBkMode(TRANSPARENT);
    CRect rect(lpDrawItemStruct->rcItem);
    tagLOGFONTA logFont{};
    logFont.lfHeight = std::min(rect.Height(), rect.Width());
    logFont.lfWeight = kLightWeight;
    // The structure was zeroed, so copying at most one character less than its size leaves the
    // name terminated.
    std::strncpy(logFont.lfFaceName, "Arial", sizeof logFont.lfFaceName - 1);
    CFont font;
    font.CreateFontIndirect(&logFont);
    CFont* pOldFont = dc.SelectObject(&font);
    rect.left += 5;
    dc.DrawText(TextOf(nData), &rect, kTextFormat);
    // The font is a local object and must leave the DC before the function ends.
    dc.SelectObject(pOldFont);
    dc.SetBkMode(nPreviousMode);
    dc.SetTextColor(previousText);
}

bool CGrCtControllerCmb::OnSetCursor(CWnd*, uint32_t, uint32_t)
{
    if (m_pCursor != nullptr && m_hWnd != nullptr)
        m_pCursor->SetCursor(m_hWnd);
    // True marks the message as handled, so no later handler replaces the cursor.
    return true;
}

} // namespace vq
