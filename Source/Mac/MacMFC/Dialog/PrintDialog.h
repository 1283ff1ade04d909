#pragma once
// The print dialog of the framework. It keeps the Windows print record that callers fill and
// read, but shows nothing: printing asks the user through Qt's own print dialog.

#include "Mac/MacMFC/Dialog/CommonDialog.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>

class QPainter;
class QWidget;

namespace vq {

// The Windows print-dialog record.
struct tagPDA
{
    uint32_t lStructSize;
    QWidget* hwndOwner;
    void* hDevMode;
    void* hDevNames;
    QPainter* hDC;
    uint32_t Flags;
    uint16_t nFromPage;
    uint16_t nToPage;
    uint16_t nMinPage;
    uint16_t nMaxPage;
    uint16_t nCopies;
    void* hInstance;
    int64_t lCustData;
    void* lpfnPrintHook;
    void* lpfnSetupHook;
    const char* lpPrintTemplateName;
    const char* lpSetupTemplateName;
    void* hPrintTemplate;
    void* hSetupTemplate;
};

// The head of a device-names block: character offsets of three strings inside the block.
struct tagDEVNAMES
{
    uint16_t wDriverOffset;
    uint16_t wDeviceOffset;
    uint16_t wOutputOffset;
    uint16_t wDefault;
};

class CPrintDialog : public CCommonDialog
{
public:
    static constexpr uint32_t kRecordSize = 120;
    static constexpr uint32_t kPdPrintSetup = 0x40;
    static constexpr uint32_t kPdReturnDC = 0x100;
    static constexpr uint32_t kPdReturnIC = 0x200;
    static constexpr uint32_t kPdShowHelp = 0x800;
    static constexpr uint32_t kPdEnableHooks = 0x3000;
    static constexpr uint32_t kDefaultFlags = 0x14000C;
    static constexpr uint32_t kKeyPrint = 0x7008;
    static constexpr uint32_t kKeyPrintSetup = 0x7009;
    static constexpr uint32_t kIdPrintSetup = 0x400;

    explicit CPrintDialog(bool bPrintSetupOnly, uint32_t dwFlags = kDefaultFlags, CWnd* pParentWnd = nullptr);
    // A dialog that works on the caller's record.
    explicit CPrintDialog(tagPDA& pdInit);
    ~CPrintDialog() override;

    // Shows nothing: 0.
    int DoModal() override;
    int GetDefaults() { return 0; }
    int GetCopies() const { return 0; }
    // The record's context from its device names and mode; there is no printer context to make.
    QPainter* CreatePrinterDC();
    CString GetDriverName() const;
    CString GetDeviceName() const;
    CString GetPortName() const;

    // A new dialog (owned by the caller) on this dialog's record, for the set-up step.
    virtual CPrintDialog* AttachOnSetup();
    virtual void OnPrintSetup();

    tagPDA& GetPrintRecord() { return *m_pd; }
    const tagPDA& GetPrintRecord() const { return *m_pd; }
    uint32_t GetDialogKey() const { return m_nDialogKey; }

    DECLARE_MESSAGE_MAP()

protected:
    // The string at a character offset of the device-names block; empty without a block or
    // for an offset outside it.
    CString DevNamesString(uint16_t tagDEVNAMES::*pOffset) const;

    tagPDA* m_pd;
    tagPDA m_pdActual;
};

static_assert(sizeof(tagPDA) == CPrintDialog::kRecordSize, "the print record keeps the Windows layout");

} // namespace vq
