// The style sheets of bitmap controls: the worked sheets line by line, the zero-id rules, and a
// real slider that shows its disabled handle picture through the sheet.

#include "UI/Themes/StyleSheetBuilders.h"

#include "Mac/MacMFC/Controls/ScrollBar.h"

#include "ResourceTables/BitmapList.h"
#include "Support/BitmapFixture.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>

#include <functional>
#include <memory>

namespace vq {
namespace {

using test::ScopedBitmapFixture;

// Made-up ids 1 to 9; handle pictures 2 (12 x 40) and 7 (20 x 20) give their sizes.
class StyleSheetBuilders : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no sheet is compared against
    // pictures that are not registered.
    void SetUp() override { ASSERT_TRUE(m_fixture.IsRegistered()); }

    // The lines with P1 to P9 standing for the fixture paths, each ended by a line break.
    static QString Lines(std::initializer_list<const char*> lines, const char* pszEnd = "\n")
    {
        QString strText;
        // Every line gets the ending, the last one included, so an expected sheet also fixes
        // whether the builder closes its last rule with a line break.
        for (const char* pszLine : lines)
            strText += QString::fromLatin1(pszLine) + QLatin1String(pszEnd);
        // This is a plain text search: P2 becomes the path of picture 2 wherever it stands. One
        // digit is enough for ids 1 to 9; with an id 10, the pass for P1 would already eat the
        // start of P10. The rules' own text must not contain a P followed by one of these digits.
        for (int n = 1; n <= 9; ++n)
            strText.replace(QStringLiteral("P%1").arg(n), ScopedBitmapFixture::PathOf(n));
        return strText;
    }

    // GoogleTest makes a new fixture object for each test, so the pictures are registered afresh
    // every time. Pictures of different sizes for 2 and 7 show that a handle's measures come from
    // its own picture: 2 gives 12 and 40, 7 gives 20 and 20.
    ScopedBitmapFixture m_fixture{{1, Qt::red, 4, 4},     {2, Qt::green, 12, 40}, {3, Qt::blue, 4, 4},
                                  {4, Qt::cyan, 4, 4},    {5, Qt::gray, 4, 4},    {6, Qt::yellow, 4, 4},
                                  {7, Qt::black, 20, 20}, {8, Qt::magenta, 4, 4}, {9, Qt::darkRed, 4, 4}};
};

TEST_F(StyleSheetBuilders, WorkedSheetsLineByLine)
{
    // A case holds the call as a function, so the sheet is built in the loop below, while the
    // expected text is already made when the table is filled.
    struct Case
    {
        const char* pszName;
        std::function<QString()> build;
        QString strExpected;
    };
    // The cases also pin the argument order. The close button passes 64245, 64246, 64247, 64247
    // and expects the "down" picture for checked and pressed but "over" for hover and disabled, so
    // the order is normal, pressed, hover, disabled. The slider with handle states agrees: of 8,
    // 9, 5, picture 8 goes to pressed, 9 to hover and 5 to disabled. The order of the rules counts
    // as well, because in a Qt style sheet the later of two equally specific rules wins: a button
    // both hovered and pressed shows the pressed picture.
    const Case cases[] = {
        {"task window close button", [] { return QToolButtonStyleSheet(64245, 64246, 64247, 64247); },
         Lines({"QToolButton { border: none; image: url(:/icons/task_window/Task_CloseWindow_up.svg) top center "
                "no-repeat;}",
                "QToolButton:hover { border: none; image: url(:/icons/task_window/Task_CloseWindow_over.svg) top "
                "center no-repeat;}",
                "QToolButton:checked { border: none; image: url(:/icons/task_window/Task_CloseWindow_down.svg) top "
                "center no-repeat;}",
                "QToolButton:pressed { border: none; image: url(:/icons/task_window/Task_CloseWindow_down.svg) top "
                "center no-repeat;}",
                "QToolButton:disabled { border: none; image: url(:/icons/task_window/Task_CloseWindow_over.svg) "
                "top center no-repeat;}"})},
        {"tool button of one image", [] { return QToolButtonStyleSheet(5, 0, 0, 0); },
         Lines({"QToolButton { border: none; image: url(P5) top center no-repeat;}"})},
        {"empty tool button", [] { return QToolButtonEmptyStyleSheet(); },
         QStringLiteral("QToolButton { border: none; }")},
        {"vertical scroll bar", [] { return QScrollBarVerticalStyleSheet(1, 2, 0, 4); },
         Lines({"QScrollBar:vertical { background: url(P1) top center no-repeat;  }",
                "QScrollBar::handle:vertical { background: url(P2) top center no-repeat; min-width: 12; "
                "min-height: 40; }",
                "QScrollBar::add-line:vertical { width: 0px; height: 0px; }",
                "QScrollBar::sub-line:vertical { background: url(P4) top center no-repeat;  }"})},
        {"horizontal scroll bar without handle", [] { return QScrollBarHorizontalStyleSheet(1, 0, 3, 0); },
         Lines({"QScrollBar:horizontal { background: url(P1) top center no-repeat;  }",
                "QScrollBar::add-line:horizontal { background: url(P3) top center no-repeat;  }",
                "QScrollBar::sub-line:horizontal { width: 0px; height: 0px; }"})},
        {"vertical slider", [] { return QSliderVerticalStyleSheet(6, 7, 0, 0); },
         Lines({"QSlider::groove:vertical { image: url(P6) top center no-repeat;  }",
                "QSlider::handle:vertical { image: url(P7) top center no-repeat; width: 20; height: 20; }",
                "QSlider::add-page:vertical { height: 0px; }", "QSlider::sub-page:vertical { height: 0px; }"})},
        {"horizontal slider with pages", [] { return QSliderHorizontalStyleSheet(6, 0, 8, 9); },
         Lines({"QSlider::groove:horizontal { image: url(P6) top center no-repeat;  }",
                "QSlider::add-page:horizontal { image: url(P8) top center no-repeat;  }",
                "QSlider::sub-page:horizontal { image: url(P9) top center no-repeat;  }"})},
        {"slider with handle states", [] { return QSliderStyleSheet(6, 7, 8, 9, 5); },
         Lines({"QSlider::groove:horizontal { image: url(P6) top center no-repeat;  }",
                "QSlider::handle:horizontal { image: url(P7) top center no-repeat; width: 20; height: 20; }",
                "QSlider::add-page:horizontal { width: 0px; }", "QSlider::sub-page:horizontal { width: 0px; }",
                "QSlider::handle:horizontal::hover { border: none; image: url(P9)}",
                "QSlider::handle:horizontal::checked { border: none; image: url(P8)}",
                "QSlider::handle:horizontal::pressed { border: none; image: url(P8)}",
                "QSlider::handle:horizontal::disabled { border: none; image: url(P5)}"})},
        {"check box", [] { return QCheckBoxStyleSheet(1, 2, 3, 0); },
         Lines({"QCheckBox::indicator:unchecked { image: url(P1); subcontrol-position: center; }",
                "QCheckBox::indicator:hover { image: url(P3); subcontrol-position: center; }",
                "QCheckBox::indicator:checked { image: url(P2); subcontrol-position: center; }"},
               "")},
        {"tab bar", [] { return QTabBarStyleSheet(1, 2); },
         Lines({"QTabBar::close-button {  border: none; image: url(P1) top center no-repeat; }",
                "QTabBar::close-button:hover {  border: none; image: url(P2) top center no-repeat; }"},
               "")},
        {"label", [] { return QLabelStyleSheet(1); }, Lines({"QLabel { image: url(P1) top center no-repeat; }"}, "")},
    };
    // A mismatch does not end the loop, so one run reports every sheet that differs, by its name.
    for (const Case& c : cases)
        EXPECT_EQ(c.build(), c.strExpected) << c.pszName;
}

// The first id is looked up even when it is 0, which leaves one entry without a path; a
// handle without a picture measures 0 x 0.
TEST_F(StyleSheetBuilders, ZeroAndMissingIds)
{
    // A reference to the table itself, so that the erasures below change what the builders find.
    auto& bitmaps = BitmapList().m_bitmaps;
    // Starting without an entry for 0 lets the count below prove that the lookup made one.
    bitmaps.erase(0);
    const QString strFirst = QToolButtonStyleSheet(0, 0, 0, 0);
    EXPECT_EQ(strFirst, QStringLiteral("QToolButton { border: none; image: url() top center no-repeat;}\n"));
    // The count has to be checked before bitmaps[0] is read, since operator[] would insert a
    // missing entry itself.
    ASSERT_EQ(bitmaps.count(0), 1u);
    EXPECT_EQ(bitmaps[0], nullptr);
    // The second call meets the empty entry left by the first, and neither the text nor the number
    // of entries may change.
    EXPECT_EQ(QToolButtonStyleSheet(0, 0, 0, 0), strFirst);
    EXPECT_EQ(bitmaps.count(0), 1u);
    bitmaps.erase(0);

    constexpr unsigned int kNoPicture = 120;
    // The map's keys are signed, hence the cast. Erasing first makes sure that this non-zero id
    // has no picture.
    bitmaps.erase(static_cast<int32_t>(kNoPicture));
    // A non-zero handle id keeps its rule even when no picture is found, with an empty path and
    // both measures 0. A handle id of 0 drops the rule altogether, as in the worked sheet of the
    // horizontal scroll bar without handle.
    EXPECT_TRUE(QScrollBarVerticalStyleSheet(1, kNoPicture, 3, 4)
                    .contains(QLatin1String("QScrollBar::handle:vertical { background: url() top center no-repeat; "
                                            "min-width: 0; min-height: 0; }\n")));
    EXPECT_TRUE(QSliderVerticalStyleSheet(6, kNoPicture, 8, 9)
                    .contains(QLatin1String("QSlider::handle:vertical { image: url() top center no-repeat; width: "
                                            "0; height: 0; }\n")));
    // The lookups may have left an entry for this id, as they did for 0, so it is taken out again.
    bitmaps.erase(static_cast<int32_t>(kNoPicture));
}

// A console slider's sheet on a real disabled slider: the handle shows the disabled picture,
// so Qt matches the doubled colon of the state rules.
// Once installed, a scroll-bar control takes the sheet of its widget's kind from these builders.
TEST_F(StyleSheetBuilders, ScrollBarControlsTakeTheInstalledSheets)
{
    // The controls get their sheets through these installed functions, so this comes before the
    // first call that sets bitmaps.
    InstallBitmapSheetBuilders();
    // The widgets are declared before the controls attached to them and so outlive them.
    QScrollBar barWidget(Qt::Vertical);
    QSlider sliderWidget(Qt::Horizontal);
    CScrollBar bar;
    CScrollBar slider;
    bar.Attach(&barWidget);
    slider.Attach(&sliderWidget);
    bar.SetVerticalBitmaps(1, 2, 3, 4);
    EXPECT_EQ(barWidget.styleSheet(), QScrollBarVerticalStyleSheet(1, 2, 3, 4));
    // The slider widget is horizontal and still gets the vertical sheet: the method called picks
    // the direction, and the widget's class picks between scroll-bar and slider rules.
    slider.SetVerticalBitmaps(1, 2, 3, 4);
    EXPECT_EQ(sliderWidget.styleSheet(), QSliderVerticalStyleSheet(1, 2, 3, 4));
    // The new sheet replaces the vertical one completely, as the comparison is with the whole
    // text.
    bar.SetHorizontalBitmaps(5, 7, 0, 0);
    EXPECT_EQ(barWidget.styleSheet(), QScrollBarHorizontalStyleSheet(5, 7, 0, 0));
    slider.SetHorizontalBitmaps(5, 7, 0, 0);
    EXPECT_EQ(sliderWidget.styleSheet(), QSliderHorizontalStyleSheet(5, 7, 0, 0));
    slider.SetBitmaps(1, 7, 8, 9, 6);
    EXPECT_EQ(sliderWidget.styleSheet(), QSliderStyleSheet(1, 7, 8, 9, 6));
    // The bar still carries its horizontal sheet at this point, so an empty result means that the
    // call cleared it and did not merely leave the bar alone.
    bar.SetBitmaps(1, 7, 8, 9, 6);
    EXPECT_TRUE(barWidget.styleSheet().isEmpty()) << "the five-image sheet is a slider's";
    bar.Detach();
    slider.Detach();
    // The builders belong to the class and not to one control, so an empty set is put back to keep
    // them from reaching later tests.
    CScrollBar::SetBitmapSheetBuilders({});
}

// Compares rendered pixels rather than sheet text, because only a real widget shows whether Qt
// applies the rule for the disabled state.
TEST(StyleSheetSlider, DisabledConsoleSliderShowsTheDisabledHandle)
{
    test::ScopedTheme theme(std::make_unique<CLightTheme>());
    constexpr int kConsoleSlider = 647969;
    using Icon = CTheme::SliderIcon;
    // Asks the installed theme for one picture of this slider, so the sheet is made of the light
    // theme's real ids and not of fixture pictures.
    const auto icon = [&](Icon which) { return theme->GetSliderIconsId(kConsoleSlider, which); };
    // The pressed picture comes before the hover picture here, which is the builder's order of
    // arguments.
    const QString strSheet = QSliderStyleSheet(icon(Icon::Background), icon(Icon::Handle), icon(Icon::HandlePressed),
                                               icon(Icon::HandleHover), icon(Icon::HandleDisabled));

    // The same slider once with the disabled handle as its plain handle picture: the disabled
    // slider must look like it, and not like the enabled one.
    const auto render = [](const QString& strStyle, bool bEnabled) {
        // Each call makes a new slider, so no style or state carries over from one picture to the
        // next.
        QSlider slider(Qt::Horizontal);
        slider.setStyleSheet(strStyle);
        slider.resize(120, 40);
        slider.setEnabled(bEnabled);
        QImage image(slider.size(), QImage::Format_ARGB32_Premultiplied);
        // The same white ground under every picture keeps pixels that the slider leaves
        // transparent from differing by chance.
        image.fill(Qt::white);
        slider.render(&image);
        return image;
    };
    const QImage disabled = render(strSheet, false);
    const QImage enabled = render(strSheet, true);
    // This slider is enabled and has the disabled picture as its plain handle, with 0 for the
    // three state pictures, so its look does not depend on a state rule being matched.
    const QImage expected =
        render(QSliderStyleSheet(icon(Icon::Background), icon(Icon::HandleDisabled), 0, 0, 0), true);
    // Without this check the next one would prove little: if the sheet's states had no effect and
    // the two handles looked alike, all three pictures would be equal.
    EXPECT_NE(disabled, enabled);
    EXPECT_EQ(disabled, expected);
}

} // namespace
} // namespace vq
