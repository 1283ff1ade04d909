// What the score view does for its controller's navigation, rubber band and tools: the client
// area, the Go To dialog, a new window of the document, and the palettes' cursor.

#include "Mac/MacMFC/Actions/ActionCallbacks.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Cursor/CursorCalls.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Window/WinInput.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/Dialogs/Score/GotoDlg.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <QtWidgets/QWidget>

#include <string>

namespace vq {

namespace {

// Gives the controller and the palettes the window services they need. InstallPaletteHooks hands
// the palettes plain function pointers for loading cursors, reading keys and refreshing commands,
// and RedrawCursor then asks them for the cursor that fits the controller's overlay state.
// RunGoToDialog and OpenNewWindow carry the controller's navigation out to a dialog or a second
// frame and bring back a choice or the new view's controller.
CCursor* LoadPaletteCursor(int32_t nID)
{
    // The id travels in the name's low 16 bits, as a resource id does.
    return LoadCursorA(nullptr, reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<uint16_t>(nID))));
}

// Caps Lock is read as a toggle from the low bit, so it counts as down while switched on; other
// keys count only while held, when the state is negative. A state of 1 is therefore true for Caps
// Lock and false for Shift.
bool IsPaletteKeyDown(int nVirtKey)
{
    const int16_t nState = GetKeyState(nVirtKey);
    return nVirtKey == CEMFPalettes::kKeyCapsLock ? (nState & 1) != 0 : nState < 0;
}

} // namespace

void CVelzaQuorn4View::InstallPaletteHooks()
{
    CEMFPalettes::Hooks hooks;
    hooks.pfnLoadCursor = LoadPaletteCursor;
    hooks.pfnIsKeyDown = IsPaletteKeyDown;
    hooks.pfnUpdateCommandUI = AfxUpdateCommandUI;
    CEMFPalettes::InstallHooks(hooks);
}

CRect CVelzaQuorn4View::GetClientArea() const
{
    CRect client;
    // GetClientRect is not const, so the cast lets const callers ask for the area.
    const_cast<CVelzaQuorn4View*>(this)->GetClientRect(&client);
    return client;
}

// Without a controller both overlay flags are false, and the palettes still choose a cursor.
void CVelzaQuorn4View::RedrawCursor(bool bGrabbing)
{
    CEMFPalettes* pPalettes = CEMFPalettes::GetInstance();
    const bool bOverlay = m_pContext != nullptr && m_pContext->IsGrCtVisible();
    const bool bOverlayCursor = m_pContext != nullptr && m_pContext->ShouldShowGrCtCursor();
    vq::SetCursor(pPalettes->RedrawCursor(bOverlay, bOverlayCursor, bGrabbing), m_hWnd);
}

bool CVelzaQuorn4View::RunGoToDialog(GoToChoice& choice)
{
    CGotoDlg dialog(nullptr);
    // The three slots run in parallel: slot i carries one current value with its lower and upper
    // limit.
    for (int i = 0; i < 3; ++i) {
        dialog.m_nCurrent[i] = choice.aValue[i];
        dialog.m_nMinimum[i] = choice.aLower[i];
        dialog.m_nMaximum[i] = choice.aUpper[i];
    }
    // On any other result the choice stays as the caller filled it.
    if (dialog.DoModal() != CDialog::kIdOk)
        return false;
    for (int i = 0; i < 3; ++i)
        choice.aValue[i] = dialog.m_nCurrent[i];
    choice.bNewWindow = dialog.m_nNewView != 0;
    choice.kind = CGotoDlg::m_enGoTo;
    return true;
}

CScoreContext* CVelzaQuorn4View::OpenNewWindow()
{
    CDocument* pDoc = GetDocument();
    CFrameWnd* pFrame = GetParentFrame();
    CDocTemplate* pTemplate = pDoc != nullptr ? pDoc->GetDocTemplate() : nullptr;
    // Covers a missing document as well, since the template is null then too.
    if (pTemplate == nullptr)
        return nullptr;
    CFrameWnd* pNew = pTemplate->CreateNewFrame(pDoc, pFrame);
    if (pNew == nullptr)
        return nullptr;
    // The new frame gets its initial update before its active view is asked for. The null result
    // below also covers a frame whose active view is of another class.
    pTemplate->InitialUpdateFrame(pNew, pDoc, true);
    auto* pView = dynamic_cast<CVelzaQuorn4View*>(pNew->GetActiveView());
    return pView != nullptr ? pView->GetContext() : nullptr;
}

} // namespace vq
