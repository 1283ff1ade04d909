// The theme's colours and sheets on real widgets: the tab strip, its separators, context-menu
// titles and a frame whose palette the start-up step installed.

#include "UI/Themes/ApplicationTheme.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include "Mac/MacMFC/Actions/Menu.h"
#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacOthers/System/Gui/MacServices.h"
#include "Support/EventLoop.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <cstdlib>
#include <memory>

namespace vq {
namespace {

using Role = CTheme::PaletteRole;

// The separator of the tab strip's pages: as wide as the line, as high as a medium button.
constexpr int kSeparatorWidth = 2;
constexpr int kSeparatorHeight = 44;

std::unique_ptr<CTheme> MakeTheme(bool bDark)
{
    if (bDark)
        return std::make_unique<CDarkTheme>();
    return std::make_unique<CLightTheme>();
}

// A separator line as the tab strip adds it: a plain vertical line in a container with 11
// pixels of margin on each side.
QWidget* AddSeparator(const CTheme& theme, QBoxLayout* pRow, QFrame** ppLine = nullptr)
{
    auto* pContainer = new QWidget;
    auto* pLayout = new QHBoxLayout(pContainer);
    pLayout->setContentsMargins(11, 0, 11, 0);
    auto* pLine = new QFrame;
    pLine->setFrameShape(QFrame::VLine);
    pLine->setFrameShadow(QFrame::Plain);
    pLine->setStyleSheet(theme.GetBlueTabBarSeparatorStyleSheet(kSeparatorWidth, kSeparatorHeight));
    pLayout->addWidget(pLine);
    pRow->addWidget(pContainer);
    if (ppLine != nullptr)
        *ppLine = pLine;
    return pContainer;
}

// A three-page tab widget in the tab strip's sheets; the first page carries two text tool
// buttons and a separator.
QTabWidget* MakeTabStrip(const CTheme& theme, QWidget* pParent)
{
    auto* pTabs = new QTabWidget(pParent);
    pTabs->setStyleSheet(theme.GetBlueTabWidgetStyleSheet());
    for (const char* pszPage : {"Input/Output", "Playback", "Print Preview"}) {
        auto* pPage = new QWidget;
        pPage->setStyleSheet(theme.GetBlueTabPageStyleSheet());
        pTabs->addTab(pPage, QString::fromLatin1(pszPage));
    }
    auto* pRow = new QHBoxLayout(pTabs->widget(0));
    for (const char* pszText : {"Set Default Tempo...", "Restore Defaults"}) {
        auto* pButton = new QToolButton;
        pButton->setText(QString::fromLatin1(pszText));
        pButton->setMinimumSize(130, 24);
        pButton->setStyleSheet(theme.GetGraphicalToolButtonStyleSheet());
        pRow->addWidget(pButton);
        AddSeparator(theme, pRow);
    }
    pRow->addStretch(1);
    return pTabs;
}

class ThemeWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_original = QGuiApplication::palette(); }
    void TearDown() override { QApplication::setPalette(m_original); }

private:
    QPalette m_original;
};

TEST_F(ThemeWidgetsTest, SelectedTabInWindowColourTheOthersInTabBackground)
{
    for (const bool bDark : {false, true}) {
        const std::unique_ptr<CTheme> pTheme = MakeTheme(bDark);
        QWidget window;
        window.resize(700, 200);
        QTabWidget* pTabs = MakeTabStrip(*pTheme, &window);
        pTabs->resize(window.size());
        window.show();
        ASSERT_TRUE(test::PumpEventsUntil([&]() { return pTabs->tabBar()->isVisible(); }));

        QTabBar* pBar = pTabs->tabBar();
        const QImage image = pBar->grab().toImage();
        ASSERT_EQ(pBar->count(), 3);
        for (int i = 0; i < pBar->count(); ++i) {
            const QRect tab = pBar->tabRect(i);
            EXPECT_GE(tab.width(), 144) << i;
            const QColor expected = pTheme->GetPaletteColor(i == 0 ? Role::Window : Role::TabBackground);
            // Beside the centred text, below the rounded corners.
            EXPECT_EQ(image.pixelColor(tab.left() + 8, tab.center().y()).name(), expected.name())
                << (bDark ? "dark" : "light") << " tab " << i;
        }
    }
}

TEST_F(ThemeWidgetsTest, SeparatorLineIsFixedAtItsSize)
{
    const CLightTheme theme;
    QWidget row;
    auto* pLayout = new QHBoxLayout(&row);
    QFrame* pLine = nullptr;
    AddSeparator(theme, pLayout, &pLine);
    row.resize(300, 120);
    row.show();
    ASSERT_TRUE(test::PumpEventsUntil([&]() { return pLine->isVisible(); }));
    EXPECT_EQ(pLine->size(), QSize(kSeparatorWidth, kSeparatorHeight));
    EXPECT_EQ(pLine->grab().toImage().pixelColor(1, 20), theme.GetPaletteColor(Role::Dark));
}

// Points the shell's context-menu sheet at the theme, as the shell does when it makes its main
// frame, and puts the callbacks back afterwards.
class ScopedContextMenuSheet
{
public:
    ScopedContextMenuSheet() : m_previous(AfxGetShellMenuCallbacks())
    {
        AFX_SHELL_MENU_CALLBACKS callbacks = m_previous;
        callbacks.pfnGetContextMenuStyleSheet = []() { return CTheme::Get()->GetContextMenuStyleSheet(); };
        AfxSetShellMenuCallbacks(callbacks);
    }
    ~ScopedContextMenuSheet() { AfxSetShellMenuCallbacks(m_previous); }
    ScopedContextMenuSheet(const ScopedContextMenuSheet&) = delete;
    ScopedContextMenuSheet& operator=(const ScopedContextMenuSheet&) = delete;

private:
    AFX_SHELL_MENU_CALLBACKS m_previous;
};

TEST_F(ThemeWidgetsTest, ContextMenuTitleIsTabTextOnTabBackground)
{
    const test::ScopedTheme theme(std::make_unique<CDarkTheme>());
    const ScopedContextMenuSheet sheet;
    {
        CMenu menu;
        menu.addAction(QStringLiteral("Cut"));
        menu.SetContextMenuTitle("Staff");
        menu.popup(QPoint(10, 10));
        QLabel* pTitle = nullptr;
        ASSERT_TRUE(test::PumpEventsUntil([&]() {
            pTitle = menu.findChild<QLabel*>();
            return pTitle != nullptr && pTitle->isVisible();
        }));
        EXPECT_EQ(pTitle->text(), QStringLiteral("Staff"));
        EXPECT_EQ(pTitle->alignment(), Qt::AlignCenter);
        EXPECT_EQ(pTitle->palette().color(pTitle->foregroundRole()), theme->GetPaletteColor(Role::TabText));
        EXPECT_EQ(pTitle->grab().toImage().pixelColor(1, 1), theme->GetPaletteColor(Role::TabBackground));
        menu.hide();
    }
}

// A framework frame on a main window whose status bar takes the theme's sheet.
class ThemedFrame : public CFrameWnd
{
public:
    ThemedFrame()
    {
        m_pWindow = new QMainWindow;
        MacSetFrameWidget(m_pWindow);
    }
    QMainWindow* Window() const { return m_pWindow; }

private:
    QMainWindow* m_pWindow = nullptr;
};

struct FrameShot
{
    QImage image;
    QPoint statusBarPoint; // an empty spot of the status bar
    QPoint windowPoint;    // an empty spot of the window below the tab strip
    bool bDarkTheme = false;
};

// Runs the start-up step under the given appearance and grabs a frame in the new theme.
FrameShot ShootFrame(const char* pszAppearance)
{
    const test::ScopedEnvironment appearance(kAppearanceVariable, pszAppearance);
    const test::ScopedTheme theme(CreateApplicationTheme());
    FrameShot shot;
    shot.bDarkTheme = dynamic_cast<CDarkTheme*>(&*theme) != nullptr;

    ThemedFrame frame;
    QMainWindow* pWindow = frame.Window();
    pWindow->resize(640, 260);
    auto* pCentral = new QWidget;
    auto* pLayout = new QVBoxLayout(pCentral);
    pLayout->setContentsMargins(0, 0, 0, 0);
    QTabWidget* pTabs = MakeTabStrip(*theme, nullptr);
    pTabs->setFixedHeight(110);
    auto* pStrip = new QWidget;
    pStrip->setStyleSheet(theme->GetBlueTabBarStyleSheet());
    (new QVBoxLayout(pStrip))->addWidget(pTabs);
    pLayout->addWidget(pStrip);
    pLayout->addStretch(1);
    pWindow->setCentralWidget(pCentral);
    QStatusBar* pStatus = pWindow->statusBar();
    pStatus->setSizeGripEnabled(false);
    pStatus->setStyleSheet(CTheme::Get()->GetStatusBarStyleSheet());
    pStatus->showMessage(QStringLiteral("Ready"));
    pWindow->show();
    test::PumpEventsUntil([pStatus]() { return pStatus->isVisible() && pStatus->height() > 0; });

    shot.image = pWindow->grab().toImage();
    const QRect status = pStatus->geometry();
    shot.statusBarPoint = QPoint(status.center().x(), status.center().y());
    shot.windowPoint = QPoint(pCentral->width() / 2, pStrip->geometry().bottom() + 20);
    return shot;
}

TEST_F(ThemeWidgetsTest, StartUpStepColoursTheFrameByTheAppearance)
{
    struct Case
    {
        const char* appearance;
        bool bDark;
        const char* window;
    };
    const Case cases[] = {{"light", false, "#ececec"}, {"dark", true, "#3a3a3a"}};
    for (const Case& c : cases) {
        const FrameShot shot = ShootFrame(c.appearance);
        EXPECT_EQ(shot.bDarkTheme, c.bDark) << c.appearance;
        EXPECT_EQ(QApplication::palette().color(QPalette::Window).name(), QLatin1StringView(c.window)) << c.appearance;
        EXPECT_EQ(shot.image.pixelColor(shot.statusBarPoint).name(), QLatin1StringView(c.window)) << c.appearance;
        EXPECT_EQ(shot.image.pixelColor(shot.windowPoint).name(), QLatin1StringView(c.window)) << c.appearance;
    }
}

// Writes the light and the dark frame side by side to the PNG file named by VQ_SCREENSHOT.
TEST_F(ThemeWidgetsTest, ScreenshotOfBothThemes)
{
    const QString strPath = test::ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    EXPECT_TRUE(test::SaveSideBySide(ShootFrame("light").image, ShootFrame("dark").image, strPath))
        << strPath.toStdString();
}

} // namespace
} // namespace vq
