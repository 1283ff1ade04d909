#pragma once
// The metronome-mark dialog: the beat unit (breve to 128th), its dots (0..6) and the beats per
// minute (30..200). A beat unit that is no note value opens with no choice and is kept unless
// one is made.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/PropertyDialogs.h"

#include <cstdint>

namespace vq {

class CDataExchange;
class VQQtDialog;

class CTempoDlg : public CDialog, public TempoDialogFields
{
public:
    static constexpr uint32_t kDialogID = 347;
    static constexpr int kIdBeatUnit = 2036;
    static constexpr int kIdDots = 1162;
    static constexpr int kIdDotsSpin = 1168;
    static constexpr int kIdBPM = 1163;
    static constexpr int kIdBPMSpin = 1170;
    // The beat units offered, breve to 128th, as ZAZ durations.
    static constexpr int kFirstUnit = 1;
    static constexpr int kLastUnit = 9;
    static constexpr int kQuarter = 4;
    static constexpr int kNewScoreBPM = 120;
    static constexpr int kMaxDots = 6;
    static constexpr int kMinBPM = 30;
    static constexpr int kMaxBPM = 200;

    explicit CTempoDlg(CWnd* pParent = nullptr);
    ~CTempoDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
