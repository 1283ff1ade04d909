// "Metronome Settings" in the started program over fake output devices, opened by the
// document's command: the factory settings it shows, synchronised start against the lead-in,
// the pitch lists following the channel, the metronome and step switches, and the port when the
// stored device is no longer enabled or no device is.

#include "UI/MidiDialogs/MidiMetronomeDialog.h"

#include "UI/MidiDialogs/MidiNewTrackDialog.h"
#include "UI/MidiDialogs/NewEventDialog.h"

#include "MIDI/Events/MidiNote.h"
#include "Mac/MacMFC/Controls/VQQtSpinBox.h"
#include "Playback/Engine/MidiRecState.h"
#include "ResourceTables/CommandIds.h"
#include "Score/Setup/MidiInstruments.h"
#include "Support/DialogControls.h"
#include "Support/FakeDeviceManager.h"
#include "Support/ModalDriver.h"
#include "Support/Screenshot.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

void Click(QWidget* pWidget)
{
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(6, pWidget->height() / 2));
}

void ClickButton(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    Click(Named<QDialogButtonBox>(pDialog, "buttonBox")->button(button));
}

bool Checked(QDialog* pDialog, const char* pszName)
{
    return Named<QCheckBox>(pDialog, pszName)->isChecked();
}

// The combo's item chosen by key presses from its current one, as the keyboard chooses.
void KeyTo(QComboBox* pBox, int nIndex)
{
    pBox->setFocus();
    while (pBox->currentIndex() < nIndex)
        QTest::keyClick(pBox, Qt::Key_Down);
    while (pBox->currentIndex() > nIndex)
        QTest::keyClick(pBox, Qt::Key_Up);
}

class MidiMetronomeDialogTest : public MidiViewsFixture
{
protected:
    void SetUp() override
    {
        MidiViewsFixture::SetUp();
        // Two fake ports, the first enabled (bit id + 1), the second not.
        m_pDevices = std::make_unique<FakeDeviceManager>(2);
        m_pDevices->Manager().SetDeviceMask(0b10);
        m_pDocument = OpenSong();
        ASSERT_NE(m_pDocument, nullptr);
    }
    void TearDown() override
    {
        CloseEveryDocument();
        m_pDevices.reset();
        MidiViewsFixture::TearDown();
    }
    // The document's command opens the dialog; the steps run in it, the last ends it.
    void Run(std::deque<Step> steps)
    {
        const size_t nSteps = steps.size();
        ModalDriver driver(std::move(steps));
        ASSERT_TRUE(Trigger(cmd::kMetronomeSettings));
        EXPECT_EQ(driver.StepsRun(), static_cast<int>(nSteps));
        EXPECT_FALSE(driver.TimedOut());
    }
    static Step Ok()
    {
        return [](QDialog* pDialog) { ClickButton(pDialog, QDialogButtonBox::Ok); };
    }
    static Step Cancel()
    {
        return [](QDialog* pDialog) { ClickButton(pDialog, QDialogButtonBox::Cancel); };
    }
    static int Pitch(QDialog* pDialog, const char* pszCombo)
    {
        // The lists run from pitch 127 down to 0.
        return 127 - Named<QComboBox>(pDialog, pszCombo)->currentIndex();
    }
    static std::string PitchText(QDialog* pDialog, const char* pszCombo)
    {
        return Named<QComboBox>(pDialog, pszCombo)->currentText().toStdString();
    }

    std::unique_ptr<FakeDeviceManager> m_pDevices;
    CVelzaQuorn4Doc* m_pDocument = nullptr;
};

const std::string kClosedHiHat = CMidiInstruments::GetInstrName(42, CMidiMetronomeDialog::kDrumSet).GetString();
const std::string kNote42 = CMidiNote::GetReadableNote(42).GetString();

// Factory settings on a General MIDI port: the metronome and both clicks on, channel 10, two
// lead-in measures, volumes 120 and 90, both pitches 42 shown as the drum of key 42. The
// stored device (the internal entry) is not listed: the first port is taken, and OK stores it.
TEST_F(MidiMetronomeDialogTest, FactorySettings)
{
    ASSERT_EQ(CMidiRecState::GetMetronomeDevice(), 0);
    Run({[](QDialog* pDialog) {
             EXPECT_EQ(pDialog->windowTitle().toStdString(), "Metronome Settings");
             EXPECT_TRUE(Checked(pDialog, "checkBoxMetronome"));
             EXPECT_TRUE(Checked(pDialog, "checkBoxPrimaryBeat"));
             EXPECT_TRUE(Checked(pDialog, "checkBoxSecondaryBeat"));
             EXPECT_FALSE(Checked(pDialog, "checkBoxSynchro"));
             EXPECT_FALSE(Checked(pDialog, "checkBoxStep"));
             auto* pPort = Named<QComboBox>(pDialog, "comboBoxMIDIPort");
             ASSERT_EQ(pPort->count(), 1) << "the enabled port only";
             EXPECT_EQ(pPort->currentText().toStdString(), "A");
             EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxMIDIChannel")->count(), 16);
             EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxMIDIChannel")->currentText().toStdString(), "10");
             EXPECT_EQ(Named<VQQtSpinBox>(pDialog, "spinBoxLeadInMeas")->value(), 2);
             EXPECT_EQ(Named<VQQtSpinBox>(pDialog, "spinBoxPrimaryVolume")->value(), 120);
             EXPECT_EQ(Named<VQQtSpinBox>(pDialog, "spinBoxSecondaryVolume")->value(), 90);
             for (const char* pszCombo : {"comboBoxPrimaryPitch", "comboBoxSecondaryPitch"}) {
                 EXPECT_EQ(Named<QComboBox>(pDialog, pszCombo)->count(), 128);
                 EXPECT_EQ(Pitch(pDialog, pszCombo), 42);
                 EXPECT_EQ(PitchText(pDialog, pszCombo), kClosedHiHat);
             }
         },
         Ok()});
    EXPECT_EQ(CMidiRecState::GetMetronomeDevice(), 1);
    EXPECT_TRUE(CMidiRecState::IsMetronome());
    EXPECT_EQ(CMidiRecState::GetMetronomeChannel(), 9);
    EXPECT_EQ(CMidiRecState::GetMetronomePrimaryPitch(), 42);
    EXPECT_EQ(CMidiRecState::GetLeadInMeasures(kRecordRealTime), 2);
}

// "Synchro On" is stored; the stored lead-in keeps its number, shown 0 on reopening; a lead-in
// typed again unchecks the synchronised start. Cancel stores nothing.
TEST_F(MidiMetronomeDialogTest, SynchroStartAgainstTheLeadIn)
{
    Run({[](QDialog* pDialog) { Click(Named(pDialog, "checkBoxSynchro")); }, Ok()});
    EXPECT_TRUE(CMidiRecState::IsSynchroStart());
    EXPECT_EQ(CMidiRecState::GetLeadInMeasures(kRecordRealTimeNotes), 0);
    CMidiRecState::SetSynchroStart(false);
    EXPECT_EQ(CMidiRecState::GetLeadInMeasures(kRecordRealTime), 2) << "the stored lead-in kept";
    CMidiRecState::SetSynchroStart(true);

    Run({[](QDialog* pDialog) {
             EXPECT_TRUE(Checked(pDialog, "checkBoxSynchro"));
             auto* pLeadIn = Named<VQQtSpinBox>(pDialog, "spinBoxLeadInMeas");
             EXPECT_EQ(pLeadIn->value(), 0);
             pLeadIn->setFocus();
             QTest::keyClick(pLeadIn, Qt::Key_Up);
             QTest::keyClick(pLeadIn, Qt::Key_Up);
             QTest::keyClick(pLeadIn, Qt::Key_Up);
             EXPECT_EQ(pLeadIn->value(), 3);
             EXPECT_FALSE(Checked(pDialog, "checkBoxSynchro")) << "a lead-in ends the synchronised start";
         },
         Cancel()});
    EXPECT_TRUE(CMidiRecState::IsSynchroStart()) << "cancelled";

    Run({[](QDialog* pDialog) {
             auto* pLeadIn = Named<VQQtSpinBox>(pDialog, "spinBoxLeadInMeas");
             pLeadIn->setFocus();
             QTest::keyClick(pLeadIn, Qt::Key_Up);
         },
         Ok()});
    EXPECT_FALSE(CMidiRecState::IsSynchroStart());
    EXPECT_EQ(CMidiRecState::GetLeadInMeasures(kRecordRealTime), 1);
}

// A melodic channel shows note names, the percussion channel drum names, the chosen pitches kept
// throughout; a pitch chosen by key is stored with the channel.
TEST_F(MidiMetronomeDialogTest, PitchListsFollowTheChannel)
{
    Run({[](QDialog* pDialog) {
             auto* pChannel = Named<QComboBox>(pDialog, "comboBoxMIDIChannel");
             KeyTo(pChannel, 0);
             EXPECT_EQ(PitchText(pDialog, "comboBoxPrimaryPitch"), kNote42);
             EXPECT_EQ(PitchText(pDialog, "comboBoxSecondaryPitch"), kNote42);
             KeyTo(Named<QComboBox>(pDialog, "comboBoxPrimaryPitch"), 127 - 60);
             EXPECT_EQ(Pitch(pDialog, "comboBoxPrimaryPitch"), 60);
             KeyTo(pChannel, 9);
             EXPECT_EQ(Pitch(pDialog, "comboBoxPrimaryPitch"), 60);
             EXPECT_EQ(Pitch(pDialog, "comboBoxSecondaryPitch"), 42);
             EXPECT_EQ(PitchText(pDialog, "comboBoxSecondaryPitch"), kClosedHiHat);
             KeyTo(pChannel, 2);
         },
         Ok()});
    EXPECT_EQ(CMidiRecState::GetMetronomeChannel(), 2);
    EXPECT_EQ(CMidiRecState::GetMetronomePrimaryPitch(), 60);
    EXPECT_EQ(CMidiRecState::GetMetronomeSecondaryPitch(), 42);
}

// "Metronome On" and "Step On" are never on together; the step is not stored and opens off.
TEST_F(MidiMetronomeDialogTest, MetronomeAndStepExcludeEachOther)
{
    Run({[](QDialog* pDialog) {
             Click(Named(pDialog, "checkBoxStep"));
             EXPECT_TRUE(Checked(pDialog, "checkBoxStep"));
             EXPECT_FALSE(Checked(pDialog, "checkBoxMetronome"));
             Click(Named(pDialog, "checkBoxMetronome"));
             EXPECT_TRUE(Checked(pDialog, "checkBoxMetronome"));
             EXPECT_FALSE(Checked(pDialog, "checkBoxStep"));
             Click(Named(pDialog, "checkBoxStep"));
             Click(Named(pDialog, "checkBoxSecondaryBeat"));
         },
         Ok()});
    EXPECT_FALSE(CMidiRecState::IsMetronome());
    EXPECT_FALSE(CMidiRecState::IsMetronomeSecondary());
    EXPECT_TRUE(CMidiRecState::IsMetronomePrimary());
    Run({[](QDialog* pDialog) {
             EXPECT_FALSE(Checked(pDialog, "checkBoxStep"));
             EXPECT_FALSE(Checked(pDialog, "checkBoxMetronome"));
         },
         Cancel()});
}

// A stored port no longer enabled gives the first listed one; with no port enabled at all the
// stored device stays as it was.
TEST_F(MidiMetronomeDialogTest, PortOfADeviceNoLongerEnabled)
{
    CMidiRecState::SetMetronomeDevice(2);
    Run({[](QDialog* pDialog) {
             EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxMIDIPort")->currentText().toStdString(), "A");
         },
         Ok()});
    EXPECT_EQ(CMidiRecState::GetMetronomeDevice(), 1);

    CMidiRecState::SetMetronomeDevice(2);
    m_pDevices->Manager().SetDeviceMask(0b1);
    Run({[](QDialog* pDialog) { EXPECT_EQ(Named<QComboBox>(pDialog, "comboBoxMIDIPort")->count(), 0); }, Ok()});
    EXPECT_EQ(CMidiRecState::GetMetronomeDevice(), 2) << "kept without an enabled device";
}

// The metronome settings, the track choice with two hands split, and the new event on a
// control change, each in the light theme above the dark one.
TEST_F(MidiMetronomeDialogTest, ScreenshotOfTheThreeDialogs)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    QImage columns[3];
    for (int nTheme = 0; nTheme < 2; ++nTheme) {
        std::unique_ptr<CTheme> pTheme = nTheme == 0 ? std::unique_ptr<CTheme>(std::make_unique<CLightTheme>())
                                                     : std::unique_ptr<CTheme>(std::make_unique<CDarkTheme>());
        QImage images[3];
        const auto grab = [&](int nImage, const std::function<void(QDialog*)>& before = {}) -> Step {
            return [&, nImage, before](QDialog* pDialog) {
                QPalette palette = pDialog->palette();
                pTheme->SetColors(palette);
                pDialog->setPalette(palette);
                if (before)
                    before(pDialog);
                QCoreApplication::processEvents();
                images[nImage] = pDialog->grab().toImage();
            };
        };
        Run({grab(0), Cancel()});
        CMidiNewTrackDialog track(m_pDocument);
        track.m_bTwoHands = true;
        {
            ModalDriver driver({grab(1, [](QDialog* pDialog) { Click(Named(pDialog, "checkBox")); }), Cancel()});
            track.DoModal();
        }
        CNewEventDialog event;
        event.m_nType = 0xB0;
        {
            ModalDriver driver({grab(2), Cancel()});
            event.DoModal();
        }
        for (int i = 0; i < 3; ++i)
            columns[i] = nTheme == 0 ? images[i] : Joined(columns[i], images[i], true);
    }
    ASSERT_TRUE(Joined(Joined(columns[0], columns[1]), columns[2]).save(strPath, "PNG"));
}

} // namespace
} // namespace vq::test
