/*
 * Checks the record behind the print dialog: the flags and key set at construction, the sharing of
 * one record between dialogs, and the printer names read from a device-names block. DoModal
 * returns 0 here and leaves no window or printer context, so the tests work on the record directly
 * and need no printer.
 */
#include "Mac/MacMFC/Dialog/PrintDialog.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/WinApi/WinApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace vq {
namespace {

TEST(PrintDialog, ConstructionFillsThePrintRecord)
{
    struct Case
    {
        const char* name;
        bool bSetupOnly;
        uint32_t dwFlags;
        uint32_t nExpectedFlags;
        uint32_t nExpectedKey;
    };
    // Set-up adds 0x3040 to the given flags and printing adds 0x3100, so 0x14000C becomes 0x14304C
    // or 0x14310C. In the last row 0x204 also loses its 0x200: the remaining 4 with 0x3100 gives
    // 0x3104.
    const Case cases[] = {
        {"print setup, as the application makes it", true, 0x14000C, 0x14304C, CPrintDialog::kKeyPrintSetup},
        {"print", false, 0x14000C, 0x14310C, CPrintDialog::kKeyPrint},
        {"information context is not returned", false, 0x204, 0x3104, CPrintDialog::kKeyPrint},
    };
    for (const Case& c : cases) {
        CPrintDialog dialog(c.bSetupOnly, c.dwFlags);
        const tagPDA& pd = dialog.GetPrintRecord();
        EXPECT_EQ(pd.lStructSize, 120u) << c.name;
        EXPECT_EQ(pd.Flags, c.nExpectedFlags) << c.name;
        EXPECT_EQ(dialog.GetDialogKey(), c.nExpectedKey) << c.name;
        EXPECT_EQ(pd.lpfnPrintHook, reinterpret_cast<void*>(&_AfxCommDlgProc)) << c.name;
        EXPECT_EQ(pd.lpfnSetupHook, reinterpret_cast<void*>(&_AfxCommDlgProc)) << c.name;
        EXPECT_EQ(pd.hDevNames, nullptr) << c.name;
        EXPECT_EQ(pd.nMaxPage, 0) << c.name;
    }
}

TEST(PrintDialog, ShowsNothingAndMakesNoPrinterContext)
{
    CPrintDialog dialog(false);
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.CreatePrinterDC(), nullptr);
    EXPECT_EQ(dialog.GetPrintRecord().hDC, nullptr);
    EXPECT_EQ(dialog.GetDefaults(), 0);
    EXPECT_EQ(dialog.GetCopies(), 0);
    // The set-up button's command reaches the dialog through its message map.
    EXPECT_TRUE(dialog.OnCmdMsg(CPrintDialog::kIdPrintSetup, 0, nullptr, nullptr));
}

TEST(PrintDialog, SetupDialogSharesTheRecord)
{
    CPrintDialog parentDialog(false);
    CPrintDialog dialog(false, CPrintDialog::kDefaultFlags, &parentDialog);
    // The caller owns the set-up dialog. Declared after dialog, it is destroyed first, so its
    // reference to dialog's record does not outlive that record.
    std::unique_ptr<CPrintDialog> pSetup(dialog.AttachOnSetup());
    EXPECT_EQ(&pSetup->GetPrintRecord(), &dialog.GetPrintRecord());
    EXPECT_EQ(pSetup->GetDialogKey(), CPrintDialog::kKeyPrintSetup);
    EXPECT_EQ(pSetup->GetParent(), &parentDialog);
    EXPECT_EQ(pSetup->m_hWnd, nullptr);
    // A write through one dialog shows up in the other, as there is one record and not two equal
    // copies.
    pSetup->GetPrintRecord().nCopies = 3;
    EXPECT_EQ(dialog.GetPrintRecord().nCopies, 3);

    tagPDA record{};
    // Built this way, the dialog works on the caller's own record, which therefore has to live at
    // least as long as the dialog.
    CPrintDialog onRecord(record);
    EXPECT_EQ(&onRecord.GetPrintRecord(), &record);
}

// A device-names block: the header, then the given bytes.
void* MakeDevNames(tagDEVNAMES header, const char* pchStrings, size_t nBytes)
{
    // The block has exactly this size and no terminator is added, so a case can let its last name
    // run up to the very end. The caller frees the block with VQ_LocalFree.
    void* hBlock = VQ_LocalAlloc(0x40, sizeof(header) + nBytes);
    auto* pData = static_cast<char*>(VQ_LocalLock(hBlock));
    std::memcpy(pData, &header, sizeof(header));
    std::memcpy(pData + sizeof(header), pchStrings, nBytes);
    VQ_LocalUnlock(hBlock);
    return hBlock;
}

TEST(PrintDialog, NamesComeFromTheDeviceNamesBlock)
{
    struct Case
    {
        const char* name;
        tagDEVNAMES header;
        std::string strings; // after the 8-byte header
        const char* driver;
        const char* device;
        const char* port;
    };
    // Offsets count from the start of the block, header included: 8 is the first string byte, 12
    // follows "drv" and its zero, and 19 follows "Laser1" and its zero. In the second row the
    // block ends at 8 + 11 = 19, so offset 200 gives an empty name. In the third it ends at 17
    // without a zero: the name at 12 stops there as "PSabc", and offset 14 points into the same
    // text and gives "abc". The lengths are spelled out because the strings contain zeros.
    const Case cases[] = {
        {"three names", {8, 12, 19, 0}, std::string("drv\0Laser1\0LPT1\0", 16), "drv", "Laser1", "LPT1"},
        {"offset past the block", {8, 12, 200, 0}, std::string("drv\0Laser1\0", 11), "drv", "Laser1", ""},
        {"name without its end", {8, 12, 14, 0}, std::string("drv\0PSabc", 9), "drv", "PSabc", "abc"},
    };
    for (const Case& c : cases) {
        CPrintDialog dialog(true);
        EXPECT_EQ(std::string(dialog.GetDriverName().GetString()), "") << c.name << ": no block, no name";
        void* hBlock = MakeDevNames(c.header, c.strings.data(), c.strings.size());
        dialog.GetPrintRecord().hDevNames = hBlock;
        EXPECT_EQ(std::string(dialog.GetDriverName().GetString()), c.driver) << c.name;
        EXPECT_EQ(std::string(dialog.GetDeviceName().GetString()), c.device) << c.name;
        EXPECT_EQ(std::string(dialog.GetPortName().GetString()), c.port) << c.name;
        VQ_LocalFree(hBlock);
    }
}

} // namespace
} // namespace vq
