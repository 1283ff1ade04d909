#pragma once
// The barline dialog: whether the bar beginning here plays by its time signature or as written,
// the barline's page-layout option, whether it is invisible, how often a repeated section plays,
// and splitting the line here. The rows the opener disables keep their values and are read on
// OK all the same.

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CBarlinePropertiesDlg : public CDialog
{
    DECLARE_DYNAMIC(CBarlinePropertiesDlg)

public:
    static constexpr uint32_t kDialogID = 342;
    static constexpr int kIdInvisible = 1158;
    static constexpr int kIdSplit = 1182;
    static constexpr int kIdPlayback = 2036;
    static constexpr int kIdPageLayout = 2037;
    static constexpr int kIdRepeat = 2047;
    static constexpr int kIdRepeatLabel = 2091;
    static constexpr int kIdPlaybackLabel = 2092;
    static constexpr int kIdPlaybackNote = 2093;

    explicit CBarlinePropertiesDlg(CWnd* pParent = nullptr);
    ~CBarlinePropertiesDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    int32_t m_nPlayback = 0;
    int32_t m_nPageLayout = 0;
    int32_t m_nInvisible = 0;
    int32_t m_nSplitSystems = 0;
    int32_t m_nEnableSplit = 1;
    int32_t m_nEnableRepeat = 0;
    int32_t m_nEnablePlayback = 1;
    CButton m_splitControl;
    CComboBox m_repeatControl;
    CStatic m_repeatLabel;
    // The repeat count less two.
    int32_t m_nRepeatIndex = 0;
    CStatic m_playbackLabel;
    CStatic m_playbackNote;
    CComboBox m_playbackControl;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
