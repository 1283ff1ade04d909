// The chord library management dialog through its real form: each action, its result code, the
// library it leaves and the files it writes or reads; and its picture.

#include "UI/Setup/GuchAdvancedDlg.h"

#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Score/Setup/GuchLibrary.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vq::test {
namespace {

// Drives the library dialog through its real widgets and checks the result code, the chords left
// in the library and the files on disk. The fixture starts each test with two chords and a
// temporary folder. Its helper opens the dialog, clicks one button from inside the modal loop, and
// closes the dialog itself if the click did not. A scoped object answers the file choosers and
// must be in place before the dialog runs. Chords are told apart by root number, so 1 and 2 are
// the starting pair and 5 marks an imported one.
CGuitarChunkData Chord(unsigned char nRoot, const char* pszKind)
{
    CGuitarChunkData data;
    data.SetChordData(nRoot, 0, pszKind, "", "");
    data.layout = 0x65;
    data.position = 1;
    data.MxSetShape(1, 3, CGuitarChunkData::kPlayed);
    return data;
}

// Answers the file choosers with one path (empty: cancelled) for the lifetime of the object.
class ScopedFileAnswer
{
public:
    // The responder writes to m_requests through the captured this, so the object must stay at one
    // address while it is installed. That is why copying is deleted.
    explicit ScopedFileAnswer(QString strPath)
    {
        m_previous = VQQtFileDialog::SetResponder([this, strPath](const VQQtFileDialog::Request& request) {
            m_requests.push_back(request);
            VQQtFileDialog::Answer answer;
            // With no path added the answer holds an empty list, which is what a cancelled chooser
            // looks like to the dialog.
            if (!strPath.isEmpty())
                answer.paths << strPath;
            return answer;
        });
    }
    // Puts back the responder found at construction, so nested or successive objects must end in
    // reverse order of their creation.
    ~ScopedFileAnswer() { VQQtFileDialog::SetResponder(m_previous); }
    ScopedFileAnswer(const ScopedFileAnswer&) = delete;
    ScopedFileAnswer& operator=(const ScopedFileAnswer&) = delete;

    // Every chooser request in the order it came, kept so a test can check the kind and the
    // filters afterwards.
    std::vector<VQQtFileDialog::Request> m_requests;

private:
    VQQtFileDialog::Responder m_previous;
};

class GuchAdvancedDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(m_dir.isValid());
        const CGuitarChunkData c = Chord(1, "maj");
        const CGuitarChunkData d = Chord(2, "min");
        m_library.Add(&c);
        m_library.Add(&d);
    }

    // Clicks the button; then, when the dialog is still open, Close. Answers the result and
    // whether the dialog stayed open after the click.
    std::pair<int, bool> Run(const char* pszButton)
    {
        CGuchAdvancedDlg dialog(&m_library);
        bool bStayed = false;
        // The step has to be registered before DoModal, because DoModal does not return until the
        // dialog is closed. bStayed is read right after the click: an action that ends the dialog
        // has already hidden it, otherwise Close ends the loop.
        ModalDriver driver({[&](QDialog* pDialog) {
            pDialog->findChild<QPushButton*>(QString::fromLatin1(pszButton))->click();
            bStayed = pDialog->isVisible();
            if (bStayed)
                pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
        }});
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return {nResult, bStayed};
    }

    QTemporaryDir m_dir;
    CGuchLibrary m_library;
};

TEST_F(GuchAdvancedDlgTest, ExportWritesTheLibraryAndCloses)
{
    const QString strPath = m_dir.filePath("mine.gcl");
    ScopedFileAnswer files(strPath);
    EXPECT_EQ(Run("btnExport"), std::make_pair(CGuchAdvancedDlg::kResultExported, false));
    ASSERT_EQ(files.m_requests.size(), 1u);
    EXPECT_EQ(files.m_requests[0].kind, VQQtFileDialog::Request::kSave);
    EXPECT_EQ(files.m_requests[0].filters, QStringLiteral("Guitar Chord Library (*.gcl *.GCL)"));
    EXPECT_EQ(m_library.GetSize(), 2);
    CGuchLibrary read;
    // Reading the file back into a fresh library shows that both chords were written; Load answers
    // the number of chords read.
    EXPECT_EQ(read.Load(strPath.toUtf8().constData()), 2);
}

TEST_F(GuchAdvancedDlgTest, ExportCancelledOrRefusedKeepsTheDialogOpen)
{
    {
        // The inner block ends both scoped objects before the failing save below, so its message
        // count starts from zero.
        ScopedFileAnswer files{QString()};
        ScriptedMessageBoxResponder boxes;
        EXPECT_EQ(Run("btnExport"), std::make_pair(CGuchAdvancedDlg::kResultNone, true));
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    // A folder that does not exist cannot take the file: the user is told, nothing closes.
    const QString strPath = m_dir.filePath("missing/mine.gcl");
    ScopedFileAnswer files(strPath);
    ScriptedMessageBoxResponder boxes;
    EXPECT_EQ(Run("btnExport"), std::make_pair(CGuchAdvancedDlg::kResultNone, true));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(strPath.toStdString() + " could not be saved"), std::string::npos)
        << boxes.Boxes()[0].text;
    EXPECT_FALSE(QFile::exists(strPath));
}

TEST_F(GuchAdvancedDlgTest, ImportReplacesTheLibraryOrKeepsItForABadFile)
{
    CGuchLibrary other;
    const CGuitarChunkData g = Chord(5, "");
    other.Add(&g);
    const QString strGood = m_dir.filePath("other.gcl");
    // Save answers 0 on success, unlike Load, which answers a count.
    ASSERT_EQ(other.Save(strGood.toUtf8().constData()), 0);
    {
        ScopedFileAnswer files(strGood);
        EXPECT_EQ(Run("btnImport"), std::make_pair(CGuchAdvancedDlg::kResultImported, false));
        // at() throws if no chooser was opened, which fails the test instead of reading past the
        // end of an empty vector.
        EXPECT_EQ(files.m_requests.at(0).kind, VQQtFileDialog::Request::kOpen);
        // One chord and not three: the import replaces the two chords of SetUp instead of adding
        // to them.
        ASSERT_EQ(m_library.GetSize(), 1);
        EXPECT_EQ(m_library[0].root, 5);
    }
    const QString strBad = m_dir.filePath("bad.gcl");
    QFile bad(strBad);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a chord library at all");
    // Closing flushes the buffered text to disk; the dialog opens the same path afterwards.
    bad.close();
    ScopedFileAnswer files(strBad);
    ScriptedMessageBoxResponder boxes;
    // A rejected file also closes the dialog with kResultImported. The message box and the
    // unchanged library, still the single chord with root 5, are what set this case apart.
    EXPECT_EQ(Run("btnImport"), std::make_pair(CGuchAdvancedDlg::kResultImported, false));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("This is not guitar chord library"), std::string::npos);
    ASSERT_EQ(m_library.GetSize(), 1);
    EXPECT_EQ(m_library[0].root, 5);
}

TEST_F(GuchAdvancedDlgTest, ResetAndClear)
{
    EXPECT_EQ(Run("btnDefault"), std::make_pair(CGuchAdvancedDlg::kResultReset, false));
    EXPECT_GT(m_library.GetSize(), 100);
    // Runs on the library that the reset has just filled, so clearing is tried on more than 100
    // chords.
    EXPECT_EQ(Run("btnClear"), std::make_pair(CGuchAdvancedDlg::kResultCleared, false));
    EXPECT_EQ(m_library.GetSize(), 0);
}

TEST_F(GuchAdvancedDlgTest, ScreenshotLightAndDark)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    QImage images[2];
    for (int nRow = 0; nRow < 2; ++nRow) {
        // The two make_unique results have no common type for the conditional operator, so each is
        // converted to the base pointer first. The theme is declared before the dialog and so
        // outlives it.
        const ScopedTheme theme(nRow == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                          : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        CGuchAdvancedDlg dialog(&m_library);
        ModalDriver driver({[&](QDialog* pDialog) {
            QPalette palette = pDialog->palette();
            // The theme's colours go into a copy of the dialog's palette, which must be set back
            // before the grab to appear in the picture.
            theme->SetColors(palette);
            pDialog->setPalette(palette);
            images[nRow] = pDialog->grab().toImage();
            pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
        }});
        EXPECT_EQ(dialog.DoModal(), CGuchAdvancedDlg::kResultNone);
        ASSERT_FALSE(images[nRow].isNull());
    }
    ASSERT_TRUE(Joined(images[0], images[1], true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
