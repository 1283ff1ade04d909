#pragma once
// "Select Audio Unit": a unit type and the names of the installed components of that type. On its
// own it offers the instruments; as the sheet of the Audio Units set-up dialog that dialog fills
// both lists by its own rules and is told of OK, Cancel and a change of type.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class CAudioUnitsPlaybackSetupDialog;
class CString;
class VQQtDialog;

class CAudioUnitSelectDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 20720;
    static constexpr int kIdTypeCombo = 2022;
    static constexpr int kIdNameCombo = 2023;
    static constexpr unsigned int kIdsMusicDevice = 50041;

    explicit CAudioUnitSelectDialog(CAudioUnitsPlaybackSetupDialog* pOwner = nullptr);
    ~CAudioUnitSelectDialog() override;

    // Modeless and hidden, as the sheet of the set-up dialog given as parent.
    bool Create(const char* lpszTemplateName, CWnd* pParentWnd = nullptr) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnUnitTypeComboSelEndOk();

    uint32_t GetSelectedUnitType() const { return m_nSelectedType; }
    int GetSelectedUnitIdx() const { return m_nSelectedIdx; }
    void FillUnitTypeCombo();
    void FillUnitNameCombo();
    static uint32_t GetUnitType(int nIndex);
    static CString GetUnitTypeName(uint32_t nType);

    CComboBox m_typeCombo;
    CComboBox m_nameCombo;

private:
    VQQtDialog* CreateQtDialog();

    CAudioUnitsPlaybackSetupDialog* m_pOwner;
    uint32_t m_nSelectedType = 0;
    int m_nSelectedIdx = -1;
};

} // namespace vq
