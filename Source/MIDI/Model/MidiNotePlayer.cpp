#include "MIDI/Model/MidiNotePlayer.h"

#include "MIDI/Events/MidiDurationEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiEngine.h"

namespace vq {

namespace {

constexpr uint32_t kPreviewId = uint32_t(-1);
constexpr int kPreviewVelocity = 85;
// Notated values sound at this division.
constexpr int64_t kPreviewDivision = 120;

CMidi* MidiOf(const CMidiInstrument* pInstrument)
{
    CInstrumentList* pList = pInstrument ? pInstrument->GetList() : nullptr;
    return pList ? pList->GetMidi() : nullptr;
}

// A document that plays holds its instruments' channels itself, from its start to its stop.
bool IsPlaying(const CMidi* pMidi)
{
    return pMidi && pMidi->IsPlaying();
}

} // namespace

// The note comes first, so that its end goes first at exit and the note then forgets it (a note
// deletes an end it still holds).
struct CMidiNotePlayer::Preview
{
    Preview() { s_pAlive = this; }
    ~Preview() { s_pAlive = nullptr; }
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    CMidiNote m_PlayedNote{kPreviewId, CMidiTrackEvent::kNoteOn};
    CMidiDurationEndEvent m_NoteEnd{kPreviewId, &m_PlayedNote, CMidiTrackEvent::kNoteOff};
    // The instrument was lent a channel of its own: its document's list does not hold it (a
    // score's staves keep their instruments), so realising the document's left it without one.
    bool m_bRealizedAlone = false;
    // The document whose instruments the preview lent channels, to give back when it ends; none
    // while the document played when the preview began.
    CMidi* m_pLentMidi = nullptr;

    // Set while the preview lives: models closing at exit after it ask nothing of it.
    static Preview* s_pAlive;
};

CMidiNotePlayer::Preview* CMidiNotePlayer::Preview::s_pAlive = nullptr;
IMidiNotePreview* CMidiNotePlayer::m_pPreview = nullptr;

CMidiNotePlayer::Preview& CMidiNotePlayer::ThePreview()
{
    static Preview preview;
    return preview;
}

void CMidiNotePlayer::PlayNote(int nPitch, int64_t nTicks, CMidiInstrument* pInstrument, bool bNoTimer)
{
    IMidiEngine* pEngine = GetMidiEngine();
    if (pEngine)
        pEngine->EndSoundingEvent();
    if (nTicks < 1 && !bNoTimer)
        return;
    if (m_pPreview != nullptr)
        m_pPreview->PlayNote(nPitch, nTicks, pInstrument, bNoTimer);
    if (pEngine == nullptr)
        return;

    Preview& preview = ThePreview();
    CMidiNote& note = preview.m_PlayedNote;
    // The end is attached again below; a note that holds an end deletes it when its length changes.
    note.SetEnd(nullptr);
    Release(note);
    note.CopyFrom(CMidiNote(kPreviewId, nPitch, kPreviewVelocity, 0, nTicks));
    if (pInstrument != nullptr) {
        note.SetInstrument(pInstrument);
        CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
        if (CMidi* pMidi = MidiOf(pInstrument)) {
            if (!IsPlaying(pMidi)) {
                manager.RealizeMidiInstruments(pMidi);
                preview.m_pLentMidi = pMidi;
            }
            if (!manager.IsInstrumentRealized(pInstrument))
                preview.m_bRealizedAlone = manager.RealizeInstrument(pInstrument);
        } else {
            manager.RealizeInstrument(pInstrument);
        }
    }
    note.SetEnd(&preview.m_NoteEnd);
    pEngine->PlayDurationEvent(&note, bNoTimer);
}

void CMidiNotePlayer::PlayNote(int nPitch, ZAZ_DURATION nDuration, CMidiInstrument* pInstrument)
{
    PlayNote(nPitch, CMidi::GetMidiTime(kPreviewDivision, nDuration), pInstrument, false);
}

void CMidiNotePlayer::PlayNote(const CMidiNote* pNote)
{
    StopNote();
    if (pNote != nullptr && pNote->GetDuration() > 0)
        PlayNote(pNote->GetPitch(), pNote->GetDuration(), pNote->GetInstrument(), false);
}

void CMidiNotePlayer::StopNote()
{
    if (m_pPreview != nullptr)
        m_pPreview->StopNote();
    if (IMidiEngine* pEngine = GetMidiEngine())
        pEngine->EndSoundingEvent();
}

void CMidiNotePlayer::Release(CMidiNote& note)
{
    CMidiInstrument* pInstrument = note.GetInstrument();
    if (pInstrument == nullptr)
        return;
    Preview& preview = *Preview::s_pAlive;
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    if (CMidi* pMidi = MidiOf(pInstrument)) {
        // A playback that started meanwhile took the channels over: they are its until it stops.
        if (preview.m_pLentMidi == pMidi && !IsPlaying(pMidi))
            manager.UnrealizeMidiInstruments(pMidi);
        if (preview.m_bRealizedAlone)
            manager.UnrealizeInstrument(pInstrument);
    } else {
        manager.UnrealizeInstrument(pInstrument);
    }
    preview.m_bRealizedAlone = false;
    preview.m_pLentMidi = nullptr;
    note.SetInstrument(nullptr);
}

void CMidiNotePlayer::OnStopNote(CMidiNote* pNote)
{
    if (Preview::s_pAlive != nullptr && pNote == &Preview::s_pAlive->m_PlayedNote)
        Release(*pNote);
}

void CMidiNotePlayer::OnCloseMidi(CMidi* pMidi)
{
    if (pMidi == nullptr || MidiOf(GetPreviewInstrument()) != pMidi)
        return;
    if (IMidiEngine* pEngine = GetMidiEngine())
        pEngine->EndSoundingEvent();
    // An engine that has gone leaves the instrument to give back here.
    if (Preview::s_pAlive != nullptr)
        Release(Preview::s_pAlive->m_PlayedNote);
}

void CMidiNotePlayer::OnInstrumentGone(CMidiInstrument* pInstrument)
{
    if (pInstrument == nullptr || GetPreviewInstrument() != pInstrument)
        return;
    if (IMidiEngine* pEngine = GetMidiEngine())
        pEngine->EndSoundingEvent();
    if (Preview::s_pAlive != nullptr)
        Release(Preview::s_pAlive->m_PlayedNote);
}

IMidiNotePreview* CMidiNotePlayer::SetPreview(IMidiNotePreview* pPreview)
{
    IMidiNotePreview* pPrevious = m_pPreview;
    m_pPreview = pPreview;
    return pPrevious;
}

CMidiInstrument* CMidiNotePlayer::GetPreviewInstrument()
{
    return Preview::s_pAlive != nullptr ? Preview::s_pAlive->m_PlayedNote.GetInstrument() : nullptr;
}

const CMidiNote* CMidiNotePlayer::GetPlayedNote()
{
    return Preview::s_pAlive != nullptr ? &Preview::s_pAlive->m_PlayedNote : nullptr;
}

} // namespace vq
