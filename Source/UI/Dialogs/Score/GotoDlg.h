#pragma once
// The Go To dialog: where the score view moves, to a score part, a page or a measure, by number
// inside that kind's range. The kind chosen last is kept for the whole run; a click on one of
// the status bar's position fields asks for its kind once. A connector drawn beside the radio
// buttons points from the chosen kind towards the number.

#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Pagging/ScoreContext.h"

#include <cstdint>

namespace vq {

class VQQtDialog;
class VQQtSpinBox;

class CGoToCtrl : public CStatic
{
public:
    CGoToCtrl();
    ~CGoToCtrl() override;

    // A line from the middle of the right edge to the left edge: its top for kind 0, its
    // middle for kind 1, its bottom for kind 2.
    void OnDraw(CDC* pDC) override;

    int32_t m_nKind = 0;

    DECLARE_MESSAGE_MAP()
};

class CGotoDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 158;
    static constexpr int kIdPart = 1056;
    static constexpr int kIdPage = 1057;
    static constexpr int kIdMeasure = 1058;
    static constexpr int kIdNewView = 1040;
    static constexpr int kIdNumberLabel = 1088;
    static constexpr int kIdRange = 1089;
    static constexpr int kIdConnector = 1090;
    static constexpr int kIdNumber = 1152;
    static constexpr int kIdSpin = 1168;
    // The status bar's one-shot kind request: 1 part, 2 page, 3 measure, in these bits of the
    // application's flags.
    static constexpr uint32_t kRequestShift = 8;
    static constexpr uint32_t kRequestMask = 0x300;

    explicit CGotoDlg(CWnd* pParent = nullptr);
    ~CGotoDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    void InstallHandlers() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnRangeGoTo(unsigned int nID);

    void SaveDirection();
    void SaveAndValidate();
    void DisplayRange();
    void DisplayPos();

    // Per kind (score part, page, measure).
    int32_t m_nMaximum[3] = {1, 1, 1};
    int32_t m_nMinimum[3] = {1, 1, 1};
    int32_t m_nCurrent[3] = {1, 1, 1};
    int32_t m_nNewView = 1;
    CGoToCtrl m_connector;

    static inline EnumGoTo m_enGoTo = kGoToMeasure;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    VQQtSpinBox* Spin() const;
    int CheckedKind();
    // The typed number into the current value of the kind, held inside its range.
    void ReadNumber(EnumGoTo kind);
    void ShowCurrent();
};

} // namespace vq
