/*
 * Checks how document templates match paths, number untitled documents, describe their file
 * filters and pass into the hands of the document manager. The fixture tests register templates
 * with the application and then ask either the template or the manager. The last test uses a
 * manager of its own and swaps out the static start-up state, which it must put back for the tests
 * that follow.
 */
#include "Mac/MacMFC/App/MultiDocTemplate.h"

#include "Mac/MacMFC/App/DocManager.h"
#include "Support/DocumentFixture.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::test {
namespace {

// The expectations below rest on the strings behind these ids: 129 gives the title "ZAZ" and the
// .zaz filter, 20753 the title " Mid" and a MIDI filter, and 271 the same MIDI filter text.
constexpr unsigned int kScoreTemplateID = 129;
constexpr unsigned int kMidiTemplateID = 20753;
constexpr unsigned int kKaraokeTemplateID = 271;

class DocTemplateTest : public DocumentFixture
{
protected:
    // The template stays registered with the application, so callers only borrow the returned
    // pointer.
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
    // Setting the path by hand makes the document count as open without any file on disk.
    pOpen->m_strPathName = "/scores/Song.zaz";

    struct Case
    {
        CMultiDocTemplate* pTemplate;
        const char* path;
        CDocTemplate::Confidence expected;
        CDocument* match;
    };
    // The native extension matches in either case, as ".ZAZ" shows, and an open document outranks
    // it. A .mid path is only a foreign match, even for the MIDI template.
    const Case cases[] = {
        {pMidi, "/scores/Song.zaz", CDocTemplate::yesAlreadyOpen, pOpen},
        {pScore, "/scores/Other.ZAZ", CDocTemplate::yesAttemptNative, nullptr},
        {pMidi, "/scores/Tune.mid", CDocTemplate::yesAttemptForeign, nullptr},
        {pScore, "/scores/Tune.mid", CDocTemplate::yesAttemptForeign, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts as a non-null dummy, so the null expected in three of the cases must have been
        // written by MatchDocType itself.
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
    // The title uses the counter plus one: 0 gave "ZAZ1" and 1 gives "ZAZ2". The MIDI template has
    // its own counter, still 0, hence " Mid1" below.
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
    // The one open document is pDoc, so the failed open has left none of its own behind.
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
    // A null template asks for the filters of all templates, joined with ";;". Equal texts are not
    // merged, so the MIDI filter appears twice.
    EXPECT_STREQ(pManager->MakeSaveFilter(nullptr), "ZAZ Files (*.zaz);;MIDI (*.mid;*.rmi);;MIDI (*.mid;*.rmi)");

    std::string filter;
    AFX_FILEDIALOG_FILTERINFO info;
    CString defaultExt;
    CMultiDocTemplate midi(kMidiTemplateID, TestDocument::Class(), nullptr, nullptr);
    _AfxAppendFilterSuffix(filter, info, &midi, &defaultExt);
    // The length is given because the filter holds null characters, at which a plain literal would
    // end: 18 characters of name, a null, 18 of patterns and a null make 38.
    EXPECT_EQ(filter, std::string("MIDI (*.mid;*.rmi)\0*.mid;*.midi;*.rmi\0", 38));
    EXPECT_STREQ(defaultExt, "mid");
    EXPECT_EQ(info.nFilterIndex, 1u);
    EXPECT_EQ(info.nFilterCount, 1u);
}

// A template that counts its own destruction.
class CountedTemplate : public CMultiDocTemplate
{
public:
    explicit CountedTemplate(int& nDeleted)
        : CMultiDocTemplate(kScoreTemplateID, nullptr, nullptr, nullptr), m_nDeleted(nDeleted)
    {}
    ~CountedTemplate() override { ++m_nDeleted; }

private:
    // A reference, so the count can still be read once the template is gone.
    int& m_nDeleted;
};

TEST(DocManagerTest, ATemplateMadeBeforeStartAndHandedOverIsListedOnceAndDeletedWithTheManager)
{
    // The process-wide start-up state as a template made before the application sees it.
    const int bOldStaticInit = CDocManager::bStaticInit;
    CPtrList* pOldList = CDocManager::pStaticList;
    CDocManager* pOldManager = CDocManager::pStaticDocManager;
    // While this flag is set, a new template puts itself on the static list and starts with
    // m_bAutoDelete 0.
    CDocManager::bStaticInit = 1;
    CDocManager::pStaticList = nullptr;
    CDocManager::pStaticDocManager = nullptr;

    int nDeleted = 0;
    auto* pManager = new CDocManager;
    auto* pTemplate = new CountedTemplate(nDeleted);
    EXPECT_EQ(0, pTemplate->m_bAutoDelete);
    // The template is now known twice, to this manager and to the static list. The null call that
    // follows must not list it a second time.
    pManager->AddDocTemplate(pTemplate);
    // The start hands over what still waits on the static list.
    pManager->AddDocTemplate(nullptr);
    int nListed = 0;
    for (POSITION pos = pManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
        EXPECT_EQ(pTemplate, pManager->GetNextDocTemplate(pos));
        ++nListed;
    }
    EXPECT_EQ(1, nListed);
    EXPECT_EQ(0, CDocManager::bStaticInit);
    // Adding the template by hand made the manager its owner, although it began with m_bAutoDelete
    // 0. A count of one also rules out a double delete.
    delete pManager;
    EXPECT_EQ(1, nDeleted);

    // Removes a static manager that may have been made meanwhile; deleting null does nothing. It
    // must happen before the old pointer is restored below.
    delete CDocManager::pStaticDocManager;
    CDocManager::bStaticInit = bOldStaticInit;
    CDocManager::pStaticList = pOldList;
    CDocManager::pStaticDocManager = pOldManager;
}

} // namespace
} // namespace vq::test
