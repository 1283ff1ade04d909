/*
 * Sets up the printer and print dialog of a job, and the starting state of a print preview.
 */
#include "Mac/MacMFC/App/PrintInfo.h"

#include "Mac/MacMFC/Print/PreviewView.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

namespace vq {

CPrintInfo::CPrintInfo()
    : m_pPrinter(std::make_unique<QPrinter>(QPrinter::ScreenResolution)),
      m_pPD(std::make_unique<QPrintDialog>(m_pPrinter.get(), nullptr))
{
    // The dialog then accepts page numbers from 1 to 65535.
    m_pPD->setMinMax(kMinPage, kMaxPage);
}

CPrintInfo::~CPrintInfo()
{
    // The dialog refers to the printer, so it goes first.
    m_pPD.reset();
    m_pPrinter.reset();
}

CPrintPreviewState::CPrintPreviewState()
    : nIDMainPane(kPreviewPaneId), hMenu(nullptr), dwStates(kStatusBarState), pViewActiveOld(nullptr),
      lpfnCloseProc(&_AfxPreviewCloseProc), hAccelTable(nullptr)
{}

} // namespace vq
