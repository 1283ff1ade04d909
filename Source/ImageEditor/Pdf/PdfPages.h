#pragma once
// The pages of a PDF file, read through Poppler and rendered to 8-bit grey, and their
// conversion into a multi-page TIFF of the recognition engine's format (8-bit grey, LZW,
// 300 x 300 dpi). The bytes are outside bytes: the file's size, its page count and each page's
// raster are bounded, and a failure keeps its reason.

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace Poppler {
class Document;
}

namespace vq {

class CProgressInterface;

// The largest side of a page raster, as the TIFF writer takes it.
inline constexpr int kMaxTiffSide = 32768;

enum class PdfError
{
    None,
    NotFound,     // the file cannot be read
    NotPdf,       // no "%PDF-" at its start
    TooLarge,     // a file beyond kMaxPdfBytes
    Damaged,      // Poppler cannot read it
    Locked,       // a password is needed
    TooManyPages, // no pages, or more than kMaxPdfPages
    PageTooLarge, // a raster side beyond kMaxTiffSide at the resolution asked for
    RenderFailed, // the page gave no picture
    WriteFailed,  // the TIFF could not be written or put in place
    Cancelled,    // the progress dialog's Cancel
};

inline constexpr long long kMaxPdfBytes = 256LL << 20;
inline constexpr int kMaxPdfPages = 4096;
// The resolution of the converted pages.
inline constexpr int kPdfTiffDpi = 300;
// The message of a failed conversion.
inline constexpr unsigned int kIdsPdfToTiffFailed = 63044;

// Whether the bytes, or the file's first bytes, start with the PDF signature "%PDF-".
bool IsPdfBytes(const QByteArray& bytes);
bool IsPdfFile(const char* pszPath);

// One page rendered to 8-bit grey, rows top-down without padding.
struct PdfGreyPage
{
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> pixels;
};

class CPdfPages
{
public:
    ~CPdfPages();
    CPdfPages(const CPdfPages&) = delete;
    CPdfPages& operator=(const CPdfPages&) = delete;

    // Null, with the reason, for a file or bytes that are not a readable, unlocked PDF of 1 to
    // kMaxPdfPages pages.
    static std::unique_ptr<CPdfPages> Open(const char* pszPath, PdfError& error);
    static std::unique_ptr<CPdfPages> FromBytes(const QByteArray& bytes, PdfError& error);

    int GetPageCount() const;
    // The raster size of page nPage (from 0) at the resolution; false for no such page.
    bool GetPageSize(int nPage, int nDpi, int& nWidth, int& nHeight) const;
    // The page in grey at the resolution; None on success.
    PdfError RenderGrey(int nPage, int nDpi, PdfGreyPage& page) const;

private:
    explicit CPdfPages(std::unique_ptr<Poppler::Document> pDocument);
    static std::unique_ptr<CPdfPages> Checked(std::unique_ptr<Poppler::Document> pDocument, PdfError& error);

    std::unique_ptr<Poppler::Document> m_pDocument;
};

// The number of pages of a PDF file; -1 when it cannot be read.
int GetPdfPageCount(const char* pszPath);

// The conversion's work: every page of the PDF at 300 dpi into a TIFF written beside the target
// and put in its place at the end; a failure or a cancel writes nothing there (an earlier file
// at that path stays as it was). The progress, when given, counts pages and is asked for
// Cancel between them.
PdfError ConvertPdfToTiffJob(const char* pszPdf, const char* pszTiff, CProgressInterface* pProgress);
// The conversion as a progress job; a failure shows message 63044. True when the TIFF is
// written.
bool ConvertPdfToTiff(const char* pszPdf, const char* pszTiff, bool bShowProgress = true, PdfError* pError = nullptr);

} // namespace vq
