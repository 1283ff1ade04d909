// The program change under a point of a line staff, on a score with its MIDI mirror: the one at
// that time goes to the event editor, or a new one is made there in a step of its own; each edit
// is one undo step that undo and redo take back and forth, Cancel leaves no trace, and the
// written file holds the program at its time and channel as mido reads it.

#include "MIDI/Events/MidiProgramChange.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Support/DravikFace.h"
#include "Support/MidiPlayDump.h"
#include "Support/MirroredScore.h"
#include "Support/ScoreContextFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t kStepInsertMidiEvent = 44181;
constexpr uint32_t kStepChangeMidiEvent = 44149;
constexpr int kCancel = -1;

// Plays the user of the MIDI event editor: sets the program (kCancel: cancels) as the editor
// does, in a step of the model's operator, and closes the step it was handed.
class ProgramEditorView : public ContextCanvasView
{
public:
    struct Call
    {
        CMidiTrackEvent* pEvent;
        CScoreOperator* pOperator;
        bool bOfferDelete;
        int nProgramShown;
    };

    void EditMidiTrackEvent(CMidi* pMidi, CMidiTrackEvent* pEvent, CScoreOperator* pOperator,
                            bool bOfferDelete) override
    {
        const auto* pProgram = dynamic_cast<const CMidiProgramChange*>(pEvent);
        calls.push_back({pEvent, pOperator, bOfferDelete, pProgram != nullptr ? pProgram->GetInstrumentType() : -1});
        if (nProgram == kCancel) {
            if (pOperator != nullptr)
                pOperator->CancelOperation();
            return;
        }
        CScoreOperator* pMidiOperator = pMidi->GetOperator();
        pMidiOperator->BeginOperation(kStepChangeMidiEvent);
        static_cast<CMidiProgramChange*>(pEvent)->OpChangeInstrumentKind(pMidiOperator, nProgram);
        pMidiOperator->FinishOperation();
        if (pOperator != nullptr)
            pOperator->FinishOperation();
    }

    int nProgram = kCancel;
    std::vector<Call> calls;
};

// The program changes of a written file as mido reads them: "tick pc channel program" lines.
std::string MidoProgramChanges(CMidi& midi)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vq-program-" + std::to_string(::getpid()) + ".mid")).string();
    const Bytes bytes = SmfBytes(midi);
    FILE* pFile = std::fopen(path.c_str(), "wb");
    if (pFile == nullptr)
        return {};
    std::fwrite(bytes.data(), 1, bytes.size(), pFile);
    std::fclose(pFile);
    std::istringstream dump(MidoDump(path, true));
    std::filesystem::remove(path);
    std::string out;
    for (std::string line; std::getline(dump, line);) {
        if (line.find(" pc ") != std::string::npos)
            out += line + "\n";
    }
    return out;
}

// Two parts of one staff and two 4/4 measures each, a half note at both halves of each measure;
// the first part's second measure starts with program 40. Laid out, painted once, the context on
// the first part's staff.
class ScoreContextProgramChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadDravikFace();
        // Unspaced: a point's time is checked as the share of the measure's time that the point
        // is of the measure's width, which holds while the events sit where their times put them.
        PlacedScoreBuilder builder;
        for (int part = 0; part < 2; ++part) {
            ScoreBuilder& grid = builder.AddPart(1, 2);
            grid.Time(0, 4, 4);
            for (int column = 0; column < 2; ++column) {
                grid.Width(column, 15000);
                grid.Chord(0, column, 0, 0, CDurationChunk::kHalf, 0, {kC4});
                grid.Chord(0, column, 16384, 0, CDurationChunk::kHalf, 0, {kE4});
            }
            if (part == 0)
                CProgramChangeChunk::Create(nullptr, grid.Measure(0, 1), grid.Generator().GetNewID(), 0, 0, 40);
            builder.PageTemplate(part, 77724, 100584);
        }
        m_mirrored = LoadMirrored(builder);
        m_mirrored->score->RearrangePages(nullptr);
        m_context = std::make_unique<CScoreContext>(m_mirrored->score.get(), &Operator(), &m_view);
        m_context->SetZoom(10.0);
        ASSERT_TRUE(m_context->Validate_Correct());
        PaintOnce(*m_context);
    }
    void TearDown() override { m_context.reset(); }

    CScoreOperator& Operator() { return m_mirrored->document->Operator(); }
    CUndoManager& History() { return m_mirrored->document->UndoManager(); }
    CMidi& Midi() { return m_mirrored->Midi(); }
    // The page-frame x of a share of a measure of the current line staff.
    int XAt(int nColumn, double dShare)
    {
        CZAZStaff* pStaff = m_context->GetCurrentStaff();
        int x = pStaff->GetStaffRect().left;
        for (int i = 0; i < nColumn; ++i)
            x += pStaff->GetMeasures()[static_cast<size_t>(i)]->GetCurrentWidth();
        return x + static_cast<int>(pStaff->GetMeasures()[static_cast<size_t>(nColumn)]->GetCurrentWidth() * dShare);
    }
    // The score's bytes and the mirror's file, after the layout the view runs after each edit.
    std::pair<Bytes, Bytes> State()
    {
        Settle(*m_mirrored);
        return {SaveScore(*m_mirrored->score), SmfBytes(Midi())};
    }

    std::unique_ptr<MirroredScore> m_mirrored;
    ContextSettings m_settings;
    ScopedPalettes m_palettes;
    ProgramEditorView m_view;
    std::unique_ptr<CScoreContext> m_context;
};

TEST_F(ScoreContextProgramChange, TheProgramChangeAtThePointIsEditedOrMadeThere)
{
    const int64_t q = Midi().GetDivision();
    const int64_t nSecond = Midi().GetPart(0)->GetSystem(1)->GetStartTime();
    ASSERT_EQ(nSecond, 4 * q);
    struct Case
    {
        const char* name;
        int nColumn;
        double dShare; // negative: left of every measure
        int64_t nTime;
        bool bCreated;
        bool bDefault;
        int nProgramShown; // the program the editor starts with
        uint32_t nStep;
    };
    const Case cases[] = {
        {"none after the program change of its own", 1, 0.5, nSecond + 2 * q, true, false, 40, kStepInsertMidiEvent},
        {"the program change of its own at the measure's start", 1, 0.0, nSecond, false, false, 40,
         kStepChangeMidiEvent},
        {"none in the middle of the first measure", 0, 0.5, 2 * q, true, false, 0, kStepInsertMidiEvent},
        {"left of every measure: the default one at 0", 0, -1.0, 0, false, true, 0, kStepChangeMidiEvent},
    };
    // The rows run one after the other on the same score.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = State();
        const int32_t nSteps = History().GetUndoStackLength();
        const int x = c.dShare < 0 ? XAt(0, 0.0) - 500 : XAt(c.nColumn, c.dShare);

        // Cancel: neither the score, the mirror nor the history changes.
        m_view.calls.clear();
        m_view.nProgram = kCancel;
        m_context->ProgramChange(x);
        ASSERT_EQ(m_view.calls.size(), 1u);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(History().GetUndoStackLength(), nSteps);

        m_view.calls.clear();
        m_view.nProgram = 33;
        m_context->ProgramChange(x);
        ASSERT_EQ(m_view.calls.size(), 1u);
        const ProgramEditorView::Call call = m_view.calls[0];
        auto* pProgram = dynamic_cast<CMidiProgramChange*>(call.pEvent);
        ASSERT_NE(pProgram, nullptr);
        EXPECT_EQ(pProgram->GetAbsTime(), c.nTime);
        EXPECT_EQ(pProgram->IsDefault(), c.bDefault);
        EXPECT_EQ(pProgram->GetTrack(), Midi().GetPart(0)->GetTrack(1)) << "the staff's track";
        EXPECT_EQ(call.pOperator != nullptr, c.bCreated) << "a step is left open only for a new one";
        EXPECT_EQ(call.bOfferDelete, !c.bCreated);
        EXPECT_EQ(call.nProgramShown, c.nProgramShown) << "the program in force at the time";
        ASSERT_EQ(History().GetUndoStackLength(), nSteps + 1);
        EXPECT_EQ(History().GetLastOperation()->GetNameID(), c.nStep);
        if (c.bCreated) {
            EXPECT_NE(pProgram->GetCorrespondingScoreProgramChange(), nullptr) << "saved with the score";
        }
        const int nChannel = pProgram->GetInstrument() != nullptr ? pProgram->GetInstrument()->GetChannel() : -1;
        const std::string line = std::to_string(c.nTime) + " pc " + std::to_string(nChannel) + " 33\n";
        EXPECT_NE(MidoProgramChanges(Midi()).find(line), std::string::npos) << line << MidoProgramChanges(Midi());

        const auto after = State();
        EXPECT_NE(after, before);
        for (int round = 1; round <= 2; ++round) {
            ASSERT_TRUE(History().Undo()) << round;
            const auto undone = State();
            EXPECT_TRUE(undone.first == before.first) << "score after undo " << round;
            EXPECT_TRUE(undone.second == before.second) << "mirror after undo " << round;
            ASSERT_TRUE(History().Redo()) << round;
            const auto redone = State();
            EXPECT_TRUE(redone.first == after.first) << "score after redo " << round;
            EXPECT_TRUE(redone.second == after.second) << "mirror after redo " << round;
        }
        m_context->ValidateIfStale();
    }
}

// A staff of a later part edits its own part's track, not the track that counting staves
// across the mirror would reach.
TEST_F(ScoreContextProgramChange, AStaffOfTheSecondPartReachesItsOwnTrack)
{
    const auto& pages = m_mirrored->score->GetPages();
    int nPage = 0;
    while (nPage < static_cast<int>(pages.size())
           && pages[static_cast<size_t>(nPage)]->GetPart() != m_mirrored->score->GetParts()[1])
        ++nPage;
    ASSERT_LT(nPage, static_cast<int>(pages.size()));
    m_context->SetCurrentPageIndex(nPage);
    ASSERT_TRUE(m_context->Validate_Correct());
    m_view.nProgram = 12;
    m_context->ProgramChange(XAt(1, 0.5));
    ASSERT_EQ(m_view.calls.size(), 1u);
    ASSERT_NE(m_view.calls[0].pEvent, nullptr);
    EXPECT_EQ(m_view.calls[0].pEvent->GetTrack(), Midi().GetPart(1)->GetTrack(1));
    EXPECT_EQ(m_view.calls[0].pEvent->GetAbsTime(), 6 * Midi().GetDivision());
}

} // namespace
} // namespace vq::test
