#pragma once
// The custom tablature dialog: how many strings a tablature staff has (1 to 20) and the pitch
// of each, chosen by name from G-10 down to C-0, with the name of the library's tuning that
// matches them. Tunings are loaded from and saved to the library by name.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Setup/CustTabTemplates.h"

#include <array>
#include <cstdint>

namespace vq {

class VQQtDialog;

// A tablature's strings, string 1 first; only the first nStrings pitches count.
struct CCustTabDlgData
{
    static constexpr int kMaxStrings = 20;

    CCustTabDlgData();

    std::array<int32_t, kMaxStrings> nPitches{};
    int32_t nStrings = 6;
};

class CCustTabDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 366;
    static constexpr int kIdNumStrings = 2172;
    static constexpr int kIdNumStringsSpin = 2173;
    static constexpr int kIdSaveAsTemplate = 2174;
    static constexpr int kIdLoadTemplate = 2178;
    static constexpr int kIdName = 1172;
    static constexpr int kIdFirstCombo = 12101;
    static constexpr int kIdFirstLabel = 12201;
    static constexpr uint64_t kNameTimer = 1;
    static constexpr uint32_t kNameDelayMs = 200;
    static constexpr unsigned int kIdsSaveFailed = 57393;

    explicit CCustTabDlg(CWnd* pParent = nullptr);
    ~CCustTabDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(uint64_t nIDEvent) override;

    virtual void OnEnChangeNumStrings();
    virtual void OnBnClickedLoadTemplate();
    virtual void OnBnClickedSaveAsTemplate();
    virtual void OnCbnSelchangeCmbString1();
    void UpdateVisibility();
    void UpdateName();

    bool m_bInitialised = false;
    CCustTabDlgData m_data;
    CCustTabTemplates m_templates;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();

    std::array<CComboBox, CCustTabDlgData::kMaxStrings> m_cmbStrings;
    std::array<CStatic, CCustTabDlgData::kMaxStrings> m_stcStrings;
    CSpinButtonCtrl m_spin;
    CStatic m_name;
    bool m_bShowing = false;
};

} // namespace vq
