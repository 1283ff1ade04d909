// The score's text styles command in a score window, triggered through the action manager: the
// styles edited and added in the dialog are one undo step whose texts are measured again, the
// user's style library (in a temporary user folder) gives the styles the score lacks and takes
// the score's, and Cancel changes nothing.

#include "Support/ScoreViewCommandFixture.h"

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Mac/MacMFC/FileTools.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/UndoManager.h"
#include "Score/Setup/ETextStyleLib.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Score/Symbols/Texts/TextData.h"
#include "Support/DialogControls.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vq::test {
namespace {

// Runs the text styles command in a real score window and judges it by the score's saved bytes,
// its undo stack and the library file on disk. The fixture points the user folder at a temporary
// directory, builds a score with one text, and gives the tests short access to that text, the
// styles and the history. A test first sets up its ModalDriver, whose callbacks run in order while
// the command sits in a modal loop, then calls Trigger, which returns once the dialog has closed.
// Checks on the score follow that return.
constexpr uint32_t kCmdTextStyles = 33212;
// Zero-based, and used alike as the text's style, the row in the dialog's list and the index for
// GetAt, so the dialog must list the styles in the score's order.
constexpr int kTitleStyle = 2;

tagETextStyle StyleNamed(const char* pszName, int nHeight)
{
    // The zeroed struct and the copies of at most size - 1 characters keep both names terminated,
    // even when a name is cut short.
    tagETextStyle style{};
    std::strncpy(style.name, pszName, sizeof(style.name) - 1);
    std::strncpy(style.faceName, "Times New Roman", sizeof(style.faceName) - 1);
    style.height = nHeight;
    return style;
}

std::string NameOf(const tagETextStyle& style)
{
    // strnlen stops at the end of the array, so a name that fills it without a terminator is still
    // read within bounds.
    return std::string(style.name, strnlen(style.name, sizeof(style.name)));
}

// The default score with a text in the title's style over the first bar.
class TextStylesCommandTest : public ScoreViewCommandTest
{
protected:
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(2, 4, "Upper");
        for (int i = 0; i < 4; ++i)
            grid.Width(i, 15000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
        grid.Chord(0, 0, 0, 0, 4, 0, {0x88004});
        grid.Chord(1, 1, 0, 0, 4, 0, {0x88002});
        // The one text placed here, in the first measure, which is where Text() searches.
        grid.Place<CTextChunk>(0, 0, 8192)->SetDataDirect(CTextData(U"Allegro", kTitleStyle));
        builder.PageTemplate(0, 77724, 100584);
    }
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once, so no score window is opened when the temporary
        // folder could not be made.
        ASSERT_TRUE(m_home.isValid());
        ScoreViewCommandTest::SetUp();
        // Only the folder is made. The library file stays absent, which the Cancel test relies on.
        ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(GetDefaultUserDir("").GetString())));
    }
    // Searches afresh on each call, so no test keeps a chunk pointer across the command. Null when
    // the measure holds no text.
    CTextChunk* Text() const
    {
        CMeasure* pMeasure =
            m_pDocument->GetScore()->GetParts().front()->GetSystemManager()->GetSystemRef(0)->GetMeasureRef(0);
        for (CMeasureChunk* pChunk : pMeasure->GetChunks())
            if (auto* pText = dynamic_cast<CTextChunk*>(pChunk))
                return pText;
        return nullptr;
    }
    CETextStyleMgr& Styles() const { return m_pDocument->GetScore()->GetTextStyles(); }
    CUndoManager& History() const { return *m_pDocument->GetUndoManager(); }

    // Must stay declared before m_data, which takes its path during construction. Destruction runs
    // the other way, so the folder outlives the environment setting. Both exist before SetUp opens
    // the window.
    QTemporaryDir m_home;
    const ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
};

TEST_F(TextStylesCommandTest, ANewFontAndANewStyleAreOneStepAndTheTextsAreMeasuredAgain)
{
    // Measures the text once up front, so that the width noted below is a real one and later
    // growth comes from the new font alone.
    m_pView->RecalculateTexts();
    ASSERT_NE(Text(), nullptr);
    const int nWidthBefore = Text()->GetWidth();
    const int nHeightBefore = Styles().GetAt(kTitleStyle).height;
    const Bytes before = Save();
    ModalDriver driver({[](QDialog* pDialog) {
                            EXPECT_EQ(pDialog->windowTitle(), QStringLiteral("Text styles"));
                            auto* pList = Named<QListWidget>(pDialog, "listStyles");
                            EXPECT_EQ(pList->count(), 6);
                            EXPECT_EQ(pList->currentRow(), 0);
                            EXPECT_FALSE(Named<QWidget>(pDialog, "groupBoxLibrary")->isVisible());
                            pList->setCurrentRow(kTitleStyle);
                            // The stock style's name begins with a space, and the comparison is
                            // exact.
                            EXPECT_EQ(Named<QLineEdit>(pDialog, "lineEditName")->text(), QStringLiteral(" Title"));
                            // Clicked after the step: the font dialog's own loop runs then.
                            QMetaObject::invokeMethod(Named<QPushButton>(pDialog, "btnFont"), "click",
                                                      Qt::QueuedConnection);
                        },
                        [](QDialog* pFonts) {
                            auto* pChooser = qobject_cast<QFontDialog*>(pFonts);
                            ASSERT_NE(pChooser, nullptr);
                            // Starts from the font the chooser shows, so only the size differs
                            // when it is accepted.
                            QFont font = pChooser->currentFont();
                            font.setPointSize(font.pointSize() * 2);
                            pChooser->setCurrentFont(font);
                            pChooser->accept();
                        },
                        [](QDialog* pDialog) {
                            Named<QPushButton>(pDialog, "btnNew")->click();
                            auto* pList = Named<QListWidget>(pDialog, "listStyles");
                            EXPECT_EQ(pList->count(), 7);
                            // The new style is selected at once and numbered by its place: six
                            // styles before, so this is the seventh.
                            EXPECT_EQ(pList->currentItem()->text(), QStringLiteral("Style 7"));
                            Press(pDialog, QDialogButtonBox::Ok);
                        }});
    ASSERT_TRUE(Trigger(kCmdTextStyles));
    EXPECT_EQ(driver.StepsRun(), 3);
    // The font change and the new style were two edits in the dialog but must be undone together.
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    EXPECT_EQ(History().GetLastOperation()->GetNameID(), 44128U);
    ASSERT_EQ(Styles().GetSize(), 7);
    // Heights are negative, so a larger font has a smaller number: -20 doubled is -40.
    EXPECT_LT(Styles().GetAt(kTitleStyle).height, nHeightBefore);
    EXPECT_EQ(NameOf(Styles().GetAt(6)), "Style 7");
    // The title style was selected when New was pressed, so the new style starts as a copy of it
    // with the font already changed.
    EXPECT_EQ(Styles().GetAt(6).height, Styles().GetAt(kTitleStyle).height);
    EXPECT_GT(Text()->GetWidth(), nWidthBefore);
    const Bytes after = Save();
    ASSERT_TRUE(History().Undo());
    // Comparing whole saves also catches anything besides the styles that undo failed to put back,
    // such as the text's measured size.
    EXPECT_EQ(Save(), before);
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Save(), after);
}

TEST_F(TextStylesCommandTest, CancelChangesNothingAndWritesTheLibraryBack)
{
    const QString strLibrary = QString::fromUtf8(CETextStyleLib::GetLibraryPath().GetString());
    // Without this the size check at the end could pass on a file left from before.
    ASSERT_FALSE(QFile::exists(strLibrary));
    const Bytes before = Save();
    ModalDriver driver({[](QDialog* pDialog) {
        // Makes an edit first, so that Cancel has something to discard.
        Named<QPushButton>(pDialog, "btnNew")->click();
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    ASSERT_TRUE(Trigger(kCmdTextStyles));
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(History().GetUndoStackLength(), 0);
    EXPECT_EQ(Save(), before);
    // The library is written back as it was read: here the header alone.
    EXPECT_EQ(QFile(strLibrary).size(), 8);
}

TEST_F(TextStylesCommandTest, TheLibraryGivesWhatTheScoreLacksAndTakesTheScoresStyles)
{
    {
        // The block ends this object before the command runs, so the dialog finds both entries in
        // the library.
        CETextStyleLib library;
        library.Add(StyleNamed("Swing", -20));
        // The score's own first style, which the pane leaves out.
        library.Add(Styles().GetAt(0));
    }
    // The first Add to Library meets a style of the same name and is refused; the second is new.
    ScriptedMessageBoxResponder boxes({CDialog::kIdNo});
    ModalDriver driver({[](QDialog* pDialog) {
        Named<QPushButton>(pDialog, "btnLibrary")->click();
        EXPECT_TRUE(Named<QWidget>(pDialog, "groupBoxLibrary")->isVisible());
        auto* pLibrary = Named<QListWidget>(pDialog, "listLibrary");
        // Two entries are stored, but the one matching a style of the score is not offered.
        ASSERT_EQ(pLibrary->count(), 1);
        EXPECT_EQ(pLibrary->item(0)->text(), QStringLiteral("Swing"));
        pLibrary->item(0)->setSelected(true);
        Named<QPushButton>(pDialog, "btnImport")->click();
        // An imported style leaves the pane, because the score now has it.
        EXPECT_EQ(pLibrary->count(), 0);
        auto* pStyles = Named<QListWidget>(pDialog, "listStyles");
        EXPECT_EQ(pStyles->count(), 7);
        pStyles->setCurrentRow(0);
        Named<QPushButton>(pDialog, "btnAddToLibrary")->click();
        auto* pName = Named<QLineEdit>(pDialog, "lineEditName");
        // Selects the old name so that the typed one replaces it instead of being added to it.
        pName->selectAll();
        QTest::keyClicks(pName, QStringLiteral("Mine"));
        EXPECT_EQ(pStyles->item(0)->text(), QStringLiteral("Mine"));
        Named<QPushButton>(pDialog, "btnAddToLibrary")->click();
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    ASSERT_TRUE(Trigger(kCmdTextStyles));
    EXPECT_EQ(driver.StepsRun(), 1);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_NE(boxes.Boxes()[0].text.find("Text style named Default already exists in library"), std::string::npos)
        << boxes.Boxes()[0].text;
    EXPECT_NE(boxes.Boxes()[1].text.find("Mine has been successfully added"), std::string::npos)
        << boxes.Boxes()[1].text;
    ASSERT_EQ(History().GetUndoStackLength(), 1);
    ASSERT_EQ(Styles().GetSize(), 7);
    // Imported styles go to the end: six before, so index 6.
    EXPECT_EQ(NameOf(Styles().GetAt(6)), "Swing");
    EXPECT_EQ(NameOf(Styles().GetAt(0)), "Mine");
    CETextStyleLib written;
    // A new object reads the file back: Swing at 0, the untouched Default at 1 and the added Mine
    // at 2.
    ASSERT_EQ(written.GetSize(), 3);
    EXPECT_EQ(NameOf(written.GetAt(1)), "Default");
    EXPECT_EQ(NameOf(written.GetAt(2)), "Mine");
}

} // namespace
} // namespace vq::test
