/*
 * Takes documents through opening, saving, closing and error reporting on real files in a test
 * folder, while scripted responders answer the message boxes and file prompts. A typical test gets
 * a document from the template, changes m_text, and then compares the file on disk, the document's
 * state and the recorded boxes or prompts. Documents live on the heap and end either by closing,
 * with their last view, or by an explicit delete, so a test must know which of these has happened.
 * The last test needs no files and checks how updates travel over the views.
 */
#include "Mac/MacMFC/Document/Document.h"

#include "Mac/MacMFC/App/MultiDocTemplate.h"
#include "Mac/MacMFC/App/RecentFileList.h"
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/View/View.h"
#include "Support/DocumentFixture.h"
#include "Support/FileFixture.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileDevice>
#include <QtCore/QStandardPaths>
#include <QtCore/QStorageInfo>

#include <string>
#include <vector>

#include <unistd.h>

namespace vq::test {
namespace {

constexpr unsigned int kScoreTemplateID = 129;

// A file that cannot be opened gives "<missing>", so a comparison can tell it from an empty file.
QByteArray ReadAll(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Adds to the base fixture a template that has a document class but no frame or view class, so
// documents can be made and loaded without windows.
class DocumentTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the lines below work on the application object
        // inherited from it.
        DocumentFixture::SetUp();
        m_pTemplate = new CMultiDocTemplate(kScoreTemplateID, TestDocument::Class(), nullptr, nullptr);
        m_pApp->AddDocTemplate(m_pTemplate);
        // Tests read m_pRecentFileList, so the settings have to be loaded before any document gets
        // its path.
        m_pApp->LoadStdProfileSettings(4);
    }

    // A document opened from a file of the given contents, as the template opens one, without
    // a window.
    TestDocument* OpenDocument(const std::string& path, const QByteArray& content)
    {
        EXPECT_TRUE(WriteFile(QString::fromStdString(path), content));
        auto* pDoc = static_cast<TestDocument*>(m_pTemplate->CreateNewDocument());
        EXPECT_TRUE(pDoc->OnOpenDocument(path.c_str()));
        // The path is set only after loading. This step gives the document its title and puts the
        // file at the head of the recent files.
        pDoc->SetPathName(path.c_str());
        // The flag belongs to the fixture and so outlives the document. It is not cleared here; a
        // test that opens several documents must reset it itself.
        pDoc->m_pDestroyed = &m_bDestroyed;
        return pDoc;
    }

    // The files of the test's folder, to see that no temporary file stays behind.
    QStringList FolderEntries() const { return QDir(m_files.path()).entryList(QDir::Files); }

    CMultiDocTemplate* m_pTemplate = nullptr;
    bool m_bDestroyed = false;
};

TEST_F(DocumentTest, OpenReadsTheFileTitlesTheDocumentAndAddsItToTheRecentFiles)
{
    const std::string path = PathOf("Etude.zaz");
    TestDocument* pDoc = OpenDocument(path, "notes");

    EXPECT_EQ(pDoc->m_text, QByteArray("notes"));
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_STREQ(pDoc->GetTitle(), "Etude");
    EXPECT_STREQ(pDoc->GetPathName(), path.c_str());
    EXPECT_STREQ((*m_pApp->m_pRecentFileList)[0], path.c_str());
    // Closing destroys the document, as the flag shows, so pDoc must not be used or deleted
    // afterwards.
    pDoc->OnCloseDocument();
    EXPECT_TRUE(m_bDestroyed);
}

TEST_F(DocumentTest, OpeningAMissingFileReportsItAndKeepsNoContents)
{
    ScriptedMessageBoxResponder responder;
    auto* pDoc = static_cast<TestDocument*>(m_pTemplate->CreateNewDocument());
    pDoc->m_text = "left over";

    EXPECT_FALSE(pDoc->OnOpenDocument(PathOf("Missing.zaz").c_str()));
    // Asserted and not just expected, because the next lines index the first box.
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(responder.Boxes()[0].text, "File was not found");
    // Only the icon bits of the type are compared, so the buttons may change without failing this
    // test.
    EXPECT_EQ(responder.Boxes()[0].type & CMessageBoxResponder::kIconMask, CMessageBoxResponder::kIconExclamation);
    delete pDoc;
}

TEST_F(DocumentTest, EmptyFileOpensUnmodified)
{
    // OpenDocument expects the load to succeed, so a file of zero bytes must not be treated like a
    // missing one.
    TestDocument* pDoc = OpenDocument(PathOf("Empty.zaz"), QByteArray());
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(pDoc->m_text.isEmpty());
    delete pDoc;
}

TEST_F(DocumentTest, SaveWritesUnderTheSamePathWithoutDialog)
{
    const std::string path = PathOf("Etude.zaz");
    TestDocument* pDoc = OpenDocument(path, "old");
    pDoc->m_text = "new";
    pDoc->SetModifiedFlag(true);

    pDoc->OnFileSave();

    EXPECT_EQ(ReadAll(path), QByteArray("new"));
    EXPECT_FALSE(pDoc->IsModified());
    // The document has a path and its file can be written, so saving must not ask for a name.
    EXPECT_TRUE(m_pApp->Prompts()->m_prompts.empty());
    // The listing would also show a temporary file that the save had left beside the document.
    EXPECT_EQ(FolderEntries(), QStringList{"Etude.zaz"});
    delete pDoc;
}

TEST_F(DocumentTest, SaveAsOfAnUntitledDocumentProposesItsTitleWithTheTemplateExtension)
{
    auto* pDoc = static_cast<TestDocument*>(m_pTemplate->CreateNewDocument());
    // Gives the document the title ZAZ1 but no path, which is why the prompt below has to build
    // its proposal from the title and the template's extension.
    m_pTemplate->SetDefaultTitle(pDoc);
    pDoc->m_text = "fresh";
    const std::string target = PathOf("Chosen.zaz");
    // Answers must be queued before the call. With none queued the prompt counts as cancelled,
    // which the read-only test relies on.
    m_pApp->Prompts()->m_answers = {target};

    pDoc->OnFileSaveAs();

    ASSERT_EQ(m_pApp->Prompts()->m_prompts.size(), 1u);
    const auto& prompt = m_pApp->Prompts()->m_prompts[0];
    EXPECT_EQ(prompt.proposedName, "ZAZ1.zaz");
    // The proposal starts in the first documents location; value(0) gives an empty string instead
    // of failing if the platform reports none.
    const QString documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    EXPECT_EQ(QString::fromStdString(prompt.initialPath), documents + "/ZAZ1.zaz");
    EXPECT_EQ(prompt.filter, "ZAZ Files (*.zaz)");
    EXPECT_EQ(ReadAll(target), QByteArray("fresh"));
    // A successful save under a new name moves the document over to it: the path, the title
    // without its extension and the newest recent file all change.
    EXPECT_STREQ(pDoc->GetPathName(), target.c_str());
    EXPECT_STREQ(pDoc->GetTitle(), "Chosen");
    EXPECT_STREQ((*m_pApp->m_pRecentFileList)[0], target.c_str());
    delete pDoc;
}

TEST_F(DocumentTest, ClosingAModifiedDocumentFollowsTheAnswer)
{
    struct Case
    {
        const char* name;
        int answer;
        bool closed;
        QByteArray fileAfter;
    };
    const Case cases[] = {
        {"Yes saves and closes", CMessageBoxResponder::kIdYes, true, "changed"},
        {"No closes without writing", CMessageBoxResponder::kIdNo, true, "original"},
        {"Cancel keeps it open and unchanged", CMessageBoxResponder::kIdCancel, false, "original"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag would stay true from an earlier row and make the Cancel row look closed.
        m_bDestroyed = false;
        // The rows share one path. OpenDocument writes "original" again, so the "changed" saved by
        // the Yes row does not reach the next one.
        const std::string path = PathOf("Close.zaz");
        TestDocument* pDoc = OpenDocument(path, "original");
        pDoc->m_text = "changed";
        pDoc->SetModifiedFlag(true);

        ScriptedMessageBoxResponder responder({c.answer});
        pDoc->OnFileClose();

        ASSERT_EQ(responder.Boxes().size(), 1u);
        // The question names the document by its title, so Close.zaz appears as Close.
        EXPECT_EQ(responder.Boxes()[0].text, "Save changes to Close?");
        EXPECT_EQ(responder.Boxes()[0].type & CMessageBoxResponder::kButtonsMask, CMessageBoxResponder::kYesNoCancel);
        EXPECT_EQ(m_bDestroyed, c.closed);
        EXPECT_EQ(ReadAll(path), c.fileAfter);
        // Only after Cancel does the document still exist. In the other rows pDoc dangles here, so
        // neither the checks nor the delete may run.
        if (!c.closed) {
            EXPECT_TRUE(pDoc->IsModified());
            EXPECT_EQ(pDoc->m_text, QByteArray("changed"));
            delete pDoc;
        }
    }
}

TEST_F(DocumentTest, ReadOnlyFileLeadsToTheSaveDialogWithOnlyItsName)
{
    const std::string path = PathOf("Locked.zaz");
    TestDocument* pDoc = OpenDocument(path, "old");
    // The superuser may write any file, so there the file that cannot be written is one that
    // has gone, which takes the same road.
    const bool bSuperUser = ::geteuid() == 0;
    if (bSuperUser)
        ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    else
        ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner));
    pDoc->m_text = "new";
    pDoc->SetModifiedFlag(true);

    // Cancelled: nothing written, and the document keeps its real path.
    EXPECT_FALSE(pDoc->DoFileSave());
    // No answer has been queued yet, so this prompt is cancelled and DoFileSave returns false.
    ASSERT_EQ(m_pApp->Prompts()->m_prompts.size(), 1u);
    EXPECT_EQ(m_pApp->Prompts()->m_prompts[0].proposedName, "Locked.zaz");
    EXPECT_STREQ(pDoc->GetPathName(), path.c_str());
    // For the superuser the file was removed beforehand, so the matching check is that the
    // cancelled save did not create it again.
    if (!bSuperUser)
        EXPECT_EQ(ReadAll(path), QByteArray("old"));
    else
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    // Answered: saved under the new name.
    const std::string copy = PathOf("Unlocked.zaz");
    // The document still has its old path, which still cannot be written, so the same call prompts
    // once more and this time gets a name.
    m_pApp->Prompts()->m_answers = {copy};
    EXPECT_TRUE(pDoc->DoFileSave());
    EXPECT_EQ(ReadAll(copy), QByteArray("new"));
    EXPECT_STREQ(pDoc->GetPathName(), copy.c_str());
    delete pDoc;
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const std::string path = PathOf("Etude.zaz");
    TestDocument* pDoc = OpenDocument(path, "old");
    pDoc->m_text = "new";
    // Makes the document's own write fail; the save has to turn that into a false result and a
    // single message box.
    pDoc->m_bFailWrite = true;

    ScriptedMessageBoxResponder responder;
    EXPECT_FALSE(pDoc->DoFileSave());

    // The contents show that the old file was not overwritten, and the listing shows that nothing
    // was left next to it.
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(FolderEntries(), QStringList{"Etude.zaz"});
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(responder.Boxes()[0].text, "The disk is full");
    delete pDoc;
}

// A score as large as the free space of its volume (a sparse file, so it costs no blocks): a
// failing write must still leave its old contents, not a truncated half of the new ones.
TEST_F(DocumentTest, FailedSaveOnAVolumeShortOfSpaceKeepsTheOldFile)
{
    const std::string path = PathOf("Large.zaz");
    TestDocument* pDoc = OpenDocument(path, "old");
    QFile file(QString::fromStdString(path));
    const qint64 nSize = QStorageInfo(m_files.path()).bytesAvailable();
    // Resizing to fewer than three bytes would cut off "old", which is read back at the end.
    ASSERT_GT(nSize, 3);
    ASSERT_TRUE(file.resize(nSize));
    pDoc->m_text = "new";
    pDoc->m_bFailWrite = true;

    ScriptedMessageBoxResponder responder;
    EXPECT_FALSE(pDoc->DoFileSave());

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file can be as large as the free space of the volume, so only its first three bytes are
    // read; the size check covers the rest.
    EXPECT_EQ(file.read(3), QByteArray("old"));
    EXPECT_EQ(file.size(), nSize);
    EXPECT_EQ(FolderEntries(), QStringList{"Large.zaz"});
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(responder.Boxes()[0].text, "The disk is full");
    delete pDoc;
}

TEST_F(DocumentTest, FailedSaveAsRemovesOnlyAFileItCreated)
{
    struct Case
    {
        const char* name;
        bool targetExists;
        bool targetAfter;
    };
    const Case cases[] = {
        {"an existing file the user chose stays whole", true, true},
        {"a half-written new file goes", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = PathOf("Other.zaz");
        // Each row sets up the target afresh. Without this, the file that the first row leaves in
        // place would still exist in the second.
        QFile::remove(QString::fromStdString(target));
        if (c.targetExists) {
            ASSERT_TRUE(WriteFile(QString::fromStdString(target), "precious"));
        }
        TestDocument* pDoc = OpenDocument(PathOf("Etude.zaz"), "old");
        pDoc->m_text = "new";
        pDoc->m_bFailWrite = true;
        m_pApp->Prompts()->m_answers = {target};

        ScriptedMessageBoxResponder responder;
        // With a null path DoSave asks for a name and gets the queued target. The write then
        // fails, and what becomes of the target depends on whether it existed before.
        EXPECT_FALSE(pDoc->DoSave(nullptr, true));

        EXPECT_EQ(QFile::exists(QString::fromStdString(target)), c.targetAfter);
        if (c.targetAfter) {
            EXPECT_EQ(ReadAll(target), QByteArray("precious"));
        }
        // The document's own file must stay untouched in both rows, since the save was aimed at
        // another one.
        EXPECT_EQ(ReadAll(PathOf("Etude.zaz")), QByteArray("old"));
        delete pDoc;
    }
}

TEST_F(DocumentTest, SaveLoadMessagesNeverComeUpEmpty)
{
    struct Case
    {
        const char* name;
        CException* exception;
        bool saving;
        const char* text;
    };
    const Case cases[] = {
        {"unreadable archive", new CArchiveException(CArchiveException::badSchema), false,
         "Etude has an unexpected format and could not be read."},
        {"no exception, default id", nullptr, true,
         "Etude could not be saved because access to it was denied. The file may be read-only or in use."},
    };
    auto* pDoc = static_cast<TestDocument*>(m_pTemplate->CreateNewDocument());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageBoxResponder responder;
        // The path is used for its name only, so no such file is needed: "/scores/Etude.zaz"
        // appears as "Etude". The last argument is the fallback text. The bad schema row ignores
        // it because the exception has a text of its own, while the row without an exception gets
        // it.
        pDoc->ReportSaveLoadException("/scores/Etude.zaz", c.exception, c.saving, CDocument::kIdsAccessDeniedSaving);
        ASSERT_EQ(responder.Boxes().size(), 1u);
        EXPECT_EQ(responder.Boxes()[0].text, c.text);
        // Reporting does not free the exception, so the row that made one has to delete it.
        if (c.exception != nullptr)
            c.exception->Delete();
    }

    // A document that cannot be created says so.
    CMultiDocTemplate noDocument(kScoreTemplateID, nullptr, nullptr, nullptr);
    // A second responder, so that only the box from the failed creation is counted.
    ScriptedMessageBoxResponder responder;
    // The template has no document class, so a request for a new document, made with a null path,
    // must fail with a message and a null result.
    EXPECT_EQ(noDocument.OpenDocumentFile(nullptr), nullptr);
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(responder.Boxes()[0].text, "A new document could not be created.");
    delete pDoc;
}

TEST_F(DocumentTest, PathsThatAreTooLongAreRefused)
{
    auto* pDoc = static_cast<TestDocument*>(m_pTemplate->CreateNewDocument());
    // The slash brings the length to kMaxPath + 1, one character over the constant.
    const std::string longPath = "/" + std::string(CDocument::kMaxPath, 'a');
    try {
        pDoc->SetPathName(longPath.c_str());
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badPath);
        // The exception is caught by pointer and has to be released through Delete once its cause
        // has been read.
        e->Delete();
    }
    // The refusal must come before anything is stored, so the document is still without a path.
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    delete pDoc;
}

} // namespace
} // namespace vq::test

namespace vq::test {
namespace {

// A view that notes its updates, and may take another view away when it gets one.
class NotingView : public CView
{
public:
    // The log is held by reference and must outlive the view.
    NotingView(std::vector<std::string>& log, const char* pszName) : m_log(log), m_strName(pszName) {}
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, int64_t, CObject*) override
    {
        m_log.push_back(m_strName);
        // Clearing the pointer after the delete keeps a second update from deleting the same view
        // again; deleting null does nothing.
        delete m_pVictim;
        m_pVictim = nullptr;
    }
    CView* m_pVictim = nullptr;

private:
    std::vector<std::string>& m_log;
    std::string m_strName;
};

// A view may close another while the document updates its views: the walk goes on over the
// views as they were and passes the one gone, and the sender is left out.
TEST(DocumentViews, AnUpdateWalksOnPastAViewTakenAwayMeanwhile)
{
    std::vector<std::string> log;
    auto* pDocument = new TestDocument; // goes with its last view
    bool bDestroyed = false;
    pDocument->m_pDestroyed = &bDestroyed;
    TestDocument& document = *pDocument;
    auto* pFirst = new NotingView(log, "first");
    auto* pSecond = new NotingView(log, "second");
    auto* pThird = new NotingView(log, "third");
    for (CView* pView : {static_cast<CView*>(pFirst), static_cast<CView*>(pSecond), static_cast<CView*>(pThird)})
        document.AddView(pView);
    pFirst->m_pVictim = pSecond;
    // A null sender means that no view is left out. The first view deletes the second during its
    // own update, so the second never logs and the walk still reaches the third.
    document.UpdateAllViews(nullptr, 0, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    // The third view is the sender and gets no update. The first has no victim left, so this pass
    // deletes nothing.
    document.UpdateAllViews(pThird, 0, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // A deleted view leaves its document. The third view still keeps the document alive here, and
    // deleting that one ends it.
    delete pFirst;
    EXPECT_FALSE(bDestroyed);
    delete pThird;
    EXPECT_TRUE(bDestroyed);
}

} // namespace
} // namespace vq::test
