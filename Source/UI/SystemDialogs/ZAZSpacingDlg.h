#pragma once
// The spacing dialog: the top, bottom and staff-line distance of every staff of the
// controller's current line, the line's system spacing and its top offset, in tenths of the
// page unit (mm or tenths of an inch). Typing applies the values to the score at once inside
// one open operation "Change spacing" per line; moving to another line, "Copy" and OK commit
// it, Cancel reverts the current line. The staff distances are edited in place in the list.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "UI/SystemDialogs/EMFPrevNextDialog.h"
#include "UI/SystemDialogs/ScrollListBox.h"

#include <cstdint>

namespace vq {

class CScoreOperator;
class CZAZStaff;
class VQQtDialog;

class CZAZSpacingDlg : public CEMFPrevNextDialog
{
public:
    class VQQtZAZSpacingDlg;

    static constexpr uint32_t kDialogID = 312;
    static constexpr int kIdList = 1120;
    static constexpr int kIdTopEditor = 1113;
    static constexpr int kIdBottomEditor = 1114;
    static constexpr int kIdLineEditor = 1115;
    static constexpr int kIdTopDistance = 1152;
    static constexpr int kIdBottomDistance = 1153;
    static constexpr int kIdLineDistance = 1154;
    static constexpr int kIdSystemSpacing = 1155;
    static constexpr int kIdTopOffset = 1156;
    static constexpr int kIdTopSpin = 2061;
    static constexpr int kIdBottomSpin = 2062;
    static constexpr int kIdLineSpin = 2063;
    static constexpr int kIdSpacingSpin = 2064;
    static constexpr int kIdTopOffsetSpin = 2065;
    static constexpr int kIdCopyScope = 1138;
    static constexpr int kIdCopy = 1028;
    // Copy scopes.
    static constexpr int kCopyNext = 0;
    static constexpr int kCopyAll = 1;
    static constexpr uint32_t kSpacingName = 44114;
    static constexpr int kTabs = 6;

    explicit CZAZSpacingDlg(CWnd* pParent = nullptr);
    ~CZAZSpacingDlg() override;

    // A length in score units as shown, and back (truncated toward zero).
    static double ToShown(int32_t nValue, bool bCentimetres);
    static int32_t FromShown(double dValue, bool bCentimetres);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool PreChangePrevNext() override;
    bool PreChangePrevNextWithAsk() override;
    void PostChangePrevNext() override;
    virtual void OnChangeDist();
    virtual void OnChangeSysSpacing();
    virtual void OnCopyTo();
    virtual void OnRangeDeltaPos(unsigned int nID);

    void DisplaySystem();
    CString FormatItem(const CZAZStaff* pLineStaff) const;
    void TryToBeginListEdit();
    void FinishEditMode();
    bool IsListEditMode();
    void SetupSpins();
    void AdjustTabStops();
    // Re-applies every value of the line from the operation's start; with bFollowing the
    // staff distances and the system spacing also reach the later lines of the part.
    void Apply(bool bFollowing);
    void ApplyToPart();

    CScrollListBox m_list;
    CPoint m_cell{0, 0};
    double m_dTopOffset = 0.0;
    double m_dTopDistance = 10.0;
    double m_dBottomDistance = 10.0;
    double m_dLineDistance = 10.0;
    double m_dSystemSpacing = 0.0;
    int32_t m_nEditedRow = -1;
    int32_t m_nCopyScope = 1;
    CScoreOperator* m_pOperator = nullptr;
    bool m_bInitialised = false;

    static inline int m_anTabStops[kTabs] = {15, 66, 94, 143, 200, 255};

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    QWidget* Control(int nID);
    bool Centimetres() const;
    int32_t ToScore(double dValue) const { return FromShown(dValue, Centimetres()); }
    double Shown(int32_t nValue) const { return ToShown(nValue, Centimetres()); }
    // The stored length when the value is still the one shown for it (rounded to 1 / scale of
    // the unit shown), the shown value's length otherwise.
    int32_t Kept(double dShown, double dScale, int32_t nStored) const;
};

} // namespace vq
