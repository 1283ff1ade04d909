#pragma once
// The first page's header: the score's title and composer, the part's name, whether the first
// page shows the title and the composer, and the font and colour of each. The opener fills the
// members and applies them after OK.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/GdiTypes.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CFirstPageDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 170;
    static constexpr int kIdShowTitle = 1040;
    static constexpr int kIdShowComposer = 1041;
    static constexpr int kIdShowPartName = 1042;
    static constexpr int kIdTitle = 1152;
    static constexpr int kIdComposer = 1153;
    static constexpr int kIdPartName = 1154;
    static constexpr int kIdTitleFont = 2012;
    static constexpr int kIdTitleColor = 2013;
    static constexpr int kIdComposerFont = 2016;
    static constexpr int kIdComposerColor = 2017;
    // A line's check box has the id of its edit less this.
    static constexpr int kCheckOffset = 112;
    // Screen fonts, effects, starting from the given font.
    static constexpr uint32_t kFontFlags = 0x40101;

    explicit CFirstPageDlg(CWnd* pParent = nullptr);
    ~CFirstPageDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnRangeChangeText(unsigned int nID);
    virtual void OnComposerFontButton();
    virtual void OnTitleFontButton();
    virtual void OnComposerFontColorButton();
    virtual void OnTitleFontColorButton();

    CString m_strTitle;
    CString m_strComposer;
    CString m_strPartName;
    int32_t m_nShowTitle = 0;
    int32_t m_nShowComposer = 0;
    int32_t m_nShowPartName = 1;
    tagLOGFONTA m_titleFont{};
    tagLOGFONTA m_composerFont{};
    COLORREF m_titleColor = 0;
    COLORREF m_composerColor = 0;

private:
    VQQtDialog* CreateQtDialog();
    static void ChooseFont(tagLOGFONTA& font, COLORREF& colour);
    static void ChooseColor(COLORREF& colour);
};

} // namespace vq
