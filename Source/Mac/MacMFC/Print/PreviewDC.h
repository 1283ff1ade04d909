#pragma once
// The device context of a print-preview page: it would draw the printer's output scaled onto
// the screen. Preview is not offered, so it keeps its scale and offset and draws nothing.

#include "Mac/MacMFC/GDI/DC.h"

#include <cstdint>

namespace vq {

class CPreviewDC : public CDC
{
    DECLARE_DYNAMIC(CPreviewDC)

public:
    CPreviewDC();

    void SetScaleRatio(int nNumerator, int nDenominator);
    void SetTopLeftOffset(CSize sizeTop);
    int GetScaleNum() const { return m_nScaleNum; }
    int GetScaleDen() const { return m_nScaleDen; }
    CSize GetTopLeftOffset() const { return m_sizeTopLeft; }

    using CDC::DrawText;
    using CDC::DrawTextEx;
    using CDC::ExtTextOut;
    using CDC::SelectObject;
    using CDC::SetViewportExt;
    using CDC::SetViewportOrg;
    using CDC::SetWindowExt;
    using CDC::TabbedTextOut;
    using CDC::TextOut;

    void SetAttribDC(QPainter* hDC) override;
    void SetOutputDC(QPainter* hDC) override;
    void ReleaseOutputDC() override;
    int SaveDC() override;
    int RestoreDC(int nSavedDC) override;
    CGdiObject* SelectStockObject(int nIndex) override;
    CFont* SelectObject(CFont* pFont) override;
    COLORREF SetBkColor(COLORREF crColor) override;
    COLORREF SetTextColor(COLORREF crColor) override;
    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;
    int TextOut(int x, int y, const char* lpszString, int nCount) override;
    int ExtTextOut(int x, int y, unsigned int nOptions, const tagRECT* lpRect, const char* lpszString,
                   unsigned int nCount, const int* lpDxWidths) override;
    CSize TabbedTextOut(int x, int y, const char* lpszString, int nCount, int nTabPositions,
                        const int* lpnTabStopPositions, int nTabOrigin) override;
    int DrawText(const char* lpszString, int nCount, tagRECT* lpRect, unsigned int nFormat) override;
    int DrawTextEx(char* lpszString, int nCount, tagRECT* lpRect, unsigned int nFormat, void* lpDTParams) override;
    // The brush and the output function are ignored; the data is the text.
    int GrayString(CBrush* pBrush, int (*lpfnOutput)(QPainter*, int64_t, int), int64_t lpData, int nCount, int x, int y,
                   int nWidth, int nHeight) override;
    int Escape(int nEscape, int nCount, const char* lpszInData, void* lpOutData) override;

    void MirrorMappingMode(bool bCompute);
    void MirrorFont();
    void MirrorAttributes();
    void MirrorViewportOrg();
    void ClipToPage();
    void PrinterDPtoScreenDP(tagPOINT* lpPoint) const;
    CSize ComputeDeltas(int& x, const char* lpszString, unsigned int& nCount, bool bTabbed, unsigned int nTabStops,
                        const int* lpnTabStops, int nTabOrigin, char* lpszOutputString, int* pnDxWidths,
                        int& nRightFixup);

protected:
    int m_nScaleNum = 1;
    int m_nScaleDen = 1;
    CSize m_sizeTopLeft{8, 8};
    CSize m_sizeWinExt{0, 0};
    CSize m_sizeVpExt{0, 0};
};

} // namespace vq
