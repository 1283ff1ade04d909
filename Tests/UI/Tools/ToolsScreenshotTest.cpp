// A picture of the tool controls for review, written when VQ_SCREENSHOT names a file: command
// buttons in their four states in the light and the dark theme, an open drop-down, both mini
// console sliders, the search list for "sharp", a tool box and the line-thickness entries.

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "ResourceTables/CommandIds.h"
#include "Support/PaintCanvas.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/ToolSearchModel.h"
#include "UI/Tools/LineThickBox.h"
#include "UI/Tools/ToolSearchWidget.h"
#include "UI/Tools/VQToolBox.h"
#include "UI/Tools/VQToolBoxSlider.h"
#include "UI/Tools/VQToolBtn.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace vq::test {
namespace {

// Without the DrawWindowBackground flag the widget's own background is left out and the ground
// colour shows through. The widget need not be shown, but its size must be set before, since the
// image takes it.
QImage Shot(QWidget& widget, const QColor& ground)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Buttons of three kinds in the normal, hover, pressed and disabled states, on the theme's
// window colour, with a caption.
QImage ButtonStrip(bool bDark)
{
    // Installed before a colour is read or a button made, and in force until the function returns.
    // Both arms are converted to the base pointer because the conditional needs one common type.
    ScopedTheme theme(bDark ? std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>())
                            : std::unique_ptr<CTheme>(std::make_unique<CLightTheme>()));
    const QColor ground = CTheme::GetColor(CTheme::PaletteRole::Window);
    struct Kind
    {
        CSize size;
        int nCommand;
        CTheme::ButtonType type;
        bool bMenu;
    };
    const Kind kinds[] = {{CSize(30, 20), 906, CTheme::ButtonType::ToolBar, false},
                          {CVQToolBtn::kDefaultMediumSize, cmd::kFileOpen, CTheme::ButtonType::ToolBar, false},
                          {CVQToolBtn::kDefaultMediumSize, 33159, CTheme::ButtonType::ToolBar, false},
                          {CVQToolBtn::kDefaultSmallSize, 16447, CTheme::ButtonType::Palette, true},
                          {CVQToolBtn::kDefaultMediumSize, 16416, CTheme::ButtonType::Palette, true}};
    // Four looks of five kinds, 52 pixels apart, plus 60 for the caption and five gaps of 6, make
    // 1130 pixels, which is just where x ends up.
    QImage strip(4 * 5 * 52 + 90, 60, QImage::Format_ARGB32_Premultiplied);
    strip.fill(ground);
    QPainter painter(&strip);
    painter.setPen(CTheme::GetColor(CTheme::PaletteRole::Text));
    painter.drawText(4, 30, bDark ? QStringLiteral("dark") : QStringLiteral("light"));
    int x = 60;
    for (const Kind& kind : kinds) {
        CVQToolBtn button(kind.size, kind.nCommand, nullptr, kind.type, true);
        if (kind.bMenu)
            button.SetMenuButtons({16448});
        button.setCheckable(true);
        // 0 is normal, 1 hover, 2 pressed and 3 disabled. The three properties are set anew in
        // each round, so a look leaves nothing behind for the next.
        for (int nLook = 0; nLook < 4; ++nLook) {
            button.setEnabled(nLook != 3);
            // Hover is put on through the attribute, so no real pointer has to be over the button.
            button.setAttribute(Qt::WA_UnderMouse, nLook == 1);
            button.setDown(nLook == 2);
            painter.drawImage(x, 8, Shot(button, ground));
            x += 52;
        }
        x += 6;
    }
    return strip;
}

} // namespace

TEST(ToolsScreenshot, ButtonsSlidersSearchToolBoxAndLineList)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";

    // Each strip installs its own theme, so both are drawn before the light theme that the rest of
    // the sheet uses.
    const QImage light = ButtonStrip(false);
    const QImage dark = ButtonStrip(true);

    ScopedTheme theme(std::make_unique<CLightTheme>());
    VQQtActionManager* pManager = VQQtActionManager::Get();
    // Other tests in the same program may have registered some of these commands already, hence
    // the check.
    for (uint32_t nID : {16447u, 16448u, 16450u, 16416u, 16417u})
        if (pManager->GetAction(nID) == nullptr)
            pManager->RegisterAction<CFrameWnd>(nID, [](CObject*) {});

    // An open drop-down.
    QWidget host;
    host.resize(120, 120);
    auto* pOwner = new CVQToolBtn(CVQToolBtn::kDefaultSmallSize, 16447, &host, CTheme::ButtonType::Palette);
    pOwner->SetMenuButtons({16448, 16450, 16416});
    host.show();
    pOwner->ShowPopupMenu();
    // Pending events are handled before the picture is taken, so that the menu has been shown and
    // laid out.
    QCoreApplication::processEvents();
    const QImage dropDown = pOwner->GetMenu()->grab().toImage();
    pOwner->GetMenu()->hide();

    // The mini console's sliders.
    CVQToolBoxSlider tempo(nullptr);
    tempo.Create(1175, CSize(29, 20), CSize(120, 26));
    CVQToolBoxSlider measure(nullptr);
    measure.Create(64712, CSize(14, 14), CSize(180, 14));
    measure.ChangeValue(20, true);
    const QColor ground = CTheme::GetColor(CTheme::PaletteRole::Window);
    const QImage tempoShot = Shot(tempo, ground);
    const QImage measureShot = Shot(measure, ground);

    // The search list for "sharp".
    CToolSearchModel model(nullptr);
    // Declared after the model, so the host and the search widget in it are destroyed while the
    // model still exists.
    QWidget searchHost;
    auto* pSearch = new CToolSearchWidget(&searchHost);
    pSearch->SetModel(&model);
    searchHost.resize(250, 30);
    searchHost.show();
    QApplication::setActiveWindow(&searchHost);
    pSearch->GetLineEdit()->setFocus();
    pSearch->SetText(QStringLiteral("sharp"));
    // The list opens from the event loop, so the loop has to run before the popup is grabbed.
    QTest::qWait(200);
    QAbstractItemView* pPopup = pSearch->GetCompleter()->popup();
    pPopup->resize(250, 440);
    const QImage searchField = pSearch->grab().toImage();
    const QImage searchList = pPopup->grab().toImage();
    pPopup->hide();

    // A tool box of three palette tools, the first with a sub box.
    CFrameWnd frame;
    CVQToolBox box;
    box.Create(&frame, 0, 59500);
    // Asks the light theme for a command's palette picture in one state. AddButton() below gets
    // the four in the order normal, hover, pressed, disabled.
    auto pictures = [&theme](int nCommand, CTheme::ButtonState state) {
        return theme->GetButtonIconId(nCommand, state, CTheme::ButtonType::Palette, false);
    };
    for (int nCommand : {16447, 16416, 16403}) {
        CVQToolBoxBtn* pButton = box.AddButton(
            nCommand, pictures(nCommand, CTheme::ButtonState::Normal), pictures(nCommand, CTheme::ButtonState::Hover),
            pictures(nCommand, CTheme::ButtonState::Pressed), pictures(nCommand, CTheme::ButtonState::Disabled));
        if (nCommand == 16447)
            pButton->AddToolBox(&frame, 59501)->AddButton(16448, 0, 0, 0, 0);
        if (nCommand == 16403)
            pButton->EnableWindow(false);
    }
    box.GetControll(16416)->SetCheck(true);
    const CSize boxSize = box.CreateLayoutH();
    // The layout yields the size of the box, and the window must be given it before Shot(), which
    // takes its image size from the widget.
    box.m_hWnd->resize(boxSize);
    const QImage boxShot = Shot(*box.m_hWnd, ground);

    // Line-thickness entries, the third selected.
    CLineThickBox lines;
    PaintCanvas linesCanvas(100, 7 * 16);
    int nRow = 0;
    // Thickness 0 draws only the ground and 25 is capped at a bar of ten pixels, so both special
    // cases are in the picture.
    for (int nThickness : {0, 1, 2, 3, 5, 8, 25}) {
        tagDRAWITEMSTRUCT draw{};
        draw.itemState = nRow == 2 ? 0x0001u : 0u;
        draw.hDC = &linesCanvas.DC();
        // The selected entry, nRow 2 with thickness 2, covers y 32 to 48.
        draw.rcItem = {0, nRow * 16, 100, nRow * 16 + 16};
        draw.itemData = static_cast<uint64_t>(nThickness);
        lines.DrawItem(&draw);
        ++nRow;
    }
    const QImage linesShot = linesCanvas.Image().copy();

    // The strips set the width, as 1130 is more than 900. The lower part starts at y = 60 + 60 +
    // 10 = 130, in columns at x 10, 120, 330 and 600, and a picture must stay within its column:
    // the 250-pixel search list runs from 330 to 580. That list is 440 high and starts at 150 plus
    // the field's height, so the field can be up to 50 high before the list leaves the sheet.
    QImage sheet(std::max(light.width(), 900), 640, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The block ends the painter before the sheet is saved.
        QPainter painter(&sheet);
        painter.drawImage(0, 0, light);
        painter.drawImage(0, light.height(), dark);
        const int y = light.height() + dark.height() + 10;
        auto caption = [&painter](int x, int nY, const char* pszText) {
            painter.setPen(Qt::black);
            painter.drawText(x, nY, QString::fromUtf8(pszText));
        };
        caption(10, y + 12, "drop-down");
        painter.drawImage(10, y + 20, dropDown);
        caption(120, y + 12, "tempo and measure sliders");
        painter.drawImage(120, y + 20, tempoShot);
        painter.drawImage(120, y + 60, measureShot);
        caption(330, y + 12, "tool search");
        painter.drawImage(330, y + 20, searchField);
        painter.drawImage(330, y + 20 + searchField.height(), searchList);
        caption(600, y + 12, "tool box (second checked, third disabled)");
        painter.drawImage(600, y + 20, boxShot);
        caption(600, y + 100, "line thickness");
        painter.drawImage(600, y + 108, linesShot);
    }
    // The format is named, so the file is a PNG whatever its suffix. A path that cannot be written
    // fails the test.
    ASSERT_TRUE(sheet.save(strPath, "PNG"));
}

} // namespace vq::test
