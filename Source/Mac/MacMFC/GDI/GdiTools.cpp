#include "Mac/MacMFC/GDI/GdiTools.h"

#include "Mac/MacMFC/GDI/Bitmap.h"
#include "Mac/MacMFC/GDI/Clipboard.h"
#include "Mac/MacMFC/GDI/DC.h"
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
    const QRgb rgbTransparent =
        qRgb(static_cast<int>(crTransparent & 0xFF), static_cast<int>((crTransparent >> 8) & 0xFF),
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
