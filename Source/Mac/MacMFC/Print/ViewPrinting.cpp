// Printing a view: the view's printing hooks turn its pages into printer pages, one device
// context per page on a painter opened on the job's printer.

#include "Mac/MacMFC/App/PrintInfo.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/View/View.h"

#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <cstdio>

namespace vq {

namespace {

constexpr unsigned int kIdsNoPreview = 61705;

} // namespace

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    if (!OnPreparePrinting(&printInfo))
        return;
    MacPrintJob(&printInfo);
}

bool CView::MacPrintJob(CPrintInfo* pInfo)
{
    QPrintDialog* pDialog = pInfo->m_pPD.get();
    const int nMin = pDialog->minPage();
    const int nMax = pDialog->maxPage();
    int nTo = pDialog->toPage() != 0 ? pDialog->toPage() : nMax;
    int nFrom = pDialog->fromPage() != 0 ? pDialog->fromPage() : nMin;
    nTo = std::clamp(nTo, nMin, nMax);
    nFrom = std::clamp(nFrom, nMin, nMax);
    const int nStep = nFrom <= nTo ? 1 : -1;
    const int nEnd = nTo == CPrintInfo::kMaxPage ? CPrintInfo::kMaxPage : nTo + nStep;

    Mac_SetupPrintPage(pInfo);
    QPainter painter;
    if (!painter.begin(pInfo->m_pPrinter.get())) {
        // A printer that cannot start prints nothing; the job is reported, not passed as done.
        std::fprintf(stderr, "The printer could not start the print job.\n");
        return false;
    }

    bool bFirstPage = true;
    pInfo->m_bContinuePrinting = 1;
    for (int nPage = nFrom; nPage != nEnd; nPage += nStep) {
        pInfo->m_nCurPage = static_cast<uint32_t>(nPage);
        Mac_SetupPrintPage(pInfo);
        QPrinter* pPrinter = pInfo->m_pPrinter.get();
        const QRect rectPaint = pPrinter->pageLayout().paintRectPixels(pPrinter->resolution());
        pInfo->m_rectDraw = CRect(rectPaint.left(), rectPaint.top(), rectPaint.right() + 1, rectPaint.bottom() + 1);

        CDC dc(nullptr, &painter, nullptr);
        dc.SetPrinting(1);
        if (bFirstPage)
            OnBeginPrinting(&dc, pInfo);
        OnPrepareDC(&dc, pInfo);
        // The view tells where its document ends; a page past it must not be started.
        if (pInfo->m_bContinuePrinting == 0) {
            dc.Detach();
            break;
        }
        if (!bFirstPage)
            pPrinter->newPage();
        OnPrint(&dc, pInfo);
        dc.Detach();
        bFirstPage = false;
    }

    painter.end();
    OnEndPrinting(nullptr, pInfo);
    return true;
}

bool CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        return false;
    if (!Mac_IsPrintToPDF()) {
        QPrintDialog* pDialog = pInfo->m_pPD.get();
        pDialog->setFromTo(pDialog->minPage(), pDialog->maxPage());
        return pDialog->exec() == QDialog::Accepted;
    }
    const CString strPath = Mac_CreatePrintToPDFFilePath();
    if (strPath.IsEmpty())
        return false;
    pInfo->m_pPrinter->setOutputFileName(QString::fromUtf8(strPath.GetString()));
    return true;
}

void CView::OnFilePrintPreview()
{
    CPrintPreviewState state;
    AfxMessageBox(kIdsNoPreview, kMbOk);
}

bool CView::DoPrintPreview(uint32_t, CView*, CRuntimeClass*, CPrintPreviewState*)
{
    return false;
}

} // namespace vq
