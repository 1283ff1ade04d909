// The score template: the classes it binds, and the clone of a part into a new score window
// with its title, its counter and its two failures.

#include "UI/VelzaQuornMultiDocTemplate.h"

#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/View/View.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Support/FrameFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/EMFFrame.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/VelzaQuorn4Doc.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <memory>

namespace vq::test {
namespace {

int CountDocuments(const CDocTemplate& docTemplate)
{
    int nCount = 0;
    POSITION pos = docTemplate.GetFirstDocPosition();
    while (pos != nullptr) {
        docTemplate.GetNextDoc(pos);
        ++nCount;
    }
    return nCount;
}

TEST(ScoreTemplateTest, BindsDocumentWindowAndViewUnder129)
{
    std::unique_ptr<CVelzaQuornMultiDocTemplate> pTemplate(CVelzaQuornMultiDocTemplate::CreateScoreTemplate());
    EXPECT_EQ(pTemplate->m_nIDResource, 129u);
    EXPECT_EQ(pTemplate->m_pDocClass, RUNTIME_CLASS(CVelzaQuorn4Doc));
    EXPECT_EQ(pTemplate->m_pFrameClass, RUNTIME_CLASS(CEMFFrame));
    EXPECT_EQ(pTemplate->m_pViewClass, RUNTIME_CLASS(CVelzaQuorn4View));
    EXPECT_TRUE(pTemplate->IsKindOf(RUNTIME_CLASS(CMultiExtDocTemplate)));
}

class ScoreTemplateCloneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& grid = m_builder.AddPart(1, 2, "One");
        grid.Width(0, 6000).Width(1, 6000);
        m_builder.AddPart(2, 1, "Two").Width(0, 6000);
        m_builder.Finish();
        m_source.SetScore(std::unique_ptr<CScore>(m_builder.Score().Clone(&m_source, nullptr)));
        m_source.m_bAutoDelete = 0;
    }

    ScopedEnvironment m_quiet{"VQ_NOT_IMPLEMENTED", "ignore"};
    MdiFixture m_mdi;
    WholeScoreBuilder m_builder;
    CVelzaQuorn4Doc m_source;
};

TEST_F(ScoreTemplateCloneTest, ACloneOpensOnePartUnderTheNextTitleAndCountsAsUntitled)
{
    std::unique_ptr<CVelzaQuornMultiDocTemplate> pTemplate(CVelzaQuornMultiDocTemplate::CreateScoreTemplate());
    CPart* pSecond = m_source.GetScore()->GetParts()[1];
    CString strExpected;
    pTemplate->SetDefaultTitle(&m_source);
    strExpected = m_source.GetTitle();

    CVelzaQuorn4Doc* pClone = pTemplate->Clone(&m_source, pSecond);
    ASSERT_NE(pClone, nullptr);
    EXPECT_STREQ(pClone->GetTitle(), strExpected);
    EXPECT_EQ(pTemplate->m_nUntitledCount, 1u);
    ASSERT_NE(pClone->GetScore(), nullptr);
    ASSERT_EQ(pClone->GetScore()->GetParts().size(), 1u);
    EXPECT_STREQ(pClone->GetScore()->GetParts()[0]->GetName(), "Two");
    POSITION pos = pClone->GetFirstViewPosition();
    auto* pView = dynamic_cast<CVelzaQuorn4View*>(pClone->GetNextView(pos));
    ASSERT_NE(pView, nullptr) << "the new window shows the clone";
    EXPECT_NE(pView->GetContext(), nullptr);

    pTemplate->SetDefaultTitle(&m_source);
    strExpected = m_source.GetTitle();
    CVelzaQuorn4Doc* pSecondClone = pTemplate->Clone(&m_source, pSecond);
    ASSERT_NE(pSecondClone, nullptr);
    EXPECT_EQ(pTemplate->m_nUntitledCount, 2u);
    EXPECT_STREQ(pSecondClone->GetTitle(), strExpected);
    pClone->OnCloseDocument();
    pSecondClone->OnCloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ScoreTemplateCloneTest, CreationFailuresReportAndLeaveNoDocument)
{
    struct Case
    {
        const char* name;
        CRuntimeClass* pDocClass;
        CRuntimeClass* pFrameClass;
    };
    // A class without dynamic creation makes nothing.
    const Case cases[] = {
        {"no document", RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CEMFFrame)},
        {"no window", RUNTIME_CLASS(CVelzaQuorn4Doc), RUNTIME_CLASS(CView)},
    };
    for (const Case& c : cases) {
        CVelzaQuornMultiDocTemplate docTemplate(CVelzaQuornMultiDocTemplate::kIdResource, c.pDocClass, c.pFrameClass,
                                                RUNTIME_CLASS(CVelzaQuorn4View));
        ScriptedMessageBoxResponder responder;
        EXPECT_EQ(docTemplate.Clone(&m_source, nullptr), nullptr) << c.name;
        ASSERT_EQ(responder.Boxes().size(), 1u) << c.name;
        EXPECT_EQ(responder.Boxes()[0].text, "A new document could not be created.") << c.name;
        EXPECT_EQ(CountDocuments(docTemplate), 0) << c.name;
        EXPECT_EQ(docTemplate.m_nUntitledCount, 0u) << c.name;
    }
}

} // namespace
} // namespace vq::test
