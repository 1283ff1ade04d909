// The document's "Generate Automatic Drumtrack Pattern" command: offered only for a MIDI model
// that plays percussion notes, and a pattern generated takes its name and style into the
// document's own.

#include "ResourceTables/CommandIds.h"
#include "Score/Setup/DrumData.h"
#include "Support/DrumsAndPianoSmf.h"
#include "Support/ModalDriver.h"
#include "UI/MidiViews/MidiViewsFixture.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

// Checks when the drum pattern command is offered and what generating a pattern leaves behind. The
// fixture writes a MIDI file with drums and opens it as a document, while the base fixture
// supplies a song without them. The test refreshes the command as each document is opened, then
// fills in the dialog and compares both the document's drum data and the stored pattern with the
// values entered.
class DocumentDrumPatternTest : public MidiViewsFixture
{
protected:
    CVelzaQuorn4Doc* OpenDrums()
    {
        const std::string path = PathOf("drums.mid");
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const Bytes bytes = DrumsAndPiano();
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        // Closing flushes the bytes to disk; opening the path before that could read an incomplete
        // file.
        file.close();
        return Open(path);
    }
};

TEST_F(DocumentDrumPatternTest, OnlyPercussionNotesOfAMidiModelOfferTheCommand)
{
    EXPECT_FALSE(RefreshedAction(cmd::kCreateAutoDrumTrack)->isEnabled()) << "no document";
    ASSERT_NE(OpenSong(), nullptr);
    EXPECT_FALSE(RefreshedAction(cmd::kCreateAutoDrumTrack)->isEnabled()) << "a song without drums";
    CVelzaQuorn4Doc* pDocument = OpenDrums();
    ASSERT_NE(pDocument, nullptr);
    ASSERT_TRUE(RefreshedAction(cmd::kCreateAutoDrumTrack)->isEnabled()) << "drums";

    // The generated pattern is stored among the user's drum data and read back below, so the
    // folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(CDrumData::GetDir(CDrumData::kUserSource).GetString())));
    ModalDriver driver({[](QDialog* pDialog) {
        pDialog->findChild<QLineEdit*>("lineEditName")->setText(QStringLiteral("Backbeat"));
        pDialog->findChild<QComboBox*>("comboBoxStyle")->setCurrentIndex(2);
        pDialog->findChild<QSpinBox*>("spinBoxBegMeasure")->setValue(1);
        pDialog->findChild<QSpinBox*>("spinBoxLength")->setValue(2);
        pDialog->findChild<QPushButton*>("btnGenerate")->click();
    }});
    ASSERT_TRUE(Trigger(cmd::kCreateAutoDrumTrack));
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(pDocument->m_drumData.GetName(), CString("Backbeat"));
    EXPECT_EQ(pDocument->m_drumData.m_nStyle, 2);
    // A fresh object is given only the name, so what it loads comes from storage and not from the
    // document: the length of 2 entered above returns as 2 measures.
    CDrumData written;
    written.SetName("Backbeat");
    ASSERT_TRUE(written.Load(true));
    EXPECT_EQ(written.m_nMeasures, 2);
    EXPECT_EQ(written.GetEvents().size(), 4u);
}

} // namespace
} // namespace vq::test
