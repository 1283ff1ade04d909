#pragma once
// The object through which windows hold and show one page image: the working image, a display
// copy of it scaled to a device rectangle, a zoom in percent and the rectangles that relate the
// two. A black-and-white working image keeps its majority value (the paper) in the set bits,
// with palette entry 0 white and entry 1 black; the display copy is the scaled image top row
// first with every bit complemented.

#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/TiffPages.h"
#include "Mac/MacMFC/Rect.h"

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
    // Why the last load failed.
    TiffReadError GetLoadError() const { return m_loadError; }
    static int NumberOfPages(const char* pszPath, int* pCount);

    tagBITMAPINFOHEADER* GetDIBPtr() const;
    uint8_t* GetDIBBitmapPtr() const;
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
    void CorrectSizes();
    void CorrectImage();
    int ZoomDisplay(GearWidget hWidget, int nZoom);
    void RefreshImage();
    int DisplayCentered(GearWidget hWidget, int nValue);
    // Palette entry nIndex from a colour whose low byte is red.
    int PaletteEntrySet(int nIndex, uint32_t nColour);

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

    // Calls of the toolkit the display does without; they answer success.
    static int ScrollBarSet(IMGSTRUCT** ppImage, int nFlags);
    static int AliasSet(IMGSTRUCT** ppImage, unsigned nKind, unsigned nThreshold, int nFlags);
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

    int m_nStatus = 0;
    int m_nZoom = 100;
    IMGSTRUCT* m_pImage = nullptr;
    IMGSTRUCT* m_pDisplay = nullptr;
    CRect m_deviceRect{0, 0, 0, 0};
    CRect m_imageRect{0, 0, 0, 0};
    int m_nCentered = 0;
    TiffReadError m_loadError = TiffReadError::None;
};

} // namespace vq
