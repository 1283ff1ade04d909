/*
 * Keeps a LOGFONT record and derives from it, on first use, the QFont and metrics that measuring
 * and painting share. The creation functions fill the record and finish in AttachChanged, which
 * drops whatever was derived from the previous one. Cache rebuilds it when nothing is held or the
 * vertical resolution differs, so a font holds the result for one resolution at a time. Byte
 * strings pass through MakeText to become UTF-16 before the metrics see them. Const methods change
 * the cache and a shared text buffer without a lock, so calls must not run concurrently.
 */
#include "Mac/MacMFC/GDI/Font.h"

#include "Mac/MacMFC/GDI/DC.h"

#include <QtCore/QStringDecoder>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace vq {

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

CFont g_DefaultFont;

struct CFont::QtCache
{
    bool bValid = false;
    int nDpi = 0; // of the device the font was built for; 0 without a device
    QFont font;
    // Optional because QFontMetrics has no default constructor; Cache fills it before handing the
    // structure out.
    std::optional<QFontMetrics> metrics;
    // Advances of single characters, which a score measures for every centred glyph: shaping
    // the text each time costs more than drawing it.
    std::unordered_map<char32_t, int> advances;
};

namespace {

// Also the index of the last byte of the name field, where the record copies below force a
// terminator.
constexpr int kMaxFaceBytes = tagLOGFONTA::kFaceNameSize - 1;

// Copies a face name, cut to the record's size without splitting a UTF-8 sequence.
void CopyFaceName(char* pszDest, const char* pszFace)
{
    size_t nLength = pszFace != nullptr ? std::strlen(pszFace) : 0;
    if (nLength > static_cast<size_t>(kMaxFaceBytes)) {
        nLength = kMaxFaceBytes;
        // The byte at nLength is the first one dropped. While it is a continuation byte (10xxxxxx)
        // the cut lies inside a character, so it moves back to the lead byte. A three-byte
        // character starting at kMaxFaceBytes - 1 is thus dropped whole.
        while (nLength > 0 && (static_cast<unsigned char>(pszFace[nLength]) & 0xC0) == 0x80)
            --nLength;
    }
    if (nLength > 0)
        std::memcpy(pszDest, pszFace, nLength);
    pszDest[nLength] = '\0';
}

// Windows weights run in steps of 100 up to 900; a weight between steps takes the next one.
QFont::Weight ToQtWeight(int nWeight)
{
    // For example 400 stays 400, 450 becomes 500 and 950 is capped at 900. Cache calls this for
    // positive weights only, so the result is at least 100.
    const int nRounded = std::min((nWeight + 99) / 100 * 100, 900);
    return static_cast<QFont::Weight>(nRounded);
}

// One string serves all measuring, so its allocation can be reused. The next MeasureText call on
// any font overwrites its contents.
QString& MeasureBuffer()
{
    static QString strBuffer;
    return strBuffer;
}

} // namespace

CFont::CFont() = default;

CFont::~CFont() = default;

// Each change of the record must end here, or Cache would go on returning the font built from the
// old values. Attaching the object's own address cannot fail, so the result is 1.
int CFont::AttachChanged()
{
    ReleaseQtCache();
    return Attach(this);
}

int CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, uint8_t bItalic,
                      uint8_t bUnderline, uint8_t cStrikeOut, uint8_t nCharSet, uint8_t nOutPrecision,
                      uint8_t nClipPrecision, uint8_t nQuality, uint8_t nPitchAndFamily, const char* lpszFacename)
{
    m_logFont.lfHeight = nHeight;
    m_logFont.lfWidth = nWidth;
    m_logFont.lfEscapement = nEscapement;
    m_logFont.lfOrientation = nOrientation;
    m_logFont.lfWeight = nWeight;
    m_logFont.lfItalic = bItalic;
    m_logFont.lfUnderline = bUnderline;
    m_logFont.lfStrikeOut = cStrikeOut;
    m_logFont.lfCharSet = nCharSet;
    m_logFont.lfOutPrecision = nOutPrecision;
    m_logFont.lfClipPrecision = nClipPrecision;
    m_logFont.lfQuality = nQuality;
    m_logFont.lfPitchAndFamily = nPitchAndFamily;
    CopyFaceName(m_logFont.lfFaceName, lpszFacename);
    return AttachChanged();
}

int CFont::CreateFontIndirect(const tagLOGFONTA* lpLogFont)
{
    if (lpLogFont == nullptr)
        return 0;
    m_logFont = *lpLogFont;
    // The caller's name may fill the whole field without a NUL, while Cache reads it as a C
    // string.
    m_logFont.lfFaceName[kMaxFaceBytes] = '\0';
    return AttachChanged();
}

int CFont::CreateFontIndirect(const QFont& font, const QPaintDevice* pDevice)
{
    if (pDevice == nullptr)
        return 0;
    m_logFont = tagLOGFONTA{};
    CopyFaceName(m_logFont.lfFaceName, font.family().toUtf8().constData());
    const int nWeight = font.weight();
    // Weights off the hundred steps fall back to FW_NORMAL: 700 is kept, 650 is not.
    const bool bStep = nWeight % 100 == 0 && nWeight >= 100 && nWeight <= 900 && nWeight != 400;
    m_logFont.lfWeight = bStep ? nWeight : FW_NORMAL;
    // A 12 point font at 96 dpi gives 12 * 96 / 72 = 16, stored as -16. A fraction of a pixel is
    // cut off.
    m_logFont.lfHeight = -std::abs(static_cast<int>(font.pointSizeF() * pDevice->logicalDpiY() / 72.0));
    m_logFont.lfItalic = font.style() != QFont::StyleNormal ? 1 : 0;
    m_logFont.lfUnderline = font.underline() ? 1 : 0;
    m_logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    AttachChanged();
    return 1;
}

int CFont::CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC)
{
    m_logFont = tagLOGFONTA{};
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    CopyFaceName(m_logFont.lfFaceName, lpszFaceName);
    // Without a context the size is taken at 72 dots per inch: points become pixels.
    const int nDpi = pDC != nullptr ? pDC->GetDpiY() : 72;
    m_logFont.lfHeight = static_cast<int>(nDpi * nPointSize / 72.0);
    return AttachChanged();
}

int CFont::CreatePointFontIndirect(const tagLOGFONTA* lpLogFont, CDC* pDC)
{
    if (lpLogFont == nullptr)
        return 0;
    m_logFont = *lpLogFont;
    m_logFont.lfFaceName[kMaxFaceBytes] = '\0';
    const int nDpi = pDC != nullptr ? pDC->GetDpiY() : 72;
    // The incoming lfHeight is read as points and keeps its sign: -12 at 96 dpi becomes -16.
    m_logFont.lfHeight = static_cast<int>(nDpi * lpLogFont->lfHeight / 72.0);
    return AttachChanged();
}

int CFont::CreateStockObject(int nIndex)
{
    // Any other index leaves the record, the cache and the handle as they were.
    if (nIndex != ANSI_VAR_FONT && nIndex != DEFAULT_GUI_FONT)
        return 0;
    m_logFont = tagLOGFONTA{};
    m_logFont.lfHeight = -10;
    CopyFaceName(m_logFont.lfFaceName, "Arial");
    return AttachChanged();
}

int CFont::GetObject(int nCount, void* lpObject) const
{
    if (lpObject == nullptr)
        return static_cast<int>(sizeof(tagLOGFONTA));
    if (nCount < static_cast<int>(sizeof(tagLOGFONTA)))
        return 0;
    std::memcpy(lpObject, &m_logFont, sizeof(tagLOGFONTA));
    return 1;
}

int CFont::GetObject(int nCount, void* lpObject)
{
    // The cast selects the const overload; without it this function would call itself forever.
    return static_cast<const CFont*>(this)->GetObject(nCount, lpObject);
}

int CFont::GetLogFont(tagLOGFONTA* pLogFont) const
{
    if (pLogFont == nullptr)
        return 0;
    *pLogFont = m_logFont;
    return 1;
}

// Const because only derived data goes. References obtained earlier from GetQFont or
// GetQFontMetrics are invalid afterwards.
void CFont::ReleaseQtCache() const
{
    m_pCache.reset();
}

const CFont::QtCache& CFont::Cache(const QPaintDevice* pDevice) const
{
    const int nDpi = pDevice != nullptr ? pDevice->logicalDpiY() : 0;
    if (!m_pCache)
        m_pCache = std::make_unique<QtCache>();
    QtCache& cache = *m_pCache;
    // Only the vertical resolution is compared, so devices with equal resolution share one build,
    // while alternating between two resolutions rebuilds each time.
    if (cache.bValid && cache.nDpi == nDpi)
        return cache;

    QFont font;
    font.setFamily(QString::fromUtf8(m_logFont.lfFaceName));
    // A weight of 0 leaves the choice to Qt's default, as a height of 0 does for the size below.
    if (m_logFont.lfWeight > 0)
        font.setWeight(ToQtWeight(m_logFont.lfWeight));
    const int nHeight = std::abs(m_logFont.lfHeight);
    if (nHeight > 0) {
        if (nDpi > 0)
            font.setPointSizeF(nHeight * 72.0 / nDpi);
        else
            font.setPixelSize(nHeight);
    }
    font.setItalic(m_logFont.lfItalic != 0);
    font.setUnderline(m_logFont.lfUnderline != 0);
    font.setStrikeOut(m_logFont.lfStrikeOut != 0);

    // Built for the device, so that painters and metrics take it as it is.
    cache.font = pDevice != nullptr ? QFont(font, pDevice) : font;
    if (pDevice != nullptr)
        cache.metrics.emplace(cache.font, pDevice);
    else
        cache.metrics.emplace(cache.font);
    // These widths were measured with the font just replaced.
    cache.advances.clear();
    cache.nDpi = nDpi;
    cache.bValid = true;
    return cache;
}

int CFont::GetTextAdvance(const QPaintDevice* pDevice, const QString& strText) const
{
    const QtCache& cache = Cache(pDevice);
    // A character outside the basic plane takes two UTF-16 units, so D834 DD1E counts as the
    // single character U+1D11E.
    const bool bSingle = strText.size() == 1 || (strText.size() == 2 && strText.at(0).isHighSurrogate());
    if (!bSingle)
        return cache.metrics->horizontalAdvance(strText);
    const char32_t code =
        strText.size() == 1 ? strText.at(0).unicode() : QChar::surrogateToUcs4(strText.at(0), strText.at(1));
    const auto found = cache.advances.find(code);
    if (found != cache.advances.end())
        return found->second;
    const int nAdvance = cache.metrics->horizontalAdvance(strText);
    // The local reference is const, so the new width is stored through m_pCache, which Cache has
    // just made sure exists.
    m_pCache->advances.emplace(code, nAdvance);
    return nAdvance;
}

QFont CFont::ToQFont(const QPaintDevice* pDevice) const
{
    return Cache(pDevice).font;
}

// The reference points into the cache, and a call with another resolution changes the font behind
// it. ToQFont returns a copy that stays as it is.
const QFont& CFont::GetQFont(const QPaintDevice* pDevice) const
{
    return Cache(pDevice).font;
}

const QFontMetrics& CFont::GetQFontMetrics(const QPaintDevice* pDevice) const
{
    return *Cache(pDevice).metrics;
}

void CFont::Apply(QPainter* pPainter) const
{
    if (pPainter == nullptr)
        return;
    const QFont& font = GetQFont(pPainter->device());
    // Setting a font always copies it inside the painter; an equal font is left in place.
    if (!(pPainter->font() == font))
        pPainter->setFont(font);
}

void CFont::MakeText(QString& strText, const char* lpszText, int nCount) const
{
    if (lpszText == nullptr) {
        strText.resize(0);
        return;
    }
    // A count that is not negative is taken as given, without looking for a NUL, so that many
    // bytes must be readable.
    const qsizetype nBytes = nCount < 0 ? static_cast<qsizetype>(std::strlen(lpszText)) : nCount;
    strText.resize(nBytes);
    QChar* pOut = strText.data();
    if (IsGlyphFont()) {
        // The unsigned cast keeps bytes above 0x7F from turning negative: 0xE9 becomes U+F0E9.
        for (qsizetype i = 0; i < nBytes; ++i)
            pOut[i] = QChar(static_cast<char16_t>(kGlyphBase + static_cast<unsigned char>(lpszText[i])));
        return;
    }
    // UTF-8 never needs more UTF-16 units than bytes; a cut sequence becomes a replacement
    // character, as in QString::fromUtf8.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar* pEnd = decoder.appendToBuffer(pOut, QByteArrayView(lpszText, nBytes));
    // The string was sized for the worst case; the two bytes C3 A9 decode to one unit, so the
    // unused tail is cut off.
    strText.truncate(pEnd - pOut);
}

int CFont::MeasureText(QPainter* pPainter, const char* lpszText, int nCount) const
{
    if (lpszText == nullptr)
        return 0;
    QString& strText = MeasureBuffer();
    MakeText(strText, lpszText, nCount);
    return GetQFontMetrics(pPainter != nullptr ? pPainter->device() : nullptr).horizontalAdvance(strText);
}

int CFont::CalculateNumLettersInWidth(QPainter* pPainter, const char* lpszText, int nCount, int nWidth) const
{
    // Measures ever longer prefixes and stops at the first that is too wide. With prefix widths 8,
    // 16 and 24 and nWidth 20 the third fails and 2 is returned. A count of 0 or less skips the
    // loop and comes back unchanged.
    for (int n = 1; n <= nCount; ++n) {
        if (MeasureText(pPainter, lpszText, n) > nWidth)
            return n - 1;
    }
    return nCount;
}

CString GenerateFontName(const char* lpszFace, bool bItalic, bool bBold)
{
    // Format needs a real string for %s, so a null face counts as an empty one.
    if (lpszFace == nullptr)
        lpszFace = "";
    CString strName;
    if (bBold && bItalic)
        strName.Format("%s Bold Italic", lpszFace);
    else if (bBold)
        strName.Format("%s Bold", lpszFace);
    else if (bItalic)
        strName.Format("%s Italic", lpszFace);
    else
        strName = lpszFace;
    return strName;
}

} // namespace vq
