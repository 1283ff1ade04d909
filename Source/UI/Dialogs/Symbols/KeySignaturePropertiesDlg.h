#pragma once
// The key signature dialog: the number of flats or sharps, from seven flats to seven sharps, and
// whether the courtesy change at the end of the preceding staff is left out. Pure data exchange.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class VQQtDialog;

class CKeySignaturePropertiesDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 337;
    static constexpr int kIdHideCourtesy = 1158;
    static constexpr int kIdKey = 2036;
    // Index 7 is the signature without accidentals; 0 seven flats, 14 seven sharps.
    static constexpr int kNoAccidentals = 7;
    static constexpr int kLastIndex = 14;

    explicit CKeySignaturePropertiesDlg(CWnd* pParent = nullptr);
    ~CKeySignaturePropertiesDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;

    int32_t m_nHideCourtesyChange = 0;
    int32_t m_nKeyIndex = 0;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
