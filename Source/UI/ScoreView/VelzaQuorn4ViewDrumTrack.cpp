// The score view's automatic drum track (command 33174) with what its dialog's "Modify" and
// "New Pattern" ask of the application, and the export of what a sound device plays into an
// audio file.

#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Playback/Devices/NativeSoundsDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Export/AudioFileWriter.h"
#include "Score/Pagging/DrumTrackDialogData.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/MultiExtDocTemplate.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/Setup/SelectAutoDrumPtrn.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

namespace vq {

void CVelzaQuorn4View::OnAutomaticDrumTrack()
{
    if (m_pContext == nullptr || IsBusy())
        return;
    m_pContext->EditAutomaticDrumTrack();
    // The other views show the new track; this one has not changed.
    if (CDocument* pDoc = GetDocument())
        pDoc->UpdateAllViews(this, kHintRefresh, nullptr);
}

int CVelzaQuorn4View::RunAutoDrumTrackDialog(CScore* pScore, DrumTrackDialogData& data)
{
    CSelectAutoDrumPtrn dialog(pScore);
    dialog.m_list = data.patterns;
    const int nResult = dialog.DoModal();
    data.patterns = dialog.m_list;
    data.pPart = dialog.m_pPart;
    data.pattern = dialog.m_pattern;
    return nResult;
}

void CVelzaQuorn4View::EditDrumPatternInNewDocument(const CDrumData& pattern)
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (pApp == nullptr)
        return;
    pApp->m_drumData = pattern;
    pApp->m_nAppFlags |= CVelzaQuorn4Doc::kFlagDrumPattern;
    if (pApp->m_pPianoRollTemplate != nullptr)
        pApp->m_pPianoRollTemplate->OpenDocumentFile(nullptr, true);
}

void CVelzaQuorn4View::NewDrumScore()
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (pApp == nullptr)
        return;
    pApp->m_nAppFlags |= CVelzaQuorn4Doc::kFlagDrumScore;
    pApp->OnFileNew();
}

bool CVelzaQuorn4View::SaveNativeSoundsAsAudioFile(const CString& strPath)
{
    return SaveNativeSoundsAsAudioFile(CNativeSoundsPlayer::GetInstance()->GetDevice(CNativeSoundsDevice::kAudioUnits),
                                       strPath);
}

bool CVelzaQuorn4View::SaveNativeSoundsAsAudioFile(CNativeSoundsDevice* pDevice, const CString& strPath)
{
    if (pDevice == nullptr)
        return false;
    pDevice->CreatePlaybackWriter(strPath);
    CAudioFileWriter* pWriter = pDevice->GetPlaybackWriter();
    // A device that makes no writer has nothing to record with.
    if (pWriter == nullptr)
        return false;
    CVelzaQuorn4Doc* pDoc = GetDoc();
    if (!pWriter->OnStart(pDoc))
        return false;
    CProgressInterface progress(
        [pWriter](CProgressInterface* pProgress) {
            pWriter->ThreadProc(pProgress);
            return !pProgress->WasCancel();
        },
        true);
    if (progress.Run()) {
        pDevice->DeletePlaybackWriter();
        return true;
    }
    pWriter->OnEnd(pDoc);
    pDevice->DeletePlaybackWriter();
    return false;
}

} // namespace vq
