/*
 * Opens the given bytes as a PDF, renders the pages one after another and reports whether the
 * answers agree with each other. A refusal that names an error counts as a pass; a null reader
 * without an error does not.
 */
#include "ImageEditor/Pdf/PdfFuzzEntry.h"

#include "ImageEditor/Pdf/PdfPages.h"

#include <QtCore/QByteArray>

namespace vq::test {

namespace {

constexpr int kFuzzDpi = 20;

} // namespace

bool FuzzPdf(const uint8_t* pData, size_t nSize)
{
    PdfError error = PdfError::None;
    const QByteArray bytes(reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    const std::unique_ptr<CPdfPages> pPages = CPdfPages::FromBytes(bytes, error);
    if (pPages == nullptr)
        return error != PdfError::None;
    const int nPages = pPages->GetPageCount();
    if (nPages < 1 || nPages > kMaxPdfPages)
        return false;
    for (int n = 0; n < nPages; ++n) {
        // A damaged page tree may count pages it cannot give; such a page is not rendered.
        int nWidth = 0;
        int nHeight = 0;
        const bool bSized = pPages->GetPageSize(n, kFuzzDpi, nWidth, nHeight);
        PdfGreyPage page;
        if (pPages->RenderGrey(n, kFuzzDpi, page) != PdfError::None)
            continue;
        // A page may fail both calls, but one that rendered must also have given its size, so this
        // check comes after the render.
        if (!bSized)
            return false;
        if (page.nWidth != nWidth || page.nHeight != nHeight
            || page.pixels.size() != static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight))
            return false;
    }
    return true;
}

} // namespace vq::test
