/*
 * Checks how scroll bars and sliders translate Qt's slider actions into Windows scroll codes, and
 * how Windows ranges translate into Qt ranges. The fixture attaches a recording window to a form,
 * and tests get their bar through GetDlgItem, Create or DDX_Control before acting on the Qt widget
 * or on the wrapper. User actions must come out as a code and a position, through a signal or
 * through the parent's scroll handlers. Changes made by the program must stay silent. The style
 * sheet builders are static state shared by all bars, so the test that installs them also removes
 * them.
 */
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Dialog/DataExchange.h"
#include "Mac/MacMFC/Window/WinWindows.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

#include <initializer_list>
#include <string>
#include <vector>

namespace vq::test_scrollbar {

// Records the scroll notifications it receives.
class ScrollTargetWnd : public CWnd
{
public:
    void OnHScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override
    {
        // A call is kept as one line of direction, code and position: "V 1 7" is a vertical scroll
        // with code 1 at position 7.
        m_calls.push_back("H " + std::to_string(nSBCode) + " " + std::to_string(nPos));
        m_pLastBar = pScrollBar;
    }
    void OnVScroll(uint32_t nSBCode, uint32_t nPos, CScrollBar* pScrollBar) override
    {
        m_calls.push_back("V " + std::to_string(nSBCode) + " " + std::to_string(nPos));
        m_pLastBar = pScrollBar;
    }
    std::vector<std::string> m_calls;
    CScrollBar* m_pLastBar = nullptr;
};

class ScrollBarTest : public ::testing::Test
{
protected:
    ScrollBarTest() { m_parent.Attach(&m_parentWidget); }
    // Runs before the members are destroyed, so the window lets go of m_parentWidget while that
    // widget still exists.
    ~ScrollBarTest() override { m_parent.Detach(); }

    // A scroll bar of the parent's form, bound the way dialogs bind their controls.
    CScrollBar* BindFormScrollBar(Qt::Orientation orientation, int nID)
    {
        // The form owns the widget. The id has to be set before GetDlgItem can find it, and the
        // cast gives null if the wrapper is not a scroll bar, so callers check the result first.
        auto* pWidget = new QScrollBar(orientation, &m_parentWidget);
        CWnd::SetControlID(pWidget, nID, 0);
        return dynamic_cast<CScrollBar*>(m_parent.GetDlgItem(nID));
    }

    QWidget m_parentWidget;
    ScrollTargetWnd m_parent;
};

TEST(ScrollCodesTest, SliderActionsMapToTheWindowsCodesForBothControls)
{
    struct Case
    {
        QAbstractSlider::SliderAction action;
        uint32_t nCode;
        int nPosition; // the slider position after the action, from 50 in 0..100 with steps 1 and 10
    };
    // The position reported is the one after the action: a single step takes 50 to 51, a page step
    // of 10 takes it to 60. SliderMove and SliderNoAction do not move the thumb by themselves and
    // report 50.
    const Case cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, kSbLineDown, 51}, {QAbstractSlider::SliderSingleStepSub, kSbLineUp, 49},
        {QAbstractSlider::SliderPageStepAdd, kSbPageDown, 60},   {QAbstractSlider::SliderPageStepSub, kSbPageUp, 40},
        {QAbstractSlider::SliderToMinimum, kSbTop, 0},           {QAbstractSlider::SliderToMaximum, kSbBottom, 100},
        {QAbstractSlider::SliderMove, kSbThumbTrack, 50},        {QAbstractSlider::SliderNoAction, kSbEndScroll, 50},
    };
    // Each case builds new widgets, so an action starts from 50 and not from where the previous
    // case ended.
    for (const Case& c : cases) {
        QWidget parent;
        CWnd parentWnd;
        parentWnd.Attach(&parent);
        auto* pBarWidget = new QScrollBar(Qt::Horizontal, &parent);
        auto* pSliderWidget = new QSlider(Qt::Horizontal, &parent);
        // The casts give both pointers one common type, which the braced list needs.
        for (QAbstractSlider* pWidget :
             {static_cast<QAbstractSlider*>(pBarWidget), static_cast<QAbstractSlider*>(pSliderWidget)}) {
            pWidget->setRange(0, 100);
            pWidget->setSingleStep(1);
            pWidget->setPageStep(10);
            pWidget->setValue(50);
        }
        CWnd::SetControlID(pBarWidget, 1, 0);
        CWnd::SetControlID(pSliderWidget, 2, 0);
        // The wrapper class follows the kind of the widget: the same lookup gives a CScrollBar for
        // one id and a CSliderCtrl for the other.
        auto* pBar = dynamic_cast<CScrollBar*>(parentWnd.GetDlgItem(1));
        auto* pSlider = dynamic_cast<CSliderCtrl*>(parentWnd.GetDlgItem(2));
        ASSERT_NE(pBar, nullptr);
        ASSERT_NE(pSlider, nullptr);
        QSignalSpy barSpy(pBar, &CScrollBar::scrollActionTriggered);
        QSignalSpy sliderSpy(pSlider, &CSliderCtrl::sliderActionTriggered);

        pBarWidget->triggerAction(c.action);
        pSliderWidget->triggerAction(c.action);

        // The count is asserted because the lines below index the first record, which would be out
        // of range for an empty spy.
        ASSERT_EQ(barSpy.count(), 1) << "action " << c.action;
        EXPECT_EQ(barSpy[0][0].toUInt(), c.nCode) << "scroll bar, action " << c.action;
        EXPECT_EQ(barSpy[0][1].toUInt(), static_cast<uint32_t>(c.nPosition)) << "scroll bar, action " << c.action;
        EXPECT_EQ(barSpy[0][2].value<CScrollBar*>(), pBar);
        ASSERT_EQ(sliderSpy.count(), 1) << "action " << c.action;
        EXPECT_EQ(sliderSpy[0][0].toUInt(), c.nCode) << "slider, action " << c.action;
        EXPECT_EQ(sliderSpy[0][1].toUInt(), static_cast<uint32_t>(c.nPosition)) << "slider, action " << c.action;
        EXPECT_EQ(sliderSpy[0][2].value<CSliderCtrl*>(), pSlider);
        parentWnd.Detach();
    }
    // A value that is no slider action falls back to the end-of-scroll code.
    EXPECT_EQ(ScrollCodeForSliderAction(99), kSbEndScroll);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithThumbPosition)
{
    CScrollBar* pBar = BindFormScrollBar(Qt::Horizontal, 5);
    ASSERT_NE(pBar, nullptr);
    auto* pWidget = static_cast<QScrollBar*>(pBar->m_hWnd);
    pWidget->setRange(0, 100);
    QSignalSpy spy(pBar, &CScrollBar::scrollActionTriggered);

    // While the slider is down, Qt treats a new slider position as a drag. The two moves give two
    // track reports, and the release adds a third with the thumb-position code and the last
    // position, 35.
    pWidget->setSliderDown(true);
    pWidget->setSliderPosition(20);
    pWidget->setSliderPosition(35);
    pWidget->setSliderDown(false);

    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[0][0].toUInt(), kSbThumbTrack);
    EXPECT_EQ(spy[0][1].toUInt(), 20u);
    EXPECT_EQ(spy[1][0].toUInt(), kSbThumbTrack);
    EXPECT_EQ(spy[2][0].toUInt(), kSbThumbPosition);
    EXPECT_EQ(spy[2][1].toUInt(), 35u);
}

TEST_F(ScrollBarTest, ClickOnTheLowerArrowIsLineDown)
{
    CScrollBar* pBar = BindFormScrollBar(Qt::Vertical, 5);
    ASSERT_NE(pBar, nullptr);
    auto* pWidget = static_cast<QScrollBar*>(pBar->m_hWnd);
    pWidget->setRange(0, 100);
    // The widget is never shown, so it needs an explicit size. In a bar 200 high, y = 196 lies in
    // the arrow at the lower end.
    pWidget->resize(16, 200);
    QSignalSpy spy(pBar, &CScrollBar::scrollActionTriggered);

    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(8, 196));

    // Only the first report is examined, and further ones are allowed. One line down from 0 gives
    // position 1.
    ASSERT_GE(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toUInt(), kSbLineDown);
    EXPECT_EQ(spy[0][1].toUInt(), 1u);
}

TEST_F(ScrollBarTest, ScrollInfoConvertsBetweenWindowsAndQtRanges)
{
    CScrollBar* pBar = BindFormScrollBar(Qt::Vertical, 5);
    ASSERT_NE(pBar, nullptr);
    auto* pWidget = static_cast<QScrollBar*>(pBar->m_hWnd);
    QSignalSpy actionSpy(pBar, &CScrollBar::scrollActionTriggered);
    QSignalSpy valueSpy(pWidget, &QAbstractSlider::valueChanged);
    QSignalSpy rangeSpy(pWidget, &QAbstractSlider::rangeChanged);

    // Only a range, before any page: page 0, so the widget's maximum is one more.
    tagSCROLLINFO rangeOnly{32, kSifRange, 0, 99, 0, 0, 0, 0};
    // Windows counts the page as part of the range and Qt does not, so the widget's maximum is
    // nMax - nPage + 1, here 99 - 0 + 1 = 100.
    EXPECT_EQ(pBar->SetScrollInfo(&rangeOnly), 1);
    EXPECT_EQ(pWidget->maximum(), 100);

    // With a page of 10 the maximum becomes 99 - 10 + 1 = 90, and the requested position 95 is
    // clamped to it.
    tagSCROLLINFO all{32, kSifAll | kSifLineStep, 0, 99, 10, 95, 0, 3};
    EXPECT_EQ(pBar->SetScrollInfo(&all), 1);
    EXPECT_EQ(pWidget->minimum(), 0);
    EXPECT_EQ(pWidget->maximum(), 90);
    EXPECT_EQ(pWidget->value(), 90);
    EXPECT_EQ(pWidget->pageStep(), 10);
    EXPECT_EQ(pWidget->singleStep(), 3);

    tagSCROLLINFO read{};
    // Reading reverses the conversion: 90 + 10 - 1 gives the original nMax of 99. With no drag
    // going on, the track position equals the position.
    EXPECT_EQ(pBar->GetScrollInfo(&read, kSifAll | kSifLineStep), 1);
    EXPECT_EQ(read.fMask, kSifAll | kSifLineStep);
    EXPECT_EQ(read.nMin, 0);
    EXPECT_EQ(read.nMax, 99);
    EXPECT_EQ(read.nPage, 10u);
    EXPECT_EQ(read.nPos, 90);
    EXPECT_EQ(read.nTrackPos, 90);
    EXPECT_EQ(read.nLineStep, 3);

    // Fields outside the mask are left alone.
    tagSCROLLINFO posOnly{};
    posOnly.nMin = -7;
    pBar->GetScrollInfo(&posOnly, kSifPos);
    EXPECT_EQ(posOnly.nMin, -7);
    EXPECT_EQ(posOnly.nPos, 90);

    // Range, page and position all changed above, yet neither the wrapper nor the widget may have
    // emitted anything.
    EXPECT_EQ(actionSpy.count(), 0);
    EXPECT_EQ(valueSpy.count(), 0);
    EXPECT_EQ(rangeSpy.count(), 0);
}

TEST_F(ScrollBarTest, ProgrammaticChangesEmitNothing)
{
    CScrollBar* pBar = BindFormScrollBar(Qt::Horizontal, 5);
    ASSERT_NE(pBar, nullptr);
    auto* pWidget = static_cast<QScrollBar*>(pBar->m_hWnd);
    QSignalSpy actionSpy(pBar, &CScrollBar::scrollActionTriggered);
    QSignalSpy valueSpy(pWidget, &QAbstractSlider::valueChanged);
    QSignalSpy rangeSpy(pWidget, &QAbstractSlider::rangeChanged);

    pBar->SetScrollRange(10, 20);
    // The return value is 1 and not the previous position. 50 lies above the range 10 to 20 and
    // becomes 20, and -3 below becomes 10.
    EXPECT_EQ(pBar->SetScrollPos(50), 1);
    EXPECT_EQ(pBar->GetScrollPos(), 20); // clamped
    pBar->SetScrollPos(-3);
    EXPECT_EQ(pBar->GetScrollPos(), 10);
    int nMin = 0;
    int nMax = 0;
    pBar->GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(nMin, 10);
    EXPECT_EQ(nMax, 20);
    // Both pointers may be null, for a caller that does not want the values.
    pBar->GetScrollRange(nullptr, nullptr);

    EXPECT_EQ(actionSpy.count(), 0);
    EXPECT_EQ(valueSpy.count(), 0);
    EXPECT_EQ(rangeSpy.count(), 0);
    // Silence must not outlast the call, or the user's own scrolling would no longer be reported.
    EXPECT_FALSE(pWidget->signalsBlocked());
}

TEST_F(ScrollBarTest, CreateMakesTheBarOfTheStyleAndAdjustsTheRectangle)
{
    struct Case
    {
        uint32_t dwStyle;
        CRect given;
        CRect adjusted;
        Qt::Orientation orientation;
    };
    // The thickness becomes 15 and a short length grows to 30. The first vertical case is 40 wide
    // and 10 high and becomes 15 by 30, while a length of 100 is kept. A style without kSbsVert
    // gives a horizontal bar.
    const Case cases[] = {
        {CScrollBar::kSbsVert, CRect(10, 10, 50, 20), CRect(10, 10, 25, 40), Qt::Vertical},
        {CScrollBar::kSbsVert, CRect(0, 0, 5, 100), CRect(0, 0, 15, 100), Qt::Vertical},
        {0, CRect(10, 10, 20, 50), CRect(10, 10, 40, 25), Qt::Horizontal},
        {0, CRect(0, 0, 100, 5), CRect(0, 0, 100, 15), Qt::Horizontal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CScrollBar::MacAdjustRect(c.given, c.dwStyle), c.adjusted) << "style " << c.dwStyle;
        CScrollBar bar;
        ASSERT_TRUE(bar.Create(c.dwStyle, c.given, &m_parent, 40));
        auto* pWidget = qobject_cast<QScrollBar*>(bar.m_hWnd);
        ASSERT_NE(pWidget, nullptr);
        EXPECT_EQ(pWidget->orientation(), c.orientation);
        EXPECT_EQ(pWidget->parentWidget(), &m_parentWidget);
        // The kind is stored next to the id, so a created bar can be recognised as a scroll bar
        // just like one from a form.
        ControlID identity;
        ASSERT_EQ(GetControlID(pWidget, &identity), 0);
        EXPECT_EQ(identity.kind, kControlKindScrollBar);
        EXPECT_EQ(identity.id, 40);
        tagSCROLLINFO info{};
        bar.GetScrollInfo(&info, kSifPage);
        EXPECT_EQ(info.nPage, static_cast<uint32_t>(CScrollBar::kCreatedPage));

        // The created bar reports its actions too.
        QSignalSpy spy(&bar, &CScrollBar::scrollActionTriggered);
        pWidget->setRange(0, 10);
        pWidget->triggerAction(QAbstractSlider::SliderToMaximum);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy[0][0].toUInt(), kSbBottom);
    }
}

TEST_F(ScrollBarTest, DirectNotificationsReachTheParentByOrientation)
{
    struct Case
    {
        uint32_t dwStyle;
        // The handler is called directly, without any action on the widget, so the position in the
        // report comes from the bar's current value.
        void (CScrollBar::*pfn)();
        const char* pszExpected;
    };
    const Case cases[] = {
        {CScrollBar::kSbsVert, &CScrollBar::OnUp, "V 0 7"},
        {CScrollBar::kSbsVert, &CScrollBar::OnDown, "V 1 7"},
        {0, &CScrollBar::OnPageUp, "H 2 7"},
        {0, &CScrollBar::OnPageDown, "H 3 7"},
        {0, &CScrollBar::OnIndicator, "H 5 7"},
    };
    for (const Case& c : cases) {
        CScrollBar bar;
        ASSERT_TRUE(bar.Create(c.dwStyle, CRect(0, 0, 100, 100), &m_parent, 41));
        // The range is set before the position, since a position is clamped to the range in force.
        bar.SetScrollRange(0, 10);
        bar.SetScrollPos(7);
        // Drops the calls of earlier cases and of the setup, so that exactly one call is left to
        // compare.
        m_parent.m_calls.clear();
        (bar.*c.pfn)();
        ASSERT_EQ(m_parent.m_calls.size(), 1u) << c.pszExpected;
        EXPECT_EQ(m_parent.m_calls[0], c.pszExpected);
        EXPECT_EQ(m_parent.m_pLastBar, &bar);
    }
}

// A dialog's bar member bound by data exchange: the user's steps reach the dialog's handler of
// the way the bar lies, once each, however often the dialog exchanges its data.
TEST_F(ScrollBarTest, ABarBoundByDataExchangeReportsTheUsersStepsToTheDialog)
{
    struct Case
    {
        Qt::Orientation orientation;
        const char* pszExpected;
    };
    const Case cases[] = {{Qt::Vertical, "V 1 "}, {Qt::Horizontal, "H 1 "}};
    // Each case takes a new id, because the widget of the previous case stays a child of the form
    // and keeps its own.
    int nID = 1168;
    for (const Case& c : cases) {
        auto* pWidget = new QScrollBar(c.orientation, &m_parentWidget);
        pWidget->setRange(0, 10);
        CWnd::SetControlID(pWidget, nID, 0);
        CScrollBar bar;
        // The second exchange meets a bar that is already bound. If it connected the bar again,
        // the single step below would reach the dialog twice.
        for (int nExchange = 0; nExchange < 2; ++nExchange) {
            CDataExchange dx(&m_parent, false);
            DDX_Control(&dx, nID, bar);
        }
        ASSERT_EQ(bar.m_hWnd, pWidget);
        m_parent.m_calls.clear();
        pWidget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ASSERT_EQ(m_parent.m_calls.size(), 1u) << c.pszExpected;
        // Searching backwards from index 0 can only match at the start, so this compares direction
        // and code and leaves the position open.
        EXPECT_EQ(m_parent.m_calls[0].rfind(c.pszExpected, 0), 0u) << m_parent.m_calls[0];
        EXPECT_EQ(m_parent.m_pLastBar, &bar);
        // The bar is local to the loop while the widget lives on with the form, so the two are
        // separated before the bar goes away.
        bar.Detach();
        ++nID;
    }
}

TEST_F(ScrollBarTest, UnboundBarAnswersWithoutAWidget)
{
    CScrollBar bar;
    EXPECT_EQ(bar.GetScrollPos(), 0);
    // The setters answer 1 even without a widget, so their result does not tell whether anything
    // was changed.
    EXPECT_EQ(bar.SetScrollPos(3), 1);
    tagSCROLLINFO info{32, kSifAll, 0, 50, 5, 4, 0, 0};
    EXPECT_EQ(bar.SetScrollInfo(&info), 1);
    EXPECT_EQ(bar.SetScrollInfo(nullptr), 1);
    EXPECT_EQ(bar.GetScrollInfo(nullptr, kSifAll), 1);
    EXPECT_EQ(bar.GetScrollLimit(), 0);
    bar.OnDown(); // no parent, nothing to tell
}

// Gives a text such as "bar-h 1 2 3 4", which shows both the builder that was chosen and the order
// in which the ids arrived.
QString FakeSheet(const char* pszKind, std::initializer_list<unsigned int> ids)
{
    QString text = QString::fromLatin1(pszKind);
    for (unsigned int id : ids)
        text += QStringLiteral(" %1").arg(id);
    return text;
}

// The framework only chooses the sheet for the widget's kind; the interface layer builds it.
TEST_F(ScrollBarTest, BitmapSheetsComeFromTheInstalledBuildersByWidgetKind)
{
    CScrollBar* pBar = BindFormScrollBar(Qt::Horizontal, 7);
    ASSERT_NE(pBar, nullptr);
    pBar->SetHorizontalBitmaps(1, 2, 3, 4);
    // Relies on no other test having left builders installed.
    EXPECT_TRUE(pBar->m_hWnd->styleSheet().isEmpty()) << "no builders installed";

    CScrollBar::BitmapSheetBuilders builders;
    builders.scrollBarHorizontal = [](unsigned a, unsigned b, unsigned c, unsigned d) {
        return FakeSheet("bar-h", {a, b, c, d});
    };
    builders.scrollBarVertical = [](unsigned a, unsigned b, unsigned c, unsigned d) {
        return FakeSheet("bar-v", {a, b, c, d});
    };
    builders.sliderHorizontal = [](unsigned a, unsigned b, unsigned c, unsigned d) {
        return FakeSheet("slider-h", {a, b, c, d});
    };
    builders.sliderVertical = [](unsigned a, unsigned b, unsigned c, unsigned d) {
        return FakeSheet("slider-v", {a, b, c, d});
    };
    builders.slider = [](unsigned a, unsigned b, unsigned c, unsigned d, unsigned e) {
        return FakeSheet("slider", {a, b, c, d, e});
    };
    CScrollBar::SetBitmapSheetBuilders(builders);
    QSlider sliderWidget;
    CScrollBar onSlider;
    onSlider.Attach(&sliderWidget);
    QWidget plainWidget;
    CScrollBar onPlain;
    onPlain.Attach(&plainWidget);
    // The plain widget starts with a sheet of its own, so the check below can tell a cleared sheet
    // from one that was never set.
    plainWidget.setStyleSheet(QStringLiteral("QWidget { color: red; }"));

    pBar->SetHorizontalBitmaps(1, 2, 3, 4);
    EXPECT_EQ(pBar->m_hWnd->styleSheet(), QStringLiteral("bar-h 1 2 3 4"));
    // The method called decides between the horizontal and the vertical sheet, not the way the bar
    // lies: this bar is horizontal and still gets "bar-v".
    pBar->SetVerticalBitmaps(5, 6, 7, 8);
    EXPECT_EQ(pBar->m_hWnd->styleSheet(), QStringLiteral("bar-v 5 6 7 8"));
    // The five-bitmap builder serves sliders only, so on a scroll bar this call clears the sheet
    // set just before.
    pBar->SetBitmaps(1, 2, 3, 4, 5);
    EXPECT_TRUE(pBar->m_hWnd->styleSheet().isEmpty());
    onSlider.SetHorizontalBitmaps(1, 2, 3, 4);
    EXPECT_EQ(sliderWidget.styleSheet(), QStringLiteral("slider-h 1 2 3 4"));
    onSlider.SetVerticalBitmaps(1, 2, 3, 4);
    EXPECT_EQ(sliderWidget.styleSheet(), QStringLiteral("slider-v 1 2 3 4"));
    onSlider.SetBitmaps(1, 2, 3, 4, 5);
    EXPECT_EQ(sliderWidget.styleSheet(), QStringLiteral("slider 1 2 3 4 5"));
    onPlain.SetVerticalBitmaps(1, 2, 3, 4);
    EXPECT_TRUE(plainWidget.styleSheet().isEmpty()) << "neither a bar nor a slider";
    // Without a widget there is nothing to style, and the calls must simply return.
    CScrollBar unbound;
    unbound.SetBitmaps(1, 2, 3, 4, 5);
    unbound.SetHorizontalBitmaps(1, 2, 3, 4);

    onSlider.Detach();
    onPlain.Detach();
    // The builders are shared by all bars, so an empty set is put back for the tests that follow.
    CScrollBar::SetBitmapSheetBuilders({});
}

} // namespace vq::test_scrollbar
