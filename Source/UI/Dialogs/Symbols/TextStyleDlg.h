#pragma once
// The score's text styles: each style's name, font, colour and frame, new styles made from a
// chosen one, and the user's style library beside them (styles the score lacks imported, a
// score style added to it). The dialog works on a table given to it; the interface runs it on a
// copy of the score's table and writes a changed table back as one undo step. Text symbols
// refer to their style by index, so no style is deleted.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Setup/ETextStyleLib.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ui {
class CTextStyleDlg;
}

namespace vq {

class CScore;
class CScoreOperator;
class VQQtDialog;

class CTextStyleDlg : public CDialog
{
public:
    static constexpr uint32_t kIDD = 348;
    static constexpr unsigned int kIdsTitle = 46033;
    static constexpr unsigned int kIdsReplaceInLibrary = 63062;
    static constexpr unsigned int kIdsAddedToLibrary = 63063;
    // Bits of a style's attributes: a frame, and its shape (0 ellipse, 1 rectangle).
    static constexpr uint32_t kFrame = 0x1;
    static constexpr uint32_t kShapeMask = 0x6;
    static constexpr uint32_t kRectangle = 0x2;

    // The table is edited in place; the library is read now and written back when the dialog
    // goes.
    CTextStyleDlg(CETextStyleMgr& styles, int nSelected, bool bLibrary, CWnd* pParent = nullptr);
    ~CTextStyleDlg() override;

    bool OnInitDialog() override;

    void OnSelectStyle(int nRow);
    void OnNameChanged();
    void OnFont();
    void OnColor();
    void OnFrame();
    void OnNew();
    void OnShowLibrary(bool bShow);
    void OnImport();
    void OnAddToLibrary();

    int GetSelected() const { return m_nSelected; }
    CETextStyleLib& GetLibrary() { return *m_pLibrary; }

private:
    VQQtDialog* CreateQtDialog();
    Ui::CTextStyleDlg* Form() const;
    tagETextStyle* Selected();
    void FillStyles();
    void ShowStyle();
    void FillLibrary();

    CETextStyleMgr& m_styles;
    int m_nSelected;
    bool m_bLibrary;
    std::unique_ptr<CETextStyleLib> m_pLibrary;
    // The library index of each row of the library list.
    std::vector<int> m_libraryRows;
};

class CTextStyleDlgInterface
{
public:
    static constexpr unsigned int kStepChangeTextStyles = 44128;

    CTextStyleDlgInterface(CScore* pScore, CScoreOperator* pOperator);

    // Runs the dialog on a copy of the score's styles, the style given selected and the library
    // shown or not; after OK a changed table is one undo step. The dialog's result.
    int ProcessTextStyleDlg(int nSelected, bool bLibrary);

private:
    CScore* m_pScore;
    CScoreOperator* m_pOperator;
};

} // namespace vq
