#pragma once
// The range dialog of slurs, crescendi, hairpins, dynamic marks, accelerandi and tempo words:
// a start and an end row, each a slider coupled to a spin box, kept in order when one of them
// moves; the no-value check, the uncommon name, the apply-to-all and apply-to-future checks, and
// the buttons that load the stored defaults or replace them by the factory's. The opener sets
// the public members before DoModal and reads them after OK.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CScrollBar;
class VQQtDialog;
class VQQtSpinBox;

class CDynaChunkPropDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 270;
    // "None", the no-value check's own text.
    static constexpr uint32_t kIdsNone = 63507;
    static constexpr int kIdStartSlider = 1156;
    static constexpr int kIdEndSlider = 1157;
    static constexpr int kIdApplyToAll = 1158;
    static constexpr int kIdStartCaption = 1159;
    static constexpr int kIdEndCaption = 1160;
    static constexpr int kIdStartEdit = 1162;
    static constexpr int kIdEndEdit = 1163;
    static constexpr int kIdDefault = 1164;
    static constexpr int kIdResetDefaults = 1165;
    static constexpr int kIdApplyToFuture = 1178;
    static constexpr int kIdUncommonName = 1185;
    static constexpr int kIdNone = 1197;
    static constexpr int kIdUncommonLabel = 2075;
    static constexpr int kIdUncommonLabel2 = 2076;

    explicit CDynaChunkPropDlg(CWnd* pParent = nullptr);
    ~CDynaChunkPropDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    virtual void OnDefault();
    virtual void OnResetDefaults();
    virtual void OnNone();
    bool OnInitDialog() override;
    void OnOK() override;
    // The ordering step of a move of the control's slider, without passing the move on.
    void UpdateValues(int nControlID);

    CButton m_noneButton;
    CEdit m_endEdit;
    CEdit m_startEdit;
    CSliderCtrl m_endSlider;
    CSliderCtrl m_startSlider;
    CButton m_applyToAllButton;

    int32_t m_nApplyToAll = 0;
    CString m_strStartCaption;
    CString m_strEndCaption;
    int32_t m_nApplyToFuture = 0;
    int32_t m_nNone = 0;
    bool m_bShowApplyToAll = true;
    bool m_bShowApplyToFuture = true;
    bool m_bShowResetButton = true;
    CString m_strTitle;
    CString m_strApplyToAllText;
    CString m_strNoneText;
    bool m_bEndNotAboveStart = false;
    bool m_bEndNotBelowStart = false;
    // Both sliders and both spin boxes share the range; the opener sets it and both pairs.
    int32_t m_nRangeMax = 100;
    int32_t m_nRangeMin = 0;
    int32_t m_nDefaultStart = 0;
    int32_t m_nDefaultEnd = 0;
    int32_t m_nFactoryStart = 0;
    int32_t m_nFactoryEnd = 0;
    bool m_bResetRequested = false;
    bool m_bHideStart = false;
    bool m_bHideEnd = false;
    bool m_bHideNone = true;
    bool m_bDefaultNone = false;
    bool m_bFactoryNone = false;
    bool m_bShowUncommonName = false;
    bool m_bShowPercentSigns = false;
    int32_t m_nStartValue = 0;
    int32_t m_nEndValue = 0;
    int32_t m_nStartTextValue = 0;
    int32_t m_nEndTextValue = 0;

    CEdit m_uncommonNameEdit;
    CString m_strUncommonName;
    CStatic m_uncommonLabel;
    CStatic m_uncommonLabel2;
    CButton m_applyToFutureButton;
    CButton m_resetDefaultsButton;

private:
    VQQtDialog* CreateQtDialog();
    VQQtSpinBox* Spin(bool bStart) const;
    // Moves the members into the controls; the spin boxes' own handlers do not run for it.
    void ShowMembers();
    void Order(int nControlID);
    void OnSpinChanged(bool bStart, int nValue);
};

} // namespace vq
