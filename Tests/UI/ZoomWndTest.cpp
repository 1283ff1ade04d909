// The scan magnifier: where it opens, what it keeps in the settings store, its options and
// commands, the page images it loads (once per file and page, from a path of any length), the
// bitmap it keeps per zoom, and the picture of its image view.

#include "UI/ZoomWnd.h"

#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/Profile.h"
#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <string>

namespace vq {
namespace {

// A scanned page: white, 400 x 300 at 300 dots per inch, with an ink square from (100, 100)
// to (140, 140).
std::string WriteScan(const QString& path, int nInkLeft = 100)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    QPainter painter(&image);
    painter.fillRect(nInkLeft, 100, 40, 40, Qt::black);
    painter.end();
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(image.save(path, "TIFF")) << path.toStdString();
    return path.toStdString();
}

TEST(ZoomWndPlaceTest, AStoredPlaceComesBackOntoTheDesktopRightAndBottomFirst)
{
    const CRect desktop(0, 20, 1000, 700);
    struct Case
    {
        const char* name;
        bool stored;
        CRect rect;
        CRect expected;
    };
    const Case cases[] = {
        {"first show: the default square", false, {}, {744, 120, 1000, 376}},
        {"inside stays", true, {10, 30, 210, 230}, {10, 30, 210, 230}},
        {"off right and bottom", true, {900, 600, 1100, 800}, {800, 500, 1000, 700}},
        {"off left and top", true, {-50, 0, 150, 200}, {0, 20, 200, 220}},
        {"larger than the desktop keeps its top left on it", true, {-10, -10, 1200, 900}, {0, 20, 1210, 930}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZoomWnd::PlaceOnDesktop(desktop, c.stored ? &c.rect : nullptr), c.expected) << c.name;
}

class ZoomWndTest : public test::ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_zoom.Create(-1, nullptr);
    }
    void TearDown() override
    {
        m_zoom.GetWindow()->hide();
        ProfileFixture::TearDown();
    }
    QString Path(const char* pszName) const { return m_dir.filePath(QString::fromLatin1(pszName)); }

    QTemporaryDir m_dir;
    CZoomWnd m_zoom;
};

TEST_F(ZoomWndTest, OptionsAndPlaceLiveInTheSettingsStore)
{
    EXPECT_EQ(m_zoom.GetOptions(), CZoomWnd::kInitialOptions);
    ASSERT_TRUE(m_zoom.RunCommand(CZoomWnd::kCmdShow));
    QWidget* pWindow = m_zoom.GetWindow();
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_TRUE(m_zoom.IsActive());
    EXPECT_TRUE(pWindow->windowFlags().testFlag(Qt::Tool));
    // First show: 25 %, image view, following the mouse, 256 pixels square at the right edge.
    EXPECT_EQ(m_zoom.GetOptions(), 65796u);
    EXPECT_EQ(m_zoom.GetZoom(), 25);
    const QRect desktop = pWindow->screen()->availableGeometry();
    EXPECT_EQ(pWindow->geometry(),
              QRect(desktop.right() + 1 - CZoomWnd::kDefaultSide, desktop.top() + CZoomWnd::kDefaultTop,
                    CZoomWnd::kDefaultSide, CZoomWnd::kDefaultSide));

    m_zoom.SetZoomWndOpt(CZoomWnd::FindMenuCmd(CZoomWnd::kCmdZoomNormal));
    pWindow->setGeometry(40, 50, 300, 220);
    ASSERT_TRUE(m_zoom.RunCommand(CZoomWnd::kCmdShow));
    EXPECT_FALSE(pWindow->isVisible());
    EXPECT_FALSE(m_zoom.IsActive());
    tagRECT stored{};
    ASSERT_EQ(CProfile::GetProfileRect(CZoomWnd::kIdsRect, stored), 1);
    EXPECT_EQ(CRect(stored), CRect(40, 50, 340, 270));

    // A new window opens where this one was, at its zoom.
    CZoomWnd next;
    next.Create(-1, nullptr);
    next.RunCommand(CZoomWnd::kCmdShow);
    EXPECT_EQ(next.GetZoom(), 100);
    EXPECT_EQ(next.GetWindow()->geometry(), QRect(40, 50, 300, 220));
    next.GetWindow()->hide();
}

TEST_F(ZoomWndTest, AZoomChosenWhileHiddenOpensTheWindowAtIt)
{
    EXPECT_EQ(CZoomWnd::FindMenuCmd(286), 1);
    EXPECT_EQ(CZoomWnd::FindMenuCmd(288), -1);
    EXPECT_EQ(CZoomWnd::FindSysCmd(0x01250500), 2);
    ASSERT_TRUE(m_zoom.RunCommand(CZoomWnd::kCmdZoom50));
    EXPECT_TRUE(m_zoom.GetWindow()->isVisible());
    EXPECT_EQ(m_zoom.GetZoom(), 50);
    EXPECT_EQ(m_zoom.GetZoomWndMode(1), 2u);
    EXPECT_EQ(m_zoom.GetZoomWndMode(2), 0u);
    // A zoom chosen while shown changes the zoom and leaves the window open.
    ASSERT_TRUE(m_zoom.RunCommand(CZoomWnd::kCmdZoom25));
    EXPECT_TRUE(m_zoom.GetWindow()->isVisible());
    EXPECT_EQ(m_zoom.GetZoom(), 25);
    EXPECT_EQ(m_zoom.SetZoomWndOpt(4), -1);
}

TEST_F(ZoomWndTest, TheSkipBitEatsOneMoveAndAViewChangeRepaintsAtOnce)
{
    m_zoom.RunCommand(CZoomWnd::kCmdShow);
    QApplication::processEvents();
    const CPoint first(10, 20);
    ASSERT_TRUE(m_zoom.Update(&first, 1, false));
    const int paints = m_zoom.GetPaints();
    EXPECT_GT(paints, 0);
    m_zoom.SetView(CZoomWnd::kSkip, CZoomWnd::kSkip);
    const CPoint second(30, 40);
    EXPECT_FALSE(m_zoom.Update(&second, 1, false));
    EXPECT_EQ(m_zoom.GetCenterPoint(), first);
    EXPECT_EQ(m_zoom.GetPaints(), paints) << "the window keeps its picture";
    EXPECT_TRUE(m_zoom.Update(&second, 1, false));
    EXPECT_EQ(m_zoom.GetCenterPoint(), second);

    const int before = m_zoom.GetPaints();
    ASSERT_TRUE(m_zoom.ChangeView(CZoomWnd::kCmdZazView));
    EXPECT_EQ(m_zoom.GetView(), CZoomWnd::kScoreView);
    EXPECT_GT(m_zoom.GetPaints(), before);
    EXPECT_EQ(m_zoom.GetHint(), 0);
    ASSERT_TRUE(m_zoom.ChangeView(CZoomWnd::kCmdImageView));
    EXPECT_EQ(m_zoom.GetView(), CZoomWnd::kImageView);
    EXPECT_FALSE(m_zoom.ChangeView(CZoomWnd::kCmdShow));
}

TEST_F(ZoomWndTest, ClosingWithoutAnActiveViewLeavesTheWindowOpen)
{
    m_zoom.RunCommand(CZoomWnd::kCmdShow);
    m_zoom.GetWindow()->close();
    EXPECT_TRUE(m_zoom.GetWindow()->isVisible());
}

TEST_F(ZoomWndTest, ImagesLoadOncePerFileAndPage)
{
    const std::string first = WriteScan(Path("first.tif"));
    const std::string second = WriteScan(Path("second.tif"), 200);
    QString deep = m_dir.path();
    while (deep.size() < 300)
        deep += QStringLiteral("/a-folder-of-scans-some-way-down");
    const std::string longPath = WriteScan(deep + QStringLiteral("/page.tif"));
    ASSERT_GT(longPath.size(), 300u);
    struct Step
    {
        const char* name;
        const char* file;
        int page;
        bool loaded;
        bool image;
        int loads;
    };
    const std::string upper = QString::fromStdString(first).toUpper().toStdString();
    const Step steps[] = {
        {"a page", first.c_str(), 1, true, true, 1},
        {"the mouse stays on the page", first.c_str(), 1, false, true, 1},
        {"the same name in other case", upper.c_str(), 1, false, true, 1},
        {"another page image", second.c_str(), 1, true, true, 2},
        {"a path of 300 characters", longPath.c_str(), 1, true, true, 3},
        {"the same long path", longPath.c_str(), 1, false, true, 3},
        {"a page the file lacks", longPath.c_str(), 2, false, false, 4},
        {"a missing file", "/nonexistent/scan.tif", 1, false, false, 4},
        {"no image", nullptr, 0, false, false, 4},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(m_zoom.AssignImage(s.file, s.page), s.loaded) << s.name;
        EXPECT_EQ(m_zoom.GetImage() != nullptr, s.image) << s.name;
        EXPECT_EQ(m_zoom.GetImageLoads(), s.loads) << s.name;
        if (s.file && s.loaded) {
            EXPECT_EQ(m_zoom.GetImageFile(), s.file) << s.name;
        }
    }
    EXPECT_TRUE(m_zoom.GetImageFile().empty());
    EXPECT_EQ(m_zoom.GetBitmap(25), nullptr);
}

TEST_F(ZoomWndTest, TheBitmapIsBuiltOncePerZoomAndImage)
{
    const std::string scan = WriteScan(Path("scan.tif"));
    ASSERT_TRUE(m_zoom.AssignImage(scan.c_str(), 1));
    EXPECT_EQ(m_zoom.GetImage()->GetImageSize(), CSize(400, 300));
    EXPECT_EQ(m_zoom.GetImage()->GetImageResolution(), 300.0);
    CBitmap* pBitmap = m_zoom.GetBitmap(25);
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(pBitmap->GetSize(), CSize(100, 75));
    EXPECT_EQ(m_zoom.GetBitmap(25), pBitmap);
    EXPECT_EQ(m_zoom.GetBitmapBuilds(), 1);
    EXPECT_EQ(m_zoom.GetBitmap(50)->GetSize(), CSize(200, 150));
    EXPECT_EQ(m_zoom.GetBitmapBuilds(), 2);
    ASSERT_TRUE(m_zoom.AssignImage(WriteScan(Path("other.tif")).c_str(), 1));
    m_zoom.GetBitmap(50);
    EXPECT_EQ(m_zoom.GetBitmapBuilds(), 3) << "a new image is scaled again";
}

TEST_F(ZoomWndTest, TheImageViewPutsTheCentreInTheMiddle)
{
    const auto paint = [this](const CPoint& centre) {
        QImage picture(200, 200, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::red);
        m_zoom.Update(&centre, 1, false);
        CDC dc(nullptr, new QPainter(&picture), nullptr);
        m_zoom.PaintImageView(dc, 200, 200);
        return picture;
    };
    m_zoom.SetZoomWndOpt(CZoomWnd::FindMenuCmd(CZoomWnd::kCmdZoomNormal));
    const QRgb yellow = qRgb(255, 255, 192);
    EXPECT_EQ(paint(CPoint(120, 120)).pixel(100, 100), yellow) << "no image: the background alone";
    ASSERT_TRUE(m_zoom.AssignImage(WriteScan(Path("scan.tif")).c_str(), 1));
    // The ink square's middle, then a point of paper beside it.
    EXPECT_EQ(paint(CPoint(120, 120)).pixel(100, 100), qRgb(0, 0, 0));
    EXPECT_EQ(paint(CPoint(160, 120)).pixel(100, 100), yellow);
    // Far off the page the background shows too.
    EXPECT_EQ(paint(CPoint(2000, 2000)).pixel(100, 100), yellow);
}

} // namespace
} // namespace vq
