// The score document's commands reached through their actions, on real score windows.

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Score/Score.h"
#include "Support/DravikFace.h"
#include "Support/FrameFixture.h"
#include "Support/ProgramSettings.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreWindow.h"
#include "UI/EMFFrame.h"
#include "UI/PendingCommands.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMdiSubWindow>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace vq::test {
namespace {

struct DocCommandsRegistered
{
    DocCommandsRegistered()
    {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(33224);
        const bool bHasDocBundle =
            pAction != nullptr
            && std::any_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                           [](const auto& pBundle) { return pBundle->type == VQQtAction::kActiveDocument; });
        if (!bHasDocBundle)
            CVelzaQuorn4Doc::RegisterActions();
    }
};

class VelzaQuorn4DocCommandsTest : public ::testing::Test
{
protected:
    VelzaQuorn4DocCommandsTest()
    {
        LoadDravikFace();
        auto& part = m_builder.AddPart(1, 1, "Piano");
        part.Width(0, 15000);
        part.Time(0, 4, 4);
        m_builder.PageTemplate(0, 77724, 100584);
        m_builder.Finish();
    }
    void TearDown() override
    {
        for (auto& pDocument : m_documents)
            pDocument->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CVelzaQuorn4Doc* NewDocument(const char* pszTitle)
    {
        auto pDocument = std::make_unique<CVelzaQuorn4Doc>();
        pDocument->m_bAutoDelete = 0;
        pDocument->SetTitle(pszTitle);
        pDocument->SetScore(std::unique_ptr<CScore>(m_builder.Score().Clone(pDocument.get(), nullptr)));
        pDocument->GetScore()->RearrangePages(nullptr);
        pDocument->SetModifiedFlag(false);
        m_documents.push_back(std::move(pDocument));
        return m_documents.back().get();
    }
    CEMFFrame* Open(CDocument* pDocument) { return OpenScoreWindow(m_mdi, pDocument); }
    static VQQtAction* Refreshed(uint32_t nID) { return RefreshedAction(nID); }

    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    ProgramSettings m_settings;
    DocCommandsRegistered m_commands;
    MdiFixture m_mdi;
    WholeScoreBuilder m_builder;
    std::vector<std::unique_ptr<CVelzaQuorn4Doc>> m_documents;
};

TEST(PendingCommandsTest, TheListHoldsExactlyTheCommandsAwaitingTheirTargets)
{
    const std::set<uint32_t> expected{334,    32820,  32816, 32889, 22474, 22450,  22451,  22453,
                                      22452,  22433,  22444, 22445, 32935, 648007, 648008, 648009,
                                      648010, 648011, 397,   331,   336,   32769,  356};
    std::set<uint32_t> listed;
    for (const PendingCommand& command : GetPendingCommands()) {
        EXPECT_TRUE(listed.insert(command.nID).second) << "listed twice: " << command.nID;
        EXPECT_NE(command.pszBroughtBy, nullptr);
        EXPECT_TRUE(IsPendingCommand(command.nID));
    }
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(IsPendingCommand(32869));
}

TEST_F(VelzaQuorn4DocCommandsTest, EachCommandIsRegisteredForTheDocumentInOrder)
{
    const std::vector<uint32_t> ids{32816, 32889, 32869, 32870, 32871, 32881, 32922, 32872, 32890,
                                    33224, 33133, 33134, 33131, 33132, 22411, 22442, 33176, 22459,
                                    22466, 22450, 22451, 22453, 22474, 32800, 32794};
    for (const uint32_t nID : ids) {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        const auto& bundles = pAction->GetBundles();
        EXPECT_TRUE(std::any_of(bundles.begin(), bundles.end(), [](const auto& pBundle) {
            return pBundle->type == VQQtAction::kActiveDocument;
        })) << nID;
    }
}

// A score document has no MIDI model: its transport and MIDI commands are disabled (the second
// play key with them), the pending ones too, "ZAZ View" in the score window itself, and the
// commands whose target exists are enabled.
TEST_F(VelzaQuorn4DocCommandsTest, StatesWithAScoreWindowActive)
{
    CVelzaQuorn4Doc* pDocument = NewDocument("Sonata");
    ASSERT_NE(Open(pDocument), nullptr);
    struct Row
    {
        uint32_t nID;
        bool bEnabled;
    };
    const Row rows[] = {
        {32816, false}, {32889, false}, {32869, false}, {32870, false}, {32871, false}, {32881, false}, {32922, false},
        {32872, false}, {32890, false}, {33224, false}, {33133, false}, {33134, false}, {33131, false}, {33132, false},
        {22411, true},  {22442, false}, {33176, false}, {22459, false}, {22466, false}, {22450, false}, {22451, false},
        {22453, false}, {22474, false}, {32800, false}, {32794, false},
    };
    for (const Row& row : rows) {
        VQQtAction* pAction = Refreshed(row.nID);
        ASSERT_NE(pAction, nullptr) << row.nID;
        EXPECT_EQ(pAction->isEnabled(), row.bEnabled) << row.nID;
        EXPECT_FALSE(pAction->isChecked()) << row.nID;
    }
}

TEST_F(VelzaQuorn4DocCommandsTest, ZazViewBringsTheDocumentsScoreWindowForward)
{
    CVelzaQuorn4Doc* pFirst = NewDocument("First");
    CEMFFrame* pFirstFrame = Open(pFirst);
    ASSERT_NE(pFirstFrame, nullptr);
    ASSERT_NE(Open(NewDocument("Second")), nullptr);
    ASSERT_NE(m_mdi.Area().activeSubWindow(), pFirstFrame->m_hWnd);

    pFirst->OnZazView();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_mdi.Area().activeSubWindow(), pFirstFrame->m_hWnd);
}

TEST_F(VelzaQuorn4DocCommandsTest, DefaultTempoWithoutAScoreDoesNothing)
{
    CVelzaQuorn4Doc document;
    document.m_bAutoDelete = 0;
    document.OnDefaultTempo();
    EXPECT_FALSE(document.HasScore());
    EXPECT_FALSE(document.IsModified());
}

} // namespace
} // namespace vq::test
