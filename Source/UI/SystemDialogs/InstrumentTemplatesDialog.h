#pragma once
// The instrument templates dialog: a score's voice table edited as a table of name,
// abbreviation, instrument and transposition, each cell edited in place, with a strip of colour
// swatches beside the rows. The dialog edits its own copy; the opener takes it back after OK.

#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Threads/WeakPtrFactory.h"
#include "Score/Setup/Voices.h"

#include <cstdint>

namespace vq {

// The voice rows; each row's item data is its voice's colour.
class CVoiceColorsListBox : public CListBox
{
public:
    // Scrolling repaints the parent's colour strip; the end of a scroll changes nothing.
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override;
    // The press goes on to the parent in its own coordinates.
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    // The dialog draws the rows.
    void DrawItem(tagDRAWITEMSTRUCT* lpDrawItemStruct) override;

    // The dialog that draws the rows and owns the colour strip; the list's own parent is the
    // container of the cell editors.
    CWnd* m_pDialog = nullptr;
};

// The colour swatches, one beside each visible row.
class CVoiceColorsStatic : public CStatic
{
public:
    void OnDraw(CDC* pDC) override;

    CListBox* m_pList = nullptr;
};

class CInstrumentTemplatesDialog : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 137;
    static constexpr int kIdAdd = 1025;
    static constexpr int kIdDefault = 1026;
    static constexpr int kIdResetDefault = 1027;
    static constexpr int kIdColors = 1088;
    static constexpr int kIdHiddenLabel = 1089;
    static constexpr int kIdList = 1120;
    static constexpr int kIdInstrumentCombo = 1137;
    static constexpr int kIdInstrumentSet = 1138;
    static constexpr int kIdVoiceName = 1139;
    static constexpr int kIdChannel = 1140;
    static constexpr int kIdTransposeCombo = 1142;
    static constexpr int kIdDrumSet = 1143;
    static constexpr int kIdDrumCombo = 1144;
    static constexpr int kIdTextEdit = 1153;
    static constexpr int kIdApplyForFuture = 1168;
    static constexpr int kIdNameHeader = 1172;
    static constexpr int kIdAbbrHeader = 2119;
    static constexpr int kIdInstrumentHeader = 2120;
    static constexpr int kIdTransposeHeader = 2121;
    // The stored sizes of a name and an abbreviation, in bytes.
    static constexpr int kNameBytes = 25;
    static constexpr int kAbbreviationBytes = 11;
    // "Change score voices".
    static constexpr unsigned int kChangeVoicesName = 44091;

    class VQQtInstrumentTemplatesDialog;

    explicit CInstrumentTemplatesDialog(CWnd* pParent = nullptr);
    ~CInstrumentTemplatesDialog() override;

    // The user's default table, "instemp.def" in the application-data folder.
    static CString UserFilePath();

    void InstallHandlers() override;
    virtual bool PreChangePrevNext();
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnAdd();
    virtual void OnDefault();
    virtual void OnResetDefault();
    virtual void OnDblclkList() {}
    virtual void OnInstrumentSet();
    virtual void OnDrumSet();
    CBrush* OnCtlColor(CDC*, CWnd*, uint32_t) override { return nullptr; }
    virtual void OnSelChangeList();
    virtual void OnVoiceNameSelChange() {}
    void OnDrawItem(int nIDCtl, tagDRAWITEMSTRUCT* lpDrawItemStruct) override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonDblClk(uint32_t nFlags, CPoint point) override;

    bool IsListEditMode();
    bool TryToBeginListEdit(bool bUseMouse);
    // The cell of the selected row: its rectangle in the dialog's client coordinates.
    bool GetListCell(bool bUseMouse, CRect* pRect);
    void BeginListEdit(CListBox* pList, int nEditorID, const CRect& rect);
    void EndListEdit(CListBox* pList, int nEditorID, CPoint cell);
    void DrawVoiceItem(CDC* pDC, const CRect& rowRect, int nVoice);
    // The row beside the point (dialog client coordinates) on the colour strip, else -1.
    int GetColorClickIdx(CPoint point);
    void ButtonAddClick();
    int LoadDefault(CVoices* pVoices);
    void SaveDefault(CVoices* pVoices);
    bool GetChosenPartName(CString& strName) const;
    CString FormatItemString(int) { return CString(); }
    int DialogToScreenUnitX(int nUnits) { return nUnits; }

    // The edited table: filled by the opener before DoModal, read by it after OK.
    CVoices m_voices;
    int m_nStartWithAdd = 0;
    int m_nInitialRow = 0;
    // x: the column (0-3), y: the row.
    CPoint m_editCell{0, 0};
    // The last press, in screen coordinates.
    CPoint m_ptPress{0, 0};
    CString m_strChosenName;
    bool m_bChosen = false;
    CStatic m_headers[4];
    CVoiceColorsStatic m_colors;
    CVoiceColorsListBox m_list;

    // Where columns 1, 2 and 3 begin in the list, ended by 0; the rows move them to the headers.
    static inline int32_t m_anTabStops[4] = {160, 240, 350, 0};

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
    QWidget* Editor(int nID) const;
    CRect ListClientOnScreen() const;
    // The column stops from the headers; answers where column 0 begins.
    int UpdateTabStops();
    int EditorOfColumn(int nColumn) const;
    bool IsPercussion(int nVoice) const;
    void RefillList(bool bKeepTop);
    void RefillAfterDefault();
    // Writes the table to the user file; a failure is told, naming the file.
    void WriteUserFile();
    void RepaintColors();

    WeakPtrFactory<CInstrumentTemplatesDialog> m_weakFactory{this};
};

// The Qt window: a resize while a cell is being edited commits the cell.
class CInstrumentTemplatesDialog::VQQtInstrumentTemplatesDialog : public VQQtDialog
{
public:
    using VQQtDialog::VQQtDialog;

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
};

} // namespace vq
