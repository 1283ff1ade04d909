// The score view's page-image commands: the information of the image tied to the current page,
// tying image files to the score's pages, and readying a page image for a window.

#include "ImageEditor/Gear.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreImageFiles.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/Dialogs/Images/AssociateDlg.h"
#include "UI/Dialogs/Images/ImageInfoDlg.h"
#include "UI/EMFSplitter.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <QtWidgets/QWidget>

namespace vq {

namespace {

// Light yellow (red 255, green 255, blue 192) with red in the low byte.
constexpr uint32_t kImagesPaper = 0xC0FFFF;

} // namespace

// Asks the controller for the current page's image and opens the information dialog only when it
// reports one. Both outputs start empty and are filled by that call, so the test and the values
// come from one lookup.
void CVelzaQuorn4View::OnImageInfo()
{
    CString strFile;
    int nPage = 0;
    if (m_pContext != nullptr && m_pContext->GetCurrentPageImage(strFile, nPage))
        CImageInfoDlg::ShowImageInfo(strFile, nPage);
}

void CVelzaQuorn4View::OnUpdateImageInfo(CCmdUI* pCmdUI)
{
    if (m_pContext != nullptr)
        pCmdUI->Enable(m_pContext->HasCurrentPageImage());
}

// The dialog works on a list filled from the score, so the user starts from the present
// assignments. Nothing is written back unless it closes with result 1.
void CVelzaQuorn4View::OnImageAssociate()
{
    CScore* pScore = GetScore();
    if (pScore == nullptr)
        return;
    CAssociateDlg dialog;
    pScore->EnumerateImageFiles(&dialog.m_imageList);
    dialog.m_nParts = static_cast<int>(pScore->GetParts().size());
    if (dialog.DoModal() != 1)
        return;
    CDocument* pDoc = GetDocument();
    for (POSITION pos = dialog.m_imageList.GetHeadPosition(); pos != nullptr;) {
        const CImgItem& item = *dialog.m_imageList.GetNext(pos);
        // An entry with a page count of 0 or less is passed over: it ties nothing and does not
        // mark the document modified.
        if (item.m_nPageCount < 1)
            continue;
        pScore->AssociateImage(item.m_nPart, item.m_nScorePage, item.m_strFileName.GetString(), item.m_nImagePage);
        if (pDoc != nullptr)
            pDoc->SetModifiedFlag(true);
    }
    // With at least one image tied, the splitter is given half of this view's client height, so
    // 801 pixels yield 400.
    if (pScore->HasAssociatedImages()) {
        if (CEMFSplitter* pSplitter = GetSplitter()) {
            CRect client;
            GetClientRect(&client);
            pSplitter->Split(client.Height() / 2);
        }
    }
    if (pDoc != nullptr)
        pDoc->UpdateAllViews(nullptr, kHintImages, nullptr);
}

bool CVelzaQuorn4View::PrepareImage(CGear& gear, CWnd& wnd, int nZoom)
{
    wnd.SetRedraw(false);
    CGear::ScrollBarSet(gear.GetHandle(), 0);
    CGear::AliasSet(gear.GetHandle(), 1, 90, 0);
    const GearWidget hWidget = wnd.m_hWnd;
    gear.DisplayCentered(hWidget, 0);
    gear.ZoomDisplay(hWidget, nZoom);
    tagAT_RECT rect{};
    // A result of 0 means the rectangle was read. Its negated corner is the offset passed on: left
    // 40 and top 25 give (-40, -25).
    if (gear.GetDeviceRect(&rect) == 0)
        gear.SetDeviceRect(&rect, CPoint(-rect.left, -rect.top));
    const tagBITMAPINFOHEADER* pHeader = gear.GetDIBPtr();
    // Only a one-bit image has just two palette entries, so black and the paper colour are set for
    // it alone; deeper images keep their palette.
    if (pHeader != nullptr && pHeader->biBitCount == 1) {
        gear.PaletteEntrySet(0, 0);
        gear.PaletteEntrySet(1, kImagesPaper);
    }
    // Must pair with the SetRedraw(false) at the start, or the window would stay frozen.
    wnd.SetRedraw(true);
    return true;
}

} // namespace vq
