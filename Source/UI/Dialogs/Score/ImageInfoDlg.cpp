/*
 * Shows the properties of one page of an image file in a form of text rows. ShowImageInfo loads
 * the file, copies the wanted page, reduces it to black and white if it is deeper than one bit,
 * and passes the result to a dialog object. SetInfo splits the path into the shown names, and
 * DoModal turns these and the image header into strings. ShowImageInfo owns each image it makes
 * and frees it on every way out.
 */
#include "UI/Dialogs/Score/ImageInfoDlg.h"

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/MultiPageFiles.h"
#include "ImageEditor/Resizing.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

#include <cmath>

namespace vq {

// "/scans/suite.final.tif" gives the folder "/scans", the title "suite.final" and the type "TIF":
// only the last slash and the last dot count.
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
    // A dot in first place is part of the name, so ".png" stays the title and the type is empty.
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
    // Without an image the size, depth and resolution rows stay empty.
    if (m_pImage != nullptr && m_pImage->info != nullptr) {
        const tagBITMAPINFOHEADER& header = *m_pImage->info;
        bits = QString::number(m_nBitCount > 0 ? m_nBitCount : header.biBitCount);
        width = QString::number(header.biWidth);
        // A bitmap header marks rows stored from the top down with a negative height, so the sign
        // is dropped.
        height = QString::number(std::abs(header.biHeight));
        xResolution = QString::number(FileDpiOf(header.biXPelsPerMeter));
        yResolution = QString::number(FileDpiOf(header.biYPelsPerMeter));
    }
    // The form is given the addresses of the local strings, which live until its DoModal returns.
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

namespace {

// The file's own resolution on an image made from its page, which keeps whole dots per inch only.
void KeepResolution(IMGSTRUCT* pImage, const IMGSTRUCT* pFrom)
{
    pImage->info->biXPelsPerMeter = pFrom->info->biXPelsPerMeter;
    pImage->info->biYPelsPerMeter = pFrom->info->biYPelsPerMeter;
}

} // namespace

void CImageInfoDlg::ShowImageInfo(const CString& strPath, int nPage)
{
    if (strPath.IsEmpty() || nPage < 0)
        return;
    uint16_t nCompression = 0;
    tagSETOFIMGSTRUCT* pSet = LoadMultipleImgComp(strPath.GetString(), &nCompression);
    if (!pSet)
        return;
    const IMGSTRUCT* pPage = vq::GetImage(pSet, nPage);
    // The page belongs to the set, so a copy of its full area is made to outlive it.
    IMGSTRUCT* pCopy = pPage ? ExtractImgArea(pPage, 0, 0, GetWidth(pPage), GetHeight(pPage)) : nullptr;
    if (pCopy)
        KeepResolution(pCopy, pPage);
    // The resolution has to be copied before this, as pPage is not valid once the set is freed.
    FreeSetofimgstruct(pSet);
    if (!pCopy)
        return;
    CImageInfoDlg dialog;
    // Noted before the reduction, after which the image itself would report one bit.
    dialog.m_nBitCount = GetBitCount(pCopy);
    if (GetBitCount(pCopy) != 1) {
        // The picture shows the page in black and white, cut at the copy's optimal threshold.
        IMGSTRUCT* pBinary = CreateImg();
        // The steps stop at the first failure, and then no dialog is shown.
        const bool bReduced = pBinary && CopyImgstruct(pBinary, pCopy) == kImgOk
                              && ReduceToBW(pBinary, OptimalThreshold(pCopy)) == kImgOk;
        if (bReduced)
            KeepResolution(pBinary, pCopy);
        FreeImg(pCopy);
        if (!bReduced) {
            FreeImg(pBinary);
            return;
        }
        pCopy = pBinary;
    }
    dialog.SetImg(pCopy);
    // The page counts from 0 here and from 1 in the dialog.
    dialog.SetInfo(strPath, nPage + 1);
    dialog.DoModal();
    // The dialog only borrows the image, so it is freed after the modal run.
    FreeImg(pCopy);
}

} // namespace vq
