#include "UI/ScoreView/VQRuler.h"

#include "Mac/MacMFC/GDI/Brush.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Pen.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

namespace vq {

void CVQRuler::Draw(CDC* pDC)
{
    if (pDC == nullptr || m_pView == nullptr)
        return;
    CRect client;
    m_pView->GetClientRect(&client);
    const bool bHorizontal = m_nKind == 0;
    const CRect band = bHorizontal ? CRect(0, 0, client.right, kBand) : CRect(0, kBand, kBand, client.bottom);
    CBrush face;
    face.CreateSolidBrush(kFace);
    pDC->FillRect(&band, &face);

    CPen pen(0, 1, kInk);
    CPen* pOld = pDC->SelectObject(&pen);
    // A mark every display unit from the content's origin, which scrolls with the content.
    const double dUnit = m_pView->GetUnitSizeInVqdiu();
    const CPoint scroll = m_pView->GetScrollPosition();
    const int nStart = bHorizontal ? kBand - scroll.x : kBand - scroll.y;
    const int nEnd = bHorizontal ? client.right : client.bottom;
    if (dUnit >= 4.0) {
        for (int i = 0;; ++i) {
            const int p = nStart + static_cast<int>(i * dUnit);
            if (p >= nEnd)
                break;
            if (p < kBand)
                continue;
            if (bHorizontal) {
                pDC->MoveTo(p, kBand / 2);
                pDC->LineTo(p, kBand);
            } else {
                pDC->MoveTo(kBand / 2, p);
                pDC->LineTo(kBand, p);
            }
        }
    }
    if (bHorizontal) {
        pDC->MoveTo(0, kBand - 1);
        pDC->LineTo(client.right, kBand - 1);
    } else {
        pDC->MoveTo(kBand - 1, kBand);
        pDC->LineTo(kBand - 1, client.bottom);
    }
    pDC->SelectObject(pOld);
}

} // namespace vq
