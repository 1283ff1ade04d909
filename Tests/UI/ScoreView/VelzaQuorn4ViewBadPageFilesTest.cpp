// A score whose tied page image is damaged or missing, opened through the program as the user
// opens it: the window opens without waiting on the file, the score shows whole in the score
// pane, and the image pane, once shown, gives the page its "Image not found" text and no ink.

#include "Score/Model/Part/Part.h"
#include "Score/Page/AssociatedImage.h"
#include "Support/ScoreWindow.h"
#include "Support/Screenshot.h"
#include "UI/EMFFrame.h"
#include "UI/EMFSplitter.h"
#include "UI/ScoreFileFixture.h"

#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <sys/stat.h>

#include <string>

namespace vq::test {
namespace {

// A scanned letter page at 150 dots per inch: paper with a band of ink over rows 30 to 55 %.
constexpr int kScanWidth = 1275;
constexpr int kScanHeight = 1650;

void WriteScan(const QString& path)
{
    QImage image(kScanWidth, kScanHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    QPainter(&image).fillRect(0, kScanHeight * 30 / 100, kScanWidth, kScanHeight / 4, Qt::black);
    ASSERT_TRUE(image.convertToFormat(QImage::Format_Mono).save(path, "TIFF")) << path.toStdString();
}

// The scanned staff, its page tied to the file's page.
Bytes ScoreTiedTo(const std::string& path, int nPageInFile)
{
    return ScannedStaffBytes([&](WholeScoreBuilder& builder, ScoreBuilder&) {
        builder.Part(0).GetImages().SetAssociation(0, path, nPageInFile, CString(), CString());
    });
}

// Dark pixels of the pane's first page in two bands: the top, where the text of a missing page
// goes, and the rest of the page down to the pane's bottom.
struct PageInk
{
    int nText = 0;
    int nBelow = 0;
};

class BadPageFilesTest : public ScoreFileFixture
{
protected:
    // The windows this suite opens make the view's actions, whose hand tool would then run in
    // the windows of the suites after it: the action manager serves the whole test program.
    static void SetUpTestSuite() { s_actions.Record(); }
    static void TearDownTestSuite() { s_actions.Remove(); }
    static inline ActionsMadeLater s_actions;

    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    static PageInk InkOfFirstPage(CVelzaQuorn4View& pane)
    {
        const QImage image = Grab(pane);
        PageInk ink;
        if (pane.GetContext() == nullptr || pane.GetContext()->GetDC().GetPages().empty())
            return ink;
        const CRect page = pane.GetContext()->GetDC().GetPageWithoutShadowRect(0);
        const QPoint topLeft = OnScreen(pane, page.left, page.top);
        const QPoint bottomRight = OnScreen(pane, page.right, page.bottom);
        constexpr int kTextBand = 160;
        for (int y = std::max(0, topLeft.y() + 2); y < std::min(image.height(), bottomRight.y() - 2); ++y)
            for (int x = std::max(0, topLeft.x() + 2); x < std::min(image.width(), bottomRight.x() - 2); ++x) {
                if (IsDark(image.pixel(x, y)))
                    ++(y < topLeft.y() + kTextBand ? ink.nText : ink.nBelow);
            }
        return ink;
    }
};

TEST_F(BadPageFilesTest, TheScoreOpensWholeAndTheBadPageShowsNoImage)
{
    const QString sound = m_dir.filePath(QStringLiteral("sound.tif"));
    WriteScan(sound);
    const QString truncated = m_dir.filePath(QStringLiteral("truncated.tif"));
    WriteScan(truncated);
    {
        QFile file(truncated);
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.tif"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case
    {
        const char* name;
        QString path;
        int nPageInFile;
        bool bValid;
    };
    const Case cases[] = {
        {"a sound page", sound, 0, true},
        {"a truncated TIFF", truncated, 0, false},
        {"the third page of a one-page file", sound, 2, false},
        {"a FIFO", fifo, 0, false},
    };
    int nCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(("score" + std::to_string(nCase++) + ".zaz").c_str());
        WriteFile(path, ScoreTiedTo(c.path.toStdString(), c.nPageInFile));
        CVelzaQuorn4Doc* pDocument = Open(path);
        ASSERT_NE(nullptr, pDocument);
        Settle();
        const CAssociatedImagePage* pPage = pDocument->GetScore()->GetParts()[0]->GetImages().GetPage(0);
        ASSERT_NE(nullptr, pPage);
        EXPECT_EQ(c.bValid, pPage->IsValid());
        auto* pFrame = dynamic_cast<CEMFFrame*>(FrameOf(pDocument));
        ASSERT_NE(nullptr, pFrame);
        CEMFSplitter* pSplitter = pFrame->GetSplitter();
        ASSERT_NE(nullptr, pSplitter);
        EXPECT_EQ(c.bValid ? CEMFSplitter::kBothPanes : CEMFSplitter::kScoreOnly, pSplitter->GetSplitType())
            << "a page that does not load leaves the score alone on screen";

        // The user shows the image pane beside the score.
        pFrame->m_hWnd->resize(900, 1000);
        pSplitter->ShowNormalizet2Views();
        Settle();
        CVelzaQuorn4View* pScorePane = ScorePane(pDocument);
        auto* pImagePane = dynamic_cast<CVelzaQuorn4View*>(pSplitter->GetPane(0, 0));
        ASSERT_NE(nullptr, pScorePane);
        ASSERT_TRUE(pImagePane != nullptr && pImagePane->IsImagePane());
        const StaffInk staff = FirstPageInk(*pScorePane);
        EXPECT_EQ(1, staff.nStaves);
        EXPECT_EQ(5, staff.nInkedLines);
        EXPECT_EQ(4, staff.nLightGaps);
        const PageInk ink = InkOfFirstPage(*pImagePane);
        if (c.bValid) {
            EXPECT_GT(ink.nBelow, 1000) << "the scan's band of ink";
        } else {
            EXPECT_GT(ink.nText, 0) << "the text saying the image was not found";
            EXPECT_EQ(0, ink.nBelow) << "no image under the text";
        }
        if (const QString shot = ScreenshotPath(); !shot.isEmpty()) {
            QString casePath = shot;
            casePath.insert(shot.endsWith(QStringLiteral(".png")) ? shot.size() - 4 : shot.size(),
                            QStringLiteral("-%1").arg(nCase));
            EXPECT_TRUE(pFrame->m_hWnd->grab().save(casePath, "PNG"));
        }
        CloseEveryDocument();
    }
}

} // namespace
} // namespace vq::test
