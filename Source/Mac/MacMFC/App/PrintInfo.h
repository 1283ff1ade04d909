/*
 * Groups the state of one print job, which owns its printer and dialog, and of one preview, which
 * holds plain pointers only.
 */
#pragma once
// The records of a print job and of a print preview that printing works with.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <memory>

class QPrintDialog;
class QPrinter;

namespace vq {

class CFrameWnd;
class CView;

struct CPrintInfo
{
    static constexpr int kMinPage = 1;
    static constexpr int kMaxPage = 0xFFFF;

    CPrintInfo();
    // Defined in the .cpp file, where QPrinter and QPrintDialog are complete types; unique_ptr
    // cannot delete the types that are only forward-declared here.
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    int32_t m_bDocObject = 0;
    int32_t m_bPreview = 0;
    int32_t m_bDirect = 0;
    int32_t m_bContinuePrinting = 1;
    uint32_t m_nCurPage = 1;
    CString m_strPageDesc;
    int64_t m_lParam = 0;
    CRect m_rectDraw;
    int32_t m_nJobNumber = -1;
    // Keep the printer above the dialog: members are initialised in this order, and the dialog is
    // built from the printer's pointer.
    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<QPrintDialog> m_pPD;
    void* m_pPreviewState = nullptr;
};

struct CPrintPreviewState
{
    static constexpr uint32_t kPreviewPaneId = 0xE900;
    static constexpr uint32_t kStatusBarState = 2;

    CPrintPreviewState();

    uint32_t nIDMainPane;
    void* hMenu;
    uint32_t dwStates;
    CView* pViewActiveOld;
    void (*lpfnCloseProc)(CFrameWnd* pFrameWnd);
    void* hAccelTable;
};

} // namespace vq
