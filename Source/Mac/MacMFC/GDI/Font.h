#pragma once
// A font: the Windows LOGFONT record, turned into a QFont for a paint device on demand and
// used to measure text. A record whose character set is SYMBOL_CHARSET stands for the notation
// font: each byte c of its strings is the glyph U+F000 + c.
//
// The Qt font and its metrics are built once per device resolution and kept until the record
// changes, because every glyph of a score is measured and drawn through them.

#include "Mac/MacMFC/GDI/GdiObject.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/String.h"

#include <memory>

class QFont;
class QFontMetrics;
class QPaintDevice;
class QPainter;
class QString;

namespace vq {

class CDC;

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)

public:
    static constexpr uint32_t kGlyphBase = 0xF000;

    CFont();
    ~CFont() override;

    int CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, uint8_t bItalic,
                   uint8_t bUnderline, uint8_t cStrikeOut, uint8_t nCharSet, uint8_t nOutPrecision,
                   uint8_t nClipPrecision, uint8_t nQuality, uint8_t nPitchAndFamily, const char* lpszFacename);
    int CreateFontIndirect(const tagLOGFONTA* lpLogFont);
    // The record of a Qt font as this device sees it; FALSE for a null device.
    int CreateFontIndirect(const QFont& font, const QPaintDevice* pDevice);
    // nPointSize in points, converted with the context's vertical resolution.
    int CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC = nullptr);
    int CreatePointFontIndirect(const tagLOGFONTA* lpLogFont, CDC* pDC = nullptr);
    // ANSI_VAR_FONT and DEFAULT_GUI_FONT only.
    int CreateStockObject(int nIndex) override;

    // Null buffer: the record's size; a smaller size: 0; otherwise copies the record, 1.
    int GetObject(int nCount, void* lpObject) const override;
    virtual int GetObject(int nCount, void* lpObject);
    int GetLogFont(tagLOGFONTA* pLogFont) const;
    const tagLOGFONTA& GetLogFontRecord() const { return m_logFont; }
    bool IsGlyphFont() const { return m_logFont.lfCharSet == SYMBOL_CHARSET; }

    operator CFont*() const { return static_cast<CFont*>(m_hObject); }
    static CFont* FromHandle(CFont* hFont) { return hFont; }

    // |lfHeight| device pixels high on the device (null: on the screen).
    QFont ToQFont(const QPaintDevice* pDevice) const;
    const QFont& GetQFont(const QPaintDevice* pDevice) const;
    const QFontMetrics& GetQFontMetrics(const QPaintDevice* pDevice) const;
    // The metrics' horizontal advance of the text; a single character's is kept.
    int GetTextAdvance(const QPaintDevice* pDevice, const QString& strText) const;
    // Sets the font on the painter unless the painter already has it.
    void Apply(QPainter* pPainter) const;

    // Width in device pixels of the first nCount bytes (glyph codes for the notation font); a
    // negative count runs to the terminating NUL; null characters measure 0.
    int MeasureText(QPainter* pPainter, const char* lpszText, int nCount) const;
    // How many of the first nCount characters fit into nWidth pixels.
    int CalculateNumLettersInWidth(QPainter* pPainter, const char* lpszText, int nCount, int nWidth) const;

    // The text of nCount bytes as this font draws it, written into a reused buffer.
    void MakeText(QString& strText, const char* lpszText, int nCount) const;

    // Drops the Qt font and metrics; the next use builds them again.
    void ReleaseQtCache() const;

private:
    struct QtCache;
    const QtCache& Cache(const QPaintDevice* pDevice) const;
    int AttachChanged();

    tagLOGFONTA m_logFont{};
    mutable std::unique_ptr<QtCache> m_pCache;
};

// The face decorated by weight and style: "%s Bold", "%s Italic", "%s Bold Italic".
CString GenerateFontName(const char* lpszFace, bool bItalic, bool bBold);

// Selected in every device context at construction; the first context gives it its record.
extern CFont g_DefaultFont;

} // namespace vq
