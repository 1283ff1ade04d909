/*
 * Hooks two moments in the life of a MIDI document window: its first update and its activation.
 * The first update may show a message about conversion and then queue the conversion itself.
 * Activation points the play range dialog and the playback consoles, which are reached through
 * static instances, at the document of this frame. Work that must not run inside the current call
 * is posted to the event loop with a weak reference to the frame.
 */
#include "UI/MidiViews/MidiBaseFrame.h"

#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/Console/MidiConsole.h"
#include "UI/Dialogs/General/CheckedMessageBox.h"
#include "UI/MidiDialogs/MidiPlayRangeDialog.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/VQMiniConsole.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QCoreApplication>

namespace vq {

namespace {

IPropertiesOwner* Settings()
{
    return CGProperties::getInstance().m_pApp;
}

// Null for a window that is no frame, for a frame without an active view and for a null pointer,
// so callers can pass the other window of an activation unchecked.
CDocument* DocumentOfFrame(CWnd* pWnd)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd);
    CView* pView = pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CMidiBaseFrame, CChildFrame)

CMidiBaseFrame::CMidiBaseFrame() = default;

CMidiBaseFrame::~CMidiBaseFrame() = default;

void CMidiBaseFrame::InitialUpdateFrame(CDocument* pDoc, bool bMakeVisible)
{
    CChildFrame::InitialUpdateFrame(pDoc, bMakeVisible);
    OfferConversion(pDoc);
    // Opened to be converted: the conversion follows the message, not under it.
    if (auto* pOverview = dynamic_cast<CMidiOverView*>(GetActiveView());
        pOverview != nullptr && pOverview->TakeConversionRequest())
        PostConversion(this);
}

void CMidiBaseFrame::OfferConversion(CDocument* pDoc)
{
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(pDoc);
    IPropertiesOwner* pSettings = Settings();
    // The message needs MIDI data without a score, and the hidden setting must still allow it.
    if (pDocument == nullptr || pDocument->GetMidi() == nullptr || pDocument->HasScore() || pSettings == nullptr
        || !pSettings->GetHiddenPropertyValue_bool(kPropShowConvertInfo))
        return;
    const QByteArray caption =
        QCoreApplication::translate("CCheckedMessageBox", "Convert MIDI to ZAZ information").toUtf8();
    const QByteArray text =
        QCoreApplication::translate("CCheckedMessageBox",
                                    "Convert MIDI data to a VelzaQuorn document.\nOr select EDIT > Convert MIDI to ZAZ")
            .toUtf8();
    const QByteArray check =
        QCoreApplication::translate("CCheckedMessageBox", "Got it! Never show this dialog again").toUtf8();
    CCheckedMessageBox box(this);
    box.DoMessageBox(caption.constData(), text.constData(), check.constData(), kConvertInfoStyle, true);
    // Left ticked, the message is not shown again.
    pSettings->SetHiddenPropertyValue_bool(kPropShowConvertInfo, !box.IsChecked());
}

void CMidiBaseFrame::OnActivate(uint32_t nState, CWnd* pWndOther, bool bMinimized)
{
    CChildFrame::OnActivate(nState, pWndOther, bMinimized);
    // State 0 means the frame is being deactivated; the dialog is then left for the frame that
    // takes over.
    if (nState != 0 && CMidiPlayRangeDialog::m_pInstance != nullptr) {
        if (auto* pShown = dynamic_cast<CVelzaQuorn4Doc*>(DocumentOfFrame(this));
            pShown != nullptr && pShown->HasMidi())
            CMidiPlayRangeDialog::m_pInstance->UpdateMidi(pShown->GetMidi());
    }
    CMidiConsole* pConsole = CMidiConsole::m_pInstance;
    if (nState == 0 || pConsole == nullptr || !pConsole->m_bFollowActiveDocument)
        return;
    CDocument* pPrevious = DocumentOfFrame(pWndOther);
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(DocumentOfFrame(this));
    // Two frames can show the same document. Switching between them leaves the console alone.
    if (pDocument == nullptr || pDocument == pPrevious)
        return;
    CVQMiniConsole::SetMidi(pDocument->GetMidi());
    // A visible console that already plays this MIDI stays open. A hidden one is closed and opened
    // again even for the same MIDI.
    if (pConsole->IsVisible() && pConsole->GetMidi() == pDocument->GetMidi())
        return;
    // Moving the console to another document is no reason to offer a conversion.
    pConsole->m_bAskConvertOnClose = false;
    pConsole->Close();
    pDocument->OnMidiConsole();
}

void CMidiBaseFrame::PostConversion(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return;
    // A task of its own rather than the command: the command's state is that of the last
    // refresh, which may predate the window, and a disabled command is not run.
    const std::weak_ptr<CWnd> wpFrame = pFrame->GetWeakPtr();
    QCoreApplication::postEvent(
        QCoreApplication::instance(), new VQQtTaskEventTmpl<void>([wpFrame] {
            // The lock keeps the frame alive while the task runs. The document is looked up now
            // rather than captured, so a document closed in the meantime is not touched, and
            // CanConvertMidi is asked at the moment of conversion.
            const std::shared_ptr<CWnd> spFrame = wpFrame.lock();
            auto* pDocument = spFrame ? dynamic_cast<CVelzaQuorn4Doc*>(DocumentOfFrame(spFrame.get())) : nullptr;
            if (pDocument != nullptr && pDocument->CanConvertMidi())
                pDocument->OnConvertMidiToZaz();
        }),
        Qt::NormalEventPriority);
}

void CMidiBaseFrame::PostDestroyFrame(CFrameWnd* pFrame)
{
    // Posting lets the caller's stack unwind before the window is destroyed.
    if (pFrame != nullptr)
        VQQtPostTask(pFrame->GetWeakPtr(), &CWnd::DestroyWindow);
}

} // namespace vq
