/*
 * Checks the application object through its life: global access, profile names, message boxes,
 * recent files, idle calls and files opened by the system. The tests share the fixture's m_pApp,
 * and some destroy or replace it to see what a shutdown or restart leaves behind. The templates
 * here have no frame class, so a document cannot really be opened; m_openedPaths records which
 * paths were requested instead.
 */
#include "Mac/MacMFC/App/WinApp.h"

#include "Mac/MacMFC/AfxState.h"
#include "Mac/MacMFC/App/MultiDocTemplate.h"
#include "Mac/MacMFC/App/RecentFileList.h"
#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Dialog/MessageBoxResponder.h"
#include "Mac/MacMFC/FileTools.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Support/DocumentFixture.h"
#include "Support/EventLoop.h"
#include "Support/FileFixture.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QFileOpenEvent>

#include <string>
#include <vector>

namespace vq::test {
namespace {

class WinAppTest : public DocumentFixture
{};

TEST_F(WinAppTest, IsTheCurrentApplicationAndThreadAndNamesTheProfile)
{
    EXPECT_EQ(AfxGetApp(), m_pApp.get());
    EXPECT_EQ(AfxGetThread(), m_pApp.get());
    EXPECT_STREQ(m_pApp->GetRegistryKey(), kOrganisation);

    // The profile of free functions follows the application's names, not Qt's.
    m_pApp->SetRegistryKey("Elsewhere");
    EXPECT_STREQ(CAppProfile::Current().GetRegistryKey(), "Elsewhere");
    EXPECT_STREQ(CAppProfile::Current().GetAppName(), App());

    m_pApp.reset();
    EXPECT_EQ(AfxGetApp(), nullptr);
    // Both routes to the application must be cleared, or later callers would reach a destroyed
    // object.
    EXPECT_EQ(AfxGetModuleState()->m_pCurrentWinApp, nullptr);
}

TEST_F(WinAppTest, StartUpCreatesTheDefaultUserFolder)
{
    const CString folder = GetDefaultUserDir("");
    // Stops here on an empty path, since QDir takes that for the current folder and the next check
    // would pass for the wrong reason.
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_TRUE(QDir(QString(folder)).exists());
    EXPECT_TRUE(QString(folder).startsWith(m_dataHome.path()));
}

TEST_F(WinAppTest, MessageBoxesCarryTheApplicationNameAndAnIconForQuestions)
{
    struct Case
    {
        unsigned int type;
        unsigned int shown;
    };
    // A yes/no box without an icon gets the exclamation mark, an icon already chosen is kept, and
    // other buttons get no icon.
    const Case cases[] = {
        {CMessageBoxResponder::kYesNo, CMessageBoxResponder::kYesNo | CMessageBoxResponder::kIconExclamation},
        {CMessageBoxResponder::kYesNo | CMessageBoxResponder::kIconQuestion,
         CMessageBoxResponder::kYesNo | CMessageBoxResponder::kIconQuestion},
        {CMessageBoxResponder::kRetryCancel, CMessageBoxResponder::kRetryCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new responder for each case, so that exactly one box is recorded. Its scripted answer
        // is returned as it is, even for retry/cancel.
        ScriptedMessageBoxResponder responder({CMessageBoxResponder::kIdNo});
        EXPECT_EQ(AfxMessageBox("Go on?", c.type), CMessageBoxResponder::kIdNo);
        ASSERT_EQ(responder.Boxes().size(), 1u);
        EXPECT_EQ(responder.Boxes()[0].caption, App());
        EXPECT_EQ(responder.Boxes()[0].type, c.shown);
    }
}

TEST_F(WinAppTest, RecentFilesKeepTheirOrderAcrossARestart)
{
    m_pApp->LoadStdProfileSettings(4);
    // Six names for four slots: after E the list is E, D, C, B, and the second C moves to the
    // front, giving C, E, D, B.
    for (const char* name : {"A.zaz", "B.zaz", "C.zaz", "D.zaz", "E.zaz", "C.zaz"})
        m_pApp->AddToRecentFileList(PathOf(name).c_str());
    // Saves the list to the profile, so it must run before the application is replaced.
    m_pApp->ExitInstance();
    // The new application is built before the assignment destroys the old one, so for a moment
    // both exist.
    m_pApp = std::make_unique<TestApp>(App());

    m_pApp->LoadStdProfileSettings(4);
    const std::vector<std::string> expected = {PathOf("C.zaz"), PathOf("E.zaz"), PathOf("D.zaz"), PathOf("B.zaz")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::string((*m_pApp->m_pRecentFileList)[i]), expected[static_cast<size_t>(i)]) << "entry " << i;
    EXPECT_STREQ(Store().GetString("Recent File List", "File1", ""), PathOf("C.zaz").c_str());
    EXPECT_STREQ(Store().GetString("Recent File List", "File4", ""), PathOf("B.zaz").c_str());
}

TEST_F(WinAppTest, OpeningARecentFileThatFailsDropsItAndIdsBeyondTheListAreIgnored)
{
    m_pApp->AddDocTemplate(new CMultiDocTemplate(129, TestDocument::Class(), nullptr, nullptr));
    m_pApp->LoadStdProfileSettings(4);
    // Added in reverse, so A.zaz is entry 0 and C.zaz entry 2.
    for (const char* name : {"D.zaz", "C.zaz", "B.zaz", "A.zaz"})
        m_pApp->AddToRecentFileList(PathOf(name).c_str());

    // Command 57618 is the third entry; it cannot open (no frame), so it leaves the list.
    ScriptedMessageBoxResponder responder;
    // The first command is 57616, so 57618 means index 2, C.zaz. After it is dropped, D.zaz moves
    // up from index 3 and the last slot is empty.
    EXPECT_TRUE(m_pApp->OnOpenRecentFile(57618));
    ASSERT_EQ(m_pApp->m_openedPaths.size(), 1u);
    EXPECT_EQ(m_pApp->m_openedPaths[0], PathOf("C.zaz"));
    EXPECT_EQ(std::string((*m_pApp->m_pRecentFileList)[2]), PathOf("D.zaz"));
    EXPECT_TRUE((*m_pApp->m_pRecentFileList)[3].IsEmpty());

    // The commands reach 57631, the list only four entries.
    EXPECT_TRUE(m_pApp->OnOpenRecentFile(57630));
    // Index 4 is the first one past the end. The command still counts as handled, but no path is
    // opened.
    EXPECT_TRUE(m_pApp->OnOpenRecentFile(57620));
    EXPECT_EQ(m_pApp->m_openedPaths.size(), 1u);
}

TEST_F(WinAppTest, IdleReachesEveryDocumentOnlyForCountsUpToZero)
{
    auto* pTemplate = new CMultiDocTemplate(129, TestDocument::Class(), nullptr, nullptr);
    m_pApp->AddDocTemplate(pTemplate);
    auto* pDoc = static_cast<TestDocument*>(pTemplate->CreateNewDocument());

    // True asks for another idle call. Count 0 reaches the document, while counts 1 and 2 return
    // false and leave its call counter at 1.
    EXPECT_TRUE(m_pApp->OnIdle(0));
    EXPECT_EQ(pDoc->m_nIdleCalls, 1);
    EXPECT_FALSE(m_pApp->OnIdle(1));
    EXPECT_FALSE(m_pApp->OnIdle(2));
    EXPECT_EQ(pDoc->m_nIdleCalls, 1);
    delete pDoc;
}

TEST_F(WinAppTest, RunWithoutMainWindowReturnsAtOnce)
{
    EXPECT_EQ(m_pApp->Run(), 0);
}

TEST_F(WinAppTest, FileOpenEventIsConsumedAndOpensTheFileLater)
{
    ScopedGlobalEventFilter tasks;
    ASSERT_TRUE(m_pApp->InitInstance());
    const std::string path = PathOf("Dropped.zaz");

    QFileOpenEvent event(QString::fromStdString(path));
    // Qt events start out accepted, so without this the check below would pass even if nobody
    // handled the event.
    event.setAccepted(false);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);

    EXPECT_TRUE(event.isAccepted());
    // sendEvent has already returned, so the event was consumed without opening the file. The open
    // happens only once the event loop runs.
    EXPECT_TRUE(m_pApp->m_openedPaths.empty());
    EXPECT_TRUE(PumpEventsUntil([this] { return !m_pApp->m_openedPaths.empty(); }));
    EXPECT_EQ(m_pApp->m_openedPaths, std::vector<std::string>{path});
}

TEST_F(WinAppTest, TemplatesBuiltBeforeTheApplicationWaitUntilItStarts)
{
    // Set again after the fixture's start, so the next template behaves like one built before the
    // application.
    CDocManager::bStaticInit = 1;
    auto* pEarly = new CMultiDocTemplate(129, TestDocument::Class(), nullptr, nullptr);
    CString docName;
    // The template's strings are not available until the start has taken it over.
    EXPECT_FALSE(pEarly->GetDocString(docName, CDocTemplate::docName));
    EXPECT_EQ(m_pApp->GetFirstDocTemplatePosition(), nullptr);

    // Clears the flag, moves the waiting template into the manager's list and makes its strings
    // available.
    m_pApp->InitApplication();

    EXPECT_EQ(CDocManager::bStaticInit, 0);
    POSITION pos = m_pApp->GetFirstDocTemplatePosition();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(m_pApp->GetNextDocTemplate(pos), pEarly);
    EXPECT_TRUE(pEarly->GetDocString(docName, CDocTemplate::docName));
    EXPECT_STREQ(docName, "ZAZ");
    // Not ours to delete through the manager: it was built statically.
    m_pApp.reset();
    // Here the template came only through the static list and was never added by hand, so the
    // manager leaves it alone. It is deleted after the application, whose manager still listed it.
    delete pEarly;
}

} // namespace
} // namespace vq::test
