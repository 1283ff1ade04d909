// The command button: the theme's picture for each state and size in both themes, the status
// bar's five buttons following their actions, and the drop-down by right click, long press
// and choice.

#include "UI/Tools/VQToolBtn.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "ResourceTables/BitmapList.h"
#include "Support/BitmapFixture.h"
#include "Support/EventLoop.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/Themes/VQQtToolBtnStyle.h"
#include "UI/Tools/ToolSearchWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHBoxLayout>

#include <functional>
#include <memory>
#include <string>

namespace vq::test {
namespace {

// Compares command buttons pixel by pixel with pictures built from the theme, then exercises their
// bond with actions and their drop-down. Render and RenderIn take the actual image, Expected
// paints the ground and the theme's picture by hand, and both begin from the same fill, so equal
// images mean equal painting. Pictures and colours depend on the current theme, so the comparing
// tests install a ScopedTheme before they build a button. Actions are shared through the manager,
// so tests that disable or check one put that state back.
constexpr QRgb kUntouched = 0xFFFF00FF;

// Hands a new theme object to the caller, which passes it on to a ScopedTheme.
std::unique_ptr<CTheme> MakeTheme(bool bDark)
{
    if (bDark)
        return std::make_unique<CDarkTheme>();
    return std::make_unique<CLightTheme>();
}

// Registers a command with a do-nothing handler, so that it has an action.
VQQtAction* CommandAction(uint32_t nID)
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    // The command is registered on first use; later calls find the action and just enable it.
    if (pManager->GetAction(nID) == nullptr)
        pManager->RegisterAction<CFrameWnd>(nID, [](CObject*) {});
    VQQtAction* pAction = pManager->GetAction(nID);
    // Enabled on each call, because a command update can leave the action disabled; the drop-down
    // tests also call this function for that effect.
    pAction->setEnabled(true);
    return pAction;
}

// The looks a picture test can ask for. Pressed and Checked are kept apart because different calls
// on the button bring them about, although StateOf maps both to the theme's Pressed.
enum class Look
{
    Normal,
    Hover,
    Pressed,
    Checked,
    Disabled,
};

// Names a look for the failure messages. Disabled leaves the switch by break, so the last return
// serves it and the function has a value on every path.
const char* LookName(Look look)
{
    switch (look) {
    case Look::Normal:
        return "normal";
    case Look::Hover:
        return "hover";
    case Look::Pressed:
        return "pressed";
    case Look::Checked:
        return "checked";
    case Look::Disabled:
        break;
    }
    return "disabled";
}

QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // Opaque magenta marks the pixels the button leaves alone. Expected uses the same fill, so
    // they compare equal, while a stray stroke would not.
    image.fill(kUntouched);
    // Empty flags leave out the window background and the child widgets, so what the button itself
    // paints is all that lands on the fill.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Puts the button into a look, takes its picture and takes the look back, so that one button can
// serve a whole loop of looks. The button stays checkable afterwards.
QImage RenderIn(CVQToolBtn& button, Look look)
{
    button.setEnabled(look != Look::Disabled);
    // setChecked has no effect on a button that is not checkable, so this comes first.
    button.setCheckable(true);
    button.setChecked(look == Look::Checked);
    button.setDown(look == Look::Pressed);
    // Sets the under-mouse flag by hand, without a pointer. Like setDown above, it changes the
    // appearance without a click, so no command runs.
    button.setAttribute(Qt::WA_UnderMouse, look == Look::Hover);
    QImage image = Render(button);
    button.setDown(false);
    button.setChecked(false);
    button.setEnabled(true);
    button.setAttribute(Qt::WA_UnderMouse, false);
    return image;
}

// What the theme's file of the picture id looks like on a button of the size: the hover and
// pressed grounds under the picture, drawn at the top left.
QImage Expected(const QSize& size, int nPicture, Look look)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUntouched);
    QPainter painter(&image);
    // Used for its DrawBackground alone. Normal and Disabled get no ground, so there the picture
    // lies directly on the fill.
    const VQQtToolBtnStyle ground(0, 0, 0, 0);
    if (look == Look::Hover)
        ground.DrawBackground(CTheme::GetColor(CTheme::PaletteRole::ButtonHover), CRect(image.rect()), &painter);
    // Checked shares the pressed ground. The ground is painted before the icon, which it would
    // otherwise cover.
    if (look == Look::Pressed || look == Look::Checked)
        ground.DrawBackground(CTheme::GetColor(CTheme::PaletteRole::ButtonChecked), CRect(image.rect()), &painter);
    QIcon(QString::fromUtf8(BitmapList().m_bitmaps[nPicture])).paint(&painter, image.rect(), Qt::AlignLeft);
    return image;
}

// The theme is not asked for a checked state of its own: Checked takes the Pressed picture.
CTheme::ButtonState StateOf(Look look)
{
    switch (look) {
    case Look::Hover:
        return CTheme::ButtonState::Hover;
    case Look::Pressed:
    case Look::Checked:
        return CTheme::ButtonState::Pressed;
    case Look::Disabled:
        return CTheme::ButtonState::Disabled;
    case Look::Normal:
        break;
    }
    return CTheme::ButtonState::Normal;
}

class ToolBtnThemes : public ::testing::TestWithParam<bool>
{
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam can be read in a
    // member initializer.
    ScopedTheme m_theme{MakeTheme(GetParam())};
};

} // namespace

// Each state shows the theme's file of that state; a 30 x 30 button the small picture, a
// status-bar button or a 44 x 44 one the normal picture (the treble clef has both).
TEST_P(ToolBtnThemes, EveryStateShowsTheThemesPictureOfItsSize)
{
    // size, nCommand and type build the button; bSmall goes to the theme alone. The test holds
    // when the button arrives at the same picture from its size and type by itself.
    struct Case
    {
        CSize size;
        int nCommand;
        CTheme::ButtonType type;
        bool bSmall;
    };
    // The third row is as wide as the first but 20 high and of the ToolBar type, and it expects
    // the normal picture: a width of 30 alone does not select the small one.
    const Case cases[] = {
        {CVQToolBtn::kDefaultSmallSize, 16447, CTheme::ButtonType::Palette, true},
        {CVQToolBtn::kDefaultMediumSize, 16447, CTheme::ButtonType::Palette, false},
        {CSize(30, 20), 906, CTheme::ButtonType::ToolBar, false},
        {CVQToolBtn::kDefaultMediumSize, 33159, CTheme::ButtonType::ToolBar, false},
    };
    for (const Case& c : cases) {
        CVQToolBtn button(c.size, c.nCommand, nullptr, c.type, true);
        EXPECT_EQ(button.size(), QSize(c.size));
        for (Look look : {Look::Normal, Look::Hover, Look::Pressed, Look::Checked, Look::Disabled}) {
            const int nPicture = m_theme->GetButtonIconId(c.nCommand, StateOf(look), c.type, c.bSmall);
            // A null file name would give an icon that paints nothing, and a button without a
            // picture could then match it.
            ASSERT_NE(BitmapList().m_bitmaps[nPicture], nullptr) << c.nCommand << " " << LookName(look);
            EXPECT_EQ(RenderIn(button, look), Expected(button.size(), nPicture, look))
                << c.nCommand << " at " << c.size.cx << "x" << c.size.cy << ", " << LookName(look);
        }
    }
    // The small and the normal picture of the clef differ, so the size was what chose.
    const int nSmall = m_theme->GetButtonIconId(16447, CTheme::ButtonState::Normal, CTheme::ButtonType::Palette, true);
    const int nNormal =
        m_theme->GetButtonIconId(16447, CTheme::ButtonState::Normal, CTheme::ButtonType::Palette, false);
    EXPECT_NE(nSmall, nNormal);
}

// Bool yields false and true, so the suite runs once as Light and once as Dark, with the theme
// readable in the test's name.
INSTANTIATE_TEST_SUITE_P(BothThemes, ToolBtnThemes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

// The four-id form takes normal, hover, disabled, pressed: the last two in the other order.
TEST(ToolBtn, FourIdFormTakesDisabledBeforePressed)
{
    ScopedTheme theme(std::make_unique<CLightTheme>());
    // Four opaque pictures of one colour each, as large as the button. They cover any ground, so
    // the pixel at 20, 20 tells which id was drawn.
    ScopedBitmapFixture pictures{{40, QColor(0xFF, 0, 0), 44, 44},
                                 {41, QColor(0, 0xFF, 0), 44, 44},
                                 {42, QColor(0x80, 0x80, 0x80), 44, 44},
                                 {43, QColor(0, 0, 0xFF), 44, 44}};
    ASSERT_TRUE(pictures.IsRegistered());
    CVQToolBtn button(CVQToolBtn::kDefaultMediumSize, 0, nullptr);
    // 40 is normal, 41 hover, 42 disabled and 43 pressed. Were the last two swapped, Disabled
    // would read blue and Pressed grey.
    button.ChangeBitmaps(40, 41, 42, 43);
    EXPECT_EQ(RenderIn(button, Look::Normal).pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(RenderIn(button, Look::Hover).pixel(20, 20), 0xFF00FF00u);
    EXPECT_EQ(RenderIn(button, Look::Disabled).pixel(20, 20), 0xFF808080u);
    EXPECT_EQ(RenderIn(button, Look::Pressed).pixel(20, 20), 0xFF0000FFu);
}

// A command without action shows its pictures and runs nothing; one with an action follows
// its enabled and checked state and never shows its text.
TEST(ToolBtn, FollowsItsActionAndShowsNoText)
{
    ScopedTheme theme(std::make_unique<CLightTheme>());
    CVQToolBtn lonely(CVQToolBtn::kDefaultMediumSize, 4711, nullptr);
    EXPECT_EQ(lonely.defaultAction(), nullptr);
    EXPECT_NE(lonely.GetButtonStyle(), nullptr);
    // Carries no expectation: with no action behind the button, the click simply has to return.
    lonely.click();

    VQQtAction* pAction = CommandAction(33159);
    // An action can be checked only while it is checkable. Both are taken back below, because the
    // action is shared.
    pAction->setCheckable(true);
    CVQToolBtn button(CVQToolBtn::kDefaultMediumSize, 33159, nullptr);
    EXPECT_EQ(button.defaultAction(), pAction);
    EXPECT_EQ(button.GetID(), 33159);
    EXPECT_TRUE(button.text().isEmpty());
    // A QToolButton takes over the text of its default action, again on each change of the action,
    // so a text set after the button was built is a case of its own.
    pAction->setText(QStringLiteral("Hidden Objects"));
    EXPECT_TRUE(button.text().isEmpty()) << "the action's new text";
    pAction->setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    pAction->setEnabled(true);
    pAction->setChecked(true);
    EXPECT_TRUE(button.isChecked());
    pAction->setChecked(false);
    pAction->setCheckable(false);

    // Other pictures without another command, as the hidden-symbols mode does.
    button.ChangeBitmaps(33162, false);
    EXPECT_EQ(button.GetBitmapID(), 33162);
    EXPECT_EQ(button.defaultAction(), pAction);
}

// A form's button is completed by Create; without the tooltip flag it keeps no tool tip, and
// copying another button takes its type, command and checked state.
TEST(ToolBtn, FormButtonsAreCompletedByCreate)
{
    ScopedTheme theme(std::make_unique<CLightTheme>());
    VQQtAction* pAction = CommandAction(16447);
    // Gives the action a tip, so that an empty tip on the button comes from the missing flag and
    // not from an empty source.
    pAction->setToolTip(QStringLiteral("Treble Clef"));
    // Declared before its child buttons: locals are destroyed in reverse order, so the buttons
    // leave the form before its destructor would delete its children, which live on the stack
    // here.
    QWidget form;
    CVQToolBtn button(&form);
    EXPECT_EQ(button.GetID(), 0);
    EXPECT_EQ(button.GetButtonStyle(), nullptr);
    EXPECT_TRUE(button.testAttribute(Qt::WA_Hover));
    // The third argument is the tooltip flag. Left off, it also keeps the later SetupTooltip call
    // from setting a tip.
    EXPECT_EQ(button.Create(16447, CVQToolBtn::kDefaultSmallSize, false), 1);
    EXPECT_EQ(button.GetID(), 16447);
    EXPECT_EQ(button.defaultAction(), pAction);
    // The button is a widget and a CWnd at once; looking up the widget has to give the CWnd part
    // of the same object.
    EXPECT_EQ(CWnd::FromHandle(&button), static_cast<CWnd*>(&button));
    EXPECT_TRUE(button.toolTip().isEmpty());
    button.SetupTooltip();
    EXPECT_TRUE(button.toolTip().isEmpty());

    CVQToolBtn other(CVQToolBtn::kDefaultSmallSize, 16416, &form, CTheme::ButtonType::Palette, true);
    CommandAction(16416)->setCheckable(true);
    other.setChecked(true);
    button.CopyButtonProperties(&other);
    EXPECT_EQ(button.GetID(), 16416);
    EXPECT_EQ(button.GetType(), CTheme::ButtonType::Palette);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(button.toolTip().isEmpty());
    // Unchecked while the action is still checkable, then made plain again for the tests that
    // follow.
    CommandAction(16416)->setChecked(false);
    CommandAction(16416)->setCheckable(false);
}

// The status bar built through the makers holds five themed buttons bound to its commands,
// and a search field around a line edit.
TEST(ToolBtn, StatusBarMakersGiveFiveThemedButtonsThatFollowTheirActions)
{
    ScopedTheme theme(std::make_unique<CDarkTheme>());
    // Registered before the bar is built, so that the actions exist when its buttons are made.
    for (unsigned int nID : CStatusBarMac::kPaneCommands)
        CommandAction(nID);
    CStatusBarMac::WidgetMakers makers;
    makers.pfnMakeCommandButton = &CVQToolBtn::MakeCommandButton;
    makers.pfnMakeToolSearch = &CToolSearchWidget::MakeForStatusBar;
    // The makers are set on the class, not on a bar. They have to be in place before Create, and
    // they are reset right after it so that bars of other tests do not pick them up.
    CStatusBarMac::SetWidgetMakers(makers);
    auto pBar = std::make_unique<CStatusBarMac>();
    ASSERT_TRUE(pBar->Create(nullptr, CStatusBarMac::kPaneCount));
    CStatusBarMac::SetWidgetMakers(CStatusBarMac::WidgetMakers());

    EXPECT_NE(dynamic_cast<CToolSearchWidget*>(pBar->GetToolSearchWidget()), nullptr);
    ASSERT_NE(pBar->GetToolSearch(), nullptr) << "the widget's line edit";
    EXPECT_EQ(pBar->GetToolSearchWidget()->maximumWidth(), CStatusBarMac::kToolSearchMaxWidth);
    for (int i = 0; i < CStatusBarMac::kCommandPaneCount; ++i) {
        auto* pButton = dynamic_cast<CVQToolBtn*>(pBar->GetPane(i));
        ASSERT_NE(pButton, nullptr) << i;
        const unsigned int nID = CStatusBarMac::kPaneCommands[i];
        EXPECT_EQ(pButton->GetCommandID(), nID);
        EXPECT_EQ(pButton->size(), QSize(30, 20));
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nID);
        EXPECT_EQ(pButton->defaultAction(), pAction) << nID;
        // Disabled through the action and not on the button, so the grey picture shows that the
        // button follows. Render is used because RenderIn would set the enabled state itself.
        pAction->setEnabled(false);
        // The last argument is false because these ToolBar buttons of 30 x 20 take the normal
        // picture.
        const int nGrey = theme->GetButtonIconId(static_cast<int>(nID), CTheme::ButtonState::Disabled,
                                                 CTheme::ButtonType::ToolBar, false);
        EXPECT_EQ(Render(*pButton), Expected(QSize(30, 20), nGrey, Look::Disabled)) << nID;
        pAction->setEnabled(true);
        EXPECT_TRUE(pButton->isEnabled()) << nID;
    }
}

namespace {

// Shows a small palette button in a real window so that it can take mouse events and place a
// pop-up. The drop-down is left to the tests, because some need the button without one.
class ToolBtnDropDown : public ::testing::Test
{
protected:
    static constexpr int kOwner = 16447;
    static constexpr int kFirst = 16448;
    static constexpr int kSecond = 16450;

    void SetUp() override
    {
        for (int nID : {kOwner, kFirst, kSecond})
            CommandAction(static_cast<uint32_t>(nID));
        m_window.resize(200, 200);
        // The window owns the button as its child, so nothing here deletes it; the QPointer turns
        // null when the button goes.
        m_pButton = new CVQToolBtn(CVQToolBtn::kDefaultSmallSize, kOwner, &m_window, CTheme::ButtonType::Palette);
        m_pButton->move(10, 10);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    void TearDown() override
    {
        // A test that stopped at a failed assertion may leave the pop-up open, so it is closed
        // while the window still exists. GetMenu is null where a test set no drop-down.
        if (CVQToolBtn* pButton = m_pButton.data(); pButton != nullptr && pButton->GetMenu() != nullptr)
            pButton->GetMenu()->hide();
    }

    // Counts the triggers; the command update that follows a command disables the commands
    // that have no frame to run in, so they are enabled again afterwards.
    static int Count(QAction* pAction, const std::function<void()>& fn)
    {
        int nCount = 0;
        const QMetaObject::Connection connection =
            QObject::connect(pAction, &QAction::triggered, [&nCount]() { ++nCount; });
        fn();
        // The lambda refers to the local nCount, so the connection has to be cut before the
        // function returns.
        QObject::disconnect(connection);
        for (int nID : {kOwner, kFirst, kSecond})
            CommandAction(static_cast<uint32_t>(nID));
        return nCount;
    }

    // Declared before the window and so destroyed after it: the button has its theme for as long
    // as it lives.
    ScopedTheme m_theme{std::make_unique<CLightTheme>()};
    ScopedGlobalEventFilter m_tasks;
    QWidget m_window;
    QPointer<CVQToolBtn> m_pButton;
};

} // namespace

TEST_F(ToolBtnDropDown, RightClickOpensItBesideTheButtonUnlessDisabledOrAbsent)
{
    QTest::mouseClick(m_pButton, Qt::RightButton);
    EXPECT_EQ(m_pButton->GetMenu(), nullptr) << "no drop-down, nothing opens";

    m_pButton->SetMenuButtons({kFirst, kSecond});
    detail::VQQtToolBtnMenu* pMenu = m_pButton->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    EXPECT_TRUE(pMenu->windowFlags().testFlag(Qt::Popup));
    // The widget is disabled while its action stays enabled, so it is the button's own state that
    // blocks the right click.
    m_pButton->setEnabled(false);
    QTest::mouseClick(m_pButton, Qt::RightButton);
    EXPECT_FALSE(pMenu->isVisible()) << "disabled";
    m_pButton->setEnabled(true);

    QTest::mouseClick(m_pButton, Qt::RightButton);
    ASSERT_TRUE(pMenu->isVisible());
    // The button's right edge, 3 pixels above its top: for this 30-pixel button the point (30, -3)
    // in its own coordinates.
    const QPoint corner = m_pButton->mapToGlobal(QPoint(m_pButton->width(), -3));
    // The offscreen platform may add a window frame of two pixels round the pop-up.
    EXPECT_LE((pMenu->pos() - corner).manhattanLength(), 4)
        << pMenu->pos().x() << "," << pMenu->pos().y() << " for " << corner.x() << "," << corner.y();
    // The entries are direct children of the pop-up. They are expected in the order of the ids
    // passed to SetMenuButtons and in the owner's size.
    const auto entries = pMenu->findChildren<CVQToolBtn*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->GetID(), kFirst);
    EXPECT_EQ(entries[1]->GetID(), kSecond);
    EXPECT_EQ(entries[0]->size(), QSize(30, 30));
    EXPECT_EQ(pMenu->GetLayout()->spacing(), 1);
}

TEST_F(ToolBtnDropDown, AShortPressRunsTheCommandAndALongOneOpensTheDropDown)
{
    m_pButton->SetMenuButtons({kFirst, kSecond});
    detail::VQQtToolBtnMenu* pMenu = m_pButton->GetMenu();
    QAction* pOwnerAction = VQQtActionManager::Get()->GetAction(kOwner);
    EXPECT_EQ(Count(pOwnerAction,
                    [this]() {
                        QTest::mousePress(m_pButton, Qt::LeftButton);
                        QTest::qWait(200);
                        QTest::mouseRelease(m_pButton, Qt::LeftButton);
                        // Waits past the one-second mark after the release; a timer that was still
                        // running would open the drop-down by then.
                        QTest::qWait(1200);
                    }),
              1);
    EXPECT_FALSE(pMenu->isVisible()) << "released before a second";

    QElapsedTimer clock;
    // Started before the press, so the measured time cannot come out shorter than the button's own
    // wait.
    clock.start();
    QTest::mousePress(m_pButton, Qt::LeftButton);
    EXPECT_TRUE(PumpEventsUntil([pMenu]() { return pMenu->isVisible(); }, kGenerousWaitMs));
    // A coarse Qt timer may fire up to 5% early, and for one second that is 1000 - 50 = 950.
    EXPECT_GE(clock.elapsed(), 950);
    pMenu->hide();
    QTest::mouseRelease(m_pButton, Qt::LeftButton);
}

TEST_F(ToolBtnDropDown, ChoosingAnEntryRunsItAndRebindsTheOwner)
{
    m_pButton->SetMenuButtons({kFirst, kSecond});
    detail::VQQtToolBtnMenu* pMenu = m_pButton->GetMenu();
    // Opened by a direct call, which spares the test the one-second press.
    m_pButton->ShowPopupMenu();
    ASSERT_TRUE(pMenu->isVisible());
    auto* pSecond = pMenu->findChildren<CVQToolBtn*>(QString(), Qt::FindDirectChildrenOnly).at(1);
    // Exactly one trigger: binding the owner to the same action must not run the command a second
    // time.
    EXPECT_EQ(Count(VQQtActionManager::Get()->GetAction(kSecond), [pSecond]() { pSecond->click(); }), 1);
    EXPECT_FALSE(pMenu->isVisible());
    EXPECT_EQ(m_pButton->GetID(), kSecond);
    EXPECT_EQ(m_pButton->GetBitmapID(), kSecond);
    EXPECT_EQ(m_pButton->defaultAction(), VQQtActionManager::Get()->GetAction(kSecond));
    EXPECT_EQ(pMenu->findChildren<CVQToolBtn*>(QString(), Qt::FindDirectChildrenOnly).size(), 2)
        << "the drop-down keeps its entries";
    const int nSmall =
        m_theme->GetButtonIconId(kSecond, CTheme::ButtonState::Normal, CTheme::ButtonType::Palette, true);
    // One corner pixel is compared and not the whole image, because the owner has a drop-down and
    // paints an arrow near the opposite corner, which Expected does not draw.
    EXPECT_EQ(Render(*m_pButton).pixelColor(0, 0), Expected(QSize(30, 30), nSmall, Look::Normal).pixelColor(0, 0));

    // A second drop-down replaces the first, with entries of the owner's present size.
    QPointer<detail::VQQtToolBtnMenu> pOld(pMenu);
    // The entries take the size the owner has when SetMenuButtons runs, so the size is changed
    // first.
    m_pButton->setFixedSize(44, 44);
    m_pButton->SetMenuButtons({kOwner});
    // The old pop-up is deleted by the time the call returns, so pMenu dangles from here on and
    // must not be used.
    EXPECT_TRUE(pOld.isNull());
    const auto entries = m_pButton->GetMenu()->findChildren<CVQToolBtn*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->size(), QSize(44, 44));
}

// A real pointer over the button brings the hover picture on its ground.
TEST_F(ToolBtnDropDown, ThePointerOverTheButtonShowsTheHoverPicture)
{
    const int nHover = m_theme->GetButtonIconId(kOwner, CTheme::ButtonState::Hover, CTheme::ButtonType::Palette, true);
    QTest::mouseMove(m_pButton, QPoint(15, 15));
    ASSERT_TRUE(PumpEventsUntil([this]() { return m_pButton->underMouse(); }, kGenerousWaitMs));
    // No drop-down is set in this test, so there is no arrow and the whole image can be compared.
    EXPECT_EQ(Render(*m_pButton), Expected(QSize(30, 30), nHover, Look::Hover));
}

// The arrow in the corner: grey while disabled, down while pressed or checked, up otherwise,
// 2 pixels inside the bottom-right corner.
TEST_F(ToolBtnDropDown, ArrowFollowsTheState)
{
    const QImage grey(QString::fromUtf8(CVQToolBtn::kArrowGrey));
    const QImage down(QString::fromUtf8(CVQToolBtn::kArrowDown));
    const QImage up(QString::fromUtf8(CVQToolBtn::kArrowUp));
    // An image that failed to load measures 0 x 0, so the size check also covers loading.
    ASSERT_EQ(grey.size(), QSize(3, 5));
    ASSERT_EQ(down.size(), QSize(3, 5));
    ASSERT_EQ(up.size(), QSize(3, 5));
    // If two arrows were alike, a match below could not tell which of them was drawn.
    ASSERT_NE(grey, down);
    ASSERT_NE(down, up);

    m_pButton->SetMenuButtons({kFirst});
    struct Case
    {
        Look look;
        const QImage* pArrow;
    };
    const Case cases[] = {{Look::Disabled, &grey},
                          {Look::Pressed, &down},
                          {Look::Checked, &down},
                          {Look::Normal, &up},
                          {Look::Hover, &up}};
    for (const Case& c : cases) {
        const QImage image = RenderIn(*m_pButton, c.look);
        // The arrow ends 2 pixels before both edges: 30 - 3 - 2 = 25 across and 30 - 5 - 2 = 23
        // down.
        QImage arrowOnly = image.copy(25, 23, 3, 5);
        QImage expected =
            Expected(QSize(30, 30),
                     m_theme->GetButtonIconId(kOwner, StateOf(c.look), CTheme::ButtonType::Palette, true), c.look)
                .copy(25, 23, 3, 5);
        {
            QPainter painter(&expected);
            // copy has moved the cut-out to the origin, so the arrow goes to 0, 0. It is drawn
            // over the ground and picture already there, in the same order as on the button.
            painter.drawImage(0, 0, *c.pArrow);
        }
        EXPECT_EQ(arrowOnly, expected) << LookName(c.look);
    }
}

} // namespace vq::test
