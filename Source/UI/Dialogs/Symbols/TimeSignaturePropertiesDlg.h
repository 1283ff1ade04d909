#pragma once
// The time signature dialog: numerator, denominator and the courtesy check. The denominator is
// a choice of the note values a whole note divides into for notation (1 to 64); a signature
// whose denominator is none of them opens with no choice and keeps it unless one is made.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/PropertyDialogs.h"

#include <array>
#include <cstdint>

namespace vq {

class CDataExchange;
class VQQtDialog;

class CTimeSignaturePropertiesDlg : public CDialog, public TimeSignatureDialogFields
{
public:
    static constexpr uint32_t kDialogID = 338;
    static constexpr int kIdNumerator = 1162;
    static constexpr int kIdNumeratorSpin = 1168;
    static constexpr int kIdDenominator = 2036;
    static constexpr int kIdNoCourtesy = 1158;
    static constexpr int kMaxNumerator = 99;
    static constexpr std::array<int, 7> kDenominators{1, 2, 4, 8, 16, 32, 64};

    explicit CTimeSignaturePropertiesDlg(CWnd* pParent = nullptr);
    ~CTimeSignaturePropertiesDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
