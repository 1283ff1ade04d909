#include "Mac/MacMFC/Tools.h"

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/GdiTypes.h"
#include "Mac/MacMFC/WinApi/Clipboard.h"
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vq {

int SetClipboardText(const char* pszText)
{
    // The clipboard has no owner window on this platform.
    if (pszText == nullptr || !OpenClipboard(nullptr))
        return 0;
    EmptyClipboard();
    const size_t nBytes = std::strlen(pszText) + 1;
    void* hText = VQ_LocalAlloc(0, nBytes);
    std::memcpy(VQ_LocalLock(hText), pszText, nBytes);
    VQ_LocalUnlock(hText);
    const bool bPlaced = SetClipboardData(kClipboardText, hText) != nullptr;
    VQ_LocalFree(hText);
    CloseClipboard();
    return bPlaced ? 1 : 0;
}

CString GetClipboardText()
{
    if (!OpenClipboard(nullptr))
        return CString();
    CString strText;
    if (void* hText = GetClipboardData(kClipboardText)) {
        const auto* pszData = static_cast<const char*>(VQ_LocalLock(hText));
        // The block ends with the text's terminator, which is no part of the text.
        const size_t nLength = strnlen(pszData, VQ_LocalSize(hText));
        strText = CString(pszData, static_cast<int>(nLength));
        VQ_LocalUnlock(hText);
        VQ_LocalFree(hText);
    }
    CloseClipboard();
    return strText;
}

void FontFill(std::list<CString>& families)
{
    families.clear();
    const QStringList names = QFontDatabase::families(QFontDatabase::Latin);
    for (const QString& name : names)
        families.emplace_back(name);
    families.sort();
}

int EnumFontFamExProc(const void* lpelfe, const void*, uint32_t, int64_t lParam)
{
    auto* pFaces = reinterpret_cast<std::list<CString>*>(lParam);
    if (lpelfe == nullptr || pFaces == nullptr)
        return 1;
    const auto* pLogFont = static_cast<const tagLOGFONTA*>(lpelfe);
    // The record's name field need not be terminated; read no further than its size.
    const size_t nLength = strnlen(pLogFont->lfFaceName, tagLOGFONTA::kFaceNameSize);
    const std::string strFace(pLogFont->lfFaceName, nLength);
    if (strFace.empty() || strFace[0] != '.')
        pFaces->emplace_back(strFace.c_str());
    return 1;
}

int GCD(int a, int b)
{
    int nLarger = std::max(a, b);
    int nSmaller = std::min(a, b);
    while (nSmaller != 0) {
        const int nRest = nLarger % nSmaller;
        nLarger = nSmaller;
        nSmaller = nRest;
    }
    return nLarger;
}

int LCM(int a, int b)
{
    const int nDivisor = GCD(a, b);
    // Both zero: no multiple to divide.
    if (nDivisor == 0)
        return 0;
    // The product wraps in 32 bits, as an int product does on this platform.
    const auto nProduct = static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    return nProduct / nDivisor;
}

CString convUTF8toASCII(const CString& strText)
{
    return strText;
}

std::vector<std::string> SplitString(const std::string& text, char chSeparator)
{
    std::vector<std::string> pieces;
    size_t nStart = 0;
    while (nStart < text.size()) {
        const size_t nEnd = text.find(chSeparator, nStart);
        if (nEnd == std::string::npos) {
            pieces.push_back(text.substr(nStart));
            break;
        }
        pieces.push_back(text.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return pieces;
}

std::string JoinString(const std::vector<std::string>& pieces, char chSeparator)
{
    std::string text;
    for (const std::string& piece : pieces) {
        if (!text.empty())
            text += chSeparator;
        text += piece;
    }
    return text;
}

void DrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, int xDest, int yDest, int nWidth, int nHeight,
                           COLORREF crTransparent, int xSrc, int ySrc)
{
    QPainter* pPainter = pDC != nullptr ? pDC->GetPainter() : nullptr;
    if (pPainter == nullptr || pBitmap == nullptr || !pBitmap->IsValid() || nWidth <= 0 || nHeight <= 0)
        return;
    // The masks of the raster-operation form come down to this: pixels of the transparent
    // colour take no part, all others replace the destination. Working on a copy of the area
    // leaves the caller's bitmap as it was; parts of the area outside the bitmap draw nothing.
    const QPixmap& pixmap = *pBitmap;
    QImage area = pixmap.toImage().copy(xSrc, ySrc, nWidth, nHeight).convertToFormat(QImage::Format_ARGB32);
    const QRgb rgbTransparent = qRgb(static_cast<int>(crTransparent & 0xFF), static_cast<int>((crTransparent >> 8) & 0xFF),
                                     static_cast<int>((crTransparent >> 16) & 0xFF));
    for (int y = 0; y < area.height(); ++y) {
        auto* pRow = reinterpret_cast<QRgb*>(area.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            if ((pRow[x] & 0x00FFFFFF) == (rgbTransparent & 0x00FFFFFF))
                pRow[x] = 0;
        }
    }
    pPainter->save();
    pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    pPainter->drawImage(QPoint(xDest, yDest), area);
    pPainter->restore();
}

} // namespace vq
