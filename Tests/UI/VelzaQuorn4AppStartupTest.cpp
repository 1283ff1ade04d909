/*
 * Runs the whole program start in the test process and checks what it shows, stores, opens and
 * releases. A test usually fills the settings store first, then calls Start, and the dialogs that
 * come are noted by object name in m_seen while m_onDialog lets the test look at the program as
 * each one appears. Settings outlive an application object, so several tests start a second one
 * over the same store to check what was kept. The playback, instrument and device singletons are
 * shared by the whole process, which is why the sound tests may move to a process of their own.
 */
#include "MIDI/Events/MidiNote.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Instruments/MidiInstrumentManager.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/App/MultiDocTemplate.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Playback/Engine/MidiPlayback.h"
#include "Score/Drawing/DravikFont.h"
#include "Support/AudioAnalysis.h"
#include "Support/EventLoop.h"
#include "Support/MessageCapture.h"
#include "Support/PulseNullSink.h"
#include "Support/RunTestAlone.h"
#include "Support/ScaleScore.h"
#include "Support/Screenshot.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "UI/Dialogs/General/TaskDlg.h"
#include "UI/Dialogs/Score/DialogDocumentPageSetup.h"
#include "UI/MainFrame.h"
#include "UI/Startup/ProgramEntry.h"
#include "UI/StartupFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtGui/QFileOpenEvent>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplashScreen>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <memory>
#include <string>

namespace vq::test {
namespace {

const QString kLanguage = QStringLiteral("CLanguageSettingsDlg");
const QString kAbout = QStringLiteral("CAboutDlg");
const QString kTask = QStringLiteral("CTaskDlg");

QSplashScreen* FindSplash()
{
    // allWidgets also lists hidden widgets, so a splash that exists but has not been shown is
    // found too. The first start relies on this, as its splash is still hidden while the language
    // is asked.
    for (QWidget* pWidget : QApplication::allWidgets())
        if (auto* pSplash = qobject_cast<QSplashScreen*>(pWidget))
            return pSplash;
    return nullptr;
}

CMainFrame* MainFrame()
{
    // The cast gives null both when there is no main window and when it is of another type, so
    // tests assert on the result before using it.
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

using StartupTest = StartupFixture;

TEST_F(StartupTest, FirstStartAsksTheLanguageOnAnEmptySplashThenShowsAboutAndTaskWindow)
{
    CVelzaQuorn4App& app = MakeApp();
    bool bSplashHiddenAndEmpty = false;
    m_onDialog = [&](QDialog* pDialog) {
        // The callback runs for every dialog, but only the language question comes early enough to
        // see the splash without its picture.
        if (pDialog->objectName() != kLanguage)
            return;
        QSplashScreen* pSplash = FindSplash();
        // The flag starts false and is set only here, so a question that never came or a missing
        // splash fails the check after Start as well.
        bSplashHiddenAndEmpty = pSplash != nullptr && !pSplash->isVisible() && pSplash->pixmap().isNull();
    };
    ASSERT_TRUE(Start(app, 3));
    // The parentheses around the vector are needed: without them the preprocessor would take the
    // commas inside the braces as separators of macro arguments.
    EXPECT_EQ((std::vector<QString>{kLanguage, kAbout, kTask}), m_seen);
    EXPECT_TRUE(bSplashHiddenAndEmpty);
    // The application is the settings owner before any setting is read, and English installs
    // no translator.
    EXPECT_EQ(&app, CGProperties::getInstance().m_pApp);
    EXPECT_EQ(QLocale::English, app.GetLanguageManager().GetSelectedLanguage());
    EXPECT_EQ(nullptr, app.GetLanguageManager().GetTranslator(CLanguageManager::kAppTranslator));
    ASSERT_NE(nullptr, MainFrame());
    EXPECT_EQ(MainFrame(), app.m_pMainWnd);
    EXPECT_TRUE(MainFrame()->isMaximized()) << "no saved geometry";
    EXPECT_TRUE(QFontDatabase::families().contains(QString::fromLatin1(kDravikFamily)));
    // The store was empty, so the first start must leave exactly 1. The count also decides when
    // the thousandth start is greeted.
    EXPECT_EQ(1, app.GetHiddenPropertyValue_int(CVelzaQuorn4App::kPropStartCount));
}

TEST_F(StartupTest, GermanInstallsBothTranslatorsAndTheGermanSplash)
{
    CVelzaQuorn4App& app = MakeApp();
    m_answerLanguage = QStringLiteral("Deutsch");
    QImage splashDuringAbout;
    m_onDialog = [&](QDialog* pDialog) {
        // By the time of the About box the language is known and the splash has its picture. The
        // picture is copied into an image here because the splash need not exist any more once
        // Start returns. Without a splash the image stays null and the comparison at the end
        // fails.
        if (pDialog->objectName() == kAbout && FindSplash() != nullptr)
            splashDuringAbout = FindSplash()->pixmap().toImage();
    };
    ASSERT_TRUE(Start(app, 3));
    EXPECT_EQ((std::vector<QString>{kLanguage, kAbout, kTask}), m_seen);
    const CLanguageManager& manager = app.GetLanguageManager();
    EXPECT_EQ(QLocale::German, manager.GetSelectedLanguage());
    // Both pointers are asserted because the isEmpty checks below dereference them. A translator
    // object alone proves little; it must also hold loaded texts.
    ASSERT_NE(nullptr, manager.GetTranslator(CLanguageManager::kAppTranslator));
    ASSERT_NE(nullptr, manager.GetTranslator(CLanguageManager::kQtTranslator));
    EXPECT_FALSE(manager.GetTranslator(CLanguageManager::kAppTranslator)->isEmpty());
    EXPECT_FALSE(manager.GetTranslator(CLanguageManager::kQtTranslator)->isEmpty());
    // Qt's own texts come from its catalogue and the module catalogues beside it.
    EXPECT_EQ(QStringLiteral("Abbrechen"), QCoreApplication::translate("QPlatformTheme", "Cancel"));
    const QImage german(CVelzaQuorn4App::SplashPath(QStringLiteral("ger")));
    // Without this check a picture that failed to load could equal a splash image that was never
    // taken, as two null images compare equal.
    ASSERT_FALSE(german.isNull());
    // Images of different pixel formats do not compare equal, and the pixmap may have changed the
    // format of the file it was loaded from. Both sides are therefore brought to one format first.
    EXPECT_EQ(german.convertToFormat(QImage::Format_RGB32), splashDuringAbout.convertToFormat(QImage::Format_RGB32));
}

TEST_F(StartupTest, TheStoredLanguageDecidesWhetherTheQuestionComes)
{
    struct Case
    {
        const char* pszStored;
        std::vector<QString> dialogs;
    };
    const Case kCases[] = {
        {"English", {kAbout, kTask}},
        {"Deutsch", {kAbout, kTask}},
        // Letter case counts: this is no choice, and the question comes.
        {"english", {kLanguage, kAbout, kTask}},
        {"", {kLanguage, kAbout, kTask}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszStored);
        // m_seen keeps growing over several starts, so each case has to begin with an empty list.
        m_seen.clear();
        CVelzaQuorn4App& app = MakeApp();
        // The choice has to be stored before Start, which reads it to decide whether to ask.
        app.WriteProfileString("Language", "Language", c.pszStored);
        // The length of the expected list is handed on as the dialog count: 2 for a stored
        // "English", 3 for "english", where the question comes first.
        ASSERT_TRUE(Start(app, static_cast<int>(c.dialogs.size())));
        EXPECT_EQ(c.dialogs, m_seen);
        // The application goes before the store is cleared, so nothing it may still write on its
        // way out reaches the next case.
        m_pApp.reset();
        Store().Clear();
    }
}

TEST_F(StartupTest, CancellingTheQuestionStoresNothingAndTriesTheTranslatorsOfNoLanguage)
{
    CVelzaQuorn4App& app = MakeApp();
    m_bCancelLanguage = true;
    ScopedMessageCapture messages;
    ASSERT_TRUE(Start(app, 3));
    EXPECT_EQ((std::vector<QString>{kLanguage, kAbout, kTask}), m_seen);
    // A cancelled question leaves AnyLanguage, which is not the same as choosing English: an
    // application translator exists here, while for English there is none.
    EXPECT_EQ(QLocale::AnyLanguage, app.GetLanguageManager().GetSelectedLanguage());
    EXPECT_NE(nullptr, app.GetLanguageManager().GetTranslator(CLanguageManager::kAppTranslator));
}

TEST_F(StartupTest, AMissingCatalogueIsLoggedAndTheInterfaceStaysEnglish)
{
    QTemporaryDir emptyFolder;
    // The folder is a static setting of the language manager, so it is changed before the
    // application is made and is in force when start-up looks for the catalogues. The stored
    // "Deutsch" skips the question, which leaves two dialogs.
    CLanguageManager::SetTranslationsFolder(emptyFolder.path());
    CVelzaQuorn4App& app = MakeApp();
    app.WriteProfileString("Language", "Language", "Deutsch");
    ScopedMessageCapture messages;
    ASSERT_TRUE(Start(app, 2));
    EXPECT_TRUE(messages.Contains(QStringLiteral("Translation file not loaded")));
    EXPECT_EQ(nullptr, app.GetLanguageManager().GetTranslator(CLanguageManager::kQtTranslator));
}

TEST_F(StartupTest, WithoutTheTaskWindowPreferenceOnlyTheAboutBoxComes)
{
    // A property is set before Start here, and setting an id that has not been declared changes
    // nothing. The application must therefore come with its properties already declared.
    CVelzaQuorn4App& app = MakeAppWithProperties();
    app.WriteProfileString("Language", "Language", "English");
    app.SetPropertyValue_bool(CVelzaQuorn4App::kPropShowTaskWindow, false);
    ASSERT_TRUE(Start(app, 2));
    // The list is what shows that the task window stayed away, since the number given to Start is
    // 2 although one dialog is expected.
    EXPECT_EQ((std::vector<QString>{kAbout}), m_seen);
}

TEST_F(StartupTest, EveryThousandthStartCongratulates)
{
    struct Case
    {
        int nBefore;
        bool bGreets;
    };
    // The start is counted before the greeting is decided: 999 becomes 1000 and greets, 998
    // becomes 999 and does not, 1999 becomes 2000 and greets again.
    for (const Case c : {Case{999, true}, Case{998, false}, Case{1999, true}}) {
        SCOPED_TRACE(c.nBefore);
        m_seen.clear();
        CVelzaQuorn4App& app = MakeAppWithProperties();
        app.WriteProfileString("Language", "Language", "English");
        app.SetHiddenPropertyValue_int(CVelzaQuorn4App::kPropStartCount, c.nBefore);
        // Made anew in each round, so its list of boxes holds those of this start alone.
        ScriptedMessageBoxResponder boxes;
        ASSERT_TRUE(Start(app, 2));
        // This must stop the test on a mismatch, because the first box is read by index below.
        ASSERT_EQ(c.bGreets ? 1u : 0u, boxes.Boxes().size());
        if (c.bGreets) {
            // The box names the count after this start, so a stored 999 gives "1000!" on its first
            // line.
            EXPECT_EQ(std::to_string(c.nBefore + 1) + "!\nCongratulations!", boxes.Boxes()[0].text);
            EXPECT_EQ(0x40u, boxes.Boxes()[0].type);
        }
        m_pApp.reset();
        Store().Clear();
    }
}

TEST_F(StartupTest, AStoredResetEmptiesTheStoreAndThePageLayoutFileAndTheQuestionFollows)
{
    {
        // This application is never started. It only fills the store as an earlier session would:
        // a language, the reset request and a property away from its default.
        CVelzaQuorn4App& app = MakeAppWithProperties();
        app.WriteProfileString("Language", "Language", "Deutsch");
        app.WriteProfileInt(CVelzaQuorn4App::kResetSection, CVelzaQuorn4App::kResetEntry, 1);
        // The default of 1034 is 40, so reading 77 after the start would show that the reset had
        // missed the properties.
        app.SetPropertyValue_int(1034, 77);
    }
    const QString pageFile = QString::fromUtf8(CDialogDocumentPageSetup::CreateFullFileName(true).GetString());
    {
        QFile file(pageFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content does not matter, only that the file exists. The block closes it before
        // start-up has to remove it.
        file.write("layouts");
    }
    CVelzaQuorn4App& app = MakeApp();
    ASSERT_TRUE(Start(app, 3));
    // "Deutsch" was stored, yet the question comes, so the reset has to happen before the language
    // is read.
    EXPECT_EQ((std::vector<QString>{kLanguage, kAbout, kTask}), m_seen);
    EXPECT_FALSE(QFile::exists(pageFile));
    EXPECT_EQ(40, app.GetPropertyValue_int(1034)) << "every property has its default again";
    // The request must vanish with the rest of the store, or each later start would reset
    // everything again.
    EXPECT_EQ(0, app.GetProfileInt(CVelzaQuorn4App::kResetSection, CVelzaQuorn4App::kResetEntry, 0));
}

TEST_F(StartupTest, TheWindowGeometryComesBackAndJunkMaximises)
{
    const QRect placed(40, 50, 600, 420);
    {
        CVelzaQuorn4App& app = MakeApp();
        app.WriteProfileString("Language", "Language", "English");
        ASSERT_TRUE(Start(app, 2));
        ASSERT_NE(nullptr, MainFrame());
        // The window starts maximised, so it is brought back to normal before it gets a geometry
        // of its own; otherwise the second start could not be told from one without saved
        // geometry.
        MainFrame()->showNormal();
        MainFrame()->setGeometry(placed);
        // Closing is what saves the geometry, so it must come after setGeometry. The language
        // stored above also serves the later starts of this test.
        MainFrame()->close();
    }
    CVelzaQuorn4App& again = MakeApp();
    ASSERT_TRUE(Start(again, 2));
    ASSERT_NE(nullptr, MainFrame());
    EXPECT_FALSE(MainFrame()->isMaximized());
    // Only the size is compared; where the window stands on the screen is not checked.
    EXPECT_EQ(placed.size(), MainFrame()->geometry().size());

    m_pApp.reset();
    CVelzaQuorn4App& junk = MakeAppWithProperties();
    // Five arbitrary bytes replace the geometry saved by the first start. They must count as no
    // geometry at all, so the window is maximised instead of taking 600 by 420.
    junk.SetHiddenPropertyValue_binary(CMainFrame::kPropGeometry, {1, 2, 3, 4, 5});
    ASSERT_TRUE(Start(junk, 2));
    ASSERT_NE(nullptr, MainFrame());
    EXPECT_TRUE(MainFrame()->isMaximized());
}

TEST_F(StartupTest, TheFloatingMiniConsoleComesBackWhereItWas)
{
    // The window keeps its laid-out size; its place comes back.
    QRect placed;
    {
        CVelzaQuorn4App& app = MakeApp();
        app.WriteProfileString("Language", "Language", "English");
        ASSERT_TRUE(Start(app, 2));
        ASSERT_NE(nullptr, MainFrame());
        CVQMiniConsole& console = MainFrame()->GetMiniConsole();
        EXPECT_FALSE(console.IsFloating()) << "docked by default";
        // The console starts docked, so it has to float before its window can be moved.
        console.SetFloating(true);
        console.GetFloatingWindow()->move(30, 40);
        // Read back after the move rather than computed, since the window decides its own size. It
        // has to be taken before the close, which saves it.
        placed = console.GetFloatingWindow()->geometry();
        MainFrame()->close();
    }
    CVelzaQuorn4App& again = MakeApp();
    ASSERT_TRUE(Start(again, 2));
    ASSERT_NE(nullptr, MainFrame());
    CVQMiniConsole& console = MainFrame()->GetMiniConsole();
    EXPECT_TRUE(console.IsFloating());
    EXPECT_TRUE(console.GetFloatingWindow()->isVisible());
    EXPECT_EQ(placed, console.GetFloatingWindow()->geometry());
}

// The output devices are open, their synthesiser playing through its audio driver, once start-up
// is done and before anything plays: an output that opened with the first Play took a moment to
// sound, and the first notes were lost in it.
TEST_F(StartupTest, TheOutputDevicesAreOpenBeforeTheFirstPlay)
{
    // The devices deleted at a program's end open no more in its process: after another test's
    // end the check runs in a test process of its own.
    if (CNativeSoundsPlayer::GetInstance()->GetDeleteCount() > 0) {
        RunCurrentTestAlone(180000);
        // The other process has carried out the checks. Going on here would wait for devices that
        // open no more.
        return;
    }
    QTemporaryDir folder;
    // An instrument manager left by an earlier test would know nothing of the settings below. With
    // it gone, start-up has to make a new one, which is asserted after Start.
    delete CMidiInstrumentManager::m_pInstance;
    CVelzaQuorn4App& app = MakeAppWithProperties();
    app.WriteProfileString("Language", "Language", "English");
    app.WriteProfileString("Midi Devs", "OutDevNames", "Soundfont A");
    const std::string raw = folder.filePath(QStringLiteral("out.raw")).toStdString();
    const CFluidSynthDevice::DeviceProperties& properties = CFluidSynthDevice::kProperties.at(0);
    // The settings are pairs of name and value, split by a colon and joined by semicolons. The
    // file driver writes raw sound to the temporary folder, so no sound hardware is needed and the
    // file itself shows that the driver runs.
    app.SetHiddenPropertyValue_string(properties.nSettings,
                                      CString("audio.driver:file;audio.file.type:raw;audio.file.name:" + raw));
    app.SetHiddenPropertyValue_string(properties.nSoundfonts, CString(VQ_TEST_SOUNDFONT));
    ASSERT_TRUE(Start(app, 2));
    ASSERT_NE(nullptr, CMidiPlayback::m_pInstance);
    // Together with the checks below this separates open devices from playing ones: nothing has
    // been played, yet the synthesiser already exists.
    EXPECT_FALSE(CMidiPlayback::m_pInstance->IsPlaying());
    ASSERT_NE(nullptr, CMidiInstrumentManager::m_pInstance);
    CNativeSoundsDevice* pDevice = CNativeSoundsPlayer::GetInstance()->GetDevice(CNativeSoundsDevice::kSoundfontA);
    ASSERT_NE(nullptr, pDevice) << "\"Soundfont A\" opened at start-up";
    auto* pSynth = dynamic_cast<CFluidSynthDevice*>(pDevice);
    ASSERT_NE(nullptr, pSynth);
    EXPECT_NE(nullptr, pSynth->GetSettings());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(raw))) << "its driver renders";
    // Closing the main window deletes the devices and raises the delete count, which sends later
    // sound tests of this process to a process of their own.
    MainFrame()->close();
}

// The first Play after start-up, heard where the sound goes: FluidSynth's PulseAudio driver into a
// null sink of the test's own, recorded from its monitor. A sound server's new stream takes a
// moment before what it is given sounds; the score's first note sounds all the same, at its
// pitch, half a second before the next as the score has it, and no note is missing.
TEST_F(StartupTest, TheFirstPlayAfterStartUpSoundsTheScoresFirstNoteAtItsTime)
{
    if (CNativeSoundsPlayer::GetInstance()->GetDeleteCount() > 0) {
        RunCurrentTestAlone(180000);
        return;
    }
    // The sink has to stand and record before Start, because the synthesiser's driver connects to
    // the sound server while the program starts.
    test::PulseNullSink sink;
    ASSERT_TRUE(sink.IsReady()) << sink.Output().toStdString();
    ASSERT_TRUE(sink.StartRecording());
    // The condition is never true, so this simply keeps events running for the full time and gives
    // the recording a moment to get going.
    test::PumpEventsUntil([] { return false; }, 300);

    delete CMidiInstrumentManager::m_pInstance;
    CVelzaQuorn4App& app = MakeAppWithProperties();
    app.WriteProfileString("Language", "Language", "English");
    app.WriteProfileString("Midi Devs", "OutDevNames", "Soundfont A");
    const CFluidSynthDevice::DeviceProperties& properties = CFluidSynthDevice::kProperties.at(0);
    app.SetHiddenPropertyValue_string(properties.nSettings, CString("audio.driver:pulseaudio"));
    app.SetHiddenPropertyValue_string(properties.nSoundfonts, CString(VQ_TEST_SOUNDFONT));
    ASSERT_TRUE(Start(app, 2));
    ASSERT_NE(nullptr, CMidiPlayback::m_pInstance);

    // Played at once, as a user's first Space after the window appears.
    std::unique_ptr<test::MirroredScore> mirrored = test::FallingScale(4, true);
    CMidi& midi = mirrored->Midi();
    test::PlayOnSoundfontA(midi);
    midi.StartPlayback();
    ASSERT_TRUE(CMidiPlayback::m_pInstance->IsPlaying());
    // Waits for the score to reach its end by itself; the limit keeps a playback that never ends
    // from hanging the test.
    test::PumpEventsUntil([] { return !CMidiPlayback::m_pInstance->IsPlaying(); }, 8000);
    midi.StopPlayback();
    // Sound already handed to the server is still on its way when playback ends, so the recording
    // runs on to catch the last note.
    test::PumpEventsUntil([] { return false; }, 1500);
    const QString recording = sink.StopRecording();
    MainFrame()->close();

    const test::audio::Sound sound =
        test::audio::ReadRaw16(recording.toStdString(), test::PulseNullSink::kChannels, test::PulseNullSink::kRate);
    // Onsets in a row at one pitch are one note: on a busy machine a late cycle of the sound
    // server breaks a note's sound and starts it again. The notes' times are held to a fifth of a
    // second, which a busy machine keeps and which a lost opening (half a second or more) is not.
    struct Heard
    {
        double dOnset;
        long nKey;
        double dKey;
    };
    std::vector<Heard> notes;
    for (const double dOnset : test::audio::Onsets(sound)) {
        // Past the attack, whose noise can pull the estimate a semitone away.
        const double dPitch = test::audio::LowestPartial(sound, dOnset + 0.05);
        // The pitch becomes a fractional MIDI key, counted from key 69, the A above middle C. A
        // partial 2.04 semitones below it gives 66.96, which rounds to key 67. The fraction is
        // kept for the failure message.
        const double dKey = 69.0 + test::audio::SemitonesFrom(dPitch, 69);
        const long nKey = std::lround(dKey);
        // Only a change of key starts a new entry, so a broken note keeps its first onset. This
        // works because neighbouring notes of the scale differ in pitch.
        if (notes.empty() || notes.back().nKey != nKey)
            notes.push_back({dOnset, nKey, dKey});
    }
    std::string heard;
    for (const Heard& note : notes)
        heard += " " + std::to_string(note.nKey) + " (" + std::to_string(note.dKey) + ") at "
                 + std::to_string(note.dOnset) + " s;";
    // The count has to be right before the loop, which pairs each heard note with the scale key at
    // the same index.
    ASSERT_EQ(notes.size(), 4u) << "recorded " << sound.Seconds() << " s, heard" << heard;
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].nKey, test::kScaleKeys[i]) << "note " << i << ", heard" << heard;
        // Times are measured from the first note heard, so the delay before any sound does not
        // count. The notes are expected at 0, 0.5, 1.0 and 1.5 s. Had the first note lost its
        // opening 0.4 s, the second would follow after 0.1 s, outside the allowed 0.3 to 0.7 s.
        EXPECT_NEAR(notes[i].dOnset - notes[0].dOnset, 0.5 * static_cast<double>(i), 0.2)
            << "note " << i << ", heard" << heard;
    }
    // Failed EXPECT checks let the test run on to this point, where the evidence can still be
    // saved.
    if (HasFailure()) {
        // What was heard and what the server said, kept for a look at a failure on a busy machine.
        const QString kept =
            QDir::temp().filePath(QStringLiteral("vq-first-play-%1").arg(QCoreApplication::applicationPid()));
        // QFile::copy does not replace an existing file; the process id in the name keeps the
        // recordings of different runs apart.
        QFile::copy(recording, kept + ".raw");
        QFile log(kept + ".log");
        if (log.open(QIODevice::WriteOnly))
            log.write(sink.Output().toLocal8Bit());
        ADD_FAILURE() << "the recording (raw, " << test::PulseNullSink::kChannels << " channels at "
                      << test::PulseNullSink::kRate << " Hz) is kept in " << kept.toStdString() << ".raw";
    }
}

TEST_F(StartupTest, ClosingTheMainWindowEndsPlaybackInstrumentsAndDevicesBeforeTheApplication)
{
    CVelzaQuorn4App& app = MakeApp();
    app.WriteProfileString("Language", "Language", "English");
    ASSERT_TRUE(Start(app, 2));
    ASSERT_NE(nullptr, CMidiInstrumentManager::m_pInstance) << "start-up opens the output devices";
    ASSERT_NE(nullptr, CMidiPlayback::m_pInstance) << "start-up makes the playback engine";
    // Earlier tests in this process may have raised the count, so it is compared with its value
    // just before the close. Exactly one more means the devices were deleted once.
    const int nDeletes = CNativeSoundsPlayer::GetInstance()->GetDeleteCount();
    ASSERT_NE(nullptr, MainFrame());
    MainFrame()->close();
    EXPECT_EQ(nullptr, CMidiPlayback::m_pInstance);
    EXPECT_EQ(nullptr, CMidiInstrumentManager::m_pInstance);
    EXPECT_EQ(nDeletes + 1, CNativeSoundsPlayer::GetInstance()->GetDeleteCount());
    // The frame object outlives its closing: it is still the main window, only hidden.
    EXPECT_FALSE(MainFrame()->isVisible());
}

// A template that takes every path and only notes what it was asked to open.
class RecordingTemplate : public CMultiDocTemplate
{
public:
    // The list and the counter are held by reference and belong to the test, so both must outlive
    // the template. The destructor writes to the counter when the application deletes it.
    RecordingTemplate(std::vector<std::string>& opened, int& nDeleted)
        : CMultiDocTemplate(129, nullptr, nullptr, nullptr), m_opened(opened), m_nDeleted(nDeleted)
    {}
    ~RecordingTemplate() override { ++m_nDeleted; }
    Confidence MatchDocType(const char*, CDocument*& rpDocMatch) override
    {
        // A null match says that no open document has this path, and the confidence returned makes
        // this template the one asked to open it.
        rpDocMatch = nullptr;
        return yesAttemptNative;
    }
    CDocument* OpenDocumentFile(const char* lpszPathName, bool) override
    {
        // The path is copied into the list, so it stays valid after the caller's text is gone. No
        // document is made, and null says so.
        m_opened.emplace_back(lpszPathName);
        return nullptr;
    }

private:
    std::vector<std::string>& m_opened;
    int& m_nDeleted;
};

TEST_F(StartupTest, FilesOfTheCommandLineOpenAfterStartUpAndALaterOneAtOnce)
{
    std::vector<std::string> opened;
    CVelzaQuorn4App& app = MakeApp();
    app.WriteProfileString("Language", "Language", "English");
    int nDeleted = 0;
    app.AddDocTemplate(new RecordingTemplate(opened, nDeleted));
    // Posted events wait in the queue until events are processed, so both requests are pending
    // before Start, as files named on a command line would be. The queue owns and deletes the
    // events.
    QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(QStringLiteral("/scores/a.zaz")));
    QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(QStringLiteral("/scores/b.mid")));
    std::vector<std::string> openedBeforeAbout;
    m_onDialog = [&](QDialog* pDialog) {
        if (pDialog->objectName() != kAbout)
            return;
        // Copied before the third request is posted, so this shows that the two earlier files were
        // still held back at the About box.
        openedBeforeAbout = opened;
        // A request while the About box is open is opened at once.
        QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(QStringLiteral("/scores/c.zaz")));
        // The new event has to be delivered while the dialog is still open, so the queue is worked
        // off here instead of waiting for Start to go on.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    ASSERT_TRUE(Start(app, 3));
    EXPECT_TRUE(openedBeforeAbout.empty());
    // The file asked for last is opened first; the two earlier ones follow in the order they were
    // posted once start-up is done.
    EXPECT_EQ((std::vector<std::string>{"/scores/c.zaz", "/scores/a.zaz", "/scores/b.mid"}), opened);
    // The application owns the templates handed to it and deletes them when it goes.
    m_pApp.reset();
    EXPECT_EQ(1, nDeleted);
}

TEST_F(StartupTest, TheTaskWindowShowsItsTasksWithPicturesFromTheResources)
{
    CVelzaQuorn4App& app = MakeApp();
    app.WriteProfileString("Language", "Language", "English");
    std::vector<QString> texts;
    int nWithIcon = 0;
    m_onDialog = [&](QDialog* pDialog) {
        if (pDialog->objectName() != kTask)
            return;
        for (const CTaskDlg::TaskRow& row : CTaskDlg::kTasks) {
            // Each button is found by its object name, "task" followed by the command id of its
            // row, so the names in the dialog and the ids in the table must stay in step.
            auto* pButton = pDialog->findChild<QToolButton*>(QStringLiteral("task%1").arg(row.nCommandID));
            // A failed assertion leaves only this callback, not the test. The list of texts then
            // stays short, and the comparison after Start fails too.
            ASSERT_NE(nullptr, pButton) << row.nCommandID;
            texts.push_back(pButton->text());
            nWithIcon += pButton->icon().isNull() ? 0 : 1;
        }
    };
    ASSERT_TRUE(Start(app, 2));
    EXPECT_EQ((std::vector<QString>{"Scan Score", "Image Recognition", "Image Editor", "Open Recent Score",
                                    "Browse for Score", "New Score", "MIDI to Score", "Table of Contents"}),
              texts);
    // One icon for each of the eight texts above; a picture that could not be loaded would lower
    // the count.
    EXPECT_EQ(8, nWithIcon);
}

TEST(ProgramEntryTest, MissingImageResourcesNameTheirPathAndStartUpGoesOn)
{
    QTemporaryDir elsewhere;
    ScopedMessageCapture messages;
    // The capture must begin before the call and be ended by GetCapturedStderr, which also gives
    // the text back.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(RegisterIconResources(elsewhere.path()));
    const std::string errors = testing::internal::GetCapturedStderr();
    // The message must hold the full path, not just the file name, so that a user can see which
    // folder was searched.
    EXPECT_NE(std::string::npos, errors.find(QDir(elsewhere.path()).filePath("vq_icons.rcc").toStdString())) << errors;
}

TEST_F(StartupTest, ScreenshotOfSplashAndTheThreeDialogs)
{
    const QString path = ScreenshotPath();
    // Without a file name the test is reported as skipped, so it does not look as if a picture had
    // been made.
    if (path.isEmpty())
        GTEST_SKIP() << "VQ_SCREENSHOT names no file";
    CVelzaQuorn4App& app = MakeApp();
    // The splash is loaded from its file, while the dialogs are grabbed as they come, so the sheet
    // begins with the splash.
    std::vector<QImage> pictures{QImage(CVelzaQuorn4App::SplashPath(QStringLiteral("eng")))};
    m_onDialog = [&](QDialog* pDialog) {
        // The dialog takes the size its content asks for before it is grabbed, so that nothing is
        // cut off.
        pDialog->adjustSize();
        pictures.push_back(pDialog->grab().toImage());
    };
    ASSERT_TRUE(Start(app, 3));
    int nWidth = 0;
    int nHeight = 0;
    for (const QImage& picture : pictures) {
        // Each picture takes its width plus a gap of 10: widths of 300 and 200 make a sheet 520
        // wide, with the second picture at 310. The drawing loop below must step by the same
        // amount.
        nWidth += picture.width() + 10;
        nHeight = std::max(nHeight, picture.height());
    }
    QImage sheet(nWidth, nHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int nX = 0;
    for (const QImage& picture : pictures) {
        painter.drawImage(nX, 0, picture);
        nX += picture.width() + 10;
    }
    // Painting is ended before the sheet is saved, so that everything drawn is in the image.
    painter.end();
    EXPECT_TRUE(sheet.save(path, "PNG"));
}

} // namespace
} // namespace vq::test
