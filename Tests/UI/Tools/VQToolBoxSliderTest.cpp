// The bitmap slider: where the thumb sits, what a drag to a pointer position gives, what a
// click, a silent change and a re-entrant change do, the pictures of a disabled slider, and
// the empty range and the too-narrow control.

#include "UI/Tools/VQToolBoxSlider.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "ResourceTables/BitmapList.h"
#include "Support/EventLoop.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

// Drives a shown slider widget with mouse events and direct calls, and checks its value, thumb
// position and pictures. The fixture builds a 120 x 26 control with a 29 x 20 thumb, bound to one
// command's action, and keeps two records apart: value pairs from ValueChanged and a count of the
// action's triggers. Tests clear a record before a step they want to judge alone. The action
// belongs to the shared action manager and lives longer than a test, so the fixture detaches from
// it at the end.
constexpr int kTempo = 1175;

class ToolBoxSlider : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VQQtActionManager* pManager = VQQtActionManager::Get();
        // The manager is shared by the tests of the process, so the command may already be
        // registered.
        if (pManager->GetAction(kTempo) == nullptr)
            pManager->RegisterAction<CFrameWnd>(kTempo, [](CObject*) {});
        m_pAction = pManager->GetAction(kTempo);
        m_pAction->setEnabled(true);
        m_slider.Create(kTempo, CSize(29, 20), CSize(120, 26));
        m_slider.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_slider));
        // Connected after Create and show, so both records start empty whatever those two emit.
        QObject::connect(&m_slider, &CVQToolBoxSlider::ValueChanged,
                         [this](int nOld, int nNew) { m_changes.emplace_back(nOld, nNew); });
        QObject::connect(m_pAction, &QAction::triggered, [this]() { ++m_nTriggers; });
    }

    // The lambda from SetUp captures this and the action outlives the fixture; left connected, a
    // later trigger would write into a destroyed object. The null receiver drops every connection
    // of the signal.
    void TearDown() override { QObject::disconnect(m_pAction, &QAction::triggered, nullptr, nullptr); }

    // A move with the left button held, as a drag delivers it.
    void DragTo(int x)
    {
        // A move has no button as its cause; the held one is in the buttons mask. sendEvent
        // delivers synchronously, so the value can be read right after the call.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 13), m_slider.mapToGlobal(QPointF(x, 13)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_slider, &move);
    }

    // Declared before the slider, so the theme is there when the slider is built and goes after
    // it.
    ScopedTheme m_theme{std::make_unique<CLightTheme>()};
    CVQToolBoxSlider m_slider{nullptr};
    VQQtAction* m_pAction = nullptr;
    std::vector<std::pair<int, int>> m_changes;
    int m_nTriggers = 0;
};

} // namespace

TEST_F(ToolBoxSlider, ThumbStartsAtFortyFiveAndFollowsThePointerWithinTheRange)
{
    EXPECT_EQ(m_slider.size(), QSize(120, 26));
    EXPECT_EQ(m_slider.GetValue(), 50);
    // The thumb can travel 120 - 29 = 91 pixels; 50 of 100 gives 45.5, cut to 45.
    EXPECT_EQ(m_slider.ThumbLeft(), 45);

    struct Case
    {
        int x;
        int nValue;
    };
    // The pointer stands for the thumb's middle, 14 pixels from its left edge: x 60 gives (60 -
    // 14) * 100 / 91 = 50.5, cut to 50, and x 105 gives exactly 100. Pointers at 200 and -50 lie
    // beyond the travel and are clamped.
    const Case cases[] = {{14, 0}, {105, 100}, {200, 100}, {-50, 0}, {60, 50}};
    for (const Case& c : cases) {
        // The start value differs from the expected one (70 before 0, 30 before 50 or 100); from
        // an equal value the drag would change nothing and m_changes would stay empty.
        m_slider.ChangeValue(c.x < 60 ? 70 : 30, true);
        m_changes.clear();
        QTest::mousePress(&m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(60, 13));
        EXPECT_TRUE(m_slider.IsChecked());
        DragTo(c.x);
        EXPECT_EQ(m_slider.GetValue(), c.nValue) << "x " << c.x;
        ASSERT_EQ(m_changes.size(), 1u) << "x " << c.x;
        EXPECT_EQ(m_changes[0].second, c.nValue) << "x " << c.x;
        QTest::mouseRelease(&m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 13));
        EXPECT_FALSE(m_slider.IsChecked());
    }
    EXPECT_EQ(m_slider.PixelToValue(14), 0);
    EXPECT_EQ(m_slider.ValueToPixel(100), 105);
}

TEST_F(ToolBoxSlider, AClickTriggersOnceAndASilentChangeTriggersWithoutTheSignal)
{
    // The thumb covers 45 to 73, so a jump to the pointer at 100 would show in the value.
    QTest::mouseClick(&m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(100, 13));
    EXPECT_EQ(m_slider.GetValue(), 50) << "a click does not move the thumb";
    EXPECT_TRUE(m_changes.empty());
    EXPECT_EQ(m_nTriggers, 1) << "on release";

    m_nTriggers = 0;
    m_slider.ChangeValue(80, true);
    EXPECT_EQ(m_slider.GetValue(), 80);
    EXPECT_TRUE(m_changes.empty());
    EXPECT_EQ(m_nTriggers, 1);

    // Unchanged after clamping: nothing at all.
    m_slider.ChangeValue(100, false);
    // Going from 80 to 100 was a real change; its records are dropped so that the next call is
    // judged alone.
    m_changes.clear();
    m_nTriggers = 0;
    m_slider.ChangeValue(250, false);
    EXPECT_EQ(m_slider.GetValue(), 100);
    EXPECT_TRUE(m_changes.empty());
    EXPECT_EQ(m_nTriggers, 0);

    // A receiver that changes the value again while a change runs is ignored.
    const QMetaObject::Connection bounce = QObject::connect(&m_slider, &CVQToolBoxSlider::ValueChanged,
                                                            [this](int, int) { m_slider.ChangeValue(10, false); });
    // The fixture's receiver was connected first and records 100 to 40. Then bounce asks for 10
    // while this call is still running, and that inner call neither stores a value nor emits.
    m_slider.ChangeValue(40, false);
    QObject::disconnect(bounce);
    EXPECT_EQ(m_slider.GetValue(), 40);
    EXPECT_EQ(m_changes, (std::vector<std::pair<int, int>>{{100, 40}}));
}

TEST_F(ToolBoxSlider, HoverHoldAndDisabledChooseTheThumbPicture)
{
    EXPECT_EQ(m_slider.CurrentThumbImage(), CVQToolBoxSlider::kThumbNormal);
    QTest::mouseMove(&m_slider, QPoint(30, 13));
    EXPECT_TRUE(PumpEventsUntil([this]() { return m_slider.IsHovered(); }, kGenerousWaitMs));
    EXPECT_EQ(m_slider.CurrentThumbImage(), CVQToolBoxSlider::kThumbHover);
    QTest::mousePress(&m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(60, 13));
    EXPECT_EQ(m_slider.CurrentThumbImage(), CVQToolBoxSlider::kThumbPressed);
    // Disabling while held and hovered shows the precedence: disabled wins over pressed, as
    // pressed did over hover.
    m_slider.setEnabled(false);
    EXPECT_EQ(m_slider.CurrentThumbImage(), CVQToolBoxSlider::kThumbDisabled) << "held and hovered";

    // The disabled pictures are what is drawn: the track's and the thumb's files.
    QImage shown(m_slider.size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    // Empty render flags leave out the window background, so what the slider does not paint stays
    // transparent, as in the expected image.
    m_slider.render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        QPixmap track, thumb;
        ASSERT_TRUE(track.load(QString::fromUtf8(
            BitmapList().m_bitmaps[m_theme->GetSliderIconsId(kTempo, CTheme::SliderIcon::BackgroundDisabled)])));
        ASSERT_TRUE(thumb.load(QString::fromUtf8(
            BitmapList().m_bitmaps[m_theme->GetSliderIconsId(kTempo, CTheme::SliderIcon::HandleDisabled)])));
        painter.drawPixmap(QRect(0, 0, 120, 26), track);
        // The press at x 60 did not move the thumb, so value 50 keeps it at 45; (26 - 20) / 2 = 3
        // centres it vertically.
        painter.drawPixmap(QRect(45, 3, 29, 20), thumb);
    }
    EXPECT_EQ(shown, expected);
    // Enabled again first, because a disabled widget does not take the release that ends the hold.
    m_slider.setEnabled(true);
    QTest::mouseRelease(&m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(60, 13));
}

// Both divisors of the mappings can be zero: an empty range, and a control no wider than its
// thumb. Either leaves the thumb at the left and maps every pointer to the minimum.
TEST_F(ToolBoxSlider, EmptyRangeAndNarrowControlMapEverythingToTheMinimum)
{
    // Writing the limits does not touch the value; the next ChangeValue brings it into the range,
    // clamping 30 to 10.
    m_slider.m_nMin = 10;
    m_slider.m_nMax = 10;
    m_slider.ChangeValue(30, true);
    EXPECT_EQ(m_slider.GetValue(), 10);
    EXPECT_EQ(m_slider.ThumbLeft(), 0);
    QTest::mousePress(&m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(60, 13));
    for (int x : {-50, 0, 14, 60, 119, 500}) {
        DragTo(x);
        EXPECT_EQ(m_slider.PixelToValue(x), 10) << x;
        EXPECT_EQ(m_slider.GetValue(), 10) << x;
    }
    QTest::mouseRelease(&m_slider, Qt::LeftButton, Qt::NoModifier, QPoint(60, 13));
    m_slider.grab();

    CVQToolBoxSlider narrow(nullptr);
    // A 29-pixel thumb in a 20-pixel control leaves a travel of -9, so a negative width is covered
    // here as well as zero.
    narrow.Create(kTempo, CSize(29, 20), CSize(20, 14));
    narrow.ChangeValue(70, true);
    // The range is still 0 to 100, so the value is kept; it is the position and the pointer
    // mapping that collapse.
    EXPECT_EQ(narrow.GetValue(), 70);
    EXPECT_EQ(narrow.ThumbLeft(), 0);
    for (int x : {-50, 0, 14, 20, 500})
        EXPECT_EQ(narrow.PixelToValue(x), 0) << x;
    narrow.grab();
}

} // namespace vq::test
