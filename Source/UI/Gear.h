#pragma once
// One page of a scanned image file held as black-and-white rows, the form the magnifier and the
// page images draw from: one bit a pixel, a set bit paper and a clear bit ink, rows padded to
// four bytes and stored bottom row first. A colour or grey page is cut to black and white as
// it is read.

#include "Mac/MacMFC/Rect.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class CGear
{
public:
    // Why a page did not load.
    enum class LoadError
    {
        None,
        CannotOpen,
        // The file is not an image the reader knows, or it is damaged.
        NotAnImage,
        NoSuchPage,
        // Wider or taller than a scanned page can be.
        TooLarge,
    };
    // A page of 1.3 m at 600 dots per inch; anything beyond is not a scan.
    static constexpr int kMaxSide = 32768;

    CGear() = default;

    // Reads the page (1 for the first) of the file; 0 when it loaded, else non-zero with the
    // image dropped. The flags are unused.
    int LoadImage(const std::string& strFile, int nPage, int nFlags);
    void DeleteImage();
    bool HasPixels() const { return !m_rows.empty(); }
    LoadError GetLoadError() const { return m_error; }

    // Width and height in pixels; 0 x 0 without an image.
    CSize GetImageSize() const { return CSize(m_nWidth, m_nHeight); }
    // Dots per inch, horizontally and vertically (72 when the file does not say).
    CSize GetImageResolution() const { return CSize(m_nDpiX, m_nDpiY); }
    const uint8_t* GetDIBBitmapPtr() const { return m_rows.empty() ? nullptr : m_rows.data(); }
    size_t GetDIBBitmapSize() const { return m_rows.size(); }

private:
    std::vector<uint8_t> m_rows;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nDpiX = 72;
    int m_nDpiY = 72;
    LoadError m_error = LoadError::None;
};

} // namespace vq
