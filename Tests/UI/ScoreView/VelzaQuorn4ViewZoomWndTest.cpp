// The zoom window driven by the score view: its commands and their states, following the mouse
// over the pane to the place on the scan a measure was read from (each page image loaded once),
// and the score view, whose picture is the pane's at the scan's scale and whose mouse moves run
// no layout pass.

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Mac/MacMFC/WinApi/WinApi.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Page/AssociatedImage.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Support/Screenshot.h"
#include "UI/EMFSplitter.h"
#include "UI/MainFrame.h"
#include "UI/ScoreFileFixture.h"
#include "UI/ScoreView/VQRuler.h"
#include "UI/ZoomWnd.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

// Two scans of a letter page at 150 dots per inch.
constexpr int kScanWidth = 1275;
constexpr int kScanHeight = 1650;
constexpr int kScanDpm = 5906;
// Where the first three measures were read: the first two from the first scan, whose first
// rectangle is ink and second paper; the third from the second scan, paper inside its rectangle
// and ink around it.
const CRect kReadFirst(100, 200, 400, 260);
const CRect kReadSecond(400, 200, 700, 260);
const CRect kReadThird(100, 200, 400, 260);

constexpr QRgb kInk = 0xFF000000;
constexpr QRgb kPaper = 0xFFFFFFC0;

// The scan as a file of the kind and pixel format the writer makes of it (a TIFF in one bit by
// default).
std::string WriteScan(const QString& path, bool bInkInFirst, const char* pszKind = "TIFF",
                      QImage::Format format = QImage::Format_Mono)
{
    QImage image(kScanWidth, kScanHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(kScanDpm);
    image.setDotsPerMeterY(kScanDpm);
    {
        QPainter painter(&image);
        const CRect& rect = bInkInFirst ? kReadFirst : kReadThird;
        // The ink around the second scan's rectangle is a band: a page is mostly paper, which
        // is how the page images tell paper from ink.
        if (!bInkInFirst)
            painter.fillRect(rect.left - 100, rect.top - 100, rect.Width() + 200, rect.Height() + 200, Qt::black);
        painter.fillRect(rect.left, rect.top, rect.Width(), rect.Height(), bInkInFirst ? Qt::black : Qt::white);
    }
    // An indexed scan carries the whole grey ramp: a writer keeps fewer bits for a short palette.
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.push_back(qRgb(i, i, i));
    const QImage scan =
        format == QImage::Format_Indexed8 ? image.convertToFormat(format, greys) : image.convertToFormat(format);
    EXPECT_TRUE(scan.save(path, pszKind)) << path.toStdString();
    return path.toStdString();
}

// One staff of four measures with a note each, its page tied to the two scans.
Bytes ScannedScoreBytes(const std::string& first, const std::string& second)
{
    return ScannedStaffBytes([&](WholeScoreBuilder& builder, ScoreBuilder& grid) {
        grid.Recognised(0, 0, 0, kReadFirst).Recognised(0, 1, 0, kReadSecond).Recognised(0, 2, 1, kReadThird);
        builder.Part(0).GetImages().SetAssociation(0, first, 0, CString(), CString());
        builder.Part(0).GetImages().SetAssociation(1, second, 0, CString(), CString());
    });
}

struct CommandState : CCmdUI
{
    int nCheck = -1;
    int nRadio = -1;
    void SetCheck(int n) override { nCheck = n != 0 ? 1 : 0; }
    void SetRadio(int bOn) override { nRadio = bOn != 0 ? 1 : 0; }
};

class ZoomWndViewTest : public ScoreFileFixture
{
protected:
    // The action manager serves the whole test program and another suite may have taken the
    // view's actions out again: the long view's command 288 needs its action.
    static void SetUpTestSuite()
    {
        VQQtActionManager* pManager = VQQtActionManager::Get();
        if (pManager->GetAction(CZoomWnd::kCmdShow) != nullptr)
            return;
        s_bMadeAction = true;
        pManager->RegisterAction<CVelzaQuorn4View>(
            CZoomWnd::kCmdShow,
            VQQtActionManager::CreateCallback(CZoomWnd::kCmdShow, &CVelzaQuorn4View::OnRangeZoomWnd),
            &CVelzaQuorn4View::OnUpdateRangeZoomWnd);
    }
    static void TearDownTestSuite()
    {
        if (s_bMadeAction)
            delete VQQtActionManager::Get()->GetAction(CZoomWnd::kCmdShow);
        s_bMadeAction = false;
    }
    static inline bool s_bMadeAction = false;

    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        if (HasFatalFailure())
            return;
        const std::string first = WriteScan(m_dir.filePath(m_strFirstName), true, m_pszFirstKind, m_firstFormat);
        const std::string second = WriteScan(m_dir.filePath("second.tif"), false);
        const std::string path = PathOf("scanned.zaz");
        WriteFile(path, ScannedScoreBytes(first, second));
        m_pDocument = Open(path);
        ASSERT_NE(nullptr, m_pDocument);
        Settle();
        m_pView = ScorePane(m_pDocument);
        ASSERT_NE(nullptr, m_pView);
        auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(nullptr, pMainFrame);
        m_pZoom = pMainFrame->GetZoomWnd();
        ASSERT_NE(nullptr, m_pZoom->GetWindow());
        m_pContext = m_pView->GetContext();
        ASSERT_NE(nullptr, m_pContext);
        ASSERT_TRUE(m_pContext->ValidateIfStale());
    }
    void TearDown() override
    {
        CScoreContext::SetPassKeepingEnabled(true);
        if (m_pZoom != nullptr && m_pZoom->GetWindow() != nullptr)
            m_pZoom->GetWindow()->hide();
        ScoreFileFixture::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    int SplitType() const
    {
        auto* pSplitter = dynamic_cast<CEMFSplitter*>(m_pView->GetParent());
        return pSplitter != nullptr ? pSplitter->GetSplitType() : -1;
    }
    CommandState StateOf(uint32_t nID)
    {
        CommandState state;
        state.m_nID = nID;
        if (nID >= CZoomWnd::kCmdImageView)
            m_pView->OnUpdateRangeChangeZoomWndView(&state);
        else
            m_pView->OnUpdateRangeZoomWnd(&state);
        return state;
    }
    // The content point on the middle line of the staff, at the note of a measure.
    CPoint AtMeasure(int nMeasure)
    {
        EXPECT_TRUE(m_pContext->ValidateIfStale());
        CZAZStaff* pStaff = m_pContext->GetCurrentPage()->GetSystems()[0]->GetStaves()[0];
        CScoreDC& dc = m_pContext->GetDC();
        dc.SetCurrentStaff(pStaff);
        dc.SetupDrawingPositionForStaff();
        for (const int nIndex : pStaff->GetObjectRects()) {
            CStaffRect& area = (*pStaff->GetRectPool())[nIndex];
            if (dynamic_cast<CNoteChunk*>(area.GetChunk()) == nullptr || nMeasure-- != 0)
                continue;
            const double z = dc.GetZoomF() / 100.0;
            const int x = static_cast<int>((dc.GetStaffOriginX() + area.GetRect().CenterPoint().x) * z);
            return CPoint(x, dc.GetScaledPosForPitch(0x88004));
        }
        ADD_FAILURE() << "no note in the measure";
        return CPoint(0, 0);
    }
    CPoint ClientOf(const CPoint& content) const
    {
        const CPoint scroll = m_pView->GetScrollPosition();
        return CPoint(content.x - scroll.x + CVelzaQuorn4View::kRulerBand,
                      content.y - scroll.y + CVelzaQuorn4View::kRulerBand);
    }
    void MoveTo(const CPoint& content) { m_pView->OnMouseMove(0, ClientOf(content)); }
    QImage GrabZoom() const { return m_pZoom->GetWindow()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    QRgb Middle() const
    {
        const QImage picture = GrabZoom();
        return picture.pixel(picture.width() / 2, picture.height() / 2);
    }

    // The first scan's file: its name, kind and pixel format.
    QString m_strFirstName = QStringLiteral("first.tif");
    const char* m_pszFirstKind = "TIFF";
    QImage::Format m_firstFormat = QImage::Format_Mono;
    CVelzaQuorn4Doc* m_pDocument = nullptr;
    CVelzaQuorn4View* m_pView = nullptr;
    CScoreContext* m_pContext = nullptr;
    CZoomWnd* m_pZoom = nullptr;
};

// The first scan written as a one-bit and as an 8-bit grey BMP file, the depths the window's
// black-and-white loader reads.
struct BmpScan
{
    const char* name;
    QImage::Format format;
    int nBitsInFile;
};

class ZoomWndBmpTest : public ZoomWndViewTest, public ::testing::WithParamInterface<BmpScan>
{
protected:
    ZoomWndBmpTest()
    {
        m_strFirstName = QStringLiteral("first.bmp");
        m_pszFirstKind = "BMP";
        m_firstFormat = GetParam().format;
    }
};

// 288 opens the window in place of the image pane and closes it bringing the pane back; a
// zoom chosen while hidden opens it at that zoom; the image pane hands its commands to the
// score pane; the close button hides it through the view.
TEST_F(ZoomWndViewTest, TheCommandsOpenAndCloseTheWindowInPlaceOfTheImagePane)
{
    ASSERT_EQ(CEMFSplitter::kBothPanes, SplitType()) << "a score with page images shows both panes";
    CVelzaQuorn4View* pImagePane = m_pView->GetOtherPane();
    ASSERT_TRUE(pImagePane != nullptr && pImagePane->IsImagePane());
    struct Step
    {
        const char* name;
        CVelzaQuorn4View* pView;
        uint32_t nID;
        bool bVisible;
        bool bBothPanes;
        int nZoom;
    };
    const Step steps[] = {
        {"288 from the image pane opens it", pImagePane, 288, true, false, 25},
        {"288 again closes it", m_pView, 288, false, true, 25},
        {"Zoom 50% while hidden opens it", m_pView, 286, true, false, 50},
        {"Zoom Normal while shown leaves it open", m_pView, 285, true, false, 100},
        {"288 closes it", m_pView, 288, false, true, 100},
    };
    for (const Step& s : steps) {
        s.pView->OnRangeZoomWnd(s.nID);
        Settle();
        EXPECT_EQ(s.bVisible, m_pZoom->IsWindowVisible()) << s.name;
        EXPECT_EQ(s.bVisible, m_pZoom->IsActive()) << s.name;
        EXPECT_EQ(s.bBothPanes, SplitType() == CEMFSplitter::kBothPanes) << s.name;
        EXPECT_EQ(s.nZoom, m_pZoom->GetZoom()) << s.name;
        EXPECT_EQ(s.bVisible ? 1 : 0, StateOf(288).nCheck) << s.name;
        for (const uint32_t nZoomID : {285u, 286u, 287u}) {
            const bool bChosen = CZoomWnd::m_arrMenu[CZoomWnd::FindMenuCmd(static_cast<int>(nZoomID))].nSet
                                 == (m_pZoom->GetOptions() & CZoomWnd::kZoomMask);
            EXPECT_EQ(bChosen ? 1 : 0, StateOf(nZoomID).nRadio) << s.name << " " << nZoomID;
        }
    }

    m_pView->OnRangeZoomWnd(288);
    Settle();
    ASSERT_TRUE(m_pZoom->IsWindowVisible());
    m_pView->SetupZoomWnd(AtMeasure(0));
    ASSERT_EQ(m_pView, m_pZoom->GetActiveView());
    m_pZoom->GetWindow()->close();
    Settle();
    EXPECT_FALSE(m_pZoom->IsWindowVisible()) << "the close button hides it through the view";
    EXPECT_EQ(CEMFSplitter::kBothPanes, SplitType());
}

// An edit with the mouse that moves the layout away from the page images (a drag of the left
// indent on the score pane's ruler) opens the window in place of the image pane.
TEST_F(ZoomWndViewTest, AnEditThatLeavesThePageImagesOpensTheWindow)
{
    CProgressInterface::sWorkSyncAndDontShowProgress = true;
    CScore* pScore = m_pDocument->GetScore();
    pScore->SetScoreParamDirect(0, 1);
    ASSERT_FALSE(m_pZoom->IsWindowVisible());
    ASSERT_EQ(CEMFSplitter::kBothPanes, SplitType());
    m_pView->UpdateRulers();
    const CVQRuler& ruler = m_pView->GetHorzRuler();
    const auto marker =
        std::find_if(ruler.GetPositions().begin(), ruler.GetPositions().end(),
                     [](const CVQRuler::Position& p) { return p.code == CScoreContext::kRulerLeftIndent; });
    ASSERT_NE(marker, ruler.GetPositions().end());
    const CPoint origin = m_pView->GetCurrentPageOrigin(true);
    const int x = static_cast<int>(marker->pos * m_pView->GetZoom() / 100 + origin.x - m_pView->GetScrollPosition().x)
                  + CVQRuler::kBand;
    auto* pArea = qobject_cast<QAbstractScrollArea*>(m_pView->m_hWnd);
    ASSERT_NE(nullptr, pArea);
    QWidget* pViewport = pArea->viewport();
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
    QTest::mouseMove(pViewport, QPoint(x + 30, 5));
    QTest::mouseRelease(pViewport, Qt::LeftButton, Qt::NoModifier, QPoint(x + 30, 5));
    Settle();
    CProgressInterface::sWorkSyncAndDontShowProgress = false;
    EXPECT_EQ(0, pScore->GetScoreParam(0)) << "the layout left the images";
    EXPECT_TRUE(m_pZoom->IsWindowVisible());
    EXPECT_TRUE(m_pZoom->IsActive());
    EXPECT_NE(CEMFSplitter::kBothPanes, SplitType()) << "in place of the image pane";

    // A second edit finds the window open and leaves it so.
    pScore->SetScoreParamDirect(0, 1);
    QTest::mousePress(pViewport, Qt::LeftButton, Qt::NoModifier, QPoint(x + 30, 5));
    QTest::mouseRelease(pViewport, Qt::LeftButton, Qt::NoModifier, QPoint(x + 30, 5));
    Settle();
    EXPECT_TRUE(m_pZoom->IsWindowVisible());
}

// Image and score view: the radio states follow the view bits, the score view repaints at
// once, and releasing Shift comes back to the image view.
TEST_F(ZoomWndViewTest, TheViewCommandsSwitchAndShiftComesBackToTheImage)
{
    m_pView->OnRangeZoomWnd(288);
    Settle();
    EXPECT_EQ(1, StateOf(CZoomWnd::kCmdImageView).nRadio);
    EXPECT_EQ(0, StateOf(CZoomWnd::kCmdZazView).nRadio);
    const int nPaints = m_pZoom->GetPaints();
    m_pView->OnRangeChangeZoomWndView(CZoomWnd::kCmdZazView);
    EXPECT_EQ(CZoomWnd::kScoreView, m_pZoom->GetView());
    EXPECT_GT(m_pZoom->GetPaints(), nPaints);
    EXPECT_EQ(0, StateOf(CZoomWnd::kCmdImageView).nRadio);
    EXPECT_EQ(1, StateOf(CZoomWnd::kCmdZazView).nRadio);
    m_pView->OnKeyUp(CVelzaQuorn4View::kKeyShift, 1, 0);
    EXPECT_EQ(CZoomWnd::kImageView, m_pZoom->GetView());
}

// The long view opens the window in place of the image pane; the window it opened closes
// again once the score shows alone. The window asks to be erased only while it shows an image.
TEST_F(ZoomWndViewTest, TheLongViewOpensTheWindowThatClosesAutomatically)
{
    m_pView->OnLongView();
    Settle();
    ASSERT_TRUE(m_pZoom->IsWindowVisible());
    EXPECT_TRUE(m_pView->IsAutoZoomWnd());
    EXPECT_NE(CEMFSplitter::kBothPanes, SplitType());
    EXPECT_FALSE(m_pView->OnZoomWindowErase(1, 0)) << "no image yet";
    MoveTo(AtMeasure(0));
    ASSERT_NE(nullptr, m_pZoom->GetImage());
    EXPECT_TRUE(m_pView->OnZoomWindowErase(1, 0));
    EXPECT_FALSE(m_pView->OnZoomWindowErase(0, 0));

    m_pView->AutoCloseZoomWnd();
    Settle();
    EXPECT_FALSE(m_pZoom->IsWindowVisible());
    EXPECT_FALSE(m_pView->IsAutoZoomWnd());
    EXPECT_EQ(CEMFSplitter::kBothPanes, SplitType());
    m_pView->AutoCloseZoomWnd();
    EXPECT_FALSE(m_pZoom->IsWindowVisible()) << "nothing to close a second time";
}

// In image view the window shows the scan the measure under the mouse was read from, around
// the place that matches the mouse; a page image is loaded once while the mouse stays on it,
// and a measure read from no scan shows the background alone.
TEST_F(ZoomWndViewTest, TheMouseLeadsTheWindowToThePlaceOnTheScan)
{
    m_pView->OnRangeZoomWnd(288);
    Settle();
    ASSERT_EQ(25, m_pZoom->GetZoom());
    struct Step
    {
        const char* name;
        int nMeasure;
        int nIndex;
        const CRect* pRead;
        int nLoads;
        QRgb middle;
    };
    const Step steps[] = {
        {"the first measure: its ink", 0, 0, &kReadFirst, 1, kInk},
        {"the second, on the same scan: no new load", 1, 0, &kReadSecond, 1, kPaper},
        {"the first again", 0, 0, &kReadFirst, 1, kInk},
        {"the third, on the other scan", 2, 1, &kReadThird, 2, kPaper},
        {"the fourth was read from no scan", 3, -1, nullptr, 2, kPaper},
        {"back to the first scan", 0, 0, &kReadFirst, 3, kInk},
    };
    for (const Step& s : steps) {
        const int nPaints = m_pZoom->GetPaints();
        MoveTo(AtMeasure(s.nMeasure));
        EXPECT_EQ(s.nIndex, m_pView->GetZoomWndIndex()) << s.name;
        EXPECT_GT(m_pZoom->GetPaints(), nPaints) << s.name;
        EXPECT_EQ(s.middle, Middle()) << s.name;
        EXPECT_EQ(s.nLoads, m_pZoom->GetImageLoads()) << s.name;
        if (s.pRead == nullptr) {
            EXPECT_EQ(nullptr, m_pZoom->GetImage()) << s.name;
            continue;
        }
        const CPoint centre = m_pZoom->GetCenterPoint();
        EXPECT_GE(centre.x, s.pRead->left) << s.name;
        EXPECT_LE(centre.x, s.pRead->right) << s.name;
        EXPECT_NEAR(centre.y, s.pRead->CenterPoint().y, 2) << s.name << ": the middle line, the rectangle's middle";
    }
    if (const QString path = ScreenshotPath(); !path.isEmpty()) {
        const QImage frame = m_pView->GetParentFrame()->m_hWnd->grab().toImage();
        QString imagePath = path;
        imagePath.insert(path.endsWith(QStringLiteral(".png")) ? path.size() - 4 : path.size(),
                         QStringLiteral("-image"));
        EXPECT_TRUE(SaveSideBySide(frame, GrabZoom(), imagePath));
    }
    // With the skip bit set the next move only clears it.
    m_pZoom->SetView(CZoomWnd::kSkip, CZoomWnd::kSkip);
    const CPoint kept = m_pZoom->GetCenterPoint();
    MoveTo(AtMeasure(1));
    EXPECT_EQ(kept, m_pZoom->GetCenterPoint());
    EXPECT_EQ(0u, m_pZoom->GetOptions() & CZoomWnd::kSkip);
}

// A page tied as a BMP file shows in the window as a TIFF page does: the scan at its size and
// resolution, its ink under the first measure and its paper under the second.
TEST_P(ZoomWndBmpTest, TheWindowShowsATiedBmpPage)
{
    QFile file(m_dir.filePath(m_strFirstName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    ASSERT_EQ(header.size(), 30);
    ASSERT_TRUE(header.startsWith("BM"));
    ASSERT_EQ(static_cast<uint8_t>(header[28]), GetParam().nBitsInFile) << "the file's bits a pixel";
    const CAssociatedImagePage* pPage = m_pDocument->GetScore()->GetParts()[0]->GetImages().GetPage(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_TRUE(pPage->IsValid());
    EXPECT_EQ(pPage->GetSize(), CSize(kScanWidth, kScanHeight));
    EXPECT_NEAR(pPage->GetResolution(), 150.0, 0.5);

    m_pView->OnRangeZoomWnd(288);
    Settle();
    ASSERT_TRUE(m_pZoom->IsWindowVisible());
    MoveTo(AtMeasure(0));
    ASSERT_NE(nullptr, m_pZoom->GetImage());
    EXPECT_EQ(0, m_pView->GetZoomWndIndex());
    EXPECT_EQ(kInk, Middle()) << "the first measure was read from ink";
    const CPoint centre = m_pZoom->GetCenterPoint();
    EXPECT_GE(centre.x, kReadFirst.left);
    EXPECT_LE(centre.x, kReadFirst.right);
    EXPECT_NEAR(centre.y, kReadFirst.CenterPoint().y, 2);
    MoveTo(AtMeasure(1));
    EXPECT_EQ(kPaper, Middle()) << "the second from paper";
    EXPECT_EQ(1, m_pZoom->GetImageLoads());
    if (const QString path = ScreenshotPath(); !path.isEmpty()) {
        MoveTo(AtMeasure(0));
        QString imagePath = path;
        imagePath.insert(path.endsWith(QStringLiteral(".png")) ? path.size() - 4 : path.size(),
                         QStringLiteral("-bmp-") + QString::fromLatin1(GetParam().name));
        EXPECT_TRUE(SaveSideBySide(m_pView->GetParentFrame()->m_hWnd->grab().toImage(), GrabZoom(), imagePath));
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, ZoomWndBmpTest,
                         ::testing::Values(BmpScan{"OneBit", QImage::Format_Mono, 1},
                                           BmpScan{"EightBits", QImage::Format_Indexed8, 8}),
                         [](const ::testing::TestParamInfo<BmpScan>& info) { return std::string(info.param.name); });

// The score view draws the score at the scale of the scan, centred on the mouse: with the pane
// at that zoom, the window's pixels are the pane's. Moving the mouse switches the controller
// between the two zooms without a layout pass, and the pictures are those of a run that runs
// the passes.
TEST_F(ZoomWndViewTest, TheScoreViewIsThePaneAtTheScansScaleAndRunsNoPass)
{
    m_pView->OnRangeZoomWnd(288);
    m_pView->OnRangeChangeZoomWndView(CZoomWnd::kCmdZazView);
    m_pZoom->GetWindow()->resize(200, 200);
    Settle();

    // The pane at the zoom that makes the page as large as the scan at 25 %.
    const CSize page = m_pContext->GetCurrentPageDimension();
    const double dScale = CAssociatedImagePage::GetScale(CSize(kScanWidth, kScanHeight), page, 150);
    const double dImageZoom = MulDiv(kScanWidth, 25, 100) * 100.0 / (dScale * kScanWidth);
    m_pView->Zoom(dImageZoom, nullptr, nullptr);
    Settle();
    ASSERT_EQ(dImageZoom, m_pView->GetZoom());

    const CPoint centre = AtMeasure(1);
    m_pView->SetupZoomWnd(centre);
    const QImage window = GrabZoom();
    const QImage pane = Grab(*m_pView);
    const CSize size = m_pZoom->GetClientSize();
    const CPoint scroll = m_pView->GetScrollPosition();
    const CPoint topLeft(centre.x - size.cx / 2 - scroll.x + CVelzaQuorn4View::kRulerBand,
                         centre.y - size.cy / 2 - scroll.y + CVelzaQuorn4View::kRulerBand);
    // The window's pixels against the pane's, the window's corner at the pane's point plus the
    // shift: compared beyond the rulers' edge and inside the window's background edge (the last
    // row and column, which both windows draw alike at their own edges).
    struct Match
    {
        int nCompared = 0;
        int nDiffering = 0;
        int nDark = 0;
    };
    const auto match = [&](int dx, int dy) {
        Match m;
        for (int y = 0; y + 1 < window.height(); ++y) {
            for (int x = 0; x + 1 < window.width(); ++x) {
                const QPoint at(topLeft.x + x + dx, topLeft.y + y + dy);
                if (at.x() <= CVelzaQuorn4View::kRulerBand || at.y() <= CVelzaQuorn4View::kRulerBand
                    || at.x() >= pane.width() || at.y() >= pane.height())
                    continue;
                ++m.nCompared;
                m.nDiffering += window.pixel(x, y) != pane.pixel(at) ? 1 : 0;
                m.nDark += qGray(window.pixel(x, y)) < 96 ? 1 : 0;
            }
        }
        return m;
    };
    // The centre is scaled and truncated, so the picture may sit a pixel up or left.
    Match best = match(0, 0);
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{-1, -1}}) {
        const Match m = match(dx, dy);
        if (m.nDiffering < best.nDiffering)
            best = m;
    }
    EXPECT_GT(best.nCompared, 100 * 100);
    EXPECT_GT(best.nDark, 100) << "staff lines and the notes show";
    EXPECT_EQ(0, best.nDiffering);

    if (const QString path = ScreenshotPath(); !path.isEmpty()) {
        const QImage frame = m_pView->GetParentFrame()->m_hWnd->grab().toImage();
        EXPECT_TRUE(SaveSideBySide(frame, window, path));
    }

    // Back at the view's own zoom the mouse moves over the notes.
    m_pView->OnRangeZoom(CScrollZoomView::kCmdZoom100);
    Settle();
    const auto run = [this](std::vector<QImage>& pictures) {
        for (const int nMeasure : {0, 1, 2, 3, 1}) {
            MoveTo(AtMeasure(nMeasure));
            pictures.push_back(GrabZoom());
            pictures.push_back(Grab(*m_pView));
        }
    };
    std::vector<QImage> kept;
    MoveTo(AtMeasure(0));
    const int nPasses = m_pContext->GetLayoutPasses();
    run(kept);
    EXPECT_EQ(nPasses, m_pContext->GetLayoutPasses()) << "moving the mouse runs no layout pass";

    CScoreContext::SetPassKeepingEnabled(false);
    std::vector<QImage> passes;
    run(passes);
    EXPECT_GE(m_pContext->GetLayoutPasses(), nPasses + 10) << "without the kept passes two a move";
    ASSERT_EQ(kept.size(), passes.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(kept[i] == passes[i]) << "picture " << i;
}

// The window's pop-up menu lists its commands in order, and a zoom chosen there reaches the
// view's handler. Another suite may have taken the view's actions out: the missing ones are
// registered for this test only.
TEST_F(ZoomWndViewTest, ThePopupMenuOffersTheCommandsAndAChoiceReachesTheView)
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    std::vector<uint32_t> made;
    for (uint32_t nID = CZoomWnd::kCmdZoomNormal; nID <= CZoomWnd::kCmdShow; ++nID) {
        if (pManager->GetAction(nID) != nullptr)
            continue;
        made.push_back(nID);
        pManager->RegisterAction<CVelzaQuorn4View>(
            nID, VQQtActionManager::CreateCallback(nID, &CVelzaQuorn4View::OnRangeZoomWnd),
            &CVelzaQuorn4View::OnUpdateRangeZoomWnd);
    }
    for (uint32_t nID : {CZoomWnd::kCmdImageView, CZoomWnd::kCmdZazView}) {
        if (pManager->GetAction(nID) != nullptr)
            continue;
        made.push_back(nID);
        pManager->RegisterAction<CVelzaQuorn4View>(
            nID, VQQtActionManager::CreateCallback(nID, &CVelzaQuorn4View::OnRangeChangeZoomWndView),
            &CVelzaQuorn4View::OnUpdateRangeChangeZoomWndView);
    }
    m_pView->OnRangeZoomWnd(CZoomWnd::kCmdZoom25);
    ASSERT_TRUE(m_pZoom->IsWindowVisible());
    ASSERT_EQ(m_pZoom->GetZoom(), 25);

    QStringList items;
    QTimer::singleShot(50, [&items] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (pMenu == nullptr)
            return;
        QAction* pChoice = nullptr;
        for (QAction* pAction : pMenu->actions()) {
            items << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
            if (pAction->text() == QStringLiteral("Zoom &50%"))
                pChoice = pAction;
        }
        pMenu->close();
        if (pChoice != nullptr)
            pChoice->trigger();
    });
    m_pZoom->OnRButtonDown(0, CPoint(10, 10));
    Settle();
    EXPECT_EQ(items,
              (QStringList{"&Show", "-", "&Image View", "&Zaz View", "-", "Zoom &Normal", "Zoom &50%", "Zoom &25%"}));
    EXPECT_EQ(m_pZoom->GetZoom(), 50);
    for (uint32_t nID : made)
        delete pManager->GetAction(nID);
}

} // namespace
} // namespace vq::test
