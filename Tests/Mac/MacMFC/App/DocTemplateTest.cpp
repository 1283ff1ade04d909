#include "Mac/MacMFC/App/MultiDocTemplate.h"

#include "Mac/MacMFC/App/DocManager.h"
#include "Support/DocumentFixture.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

constexpr unsigned int kScoreTemplateID = 129;
constexpr unsigned int kMidiTemplateID = 20753;
constexpr unsigned int kKaraokeTemplateID = 271;

class DocTemplateTest : public DocumentFixture
{
protected:
    CMultiDocTemplate* AddTemplate(unsigned int nID)
    {
        auto* pTemplate = new CMultiDocTemplate(nID, TestDocument::Class(), nullptr, nullptr);
        m_pApp->AddDocTemplate(pTemplate);
        return pTemplate;
    }
};

TEST_F(DocTemplateTest, MatchDocTypeRanksOpenDocumentsThenTheNativeExtension)
{
    CMultiDocTemplate* pScore = AddTemplate(kScoreTemplateID);
    CMultiDocTemplate* pMidi = AddTemplate(kMidiTemplateID);
    auto* pOpen = static_cast<TestDocument*>(pMidi->CreateNewDocument());
    pOpen->m_strPathName = "/scores/Song.zaz";

    struct Case
    {
        CMultiDocTemplate* pTemplate;
        const char* path;
        CDocTemplate::Confidence expected;
        CDocument* match;
    };
    const Case cases[] = {
        {pMidi, "/scores/Song.zaz", CDocTemplate::yesAlreadyOpen, pOpen},
        {pScore, "/scores/Other.ZAZ", CDocTemplate::yesAttemptNative, nullptr},
        {pMidi, "/scores/Tune.mid", CDocTemplate::yesAttemptForeign, nullptr},
        {pScore, "/scores/Tune.mid", CDocTemplate::yesAttemptForeign, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CDocument* pMatch = reinterpret_cast<CDocument*>(1);
        EXPECT_EQ(c.pTemplate->MatchDocType(c.path, pMatch), c.expected);
        EXPECT_EQ(pMatch, c.match);
    }
    delete pOpen;
}

TEST_F(DocTemplateTest, UntitledDocumentsAreNumberedAndAFailedNewDocumentDoesNotCount)
{
    CMultiDocTemplate* pScore = AddTemplate(kScoreTemplateID);
    CMultiDocTemplate* pMidi = AddTemplate(kMidiTemplateID);
    auto* pDoc = static_cast<TestDocument*>(pScore->CreateNewDocument());

    pScore->SetDefaultTitle(pDoc);
    EXPECT_STREQ(pDoc->GetTitle(), "ZAZ1");
    pScore->m_nUntitledCount = 1;
    pScore->SetDefaultTitle(pDoc);
    EXPECT_STREQ(pDoc->GetTitle(), "ZAZ2");
    pMidi->SetDefaultTitle(pDoc);
    EXPECT_STREQ(pDoc->GetTitle(), " Mid1");

    // Without a frame the new document cannot be made; the counter stays and nothing is left.
    pScore->m_nUntitledCount = 0;
    ScriptedMessageBoxResponder responder;
    EXPECT_EQ(pScore->OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(pScore->m_nUntitledCount, 0u);
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 1);
    delete pDoc;
    EXPECT_EQ(m_pApp->GetOpenDocumentCount(), 0);
}

TEST_F(DocTemplateTest, SavePromptFiltersNameTheTemplatesInRegistrationOrder)
{
    CMultiDocTemplate* pScore = AddTemplate(kScoreTemplateID);
    AddTemplate(kMidiTemplateID);
    AddTemplate(kKaraokeTemplateID);
    CDocManager* pManager = m_pApp->m_pDocManager;

    EXPECT_STREQ(pManager->MakeSaveFilter(pScore), "ZAZ Files (*.zaz)");
    EXPECT_STREQ(pManager->MakeSaveFilter(nullptr), "ZAZ Files (*.zaz);;MIDI (*.mid;*.rmi);;MIDI (*.mid;*.rmi)");

    std::string filter;
    AFX_FILEDIALOG_FILTERINFO info;
    CString defaultExt;
    CMultiDocTemplate midi(kMidiTemplateID, TestDocument::Class(), nullptr, nullptr);
    _AfxAppendFilterSuffix(filter, info, &midi, &defaultExt);
    EXPECT_EQ(filter, std::string("MIDI (*.mid;*.rmi)\0*.mid;*.midi;*.rmi\0", 38));
    EXPECT_STREQ(defaultExt, "mid");
    EXPECT_EQ(info.nFilterIndex, 1u);
    EXPECT_EQ(info.nFilterCount, 1u);
}

} // namespace
} // namespace vq::test
