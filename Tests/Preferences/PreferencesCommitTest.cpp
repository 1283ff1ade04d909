// What committing the program's preferences does in the started program: the interface
// language chosen on its page, and the score shown as current laid out and painted again under
// the new values, or, with no score open, the settings stored all the same.

#include "MIDI/Groups/MidiGroupType.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Preferences/DialogPropertiesManager.h"
#include "Preferences/PreferencesDriving.h"
#include "Support/ModalDriver.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/MainFrame.h"
#include "UI/ScoreFileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr int kUserInterface = 50002;
constexpr int kUnits = 50000;
constexpr int kColours = 50001;

class PreferencesCommitTest : public ScoreFileFixture
{
protected:
    // The program's preferences at the page, as its command opens them, driven by the steps.
    int Preferences(int nPage, std::deque<ModalDriver::Step> steps)
    {
        ModalDriver driver(std::move(steps));
        App().OnOptionsSettingsPage(nPage);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_GT(driver.StepsRun(), 0) << "the dialog did not open";
        return driver.StepsRun();
    }

    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Pixels of the score pane whose red and blue stand clearly above green: magenta, which
    // none of the score's default colours is, also where it is faded towards the paper.
    static int MagentaPixels(CVelzaQuorn4View& view)
    {
        const QImage image = Grab(view);
        int nMagenta = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                nMagenta += c.red() > c.green() + 60 && c.blue() > c.green() + 60 ? 1 : 0;
            }
        }
        return nMagenta;
    }
};

bool HasSwing(const CVelzaQuorn4Doc& document)
{
    const CMidi* pMidi = document.GetMidi();
    return pMidi != nullptr && pMidi->GetStyles().GetStyle(kMidiSwingStyle) != nullptr;
}

// A voice colour applied in the preferences is stored and is the colour the next paint of the
// open score uses; OK lays out the current score again (its MIDI styles follow the score's
// settings) and leaves the other open score alone.
TEST_F(PreferencesCommitTest, OkPaintsTheCurrentScoreAgainInTheNewColour)
{
    CVelzaQuorn4Doc* pOther = Open(WriteScore("other.zaz"));
    CVelzaQuorn4Doc* pCurrent = Open(WriteScore("current.zaz"));
    ASSERT_TRUE(pOther != nullptr && pCurrent != nullptr);
    Settle();
    CVelzaQuorn4View* pView = ScorePane(pCurrent);
    ASSERT_NE(pView, nullptr);
    auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(pMainFrame, nullptr);
    ASSERT_EQ(pCurrent, pMainFrame->m_pCurrentView->GetDocument());
    const int nMagentaBefore = MagentaPixels(*pView);
    // Swing switched on behind the documents' backs: only a new layout brings it to the MIDI.
    for (CVelzaQuorn4Doc* pDocument : {pOther, pCurrent})
        pDocument->SetPropertyValue_bool(CVelzaQuorn4Doc::kPropSwing, true);
    ASSERT_FALSE(HasSwing(*pCurrent));

    Preferences(kColours, {[&](QDialog* pDialog) {
                    ChangeColour(pDialog, "btn1Voice", nullptr, QColor(255, 0, 255));
                    Press(pDialog, QDialogButtonBox::Ok);
                }});
    Settle();
    EXPECT_EQ(0xFF00FF, Store().GetInt64("Settings", "612", -1));
    EXPECT_GT(MagentaPixels(*pView), nMagentaBefore + 50) << "the notes of the first voice are not painted magenta";
    EXPECT_TRUE(HasSwing(*pCurrent));
    EXPECT_FALSE(HasSwing(*pOther));
}

// Inches to centimetres on the display page: the open score's rulers measure in centimetres.
TEST_F(PreferencesCommitTest, AUnitChangeReachesTheOpenScoresRulers)
{
    CVelzaQuorn4Doc* pDocument = Open(WriteScore("units.zaz"));
    ASSERT_NE(pDocument, nullptr);
    Settle();
    CVelzaQuorn4View* pView = ScorePane(pDocument);
    ASSERT_NE(pView, nullptr);
    const double dZoom = pView->GetZoom();
    EXPECT_DOUBLE_EQ(9144 * dZoom / 100, pView->GetUnitSizeInVqdiu());
    std::string calibration;
    Preferences(kUnits, {[&](QDialog* pDialog) {
                    Named<QComboBox>(pDialog, "cbPageUnits")->setCurrentIndex(1);
                    calibration = Named<QLineEdit>(pDialog, "lineEditLength")->text().toStdString();
                    Press(pDialog, QDialogButtonBox::Ok);
                }});
    Settle();
    EXPECT_EQ("10.92", calibration);
    EXPECT_EQ(1, App().GetPropertyValue_int(48));
    EXPECT_DOUBLE_EQ(10.92, App().GetPropertyValue_double(49));
    EXPECT_DOUBLE_EQ(3600 * dZoom / 100, pView->GetUnitSizeInVqdiu());
}

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        nPaints += pEvent->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int nPaints = 0;
};

// With no score window, OK still stores the preferences and repaints the main window.
TEST_F(PreferencesCommitTest, WithoutAScoreOkStillStoresThePreferencesAndRepaints)
{
    ASSERT_EQ(0, DocumentCount());
    CWnd* pMain = AfxGetMainWnd();
    ASSERT_NE(pMain, nullptr);
    Settle();
    PaintCounter paints;
    int nPaintsBeforeOk = 0;
    Preferences(kUserInterface, {[&](QDialog* pDialog) {
                    Named<QCheckBox>(pDialog, "chBoxShowMargins")->setChecked(true);
                    pMain->m_hWnd->installEventFilter(&paints);
                    Settle();
                    nPaintsBeforeOk = paints.nPaints;
                    Press(pDialog, QDialogButtonBox::Ok);
                }});
    Settle();
    pMain->m_hWnd->removeEventFilter(&paints);
    EXPECT_TRUE(App().GetPropertyValue_bool(66));
    EXPECT_EQ(1, Store().GetInt64("Settings", "42", -1));
    EXPECT_GT(paints.nPaints, nPaintsBeforeOk);
}

// The interface page shows the chosen language; choosing another one says once that it takes
// effect after a restart, and stores it.
TEST_F(PreferencesCommitTest, ALanguageChangeIsStoredAndAnnouncedOnce)
{
    ScriptedMessageBoxResponder boxes;
    std::vector<std::string> shown;
    std::vector<size_t> boxCounts;
    Preferences(kUserInterface, {[&](QDialog* pDialog) {
                    auto* pLanguage = Named<QComboBox>(pDialog, "comboBoxLanguage");
                    shown.push_back(pLanguage->currentText().toStdString());
                    pLanguage->setCurrentText(QStringLiteral("Deutsch"));
                    Press(pDialog, QDialogButtonBox::Apply);
                    boxCounts.push_back(boxes.Boxes().size());
                    Press(pDialog, QDialogButtonBox::Ok);
                    boxCounts.push_back(boxes.Boxes().size());
                }});
    EXPECT_EQ((std::vector<size_t>{1, 1}), boxCounts);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ("The language change will take effect after restart.", boxes.Boxes()[0].text);
    EXPECT_STREQ("Deutsch", App().GetProfileString("Language", "Language", "").GetString());

    // Opened again, the page shows the stored choice.
    Preferences(kUserInterface, {[&](QDialog* pDialog) {
                    shown.push_back(Named<QComboBox>(pDialog, "comboBoxLanguage")->currentText().toStdString());
                    Press(pDialog, QDialogButtonBox::Cancel);
                }});
    EXPECT_EQ((std::vector<std::string>{"English", "Deutsch"}), shown);
}

} // namespace
} // namespace vq::test
