#pragma once
// The add empty pages dialog: how many systems (lines) of empty measures to append to the
// current score part, and how many measures each holds.

#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CAddEmptyPagesDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 345;
    static constexpr int kIdSystems = 1185;
    static constexpr int kIdMeasures = 1162;
    static constexpr int kIdSystemsSpin = 1168;
    static constexpr int kIdMeasuresSpin = 1170;
    static constexpr int kMaxSystems = 100;
    static constexpr int kMaxMeasures = 10;

    explicit CAddEmptyPagesDlg(CWnd* pParent = nullptr);
    ~CAddEmptyPagesDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    int32_t m_nSystems = 3;
    int32_t m_nMeasuresPerSystem = 3;
    CSpinButtonCtrl m_systemsSpin;
    CSpinButtonCtrl m_measuresSpin;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
