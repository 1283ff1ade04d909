// The score document's performance styles: its playback settings, the mirror's styles that
// follow them and the swing and random commands, on documents with a mirror of their own.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Groups/MidiPerformanceStyles.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Score/Model/Score/Score.h"
#include "Support/DravikFace.h"
#include "Support/FrameFixture.h"
#include "Support/MirroredScore.h"
#include "Support/ProgramSettings.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreWindow.h"
#include "UI/EMFFrame.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMdiSubWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t kCmdRandomizer = 32800;
constexpr uint32_t kCmdSwing = 32794;
constexpr auto kEighth = static_cast<ZAZ_DURATION>(CDurationChunk::kQuarter + 1);

class VelzaQuorn4DocStylesTest : public ::testing::Test
{
protected:
    VelzaQuorn4DocStylesTest()
    {
        LoadDravikFace();
        auto& part = m_builder.AddPart(1, 1, "Piano");
        part.Width(0, 15000);
        part.Time(0, 4, 4);
        // A beamed pair of eighths: what swing plays long-short.
        CStemChunk* pFirst = part.Chord(0, 0, 1000, 0, kEighth, 0, {kC4});
        CStemChunk* pSecond = part.Chord(0, 0, 2000, 0, kEighth, 0, {kE4});
        part.Beam(0, {pFirst, pSecond});
        m_builder.PageTemplate(0, 77724, 100584);
        m_builder.Finish();
        // Another test program's order may have made the action without the document's part.
        const VQQtAction* pAction = VQQtActionManager::Get()->GetAction(kCmdSwing);
        if (pAction == nullptr
            || std::none_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                            [](const auto& pBundle) { return pBundle->type == VQQtAction::kActiveDocument; }))
            CVelzaQuorn4Doc::RegisterActions();
    }
    void TearDown() override
    {
        for (auto& pDocument : m_documents)
            pDocument->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CVelzaQuorn4Doc* Keep(std::unique_ptr<CVelzaQuorn4Doc> pDocument)
    {
        pDocument->m_bAutoDelete = 0;
        m_documents.push_back(std::move(pDocument));
        return m_documents.back().get();
    }
    // A document holding the builder's score, without a MIDI model.
    CVelzaQuorn4Doc* ScoreOnly()
    {
        auto pDocument = std::make_unique<CVelzaQuorn4Doc>();
        pDocument->SetScore(std::unique_ptr<CScore>(m_builder.Score().Clone(pDocument.get(), nullptr)));
        return Keep(std::move(pDocument));
    }
    // A score document as the application makes it: the score and its own mirror.
    CVelzaQuorn4Doc* Mirrored()
    {
        CVelzaQuorn4Doc* pSource = ScoreOnly();
        CVelzaQuorn4Doc* pDocument = Keep(std::make_unique<CVelzaQuorn4Doc>());
        EXPECT_TRUE(pDocument->Clone(pSource, nullptr));
        EXPECT_TRUE(pDocument->HasMidi());
        return pDocument;
    }
    bool Open(CDocument* pDocument) { return OpenScoreWindow(m_mdi, pDocument) != nullptr; }
    static VQQtAction* Refreshed(uint32_t nID) { return RefreshedAction(nID); }
    // The play lengths of the staff's notes, in time order.
    static std::vector<int64_t> Lengths(CVelzaQuorn4Doc* pDocument)
    {
        std::vector<int64_t> lengths;
        CMidiTrack* pTrack = pDocument->GetMidi()->GetPart(0)->GetTrack(1);
        for (CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure; pMeasure = pMeasure->GetNextMeasure()) {
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents()) {
                if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent))
                    lengths.push_back(pNote->GetDuration());
            }
        }
        return lengths;
    }

    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    ProgramSettings m_settings;
    MdiFixture m_mdi;
    WholeScoreBuilder m_builder;
    std::vector<std::unique_ptr<CVelzaQuorn4Doc>> m_documents;
};

// The mirror's styles follow the four settings step by step; the random style is changed in
// place, and every group of the mirror holds the same style objects.
TEST_F(VelzaQuorn4DocStylesTest, UpdateMidiStylesFollowsThePlaybackSettings)
{
    CVelzaQuorn4Doc* pDocument = Mirrored();
    CMidi* pMidi = pDocument->GetMidi();
    const CMidiStylesGroup& trackStyles = pMidi->GetPart(0)->GetTrack(1)->GetStyles();
    ASSERT_EQ(Lengths(pDocument), (std::vector<int64_t>{60, 60}));
    struct Step
    {
        const char* name;
        bool bSwing;
        bool bRandom;
        int nTimeRange;
        int nVelocityRange;
        std::vector<int64_t> lengths;
    };
    const Step steps[] = {
        {"swing on", true, false, 5, 15, {80, 40}},
        {"random on too", true, true, 7, 20, {80, 40}},
        {"random ranges changed", true, true, 0, 30, {80, 40}},
        {"swing off", false, true, 0, 30, {60, 60}},
        {"both off", false, false, 0, 30, {60, 60}},
    };
    const CMidiStyle* pRandomBefore = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pDocument->SetPropertyValue_bool(CVelzaQuorn4Doc::kPropSwing, step.bSwing);
        pDocument->SetPropertyValue_bool(CVelzaQuorn4Doc::kPropRandom, step.bRandom);
        pDocument->SetPropertyValue_int(CVelzaQuorn4Doc::kPropRandomTimeRange, step.nTimeRange);
        pDocument->SetPropertyValue_int(CVelzaQuorn4Doc::kPropRandomVelocityRange, step.nVelocityRange);
        pDocument->UpdateMidiStyles();

        const CMidiStyle* pSwing = pMidi->GetStyles().GetStyle(kMidiSwingStyle);
        const auto* pRandom = dynamic_cast<const CMidiRandomStyle*>(pMidi->GetStyles().GetStyle(kMidiRandomStyle));
        EXPECT_EQ(pSwing != nullptr, step.bSwing);
        ASSERT_EQ(pRandom != nullptr, step.bRandom);
        EXPECT_EQ(trackStyles.GetStyle(kMidiSwingStyle), pSwing);
        EXPECT_EQ(trackStyles.GetStyle(kMidiRandomStyle), pRandom);
        if (pRandom != nullptr) {
            EXPECT_EQ(pRandom->GetTimeRange(), static_cast<uint32_t>(step.nTimeRange));
            EXPECT_EQ(pRandom->GetVelocityRange(), static_cast<uint32_t>(step.nVelocityRange));
            if (pRandomBefore != nullptr) {
                EXPECT_EQ(pRandom, pRandomBefore) << "changed in place";
            }
            pRandomBefore = pRandom;
            // The swing always plays before the random style.
            EXPECT_EQ(trackStyles.GetStyles().back(), pRandom);
        }
        // A time range of 0 keeps every start: the lengths are the swing's alone.
        if (!step.bRandom || step.nTimeRange == 0) {
            EXPECT_EQ(Lengths(pDocument), step.lengths);
        }
    }

    // Without a MIDI model there is nothing to follow the settings.
    CVelzaQuorn4Doc* pBare = ScoreOnly();
    pBare->SetPropertyValue_bool(CVelzaQuorn4Doc::kPropSwing, true);
    pBare->UpdateMidiStyles();
    EXPECT_EQ(pBare->GetMidi(), nullptr);
}

// The two commands toggle their setting and the mirror's style, and show the setting as their
// check mark; a document whose MIDI model is not its own offers neither.
TEST_F(VelzaQuorn4DocStylesTest, TheCommandsToggleTheirStyle)
{
    struct Command
    {
        uint32_t nID;
        uint32_t nProperty;
        MidiGroupType nStyle;
    };
    const Command commands[] = {
        {kCmdSwing, CVelzaQuorn4Doc::kPropSwing, kMidiSwingStyle},
        {kCmdRandomizer, CVelzaQuorn4Doc::kPropRandom, kMidiRandomStyle},
    };
    CVelzaQuorn4Doc* pDocument = Mirrored();
    ASSERT_TRUE(Open(pDocument));
    for (const Command& command : commands) {
        SCOPED_TRACE(command.nID);
        VQQtAction* pAction = Refreshed(command.nID);
        ASSERT_NE(pAction, nullptr);
        EXPECT_TRUE(pAction->isEnabled());
        EXPECT_FALSE(pAction->isChecked());
        for (const bool bOn : {true, false}) {
            pAction->activate(QAction::Trigger);
            EXPECT_EQ(pDocument->GetPropertyValue_bool(command.nProperty), bOn);
            EXPECT_EQ(pDocument->GetMidi()->GetStyles().GetStyle(command.nStyle) != nullptr, bOn);
            EXPECT_EQ(Refreshed(command.nID)->isChecked(), bOn);
        }
    }
    pDocument->OnOptionsSwingPlayback();
    EXPECT_EQ(Lengths(pDocument), (std::vector<int64_t>{80, 40}));

    // A model handed in from elsewhere: the commands are off, yet the handler still acts on it.
    CVelzaQuorn4Doc* pForeign = ScoreOnly();
    pForeign->SetMidi(std::make_unique<CMidi>());
    pForeign->SetPropertyValue_bool(CVelzaQuorn4Doc::kPropSwing, true);
    ASSERT_TRUE(Open(pForeign));
    for (const Command& command : commands) {
        EXPECT_FALSE(Refreshed(command.nID)->isEnabled()) << command.nID;
        EXPECT_FALSE(Refreshed(command.nID)->isChecked()) << command.nID;
    }
    pForeign->OnRandomizer();
    EXPECT_TRUE(pForeign->GetPropertyValue_bool(CVelzaQuorn4Doc::kPropRandom));
    EXPECT_NE(pForeign->GetMidi()->GetStyles().GetStyle(kMidiRandomStyle), nullptr);
    // Without any MIDI model the handlers leave the setting alone.
    CVelzaQuorn4Doc* pBare = ScoreOnly();
    pBare->OnOptionsSwingPlayback();
    EXPECT_FALSE(pBare->GetPropertyValue_bool(CVelzaQuorn4Doc::kPropSwing));
}

} // namespace
} // namespace vq::test
