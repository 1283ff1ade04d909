#pragma once
// An owning wrapper of one heap image record, movable and not copyable. Its pixel operations
// expect a 1-bit image (a set bit is black) and take coordinates from the top left; the row
// stride is ceil(width / 8) rounded up to four bytes, the record's own for 1-bit images.

#include <string>

namespace vq {

struct IMGSTRUCT;
struct tagBITMAPINFO;
class CRect;

class CImage
{
public:
    // The save format of Save and SaveArea: a one-page Group 4 TIFF.
    static constexpr int kSaveCode = 262184;

    CImage() = default;
    CImage(CImage&& other) noexcept;
    CImage& operator=(CImage&& other) noexcept;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
    // Takes ownership of a heap record.
    explicit CImage(IMGSTRUCT* pImage) : m_pImage(pImage) {}
    // A 1-bit packed bitmap: header, two palette entries, rows. The palette is not read, so
    // the bits are taken as they are.
    explicit CImage(tagBITMAPINFO* pBitmap);
    // A new 1-bit image; its pixels are not cleared.
    CImage(int nWidth, int nHeight);
    virtual ~CImage();

    IMGSTRUCT* Release();
    // Takes the new record, then frees the old one.
    void Reset(IMGSTRUCT* pImage = nullptr);
    void Swap(CImage& other) noexcept;
    IMGSTRUCT* Get() const { return m_pImage; }
    bool IsEmpty() const { return m_pImage == nullptr; }

    // The first stored row, the bottom row of the picture.
    unsigned char* GetBits();
    const unsigned char* GetBits() const;
    int GetWidth() const;
    int GetHeight() const;
    int BitsPerPixel() const;
    int BytesPerLine() const;

    int GetAtXY(int x, int y) const;
    void SetAtXY(int x, int y, int nValue);
    int CountBlackPixels() const;
    // The source's top-left pixel lands at (x, y); what falls outside this image is dropped.
    void Blit(int x, int y, const CImage* pSource);
    // Picture row y; the stride goes to *pStride when given.
    unsigned char* GetRow(int y, int* pStride = nullptr);
    // The step from a picture row to the one below it.
    int GetRowOffset() const;
    // All black for a non-zero value, all white for zero.
    void Erase(int nValue);
    // The whole image for a null rectangle, else the rectangle's area clipped to the image;
    // empty when nothing could be cut.
    CImage Copy(const CRect& rect) const;

    // The first page of a TIFF file in black and white; null (and an empty wrapper) when it
    // cannot be read.
    IMGSTRUCT* Load(const std::string& path);
    // A copy of the given page of a TIFF file; empty when the file or the page is missing.
    void Load(const std::string& path, int nPage);
    int Save(const std::string& path) const;
    int Save(const char* pszPath) const;
    // True when an area could be cut and was written whole.
    bool SaveArea(const std::string& path, const CRect& area) const;

private:
    int Stride() const;

    IMGSTRUCT* m_pImage = nullptr;
};

} // namespace vq
