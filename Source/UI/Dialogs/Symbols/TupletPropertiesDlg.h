#pragma once
// The tuplet dialog: the two numbers (1..100), the one-number and hide checks, and the scopes
// of the visibility (this symbol or all subsequent ones) and of the numbers (this symbol or all).

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/PropertyDialogs.h"

#include <cstdint>

namespace vq {

class CDataExchange;
class VQQtDialog;

class CTupletPropertiesDlg : public CDialog, public TupletDialogFields
{
public:
    static constexpr uint32_t kDialogID = 339;
    static constexpr int kIdFirst = 1162;
    static constexpr int kIdFirstSpin = 1168;
    static constexpr int kIdSecond = 1163;
    static constexpr int kIdSecondSpin = 1170;
    static constexpr int kIdOneNumber = 1158;
    static constexpr int kIdHidden = 1159;
    static constexpr int kIdSymbolScope = 2036;
    static constexpr int kIdNumberScope = 2037;
    static constexpr int kMaxNumber = 100;

    explicit CTupletPropertiesDlg(CWnd* pParent = nullptr);
    ~CTupletPropertiesDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
