// A picture of the sound set-up for review, written only when VQ_SCREENSHOT names a file:
//   VQ_SCREENSHOT=/tmp/setup.png build/release/Tests/vq_ui_tests --gtest_filter='PlaybackSetupScreenshot*'
// The FluidSynth page's two tabs, the plug-in page and the soundfont library dialog, light above
// and dark below.

#include "Playback/Setup/FluidSynthPlaybackSetupWidget.h"

#include "Playback/Setup/FluidSynthSoundfontsLibraryDlg.h"
#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "Support/SoundSettingsOwner.h"
#include "Support/TestPluginsModel.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtWidgets/QTabWidget>

#include <memory>

namespace vq {
namespace {

// Gives the widget the palette, shows it and returns a picture of exactly its current size, so the
// caller sets the size first. The palette stays on the widget afterwards.
QImage Grab(QWidget& widget, const QPalette& palette)
{
    widget.setPalette(palette);
    // A new QImage holds undefined pixels, so the widget has to paint its own background before
    // its content.
    widget.setAutoFillBackground(true);
    widget.show();
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

QImage ShootRow(std::unique_ptr<CTheme> pTheme)
{
    // Declared first and therefore destroyed last, after the pages and the dialog that are built
    // under this theme.
    test::ScopedTheme theme(std::move(pTheme));
    QPalette palette;
    theme->SetColors(palette);
    test::SoundSettingsOwner owner(false);
    // The stored lists have to be in place before the pages below call Load().
    owner.SetHiddenPropertyValue_string(CFluidSynthSoundfontsManager::kLibraryPropertyId,
                                        CString("FluidR3_GM.sf2;/usr/share/sounds/sf2/TimGM6mb.sf2"));
    owner.CreateItem_string(test::TestPluginsPage::kLibraryId, false, CString("Echo|0;Organ|2;Piano|2"), false);
    owner.CreateItem_string(test::TestPluginsPage::kPluginsId, false, CString("Piano|3"), false);

    CFluidSynthPlaybackSetupWidget page;
    page.resize(411, 425);
    page.Load();
    QImage row = Grab(page, palette);
    page.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    // The same page is grabbed a second time, now with its other tab in front, and joined to the
    // first picture.
    row = test::Joined(row, Grab(page, palette));

    test::TestPluginsPage plugins;
    plugins.resize(346, 306);
    plugins.Load();
    row = test::Joined(row, Grab(plugins, palette));

    QImage library;
    // DoModal() returns only once the dialog is closed, so the driver is set up beforehand; its
    // step takes the picture while the dialog is open and then ends it with done().
    test::ModalDriver driver({[&](QDialog* pDialog) {
        library = Grab(*pDialog, palette);
        pDialog->done(CDialog::kIdCancel);
    }});
    CFluidSynthSoundfontsLibraryDlg dialog;
    dialog.DoModal();
    // The picture stays null if the driver's step never ran.
    EXPECT_FALSE(library.isNull());
    return test::Joined(row, library);
}

TEST(PlaybackSetupScreenshot, BothThemes)
{
    const QImage light = ShootRow(std::make_unique<CLightTheme>());
    const QImage dark = ShootRow(std::make_unique<CDarkTheme>());
    // Both rows are built and compared before the skip below, so the pages and the dialog are
    // exercised even when no picture is wanted.
    EXPECT_NE(light.pixel(5, 5), dark.pixel(5, 5)) << "the themes differ";
    const QString path = test::ScreenshotPath();
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    EXPECT_TRUE(test::Joined(light, dark, true).save(path, "PNG"));
}

} // namespace
} // namespace vq
