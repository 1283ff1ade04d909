#include "Mac/MacMFC/Print/PreviewDC.h"

namespace vq {

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC() = default;

void CPreviewDC::SetScaleRatio(int nNumerator, int nDenominator)
{
    m_nScaleNum = nNumerator;
    m_nScaleDen = nDenominator;
}

void CPreviewDC::SetTopLeftOffset(CSize sizeTop)
{
    m_sizeTopLeft = sizeTop;
}

void CPreviewDC::SetAttribDC(QPainter* hDC)
{
    CDC::SetAttribDC(hDC);
}

void CPreviewDC::SetOutputDC(QPainter*) {}
void CPreviewDC::ReleaseOutputDC() {}
int CPreviewDC::SaveDC()
{
    return 0;
}
int CPreviewDC::RestoreDC(int)
{
    return 0;
}
CGdiObject* CPreviewDC::SelectStockObject(int)
{
    return nullptr;
}
CFont* CPreviewDC::SelectObject(CFont*)
{
    return nullptr;
}
COLORREF CPreviewDC::SetBkColor(COLORREF)
{
    return 0;
}
COLORREF CPreviewDC::SetTextColor(COLORREF)
{
    return 0;
}
int CPreviewDC::SetMapMode(int)
{
    return 0;
}
CPoint CPreviewDC::SetViewportOrg(int, int)
{
    return CPoint(0, 0);
}
CPoint CPreviewDC::OffsetViewportOrg(int, int)
{
    return CPoint(0, 0);
}
CSize CPreviewDC::SetViewportExt(int, int)
{
    return CSize(0, 0);
}
CSize CPreviewDC::ScaleViewportExt(int, int, int, int)
{
    return CSize(0, 0);
}
CSize CPreviewDC::SetWindowExt(int, int)
{
    return CSize(0, 0);
}
CSize CPreviewDC::ScaleWindowExt(int, int, int, int)
{
    return CSize(0, 0);
}

int CPreviewDC::TextOut(int x, int y, const char* lpszString, int nCount)
{
    return ExtTextOut(x, y, 0, nullptr, lpszString, static_cast<unsigned int>(nCount), nullptr);
}

int CPreviewDC::ExtTextOut(int, int, unsigned int, const tagRECT*, const char*, unsigned int, const int*)
{
    return 0;
}

CSize CPreviewDC::TabbedTextOut(int, int, const char*, int, int, const int*, int)
{
    return CSize(0, 0);
}

int CPreviewDC::DrawText(const char*, int, tagRECT*, unsigned int)
{
    return 0;
}
int CPreviewDC::DrawTextEx(char*, int, tagRECT*, unsigned int, void*)
{
    return 0;
}

int CPreviewDC::GrayString(CBrush*, int (*)(QPainter*, int64_t, int), int64_t lpData, int nCount, int x, int y, int,
                           int)
{
    return TextOut(x, y, reinterpret_cast<const char*>(lpData), nCount);
}

int CPreviewDC::Escape(int, int, const char*, void*)
{
    return 0;
}

void CPreviewDC::MirrorMappingMode(bool) {}
void CPreviewDC::MirrorFont() {}
void CPreviewDC::MirrorAttributes() {}
void CPreviewDC::MirrorViewportOrg() {}
void CPreviewDC::ClipToPage() {}
void CPreviewDC::PrinterDPtoScreenDP(tagPOINT*) const {}

CSize CPreviewDC::ComputeDeltas(int&, const char*, unsigned int&, bool, unsigned int, const int*, int, char*, int*,
                                int&)
{
    return CSize(0, 0);
}

} // namespace vq
