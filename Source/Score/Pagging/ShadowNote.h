#pragma once
// The note-entry cursor: a grey note head with its ledger lines that follows the mouse over the
// current staff while a note tool is active. It is drawn with the exclusive-or pen, so that a
// second drawing at the same place removes it; the skip counters absorb the requests that would
// toggle a cursor a repaint has already removed or that was never drawn.

#include "Mac/MacMFC/Rect.h"

namespace vq {

class CDC;
class CScoreDC;
class CZAZStaff;

class CShadowNote
{
public:
    // How far beyond the staff's lowest and highest positions the cursor is still drawn.
    static constexpr int kLedgerReach = 11;
    static constexpr int kXorPen = 7;
    static constexpr unsigned int kColour = 0x808080;
    static constexpr unsigned int kCurrentStaffFlag = 0x80000;

    explicit CShadowNote(CScoreDC* pDC) : m_pDC(pDC) {}

    void Init()
    {
        m_nEraseSkip = 1;
        m_nDrawSkip = 0;
        m_bVisible = false;
    }
    // Removes the cursor from the last position.
    void Erase(int nStaffLeft, CZAZStaff* pStaff, bool bTablature);
    // Draws the cursor at the current position and keeps its pitch.
    void Draw(int nStaffLeft, CZAZStaff* pStaff, bool bTablature);
    // The same on a device context, painting the drawing context on it for the call.
    void EraseFromLastPos(CDC* pDC, int nStaffLeft, CZAZStaff* pStaff, bool bTablature);
    void DrawOnCurrPos(CDC* pDC, int nStaffLeft, CZAZStaff* pStaff, bool bTablature);
    // Draws at the current position only: the exclusive-or pen and the skip counters keep the
    // cursor single.
    void EraseAndDraw(CDC* pDC, int nStaffLeft, CZAZStaff* pStaff, bool bTablature);

    int m_nPitch = 0;
    CPoint m_ptLastLogical;
    CPoint m_ptLastScore;
    CPoint m_ptLogical;
    CPoint m_ptScore;
    CScoreDC* m_pDC = nullptr;
    int m_nEraseSkip = 1;
    int m_nDrawSkip = 0;
    bool m_bVisible = false;

private:
    // Draws at the point unless a skip uses the request up; the pitch it found.
    int Toggle(const CPoint& logical, const CPoint& score, int& nSkip, int nStaffLeft, CZAZStaff* pStaff,
               bool bTablature);
};

} // namespace vq
