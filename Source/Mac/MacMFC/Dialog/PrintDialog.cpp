/*
 * Keeps a print record for callers without showing a dialog. The methods work through m_pd, which
 * points either at the dialog's own m_pdActual or at a record the caller supplied, and
 * AttachOnSetup uses the second form to share one record between two dialogs. The name getters
 * read their strings from the record's device-names block.
 */
#include "Mac/MacMFC/Dialog/PrintDialog.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Mac/MacMFC/Window/WndMessageMap.h"

#include <cstring>
#include <memory>

namespace vq {

BEGIN_MESSAGE_MAP(CPrintDialog, CCommonDialog)
ON_COMMAND(kIdPrintSetup, OnPrintSetup)
END_MESSAGE_MAP()

CPrintDialog::CPrintDialog(bool bPrintSetupOnly, uint32_t dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd(&m_pdActual), m_pdActual{}
{
    m_lpszTemplate = 0;
    m_pdActual.lStructSize = kRecordSize;
    m_pdActual.Flags = dwFlags | kPdEnableHooks;
    if (AfxHelpEnabled())
        m_pdActual.Flags |= kPdShowHelp;
    m_pdActual.lpfnPrintHook = reinterpret_cast<void*>(&_AfxCommDlgProc);
    m_pdActual.lpfnSetupHook = reinterpret_cast<void*>(&_AfxCommDlgProc);
    m_nDialogKey = bPrintSetupOnly ? kKeyPrintSetup : kKeyPrint;
    // The default flags 0x14000C are 0x14300C once the hooks are added. Without the help flag they
    // end as 0x14310C for printing or 0x14304C for set-up only.
    m_pdActual.Flags &= ~kPdReturnIC;
    m_pdActual.Flags |= bPrintSetupOnly ? kPdPrintSetup : kPdReturnDC;
}

// Only the address of pdInit is kept, so the record must outlive the dialog; its flags are not
// changed and m_pdActual stays zeroed.
CPrintDialog::CPrintDialog(tagPDA& pdInit) : CCommonDialog(nullptr), m_pd(&pdInit), m_pdActual{}
{
    m_nDialogKey = 0;
    m_lpszTemplate = 0;
}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal()
{
    return 0;
}

QPainter* CPrintDialog::CreatePrinterDC()
{
    m_pd->hDC = AfxCreateDC(m_pd->hDevNames, m_pd->hDevMode);
    return m_pd->hDC;
}

// The member pointer picks which of the three offsets to follow, so the three getters share these
// bounds checks.
CString CPrintDialog::DevNamesString(uint16_t tagDEVNAMES::*pOffset) const
{
    void* hDevNames = m_pd->hDevNames;
    if (hDevNames == nullptr)
        return CString();
    const auto* pBlock = static_cast<const char*>(VQ_LocalLock(hDevNames));
    const uint32_t nSize = VQ_LocalSize(hDevNames);
    CString str;
    // The block must hold the whole 8-byte head before an offset is taken from it.
    if (pBlock != nullptr && nSize >= sizeof(tagDEVNAMES)) {
        tagDEVNAMES names{};
        std::memcpy(&names, pBlock, sizeof(names));
        const uint32_t nOffset = names.*pOffset;
        // A block that ends before the string does is read only as far as it goes.
        if (nOffset < nSize) {
            // In a 20-byte block with offset 8 the search covers 12 bytes: a terminator at byte 13
            // gives length 5, and none gives 12.
            const void* pEnd = std::memchr(pBlock + nOffset, '\0', nSize - nOffset);
            const size_t nLength = pEnd != nullptr
                                       ? static_cast<size_t>(static_cast<const char*>(pEnd) - (pBlock + nOffset))
                                       : nSize - nOffset;
            str = CString(pBlock + nOffset, static_cast<int>(nLength));
        }
    }
    VQ_LocalUnlock(hDevNames);
    return str;
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesString(&tagDEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesString(&tagDEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesString(&tagDEVNAMES::wOutputOffset);
}

CPrintDialog* CPrintDialog::AttachOnSetup()
{
    // The new dialog points at the same record, so a change made through either is seen by both.
    auto* pDialog = new CPrintDialog(*m_pd);
    pDialog->m_hWnd = nullptr;
    pDialog->m_pParentWnd = m_pParentWnd;
    pDialog->m_nDialogKey = kKeyPrintSetup;
    return pDialog;
}

void CPrintDialog::OnPrintSetup()
{
    // The dialog is destroyed at the end of the function, after the hook that refers to it is
    // removed.
    std::unique_ptr<CPrintDialog> pDialog(AttachOnSetup());
    AfxHookWindowCreate(pDialog.get());
    Default();
    AfxUnhookWindowCreate();
}

} // namespace vq
