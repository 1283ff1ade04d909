#pragma once
// The grey level at which a grey page becomes black and white: a slider from 0 to 255 with the
// choice shown as a percentage. "Preview" ends the dialog with a code of its own and keeps its
// place, so that a caller can show the effect and run the same dialog again where it was.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Rect.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CThresholdDlg : public CDialog
{
    DECLARE_DYNAMIC(CThresholdDlg)

public:
    static constexpr uint32_t kDialogID = 300;
    static constexpr int kIdSlider = 1156;
    static constexpr int kIdDescription = 2033;
    static constexpr int kIdApplyToAll = 1158;
    static constexpr int kIdPercent = 2178;
    // The end code of "Preview".
    static constexpr int kIdPreview = 2012;

    explicit CThresholdDlg(CWnd* pParent = nullptr);
    ~CThresholdDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnBnClickedPreviewButton();
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;

    // The threshold as a truncated percentage of 255.
    void SetDisplayedValue(int nValue);
    void HideDescriptionText() { m_bShowDescription = 0; }

    int32_t m_nThreshold = 0;
    CSliderCtrl m_slider;
    CStatic m_description;
    int32_t m_bShowDescription = 1;
    int32_t m_bShowCheckBox = 1;
    // Where "Preview" left the dialog, on the screen; empty until then.
    CRect m_windowRect{0, 0, 0, 0};
    CButton m_checkBox;
    int32_t m_nApplyToAll = 1;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
};

// The threshold the user chooses for a page, starting at nThreshold; nThreshold again when the
// dialog is left any other way than OK.
int AskThreshold(int nThreshold);

} // namespace vq
