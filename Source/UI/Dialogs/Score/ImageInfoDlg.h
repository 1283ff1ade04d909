#pragma once
// The image information dialog: one page of a scanned image file, its title, page, type and
// folder, its bits per pixel, size and resolution in pixels.

#include "Mac/MacMFC/String.h"

namespace vq {

struct IMGSTRUCT;

class CImageInfoDlg
{
public:
    static constexpr int kIdTitle = 1088;
    static constexpr int kIdPage = 1089;
    static constexpr int kIdType = 1090;
    static constexpr int kIdFolder = 1091;
    static constexpr int kIdBitsPerPixel = 1093;
    static constexpr int kIdWidth = 1094;
    static constexpr int kIdHeight = 1096;
    static constexpr int kIdHorizontalResolution = 1098;
    static constexpr int kIdVerticalResolution = 1100;

    // The image is not owned.
    void SetImg(const IMGSTRUCT* pImage) { m_pImage = pImage; }
    // Title, type and folder from the path, and the 1-based page.
    void SetInfo(const CString& strPath, int nPage);
    int DoModal();

    // Shows page nPage (from 0) of an image file; nothing for an empty path, a file that does
    // not read or a page past the last.
    static void ShowImageInfo(const CString& strPath, int nPage);

    CString m_strTitle;
    int m_nPage = 0;
    CString m_strType;
    CString m_strFolder;

    // The file page's bits per pixel, shown when the image given is its black-and-white
    // reduction; 0 shows the image's own.
    int m_nBitCount = 0;

private:
    const IMGSTRUCT* m_pImage = nullptr;
};

} // namespace vq
