// The event list's cell values: how each kind parses and shows its text, which editor it asks
// for with which items, how it reads the editor back, and the one undo step that writes it into
// its event.

#include "MIDI/Events/MidiParam.h"
#include "MIDI/Events/MidiEvent.h"
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Events/MidiTempo.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Rect.h"
#include "Score/Setup/MidiInstruments.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Support/MidiTestDocument.h"
#include "Support/MidiTestEvents.h"
#include "Support/MidiTestInstruments.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq {
namespace {

using test::MidiTestDocument;

// The display settings the parameters read: velocities as percent (1283 = 0) or numbers, times
// as measure:beat:tick or ticks (1282 = 1), and the four voice colours.
class ParamSettings : public IPropertiesOwner
{
public:
    // The four colours differ from one another, so a voice that took another voice's colour would
    // fail the staff track test.
    static constexpr uint32_t kVoiceColors[4] = {0x112233, 0x445566, 0x778899, 0xAABBCC};

    // Takes the place of the global properties owner from construction to destruction, so a test
    // must have one alive while it parses or formats a value.
    ParamSettings(bool bPercent, bool bTicks)
    {
        InitializeProperties(false);
        for (uint32_t v = 0; v < 4; ++v)
            CreateItem_dword(CMidiChannelParam::kFirstVoiceColorProperty + v, false, kVoiceColors[v]);
        InitializeHiddenProperties(false);
        // The two switches run opposite ways: percent display is stored as 0, tick display as 1.
        CreateItem_int(1283, false, bPercent ? 0 : 1);
        CreateItem_int(CMidiPart::kTickModeProperty, false, bTicks ? 1 : 0);
        // Keeping the previous owner lets instances nest. They must be destroyed in the reverse
        // order of their creation, or m_pApp would be left pointing at one that is gone.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~ParamSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// An editor as the event list's three controls answer.
struct TestParamControl : public IMidiParamControl
{
    MidiParamControlKind nKind = kMidiParamComboControl;
    // -1 means that nothing is chosen. A combo value refuses it and keeps the value it had.
    int nSelected = -1;
    CString strText;

    MidiParamControlKind GetControlKind() const override { return nKind; }
    int GetSelectedIndex() const override { return nSelected; }
    CString GetControlText() const override { return strText; }
};

// The channel column answers only to the colour combo kind in these tests, so its cases pass the
// kind; the other lists use the default.
TestParamControl Combo(int nSelected, MidiParamControlKind nKind = kMidiParamComboControl)
{
    TestParamControl control;
    control.nKind = nKind;
    control.nSelected = nSelected;
    return control;
}

// The selection stays at -1, so the text is the only answer this editor can give.
TestParamControl Edit(const char* pszText)
{
    TestParamControl control;
    control.nKind = kMidiParamEditControl;
    control.strText = pszText;
    return control;
}

// Four bars of 4/4 at 120 ticks a quarter; a half note of middle C on channel 2 in the second
// bar, a program change (73) on channel 9, a key signature of three flats in minor and a 6/8
// time signature.
struct ParamFixture
{
    // Members are initialised in the order they are declared. The document has to come first,
    // because the part and both instruments are made from it.
    MidiTestDocument document;
    CMidiPart* pPart = document.AddPart(4, 1);
    // The instruments give the events their channels, counted from 0: 2 for the note and 9 for the
    // program change.
    CMidiInstrument* pPiano = test::MakeLockedInstrument(document, 2);
    CMidiInstrument* pDrums = test::MakeLockedInstrument(document, 9, 73);
    CMidiNote* pNote = nullptr;
    CMidiProgramChange* pProgram = nullptr;
    CMidiMetaKeySignature* pKey = nullptr;
    CMidiTimeSignature* pTime = nullptr;

    ParamFixture()
    {
        CScoreOperator& op = document.Operator();
        // GetSystem counts bars from 0 and GetMeasure picks the track, so this is the second bar
        // of track 1.
        CMidiMeasure* pBar2 = pPart->GetSystem(1)->GetMeasure(1);
        // Event times are relative to the bar. A 4/4 bar holds 4 * 120 = 480 ticks, so time 0 here
        // is tick 480 of the part, and 240 ticks are two quarters.
        pNote = CMidiNote::OpInsert(&op, pBar2, pPiano, 0, 240, 60, 64);
        pProgram = CMidiProgramChange::OpInsert(&op, pBar2, pDrums, 120, false, 73);
        CMidiMeasure* pTempo = pPart->GetSystem(2)->GetMeasure(0);
        // The key and time signatures go into measure 0 of their bars, apart from the notes in
        // measure 1. Flats count as negative, so -3 is three flats.
        pKey = CMidiMetaKeySignature::OpInsert(&op, pTempo, 0, -3, CMidiMetaKeySignature::kMinor);
        CMidiTimeSignatureData sixEight;
        sixEight.nNumerator = 6;
        sixEight.nDenominator = 8;
        pTime = CMidiTimeSignature::OpInsert(&op, pPart->GetSystem(3)->GetMeasure(0), 0, sixEight);
    }
};

TEST(MidiParam, TextsParseAndShowAsTheCellsRead)
{
    ParamFixture f;
    using Make = std::function<std::unique_ptr<CMidiParam>()>;
    // The second argument is the starting value. A refused text must leave it in place, so "abc"
    // still shows 5, while an empty text is accepted as 0.
    const Make number = [] { return std::make_unique<CMidiNumericParam>(CString(), 5, nullptr, 5, 10); };
    const Make seconds = [] {
        // Numbers outside 0 to 59 are accepted and then clamped, not refused: "75" passes IsValid
        // and shows 59.
        return std::make_unique<CMidiNumericBoundParam>(CString(), 10, 0, 59, nullptr, 6, 10, 0);
    };
    const Make velocity = [] {
        // Property 1283 decides how the cell reads. The value 64 of 127 is 50.4 percent, shown as
        // "50 %"; without percent the same value shows as "64".
        return std::make_unique<CMidiNumericBoundParam>(CString(), 64, 0, 127, nullptr, 5, 10, 1283);
    };
    // Positions count bars and beats from 1, so the note at tick 480 reads "2:1:0000" and bar 0 is
    // refused.
    const Make time = [&] { return f.pNote->GetParam(CMidiTrackEvent::kParamTime); };
    // Lengths count bars and beats from 0, unlike positions: 240 ticks read "0:2:0000", and "0:2"
    // is a valid entry although "0:1:0" is no valid time.
    const Make duration = [&] { return f.pNote->GetParam(CMidiTrackEvent::kParamDuration); };
    const Make bytes = [] {
        const uint8_t data[] = {0xF0, 0x01};
        // The shown text puts a space after each byte, the last one included. Lower case digits
        // are refused and leave the two starting bytes.
        return std::make_unique<CMidiHexDataParam>(CString(), 2, data, nullptr, 5, -1);
    };
    struct Case
    {
        const char* pszName;
        // Points at a factory instead of a parameter, so that the parameter is made only after the
        // settings of its case are installed.
        const Make* pMake;
        bool bPercent;
        bool bTicks;
        // Null: only the text of the initial value.
        const char* pszText;
        bool bAccepted;
        const char* pszShown;
    };
    const Case cases[] = {
        {"a sign", &number, false, false, "+7", true, "7"},
        {"trailing letters", &number, false, false, "12abc", true, "12"},
        {"no number", &number, false, false, "abc", false, "5"},
        {"empty", &number, false, false, "", true, "0"},
        {"percent shown", &velocity, true, false, nullptr, true, "50 %"},
        {"percent typed", &velocity, true, false, "100", true, "100 %"},
        {"percent off", &velocity, false, false, nullptr, true, "64"},
        {"above the bound", &seconds, false, false, "75", true, "59"},
        {"below the bound", &seconds, false, false, "-3", true, "0"},
        {"the second bar", &time, false, false, "2:1:0", true, "2:1:0000"},
        {"bar 0", &time, false, false, "0:1:0", false, "2:1:0000"},
        {"a lone bar", &time, false, false, "3", true, "3:1:0000"},
        {"ticks", &time, false, true, "1000", true, "1000"},
        {"two beats", &duration, false, false, "0:2", true, "0:2:0000"},
        {"a bar", &duration, false, false, "1:0:0", true, "1:0:0000"},
        {"a negative count", &duration, false, false, "0:-1", false, "0:2:0000"},
        {"duration in ticks", &duration, false, true, "90", true, "90"},
        {"bytes shown", &bytes, false, false, nullptr, true, "F0 01 "},
        {"three bytes", &bytes, false, false, "F0 7E 7F", true, "F0 7E 7F "},
        {"lower case", &bytes, false, false, "f0", false, "F0 01 "},
        {"no bytes", &bytes, false, false, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ParamSettings settings(c.bPercent, c.bTicks);
        // A fresh parameter for each case keeps the cases independent; otherwise "no number" would
        // show the 12 left by the case before it, not 5.
        std::unique_ptr<CMidiParam> pParam = (*c.pMake)();
        ASSERT_NE(pParam, nullptr);
        if (c.pszText) {
            // IsValid is asked before Set, and both must give the same answer, because an editor
            // may check a text without storing it.
            EXPECT_EQ(pParam->IsValid(c.pszText), c.bAccepted);
            EXPECT_EQ(pParam->Set(c.pszText), c.bAccepted);
        }
        EXPECT_EQ(pParam->GetString().ToStdString(), c.pszShown);
    }
    // The owners made in the loop are gone by now. What follows checks the stored numbers, which
    // the shown text alone does not prove.
    ParamSettings settings(false, false);
    auto pVelocity = velocity();
    auto* pBound = static_cast<CMidiNumericBoundParam*>(pVelocity.get());
    {
        // Percent display is needed only while "100" is parsed. The block then restores the plain
        // settings, and the stored 127 does not depend on them.
        ParamSettings percent(true, false);
        pBound->Set("100");
    }
    EXPECT_EQ(pBound->GetValue(), 127) << "100 % is the maximum";
    auto pTime = time();
    pTime->Set("2:1:0");
    // (2 - 1) * 480 + (1 - 1) * 120 + 0 = 480.
    EXPECT_EQ(static_cast<CMidiTimeParam*>(pTime.get())->GetValue(), 480) << "the start of the second bar";
    auto pDuration = duration();
    pDuration->Set("0:2");
    // 0 * 480 + 2 * 120 = 240, with the omitted ticks taken as 0.
    EXPECT_EQ(static_cast<CMidiDurationParam*>(pDuration.get())->GetValue(), 240) << "two quarters";
}

// The index in a list is not always the value. Pitch, key, numerator and denominator each convert
// it, while channel, program and tonality use it unchanged, so the table gives the chosen index
// and the expected value separately.
TEST(MidiParam, EachComboListsItsChoicesAndTakesTheChosenOne)
{
    ParamFixture f;
    // Program names depend on the name set of the score, so the expected list below is built from
    // the same set.
    f.document.SetScoreNameSet(true, INSTR_MT32);
    ParamSettings settings(false, false);
    auto* pControl = test::MakeControl(f.document.Midi().GenID(), 10, 20);
    pControl->SetInstrument(f.pDrums);
    // No score measure stands behind this bar, so the channel column offers 16 channels instead of
    // four voices.
    f.pPart->GetSystem(0)->GetMeasure(1)->InsertEvent(pControl);

    std::vector<CMidiParamControlItem> pitches;
    // The list runs from high to low, so the index is 127 - pitch: pitch 60 is selected at 67, and
    // the last item, 127, gives pitch 0.
    for (int n = 127; n >= 0; --n)
        pitches.push_back({CMidiNote::GetReadableNote(n), 0});
    std::vector<CMidiParamControlItem> channels;
    for (int n = 0; n < 16; ++n) {
        CMidiParamControlItem item{CString(), CMidiInstrumentManager::GetChannelColor(n)};
        // The list counts channels from 1 but the cell shows the stored number: channel 9 is
        // listed as " 10" and shown as "9".
        item.strText.Format(" %2u", unsigned(n + 1));
        channels.push_back(item);
    }
    std::vector<CMidiParamControlItem> programs;
    for (int n = 0; n < 128; ++n)
        programs.push_back({CMidiInstruments::GetInstrName(n, INSTR_MT32), 0});
    // If both sets gave program 0 the same name, that item could not tell which set the list came
    // from.
    ASSERT_NE(programs[0].strText.ToStdString(), CMidiInstruments::GetInstrName(0, INSTR_GENERAL_MIDI).ToStdString())
        << "the set must show";
    std::vector<CMidiParamControlItem> keys;
    // The index is the key plus 7: three flats, -3, sit at 4, and index 14 gives seven sharps, 7.
    for (const char* psz :
         {"7 b", "6 b", "5 b", "4 b", "3 b", "2 b", "1 b", "C", "1 #", "2 #", "3 #", "4 #", "5 #", "6 #", "7 #"})
        keys.push_back({psz, 0});
    std::vector<CMidiParamControlItem> beats;
    // The numerators start at 1, so 6 is selected at index 5 and index 2 gives 3.
    for (int n = 1; n <= 32; ++n)
        beats.push_back({CString(std::to_string(n).c_str()), 0});
    std::vector<CMidiParamControlItem> values;
    // Item i stands for 2 to the power i, but the parameter holds the denominator itself: 8 is
    // found at index 3, and index 1 gives 2.
    for (const char* psz : {"1", "2", "4", "8", "16", "32", "64"})
        values.push_back({psz, 0});

    struct Case
    {
        const char* pszName;
        CMidiTrackEvent* pEvent;
        int nIndex;
        MidiParamControlKind nKind;
        const std::vector<CMidiParamControlItem>* pItems;
        int nSelection;
        const char* pszShown;
        int nChosen;
        int64_t nValue;
    };
    const std::vector<CMidiParamControlItem> tonalities = {{"major", 0}, {"minor", 0}};
    const Case cases[] = {
        {"pitch, the last item", f.pNote, 4, kMidiParamComboControl, &pitches, 67, "60", 127, 0},
        {"channel of a file's track", pControl, 1, kMidiParamColorComboControl, &channels, 9, "9", 3, 3},
        {"program", f.pProgram, 5, kMidiParamComboControl, &programs, 73, "73", 5, 5},
        {"key", f.pKey, 5, kMidiParamComboControl, &keys, 4, "3 b", 14, 7},
        {"tonality", f.pKey, 6, kMidiParamComboControl, &tonalities, 1, "minor", 0, 0},
        {"numerator of 6/8", f.pTime, 5, kMidiParamComboControl, &beats, 5, "6", 2, 3},
        {"denominator of 6/8", f.pTime, 6, kMidiParamComboControl, &values, 3, "8", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CMidiParam> pParam = c.pEvent->GetParam(c.nIndex);
        ASSERT_NE(pParam, nullptr);
        EXPECT_EQ(pParam->GetControlKind(), c.nKind);
        EXPECT_EQ(pParam->GetAllowedChars().ToStdString(), "");
        const std::vector<CMidiParamControlItem> items = pParam->GetControlItems();
        ASSERT_EQ(items.size(), c.pItems->size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].strText.ToStdString(), (*c.pItems)[i].strText.ToStdString()) << "item " << i;
            EXPECT_EQ(items[i].nColor, (*c.pItems)[i].nColor) << "item " << i;
        }
        EXPECT_EQ(pParam->GetControlSelection(), c.nSelection);
        EXPECT_EQ(pParam->GetString().ToStdString(), c.pszShown);
        TestParamControl chosen = Combo(c.nChosen, c.nKind);
        EXPECT_TRUE(pParam->UpdateFromControl(&chosen));
        // The cast is unchecked, so an event column added to the table has to return a parameter
        // derived from CMidiNumericParam.
        EXPECT_EQ(static_cast<CMidiNumericParam*>(pParam.get())->GetValue(), c.nValue);
        TestParamControl none = Combo(-1, c.nKind);
        EXPECT_FALSE(pParam->UpdateFromControl(&none)) << "nothing chosen";
        // A refused answer must not disturb the value taken just before it.
        EXPECT_EQ(static_cast<CMidiNumericParam*>(pParam.get())->GetValue(), c.nValue);
    }
}

TEST(MidiParam, AStaffTrackOffersFourVoicesInTheirColours)
{
    // Declared first and so destroyed last: the voice colours stay readable for as long as the
    // mirrored score and its parameters exist.
    ParamSettings settings(false, false);
    test::WholeScoreBuilder builder;
    test::ScoreBuilder& grid = builder.AddPart(1, 1);
    grid.Time(0, 4, 4);
    grid.Chord(0, 0, 1000, 0, CDurationChunk::kWhole, 0, {test::kC4});
    std::unique_ptr<test::MirroredScore> mirrored = test::LoadMirrored(builder);
    const CMidiTrack* pTrack = mirrored->Midi().GetPart(0)->GetTrack(1);
    CMidiTrackEvent* pNote = pTrack->GetNextEvent(nullptr, CMidiTrackEvent::kNoteOn, 0);
    ASSERT_NE(pNote, nullptr);
    std::unique_ptr<CMidiParam> pParam = pNote->GetParam(CMidiTrackEvent::kParamChannel);
    // The class of the parameter is itself in question here, so the cast is checked before voice
    // mode is asked.
    auto* pChannel = dynamic_cast<CMidiChannelParam*>(pParam.get());
    ASSERT_NE(pChannel, nullptr);
    EXPECT_TRUE(pChannel->IsVoiceMode());
    const std::vector<CMidiParamControlItem> items = pChannel->GetControlItems();
    ASSERT_EQ(items.size(), 4u);
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_EQ(items[v].strText.ToStdString(), "  " + std::to_string(v + 1));
        EXPECT_EQ(items[v].nColor, ParamSettings::kVoiceColors[v]);
    }
    // Voices run from 0 to 3. Index 9 would be a valid channel in a file's track, but here it is
    // clamped to 3.
    TestParamControl beyond = Combo(9, kMidiParamColorComboControl);
    pChannel->UpdateFromControl(&beyond);
    EXPECT_EQ(pChannel->GetValue(), 3) << "a voice stays a voice";
}

TEST(MidiParam, EditorsComeFromTheInstalledFactoryAndAnswerThroughIt)
{
    ParamFixture f;
    ParamSettings settings(false, false);
    std::unique_ptr<CMidiParam> pPitch = f.pNote->GetParam(CMidiTrackEvent::kParamPitch);
    EXPECT_EQ(pPitch->CreateControl(CRect(0, 0, 40, 12), nullptr, 7), nullptr) << "no factory installed";

    struct Factory : public IMidiParamControlFactory
    {
        // Pitches are listed downwards, so index 127 - 72 = 55 stands for pitch 72.
        TestParamControl control = Combo(127 - 72);
        CMidiParam* pMade = nullptr;
        unsigned int nID = 0;
        // The address of the control serves as the window handle. It is only compared, never used
        // as a real window, so the test needs no window system.
        CWnd* Window() { return reinterpret_cast<CWnd*>(&control); }
        CWnd* CreateParamControl(CMidiParam* pParam, const CRect&, CWnd*, unsigned int nControlID) override
        {
            pMade = pParam;
            nID = nControlID;
            return Window();
        }
        // Any other window yields null, which UpdateFromControl must report as a failure without
        // reading anything.
        IMidiParamControl* GetParamControl(CWnd* pWnd) override { return pWnd == Window() ? &control : nullptr; }
    } factory;
    InstallMidiParamControlFactory(&factory);
    CWnd* pWnd = pPitch->CreateControl(CRect(0, 0, 40, 12), nullptr, 7);
    EXPECT_EQ(pWnd, factory.Window());
    EXPECT_EQ(factory.pMade, pPitch.get());
    EXPECT_EQ(factory.nID, 7u);
    EXPECT_TRUE(pPitch->UpdateFromControl(pWnd));
    EXPECT_EQ(static_cast<CMidiPitchParam*>(pPitch.get())->GetValue(), 72);
    int nOther = 0;
    EXPECT_FALSE(pPitch->UpdateFromControl(reinterpret_cast<CWnd*>(&nOther))) << "a window of no editor";
    // The factory is a local object while its installed pointer is global, so it has to be removed
    // before the test ends.
    InstallMidiParamControlFactory(nullptr);
    // With -1 as the last argument the five letters of "words" are taken whole; a limit of 2 there
    // would cut the text to two characters.
    CMidiStringParam text(CString(), "a", nullptr, 5, -1);
    EXPECT_EQ(text.GetControlKind(), kMidiParamEditControl);

    // A combo value takes no typed text, an edit value no choice.
    TestParamControl typed = Edit("40");
    EXPECT_FALSE(pPitch->UpdateFromControl(&typed));
    CMidiNumericParam number(CString(), 0, nullptr, 5, 10);
    EXPECT_TRUE(number.UpdateFromControl(&typed));
    EXPECT_EQ(number.GetValue(), 40);
    TestParamControl letters = Edit("abc");
    EXPECT_FALSE(number.UpdateFromControl(&letters));
    // The cast picks the overload that takes an editor; a bare nullptr would fit the window
    // overload just as well.
    EXPECT_FALSE(text.UpdateFromControl(static_cast<IMidiParamControl*>(nullptr)));
    TestParamControl words = Edit("words");
    EXPECT_TRUE(text.UpdateFromControl(&words));
    EXPECT_EQ(text.GetString().ToStdString(), "words");
}

// Each case follows the path of a cell edit: fetch the parameter, read the editor into it, write
// it to the event inside one operation, then compare the document across undo and redo.
TEST(MidiParam, AnEditedValueGoesIntoItsEventAsOneUndoStep)
{
    ParamFixture f;
    ParamSettings settings(false, false);
    // Undo may give an event back as a new object: each case looks its event up.
    const std::function<CMidiTrackEvent*()> note = [&] { return f.pPart->GetSystem(1)->GetMeasure(1)->GetEvent(0); };
    const std::function<CMidiTrackEvent*()> program = [&] {
        return f.pPart->GetTrack(1)->GetNextEvent(nullptr, CMidiTrackEvent::kProgramChange, 0);
    };
    const std::function<CMidiTrackEvent*()> key = [&] { return f.pPart->GetSystem(2)->GetKeySignature(); };
    const std::function<CMidiTrackEvent*()> time = [&] { return f.pPart->GetSystem(3)->GetSignatureEvent(); };
    struct Case
    {
        const char* pszName;
        const std::function<CMidiTrackEvent*()>* pEvent;
        int nIndex;
        TestParamControl control;
    };
    // By the list orders above, these choices mean pitch 67, two sharps, major, a numerator of 3
    // and a denominator of 4. The text "1:1" is one bar and one beat, 480 + 120 = 600 ticks, so
    // the note then reaches past its own bar.
    const Case cases[] = {
        {"pitch", &note, 4, Combo(127 - 67)},
        {"duration", &note, 3, Edit("1:1")},
        {"channel", &note, 1, Combo(5, kMidiParamColorComboControl)},
        {"program", &program, 5, Combo(12)},
        {"key", &key, 5, Combo(9)},
        {"tonality", &key, 6, Combo(0)},
        {"numerator", &time, 5, Combo(2)},
        {"denominator", &time, 6, Combo(2)},
    };
    for (const Case& c : cases) {
        CMidiTrackEvent* pEvent = (*c.pEvent)();
        ASSERT_NE(pEvent, nullptr) << c.pszName;
        std::unique_ptr<CMidiParam> pParam = pEvent->GetParam(c.nIndex);
        ASSERT_NE(pParam, nullptr) << c.pszName;
        // The table is const but UpdateFromControl takes a pointer it may write through, so it
        // gets a copy.
        TestParamControl control = c.control;
        ASSERT_TRUE(pParam->UpdateFromControl(&control)) << c.pszName;
        test::ExpectUndoRedoDump(
            f.document,
            [&](CScoreOperator& op) {
                // The operation is opened before the write and finished after it, so all that the
                // edit changes is undone together. The same operation ID serves for each column.
                op.BeginOperation(CMidiTrackEvent::kChangeTimeOperationID);
                EXPECT_TRUE(pParam->UpdateInEvent(&op));
                op.FinishOperation();
                EXPECT_FALSE(pParam->HasChanged()) << "the value is the event's again";
            },
            c.pszName);
        // Takes the edit back, so that the next case starts from the fixture's values again.
        ASSERT_TRUE(f.document.UndoManager().Undo());
    }
    // The event is fetched anew, since the undos above may have replaced the object. Its parameter
    // holds the pitch it was read with, so there is nothing to write and the undo stack must not
    // grow.
    std::unique_ptr<CMidiParam> pSame = note()->GetParam(CMidiTrackEvent::kParamPitch);
    const int32_t nSteps = f.document.UndoManager().GetUndoStackLength();
    EXPECT_FALSE(pSame->UpdateInEvent(&f.document.Operator())) << "nothing changed";
    EXPECT_EQ(f.document.UndoManager().GetUndoStackLength(), nSteps);
}

} // namespace
} // namespace vq
