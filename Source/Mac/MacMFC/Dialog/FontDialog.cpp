/*
 * Runs Qt's font dialog and carries its choice back into a Windows font record. The constructors
 * fill the choose-font record, and DoModal writes an accepted font through that record's
 * lpLogFont. While the dialog runs, sm_fontDialog points at it so that ReEnterModalLoop can close
 * it.
 */
#include "Mac/MacMFC/Dialog/FontDialog.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GDI/Font.h"
#include "Mac/MacMFC/GlobalFunctions.h"

namespace vq {

CFontDialog* CFontDialog::sm_fontDialog = nullptr;

CFontDialog::CFontDialog(tagLOGFONTA* lplfInitial, uint32_t dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : QFontDialog(nullptr), m_pParentWnd(pParentWnd)
{
    InitChooseFont(dwFlags, pdcPrinter);
    if (lplfInitial != nullptr) {
        CFont font;
        font.CreateFontIndirect(lplfInitial);
        setCurrentFont(font.ToQFont(this));
        // From here lpLogFont points at the caller's record instead of m_lf, so DoModal writes the
        // accepted font there and the record must live until then.
        m_cf.lpLogFont = lplfInitial;
        m_cf.Flags |= kCfInitToLogFontStruct;
        m_lf = *lplfInitial;
    }
}

CFontDialog::CFontDialog(const _charformat& charFormat, uint32_t dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : QFontDialog(nullptr), m_pParentWnd(pParentWnd)
{
    InitChooseFont(dwFlags | kCfInitToLogFontStruct, pdcPrinter);
    if ((charFormat.dwMask & _charformat::kCfmColor) != 0)
        m_cf.rgbColors = charFormat.crTextColor;
}

void CFontDialog::InitChooseFont(uint32_t dwFlags, CDC* pdcPrinter)
{
    m_cf.lStructSize = kRecordSize;
    m_cf.Flags = dwFlags | kCfEnableHook;
    m_cf.lpfnHook = reinterpret_cast<void*>(&_AfxCommDlgProc);
    m_cf.lpszStyle = m_szStyleName;
    m_cf.lpLogFont = &m_lf;
    if (pdcPrinter != nullptr) {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= kCfPrinterFonts;
    }
}

CFontDialog::~CFontDialog()
{
    if (sm_fontDialog == this)
        sm_fontDialog = nullptr;
}

int CFontDialog::DoModal()
{
    sm_fontDialog = this;
    const int nResult = exec();
    sm_fontDialog = nullptr;
    // The font record is left untouched on cancel.
    if (nResult == 0)
        return 2;
    CFont font;
    font.CreateFontIndirect(selectedFont(), this);
    font.GetLogFont(m_cf.lpLogFont);
    return 1;
}

void CFontDialog::GetCurrentFont(tagLOGFONTA* lplf)
{
    CFont font;
    font.CreateFontIndirect(currentFont(), this);
    font.GetLogFont(lplf);
}

void CFontDialog::Dispose()
{
    // The event loop deletes the object later, so it must have been made with new.
    deleteLater();
}

bool CFontDialog::ReEnterModalLoop()
{
    if (sm_fontDialog != nullptr) {
        // Closing the visible dialog rejects it, so exec returns 0 and DoModal answers 2.
        sm_fontDialog->close();
        sm_fontDialog = nullptr;
    }
    return true;
}

} // namespace vq
