#pragma once
// The device context: the drawing state of the Windows interface (selected pen, brush and
// font, text and background colours, text alignment, current position, viewport origin,
// clipping region) carried out on a QPainter. Coordinates are device pixels; the viewport
// origin, added to every coordinate, is the only transformation. Outlines run through pixel
// centres (integer position + 0.5); fills of integer rectangles cover whole pixels.
//
// Every page, symbol and glyph of a score is drawn through this class, so the drawing calls
// keep the Qt pens, brushes and text buffers they need and set nothing on the painter that it
// already holds. A context without a painter accepts every call and draws nothing.

#include "Mac/MacMFC/GDI/Rgn.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/Rect.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QBrush>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <cstdint>
#include <memory>
#include <vector>

class QPaintEvent;
class QPainter;

namespace vq {

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPalette;
class CPen;
class CString;
class CWnd;
class VQQtInMemoryPainter;

class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)

public:
    CDC();
    // A context on a painter that it then owns; with a window, clipped to its client area.
    CDC(CWnd* pWnd, QPainter* pPainter, QPaintEvent* pEvent);
    ~CDC() override;

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The painter.
    int Attach(QPainter* hDC);
    QPainter* Detach();
    int DeleteDC();
    virtual void SetAttribDC(QPainter* hDC);
    virtual void SetOutputDC(QPainter* hDC);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();
    QPainter* GetSafeHdc() const { return m_hDC; }
    operator QPainter*() const { return m_hDC; }
    QPainter* GetPainter() const { return m_hDC; }
    bool VQQt_IsWidgetDC() const { return m_pPaintEvent != nullptr; }
    CWnd* GetWindow() const { return m_pWnd; }

    // A window's context clips to the window's client area, which the window layer reports
    // (it installs the provider when it starts, AfxInstallWindowLayer).
    using ClientRectProvider = void (*)(const CWnd* pWnd, tagRECT* pRect);
    static void SetClientRectProvider(ClientRectProvider pfnProvider);
    int IsPrinting() const { return m_bPrinting; }
    void SetPrinting(int bPrinting) { m_bPrinting = bPrinting; }
    // The live context that uses the painter; null for none (and for a null painter).
    static CDC* FromHandle(QPainter* hDC);
    void AddSelfToList();
    void RemoveSelfFromList();
    // Every live context that uses the painter forgets it, so that none keeps a painter that
    // is about to be deleted.
    static void Mac_ForgetPainter(QPainter* hDC);

    void Mac_CreateOffscreenDC(int nWidth, int nHeight);
    bool Mac_CreateBitmapDC(CBitmap& bitmap);
    // Objects handed to the context for disposal with it.
    void Mac_RecycleObject(CGdiObject* pObject);
    void Mac_DeleteRecycledBitmaps();
    int GetDeviceCaps(int nIndex) const;
    int GetDpiY() const;

    // Drawing state.
    virtual COLORREF SetTextColor(COLORREF crColor);
    virtual COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetTextColor() const { return m_crTextColor; }
    COLORREF GetBkColor() const { return m_crBkColor; }
    int SetBkMode(int nBkMode);
    int GetBkMode() const { return static_cast<int>(m_nBkMode); }
    uint32_t SetTextAlign(uint32_t nFlags);
    uint32_t GetTextAlign() const { return 0; }
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(const tagPOINT& point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const { return m_ptViewportOrg; }
    CPoint GetWindowOrg() const { return CPoint(0, 0); }

    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    virtual CFont* SelectObject(CFont* pFont);
    // A bitmap is never selected: null, and the context is left as it was.
    CBitmap* SelectObject(CBitmap* pBitmap);
    // A region selects nothing: 0.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }
    CFont* GetCurrentFont() const { return m_pFont; }
    CPalette* GetCurrentPalette() const { return nullptr; }
    CBitmap* GetCurrentBitmap() const { return nullptr; }

    // R2_NOT inverts; R2_XORPEN and R2_NOTXORPEN combine with the pixels beneath where the
    // device is a raster one; any other mode keeps the painter's mode and warns. Always 0.
    int SetROP2(int nDrawMode);
    int GetROP2() const { return 0; }
    int GetMapMode() const { return 0; }
    int GetPolyFillMode() const { return 0; }
    int GetStretchBltMode() const { return 0; }
    int GetArcDirection() const { return 0; }
    uint32_t GetLayout() const { return 0; }
    COLORREF GetNearestColor(COLORREF crColor) const;
    void Mac_SetupTransparency();
    void Mac_MakeOpaque();

    // Clipping. Clip coordinates are device pixels: the origin is not added.
    int SelectClipRgn(CRgn* pRgn);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(const tagRECT* lpRect);
    int OffsetClipRgn(int x, int y);
    int OffsetClipRgn(const tagSIZE& size);
    virtual int GetClipBox(tagRECT* lpRect) const;
    const CRgn& GetClipRgn() const { return m_clipRgn; }

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(const tagPOINT& point) { return MoveTo(point.x, point.y); }
    int LineTo(int x, int y);
    int LineTo(const tagPOINT& point) { return LineTo(point.x, point.y); }
    int Rectangle(int x1, int y1, int x2, int y2);
    int Rectangle(const tagRECT* lpRect);
    int Ellipse(int x1, int y1, int x2, int y2);
    int Ellipse(const tagRECT* lpRect);
    int Polygon(const tagPOINT* lpPoints, int nCount);
    // The first four points only, whatever the count; fewer than four draw nothing.
    int PolyBezier(const tagPOINT* lpPoints, int nCount);
    void FillRect(const tagRECT* lpRect, CBrush* pBrush);
    void FillSolidRect(const tagRECT* lpRect, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    void FrameRect(const tagRECT* lpRect, CBrush* pBrush);
    int PatBlt(int x, int y, int nWidth, int nHeight, uint32_t dwRop);
    void Draw3dRect(const tagRECT* lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Null source: the whole pixmap. The origin is not added.
    void DrawBitmap(const tagRECT* lpDestRect, CBitmap* pBitmap, const tagRECT* lpSrcRect);
    void Mac_DragRect(const tagRECT* lpRect);
    void DrawDragRect(const tagRECT* lpRect, const tagSIZE& size, const tagRECT* lpRectLast, const tagSIZE& sizeLast,
                      CBrush* pBrush = nullptr, CBrush* pBrushLast = nullptr);

    // Text output and measuring. Positions are logical, like every other coordinate.
    virtual int TextOut(int x, int y, const char* lpszString, int nCount);
    int TextOut(int x, int y, const CString& str);
    int ExtTextOut(int x, int y, unsigned int nOptions, const tagRECT* lpRect, const CString& str,
                   const int* lpDxWidths);
    // Draws nothing.
    virtual int ExtTextOut(int x, int y, unsigned int nOptions, const tagRECT* lpRect, const char* lpszString,
                           unsigned int nCount, const int* lpDxWidths);
    // One line, up to the terminating NUL whatever the count. Always 0.
    virtual int DrawText(const char* lpszString, int nCount, tagRECT* lpRect, unsigned int nFormat);
    int DrawText(const CString& str, tagRECT* lpRect, unsigned int nFormat);
    // cy is |lfHeight| here, but the signed lfHeight in the string forms.
    CSize GetTextExtent(const char* lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(const char* lpszString, int nCount) const;
    CSize GetOutputTextExtent(const CString& str) const;
    int GetTextMetrics(tagTEXTMETRICA* lpMetrics) const;
    int GetCharABCWidths(unsigned int nFirstChar, unsigned int nLastChar, tagABC* lpabc) const;

    // Accepted without effect: each returns 0, FALSE, null or an empty value and draws nothing.
    virtual int SaveDC();
    virtual int RestoreDC(int nSavedDC);
    virtual CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, int bForceBackground);
    unsigned int RealizePalette();
    void UpdateColors();
    virtual int SetMapMode(int nMapMode);
    int SetPolyFillMode(int nPolyFillMode);
    int SetStretchBltMode(int nStretchMode);
    int SetArcDirection(int nArcDirection);
    uint32_t SetLayout(uint32_t dwLayout);
    uint32_t SetMapperFlags(uint32_t dwFlag);
    int SetTextJustification(int nBreakExtra, int nBreakCount);
    int SetTextCharacterExtra(int nCharExtra);
    int SetColorAdjustment(const void* lpColorAdjust);
    int GetColorAdjustment(void* lpColorAdjust) const;
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(const tagSIZE& size);
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(const tagSIZE& size);
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
    CSize GetViewportExt() const;
    CSize GetWindowExt() const;
    uint32_t GetAspectRatioFilter() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(const tagPOINT& point);
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(const tagPOINT& point);
    CPoint GetBrushOrg() const;
    CPoint GetCurrentPosition() const;
    void DPtoLP(tagPOINT* lpPoints, int nCount = 1) const;
    void DPtoLP(tagRECT* lpRect) const;
    void DPtoLP(tagSIZE* lpSize) const;
    void LPtoDP(tagPOINT* lpPoints, int nCount = 1) const;
    void LPtoDP(tagRECT* lpRect) const;
    void LPtoDP(tagSIZE* lpSize) const;
    void DPtoHIMETRIC(tagSIZE* lpSize) const;
    void HIMETRICtoDP(tagSIZE* lpSize) const;
    void LPtoHIMETRIC(tagSIZE* lpSize) const;
    void HIMETRICtoLP(tagSIZE* lpSize) const;
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(const tagRECT* lpRect);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int SelectClipPath(int nMode);
    int ExcludeUpdateRgn(CWnd* pWnd);
    virtual int PtVisible(int x, int y) const;
    int PtVisible(const tagPOINT& point) const;
    virtual int RectVisible(const tagRECT* lpRect) const;
    int BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, uint32_t dwRop);
    int StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                   int nSrcHeight, uint32_t dwRop);
    int MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap, int xMask,
                int yMask, uint32_t dwRop);
    int PlgBlt(tagPOINT* lpPoint, CDC* pSrcDC, int xSrc, int ySrc, int nWidth, int nHeight, CBitmap& maskBitmap,
               int xMask, int yMask);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(const tagPOINT& point) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(const tagPOINT& point, COLORREF crColor);
    int SetPixelV(int x, int y, COLORREF crColor);
    int SetPixelV(const tagPOINT& point, COLORREF crColor);
    int FloodFill(int x, int y, COLORREF crColor);
    int ExtFloodFill(int x, int y, COLORREF crColor, unsigned int nFillType);
    int Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int Arc(const tagRECT* lpRect, const tagPOINT& ptStart, const tagPOINT& ptEnd);
    int ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int ArcTo(const tagRECT* lpRect, const tagPOINT& ptStart, const tagPOINT& ptEnd);
    int AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle);
    int Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int Chord(const tagRECT* lpRect, const tagPOINT& ptStart, const tagPOINT& ptEnd);
    int Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int Pie(const tagRECT* lpRect, const tagPOINT& ptStart, const tagPOINT& ptEnd);
    int RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    int RoundRect(const tagRECT* lpRect, const tagPOINT& point);
    int Polyline(const tagPOINT* lpPoints, int nCount);
    int PolylineTo(const tagPOINT* lpPoints, int nCount);
    int PolyPolyline(const tagPOINT* lpPoints, const uint32_t* lpPolyPoints, int nCount);
    int PolyPolygon(const tagPOINT* lpPoints, const int* lpPolyCounts, int nCount);
    int PolyDraw(const tagPOINT* lpPoints, const uint8_t* lpTypes, int nCount);
    int PolyBezierTo(const tagPOINT* lpPoints, int nCount);
    int FillRgn(CRgn* pRgn, CBrush* pBrush);
    int FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    int InvertRgn(CRgn* pRgn);
    int PaintRgn(CRgn* pRgn);
    void InvertRect(const tagRECT* lpRect);
    void DrawFocusRect(const tagRECT* lpRect);
    int DrawIcon(int x, int y, void* hIcon);
    int DrawIcon(const tagPOINT& point, void* hIcon);
    int DrawState(const tagPOINT& pt, const tagSIZE& size, void* hBitmap, unsigned int nFlags,
                  CBrush* pBrush = nullptr);
    int DrawState(const tagPOINT& pt, const tagSIZE& size, CBitmap* pBitmap, unsigned int nFlags,
                  CBrush* pBrush = nullptr);
    int DrawState(const tagPOINT& pt, const tagSIZE& size, const char* lpszText, unsigned int nFlags,
                  int bPrefixText = 1, int nTextLen = 0, CBrush* pBrush = nullptr);
    int DrawState(const tagPOINT& pt, const tagSIZE& size, const CString& str, unsigned int nFlags, int bPrefixText = 1,
                  int nTextLen = 0, CBrush* pBrush = nullptr);
    int DrawEdge(tagRECT* lpRect, unsigned int nEdge, unsigned int nFlags);
    int DrawFrameControl(tagRECT* lpRect, unsigned int nType, unsigned int nState);
    int BeginPath();
    int EndPath();
    int AbortPath();
    int CloseFigure();
    int FillPath();
    int FlattenPath();
    int StrokePath();
    int StrokeAndFillPath();
    int WidenPath();
    int GetPath(tagPOINT* lpPoints, uint8_t* lpTypes, int nCount) const;
    int SetMiterLimit(float fMiterLimit);
    float GetMiterLimit() const;
    int PlayMetaFile(void* hMF);
    int PlayMetaFile(void* hEnhMetaFile, const tagRECT* lpBounds);
    int AddMetaFileComment(unsigned int nDataSize, const uint8_t* pCommentData);
    int StartDoc(const void* lpDocInfo);
    int StartDoc(const char* lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    int SetAbortProc(int (*lpfn)(QPainter*, int));
    virtual int Escape(int nEscape, int nCount, const char* lpszInData, void* lpOutData);
    int Escape(int nEscape, int nInputSize, const char* lpszInputData, int nOutputSize, char* lpszOutputData);
    int DrawEscape(int nEscape, int nInputSize, const char* lpszInputData);
    unsigned int SetBoundsRect(const tagRECT* lpRectBounds, unsigned int flags);
    unsigned int GetBoundsRect(tagRECT* lpRectBounds, unsigned int flags);
    int EnumObjects(int nObjectType, int (*lpfn)(void*, int64_t), int64_t lpData);
    int ScrollDC(int dx, int dy, const tagRECT* lpRectScroll, const tagRECT* lpRectClip, CRgn* pRgnUpdate,
                 tagRECT* lpRectUpdate);
    int CreateDC(const char* lpszDriverName, const char* lpszDeviceName, const char* lpszOutput,
                 const void* lpInitData);
    int CreateIC(const char* lpszDriverName, const char* lpszDeviceName, const char* lpszOutput,
                 const void* lpInitData);
    int CreateCompatibleDC(CDC* pDC);
    static CBrush* GetHalftoneBrush();
    virtual CSize TabbedTextOut(int x, int y, const char* lpszString, int nCount, int nTabPositions,
                                const int* lpnTabStopPositions, int nTabOrigin);
    CSize TabbedTextOut(int x, int y, const CString& str, int nTabPositions, const int* lpnTabStopPositions,
                        int nTabOrigin);
    virtual int DrawTextEx(char* lpszString, int nCount, tagRECT* lpRect, unsigned int nFormat, void* lpDTParams);
    int DrawTextEx(const CString& str, tagRECT* lpRect, unsigned int nFormat, void* lpDTParams);
    virtual int GrayString(CBrush* pBrush, int (*lpfnOutput)(QPainter*, int64_t, int), int64_t lpData, int nCount,
                           int x, int y, int nWidth, int nHeight);
    CSize GetTabbedTextExtent(const char* lpszString, int nCount, int nTabPositions,
                              const int* lpnTabStopPositions) const;
    CSize GetTabbedTextExtent(const CString& str, int nTabPositions, const int* lpnTabStopPositions) const;
    CSize GetOutputTabbedTextExtent(const char* lpszString, int nCount, int nTabPositions,
                                    const int* lpnTabStopPositions) const;
    CSize GetOutputTabbedTextExtent(const CString& str, int nTabPositions, const int* lpnTabStopPositions) const;
    int GetOutputTextMetrics(tagTEXTMETRICA* lpMetrics) const;
    int GetTextFace(int nCount, char* lpszFacename) const;
    int GetTextFace(CString& rString) const;
    int GetTextCharacterExtra() const;
    int GetCharWidth(unsigned int nFirstChar, unsigned int nLastChar, int* lpBuffer) const;
    int GetCharWidth(unsigned int nFirstChar, unsigned int nLastChar, float* lpFloatBuffer) const;
    int GetOutputCharWidth(unsigned int nFirstChar, unsigned int nLastChar, int* lpBuffer) const;
    int GetCharABCWidths(unsigned int nFirstChar, unsigned int nLastChar, tagABCFLOAT* lpABCF) const;
    uint32_t GetFontLanguageInfo() const;
    uint32_t GetCharacterPlacement(const char* lpString, int nCount, int nMaxExtent, void* lpResults,
                                   uint32_t dwFlags) const;
    uint32_t GetCharacterPlacement(const CString& str, int nMaxExtent, void* lpResults, uint32_t dwFlags) const;
    unsigned int GetOutlineTextMetrics(unsigned int cbData, void* lpotm) const;
    uint32_t GetFontData(uint32_t dwTable, uint32_t dwOffset, void* lpData, uint32_t cbData) const;
    uint32_t GetKerningPairs(uint32_t nPairs, void* lpkrnpair) const;
    uint32_t GetGlyphOutline(unsigned int nChar, unsigned int nFormat, void* lpgm, uint32_t cbBuffer, void* lpBuffer,
                             const void* lpmat2) const;

protected:
    friend void MacApplyClipRgn(CDC* pDC, const CRgn* pRgn);
    friend CGdiObject* SelectObject(QPainter* hDC, CGdiObject* pObject);

    static std::vector<CDC*>* sm_contextsList;

    // Selects a drawing object by its class; the previous object of that class, or null.
    CGdiObject* SelectGdiObject(CGdiObject* pObject);
    // Forgets the painter without deleting it; a clip this context applied is taken off first.
    void ForgetPainter();
    void DeletePainter(QPainter* hDC);
    CPoint AddOrigin(int x, int y) const { return CPoint(x + m_ptViewportOrg.x, y + m_ptViewportOrg.y); }
    const QPen& TextPen();
    const QBrush& TextBrush();
    const QBrush& SolidBrush(COLORREF crColor);
    void Init();

    QPainter* m_hDC = nullptr;
    QPainter* m_hAttribDC = nullptr;
    QPaintEvent* m_pPaintEvent = nullptr;
    CWnd* m_pWnd = nullptr;
    static ClientRectProvider s_pfnClientRect;
    CPen* m_pPen = nullptr;
    CBrush* m_pBrush = nullptr;
    CFont* m_pFont = nullptr;
    CRgn m_clipRgn;
    bool m_bClipSaved = false;
    uint32_t m_nBkMode = 0;
    COLORREF m_crTextColor = 0x00000000;
    COLORREF m_crBkColor = 0x00FFFFFF;
    uint32_t m_nTextAlign = 0;
    CPoint m_ptCurrent{0, 0};
    CPoint m_ptViewportOrg{0, 0};
    std::unique_ptr<uint8_t[]> m_pOffscreenPixels;
    int m_nOffscreenWidth = 0;
    int m_nOffscreenHeight = 0;
    bool m_bBitmapDC = false;
    std::vector<CGdiObject*> m_recycledObjects;
    int m_bPrinting = 0;
    // The painter of an off-screen or bitmap context, deleted as what it is.
    VQQtInMemoryPainter* m_pMemoryPainter = nullptr;

private:
    // Qt objects kept between calls, so that drawing allocates nothing of its own.
    QPen m_textPen;
    COLORREF m_crTextPenColor = 0;
    bool m_bTextPenValid = false;
    QBrush m_textBrush;
    COLORREF m_crTextBrushColor = 0;
    bool m_bTextBrushValid = false;
    QBrush m_solidBrush;
    COLORREF m_crSolidBrushColor = 0;
    bool m_bSolidBrushValid = false;
    QString m_strText;
    std::vector<QPoint> m_points;
    QPainterPath m_path;
};

// A device context for painting a window outside its paint event; it has no painter and
// draws nothing.
class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)

public:
    explicit CPaintDC(CWnd* pWnd);
};

// Applies a region to the context's painter, replacing the clip it applied before.
void MacApplyClipRgn(CDC* pDC, const CRgn* pRgn);
// Set the painter's brush or pen from a non-null object.
void ApplyBrush(QPainter* pPainter, const CBrush* pBrush);
void ApplyPen(QPainter* pPainter, const CPen* pPen);

// Selects a drawing object into the live context that uses the painter, by its class: the
// previous object of that class; null for a null object, no such context, a bitmap, a region
// or any other class.
CGdiObject* SelectObject(QPainter* hDC, CGdiObject* pObject);

// No handle map of device contexts exists.
void* afxMapHDC(int bCreate = 0);
void AfxWingdixTerm();

// The Win32 calls on a bare painter handle: DeleteDC makes any device context that still wraps
// the painter let go of it, then deletes it (1); the nearest colour is the colour itself.
int DeleteDC(QPainter* hdc);
uint32_t GetNearestColor(QPainter* hdc, uint32_t crColor);

} // namespace vq
