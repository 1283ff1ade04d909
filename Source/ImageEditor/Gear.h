#pragma once
// The object through which windows hold and show one page image: the working image, a display
// copy of it scaled to a device rectangle, a zoom in percent and the rectangles that relate the
// two. A black-and-white working image keeps its majority value (the paper) in the set bits,
// with palette entry 0 white and entry 1 black; the display copy is the scaled image top row
// first with every bit complemented.

#include "ImageEditor/ImgStruct.h"
#include "Mac/MacMFC/Rect.h"

#include <cstddef>
#include <cstdint>

namespace vq {

// Rectangles of the imaging calls; right and bottom are exclusive.
struct tagAT_RECT
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The window a display call is about. The facade draws nothing itself, so it only passes it on.
using GearWidget = const void*;

// A rectangle of the imaging calls that converts to the plain record.
class CATRect
{
public:
    CATRect() = default;
    explicit CATRect(const CRect& rect) : m_rect{rect.left, rect.top, rect.right, rect.bottom} {}
    CATRect(int nLeft, int nTop, int nRight, int nBottom) : m_rect{nLeft, nTop, nRight, nBottom} {}
    operator tagAT_RECT*() { return &m_rect; }
    operator const tagAT_RECT*() const { return &m_rect; }
    void OffsetRect(int dx, int dy)
    {
        m_rect.left += dx;
        m_rect.right += dx;
        m_rect.top += dy;
        m_rect.bottom += dy;
    }
    void Copy(tagRECT* pRect) const { *pRect = {m_rect.left, m_rect.top, m_rect.right, m_rect.bottom}; }
    void SetRectEmpty() { m_rect = {0, 0, 0, 0}; }

private:
    tagAT_RECT m_rect;
};

struct tagAT_POINT
{
    int32_t x;
    int32_t y;
};

// A colour as three bytes; packed it is first * 65536 + second * 256 + third.
struct tagAT_RGB
{
    uint8_t first;
    uint8_t second;
    uint8_t third;
};

// The bitmap header (with its palette) the facade hands out.
using tagAT_DIB = tagBITMAPINFOHEADER;

class CDC;
class CBitmap;
class CBrush;
class CWnd;

// What the facade asks of the window layer about a widget: its client rectangle (false when it
// has none) and the position of a scroll bar (0 across, 1 down). The window layer installs it;
// without it no widget has a client area and every scroll position is 0.
struct GearWidgetQuery
{
    bool (*clientRect)(GearWidget hWidget, tagRECT* pRect) = nullptr;
    int (*scrollPos)(GearWidget hWidget, int nBar) = nullptr;
};
void SetGearWidgetQuery(const GearWidgetQuery& query);

class CGear;
// Shows the image information dialog for a facade's image.
using GearImageInfoPresenter = void (*)(CGear& gear, const char* pszPath, int nValue);
GearImageInfoPresenter SetGearImageInfoPresenter(GearImageInfoPresenter presenter);

class CGear
{
public:
    CGear();
    virtual ~CGear();
    CGear(const CGear&) = delete;
    CGear& operator=(const CGear&) = delete;

    // Page nPage (from 1) of a TIFF file: 0; -1 when the file cannot be opened (the image then
    // kept); -2010 when it holds no readable page and -2006 when it lacks that page (the image
    // then dropped). A threshold is never asked for.
    int LoadImage(const char* pszPath, int nPage, int nAsk);
    int DeleteImage();
    // A copy of the whole image with its palette entries 0 and 1 replaces the facade's: 0, or -1
    // for no image or a failed copy.
    int Copy(IMGSTRUCT* pImage);
    int Copy(IMGSTRUCT** ppImage);
    // The other facade's image as above, then its zoom and rectangles whatever the copy gave.
    int Copy(const CGear& other);
    // A white black-and-white page (all bits set, entry 0 black, entry 1 white) of the size;
    // only 1 bit is made: -1 otherwise or when memory runs out.
    int CreateEmpty(int nWidth, int nHeight, int nBits);
    // A new handle in *pppImage holding page nPage (from 1) of the file, corrected: 0; no path
    // leaves the handle empty with 0; -1 when the file cannot be opened or the page copied, -2010
    // when it holds no readable page, -2006 without that page.
    static int ImageLoad(const char* pszPath, int nPage, IMGSTRUCT*** pppImage);
    // Frees the handle's image and the handle: 0, or -1 when either is missing.
    static int ImageDelete(IMGSTRUCT**& ppImage);
    static int ImageIsValid(IMGSTRUCT** ppImage);
    static int ImageIsBlank(IMGSTRUCT** ppImage);
    // The first page of a TIFF file in black and white, corrected; the status, -1 when nothing
    // was loaded. The display copy is rebuilt in every case.
    int LoadImage(const char* pszPath);
    // The image (its ink as set bits) appended as the last page of the file when nPage is above 0
    // and the file loads, else written alone, in the save format: the status, 0 or -1.
    int SaveImage(const char* pszPath, int nFormat, int nPage);
    // Shows the image information through the presenter the interface layer installs: 0 without
    // an image, else 1.
    int ImageInfo(const char* pszPath, int nValue);
    static int NumberOfPages(const char* pszPath, int* pCount);

    tagBITMAPINFOHEADER* GetDIBPtr() const;
    uint8_t* GetDIBBitmapPtr() const;
    static tagBITMAPINFOHEADER* GetDIBPtr(IMGSTRUCT** ppImage);
    static uint8_t* GetDIBBitmapPtr(IMGSTRUCT** ppImage);
    static int ImageDIBPntrGet(IMGSTRUCT* pImage, tagAT_DIB** ppDib);
    static int ImageDIBBitmpatPntrGet(IMGSTRUCT* pImage, unsigned char** ppBits);
    static int ImageDIBBitmpatPntrGet(IMGSTRUCT** ppImage, unsigned char** ppBits);
    // The bits per pixel; width and height where asked. Without an image: status -1, 0, nothing
    // written.
    int ImageDimensions(tagSIZE* pSize);
    int GetImageDimensions(int* pWidth, int* pHeight, unsigned* pBits) const;
    static int GetImageDimensions(const IMGSTRUCT* pImage, int* pWidth, int* pHeight, unsigned* pBits);
    static int GetImageDimensions(IMGSTRUCT** ppImage, int* pWidth, int* pHeight, unsigned* pBits);
    static int ConvertPPMtoDPI(int nPpm);
    static int ConvertDPItoPPM(int nDpi);
    // Dots per inch as xNum / xDen and yNum / yDen in unit 3; unit 2 sets dots per metre.
    static int ImageResolutionGet(IMGSTRUCT* pImage, unsigned* pxNum, unsigned* pxDen, unsigned* pyNum, unsigned* pyDen,
                                  unsigned* pUnit);
    static int ImageResolutionSet(IMGSTRUCT* pImage, unsigned nxNum, unsigned nxDen, unsigned nyNum, unsigned nyDen,
                                  unsigned nUnit);
    static int ConvertRunsToDIB() { return 1; }
    int ConvertDIBToRuns();
    // Complements the caller's bytes, then copies them into picture row nRow (from the top): a
    // whole row, or nBits / 8 bytes at byte x / 8. -1, writing nothing, for a row outside the
    // image or bytes past the row's end; 0 otherwise.
    static int DIBRasterSet(IMGSTRUCT** ppImage, int nRow, unsigned char* pBytes);
    static int DIBRasterSet(IMGSTRUCT** ppImage, int x, int nRow, int nBits, unsigned char* pBytes);
    static void DIBPixelGet(IMGSTRUCT** ppImage, int x, int y, unsigned char* pOut);
    size_t GetDIBBitmapSize() const;
    CSize GetImageSize() const;
    // Dots per inch across, a whole number; 0 without an image.
    double GetImageResolution() const;
    bool HasPixels() const { return m_pImage != nullptr && m_pImage->bitmap != nullptr; }
    const IMGSTRUCT* GetImage() const { return m_pImage; }
    // The copy built for the screen; null until a display call made it.
    const IMGSTRUCT* GetDisplayImage() const { return m_pDisplay; }
    int GetStatus() const { return m_nStatus; }
    int GetZoom() const { return m_nZoom; }

    int GetDeviceRect(tagAT_RECT* pRect);
    int GetImageRect(tagAT_RECT* pRect);
    int SetDeviceRect(const tagAT_RECT* pRect, CPoint offset);
    // Limited to the image: left and top of 0 or below become 0, right and bottom the size.
    int SetImageRect(const tagAT_RECT* pRect);
    // Fits the image into the widget's client area, centred, the zoom in percent (plus 1 when
    // the scale's thousandths digit is 6 or more): the status, 0 or -1.
    int FitImageMethod(GearWidget hWidget, tagAT_RECT* pRect, unsigned* pZoom, int nIgnored);
    int DisplayROPSet(uint32_t nRop);
    // Between device and image coordinates at the zoom and the widget's scroll positions: 0, or
    // -1 for a missing point or rectangle and at a zoom of 0 (the point then left).
    int IG10DsplDeviceToImage(GearWidget hWidget, tagAT_POINT* pPoint);
    int IG10DsplDeviceToImage(GearWidget hWidget, tagAT_RECT* pRect);
    int IG10DsplImageToDevice(GearWidget hWidget, tagAT_POINT* pPoint);
    int IG10DsplImageToDevice(GearWidget hWidget, tagAT_RECT* pRect);
    // The desktop pattern: stored and handed back, drawn by nothing.
    int DeskTopPattern(CBitmap* pBitmap, const tagAT_RGB* pForeground, const tagAT_RGB* pBackground, int nPattern);
    int DeskTopPattern(CBitmap** ppBitmap, tagAT_RGB* pForeground, tagAT_RGB* pBackground, int* pPattern);
    int SetDesktopPattern(int nPattern, unsigned nBackground, unsigned nForeground, CBitmap* pBitmap);
    uint32_t GetForeground() const { return m_nForeground; }
    uint32_t GetBackground() const { return m_nBackground; }
    // Prints nothing; the zoom is recomputed from the device rectangle. 0.
    int PagePrint(CDC* pDC, const tagRECT* pRect);
    // Mirrors a band of rows, complementing them; the same band again restores the image. The
    // pixel rows, or null without an image.
    uint8_t* Mac_SwapLines(int nFirst, int nSecond);
    uint8_t* Mac_SwapLinesRestore();
    void CorrectSizes();
    void CorrectImage();
    int ZoomDisplay(GearWidget hWidget, int nZoom);
    void RefreshImage();
    int DisplayCentered(GearWidget hWidget, int nValue);
    // Palette entry nIndex from a colour whose low byte is red.
    int PaletteEntrySet(int nIndex, uint32_t nColour);
    static int PaletteEntrySet(IMGSTRUCT** ppImage, int nIndex, uint32_t nColour);

    // To black and white at the threshold, then corrected: 0, or -1 without an image or when the
    // reduction fails.
    static int ReduceToBitonal(IMGSTRUCT** ppImage, unsigned char nThreshold);
    static int ReduceToBitonal(IMGSTRUCT* pImage, unsigned char nThreshold);
    // With a reference: its palette entries 0 and 1; without: the correction rule.
    static void CorrectImage(IMGSTRUCT** ppImage, IMGSTRUCT** ppReference);
    static void CorrectImage(IMGSTRUCT* pImage, const IMGSTRUCT* pReference);
    static int ConvertToGray(IMGSTRUCT** ppImage);
    static int ContrastInvert(IMGSTRUCT** ppImage);
    static int ContrastInvert(IMGSTRUCT* pImage);
    // The rectangle, limited to the image, replaces the image (its entries 0 and 1 kept).
    static int Crop(IMGSTRUCT** ppImage, const tagAT_RECT* pRect);
    int EraseRectWith(const CATRect& rect, int nValue);
    static int ClearRectangle(IMGSTRUCT** ppImage, const tagAT_RECT* pRect, const unsigned char* pValue);
    static int ClipboardCut(IMGSTRUCT** ppImage, const tagAT_RECT* pRect, const unsigned char* pValue);
    // The other facade's image put at the point: mode 10 copies its bits, any other mode keeps
    // only the ink both share.
    int MergeImage(CGear& other, CPoint at, int nMode);
    static void GetErrorDescription(int nCode, int* pLevel, char* pszText, int nSize, int* pA, int* pB, int* pC);
    static int GearError(int nCode, int) { return nCode != 0 ? 1 : 0; }
    static int ImageFileInfo(const char* pszPath, int nPage, int nFlags, unsigned* pWidth, unsigned* pHeight,
                             tagAT_DIB* pDib);

    // Turns the image by the angle, clockwise on screen: mode 0 by three shears within its frame
    // (the vacated pixels set, which is paper here), any other mode through the library by 360
    // less the angle's whole degrees into a frame that holds the turned page. Palette entries 0
    // and 1 are kept, the rectangles follow the new size and the display copy is rebuilt. 0, or
    // -1 without an image or when the rotation fails.
    int RotateAnyAngle(double dAngle, int nMode);
    // Index 0 to 3 turn by 360, 270, 180 or 90 degrees counter-clockwise as RotateAnyAngle does;
    // -1 for another index.
    int RotateMultiple90(int nIndex);
    static int RotateAnyAngle(IMGSTRUCT** ppImage, double dAngle, int nMode);
    static int RotateAnyAngle(IMGSTRUCT* pImage, double dAngle, int nMode);
    static int RotateMultiple90(IMGSTRUCT** ppImage, int nIndex);
    // The three-shear rotation of a bitmap in place (RotateByAngle).
    static int RotateAngle(tagBITMAPINFO** ppBitmap, double dAngle, int nFlag, uint8_t* pBits);

    // Calls of the toolkit the display does without, with their fixed answers.
    static int ScrollBarSet(IMGSTRUCT** ppImage, int nFlags);
    static int AliasSet(IMGSTRUCT** ppImage, unsigned nKind, unsigned nThreshold, int nFlags);
    int IG10DsplImageDraw(GearWidget, void*)
    {
        m_nStatus = -1;
        return 0;
    }
    int IG10DsplScrollGet(GearWidget, void*) { return m_nStatus = -1; }
    int IG10DsplScrollTo(GearWidget, int, int) { return m_nStatus = -1; }
    int IG10DsplZoomToRect(GearWidget, tagRECT*) { return m_nStatus = -1; }
    int IG10DsplScrollSet(GearWidget, int) { return m_nStatus = 0; }
    int IG10DsplImagePrint(void*, CRect) { return m_nStatus = m_pImage ? 0 : -1; }
    int ScrollImage(GearWidget) { return m_nStatus = -1; }
    int ScrollAreaSet(GearWidget) { return m_nStatus = -1; }
    int Resize(GearWidget, tagAT_RECT*, unsigned*) { return m_nStatus = -1; }
    int PrintImage(void*, int) { return m_nStatus = -1; }
    int SaveImage(int, unsigned, unsigned, unsigned) { return m_nStatus = -1; }
    int AdjustAspect(tagAT_RECT*, int) { return m_nStatus = 0; }
    static int DisplayImage(void*, int, bool) { return 0; }
    static int ClipboardCopy(IMGSTRUCT**, tagAT_RECT*) { return 0; }
    static int ClipboardPaste(IMGSTRUCT***) { return 0; }
    static int ClipboardPasteAvailable() { return 0; }
    static int FillOutsideRect(CDC*, CBrush*, CWnd*) { return 0; }
    static int ImageDIBPntrGet(IMGSTRUCT**, tagAT_DIB**) { return -1; }
    static int ImageRectGet(IMGSTRUCT**, tagAT_RECT*) { return -1; }
    static int ImageDimensionsGet(IMGSTRUCT**, int*, int*, unsigned*) { return -1; }
    static int ImageDimensionsGet(IMGSTRUCT*, int*, int*, unsigned*) { return -1; }
    static int DeviceRectGet(IMGSTRUCT**, tagAT_RECT*) { return -1; }
    static int DIBPixelSet(IMGSTRUCT**, int, int, unsigned char*) { return -1; }
    IMGSTRUCT** GetHandle() { return &m_pImage; }

    // Inverts a black-and-white image when fewer than half its pixels are set and makes entry 0
    // white and entry 1 black; other kinds are left alone.
    static void ApplyCorrectionRule(IMGSTRUCT* pImage);

private:
    void DropImages();
    // Runs a rotation of the image, then puts back palette entries 0 and 1, the rectangles and
    // the display copy.
    template <typename Turn>
    int TurnImage(Turn turn);
    // Both corners of the rectangle through a point mapping.
    template <typename Map>
    int MapCorners(tagAT_RECT* pRect, Map map);

    int m_nStatus = 0;
    int m_nZoom = 100;
    IMGSTRUCT* m_pImage = nullptr;
    IMGSTRUCT* m_pDisplay = nullptr;
    CRect m_deviceRect{0, 0, 0, 0};
    CRect m_imageRect{0, 0, 0, 0};
    int m_nCentered = 0;
    int m_nSwapFirst = 0;
    int m_nSwapSecond = 0;
    uint32_t m_nForeground = 0;
    uint32_t m_nBackground = 0xFFFFFF;
    int m_nPattern = 0;
    uint32_t m_nRop = 0xCC0020;
};

} // namespace vq
