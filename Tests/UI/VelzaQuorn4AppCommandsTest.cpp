// The application's commands reached through their actions: the open commands with a recording
// file chooser, the scanner radio marks, the display formats redrawing every view, the
// preferences, the always-disabled and pending commands and the reset question.

#include "ImageEditor/Gear.h"
#include "ImageEditor/Scanning/Image.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/App/MultiDocTemplate.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Properties/PropertiesDialog.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/View.h"
#include "ResourceTables/CommandIds.h"
#include "Support/ProfileFixture.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/VelzaQuorn4App.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Counts the redraws its document asks for.
class SpyView : public CView
{
public:
    // Painting is left empty because the tests look at update notices, not at pixels.
    void OnDraw(CDC*) override {}
    // Counts one notice whatever the sender, hint or hint object, so a view told twice about one
    // change shows up as a count that is too high.
    void OnUpdate(CView*, int64_t, CObject*) override { ++m_nUpdates; }
    int m_nUpdates = 0;
};

// A document the test owns, with its spy views.
struct SpiedDocument
{
    // The document is a plain member, not a heap object, so auto-delete is switched off before any
    // view is attached. Otherwise removing the last view could make the document delete itself.
    explicit SpiedDocument(int nViews)
    {
        document.m_bAutoDelete = 0;
        for (int i = 0; i < nViews; ++i) {
            views.push_back(std::make_unique<SpyView>());
            document.AddView(views.back().get());
        }
    }
    // Detaches the views while both sides are still alive. Members are destroyed in reverse order,
    // the views before the document, so without this loop the document would for a moment hold
    // pointers to dead views.
    ~SpiedDocument()
    {
        for (const auto& pView : views)
            document.RemoveView(pView.get());
    }
    // Gives the counts in the order the views were attached, so one comparison with a filled
    // vector checks every view of the document.
    std::vector<int> Updates() const
    {
        std::vector<int> counts;
        for (const auto& pView : views)
            counts.push_back(pView->m_nUpdates);
        return counts;
    }
    CDocument document;
    std::vector<std::unique_ptr<SpyView>> views;
};

// Gives each test its own application object with freshly initialized settings and makes it the
// program's settings owner for the length of the test. File choosers are recorded in m_requests
// and answered with an empty answer, so no dialog opens and no file is chosen.
class ApplicationCommandsTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        m_pApp = std::make_unique<CVelzaQuorn4App>(m_argc, m_argv);
        m_pApp->InitializeProperties();
        m_pApp->InitializeHiddenProperties();
        // The earlier owner must be saved before it is replaced, since TearDown puts it back. The
        // singleton outlives the test and would otherwise keep pointing at a destroyed
        // application.
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = m_pApp.get();
        // One command stands for the whole set. Finding the action is not enough, because it can
        // exist without an application bundle; registration runs if the action is missing or none
        // of its bundles is of type kApplication, and is skipped if the commands are already
        // there.
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(32949);
        if (pAction == nullptr
            || std::none_of(pAction->GetBundles().begin(), pAction->GetBundles().end(),
                            [](const auto& pBundle) { return pBundle->type == VQQtAction::kApplication; }))
            CVelzaQuorn4App::RegisterActions();
        // The responder captures this fixture, so it must not stay installed after the test. The
        // one it replaces is kept for TearDown.
        m_previousResponder = VQQtFileDialog::SetResponder([this](const VQQtFileDialog::Request& request) {
            m_requests.push_back(request);
            return VQQtFileDialog::Answer{};
        });
    }
    // Undoes SetUp in reverse: the responder that refers to this fixture goes first, then the
    // settings pointer is put back, and only then is the application it pointed to destroyed.
    void TearDown() override
    {
        VQQtFileDialog::SetResponder(m_previousResponder);
        CGProperties::getInstance().m_pApp = m_pPrevious;
        m_pApp.reset();
        ProfileFixture::TearDown();
    }
    // Brings the enabled and checked state up to date before handing the action out, since a test
    // may just have changed the setting behind it. An unknown id gives null, so callers that are
    // not sure of the id must check.
    static VQQtAction* Refreshed(uint32_t nID)
    {
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        if (pAction != nullptr)
            pAction->OnUpdateCommandUI();
        return pAction;
    }
    // The assertion leaves only this helper when the action is missing; the calling test is marked
    // as failed but runs on.
    static void Run(uint32_t nID)
    {
        VQQtAction* pAction = Refreshed(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        pAction->trigger();
    }

    int m_argc = 1;
    // Eleven characters and the closing null fill the array exactly. It is an array and not a
    // literal because argv needs writable characters.
    char m_name[12] = "vq_ui_tests";
    // Ends with a null pointer as the argv of main does. The argument members are declared before
    // m_pApp, so they outlive the application built from them.
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<CVelzaQuorn4App> m_pApp;
    // Borrowed, not owned: it is put back in TearDown and never deleted here.
    IPropertiesOwner* m_pPrevious = nullptr;
    VQQtFileDialog::Responder m_previousResponder;
    std::vector<VQQtFileDialog::Request> m_requests;
};

TEST_F(ApplicationCommandsTest, RecognitionAndScanningAreDisabledTheOthersEnabled)
{
    for (const uint32_t nID : {32863U, 32867U, 32868U}) {
        VQQtAction* pAction = Refreshed(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        EXPECT_FALSE(pAction->isEnabled()) << nID;
    }
    // The web commands open their empty addresses, which opens nothing, and the manual download
    // dialog opens though its address is empty too; print set-up shows nothing.
    for (const uint32_t nID : {57600U, cmd::kFileOpen, 32914U, 63528U, 63530U, 35023U, 57664U, 64526U, 32884U, 334U,
                               648007U, 336U, 356U, 57606U, 32769U}) {
        VQQtAction* pAction = Refreshed(nID);
        ASSERT_NE(pAction, nullptr) << nID;
        EXPECT_TRUE(pAction->isEnabled()) << nID;
    }
}

TEST_F(ApplicationCommandsTest, ReopenIsEnabledOnlyWithALastScore)
{
    // The fresh settings name no last score. Filling property 265 is enough to enable the command,
    // and the test creates no file at that path.
    EXPECT_FALSE(Refreshed(63529)->isEnabled());
    m_pApp->SetHiddenPropertyValue_string(265, "/tmp/none/Sonata.zaz");
    EXPECT_TRUE(Refreshed(63529)->isEnabled());
}

// The typed open commands choose the filter; a plain Open keeps the last choice.
TEST_F(ApplicationCommandsTest, OpenStartsInTheLastFolderWithTheTypedFilter)
{
    m_pApp->SetHiddenPropertyValue_string(266, "/tmp/scores/");
    struct Step
    {
        void (CVelzaQuorn4App::*pfnCommand)();
        int nFileType;
        const char* pszPreselected; // null: none of the listed filters
    };
    // The order matters, because property 177 carries the type from one step to the next. The
    // first plain open finds 0, the MIDI command stores 2, and the second plain open still finds 2
    // and so preselects the MIDI filter again.
    const Step steps[] = {
        {&CVelzaQuorn4App::OnFileOpen, 0, "All Files"},    {&CVelzaQuorn4App::OnFileOpenMidiConvert, 2, "MIDI Files"},
        {&CVelzaQuorn4App::OnFileOpen, 2, "MIDI Files"},   {&CVelzaQuorn4App::OnFileOpenImage, 3, nullptr},
        {&CVelzaQuorn4App::OnFileOpenZaz, 6, "All Files"},
    };
    for (const Step& step : steps) {
        // Emptied for each step, so a size of one means that this very command asked once.
        m_requests.clear();
        ((*m_pApp).*step.pfnCommand)();
        ASSERT_EQ(m_requests.size(), 1U) << step.nFileType;
        const VQQtFileDialog::Request& request = m_requests.front();
        EXPECT_EQ(request.kind, VQQtFileDialog::Request::kOpenMany);
        EXPECT_EQ(request.startPath, QStringLiteral("/tmp/scores/"));
        EXPECT_EQ(m_pApp->GetHiddenPropertyValue_int(177), step.nFileType);
        if (step.pszPreselected != nullptr) {
            EXPECT_TRUE(request.selectedFilter.startsWith(QString::fromLatin1(step.pszPreselected)))
                << request.selectedFilter.toStdString();
        } else {
            EXPECT_FALSE(request.selectedFilter.startsWith(QStringLiteral("All Files")));
            EXPECT_FALSE(request.selectedFilter.startsWith(QStringLiteral("MIDI Files")));
        }
    }
    // A cancelled open-and-convert leaves no request behind: the next MIDI file opened is
    // only opened.
    EXPECT_EQ(m_pApp->m_nAppFlags & 0x80000U, 0U);
}

// The starting value 406 is 256 + 128 + 16 + 4 + 2, so the bit worth 8 is clear and 32949 is
// marked. Running 32950 gives 414, and running 32949 brings back 406, which shows that the other
// bits are left alone.
TEST_F(ApplicationCommandsTest, ScannerRadioMarksFollowBitThree)
{
    EXPECT_TRUE(Refreshed(32949)->isChecked());
    EXPECT_FALSE(Refreshed(32950)->isChecked());
    Run(32950);
    EXPECT_EQ(m_pApp->GetHiddenPropertyValue_dword(208), 406U | 8U);
    EXPECT_FALSE(Refreshed(32949)->isChecked());
    EXPECT_TRUE(Refreshed(32950)->isChecked());
    Run(32949);
    EXPECT_EQ(m_pApp->GetHiddenPropertyValue_dword(208), 406U);
}

TEST_F(ApplicationCommandsTest, DisplayFormatsMarkTheChosenOne)
{
    EXPECT_TRUE(Refreshed(22417)->isChecked());
    EXPECT_FALSE(Refreshed(22416)->isChecked());
    EXPECT_TRUE(Refreshed(22414)->isChecked());
    EXPECT_FALSE(Refreshed(22415)->isChecked());
    // The two pairs are independent: 22416 and 22417 set property 1282 to 1 and 0, while 22414 and
    // 22415 set property 1283 to 1 and 0.
    Run(22416);
    Run(22415);
    EXPECT_EQ(m_pApp->GetHiddenPropertyValue_int(1282), 1);
    EXPECT_EQ(m_pApp->GetHiddenPropertyValue_int(1283), 0);
    EXPECT_FALSE(Refreshed(22417)->isChecked());
    EXPECT_TRUE(Refreshed(22416)->isChecked());
    EXPECT_FALSE(Refreshed(22414)->isChecked());
    EXPECT_TRUE(Refreshed(22415)->isChecked());
}

// Every view of every document of every template redraws once; choosing the format already
// set redraws nothing.
TEST_F(ApplicationCommandsTest, AChangedFormatRedrawsEveryViewOnce)
{
    auto* pScores = new CMultiDocTemplate(129, nullptr, nullptr, nullptr);
    auto* pKaraoke = new CMultiDocTemplate(271, nullptr, nullptr, nullptr);
    m_pApp->AddDocTemplate(pScores);
    m_pApp->AddDocTemplate(pKaraoke);
    SpiedDocument first(2);
    SpiedDocument second(1);
    SpiedDocument karaoke(1);
    pScores->AddDocument(&first.document);
    pScores->AddDocument(&second.document);
    pKaraoke->AddDocument(&karaoke.document);
    // Both formats get a known start, so that the first step, 22417, chooses what is already set
    // and must leave the counts at 0.
    m_pApp->SetHiddenPropertyValue_int(1282, 0);
    m_pApp->SetHiddenPropertyValue_int(1283, 1);

    struct Step
    {
        uint32_t nID;
        int nUpdates; // of every view, counted from the start
    };
    // The counts add up over the steps. 22416 changes 1282 from 0 to 1 and gives 1, its repeat
    // adds nothing, 22415 gives 2, its repeat again nothing, and going back with 22414 and 22417
    // gives 3 and 4.
    const Step steps[] = {{22417, 0}, {22416, 1}, {22416, 1}, {22415, 2}, {22415, 2}, {22414, 3}, {22417, 4}};
    for (const Step& step : steps) {
        Run(step.nID);
        EXPECT_EQ(first.Updates(), std::vector<int>(2, step.nUpdates)) << step.nID;
        EXPECT_EQ(second.Updates(), std::vector<int>(1, step.nUpdates)) << step.nID;
        EXPECT_EQ(karaoke.Updates(), std::vector<int>(1, step.nUpdates)) << step.nID;
    }
    // The documents are locals of this test, while the templates live on with the application
    // until TearDown, so they must be taken out before they go out of scope.
    for (SpiedDocument* pSpied : {&first, &second})
        pScores->RemoveDocument(&pSpied->document);
    pKaraoke->RemoveDocument(&karaoke.document);
}

// The preferences open over the program's settings at their first page; a page of the
// other entry is chosen by its title's string.
TEST_F(ApplicationCommandsTest, PreferencesOpenAtTheFirstPage)
{
    struct Call
    {
        bool bDocument;
        int nPage;
        CWnd* pParent;
    };
    // Static so that the runner below, which captures nothing, can still reach it. It therefore
    // keeps its content between runs in one process and has to be cleared first.
    static std::vector<Call> calls;
    calls.clear();
    const PropertiesDialogRunner pfnPrevious = GetPropertiesDialogRunner();
    SetPropertiesDialogRunner([](CPropertiesManager*, CWnd* pParent, const std::map<uint32_t, CPropertyItem*>*,
                                 bool bDocument, int nPage, const CString&) {
        calls.push_back(Call{bDocument, nPage, pParent});
        return 2;
    });
    Run(35023);
    m_pApp->OnOptionsSettingsPage(53017);
    m_pApp->OnOptionsSettingsPage(0);
    // Put back before the first assertion that can leave the test, so a failure does not leave the
    // recording runner installed for later tests.
    SetPropertiesDialogRunner(pfnPrevious);
    ASSERT_EQ(calls.size(), 3U);
    for (const Call& call : calls) {
        EXPECT_FALSE(call.bDocument);
        EXPECT_EQ(call.pParent, nullptr);
    }
    // The command and an explicit page of 0 both arrive as -1, while a real page id such as 53017
    // is passed through unchanged.
    EXPECT_EQ(calls[0].nPage, -1);
    EXPECT_EQ(calls[1].nPage, 53017);
    EXPECT_EQ(calls[2].nPage, -1);
}

TEST_F(ApplicationCommandsTest, ResetWritesTheEntryOnlyWhenConfirmed)
{
    {
        ScriptedMessageBoxResponder boxes({2});
        Run(64526);
        ASSERT_EQ(boxes.Boxes().size(), 1U);
        EXPECT_EQ(boxes.Boxes()[0].type, 49U);
        // The -7 is the default handed in for a missing entry, so getting it back shows that
        // nothing was written.
        EXPECT_EQ(m_pApp->GetProfileInt("ResetToFactoryDefault", "ResetToFactoryDefault", -7), -7);
    }
    // Two answers are scripted because a confirmed reset shows a second box, the restart notice,
    // after the question.
    ScriptedMessageBoxResponder boxes({1, 1});
    Run(64526);
    EXPECT_EQ(m_pApp->GetProfileInt("ResetToFactoryDefault", "ResetToFactoryDefault", -7), 1);
    ASSERT_EQ(boxes.Boxes().size(), 2U);
    EXPECT_EQ(boxes.Boxes()[1].text, "You must restart the application for the changes to take effect.");
    EXPECT_EQ(boxes.Boxes()[1].type, 64U);
}

// A scanned page with a black band across it at a row of its own.
CImage ScannedPage(int nBandRow)
{
    // The band must lie in rows 0 to 46. BandRows takes row 47 as its blank sample, so a band
    // there would make it report all the other rows instead.
    CImage page(64, 48);
    page.Erase(0);
    for (int x = 0; x < 64; ++x)
        page.SetAtXY(x, nBandRow, 1);
    return page;
}

// The rows of a saved page (from 0) that differ from its blank last row: the bands.
std::vector<int> BandRows(const std::string& path, int nPage)
{
    CImage read;
    read.Load(path, nPage);
    std::vector<int> rows;
    // A page that cannot be read or has the wrong height gives an empty list, which then fails the
    // caller's comparison without any pixel being read.
    if (read.IsEmpty() || read.GetHeight() != 48)
        return rows;
    // Blank is sampled from the page itself, so the result does not depend on which pixel value
    // the file uses for white.
    const int nBlank = read.GetAtXY(10, 47);
    // A row counts only if it differs at both columns 10 and 50, so a stray mark on one side is
    // not taken for a band.
    for (int y = 0; y < read.GetHeight(); ++y) {
        if (read.GetAtXY(10, y) != nBlank && read.GetAtXY(50, y) != nBlank)
            rows.push_back(y);
    }
    return rows;
}

TEST_F(ApplicationCommandsTest, ScannedPagesAreSavedAsOneTiffInOrder)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("scan.tif")).toStdString();
    std::vector<CImage> pages;
    pages.push_back(ScannedPage(5));
    pages.push_back(ScannedPage(30));
    // These two calls have to come before the save, which empties the pages it is given.
    EXPECT_EQ(m_pApp->ScanUI_SaveAndRecognize(pages, 1), 0);
    EXPECT_EQ(m_pApp->ScanUI_OpenInImageEditor(pages), 0);
    ASSERT_FALSE(pages[0].IsEmpty()) << "neither touches the pages";

    ASSERT_TRUE(m_pApp->ScanUI_SaveTiffOnly(pages, CString(path.c_str())));
    EXPECT_TRUE(pages[0].IsEmpty() && pages[1].IsEmpty()) << "the file took the pages' images";
    int nCount = 0;
    ASSERT_EQ(CGear::NumberOfPages(path.c_str(), &nCount), 0);
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(BandRows(path, 0), std::vector<int>{5});
    EXPECT_EQ(BandRows(path, 1), std::vector<int>{30});

    // A second scan replaces the file whole.
    std::vector<CImage> again;
    again.push_back(ScannedPage(12));
    ASSERT_TRUE(m_pApp->ScanUI_SaveTiffOnly(again, CString(path.c_str())));
    ASSERT_EQ(CGear::NumberOfPages(path.c_str(), &nCount), 0);
    // One page and not three: the earlier two were replaced, not added to.
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(BandRows(path, 0), std::vector<int>{12});
}

TEST_F(ApplicationCommandsTest, AScanThatCannotBeSavedKeepsTheEarlierFile)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("scan.tif")).toStdString();
    std::vector<CImage> first;
    first.push_back(ScannedPage(7));
    ASSERT_TRUE(m_pApp->ScanUI_SaveTiffOnly(first, CString(path.c_str())));

    std::vector<CImage> none;
    EXPECT_FALSE(m_pApp->ScanUI_SaveTiffOnly(none, CString(path.c_str())));
    // A page without an image cannot be written: the scan fails and the earlier file stays.
    std::vector<CImage> broken;
    // The good page comes first, so the save fails on the second page, after one that could be
    // written. Its band at row 20 would show up below if the earlier file, with its band at row 7,
    // had been overwritten.
    broken.push_back(ScannedPage(20));
    broken.emplace_back();
    EXPECT_FALSE(m_pApp->ScanUI_SaveTiffOnly(broken, CString(path.c_str())));
    int nCount = 0;
    ASSERT_EQ(CGear::NumberOfPages(path.c_str(), &nCount), 0);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(BandRows(path, 0), std::vector<int>{7});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("scan.tif")})
        << "no partial file is left beside it";
    // The subfolder is never created, so the save must report failure even though the page itself
    // is good.
    std::vector<CImage> elsewhere;
    elsewhere.push_back(ScannedPage(9));
    EXPECT_FALSE(m_pApp->ScanUI_SaveTiffOnly(elsewhere, CString(folder.filePath("none/scan.tif").toUtf8().constData())))
        << "a missing folder";
}

} // namespace
} // namespace vq::test
