#pragma once
// The chord edit dialog: the "Label" tab names a guitar chord (root, bass, kind, degree and
// addition) and the "Frets" tab edits its diagram with the dot, cross and barre tools, the layout
// and first-fret lists and the diagram clipboard. In add mode (a library given) "Add" appends
// the chord to the library and leaves the dialog open, "Done" closes it; in change mode only the
// diagram can change and OK ends with 1.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Threads/WeakPtrFactory.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "UI/Setup/GuchCtrl.h"

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QObject;

namespace vq {

class CCursor;
class CComboBox;
class CDataExchange;
class CGuchLibrary;
class LambdaEventFilter;
class VQQtDialog;

// Empties the list and fills it with the additions offered for a chord; the index of the last.
int FillAugCombo(CComboBox* pCombo);
int FillAugCombo(QComboBox* pCombo);

class CGuchEditDlg : public CDialog
{
public:
    static constexpr uint32_t kIDD = 211;
    static constexpr unsigned int kIdsAddTitle = 102;
    static constexpr unsigned int kIdsChangeTitle = 103;
    static constexpr unsigned int kIdsLabelExists = 104;
    static constexpr unsigned int kIdsAdd = 24726;
    static constexpr unsigned int kIdsDone = 24727;
    // Control ids.
    static constexpr int kIdDot = 1024;
    static constexpr int kIdCross = 1025;
    static constexpr int kIdBarre = 1026;
    static constexpr int kIdClear = 1027;
    static constexpr int kIdCopy = 1028;
    static constexpr int kIdPaste = 1029;
    static constexpr int kIdSharpRoot = 1040;
    static constexpr int kIdFlatRoot = 1041;
    static constexpr int kIdSharpBass = 1042;
    static constexpr int kIdFlatBass = 1043;
    static constexpr int kIdLongTonality = 1044;
    static constexpr int kIdMatrix = 1088;
    static constexpr int kIdRoot = 1136;
    static constexpr int kIdBass = 1137;
    static constexpr int kIdTonality = 1138;
    static constexpr int kIdExtension = 1139;
    static constexpr int kIdAugmentation = 1140;
    static constexpr int kIdStringFrets = 1141;
    static constexpr int kIdPosSelector = 1142;
    static constexpr int kIdPreviewLabel = 1152;
    static constexpr int kIdPreviewFrets = 1153;
    static constexpr int kIdTabs = 2007;
    static constexpr int kIdTabLabel = 100;
    static constexpr int kIdTabFrets = 101;
    // The cursor while a barre is dragged.
    static constexpr int kIdBarreDragCursor = 1039;
    // The chord's view-mode bit of the short kind spelling.
    static constexpr int kShortKindBit = 0x10;
    // The layouts of the "String x Frets" list, in its order.
    static constexpr std::array<unsigned char, 16> kLayouts = {0x64, 0x65, 0x66, 0x67, 0x45, 0x46, 0x47, 0x55,
                                                               0x56, 0x57, 0x75, 0x76, 0x77, 0x85, 0x86, 0x87};
    // The first frets of the "Position Selector" list, in its order.
    static constexpr std::array<int, 11> kFirstFrets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

    CGuchEditDlg(unsigned int nTitle, CWnd* pParent, unsigned int nUnused, CGuchLibrary* pLibrary);
    ~CGuchEditDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InstallHandlers() override;

    // The label tab.
    bool FillDataPanel();
    bool ReadFromDataPanel();
    bool ShowChordName();
    void OnSwapLabelForm();
    void OnRangeCombo(int nID);
    void OnRangeComboEdit(int nID);
    void OnRangeAccidental(int nID);
    // The state refresh: in add mode "Add" is enabled while the library has no equal record.
    int64_t OnGuchMsg(uint64_t wParam, int64_t lParam);

    // The frets tab.
    void OnRangeButton(int nID);
    void OnChangeSize();
    void OnChangeFret();
    void OnClear();
    void OnCopy();
    void OnPaste();
    void SetSize(int nLayout);
    int GetSize() const;
    void SetFret(int nFirstFret);
    int GetFret() const;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnMouseMove(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnRButtonDown(uint32_t nFlags, CPoint point) override;

    bool IsAddMode() const { return m_pLibrary != nullptr; }
    CGuchCtrl& GetDiagram() { return m_ctrl; }

    // The chord edited; the caller copies its chord in before DoModal and reads it after.
    CGuitarChordChunk m_guch;

    // One edit dialog is open at a time: its chord, the tool (carried to the next dialog) and
    // the tool's cursor.
    static CGuitarChordChunk* m_pGuch;
    static int m_idMode;
    static CCursor* m_hCursor;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    QWidget* Item(int nID) const;
    QComboBox* Combo(int nID) const;
    void PostRefresh();
    void DiagramChanged();
    // The point, in dialog client coordinates, in the diagram's client coordinates; false when
    // it lies outside the diagram.
    bool DiagramPoint(CPoint point, CPoint& client) const;
    CPoint Cell(const CPoint& client) const;
    void SelectLayoutAndFret();

    unsigned int m_nTitle;
    CGuchCtrl m_ctrl;
    int m_nBarreStart = -1;
    CGuchLibrary* m_pLibrary;
    std::unique_ptr<LambdaEventFilter> m_pCursorFilter;
    WeakPtrFactory<CGuchEditDlg> m_weakFactory{this};
};

} // namespace vq
