#pragma once
// The font chooser with the framework's interface over Qt's own font dialog. It keeps the Windows
// choose-font record, into whose font record an accepted font is written.

#include "Mac/MacMFC/GdiTypes.h"

#include <QtWidgets/QFontDialog>

#include <cstdint>

class QPainter;

namespace vq {

class CDC;
class CWnd;

// The Windows choose-font record.
struct CHOOSEFONTA
{
    uint32_t lStructSize;
    QWidget* hwndOwner;
    QPainter* hDC;
    tagLOGFONTA* lpLogFont;
    int32_t iPointSize;
    uint32_t Flags;
    COLORREF rgbColors;
    int64_t lCustData;
    void* lpfnHook;
    const char* lpTemplateName;
    void* hInstance;
    char* lpszStyle;
    uint16_t nFontType;
    int32_t nSizeMin;
    int32_t nSizeMax;
};

// The Windows character-format record of rich text.
struct _charformat
{
    static constexpr uint32_t kCfmColor = 0x40000000;

    uint32_t cbSize;
    uint32_t dwMask;
    uint32_t dwEffects;
    int32_t yHeight;
    int32_t yOffset;
    COLORREF crTextColor;
    uint8_t bCharSet;
    uint8_t bPitchAndFamily;
    char szFaceName[32];
};

class CFontDialog : public QFontDialog
{
public:
    static constexpr uint32_t kRecordSize = 104;
    static constexpr uint32_t kCfPrinterFonts = 0x2;
    static constexpr uint32_t kCfEnableHook = 0x8;
    static constexpr uint32_t kCfInitToLogFontStruct = 0x40;

    // A null font record starts from Qt's default font; the parent window is not used.
    explicit CFontDialog(tagLOGFONTA* lplfInitial = nullptr, uint32_t dwFlags = 0x3, CDC* pdcPrinter = nullptr,
                         CWnd* pParentWnd = nullptr);
    // Starts from a character format: only its colour (when its mask names one) is taken; the
    // dialog's current font stays Qt's default.
    explicit CFontDialog(const _charformat& charFormat, uint32_t dwFlags = 0x3, CDC* pdcPrinter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFontDialog() override;

    // 1 with the chosen font written to the record, or 2 when cancelled.
    virtual int DoModal();
    void GetCurrentFont(tagLOGFONTA* lplf);
    bool GetCharFormat() const { return false; }
    bool FillInLogFont() const { return false; }
    int InstallHandlersEx() { return 0; }
    int CreateEventTarget() { return 0; }
    void Dispose();

    // Ends the running font dialog as cancelled; the application calls it when it is activated.
    static bool ReEnterModalLoop();

    const CHOOSEFONTA& GetChooseFont() const { return m_cf; }

    static CFontDialog* sm_fontDialog;

private:
    void InitChooseFont(uint32_t dwFlags, CDC* pdcPrinter);

    CHOOSEFONTA m_cf{};
    tagLOGFONTA m_lf{};
    char m_szStyleName[64] = {};
    CWnd* m_pParentWnd;
};

} // namespace vq
