/*
 * Paints a borrowed chord's diagram and turns mouse points back into string and fret cells. OnDraw
 * gets the positions of the strings and fret lines from the drawer and keeps them in two arrays
 * for GetCellPosition, so a hit test is as fresh as the last painting. SetGuch swaps the chord,
 * repairs its counts and asks for a repaint. The clipboard moves diagrams between chords and
 * leaves the rest of their data alone.
 */
#include "UI/Setup/GuchCtrl.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/GuitarChordChunkDrawer.h"

#include <QtWidgets/QLabel>

#include <algorithm>
#include <vector>

namespace vq {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr unsigned char kDefaultLayout = 0x65;

void CopyDiagram(const CGuitarChunkData& from, CGuitarChunkData& to)
{
    to.layout = from.layout;
    to.position = from.position;
    std::copy(std::begin(from.strings), std::end(from.strings), std::begin(to.strings));
}

} // namespace

CGuchClipboard theGuchClipboard;

CGuchCtrl::CGuchCtrl()
{
    if (m_hWnd != nullptr)
        SetGuch(nullptr);
}

CGuchCtrl::~CGuchCtrl() = default;

void CGuchCtrl::SetGuch(CGuitarChordChunk* pGuch)
{
    if (m_hWnd != nullptr) {
        // The caption is saved while no chord is shown. On a change between two chords the window
        // text is already the blank set below, and saving that would lose the caption.
        if (m_pGuch == nullptr)
            GetWindowText(m_strSavedText);
        SetWindowText(pGuch != nullptr ? " " : m_strSavedText.GetString());
    }
    m_pGuch = pGuch;
    // A diagram without strings or fret lines gets the default counts before it is edited.
    if (m_pGuch != nullptr)
        CGuitarChordChunkDrawer(&m_pGuch->GetData(), CString(""), tagLOGFONTA{}, 0).RepairCounts();
    ShowEmptyLabel(m_pGuch == nullptr);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CGuchCtrl::SetEmptyGuchText(QLabel* pLabel)
{
    m_pEmptyLabel = pLabel;
    ShowEmptyLabel(m_pGuch == nullptr);
}

void CGuchCtrl::ShowEmptyLabel(bool bShow)
{
    if (m_pEmptyLabel != nullptr && m_pEmptyLabel->isVisibleTo(m_pEmptyLabel->parentWidget()) != bShow)
        m_pEmptyLabel->setVisible(bShow);
}

void CGuchCtrl::OnDraw(CDC* pDC)
{
    if (m_pGuch == nullptr) {
        ShowEmptyLabel(true);
        return;
    }
    ShowEmptyLabel(false);
    if (pDC == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(1, 1);
    pDC->FillSolidRect(&rect, kWhite);
    const CPoint oldOrigin = pDC->SetViewportOrg(-rect.left, -rect.top);

    CGuitarChunkData& data = m_pGuch->GetData();
    CGuitarChordChunkDrawer drawer(&data, CString(""), m_pGuch->GetNameFont(0), m_pGuch->GetNameColor());
    drawer.SetUnit(CGuitarChordChunkDrawer::kUnitDevice);
    const int nSize = static_cast<int>(m_pGuch->GetViewScale() * kSizeShare);
    std::vector<int> stringX;
    std::vector<int> lineY;
    // The mask finds a low digit of 2 or more: 5 & 0x0E is 4 and puts the diagram at the left,
    // while 1 & 0x0E is 0 and centres it.
    if ((data.position & 0x0E) != 0)
        drawer.DrawMidY(pDC, kShiftedLeft, rect.bottom / 2, nSize, kScaleFactor, &stringX, &lineY, m_nGridColor,
                        m_nMarkColor, 0);
    else
        drawer.DrawMid(pDC, rect.right / 2, rect.bottom / 2, nSize, kScaleFactor, &stringX, &lineY, m_nGridColor,
                       m_nMarkColor, 0);
    pDC->SetViewportOrg(oldOrigin.x, oldOrigin.y);
    // Zeroed first, so that no position of an earlier, larger layout remains behind a smaller one.
    m_stringX.fill(0);
    m_lineY.fill(0);
    std::copy_n(stringX.begin(), std::min<size_t>(stringX.size(), kMaxPositions), m_stringX.begin());
    std::copy_n(lineY.begin(), std::min<size_t>(lineY.size(), kMaxPositions), m_lineY.begin());
}

CPoint CGuchCtrl::GetCellPosition(const CPoint& point, const int* pStringX, int nStrings, const int* pLineY, int nLines)
{
    nStrings = std::clamp(nStrings, 1, kMaxPositions);
    nLines = std::clamp(nLines, 0, kMaxPositions);
    int nString = nStrings - 1;
    // With strings at x 10, 20 and 30 the borders are 15 and 25: x 14 gives string 0, x 15 gives
    // string 1, and x 25 or more keeps the last string set above.
    for (int j = 0; j + 1 < nStrings; ++j) {
        if ((pStringX[j] + pStringX[j + 1]) / 2 > point.x) {
            nString = j;
            break;
        }
    }
    int nFret = 0;
    if (nLines >= 2) {
        // With lines at y 20, 40 and 60, y 10 gives 0, y 20 gives 1, and y 45 and y 100 both give
        // 2, so a point below the last line counts as the last fret.
        while (nFret <= nLines - 2 && pLineY[nFret] <= point.y)
            ++nFret;
    }
    return CPoint(std::clamp(nString, 0, nStrings - 1), std::clamp(nFret, 0, std::max(0, nLines - 1)));
}

CGuchClipboard::CGuchClipboard() : CGuitarChordChunk(static_cast<uint32_t>(-1))
{
    GetData() = CGuitarChunkData();
    // A nonzero layout lets the edit dialog enable Paste before anything was copied.
    GetData().layout = kDefaultLayout;
}

bool CGuchClipboard::CopyMatrix(const CGuitarChordChunk* pGuch)
{
    if (pGuch == nullptr)
        return false;
    CopyDiagram(pGuch->GetData(), GetData());
    return true;
}

bool CGuchClipboard::PasteMatrix(CGuitarChordChunk* pGuch) const
{
    if (pGuch == nullptr)
        return false;
    CopyDiagram(GetData(), pGuch->GetData());
    return true;
}

bool CGuchClipboard::ClearMatrix(CGuitarChordChunk* pGuch)
{
    if (pGuch == nullptr)
        return false;
    std::fill(std::begin(pGuch->GetData().strings), std::end(pGuch->GetData().strings), 0);
    return true;
}

} // namespace vq
