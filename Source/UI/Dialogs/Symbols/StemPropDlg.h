#pragma once
// The note and rest dialog: duration (breve to 128th), dots, notehead (offered when the record
// says so), half-beam direction, the four playback parameters (-128..127) with their apply and
// save columns, and the ornament accidentals. A rest shows only the fermata row. A row is
// reported changed only when its value changed; a duration or notehead that names no item opens
// with no choice and is kept unless one is made.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/PropertyDialogs.h"

#include <array>
#include <cstdint>

namespace Ui {
class CStemPropDlg;
}

namespace vq {

class CDataExchange;
class VQQtDialog;

class CStemPropDlg : public CDialog, public StemDialogFields
{
public:
    static constexpr uint32_t kDialogID = 344;
    static constexpr int kIdDuration = 2036;
    static constexpr int kIdDots = 1162;
    static constexpr int kIdDotsSpin = 1168;
    static constexpr int kIdNotehead = 2037;
    static constexpr int kIdApplyToSimilar = 1158;
    static constexpr int kIdApplyToSelected = 1159;
    static constexpr int kIdHalfBeam = 2038;
    static constexpr int kIdUpAccidental = 2039;
    static constexpr int kIdDownAccidental = 2040;
    // Row r's value edit, spin box, apply-to-all and save checks are these plus r.
    static constexpr int kIdParam = 1180;
    static constexpr int kIdParamSpin = 1184;
    static constexpr int kIdApplyToAll = 1190;
    static constexpr int kIdSave = 1194;
    static constexpr int kFermataRow = 2;
    static constexpr int kMaxDots = 6;
    static constexpr int kMinParam = -128;
    static constexpr int kMaxParam = 127;

    explicit CStemPropDlg(CWnd* pParent = nullptr);
    ~CStemPropDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    VQQtDialog* CreateQtDialog();

    Ui::CStemPropDlg* m_pForm = nullptr;
    // The parameters as the dialog opened on them.
    std::array<int, kRows> m_aOpened{};
};

} // namespace vq
