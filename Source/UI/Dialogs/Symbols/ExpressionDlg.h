#pragma once
// The expression dialog: the words of an expression mark, typed or picked from the dictionary
// of performance terms in four languages, with the meaning of a known term shown below. The
// language chosen last is checked again at the next opening in the same run.

#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"
#include "UI/Dialogs/Symbols/ExpressionList.h"

#include <cstdint>

namespace vq {

class CDataExchange;
class VQQtDialog;

class CExpressionDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 349;
    static constexpr int kIdExpression = 2036;
    // The language buttons, Italian to English; the first stands for the whole group.
    static constexpr int kIdItalian = 1179;
    static constexpr int kIdGerman = 1180;
    static constexpr int kIdFrench = 1181;
    static constexpr int kIdEnglish = 1182;
    static constexpr int kIdDescription = 2092;
    static constexpr const char* kDictionaryPath = ":/expressions.mdt";

    explicit CExpressionDlg(CWnd* pParent = nullptr);
    ~CExpressionDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnLangChange();
    virtual void OnExpressionChange();
    virtual void OnExpressionSelChange();
    bool OnInitDialog() override;

    CExpressionList m_list;
    CComboBox m_expression;
    CString m_strText;
    CString m_strDescription;
    CStatic m_description;

    static int32_t m_nLanguage;

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
