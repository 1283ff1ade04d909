// A take recorded into a MIDI document's track through a state that keeps its record state (the
// program's states do not: recording is not offered): the document's play switch with a view
// armed starts it, and again stops it, quantises the take to the snap grid and disarms; undo
// through the document's history gives the model of before.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Playback/Engine/MidiRecState.h"
#include "Playback/Engine/RecordKeepingState.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Support/DrumsAndPianoSmf.h"
#include "Support/MidiModelDump.h"
#include "UI/MidiViews/MidiPerTrackView.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <vector>

namespace vq::test {
namespace {

class ArmedView : public CMidiPerTrackView
{
public:
    explicit ArmedView(CMidiTrack* pTrack) : m_pTrack(pTrack) {}
    CMidiTrack* GetDisplayedTrack() const override { return m_pTrack; }
    void SetDisplayedTrack(CMidiTrack* pTrack) override { m_pTrack = pTrack; }

private:
    CMidiTrack* m_pTrack;
};

using MidiRecordTakeTest = MidiViewsFixture;

TEST_F(MidiRecordTakeTest, ThePlaySwitchRecordsIntoTheArmedTrackAndItsStopQuantisesTheTake)
{
    const std::string path = PathOf("take.mid");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const Bytes bytes = DrumsAndPiano();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    ASSERT_NE(pMidi, nullptr);
    CMidiTrack* pTrack = pMidi->GetPart(0)->GetTrack(1);
    pMidi->SetNoteSnap(22404);
    const int64_t nGrid = pMidi->GetSnapDuration();
    ASSERT_GT(nGrid, 3);
    const std::string before = DumpMidiModel(*pMidi);
    auto* pState = new RecordKeepingState(pMidi);
    pMidi->SetState(pState);
    ArmedView view(pTrack);
    pDocument->m_pRecordView = &view;

    pDocument->OnPlayOnOff();
    ASSERT_NE(pState->GetRecState(), nullptr);
    EXPECT_EQ(pState->GetRecState()->GetRecordingTracks(), std::vector<CMidiTrack*>{pTrack});
    pState->OnStartRec(kRecordRealTime);
    CMidiPlayback::GetInstance().Start();
    ASSERT_TRUE(pMidi->IsRecording());
    // A note a little after bar 3 and a little short of a grid step, on a channel of its own.
    const int64_t nStart = 2 * kDrumsBar + nGrid + 1;
    pState->GetRecState()->ProcessEvent(nStart, 0x333C90);
    pState->GetRecState()->ProcessEvent(nStart + 2 * nGrid - 1, 0x3C80);

    pDocument->OnPlayOnOff();
    EXPECT_FALSE(pMidi->IsRecording());
    EXPECT_EQ(pDocument->m_pRecordView, nullptr) << "disarmed";
    std::vector<const CMidiNote*> recorded;
    for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure())
        for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents())
            if (const auto* pNote = dynamic_cast<const CMidiNote*>(pEvent); pNote && pNote->GetVelocity() == 0x33)
                recorded.push_back(pNote);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]->GetAbsTime() % nGrid, 0) << recorded[0]->GetAbsTime();
    EXPECT_EQ(recorded[0]->GetDuration() % nGrid, 0) << recorded[0]->GetDuration();

    // The take, then its quantising: two steps back to the model of before.
    CUndoManager* pHistory = pMidi->GetOperator()->GetUndoManager();
    ASSERT_NE(pHistory, nullptr);
    ASSERT_TRUE(pHistory->Undo());
    ASSERT_TRUE(pHistory->Undo());
    EXPECT_EQ(DumpMidiModel(*pMidi), before);
}

} // namespace
} // namespace vq::test
