// The console's skinned controls: image sets of buttons and check boxes, the channel box's text
// and colours, the scroll-bar wrapper over a slider and in a window of its own, and auto-repeat
// counted in ticks of the window layer's timer.

#include "UI/Console/MCControls.h"

#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Rect.h"
#include "UI/Themes/StyleSheetBuilders.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

// A parent window that keeps the command and scroll messages its controls deliver.
class MessageSink : public CWnd
{
public:
    explicit MessageSink(QWidget* pWidget) : CWnd(pWidget) {}
    int64_t WindowProc(uint32_t message, uint64_t wParam, int64_t lParam) override
    {
        // Messages are recorded in arrival order before the base class sees them. Only the message
        // and wParam are kept, so a test can tell a line step from a command but not which control
        // sent it.
        if (message == kWmCommand || message == kWmHScroll || message == kWmVScroll)
            m_messages.emplace_back(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<uint32_t, uint64_t>> m_messages;
};

TEST(MCButtonTest, ImageSetsChangeOnlyThroughAValidOtherSetWithAnUpImage)
{
    QToolButton widget;
    CMCButton button;
    ASSERT_TRUE(button.Attach(&widget));
    // The arguments are pairs of up and down images for sets 0, 1 and 2, so set 1 stays empty
    // here. SetOverBitmaps takes one image per set, again with 0 for set 1.
    button.SetBitmaps(64258, 64259, 0, 0, 647980, 647981);
    button.SetOverBitmaps(64260, 0, 647982);
    const QString set0 = widget.styleSheet();
    EXPECT_EQ(set0, QToolButtonStyleSheet(64258, 64259, 64260, 0));

    struct Case
    {
        int nSet;
        int nExpectedSet;
        QString expectedSheet;
    };
    // The cases run in this order on one button, each starting from the set the last one left.
    // Selecting the empty set 1 still makes it the current set but leaves the sheet of set 0 on
    // the widget, so index and look can differ.
    const Case cases[] = {
        {3, 0, set0},                                             // outside the three sets
        {-1, 0, set0},                                            // below them
        {1, 1, set0},                                             // set 1 has no up image
        {2, 2, QToolButtonStyleSheet(647980, 647981, 647982, 0)}, // a set with images
        {2, 2, QToolButtonStyleSheet(647980, 647981, 647982, 0)}, // the current one again
    };
    for (const Case& c : cases) {
        button.UseBitmap(c.nSet);
        EXPECT_EQ(button.GetCurrentSet(), c.nExpectedSet) << c.nSet;
        EXPECT_EQ(widget.styleSheet(), c.expectedSheet) << c.nSet;
    }
    // The current set is not applied again: a sheet set meanwhile stays.
    widget.setStyleSheet(QStringLiteral("QToolButton { }"));
    // The repeated case above cannot show this, because applying set 2 again would give an equal
    // sheet. The foreign sheet would be overwritten if UseBitmap did not return early for the
    // current set.
    button.UseBitmap(2);
    EXPECT_EQ(widget.styleSheet(), QStringLiteral("QToolButton { }"));
    button.Detach();
}

TEST(MCCheckBoxTest, TakesTheCheckBoxSheetOfItsImages)
{
    QCheckBox widget;
    CMCCheckBox box;
    ASSERT_TRUE(box.Attach(&widget));
    box.SetBitmaps(20815, 20814, 0, 0, 0, 0);
    box.SetOverBitmaps(64266, 0, 0);
    box.SetDisableBitmaps(64267, 0, 0);
    // Only the first pair goes into the sheet, followed by the over and the disabled image of set
    // 0.
    EXPECT_EQ(widget.styleSheet(), QCheckBoxStyleSheet(20815, 20814, 64266, 64267));
    box.Detach();
}

TEST(ChanBoxTest, ShowsTheChannelFromOneAndPicksReadableText)
{
    QPushButton widget;
    CChanBox box;
    ASSERT_TRUE(box.Attach(&widget));
    // Channels count from 0 inside and from 1 on the box: 0 shows as 1, padded with a space to two
    // characters, and 9 shows as 10. A negative channel empties the text.
    const std::pair<int, const char*> channels[] = {{0, " 1"}, {9, "10"}, {-1, ""}};
    for (const auto& [nChannel, pszText] : channels) {
        box.ChangeChannel(nChannel);
        EXPECT_EQ(widget.text().toStdString(), pszText) << nChannel;
    }
    struct Case
    {
        COLORREF color;
        COLORREF expectedText;
        const char* pszSheet;
    };
    // A COLORREF holds blue in its high byte and red in its low one. Red plus twice green plus
    // blue gives 512, 384, 416, 384 and 255 for these cases, so the change from white to black
    // text lies above 384 and no higher than 416.
    const Case colours[] = {
        {0x00808080, CChanBox::kBlackText,
         "QPushButton { border: none; background: rgb(128, 128, 128);; color: rgb(0, 0, 0);; width: 30}\n"},
        {0x00606060, CChanBox::kWhiteText,
         "QPushButton { border: none; background: rgb(96, 96, 96);; color: rgb(255, 255, 255);; width: 30}\n"},
        // Green counts twice: a pure green is light, a pure blue dark.
        {0x0000D000, CChanBox::kBlackText, nullptr},
        {0x0000C000, CChanBox::kWhiteText, nullptr},
        {0x00FF0000, CChanBox::kWhiteText, nullptr},
    };
    for (const Case& c : colours) {
        box.ChangeColor(c.color);
        EXPECT_EQ(box.GetTextColor(), c.expectedText) << std::hex << c.color;
        // A null sheet means that only the text colour is checked. The other cases compare the
        // whole sheet, so the doubled semicolons and the final newline count too.
        if (c.pszSheet != nullptr) {
            EXPECT_EQ(widget.styleSheet().toStdString(), c.pszSheet);
        }
    }
    box.Detach();
}

TEST(MCScrollBarTest, AttachedSkinDoublesTheIdAndForwardsToTheSlider)
{
    QWidget parent;
    auto* pSlider = new QSlider(Qt::Horizontal, &parent);
    pSlider->setGeometry(0, 0, 120, 16);
    // The id has to be on the slider before the skin is attached, since attaching reads it and
    // doubles it: 1050 becomes 2100 below.
    CWnd::SetControlID(pSlider, 1050, 0);
    CScrollBar bar;
    ASSERT_TRUE(bar.Attach(pSlider));
    CMCScrollBar skin;
    EXPECT_FALSE(skin.AttachToScroll(nullptr));
    EXPECT_EQ(skin.GetScrollPos(), 0) << "nothing attached";
    ASSERT_TRUE(skin.AttachToScroll(&bar));
    EXPECT_EQ(bar.GetDlgCtrlID(), 2100);
    EXPECT_TRUE(skin.IsHorizontal());

    skin.SetScrollRange(0, 127);
    skin.SetScrollPos(90);
    EXPECT_EQ(pSlider->value(), 90);
    skin.SetScrollStepSize(5);
    EXPECT_EQ(pSlider->singleStep(), 5);
    bar.Detach();
}

TEST(MCRepButtonTest, RepeatsAtTicksSevenTenElevenTwelveWhileHeldInside)
{
    QWidget parentWidget;
    parentWidget.resize(200, 100);
    MessageSink parent(&parentWidget);
    auto* pWidget = new QPushButton(&parentWidget);
    pWidget->setGeometry(10, 10, 40, 20);
    CMCRepButton button;
    ASSERT_TRUE(button.Attach(pWidget));
    button.SetNotifyWindow(&parent, 1234);
    // The press starts the repeat, moves decide whether the pointer counts as inside, and the
    // release ends it.
    button.RegisterForQtEvents({QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove});

    // The window layer's timer ticks, one by one; each posted command is delivered after it.
    std::vector<int> ticksAtCommand;
    // The test calls OnTimer itself, so the counts do not depend on real time. The size is taken
    // after OnTimer and before the posted events go out, so a command sent directly from OnTimer
    // would not be counted: the button must post it.
    const auto tick = [&] {
        button.OnTimer(button.GetTimerId());
        const size_t nBefore = parent.m_messages.size();
        QCoreApplication::sendPostedEvents();
        for (size_t i = nBefore; i < parent.m_messages.size(); ++i) {
            EXPECT_EQ(parent.m_messages[i], std::make_pair(kWmCommand, uint64_t{1234}));
            ticksAtCommand.push_back(button.GetTicksSeen());
        }
    };
    QTest::mousePress(pWidget, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(button.IsRepeating());
    EXPECT_GE(button.GetTimerId(), CMCRepetition::kFirstTimerId);
    EXPECT_LE(button.GetTimerId(), CMCRepetition::kLastTimerId);
    for (int i = 0; i < 12; ++i)
        tick();
    // 350, 500, 550 and 600 ms after the press.
    EXPECT_EQ(ticksAtCommand, (std::vector<int>{7, 10, 11, 12}));

    // Outside the button the ticks pause; back inside they go on.
    QMouseEvent outside(QEvent::MouseMove, QPointF(100, 5), QPointF(100, 5), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(pWidget, &outside);
    EXPECT_FALSE(button.IsInside());
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(ticksAtCommand.size(), 4u);
    // Ticks outside are not counted, but the count is kept. The next tick inside is therefore the
    // thirteenth, past the opening delay, and repeats at once.
    EXPECT_EQ(button.GetTicksSeen(), 12);
    QMouseEvent inside(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(pWidget, &inside);
    tick();
    EXPECT_EQ(ticksAtCommand.size(), 5u);

    QTest::mouseRelease(pWidget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(button.IsRepeating());
    tick();
    EXPECT_EQ(ticksAtCommand.size(), 5u) << "no repeat after the release";
    button.Detach();
}

// The own window's scroll bar, with the cursor where the test puts it.
class PlacedCursorScrollBar : public CMCScrollBar
{
public:
    // The bar asks here for the pointer while it repeats; the override keeps the real mouse out of
    // the test.
    CPoint GetClientCursor() const override { return m_cursor; }
    CPoint m_cursor;
};

TEST(MCScrollBarTest, OwnWindowRepeatsLineDownUntilTheThumbReachesTheCursor)
{
    QWidget parentWidget;
    parentWidget.resize(300, 50);
    MessageSink parent(&parentWidget);
    PlacedCursorScrollBar bar;
    ASSERT_TRUE(bar.Create(CMCScrollBar::kVisibleStyle, CRect(0, 0, 200, 12), &parent, 40));
    ASSERT_NE(bar.GetAttached(), nullptr);
    EXPECT_EQ(bar.GetAttached()->GetDlgCtrlID(), 80) << "the hidden bar has twice the id";
    // The size is passed by a direct call, with the same width and height as the rectangle given
    // to Create.
    bar.OnSize(0, 200, 12);
    bar.SetScrollRange(0, 100);
    bar.SetScrollPos(0);
    EXPECT_EQ(bar.GetThumbRect().left, 0);

    // Each line-down moves the thumb by one position, as a host does.
    const auto follow = [&] {
        // Each line step not yet handled, with 1 in the low word, adds 10 to the position. Its
        // wParam is then overwritten rather than the entry removed, so no step is followed twice
        // and the vector's size remains the number of steps sent.
        for (auto& [message, wParam] : parent.m_messages) {
            if (message == kWmHScroll && (wParam & 0xFFFF) == 1 && wParam != 0xFFFF) {
                bar.SetScrollPos(bar.GetScrollPos() + 10);
                wParam = 0xFFFF;
            }
        }
    };
    bar.m_cursor = CPoint(150, 6);
    bar.OnLButtonDown(1, bar.m_cursor);
    // The step has arrived without any posted events being delivered, so the bar sends its scroll
    // messages directly, unlike the repeat button's command.
    ASSERT_EQ(parent.m_messages.size(), 1u) << "one step at the press";
    EXPECT_EQ(parent.m_messages[0], std::make_pair(kWmHScroll, uint64_t{1}));
    follow();
    int nSteps = 1;
    // The limit of 40 ticks makes a bar that never stops fail the test instead of hanging it. A
    // tick may send nothing during the opening delay, which is why the steps are counted from the
    // growth of the vector.
    for (int i = 0; i < 40 && bar.IsRepeating(); ++i) {
        const size_t nBefore = parent.m_messages.size();
        bar.OnTimer(bar.GetTimerId());
        nSteps += static_cast<int>(parent.m_messages.size() - nBefore);
        follow();
    }
    EXPECT_GT(bar.GetThumbRect().right, 150) << "the thumb passed the cursor";
    EXPECT_LE(bar.GetThumbRect().left, 170) << "and stopped at the first step past it";
    const int nAtStop = nSteps;
    for (int i = 0; i < 5; ++i)
        bar.OnTimer(bar.GetTimerId());
    EXPECT_EQ(nSteps, nAtStop);
    // Entries are never removed, so the size still has to equal the steps counted up to the stop,
    // even after five more ticks with the button held.
    EXPECT_EQ(parent.m_messages.size(), static_cast<size_t>(nAtStop)) << "nothing once the thumb is there";
    bar.OnLButtonUp(0, bar.m_cursor);
    EXPECT_FALSE(bar.IsRepeating());
}

TEST(MCScrollBarTest, CoordinatesAndPositionsMapOverTheTrackRoundingToNearest)
{
    QWidget parentWidget;
    MessageSink parent(&parentWidget);
    CMCScrollBar bar;
    ASSERT_TRUE(bar.Create(0, CRect(0, 0, 110, 10), &parent, 7));
    bar.OnSize(0, 110, 10);
    bar.SetScrollRange(0, 100);
    // An empty thumb length: the track spans 110 pixels for 100 positions.
    struct Case
    {
        int nCoord;
        int nPos;
    };
    // The position is the coordinate times 100 / 110: 55 gives exactly 50, while 56 gives 50.9 and
    // so 51, where cutting off would give 50. Coordinates off the track are clamped to the ends of
    // the range.
    for (const Case& c : {Case{0, 0}, Case{55, 50}, Case{56, 51}, Case{110, 100}, Case{-20, 0}, Case{400, 100}})
        EXPECT_EQ(bar.Coord2Pos(c.nCoord), c.nPos) << c.nCoord;
    bar.SetScrollPos(50);
    // The way back is 50 * 110 / 100 = 55, the coordinate that gave 50 above.
    EXPECT_EQ(bar.Pos2Coord(), 55);
}

} // namespace
} // namespace vq
