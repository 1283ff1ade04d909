#pragma once
// Management of the whole chord library: export to a file, import from one, reset to the
// built-in library or clear it. Each action but a cancelled or failed export closes the dialog;
// DoModal answers the code of the last action, 0 when there was none.

#include "Mac/MacMFC/Dialog/Dialog.h"

#include <cstdint>

namespace vq {

class CGuchLibrary;
class VQQtDialog;

class CGuchAdvancedDlg : public CDialog
{
public:
    static constexpr uint32_t kIDD = 213;
    static constexpr int kIdExport = 1024;
    static constexpr int kIdImport = 1025;
    static constexpr int kIdDefault = 1026;
    static constexpr int kIdClear = 1027;
    static constexpr int kResultNone = 0;
    static constexpr int kResultExported = 1;
    static constexpr int kResultImported = 2;
    static constexpr int kResultReset = 3;
    static constexpr int kResultCleared = 4;
    // The file could not be written.
    static constexpr unsigned int kIdsAccessDenied = 61732;

    // The library is not owned.
    explicit CGuchAdvancedDlg(CGuchLibrary* pLibrary, CWnd* pParent = nullptr);

    void OnExport();
    void OnImport();
    void OnReset();
    void OnClear();
    void OnOK() override;
    void OnCancel() override;

    int GetResultCode() const { return m_nResultCode; }

private:
    VQQtDialog* CreateQtDialog();

    CGuchLibrary* m_pLibrary;
    int m_nResultCode = kResultNone;
};

} // namespace vq
