/*
 * Fills a modal dialog with the facts of one scanned page. ShowImageInfo loads a file and hands
 * over a copy of one page, reduced to black and white unless it has 1 bit per pixel; ShowGearInfo
 * uses a facade's image instead. Both set the source and the title fields before DoModal, because
 * OnInitDialog takes the preview from the source and sends the fields to the controls. After that
 * a click on a unit button reads the unit into m_unit, and SetInfoData works out size and
 * resolution again from the bitmap header.
 */
#include "UI/Dialogs/Images/ImageInfoDlg.h"

#include "ImageEditor/Gear.h"
#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/Resizing.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Dialog/VQQtDialog.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtPaintFrame.h"

#include "ui_ImageInfoDlg.h"

#include <QtCore/QFile>
#include <QtWidgets/QButtonGroup>

#include <cstdlib>

namespace vq {

namespace {

using ImageInfoForm = VQQtDialogUIImpl<Ui::CImageInfoDlg>;

constexpr unsigned kIdsPixels = 24712;
constexpr unsigned kIdsDpi = 24713;
constexpr unsigned kIdsInches = 24714;
constexpr unsigned kIdsMillimetres = 24715;
constexpr unsigned kIdsDotsPerMillimetre = 24716;
constexpr unsigned kIdsCurrent = 24718;

IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// The file's own resolution on an image made from its page, which keeps whole dots per inch only.
void KeepResolution(IMGSTRUCT* pImage, const IMGSTRUCT* pFrom)
{
    pImage->info->biXPelsPerMeter = pFrom->info->biXPelsPerMeter;
    pImage->info->biYPelsPerMeter = pFrom->info->biYPelsPerMeter;
}

CString Number(int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return text;
}

CString Inches(int nPixels, int nDpi)
{
    // 1275 pixels at 150 dots per inch give 8.5.
    CString text;
    // Without a resolution there is no length to give.
    text.Format("%.1f", nDpi != 0 ? static_cast<double>(nPixels) / nDpi : 0.0);
    return text;
}

int Millimetres(int nPixels, int nPerMetre)
{
    // Pixels over dots per metre is a length in metres, and the 0.5 rounds it to the nearest
    // millimetre: 1000 pixels at 7874 per metre give 127. A resolution of 0 gives 0.
    return nPerMetre != 0 ? static_cast<int>(static_cast<double>(nPixels) / nPerMetre * 1000.0 + 0.5) : 0;
}

// A title with a '.' after its first character gives the text after the last one as the type,
// upper-cased, and keeps what comes before it.
void SplitType(CString& strTitle, CString& strType)
{
    const int nDot = strTitle.ReverseFind('.');
    // A dot in first place does not count, so .tif stays a title, while a.b.tif gives title a.b
    // and type TIF. With no dot both strings stay as they were.
    if (nDot < 1)
        return;
    strType = strTitle.Mid(nDot + 1);
    strType.MakeUpper();
    strTitle = strTitle.Left(nDot);
}

} // namespace

BEGIN_MESSAGE_MAP(CImageInfoDlg, CDialog)
ON_WM_PAINT()
ON_COMMAND_RANGE(CImageInfoDlg::kIdUnitPixel, CImageInfoDlg::kIdUnitMillimetre, OnRangeUnit)
END_MESSAGE_MAP()

CImageInfoDlg::CImageInfoDlg(CWnd* pParent) : CDialog(kDialogID, pParent)
{
    DO_NOT_CALL_DIRECTLY_StoreQDialogCreationCallback([this] { return CreateQtDialog(); });
}

CImageInfoDlg::~CImageInfoDlg() = default;

VQQtDialog* CImageInfoDlg::CreateQtDialog()
{
    auto* pUI = new ImageInfoForm();
    CWnd* pParent = MainWindowIfNull(m_pParentWnd);
    auto* pDialog = new VQQtDialog(pUI, pParent != nullptr ? pParent->m_hWnd : nullptr, this);
    Ui::CImageInfoDlg* pForm = pUI->Ui();
    // The data exchange and SetDlgItemText reach the widgets by the numbers given here.
    SetControlID(pForm->framePreview, kIdPreview, kControlKindStatic);
    const std::pair<QWidget*, int> labels[] = {
        {pForm->labelTitle, kIdTitle},
        {pForm->labelPage, kIdPage},
        {pForm->labelType, kIdType},
        {pForm->labelFolder, kIdFolder},
        {pForm->labelBitsPerPixel, kIdBitsPerPixel},
        {pForm->labelWidth, kIdWidth},
        {pForm->labelWidthUnit, kIdWidthUnit},
        {pForm->labelHeight, kIdHeight},
        {pForm->labelHeightUnit, kIdHeightUnit},
        {pForm->labelHorizontalResolution, kIdHorizontalResolution},
        {pForm->labelHorizontalResolutionUnit, kIdHorizontalResolutionUnit},
        {pForm->labelVerticalResolution, kIdVerticalResolution},
        {pForm->labelVerticalResolutionUnit, kIdVerticalResolutionUnit},
    };
    for (const auto& [pLabel, nID] : labels)
        SetControlID(pLabel, nID, 0);
    SetControlID(pForm->radioButtonPixel, kIdUnitPixel, 0);
    // The 0 passed is ignored: OnRangeUnit reads the chosen unit from the buttons themselves, so
    // one handler serves the whole group.
    QObject::connect(pForm->buttonGroup, &QButtonGroup::buttonClicked, this, [this] { OnRangeUnit(0); });
    return pDialog;
}

void CImageInfoDlg::InstallHandlers()
{
    const VQQtDialog* pDialog = GetQtDialog();
    const auto* pForm = pDialog != nullptr ? static_cast<const ImageInfoForm*>(pDialog->GetUI()) : nullptr;
    // Without a created dialog there is no form, and the frame gets no target.
    if (pForm != nullptr && pForm->Ui() != nullptr)
        pForm->Ui()->framePreview->SetTarget(&m_preview);
    CDialog::InstallHandlers();
}

void CImageInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdPreview, m_preview);
    DDX_Text(pDX, kIdTitle, m_strTitle);
    DDX_Text(pDX, kIdPage, m_nPage);
    DDX_Text(pDX, kIdType, m_strType);
    DDX_Text(pDX, kIdFolder, m_strFolder);
    // The exchange works on an int, so the enum goes through a local and is written back only when
    // the controls are read. The button order has to match EnumIIUnit: 0 pixels, 1 inches, 2
    // millimetres.
    int nUnit = m_unit;
    DDX_Radio(pDX, kIdUnitPixel, nUnit);
    if (pDX->m_bSave)
        m_unit = static_cast<EnumIIUnit>(nUnit);
}

bool CImageInfoDlg::OnInitDialog()
{
    // In MFC the base version runs the first data exchange, which attaches m_preview to its
    // control, so it comes before the picture is set. With no source at all the stored unit is not
    // read either.
    CDialog::OnInitDialog();
    if (m_pGear != nullptr)
        m_preview.SetPreviewImage(*m_pGear, false);
    else if (m_pImage != nullptr)
        m_preview.SetPreviewImage(m_pImage);
    else
        return true;
    const int nUnit = Settings() != nullptr ? Settings()->GetHiddenPropertyValue_int(kPropUnit) : 0;
    // A stored unit the dialog does not know is shown in pixels.
    m_unit = nUnit >= kIIUnitPixel && nUnit <= kIIUnitMillimetre ? static_cast<EnumIIUnit>(nUnit) : kIIUnitPixel;
    // A second exchange is needed because the base one ran before the stored unit was known.
    UpdateData(false);
    SetInfoData();
    return true;
}

void CImageInfoDlg::SetUnit(EnumIIUnit unit)
{
    // Only the fields go to the controls here; the size and resolution texts keep their old unit
    // until SetInfoData runs.
    m_unit = unit;
    UpdateData(false);
}

void CImageInfoDlg::OnRangeUnit(unsigned int)
{
    // The unit must be read from the buttons first, since SetInfoData goes by m_unit.
    UpdateData(true);
    SetInfoData();
}

void CImageInfoDlg::OnOK()
{
    UpdateData(true);
    // Without application settings nothing is stored, and the next dialog starts in pixels.
    if (IPropertiesOwner* pSettings = Settings())
        pSettings->SetHiddenPropertyValue_int(kPropUnit, m_unit);
    CDialog::OnOK();
}

void CImageInfoDlg::OnPaint()
{
    // In MFC this object begins painting when made and ends it when destroyed; the dialog itself
    // draws nothing.
    CPaintDC dc(this);
}

void CImageInfoDlg::SetInfo(const CString& strPath, int nPage)
{
    m_strFolder = strPath;
    const int nSlash = m_strFolder.ReverseFind('/');
    // /scans/a.tif gives folder /scans, title a and type TIF. With no slash, or one in first place
    // only, the folder is empty and the whole path serves as the title.
    if (nSlash >= 1) {
        m_strTitle = strPath.Mid(nSlash + 1);
        m_strFolder = strPath.Left(nSlash);
    } else {
        m_strFolder.Empty();
        m_strTitle = strPath;
    }
    // SplitType leaves the type alone when it finds no dot, so the type of an earlier path has to
    // go first.
    m_strType.Empty();
    SplitType(m_strTitle, m_strType);
    m_nPage = nPage;
}

void CImageInfoDlg::SetInfoData()
{
    const tagBITMAPINFOHEADER* pHeader = nullptr;
    if (m_pGear != nullptr)
        pHeader = m_pGear->GetDIBPtr();
    else if (m_pImage != nullptr)
        pHeader = m_pImage->info;
    if (pHeader == nullptr)
        return;
    const int nWidth = pHeader->biWidth;
    // A bitmap header gives a negative height for rows stored top down; only the amount counts
    // here.
    const int nHeight = std::abs(pHeader->biHeight);
    // 200 dots per inch at 39 each are 7800 per metre, which 0.0254 would turn into 198.
    const int nPerMetreX = pHeader->biXPelsPerMeter;
    const int nPerMetreY = pHeader->biYPelsPerMeter;
    // Dots per inch as the file meant them: the imaging library keeps a whole number of dots
    // per inch as 39 dots per metre each, which 0.0254 metres per inch would show a few short.
    const int nDpiX = FileDpiOf(nPerMetreX);
    const int nDpiY = FileDpiOf(nPerMetreY);
    SetDlgItemText(kIdBitsPerPixel, Number(m_nBitCount != 0 ? m_nBitCount : pHeader->biBitCount).GetString());
    CString width;
    CString height;
    CString xResolution;
    CString yResolution;
    // These labels fit pixels; inches replace the size label only, millimetres both.
    unsigned nSizeUnit = kIdsPixels;
    unsigned nResolutionUnit = kIdsDpi;
    switch (m_unit) {
    case kIIUnitPixel:
        width = Number(nWidth);
        height = Number(nHeight);
        xResolution = Number(nDpiX);
        yResolution = Number(nDpiY);
        break;
    case kIIUnitInch:
        width = Inches(nWidth, nDpiX);
        height = Inches(nHeight, nDpiY);
        xResolution = Number(nDpiX);
        yResolution = Number(nDpiY);
        nSizeUnit = kIdsInches;
        break;
    case kIIUnitMillimetre:
        width = Number(Millimetres(nWidth, nPerMetreX));
        height = Number(Millimetres(nHeight, nPerMetreY));
        // Adding 500 rounds to whole dots per millimetre: 7874 per metre gives 8374 / 1000 = 8.
        xResolution = Number((nPerMetreX + 500) / 1000);
        yResolution = Number((nPerMetreY + 500) / 1000);
        nSizeUnit = kIdsMillimetres;
        nResolutionUnit = kIdsDotsPerMillimetre;
        break;
    default:
        // An unknown unit leaves all texts but the bits per pixel as they were.
        return;
    }
    SetDlgItemText(kIdWidth, width.GetString());
    SetDlgItemText(kIdHeight, height.GetString());
    SetDlgItemText(kIdHorizontalResolution, xResolution.GetString());
    SetDlgItemText(kIdVerticalResolution, yResolution.GetString());
    const CString strSize = CString::LoadString_(nSizeUnit);
    const CString strResolution = CString::LoadString_(nResolutionUnit);
    SetDlgItemText(kIdWidthUnit, strSize.GetString());
    SetDlgItemText(kIdHeightUnit, strSize.GetString());
    SetDlgItemText(kIdHorizontalResolutionUnit, strResolution.GetString());
    SetDlgItemText(kIdVerticalResolutionUnit, strResolution.GetString());
}

void CImageInfoDlg::ShowImageInfo(const CString& strPath, int nPage)
{
    if (strPath.IsEmpty() || nPage < 0)
        return;
    // A file others may not write while it is read.
    if (!QFile(QString(strPath)).open(QIODevice::ReadOnly))
        return;
    uint16_t nCompression = 0;
    tagSETOFIMGSTRUCT* pSet = LoadMultipleImgComp(strPath.GetString(), &nCompression);
    if (!pSet)
        return;
    // The page is copied because its set is freed below; from then on only the copy is used. A
    // page past the last gives null here and ends the call once the set is freed.
    const IMGSTRUCT* pPage = nPage < GetNbImages(pSet) ? vq::GetImage(pSet, nPage) : nullptr;
    IMGSTRUCT* pCopy = pPage ? ExtractImgArea(pPage, 0, 0, GetWidth(pPage), GetHeight(pPage)) : nullptr;
    // This reads the page's header, so it has to come before the set is freed.
    if (pCopy)
        KeepResolution(pCopy, pPage);
    FreeSetofimgstruct(pSet);
    if (!pCopy)
        return;
    CImageInfoDlg dialog;
    // Taken before the reduction, after which the image has 1 bit per pixel and the file's own
    // count is lost.
    dialog.m_nBitCount = GetBitCount(pCopy);
    if (GetBitCount(pCopy) != 1) {
        // The picture shows the page in black and white, cut at the copy's optimal threshold.
        IMGSTRUCT* pBinary = CreateImg();
        // The steps run in this order and stop at the first failure. The threshold is measured on
        // pCopy, which keeps its full depth while pBinary is reduced in place. After a failure
        // both images are freed and no dialog appears.
        const bool bReduced = pBinary && CopyImgstruct(pBinary, pCopy) == kImgOk
                              && ReduceToBW(pBinary, OptimalThreshold(pCopy)) == kImgOk;
        // The resolution has to be carried over while pCopy still exists.
        if (bReduced)
            KeepResolution(pBinary, pCopy);
        FreeImg(pCopy);
        if (!bReduced) {
            FreeImg(pBinary);
            return;
        }
        // pCopy now names the reduced image, so the one FreeImg at the end serves both paths.
        pCopy = pBinary;
    }
    dialog.SetImg(pCopy);
    dialog.SetInfo(strPath, nPage + 1);
    dialog.DoModal();
    // The dialog only borrows the image, so it is freed after DoModal returns.
    FreeImg(pCopy);
}

void CImageInfoDlg::ShowGearInfo(CGear& gear, const char* pszPath, int nValue)
{
    CImageInfoDlg dialog;
    dialog.SetGear(&gear);
    const CString strPath(pszPath != nullptr ? pszPath : "");
    const int nSlash = strPath.ReverseFind('/');
    // Unlike SetInfo, a path without a folder is not shown itself: the text loaded for kIdsCurrent
    // stands as both folder and title. A null path ends up there too.
    if (nSlash >= 1) {
        dialog.m_strFolder = strPath.Left(nSlash);
        dialog.m_strTitle = strPath.Mid(nSlash + 1);
    } else {
        dialog.m_strFolder = CString::LoadString_(kIdsCurrent);
        dialog.m_strTitle = dialog.m_strFolder;
    }
    SplitType(dialog.m_strTitle, dialog.m_strType);
    // The value is shown as given, with no 1 added. m_nBitCount stays 0, so the bits per pixel
    // come from the facade's header.
    dialog.m_nPage = nValue;
    dialog.DoModal();
}

} // namespace vq
