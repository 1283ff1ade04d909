// A picture of the themed styles for review, written only when VQ_SCREENSHOT names a file:
//   VQ_SCREENSHOT=/tmp/styles.png build/release/Tests/vq_ui_tests --gtest_filter='StylesScreenshot*'
// Each theme shows rows of console, tool-bar and status-bar buttons in their four states (at
// rest, hovered, pressed, disabled) and a styled combo box with and without arrow; light
// left, dark right.

#include "UI/Themes/VQQtToolBtnStyle.h"

#include "Mac/MacMFC/Controls/VQQtStyledComboBox.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolButton>

#include <memory>
#include <vector>

namespace vq {
namespace {

using State = CTheme::ButtonState;

// Play, stop, the console's settings and lock buttons; tool-bar buttons with dashed outlines
// (crop, select, zoom), the ones drawn from notation glyphs beside a line icon (all voices,
// auto beam, transpose, unify key, chord symbols, copy) and a status-bar page view.
constexpr int kCommands[] = {1173,   1172,  647970, 647988, 32805, 371,   375,
                             647958, 63506, 32851,  32853,  16531, 57634, 906};

QImage ShootPanel(std::unique_ptr<CTheme> pTheme)
{
    test::ScopedTheme theme(std::move(pTheme));
    std::vector<std::unique_ptr<VQQtToolBtnStyle>> styles;
    QWidget panel;
    QPalette palette = panel.palette();
    theme->SetColors(palette);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    auto* pColumn = new QVBoxLayout(&panel);
    for (int nCommand : kCommands) {
        auto* pRow = new QHBoxLayout;
        const auto icon = [&](State state) {
            return theme->GetButtonIconId(nCommand, state, CTheme::ButtonType::ToolBar, false);
        };
        styles.push_back(std::make_unique<VQQtToolBtnStyle>(icon(State::Normal), icon(State::Hover),
                                                            icon(State::Pressed), icon(State::Disabled)));
        for (State state : {State::Normal, State::Hover, State::Pressed, State::Disabled}) {
            auto* pButton = new QToolButton;
            pButton->setStyle(styles.back().get());
            pButton->setFixedSize(44, 44);
            pButton->setAttribute(Qt::WA_UnderMouse, state == State::Hover);
            pButton->setDown(state == State::Pressed);
            pButton->setEnabled(state != State::Disabled);
            pRow->addWidget(pButton);
        }
        pColumn->addLayout(pRow);
    }
    for (bool bArrow : {true, false}) {
        auto* pCombo = new VQQtStyledComboBox;
        pCombo->SetArrow(bArrow);
        pCombo->addItem(bArrow ? QStringLiteral("Acoustic Grand Piano") : QStringLiteral("Without arrow"));
        pCombo->setFixedWidth(200);
        pColumn->addWidget(pCombo);
    }
    panel.adjustSize();
    QImage image(panel.size(), QImage::Format_RGB32);
    panel.render(&image);
    // Let go of the styles before the buttons lose them.
    for (QToolButton* pButton : panel.findChildren<QToolButton*>())
        pButton->setStyle(nullptr);
    return image;
}

TEST(StylesScreenshot, BothThemes)
{
    const QString strPath = test::ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    EXPECT_TRUE(test::SaveSideBySide(ShootPanel(std::make_unique<CLightTheme>()),
                                     ShootPanel(std::make_unique<CDarkTheme>()), strPath))
        << strPath.toStdString();
}

} // namespace
} // namespace vq
