/*
 * Checks that an instrument's values are resolved through whatever it is tied to: the template of
 * a score staff, the other instruments on its channel, or the tracks whose events play on it. The
 * template test links a score and a document by hand, while the test of realised instruments goes
 * through one shared manager. Controls turns a measure into short strings, so that the last test
 * can compare the events an edit left behind.
 */
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/MidiTestInstruments.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

// The control events of a measure as "number=display value@offset".
std::vector<std::string> Controls(const CMidiMeasure& measure)
{
    // A controller 7 with value 20 << 7 at offset 50 reads as "7=20@50"; notes and other events
    // fail the cast and are left out.
    std::vector<std::string> items;
    for (const CMidiTrackEvent* pEvent : measure.GetEvents()) {
        if (const auto* pControl = dynamic_cast<const CMidiControlEvent*>(pEvent))
            items.push_back(std::to_string(pControl->GetControllerNumber()) + "="
                            + std::to_string(pControl->GetDisplayValue()) + "@" + std::to_string(pControl->GetTime()));
    }
    return items;
}

// Template 9 of the built-in voice table: a nylon guitar, sounding an octave lower.
constexpr int kGuitarTemplate = 9;

TEST(MidiInstrumentTemplates, ValuesEqualToTheStaffTemplateAreStoredAsItsMarker)
{
    test::WholeScoreBuilder whole;
    whole.AddPart(1, 1);
    CScore& score = whole.Finish();
    CStaff* pStaff = score.GetParts()[0]->GetSystemManager()->GetStaffRef(0);
    ASSERT_TRUE(pStaff->SetTemplateIndexDirect(kGuitarTemplate));
    ASSERT_TRUE(pStaff->GetInstrumentTemplate().has_value());
    ASSERT_EQ(pStaff->GetInstrumentTemplate()->transposition, -12);
    MidiTestDocument document;
    CMidiInstrument* pInstrument = document.GetInstrumentList()->MakeInstrument();
    pInstrument->SetCorrespondingScoreStaff(pStaff, 0);

    // The template gives -12 too, so the marker is stored, and reading resolves it back to -12
    // through the staff. 0 differs from the template and is stored as itself.
    pInstrument->SetTransposition(-12);
    EXPECT_EQ(pInstrument->GetOwnTransposition(), CMidiInstrument::kTemplateTransposition);
    EXPECT_EQ(pInstrument->GetTransposition(), -12);
    pInstrument->SetTransposition(0);
    EXPECT_EQ(pInstrument->GetOwnTransposition(), 0);

    // A copy holds what the staff gave, without the staff.
    pInstrument->SetTransposition(-12);
    const std::unique_ptr<CMidiInstrument> pCopy(pInstrument->Clone());
    EXPECT_EQ(pCopy->GetCorrespondingScoreStaff(), nullptr);
    EXPECT_EQ(pCopy->GetTransposition(), -12);
    // Without a staff there is no template to resolve the marker with, so the copy stores the
    // plain -12.
    EXPECT_EQ(pCopy->GetOwnTransposition(), -12);
    EXPECT_EQ(pCopy->GetBasicInstrument(), pStaff->GetInstrumentTemplate()->program);

    // The colour: by the score's choice the template's, the voice's, or black.
    IPropertiesOwner* pProperties = score.GetDocProperties();
    ASSERT_NE(pProperties, nullptr);
    // The document's hidden item that says how the MIDI views colour a score's notes.
    pProperties->InitializeHiddenProperties(false);
    pProperties->CreateItem_int(160, false, 2);
    // Value 2 of the item chooses the template's colour, and 3, set below, gives black. The check
    // against 0 keeps the two from being mistaken for each other.
    EXPECT_EQ(pInstrument->GetColor(), pStaff->GetInstrumentTemplate()->colour);
    EXPECT_NE(pInstrument->GetColor(), 0u);
    pProperties->SetHiddenPropertyValue_int(160, 3);
    EXPECT_EQ(pInstrument->GetColor(), 0u);
    EXPECT_EQ(pStaff->GetInstrument(0), pInstrument);
    pInstrument->SetCorrespondingScoreStaff(nullptr, -1);
    EXPECT_EQ(pStaff->GetInstrument(0), nullptr) << "the staff lets go of an instrument that leaves it";

    pInstrument->SetChannel(2);
    EXPECT_EQ(pInstrument->GetColor(), 0x00FF00u) << "without a staff, the channel's colour";
    // Channel colours repeat after 16, so 17 takes the colour of 1.
    EXPECT_EQ(CMidiInstrumentManager::GetChannelColor(17), CMidiInstrumentManager::GetChannelColor(1));
}

TEST(MidiInstrumentManagerUpdates, RealizedInstrumentsOfOneChannelStayInStep)
{
    MidiTestDocument document;
    CMidiInstrument* pFirst = test::MakeLockedInstrument(document, 4, 10);
    CMidiInstrument* pSecond = test::MakeLockedInstrument(document, 4, 20);
    CMidiInstrument* pAside = test::MakeLockedInstrument(document, 4, 30);
    CMidiInstrumentManager& manager = CMidiInstrumentManager::GetInstance();
    // Once realised, pFirst and pSecond share the values of channel 4, so what is set on one is
    // read back through the other. pAside is on the same channel but stays out.
    manager.RealizeInstrument(pFirst);
    manager.RealizeInstrument(pSecond);

    pFirst->SetPan(30);
    pFirst->SetVolume(90);
    pFirst->SetTransposition(-2);
    pFirst->SetCurrentInstrument(5);
    EXPECT_EQ(pSecond->GetPan(), 30);
    EXPECT_EQ(pSecond->GetVolume(), 90);
    EXPECT_EQ(pSecond->GetTransposition(), -2);
    EXPECT_EQ(pSecond->GetCurrentInstrument(), 5);
    EXPECT_FALSE(pSecond->IsPanSet()) << "read back, not set by the user";
    EXPECT_EQ(pAside->GetPan(), 64) << "an instrument that is not realised keeps its own";
    EXPECT_EQ(pAside->GetCurrentInstrument(), 30);

    // A reset tells the channel as well.
    pSecond->ResetVolume(nullptr, 0);
    EXPECT_EQ(pFirst->GetVolume(), 100);

    // The manager is shared and outlives the document, so both instruments are taken out of it
    // before the document goes.
    manager.UnrealizeInstrument(pFirst);
    manager.UnrealizeInstrument(pSecond);

    // A program change of an instrument that is not realised assigns the document again.
    CMidiInstrument* pLoose = document.GetInstrumentList()->MakeInstrument();
    // This one is not locked, so the assignment may move it away from channel 12. Its usage count
    // is raised by hand in place of an event and lowered again at the end.
    pLoose->SetChannel(12);
    pLoose->IncUsageCount();
    pLoose->SetCurrentInstrument(3);
    EXPECT_NE(pLoose->GetChannel(), 12);
    pLoose->DecUsageCount();
}

TEST(MidiInstrumentManagerUpdates, AControllerAtATimeOnEveryTrackThatUsesTheInstrument)
{
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(2, 2);
    CMidiInstrument* pInstrument = test::MakeLockedInstrument(document, 3, 0);
    CMidiMeasure* pWithControl = pPart->GetSystem(0)->GetMeasure(1);
    CMidiControlEvent* pControl = test::MakeControl(document.Midi().GenID(), 7, 100 << 7, 100);
    pWithControl->InsertEvent(pControl);
    pControl->SetInstrument(pInstrument);
    // Track 1 uses the instrument in the first system and track 2 only in the second, yet both
    // count as users whatever time is edited. Track 0 has no event that plays on it.
    auto* pNote = new CMidiNote(document.Midi().GenID(), 60, 100, 0, 10);
    pPart->GetSystem(1)->GetMeasure(2)->InsertEvent(pNote);
    pNote->SetInstrument(pInstrument);
    const int64_t nTime = pPart->GetSystem(1)->GetStartTime() + 50;

    // At time 100 track 1 has a controller 7, which changes from 100 to 40 in place; track 2 has
    // none there and gets a new event.
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pInstrument->OpSetControlAtTime(&op, 100, 7, 40 << 7); },
        "the event at the time, and a new one on the other track");
    EXPECT_EQ(pControl->GetDisplayValue(), 40);
    EXPECT_EQ(Controls(*pPart->GetSystem(0)->GetMeasure(2)), (std::vector<std::string>{"7=40@100"}));

    // The time lies 50 into the second system, where neither track has a controller 7, so each
    // gets a new one at offset 50 of its own measure.
    test::ExpectUndoRedoDump(
        document, [&](CScoreOperator& op) { pInstrument->OpSetControlAtTime(&op, nTime, 7, 20 << 7); },
        "new events where no track has one at the time");
    EXPECT_EQ(pControl->GetDisplayValue(), 40) << "an event before the time stays";
    EXPECT_EQ(Controls(*pPart->GetSystem(1)->GetMeasure(1)), (std::vector<std::string>{"7=20@50"}));
    EXPECT_EQ(Controls(*pPart->GetSystem(1)->GetMeasure(2)), (std::vector<std::string>{"7=20@50"}));

    // An instrument of no document changes nothing and opens nothing.
    CMidiInstrument loose;
    const int32_t nSteps = document.UndoManager().GetUndoStackLength();
    loose.OpSetControlAtTime(&document.Operator(), 100, 7, 1);
    EXPECT_EQ(document.UndoManager().GetUndoStackLength(), nSteps);
}

} // namespace
} // namespace vq
