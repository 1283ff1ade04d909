#pragma once
// The page editor: one named page layout's name, size, paper, orientation and margins, with a
// scaled picture of the page on which the margin lines are dragged with the mouse. Lengths are
// page units of 1/360 mm, shown in the user's page units (inches or centimetres).

#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"
#include "Score/Page/PageInfoManager.h"

#include <array>
#include <cstdint>

class QComboBox;

namespace vq {

class CDC;
class VQQtDialog;

// The page picture: the page scaled into the control, its shadow and its four margin lines.
class CPagePreviewWnd : public CStatic
{
public:
    CPagePreviewWnd() = default;
    ~CPagePreviewWnd() override;

    bool SetMeasure(CSize page, CRect margins, int32_t bShadow);
    // The scale of the page in the client rectangle and the page's rectangle centred there; 0
    // (and an empty rectangle) for a page without width or height.
    double CalcRatio(CRect& page, const CRect& client) const;
    // A client point as a point on the page, in page units from its top left corner.
    CPoint WndToImg(CPoint point) const;
    void DrawPreview(CDC* pDC, const CRect& client);
    void OnDraw(CDC* pDC) override;
    void OnPaint() override;

    // Left, top, right and bottom margin.
    CRect m_margins;
    CSize m_size;
    int32_t m_bShadow = 0;

    DECLARE_MESSAGE_MAP()
};

class CPageTemplateSettings : public CDialog
{
    DECLARE_DYNAMIC(CPageTemplateSettings)

public:
    static constexpr uint32_t kDialogID = 131;
    static constexpr int kIdPreview = 1091;
    static constexpr int kIdName = 1185;
    static constexpr int kIdType = 1137;
    static constexpr int kIdOrientation = 1138;
    // The edits of width, height, left, right, top and bottom; each spin box's id is 16 higher.
    static constexpr int kIdWidth = 1152;
    static constexpr int kIdHeight = 1153;
    static constexpr int kIdLeft = 1154;
    static constexpr int kIdRight = 1155;
    static constexpr int kIdTop = 1156;
    static constexpr int kIdBottom = 1157;
    static constexpr int kSpinOffset = 16;
    static constexpr int kLengths = 6;
    static constexpr std::array<int, kLengths> kUnitLabelIDs = {1094, 1090, 1093, 1089, 1088, 1092};
    static constexpr unsigned int kIdsInches = 52000;
    static constexpr unsigned int kIdsCm = 52001;
    static constexpr int32_t kUnitsPerInch = 9144;
    static constexpr int32_t kUnitsPerCm = 3600;
    // Drag modes: which margin lines the pointer is on.
    static constexpr int32_t kDragBottom = 1;
    static constexpr int32_t kDragRight = 2;
    static constexpr int32_t kDragTop = 0x10;
    static constexpr int32_t kDragLeft = 0x20;
    static constexpr int kCursorArrow = 32512;
    static constexpr int kCursorDiagonalDown = 32642;
    static constexpr int kCursorDiagonalUp = 32643;
    static constexpr int kCursorHorizontal = 32644;
    static constexpr int kCursorVertical = 32645;
    // Update flags: the dialog writes an edit, or selects a combo entry, itself.
    static constexpr int32_t kWritingEdit = 2;
    static constexpr int32_t kSelectingCombo = 4;

    explicit CPageTemplateSettings(CWnd* pParent = nullptr);
    ~CPageTemplateSettings() override;

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void InstallHandlers() override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    bool OnSetCursor(CWnd* pWnd, uint32_t nHitTest, uint32_t message) override;

    // Handlers of controls the form does not have; kept for the callers the dialog once had.
    virtual void OnMainTemplateComboSelChange();
    virtual void OnPrevTemplate();
    virtual void OnNextTemplate();
    virtual void OnNextPageTemplate();
    virtual void OnSetNewName();
    virtual void OnSelChangeType();
    virtual void OnSelChangeOrientation();
    virtual void OnRangeDeltaPos(int nSpinID);
    virtual void OnRangeChangeEdit(int nEditID);
    virtual void OnSelchangeNextPage();

    void FillControls();
    void GrayOut();
    void SetEdit(int nEditID, int32_t nLength);
    int32_t GetEdit(int nEditID) const;
    void VerifyOrientation(bool bUpdate);
    // The size of the template's paper in its orientation; a custom size is kept.
    void SetAutoHeightWidth();
    void ApplyToManager();
    void SetupTemplateCombos() {}
    void SetPreview(int32_t bShadow);
    void ShowPageDetails();
    void SetEditF(int nEditID, double dValue);
    double GetEditF(int nEditID) const;
    void SetSpin(int nSpinID, int32_t nLength);
    void SetSpinF(int nSpinID, double dValue);
    void SetEditAndSpin(int nEditID, int32_t nLength);
    void SetCombo(int nID, int nIndex);
    int GetCombo(int nID) const;
    // A dialog point in the preview's client coordinates; true when it lies in the preview.
    bool DlgToCtrl(CPoint& point) const;
    void SetPageDataFromEdit(int nEditID, int32_t nLength);
    int VerifyTypeOfPage() const;
    int32_t SetDragMode(CPoint pagePoint) const;

    // Lengths in the user's page units, and back.
    static int32_t UnitSize();
    static CString LengthText(int32_t nLength);
    static int32_t LengthFromText(const CString& text);
    // A text that is no number reads 0.
    static double NumberFromText(const CString& text);
    static int SpinPosition(int32_t nLength);

    // Held on OK: a page no smaller than the spin boxes allow and margins that leave room.
    void HoldToPage();

    CPageInfo m_pageInfo;
    CPagePreviewWnd m_preview;
    CString m_strName;
    int32_t m_nUpdateFlags = 0;
    int32_t m_nDragMode = 0;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    void RefreshPreview();
    void ApplyAndShow();
    int32_t* LengthField(int nEditID);
    QComboBox* Combo(int nID) const;

    std::array<CSpinButtonCtrl, kLengths> m_spins;
};

} // namespace vq
