/*
 * Opens PDFs through Poppler, renders their pages to grey and writes them out as a multi-page
 * TIFF. Files and byte arrays meet in FromBytes and then in Checked, the one place that creates a
 * CPdfPages, so an existing object holds an unlocked document whose page count is within bounds.
 * The conversion renders one page at a time, flips its rows, adds it to a temporary TIFF and moves
 * that to the target last. A failure travels as a PdfError from the step that met it up to
 * ConvertPdfToTiff, which alone shows a message.
 */
#include "ImageEditor/Pdf/PdfPages.h"

#include "ImageEditor/Pdf/PdfLogging.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Recognition/TiffRW.h"

#include <poppler-qt6.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtGui/QImage>

#include <cmath>
#include <mutex>

namespace vq {

namespace {

constexpr char kSignature[] = "%PDF-";
// Without the terminating null that the array also holds.
constexpr int kSignatureLength = 5;
// A page raster is also bounded in pixels: Poppler renders it in four bytes a pixel first.
constexpr long long kMaxPagePixels = 256LL << 20;
constexpr int kLzw = 5;

// Poppler's own complaints about damaged files go to the log, not to the standard error.
void PopplerMessage(const QString& message, const QVariant&)
{
    qCDebug(lcPdf) << "poppler:" << message;
}

void RoutePopplerMessages()
{
    // Poppler keeps one error function for the whole process, so it is installed once, even when
    // several threads open documents together.
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction(PopplerMessage, QVariant()); });
}

const char* ErrorName(PdfError error)
{
    // There is no default branch, so a compiler can warn about an enumerator added without a name
    // here; the "?" is left for values outside the enum.
    switch (error) {
    case PdfError::None:
        return "none";
    case PdfError::NotFound:
        return "not found";
    case PdfError::NotPdf:
        return "not a PDF";
    case PdfError::TooLarge:
        return "file too large";
    case PdfError::Damaged:
        return "damaged";
    case PdfError::Locked:
        return "locked";
    case PdfError::TooManyPages:
        return "too many pages";
    case PdfError::PageTooLarge:
        return "page too large";
    case PdfError::RenderFailed:
        return "page not rendered";
    case PdfError::WriteFailed:
        return "TIFF not written";
    case PdfError::Cancelled:
        return "cancelled";
    }
    return "?";
}

// The raster side of a length in points at the resolution, as Poppler rounds it.
long long RasterSide(double dPoints, int nDpi)
{
    // NaN, infinite, zero and negative lengths all become 0, which RenderGrey refuses.
    if (!std::isfinite(dPoints) || dPoints <= 0.0)
        return 0;
    // A point is 1/72 inch and a started pixel counts whole: 595 points at 300 dpi are 2479.17
    // pixels and give 2480.
    const double dPixels = std::ceil(dPoints * nDpi / 72.0);
    // Capped before the cast, because converting a double too large for the integer type is
    // undefined.
    return dPixels > 1e12 ? static_cast<long long>(1e12) : static_cast<long long>(dPixels);
}

} // namespace

bool IsPdfBytes(const QByteArray& bytes)
{
    // The signature has to stand at the very first byte; shorter input simply does not match.
    return bytes.startsWith(QByteArray(kSignature, kSignatureLength));
}

bool IsPdfFile(const char* pszPath)
{
    QFile file(QString::fromUtf8(pszPath != nullptr ? pszPath : ""));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return IsPdfBytes(file.read(kSignatureLength));
}

CPdfPages::CPdfPages(std::unique_ptr<Poppler::Document> pDocument) : m_pDocument(std::move(pDocument))
{
    // The parameter has been moved from by now, so the member is used. It is not tested for null:
    // Checked, the only caller, has done that.
    m_pDocument->setRenderHint(Poppler::Document::Antialiasing, true);
    m_pDocument->setRenderHint(Poppler::Document::TextAntialiasing, true);
}

// Defined here, where Poppler::Document is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CPdfPages::~CPdfPages() = default;

std::unique_ptr<CPdfPages> CPdfPages::Checked(std::unique_ptr<Poppler::Document> pDocument, PdfError& error)
{
    if (pDocument == nullptr) {
        error = PdfError::Damaged;
        return nullptr;
    }
    // Tested before the page count, so that a document waiting for its password is reported as
    // Locked and not judged by its pages.
    if (pDocument->isLocked()) {
        error = PdfError::Locked;
        return nullptr;
    }
    const int nPages = pDocument->numPages();
    // A document without pages is answered as Damaged; TooManyPages is left for counts above the
    // limit.
    if (nPages <= 0) {
        error = PdfError::Damaged;
        return nullptr;
    }
    if (nPages > kMaxPdfPages) {
        error = PdfError::TooManyPages;
        return nullptr;
    }
    error = PdfError::None;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<CPdfPages>(new CPdfPages(std::move(pDocument)));
}

std::unique_ptr<CPdfPages> CPdfPages::FromBytes(const QByteArray& bytes, PdfError& error)
{
    // Must come before the load, so that complaints raised while parsing already reach the log.
    // Open passes through here as well.
    RoutePopplerMessages();
    // Size is judged before the signature: oversized bytes are TooLarge even when they are no PDF.
    if (bytes.size() > kMaxPdfBytes) {
        error = PdfError::TooLarge;
        return nullptr;
    }
    if (!IsPdfBytes(bytes)) {
        error = PdfError::NotPdf;
        return nullptr;
    }
    return Checked(Poppler::Document::loadFromData(bytes), error);
}

std::unique_ptr<CPdfPages> CPdfPages::Open(const char* pszPath, PdfError& error)
{
    QFile file(QString::fromUtf8(pszPath != nullptr ? pszPath : ""));
    if (!file.open(QIODevice::ReadOnly)) {
        error = PdfError::NotFound;
        return nullptr;
    }
    // Checked before readAll, so that an oversized file is not pulled into memory. FromBytes
    // checks again, on the bytes really read.
    if (file.size() > kMaxPdfBytes) {
        error = PdfError::TooLarge;
        return nullptr;
    }
    return FromBytes(file.readAll(), error);
}

int CPdfPages::GetPageCount() const
{
    return m_pDocument->numPages();
}

bool CPdfPages::GetPageSize(int nPage, int nDpi, int& nWidth, int& nHeight) const
{
    // On false, here or for a page Poppler does not give, nWidth and nHeight keep the caller's
    // values.
    if (nPage < 0 || nPage >= GetPageCount() || nDpi <= 0)
        return false;
    const std::unique_ptr<Poppler::Page> pPage = m_pDocument->page(nPage);
    if (pPage == nullptr)
        return false;
    const QSizeF size = pPage->pageSizeF();
    const long long nW = RasterSide(size.width(), nDpi);
    const long long nH = RasterSide(size.height(), nDpi);
    // RasterSide can answer up to 1e12, so the side is capped to fit an int; a capped side still
    // exceeds kMaxTiffSide and is refused by RenderGrey.
    nWidth = static_cast<int>(std::min<long long>(nW, INT32_MAX));
    nHeight = static_cast<int>(std::min<long long>(nH, INT32_MAX));
    return true;
}

PdfError CPdfPages::RenderGrey(int nPage, int nDpi, PdfGreyPage& page) const
{
    int nWidth = 0;
    int nHeight = 0;
    if (!GetPageSize(nPage, nDpi, nWidth, nHeight) || nWidth <= 0 || nHeight <= 0)
        return PdfError::RenderFailed;
    // Decided from the computed size, before Poppler allocates anything for the raster.
    if (nWidth > kMaxTiffSide || nHeight > kMaxTiffSide || static_cast<long long>(nWidth) * nHeight > kMaxPagePixels)
        return PdfError::PageTooLarge;
    const std::unique_ptr<Poppler::Page> pPage = m_pDocument->page(nPage);
    if (pPage == nullptr)
        return PdfError::RenderFailed;
    // The slice of the page's raster size asked for: Poppler's own rounding of the page's size
    // can fall a pixel short of it.
    const QImage image = pPage->renderToImage(nDpi, nDpi, 0, 0, nWidth, nHeight);
    // The writer and the row loop count on the exact size asked for, so a picture of another size
    // is a failure too.
    if (image.isNull() || image.width() != nWidth || image.height() != nHeight)
        return PdfError::RenderFailed;
    // Fixes the layout to one 32-bit QRgb a pixel, whatever format Poppler answered, so that the
    // rows can be read through the cast below.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    page.nWidth = rgb.width();
    page.nHeight = rgb.height();
    page.pixels.resize(static_cast<size_t>(page.nWidth) * static_cast<size_t>(page.nHeight));
    for (int y = 0; y < page.nHeight; ++y) {
        const auto* pRow = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uint8_t* pOut = page.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(page.nWidth);
        for (int x = 0; x < page.nWidth; ++x) {
            // The luminance weights of Poppler's own grey output.
            const int nGrey = (qRed(pRow[x]) * 77 + qGreen(pRow[x]) * 151 + qBlue(pRow[x]) * 28 + 128) >> 8;
            pOut[x] = static_cast<uint8_t>(nGrey);
        }
    }
    return PdfError::None;
}

int GetPdfPageCount(const char* pszPath)
{
    PdfError error = PdfError::None;
    const std::unique_ptr<CPdfPages> pPages = CPdfPages::Open(pszPath, error);
    // The reason for a failure is dropped; each one becomes -1. The whole file is read and parsed
    // for this one number.
    return pPages != nullptr ? pPages->GetPageCount() : -1;
}

PdfError ConvertPdfToTiffJob(const char* pszPdf, const char* pszTiff, CProgressInterface* pProgress)
{
    PdfError error = PdfError::None;
    const std::unique_ptr<CPdfPages> pPages = CPdfPages::Open(pszPdf, error);
    if (pPages == nullptr)
        return error;
    const QString target = QString::fromUtf8(pszTiff != nullptr ? pszTiff : "");
    const QFileInfo targetInfo(target);
    if (target.isEmpty() || targetInfo.isDir())
        return PdfError::WriteFailed;
    // Written beside the target and put in its place at the end, so that a failure leaves
    // no half-written TIFF behind.
    QTemporaryFile partial(targetInfo.absoluteDir().filePath(targetInfo.fileName() + QStringLiteral(".XXXXXX")));
    // Opening creates the file and replaces the X's by a unique ending. Being in the target's
    // directory, it can later be renamed without a copy across file systems.
    if (!partial.open())
        return PdfError::WriteFailed;
    // Closed so that the TIFF writer can open it by name. The file stays on disk, and partial
    // still deletes it on each later return unless auto-remove is turned off.
    partial.close();
    const QByteArray partialPath = QFile::encodeName(partial.fileName());
    const int nPages = pPages->GetPageCount();
    if (pProgress != nullptr)
        pProgress->BeginSubproces(nPages);
    {
        // The braces end the writer before the file is renamed. page and bottomUp live outside the
        // loop so that their memory is reused from page to page.
        kestrin::TiffRW writer(partialPath.constData(), kestrin::TiffRW::Write);
        PdfGreyPage page;
        std::vector<uint8_t> bottomUp;
        for (int n = 0; n < nPages && error == PdfError::None; ++n) {
            if (pProgress != nullptr && pProgress->WasCancel()) {
                error = PdfError::Cancelled;
                break;
            }
            error = pPages->RenderGrey(n, kPdfTiffDpi, page);
            if (error != PdfError::None)
                break;
            // The engine's pages are bitmaps whose rows run bottom-up.
            const size_t nStride = static_cast<size_t>(page.nWidth);
            // Row y goes to row nHeight - 1 - y: of three rows, row 0 becomes row 2 and row 1
            // stays.
            bottomUp.resize(page.pixels.size());
            for (int y = 0; y < page.nHeight; ++y)
                std::copy_n(page.pixels.data() + static_cast<size_t>(y) * nStride, nStride,
                            bottomUp.data() + static_cast<size_t>(page.nHeight - 1 - y) * nStride);
            const kestrin::TiffRW::Info info(page.nWidth, page.nHeight, kestrin::TiffRW::Grayscale, kLzw, kPdfTiffDpi,
                                             kPdfTiffDpi);
            if (!writer.WriteImage(bottomUp.data(), info, 0, true))
                error = PdfError::WriteFailed;
            if (pProgress != nullptr)
                pProgress->Step();
        }
    }
    // Reached after a failure or a cancel as well, so that the BeginSubproces above is always
    // paired.
    if (pProgress != nullptr)
        pProgress->EndSubproces();
    // The loop asks only before a page, so a Cancel pressed during the last page is caught here,
    // before the target is touched.
    if (error == PdfError::None && pProgress != nullptr && pProgress->WasCancel())
        error = PdfError::Cancelled;
    if (error == PdfError::None) {
        // Qt's rename does not overwrite, so an existing target has to go first. After the rename,
        // partial names the target itself; with auto-remove still on, its destructor would delete
        // the finished TIFF.
        if (QFile::exists(target) && !QFile::remove(target))
            error = PdfError::WriteFailed;
        else if (!partial.rename(target))
            error = PdfError::WriteFailed;
        else
            partial.setAutoRemove(false);
    }
    if (error != PdfError::None)
        qCWarning(lcPdf, "PDF to TIFF \"%s\": %s", pszPdf != nullptr ? pszPdf : "", ErrorName(error));
    return error;
}

bool ConvertPdfToTiff(const char* pszPdf, const char* pszTiff, bool bShowProgress, PdfError* pError)
{
    PdfError error = PdfError::None;
    if (bShowProgress) {
        // The job writes error through the reference capture, and the lines after Run read it, so
        // Run has to return only when the job is over.
        CProgressInterface progress(
            [&](CProgressInterface* pProgress) {
                error = ConvertPdfToTiffJob(pszPdf, pszTiff, pProgress);
                return error == PdfError::None;
            },
            false);
        progress.Run();
    } else {
        error = ConvertPdfToTiffJob(pszPdf, pszTiff, nullptr);
    }
    if (pError != nullptr)
        *pError = error;
    // A cancel is the user's own doing and gets no message, though the function still answers
    // false.
    if (error != PdfError::None && error != PdfError::Cancelled)
        AfxMessageBox(kIdsPdfToTiffFailed, kMbIconExclamation);
    return error == PdfError::None;
}

} // namespace vq
