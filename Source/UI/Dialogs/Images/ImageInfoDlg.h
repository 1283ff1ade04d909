#pragma once
// One page of a scanned image: its file (title, page, type, folder), bits per pixel, size and
// resolution in pixels, inches or millimetres, beside the page drawn in black and white. The
// unit chosen last with OK is remembered.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/String.h"
#include "UI/Dialogs/Images/PreviewWnd.h"

#include <cstdint>

namespace vq {

class CGear;
struct IMGSTRUCT;
class VQQtDialog;

enum EnumIIUnit : int32_t
{
    kIIUnitPixel = 0,
    kIIUnitInch = 1,
    kIIUnitMillimetre = 2,
};

class CImageInfoDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 136;
    static constexpr int kIdPreview = 1119;
    static constexpr int kIdTitle = 1088;
    static constexpr int kIdPage = 1089;
    static constexpr int kIdType = 1090;
    static constexpr int kIdFolder = 1091;
    static constexpr int kIdBitsPerPixel = 1093;
    static constexpr int kIdWidth = 1094;
    static constexpr int kIdWidthUnit = 1095;
    static constexpr int kIdHeight = 1096;
    static constexpr int kIdHeightUnit = 1097;
    static constexpr int kIdHorizontalResolution = 1098;
    static constexpr int kIdHorizontalResolutionUnit = 1099;
    static constexpr int kIdVerticalResolution = 1100;
    static constexpr int kIdVerticalResolutionUnit = 1101;
    // The first of the three unit radio buttons.
    static constexpr int kIdUnitPixel = 1056;
    static constexpr int kIdUnitMillimetre = 1058;
    // The hidden property that remembers the unit.
    static constexpr uint32_t kPropUnit = 193;

    explicit CImageInfoDlg(CWnd* pParent = nullptr);
    ~CImageInfoDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;
    void InstallHandlers() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void OnRangeUnit(unsigned int nID);

    // The image source; neither is owned, and setting one clears the other.
    void SetGear(CGear* pGear)
    {
        m_pGear = pGear;
        m_pImage = nullptr;
    }
    void SetImg(IMGSTRUCT* pImage)
    {
        m_pImage = pImage;
        m_pGear = nullptr;
    }
    // Title, type and folder from the path, and the 1-based page.
    void SetInfo(const CString& strPath, int nPage);
    void SetUnit(EnumIIUnit unit);
    EnumIIUnit GetUnit() const { return m_unit; }
    // Bits per pixel, size and resolution in the unit, with the unit labels.
    void SetInfoData();

    // Shows page nPage (from 0) of an image file; nothing for an empty path, a file that does
    // not read or a page past the last.
    static void ShowImageInfo(const CString& strPath, int nPage);
    // The dialog for a facade's image; the facade's information hook.
    static void ShowGearInfo(CGear& gear, const char* pszPath, int nValue);

    CPreviewWnd m_preview;
    CString m_strTitle;
    int32_t m_nPage = 0;
    CString m_strType;
    CString m_strFolder;
    EnumIIUnit m_unit = kIIUnitPixel;
    CGear* m_pGear = nullptr;
    IMGSTRUCT* m_pImage = nullptr;
    // The file page's bits per pixel when the image shown is its black-and-white reduction; 0
    // shows the image's own.
    int32_t m_nBitCount = 0;

    DECLARE_MESSAGE_MAP()

private:
    VQQtDialog* CreateQtDialog();
};

} // namespace vq
