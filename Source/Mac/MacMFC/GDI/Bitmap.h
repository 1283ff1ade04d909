#pragma once
// A bitmap: a QPixmap loaded from an old numeric resource id, taken over from the caller, or
// built from the raw black-and-white or grey rows of a scanned page at any scale. A bitmap
// built from rows keeps the 32-bit pixels (premultiplied ARGB, rows top to bottom without
// padding) it made the pixmap from, so that a device context can draw into them.
//
// Source rows are laid out as in a Windows device-independent bitmap: bottom row first, each
// row padded to a multiple of 4 bytes; one-bit rows carry pixel x in bit 7 - x % 8 of byte
// x / 8. The row creations check the sizes and the length of the source buffer, which comes
// from page files, and leave the bitmap unchanged (returning false) when they do not fit.

#include "Mac/MacMFC/GDI/GdiObject.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class QPixmap;

namespace vq {

class CDC;

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)

public:
    // Which table of the bitmap resource list an id is looked up in.
    enum Type : int
    {
        Bitmap = 0, // images and icons
        Cursor = 1, // cursor images
    };

    CBitmap();
    CBitmap(uint32_t nIDResource, Type type);
    ~CBitmap() override;

    // Logs a warning and returns FALSE when the id has no path or the path no image.
    int LoadBitmapA(uint32_t nIDResource, Type type = Bitmap);
    int LoadBitmapA(const char* lpszResourceName);

    // Takes ownership of the pixmap; drops the pixels of a row creation. Does not attach.
    void Mac_CreateBitmap(QPixmap* pPixmap);
    // One-bit rows scaled to the target size by averaging a box of source pixels per target
    // pixel: grey levels, or black with the ink coverage as alpha when transparent. A set bit
    // is ink unless bInvert.
    bool Mac_CreateBWBitmap(int nTargetWidth, int nTargetHeight, int nSourceWidth, int nSourceHeight,
                            const uint8_t* pRows, size_t nRowsBytes, bool bTransparent, bool bInvert);
    // One-bit rows at their own size: black ink on white, or on transparent.
    bool Mac_CreateBWBitmapNoScale(int nWidth, int nHeight, const uint8_t* pRows, size_t nRowsBytes, bool bTransparent,
                                   bool bInvert);
    // Unpadded 8-bit grey rows, top row first, at their own size; opaque.
    bool Mac_CreateGrayBitmap(int nWidth, int nHeight, const uint8_t* pBytes, size_t nBytes);
    // Padded 8-bit grey rows, bottom row first, scaled like the black-and-white rows; when
    // transparent, dark becomes opaque black.
    bool Mac_CreateGrayBitmap(int nTargetWidth, int nTargetHeight, int nSourceWidth, int nSourceHeight,
                              const uint8_t* pRows, size_t nRowsBytes, bool bTransparent);

    // An empty pixmap when none is held.
    operator QPixmap&() const;
    operator QPixmap*() const { return m_pPixmap.get(); }
    operator CBitmap*() const { return static_cast<CBitmap*>(m_hObject); }
    static CBitmap* FromHandle(CBitmap* hBitmap) { return hBitmap; }

    bool IsValid() const { return m_pPixmap != nullptr; }
    CSize GetSize() const;
    bool GetBitmap(tagBITMAP* pBitMap) const;

    // Accepted without effect.
    int CreateBitmap(int nWidth, int nHeight, unsigned int nPlanes, unsigned int nBitcount, const void* lpBits);
    int CreateBitmapIndirect(const tagBITMAP* lpBitmap);
    uint32_t SetBitmapBits(uint32_t dwCount, const void* lpBits);
    uint32_t GetBitmapBits(uint32_t dwCount, void* lpBits) const;
    int CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
    int LoadMappedBitmap(unsigned int nIDBitmap, unsigned int nFlags = 0, void* lpColorMap = nullptr, int nMapSize = 0);
    int LoadOEMBitmap(unsigned int nIDBitmap);
    CSize SetBitmapDimension(int nWidth, int nHeight);
    CSize GetBitmapDimension() const;

    // The pixels of the last row creation (null otherwise) and their size.
    uint32_t* Mac_GetBits() const { return m_pBits.get(); }
    int Mac_GetBitsWidth() const { return m_nBitsWidth; }
    int Mac_GetBitsHeight() const { return m_nBitsHeight; }
    bool Mac_IsTransparent() const { return m_bTransparent; }

    // Bytes per row of padded one-bit and 8-bit rows.
    static int Mac_GetBitmap1RowSize(int nWidth);
    static int Mac_GetBitmap8RowSize(int nWidth);
    // Rebuilds the pixmap from the pixels.
    void Mac_UpdateBitmap();
    // Turn opaque grey pixels into black with alpha 255 minus the grey level, and back.
    void Mac_MakeGrayTransparent();
    void Mac_MakeGrayOpaque();
    // Renders the pixmap into a new pixel buffer.
    void Mac_ConvertToDIB();
    // Padded rows, bottom row first, of 24 bits (blue, green, red) or 1 bit (set where the
    // three colour bytes sum to 384 or more) per pixel. Returns the rows written; 0 for other
    // depths, without pixels, or when the buffer is too short.
    int Mac_GetDIBits(int nBitsPerPixel, uint8_t* pBuffer, size_t nBufferBytes) const;
    int Mac_GetDIBits24(uint8_t* pBuffer, size_t nBufferBytes) const;
    int Mac_GetDIBits1(uint8_t* pBuffer, size_t nBufferBytes) const;

private:
    void SetPixels(std::unique_ptr<uint32_t[]> pPixels, int nWidth, int nHeight, bool bTransparent);
    void FreeBits();

    std::unique_ptr<QPixmap> m_pPixmap;
    std::unique_ptr<uint32_t[]> m_pBits;
    int m_nBitsWidth = 0;
    int m_nBitsHeight = 0;
    bool m_bTransparent = false;
};

} // namespace vq
