#pragma once
// The guitar-chord dialog: its "Chord Label" half names a working chord (root, bass, kind,
// degree, addition and display mode), its "Library" half browses the user's chord library for
// that label with the diagram of the current record, and adds, changes, deletes, reorders and
// marks records; "File..." manages the whole library. The score view fills the working chord
// before DoModal and takes its record and display mode after OK. The library is written back to
// the user's file when the dialog closes, by either button, if anything in it changed.

#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Setup/GuchLibrary.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "UI/Setup/GuchCtrl.h"

#include <cstdint>

class QComboBox;

namespace vq {

class CDataExchange;
class CScrollBar;
class IPropertiesOwner;
class VQQtDialog;

class CGuchMainDlg : public CDialog
{
public:
    static constexpr uint32_t kIDD = 210;
    // Control ids.
    static constexpr int kIdChange = 1024;
    static constexpr int kIdDelete = 1025;
    static constexpr int kIdFile = 1026;
    static constexpr int kIdReorder = 1027;
    static constexpr int kIdAdd = 1029;
    static constexpr int kIdSharpRoot = 1040;
    static constexpr int kIdFlatRoot = 1041;
    static constexpr int kIdSharpBass = 1042;
    static constexpr int kIdFlatBass = 1043;
    static constexpr int kIdLongTonality = 1044;
    static constexpr int kIdPrimary = 1045;
    static constexpr int kIdMatrix = 1088;
    static constexpr int kIdIndexLabel = 1089;
    static constexpr int kIdPositionLabel = 1090;
    static constexpr int kIdRoot = 1136;
    static constexpr int kIdBass = 1137;
    static constexpr int kIdTonality = 1138;
    static constexpr int kIdExtension = 1139;
    static constexpr int kIdAugmentation = 1140;
    static constexpr int kIdDisplay = 1141;
    static constexpr int kIdPreview = 1152;
    static constexpr int kIdIndexEdit = 1153;
    static constexpr int kIdScaleEdit = 1154;
    static constexpr int kIdSlider = 1168;
    static constexpr int kIdIndexSpin = 1169;
    static constexpr int kIdScaleSpin = 1170;
    // The display list's texts, in the order of the display modes.
    static constexpr unsigned int kIdsDisplayModes[] = {55016, 55002, 55003, 55004};
    // The library file could not be written.
    static constexpr unsigned int kIdsAccessDenied = 61732;
    // The addition text that marks the remembered chord as not chosen yet.
    static constexpr const char* kUnsetMark = "undefined";

    // Callers pass -1 for no start command.
    explicit CGuchMainDlg(int nStartCommand = -1, CWnd* pParent = nullptr);
    ~CGuchMainDlg() override;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void InstallHandlers() override;
    void OnOK() override;
    void OnCancel() override;
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;

    // The label panel.
    bool FillDataPanel();
    bool ReadFromDataPanel();
    void ShowChordName();
    void OnSwapLabelForm();
    void OnRangeCombo(int nID);
    void OnRangeDisplayCombo(int nID);
    void OnRangeComboEdit(int nID);
    void OnRangeAccidental(int nID);

    // The library panel.
    void OnCurrentIdxChanged();
    void OnSpinEditIdx();
    void OnSpinEditScale();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnPrimary();
    void OnReorder();
    void OnOther();
    void ShowSpin();
    void ShowSlider();
    void ShowLibPanel();
    void ShowFretboardPosition();
    void GrayOutOnCurrentIdxChanged();
    // Saves the library to the user's file when it changed; whether it was written. A file
    // that cannot be written is told to the user and the library stays marked as changed.
    bool SaveLib();

    // The working chord's view mode and scale.
    void CreateEmptyChunk(int nViewMode, int nViewScale);
    // A chord's view scale, shown in a diagram control.
    static void Rescale(CGuitarChordChunk* pGuch, int nScale, CGuchCtrl* pCtrl);
    // Display settings and record, or the record alone, into or out of the working chord.
    void CopyChunkFrom(const CGuitarChordChunk* pGuch);
    void CopyChunkTo(CGuitarChordChunk* pGuch) const;
    void CopyChunkDataFrom(const CGuitarChordChunk* pGuch);
    void CopyChunkDataTo(CGuitarChordChunk* pGuch) const;
    IPropertiesOwner* GetDocProperties() const;

    int GetCurrentIndex() const { return m_nCurrentIdx; }
    bool IsLibraryModified() const { return (m_nFlags & kModified) != 0; }
    CGuchCtrl& GetDiagram() { return m_ctrl; }
    CGuchLibrary& GetLibrary() { return m_library; }

    // The working chord; its record and display mode are the dialog's result.
    CGuitarChordChunk m_guch;

    // The chord last shown by the dialog since the program started.
    static CGuitarChordChunk m_lastguch;
    // Marks the remembered chord as not chosen yet.
    static void MarkLastChordUnset();

    DECLARE_MESSAGE_MAP()

private:
    static constexpr unsigned int kIgnoreIndexEdit = 0x1;
    static constexpr unsigned int kIgnoreScaleEdit = 0x2;
    static constexpr unsigned int kModified = 0x4;

    VQQtDialog* CreateQtDialog();
    QWidget* Item(int nID) const;
    QComboBox* Combo(int nID) const;
    // The index spin's position, set by the program: the change it makes to the index edit is
    // not the user's.
    void SetIndexSpin(int nPos);
    // Whether a change of an edit is the program's own, which is then no longer awaited.
    bool TakeOwnChange(unsigned int nFlag);
    CString EditText(int nID);
    void SetRangeQuietly(CSpinButtonCtrl& spin, int nEditID, int nFrom, int nTo);
    // After a label change: the first record of the label, or the label without a diagram.
    void TakeRecordOrClearDiagram();
    void RefreshAfterEdit(const CGuitarChordChunk& edited);

    CSpinButtonCtrl m_spinIdx;
    CSpinButtonCtrl m_spinScale;
    CGuchCtrl m_ctrl;
    CSliderCtrl m_slider;
    CGuchLibrary m_library;
    int m_nStartCommand;
    int m_nCurrentIdx = -1;
    unsigned int m_nFlags = kIgnoreIndexEdit | kIgnoreScaleEdit;
};

} // namespace vq
