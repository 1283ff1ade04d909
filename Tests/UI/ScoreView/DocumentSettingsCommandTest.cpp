// A score's own preferences from its window: the command opens them, what they change marks the
// score modified, is saved with it and reads back; the page numbers they set are drawn; the
// program's preferences start new scores only; "Text styles" finds the page's edits committed
// to the working copies.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Preferences/PreferencesDriving.h"
#include "ResourceTables/CommandIds.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Part/Part.h"
#include "Score/Page/ZAZPage.h"
#include "Support/ModalDriver.h"
#include "Support/RecordingScoreDC.h"
#include "UI/ScoreFileFixture.h"
#include "UI/VelzaQuornMultiDocTemplate.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr uint32_t kCmdTextStyles = 33212;
constexpr int kSystems = 53002;
constexpr int kPageNumbers = 54019;
constexpr int kTextSymbols = 54005;

// A piano piece of forty measures on two staves: several pages of Letter paper with margins.
Bytes ManyPagesScoreBytes()
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    auto& piano = builder.AddPart(2, 40, "Piano");
    for (int i = 0; i < 40; ++i) {
        piano.Width(i, 15000);
        piano.Chord(0, i, 0, 0, 4, 0, {0x88004});
        piano.Chord(1, i, 0, 0, 4, 0, {0x88002});
    }
    piano.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
    builder.PageTemplate(0, 77724, 100584);
    builder.Finish();
    return builder.Save();
}

std::vector<uint8_t> PropertyBytes(CVelzaQuorn4Doc& document)
{
    CZAZSaver saver{CString()};
    document.GetScore()->SaveDocProperties(saver);
    return saver.CopyBuffer();
}

class DocumentSettingsTest : public ScoreFileFixture
{
protected:
    // Runs the score window's command for the document's preferences, with the steps driving
    // the dialog.
    int Settings(CVelzaQuorn4Doc* pDocument, std::deque<ModalDriver::Step> steps)
    {
        ModalDriver driver(std::move(steps));
        CVelzaQuorn4View* pView = ScorePane(pDocument);
        EXPECT_NE(pView, nullptr);
        if (pView != nullptr)
            pView->OnDocumentSettings();
        EXPECT_FALSE(driver.TimedOut());
        return driver.StepsRun();
    }
    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    CVelzaQuorn4Doc* OpenScore(const char* pszName, const Bytes& bytes)
    {
        const std::string path = PathOf(pszName);
        WriteFile(path, bytes);
        CVelzaQuorn4Doc* pDocument = Open(path);
        Settle();
        return pDocument;
    }
};

// The command is enabled with a score window and opens the score's preferences; a changed value
// marks the score modified, is saved with it and reads back; Cancel changes nothing.
TEST_F(DocumentSettingsTest, ChangesMarkTheScoreAreSavedAndReadBackCancelKeepsItClean)
{
    const std::string path = WriteScore("settings.zaz");
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr);
    Settle();

    const std::vector<uint8_t> before = PropertyBytes(*pDocument);
    std::string caption;
    EXPECT_EQ(1, Settings(pDocument, {[&](QDialog* pDialog) {
                              caption = pDialog->windowTitle().toStdString();
                              Named<QComboBox>(pDialog, "cbLineStyle")->setCurrentIndex(1);
                              Press(pDialog, QDialogButtonBox::Cancel);
                          }}));
    EXPECT_EQ("Document Preferences", caption);
    EXPECT_FALSE(pDocument->IsModified());
    EXPECT_EQ(before, PropertyBytes(*pDocument));

    // Apply, then Cancel: what was applied stays and marks the score.
    Settings(pDocument, {[&](QDialog* pDialog) {
                 Named<QComboBox>(pDialog, "cbLineStyle")->setCurrentIndex(1);
                 Press(pDialog, QDialogButtonBox::Apply);
                 Press(pDialog, QDialogButtonBox::Cancel);
             }});
    EXPECT_TRUE(pDocument->IsModified());
    EXPECT_EQ(1, pDocument->GetPropertyValue_int(8248));

    pDocument->SetModifiedFlag(false);
    Settings(pDocument, {[&](QDialog* pDialog) {
                 Named<QSpinBox>(pDialog, "spinBoxTempo")->setValue(150);
                 Press(pDialog, QDialogButtonBox::Ok);
             }});
    EXPECT_TRUE(pDocument->IsModified());
    ASSERT_TRUE(pDocument->OnSaveDocument(path.c_str()));
    pDocument->SetModifiedFlag(false);
    App().CloseAllDocuments(false);
    Settle();
    CVelzaQuorn4Doc* pReopened = Open(path);
    ASSERT_NE(pReopened, nullptr);
    EXPECT_EQ(1, pReopened->GetPropertyValue_int(8248));
    EXPECT_EQ(150, pReopened->GetPropertyValue_int(8284));
    EXPECT_FALSE(pReopened->IsModified());
}

// The pages a score numbers, where and from which number, as its pages draw them.
TEST_F(DocumentSettingsTest, PageNumbersAsTheScoresPreferencesSetThem)
{
    CVelzaQuorn4Doc* pDocument = OpenScore("pages.zaz", ManyPagesScoreBytes());
    ASSERT_NE(pDocument, nullptr);
    CPart* pPart = pDocument->GetScore()->GetParts().front();
    ASSERT_NE(pPart->GetNextPage(pPart->GetFirstPage()), nullptr) << "the piece needs two pages at least";
    const auto numbers = [&] {
        RecordingScoreDC dc;
        for (CZAZPage* pPage = pPart->GetFirstPage(); pPage != nullptr; pPage = pPart->GetNextPage(pPage))
            pPage->Draw(dc, nullptr, nullptr);
        std::vector<std::string> drawn;
        for (const std::string& call : dc.calls)
            if (call.rfind("DrawPageNumber", 0) == 0)
                drawn.push_back(call);
        return drawn;
    };
    EXPECT_EQ(std::vector<std::string>{}, numbers()) << "a fresh score numbers no page";

    Settings(pDocument, {[&](QDialog* pDialog) {
                 Named<QComboBox>(pDialog, "cbShow")->setCurrentText("All pages");
                 Press(pDialog, QDialogButtonBox::Ok);
             }});
    // The number of each page: at the bottom (not the top), in the bottom margin between the
    // page's side margins, centred (alignment 0).
    const std::string kMargin = std::to_string(WholeScoreBuilder::kDefaultMargin);
    const auto expected = [&](int nFirstPage, int nPages, int nFirstNumber) {
        std::vector<std::string> calls;
        for (int nPage = nFirstPage; nPage < nPages; ++nPage)
            calls.push_back("DrawPageNumber(" + std::to_string(nPage) + ", false, " + kMargin + ", " + kMargin + ", "
                            + kMargin + ", 0, " + std::to_string(nFirstNumber + nPage) + ")");
        return calls;
    };
    const std::vector<std::string> all = numbers();
    ASSERT_GE(all.size(), 2U);
    const int nPages = static_cast<int>(all.size());
    EXPECT_EQ(expected(0, nPages, 1), all);

    Settings(pDocument, {[&](QDialog* pDialog) {
                 Named<QComboBox>(pDialog, "cbShow")->setCurrentText("Without first page");
                 Named<QSpinBox>(pDialog, "spinBoxBeginningPageNum")->setValue(5);
                 Press(pDialog, QDialogButtonBox::Ok);
             }});
    // The first page bare, the second showing 6.
    EXPECT_EQ(expected(1, nPages, 5), numbers());
}

// "Show part names:" changed in the program's preferences leaves the open score and is the
// value of a score made afterwards.
TEST_F(DocumentSettingsTest, TheProgramsPartNamesReachNewScoresOnly)
{
    CVelzaQuorn4Doc* pOpen = Open(WriteScore("open.zaz"));
    ASSERT_NE(pOpen, nullptr);
    Settle();
    const int nBefore = pOpen->GetPropertyValue_int(8240);
    ModalDriver driver({[&](QDialog* pDialog) {
        Named<QComboBox>(pDialog, "cbPartNames")->setCurrentIndex(1);
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    App().OnOptionsSettingsPage(kSystems);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(nBefore, pOpen->GetPropertyValue_int(8240));
    EXPECT_EQ(5, nBefore);
    auto* pNew = dynamic_cast<CVelzaQuorn4Doc*>(App().m_pScoreTemplate->CreateNewDocument());
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(1, pNew->GetPropertyValue_int(8240));
    pNew->OnCloseDocument();
}

// "Text styles" saves the page into the working copies before its command runs.
TEST_F(DocumentSettingsTest, TextStylesFindsThePagesEditsInTheWorkingCopies)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("styles.zaz"));
    ASSERT_NE(pDocument, nullptr);
    Settle();
    // Static: the bundle stays with the action after the test, inert once the flag is down.
    static bool bListening = false;
    static std::string seen;
    bListening = true;
    seen.clear();
    // Disabled like the command it stands in for, so it changes nothing for later tests.
    const auto disabled = [](CObject*, CCmdUI* pCmdUI) { pCmdUI->Enable(0); };
    VQQtAction* pAction = VQQtActionManager::Get()->GetAction(kCmdTextStyles);
    if (pAction == nullptr) {
        VQQtActionManager::Get()->RegisterAction<CVelzaQuorn4View, CVelzaQuorn4View>(kCmdTextStyles, [](CObject*) {});
        pAction = VQQtActionManager::Get()->GetAction(kCmdTextStyles);
    }
    ASSERT_NE(pAction, nullptr);
    pAction->AddCallbacks<CVelzaQuorn4View>(
        [](CObject*) {
            if (!bListening)
                return;
            auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            CPropertiesManager* pSet = pDialog != nullptr ? ManagerOf(pDialog)->GetPropertiesManager() : nullptr;
            if (pSet == nullptr)
                return;
            auto* pBold = dynamic_cast<CPropertyItem_bool*>(pSet->GetItems().at(8281));
            auto* pSize = dynamic_cast<CPropertyItem_int*>(pSet->GetItems().at(8284));
            seen = std::string(pBold != nullptr && !pBold->GetTempValue() ? "plain " : "bold ")
                   + std::to_string(pSize != nullptr ? pSize->GetTempValue() : -1);
        },
        disabled);
    Settings(pDocument, {[&](QDialog* pDialog) {
                 Named<QCheckBox>(pDialog, "checkBoxTempoBold")->setChecked(false);
                 Named<QSpinBox>(pDialog, "spinBoxTempo")->setValue(120);
                 Named<QPushButton>(pDialog, "btnTextStyles")->click();
                 Press(pDialog, QDialogButtonBox::Cancel);
             }});
    bListening = false;
    EXPECT_EQ("plain 120", seen);
    EXPECT_TRUE(pDocument->GetPropertyValue_bool(8281)) << "Cancel kept the saved working copies";
}

} // namespace
} // namespace vq::test
