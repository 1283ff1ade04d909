#include "UI/Dialogs/Score/ImageInfoDlg.h"

#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/TiffPages.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

#include <cmath>

namespace vq {

void CImageInfoDlg::SetInfo(const CString& strPath, int nPage)
{
    const QString path = strPath;
    const auto nSlash = path.lastIndexOf(QLatin1Char('/'));
    QString title = path;
    QString folder;
    if (nSlash >= 1) {
        title = path.mid(nSlash + 1);
        folder = path.left(nSlash);
    }
    QString type;
    const auto nDot = title.lastIndexOf(QLatin1Char('.'));
    if (nDot >= 1) {
        type = title.mid(nDot + 1).toUpper();
        title = title.left(nDot);
    }
    m_strTitle = CString(title);
    m_strType = CString(type);
    m_strFolder = CString(folder);
    m_nPage = nPage;
}

int CImageInfoDlg::DoModal()
{
    QString title = m_strTitle;
    QString page = QString::number(m_nPage);
    QString type = m_strType;
    QString folder = m_strFolder;
    QString bits;
    QString width;
    QString height;
    QString xResolution;
    QString yResolution;
    if (m_pImage != nullptr && m_pImage->info != nullptr) {
        const tagBITMAPINFOHEADER& header = *m_pImage->info;
        bits = QString::number(header.biBitCount);
        width = QString::number(header.biWidth);
        height = QString::number(std::abs(header.biHeight));
        xResolution = QString::number(static_cast<int>(header.biXPelsPerMeter * 0.0254 + 0.5));
        yResolution = QString::number(static_cast<int>(header.biYPelsPerMeter * 0.0254 + 0.5));
    }
    CThinForm form(QObject::tr("Image Info"));
    form.AddText(kIdTitle, QObject::tr("Title:"), &title);
    form.AddText(kIdPage, QObject::tr("Page:"), &page);
    form.AddText(kIdType, QObject::tr("Type:"), &type);
    form.AddText(kIdFolder, QObject::tr("Folder:"), &folder);
    form.AddText(kIdBitsPerPixel, QObject::tr("Bits Per Pixel:"), &bits);
    form.AddText(kIdWidth, QObject::tr("Width:"), &width);
    form.AddText(kIdHeight, QObject::tr("Height:"), &height);
    form.AddText(kIdHorizontalResolution, QObject::tr("Horizontal Resolution:"), &xResolution);
    form.AddText(kIdVerticalResolution, QObject::tr("Vertical Resolution:"), &yResolution);
    return form.DoModal();
}

void CImageInfoDlg::ShowImageInfo(const CString& strPath, int nPage)
{
    if (strPath.IsEmpty() || nPage < 0)
        return;
    IMGSTRUCT* pImage = nullptr;
    if (ReadTiffFilePage(strPath.GetString(), nPage + 1, &pImage, nullptr) != TiffReadError::None)
        return;
    CImageInfoDlg dialog;
    dialog.SetImg(pImage);
    dialog.SetInfo(strPath, nPage + 1);
    dialog.DoModal();
    FreeImg(pImage);
}

} // namespace vq
