// A picture of the measure, file settings, play range and selection dialogs on a file in 6/8
// with two sharps, each in the light theme above the dark one, the selection dialog with its
// channel list open.

#include "MIDI/Model/MidiPart.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/MidiDialogs/MidiDialogFixture.h"
#include "UI/MidiDialogs/MidiFileDialog.h"
#include "UI/MidiDialogs/MidiPlayRangeDialog.h"
#include "UI/MidiDialogs/MidiSelectionDialog.h"
#include "UI/MidiDialogs/MidiSystemDialog.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>

#include <functional>
#include <memory>

namespace vq::test {
namespace {

// Adds nothing to the shared fixture; the class exists so that the picture has a test suite name
// of its own.
class MidiDialogsScreenshot : public MidiDialogFixture
{};

// The dialog's picture in the theme, taken after the step.
QImage Grab(CDialog& dialog, CTheme& theme, const std::function<void(QDialog*)>& before = {})
{
    QImage image;
    // The steps are handed over before DoModal, which returns only once the dialog has ended: the
    // first step takes the picture, the second cancels, so nothing in the dialog is applied.
    ModalDriver driver({[&](QDialog* pDialog) {
                            QPalette palette = pDialog->palette();
                            theme.SetColors(palette);
                            pDialog->setPalette(palette);
                            if (before)
                                before(pDialog);
                            // Lets the repaints and layout changes caused by the palette and the
                            // step happen before the picture is taken.
                            QCoreApplication::processEvents();
                            image = pDialog->grab().toImage();
                        },
                        [](QDialog* pDialog) { pDialog->done(CDialog::kIdCancel); }});
    dialog.DoModal();
    return image;
}

TEST_F(MidiDialogsScreenshot, TheFourDialogsInBothThemes)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    FileMidiDocument document(true);
    ASSERT_TRUE(Read(document, SixEightFile(true, 4)));
    CMidi& midi = document.Midi();
    QImage rows[2];
    for (int nTheme = 0; nTheme < 2; ++nTheme) {
        // Both arms name unique_ptr<CTheme> because pointers to two different theme classes share
        // no common type for the conditional.
        ScopedTheme scoped(nTheme == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                       : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>()));
        CTheme& theme = *CTheme::Get();
        CMidiSystemDialog measure(midi.GetPart(0)->GetFirstSystem());
        const QImage measureImage = Grab(measure, theme);
        CMidiFileDialog file(midi.GetPart(0));
        const QImage fileImage = Grab(file, theme);
        CMidiSelectionDialog selection(&midi);
        const QImage selectionImage = Grab(selection, theme, [](QDialog* pDialog) {
            // The lists must hold at least three voices and two tracks: item() counts from 0 and
            // gives null past the end.
            pDialog->findChild<QCheckBox*>("checkBoxVoicesAll")->click();
            QListWidget* pVoices = pDialog->findChild<QListWidget*>("listWidgetVoices");
            pVoices->item(2)->setSelected(true);
            pDialog->findChild<QListWidget*>("listWidgetTracks")->item(1)->setSelected(true);
        });
        // This dialog is modeless, opened with Create instead of DoModal, so Grab can't serve it
        // and its palette, events and picture are handled here by hand.
        auto* pRange = new CMidiPlayRangeDialog(&midi, nullptr);
        ASSERT_TRUE(pRange->Create(CMidiPlayRangeDialog::kDialogID, nullptr));
        QPalette palette = pRange->m_hWnd->palette();
        theme.SetColors(palette);
        pRange->m_hWnd->setPalette(palette);
        pRange->m_hWnd->show();
        QCoreApplication::processEvents();
        const QImage rangeImage = pRange->m_hWnd->grab().toImage();
        pRange->OnClose();
        // processEvents leaves deferred deletions alone, so those posted by closing are carried
        // out here, before the next theme's dialogs open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The flag true puts the second picture below the first: measure, file and range form one
        // column, and the selection dialog is joined to it without the flag.
        rows[nTheme] = Joined(Joined(Joined(measureImage, fileImage, true), rangeImage, true), selectionImage);
    }
    ASSERT_TRUE(Joined(rows[0], rows[1], true).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
