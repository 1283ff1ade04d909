// The document's MIDI documents: a Standard MIDI File opened into a model of its own, an empty
// MIDI document, and the document that shows the program's drum pattern for editing. They have
// no score: nothing of them is saved as a score, and their windows are the MIDI templates'.

#include "UI/VelzaQuorn4Doc.h"

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Score/Model/Score/Score.h"
#include "UI/Console/MidiConsole.h"
#include "UI/MainFrame.h"
#include "UI/MidiDialogs/Midi2ScoreDialog.h"
#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/MidiViews/MidiView.h"
#include "UI/MultiExtDocTemplate.h"
#include "UI/UiLogging.h"
#include "UI/VQMiniConsole.h"
#include "UI/VelzaQuorn4App.h"

namespace vq {

namespace {

// A drum pattern counts its beats in quarters; the clocks and thirty-seconds of its time
// signature are those a new MIDI system starts with.
constexpr int kDrumBeatUnit = 4;
constexpr int kDrumClocksPerClick = 120;
constexpr int kDrumThirtySecondsPerBeat = 8;

// Grids below three ticks still allow a tick of tolerance.
int64_t SnapTolerance(int64_t nStartGrid, int64_t nEndGrid)
{
    const int64_t nGrid = std::min(nStartGrid, nEndGrid);
    return nGrid < 3 ? 1 : nGrid / 3;
}

} // namespace

bool CVelzaQuorn4Doc::OpenMidiFile(const char* lpszPathName)
{
    CMidiFileReader reader{CString(lpszPathName)};
    m_pScore.reset();
    CreateOwnMidi();
    if (reader.ReadFromDisk(m_pMidi.get())) {
        // The music opens, but not as the file says it: the user is told, as a save would
        // write the shortened notes back.
        if (reader.HasNotesCut())
            AfxShowMessageBox(CString::LoadString_(CMidiFileReader::kNotesCutID).GetString(),
                              CString::LoadString_(kIdsMidiFileCaption).GetString(), kMbIconExclamation | kMbOk);
        if (HasView()) {
            CVQMiniConsole::SetMidi(m_pMidi.get());
            OnMidiConsole();
        }
        return true;
    }
    qCWarning(lcUi, "MIDI file not read (reason %d at 0x%X): %s", static_cast<int>(reader.GetFailure()),
              reader.GetOffset(), lpszPathName);
    CString strText = reader.GetError();
    if (strText.IsEmpty())
        strText = CString::LoadString_(kIdsMidiOpenError);
    CString strPosition;
    strPosition.Format(CString::LoadString_(kIdsMidiErrorPosition).GetString(), reader.GetOffset());
    strText += strPosition;
    AfxShowMessageBox(strText.GetString(), CString::LoadString_(kIdsMidiFileCaption).GetString(),
                      CScore::kMbIconStop | kMbOk);
    return false;
}

bool CVelzaQuorn4Doc::NewMidiDoc(bool bWithView)
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (m_pMidi == nullptr) {
        CreateOwnMidi();
        CMidiPart* pPart = m_pMidi->InsertNewPart(0);
        auto* pTrack = new CMidiTrack(m_pMidi->GenID(), pPart, false);
        pPart->InsertTrack(1, pTrack);
        pPart->AppendNewSystem(true);
        if (bWithView) {
            // The piano roll on the new track, which it records into.
            m_pRecordView = dynamic_cast<CMidiPerTrackView*>(OpenMidiView(kMidiViewPianoRoll, pPart, pTrack));
            m_pSecondRecordView = nullptr;
        }
    }
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pMainFrame->GetMiniConsole().OnUpdateData(this, kHintRecordState, nullptr);
    CMidiConsole::UpdateData(this, kHintRecordState, nullptr);
    if (pApp != nullptr)
        pApp->m_nAppFlags &= ~(kFlagNewMidi | kFlagNewMidiRecordView);
    return true;
}

bool CVelzaQuorn4Doc::EditDrumTrackPattern()
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (pApp != nullptr)
        pApp->m_nAppFlags |= kFlagNewMidi;
    NewMidiDoc(false);
    if (pApp != nullptr)
        pApp->m_nAppFlags &= ~(kFlagNewMidi | kFlagDrumPattern);

    // The pattern's own measures, its scan and settings; the score measures an entry of a drum
    // track covers stay this document's, so that system n shows pattern measure n.
    if (pApp != nullptr) {
        const int32_t nFirst = m_drumData.m_nFirstMeasure;
        const int32_t nLast = m_drumData.m_nLastMeasure;
        m_drumData = pApp->m_drumData;
        m_drumData.m_nFirstMeasure = nFirst;
        m_drumData.m_nLastMeasure = nLast;
    }
    if (m_pMidi->GetNumParts() == 0 || m_pMidi->GetPart(0)->GetNumTracks(false) < 2) {
        qCWarning(lcUi, "drum pattern: the MIDI document has no track to show it in");
        return true;
    }
    CMidiPart* pPart = m_pMidi->GetPart(0);
    CMidiTrack* pTrack = pPart->GetTrack(1);
    for (int n = 1; n < m_drumData.m_nMeasures; ++n)
        pPart->AppendNewSystem(true);
    for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr;
         pMeasure = pTrack->GetNextMeasure(pMeasure)) {
        if (CMidiSystem* pSystem = pMeasure->GetSystem())
            pSystem->SetSignature(m_drumData.m_nBeats, kDrumBeatUnit, kDrumClocksPerClick, kDrumThirtySecondsPerBeat);
        pMeasure->UpdateDrumTrack(&m_drumData);
    }
    // The notes took the percussion instrument before they were in the model, so no channel was
    // given to it yet; without one the pattern would sound on the first channel.
    m_pMidi->UpdateInstrumentAssignment();
    return true;
}

void CVelzaQuorn4Doc::OnConvertMidiToZaz()
{
    if (m_pMidi == nullptr)
        return;
    if (m_pMidi->IsRecording())
        OnStopRecord();
    CMidi2ScoreDialog dialog(m_pMidi.get());
    if (dialog.DoModal() == CDialog::kIdOk) {
        // The quantiser moves and removes the model's events in place, where a running play
        // state would still walk them.
        m_pMidi->StopPlayback();
        CNoteSnapping snapping;
        const int64_t nStartGrid = dialog.GetResNoteOn();
        const int64_t nEndGrid = dialog.GetResNoteOffDur();
        snapping.SetTripletDetection(dialog.m_bInterpretTuplets != 0);
        snapping.SetTolerance(SnapTolerance(nStartGrid, nEndGrid));
        snapping.SetRoundingMode(dialog.m_nDurationMode);
        qCDebug(lcUi, "MIDI to score: starts to %lld ticks, %s to %lld ticks, tolerance %lld, triplets %s",
                static_cast<long long>(nStartGrid), dialog.m_nQuantMode == 1 ? "durations" : "ends",
                static_cast<long long>(nEndGrid), static_cast<long long>(snapping.GetTolerance()),
                dialog.m_bInterpretTuplets != 0 ? "on" : "off");
        if (dialog.m_nQuantMode == 1)
            snapping.SnapBeginDuration(m_pMidi.get(), nStartGrid, nEndGrid);
        else
            snapping.SnapBeginEnd(m_pMidi.get(), nStartGrid, nEndGrid);
        if (dialog.m_nMaxVoices < 1)
            snapping.CutOverlappingNotes(m_pMidi.get(), true);
        CMidi2Score::PrepareMidi(m_pMidi.get(), dialog.m_bByChannel != 0, nullptr);
        UpdateAllViews(nullptr, 0, nullptr);

        CMidi2Score converter(m_pMidi.get());
        CMidi2Score::m_nVoiceLimit = dialog.m_nMaxVoices;
        CMidi2Score::m_nDensity = dialog.m_nMeasuresPerSystem;
        if (CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance()) {
            pApp->m_nAppFlags |= kFlagMidiToScore;
            pApp->OnFileNew();
            // A new document that never reached its filling leaves the request behind.
            pApp->m_nAppFlags &= ~kFlagMidiToScore;
        }
    }
    UpdateAllViews(nullptr, 0, nullptr);
}

void CVelzaQuorn4Doc::OnConvertMidiToZazAsk()
{
    OnConvertMidiToZaz();
}

bool CVelzaQuorn4Doc::CanConvertMidi() const
{
    // A score's own MIDI mirror is not converted again.
    return m_pMidi != nullptr && (m_pScore == nullptr || m_pScore->GetCorrespondingMidi() != m_pMidi.get());
}

void CVelzaQuorn4Doc::OnUpdateConvertMidiToZaz(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(CanConvertMidi() ? 1 : 0);
}

bool CVelzaQuorn4Doc::NewDocMidiToScore()
{
    CWaitCursorScope wait;
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    if (pApp != nullptr)
        pApp->m_nAppFlags &= ~kFlagMidiToScore;
    CMidi2Score* pConverter = CMidi2Score::m_pThis;
    if (pConverter == nullptr) {
        qCWarning(lcUi, "MIDI to score: no conversion is running");
        return false;
    }
    m_pScore = std::make_unique<CScore>();
    m_pScore->CreateScoreEmpty(this);
    if (pConverter->CreateDocument(m_pScore.get()) == 0) {
        // Nothing half-made is opened; the MIDI document keeps its quantised notes.
        qCWarning(lcUi, "MIDI to score: the conversion failed or was cancelled, no score opened");
        m_pScore.reset();
        return false;
    }
    m_pScore->RearrangePages(nullptr);
    m_pScore->RearrangePages(nullptr);
    return true;
}

} // namespace vq

namespace vq {

bool CVelzaQuorn4Doc::WriteMidiFile(const CString& strPath)
{
    CVelzaQuorn4App* pApp = CVelzaQuorn4App::GetInstance();
    CMidi* pMidi = HasMidi() ? GetMidi() : nullptr;
    if (pApp == nullptr || pMidi == nullptr)
        return false;
    // While the bit is set, a score opened on the way skips the check of its page images.
    const bool bSet = (pApp->m_nAppFlags & kFlagPlayOnly) == 0;
    if (bSet)
        pApp->m_nAppFlags |= kFlagPlayOnly;
    CMidiFileWriter writer(pMidi);
    const bool bWritten = writer.WriteToMIDIFile(kMidiPlayTime, strPath);
    if (bSet)
        pApp->m_nAppFlags &= ~kFlagPlayOnly;
    return bWritten;
}

} // namespace vq
