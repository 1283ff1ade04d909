// MIDI documents in the started program: a Standard MIDI File written by mido opens in the MIDI
// overview window with the model mido reads from it, and a damaged one says where it stopped
// and leaves no window; File > New MIDI gives an empty MIDI document; the drum-pattern request
// gives a MIDI document showing the program's drum pattern. None of them has a score to save.

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiSystem.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/View/VQQtMdiArea.h"
#include "Playback/AudioUnits/AudioUnitsHost.h"
#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"
#include "Playback/Devices/NativeSoundsDevice.h"
#include "Playback/Devices/NativeSoundsPlayer.h"
#include "Support/FakeAudioComponents.h"
#include "Support/MidiPlayDump.h"
#include "Support/RunTestAlone.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScoreWindow.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "Support/SmfBuilder.h"
#include "UI/MainFrame.h"
#include "UI/MidiViews/MidiConsoleViewProxy.h"
#include "UI/MidiViews/MidiControllersView.h"
#include "UI/MidiViews/MidiOverView.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/ScoreFileFixture.h"
#include "UI/VQMiniConsole.h"
#include "UI/VelzaQuorn4App.h"
#include "UI/VelzaQuornMultiDocTemplate.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

namespace vq::test {
namespace {

class MidiDocumentTest : public ScoreFileFixture
{
protected:
    void SetUp() override
    {
        ScoreFileFixture::SetUp();
        // A suite run earlier may have made the action registry before the program's classes
        // handed in their registrations.
        if (VQQtActionManager::Get()->GetAction(32923) == nullptr)
            CVelzaQuorn4App::RegisterActions();
        if (VQQtActionManager::Get()->GetAction(CVQMiniConsole::kWidgetCommands[0]) == nullptr)
            CMainFrame::RegisterActions();
        // What a score opened earlier left in the settings; a MIDI file changes neither.
        Settings().SetHiddenPropertyValue_string(CVelzaQuorn4Doc::kPropLastScorePath, "/scores/last.zaz");
        Settings().SetHiddenPropertyValue_string(CVelzaQuorn4Doc::kPropLastScoreFolder, "/scores/");
    }

    static IPropertiesOwner& Settings() { return *CGProperties::getInstance().m_pApp; }
    void ExpectLastScoreUnchanged() const
    {
        EXPECT_STREQ(Settings().GetHiddenPropertyValue_string(CVelzaQuorn4Doc::kPropLastScorePath), "/scores/last.zaz");
        EXPECT_STREQ(Settings().GetHiddenPropertyValue_string(CVelzaQuorn4Doc::kPropLastScoreFolder), "/scores/");
    }

    std::string WriteSong(const char* pszName, bool bRMI)
    {
        const std::string path = PathOf(pszName);
        const std::string out = RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_song.py '" + path
                                           + "'" + (bRMI ? " --rmi" : ""));
        EXPECT_EQ(out, "");
        return path;
    }

    // The document windows the main window shows.
    static int WindowCount()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        return pMainFrame != nullptr ? static_cast<int>(pMainFrame->GetMDIArea()->subWindowList().size()) : -1;
    }

    // The run-time classes of the document's views, in view-list order.
    static std::vector<CRuntimeClass*> ViewClasses(CDocument* pDocument)
    {
        std::vector<CRuntimeClass*> classes;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != nullptr)
            classes.push_back(pDocument->GetNextView(pos)->GetRuntimeClass());
        return classes;
    }
    // A document without a score answers the save with false and writes nothing, and closing
    // it asks nothing.
    void ExpectNothingToSave(CVelzaQuorn4Doc& document)
    {
        EXPECT_FALSE(document.HasScore());
        EXPECT_TRUE(document.HasMidi());
        const std::string path = PathOf("saved.zaz");
        EXPECT_FALSE(document.OnSaveDocument(path.c_str()));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
        document.SetModifiedFlag(true);
        ScriptedMessageBoxResponder boxes;
        EXPECT_TRUE(document.SaveModified());
        EXPECT_TRUE(boxes.Boxes().empty());
        document.SetModifiedFlag(false);
    }
};

TEST_F(MidiDocumentTest, AFileWrittenByMidoOpensInTheOverviewAsMidoReadsIt)
{
    struct Case
    {
        const char* name;
        bool bRMI;
    };
    // The extension chooses the reader in any letter case; an RMI file is read from its
    // "data" chunk.
    const Case cases[] = {{"song.mid", false}, {"song.Midi", false}, {"song.RMI", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteSong(c.name, c.bRMI);
        ScriptedMessageBoxResponder boxes;
        CVelzaQuorn4Doc* pDocument = Open(path);
        ASSERT_NE(pDocument, nullptr);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(pDocument->IsReady());
        EXPECT_EQ(pDocument->GetScore(), nullptr);
        EXPECT_STREQ(pDocument->GetPathName(), path.c_str());
        // The overview, and the view the playback console listens through.
        EXPECT_EQ(ViewClasses(pDocument),
                  (std::vector<CRuntimeClass*>{RUNTIME_CLASS(CMidiOverView), RUNTIME_CLASS(CMidiConsoleViewProxy)}));
        ASSERT_NE(pDocument->GetMidi(), nullptr);
        EXPECT_EQ(pDocument->GetMidi()->GetDivision(), 96);
        // Notes, program, controller, tempo changes and the signature, track by track.
        EXPECT_EQ(DumpMidiPlayOrder(*pDocument->GetMidi(), false), MidoDump(path, false));
        EXPECT_EQ(CVQMiniConsole::GetMidi(), pDocument->GetMidi()) << "the mini console plays the opened file";
        ExpectLastScoreUnchanged();
        ExpectNothingToSave(*pDocument);
        EXPECT_EQ(WindowCount(), 1);
        pDocument->OnCloseDocument();
        EXPECT_EQ(CVQMiniConsole::GetMidi(), nullptr) << "the closed document's model is let go";
        EXPECT_EQ(DocumentCount(), 0);
        EXPECT_EQ(WindowCount(), 0) << "the window goes with its document";
    }
}

// The audio export's MIDI: the document writes its model as a Standard MIDI File that mido
// reads as the opened one, with the play-only bit of the application's flags set only around
// the write; a folder that does not exist gives false.
TEST_F(MidiDocumentTest, TheDocumentWritesItsMidiForTheAudioExport)
{
    const std::string path = WriteSong("song.mid", false);
    ScriptedMessageBoxResponder boxes;
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr);
    struct Case
    {
        const char* name;
        uint32_t nFlagsBefore;
        bool bWritten;
    };
    const Case cases[] = {{"export.mid", 0, true},
                          {"export-flagged.mid", CVelzaQuorn4Doc::kFlagPlayOnly, true},
                          {"no-such-folder/export.mid", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App().m_nAppFlags = (App().m_nAppFlags & ~CVelzaQuorn4Doc::kFlagPlayOnly) | c.nFlagsBefore;
        const std::string written = PathOf(c.name);
        EXPECT_EQ(pDocument->WriteMidiFile(CString(written)), c.bWritten);
        EXPECT_EQ(App().m_nAppFlags & CVelzaQuorn4Doc::kFlagPlayOnly, c.nFlagsBefore);
        if (c.bWritten) {
            EXPECT_EQ(MidoDump(written, false), MidoDump(path, false));
        }
    }
    App().m_nAppFlags &= ~CVelzaQuorn4Doc::kFlagPlayOnly;
    pDocument->OnCloseDocument();
}

TEST_F(MidiDocumentTest, ADamagedFileSaysWhereItStoppedAndLeavesNoWindow)
{
    const Bytes header{0x4D, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 1, 0, 1, 0, 96};
    const auto withTrack = [&header](std::initializer_list<uint8_t> track) {
        Bytes bytes = header;
        bytes.insert(bytes.end(), track);
        return bytes;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* text;
    };
    const Case cases[] = {
        {"fewer than eight bytes", {0x4D, 0x54, 0x68, 0x64}, "MIDI File does not exist. at position 0"},
        {"no header chunk", {0x4D, 0x54, 0x72, 0x6B, 0, 0, 0, 0, 0, 0}, "This is not MIDI file at position 0"},
        // The reader has no text of its own here.
        {"a RIFF file of another form",
         {0x52, 0x49, 0x46, 0x46, 4, 0, 0, 0, 0x57, 0x41, 0x56, 0x45},
         "Error while opening MIDI file at position 8"},
        {"a wrong track header", withTrack({0x4D, 0x54, 0x72, 0x58, 0, 0, 0, 0}),
         "Wrong MIDI track header at position E"},
        // The delta time before the data byte is read; the data byte has no running status.
        {"a data byte first", withTrack({0x4D, 0x54, 0x72, 0x6B, 0, 0, 0, 4, 0x00, 0x45, 0x00, 0x00}),
         "Wrong MIDI status byte at position 18"},
        // A note-on read whole, then a delta time that never ends.
        {"a delta time cut off", withTrack({0x4D, 0x54, 0x72, 0x6B, 0, 0, 0, 5, 0x00, 0x90, 0x3C, 0x40, 0x81}),
         "Unexpected end of MIDI file at position 1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = PathOf("damaged.mid");
        WriteFile(path, c.bytes);
        ScriptedMessageBoxResponder boxes;
        EXPECT_EQ(Open(path), nullptr);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        EXPECT_EQ(boxes.Boxes()[0].caption, "MIDI file");
        EXPECT_EQ(boxes.Boxes()[0].type, CScore::kMbIconStop | kMbOk);
        EXPECT_EQ(DocumentCount(), 0) << "no window is left";
        EXPECT_EQ(CVQMiniConsole::GetMidi(), nullptr);
        ExpectLastScoreUnchanged();
    }
}

// A note held longer than a read of so few bytes may build ends early, and the user is told so
// when the file opens; a valid file of notes held over hundreds of measures opens whole, without
// a word.
TEST_F(MidiDocumentTest, AFileWhoseNotesAreCutShortSaysSo)
{
    // Measures of 1/64 at division 96 (six ticks): a note over 20,000 of them.
    const Bytes held = Cat({SmfHeader(1, 1, 96), SmfTrack(Cat({Meta(0, 0x58, {1, 6, 24, 8}), Ev(0, {0x90, 60, 64}),
                                                               Ev(119000, {0x80, 60, 64}), EndOfTrack()}))});
    const std::string path = PathOf("held.mid");
    WriteFile(path, held);
    ScriptedMessageBoxResponder boxes;
    CVelzaQuorn4Doc* pDocument = Open(path);
    ASSERT_NE(pDocument, nullptr) << "the file opens with what was read";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Some notes of this MIDI file are held too long to be read whole: they end early.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "MIDI file");
    EXPECT_EQ(boxes.Boxes()[0].type, kMbIconExclamation | kMbOk);
    pDocument->OnCloseDocument();

    const std::string valid =
        VQ_TESTS_DIR "/MIDI/Corpus/Files/midi-read-work-bound-cuts-long-notes-on-every-open-and-save.mid";
    ScriptedMessageBoxResponder none;
    CVelzaQuorn4Doc* pValid = Open(valid);
    ASSERT_NE(pValid, nullptr);
    EXPECT_TRUE(none.Boxes().empty());
    ASSERT_NE(pValid->GetMidi(), nullptr);
    const std::string dump = DumpMidiPlayOrder(*pValid->GetMidi(), false);
    EXPECT_NE(dump.find("\n52127 off 1 64 70\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\n56898 off 0 60 64\n"), std::string::npos) << dump;
    pValid->OnCloseDocument();
}

// File > New MIDI: one part with its tempo track and one track, one system of 4/4 at division
// 120; with the record-view request a piano-roll window as well. The requests are cleared. The
// menu command is enabled and reaches the same document.
TEST_F(MidiDocumentTest, NewMidiDocumentsAreEmptyWithOnePartAndTrack)
{
    struct Case
    {
        uint32_t nExtraFlags;
        bool bThroughMenu; // the File > New MIDI action rather than the handler
        std::vector<CRuntimeClass*> views;
    };
    const Case cases[] = {
        {0, true, {RUNTIME_CLASS(CMidiOverView)}},
        {0, false, {RUNTIME_CLASS(CMidiOverView)}},
        {CVelzaQuorn4Doc::kFlagNewMidiRecordView,
         false,
         {RUNTIME_CLASS(CMidiControllersView), RUNTIME_CLASS(CMidiOverView), RUNTIME_CLASS(CMidiPianoRoll)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nExtraFlags << (c.bThroughMenu ? " menu" : ""));
        App().m_nAppFlags |= c.nExtraFlags;
        if (c.bThroughMenu) {
            VQQtAction* pAction = RefreshedAction(32923);
            ASSERT_NE(pAction, nullptr);
            EXPECT_TRUE(pAction->isEnabled());
            pAction->trigger();
        } else {
            App().OnFileNewMidi();
        }
        ASSERT_EQ(DocumentCount(), 1);
        POSITION pos = App().m_pMidiOverviewTemplate->GetFirstDocPosition();
        auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(App().m_pMidiOverviewTemplate->GetNextDoc(pos));
        ASSERT_NE(pDocument, nullptr);
        EXPECT_EQ(App().m_nAppFlags & 0x60000, 0u);
        std::vector<CRuntimeClass*> views = ViewClasses(pDocument);
        std::sort(views.begin(), views.end(), [](CRuntimeClass* a, CRuntimeClass* b) {
            return std::string(a->m_lpszClassName) < b->m_lpszClassName;
        });
        EXPECT_EQ(views, c.views);
        // The piano roll's window holds the controllers view below it.
        EXPECT_EQ(WindowCount(), c.nExtraFlags != 0 ? 2 : 1);

        CMidi* pMidi = pDocument->GetMidi();
        ASSERT_NE(pMidi, nullptr);
        EXPECT_EQ(pMidi->GetDivision(), 120);
        ASSERT_NE(pMidi->GetDefaultTempoEvent(), nullptr);
        ASSERT_EQ(pMidi->GetNumParts(), 1);
        CMidiPart* pPart = pMidi->GetPart(0);
        ASSERT_EQ(pPart->GetNumTracks(false), 2);
        EXPECT_TRUE(pPart->GetTrack(0)->IsTempoTrack());
        EXPECT_FALSE(pPart->GetTrack(1)->IsTempoTrack());
        EXPECT_EQ(pPart->GetNumSystems(), 1);
        EXPECT_EQ(pPart->GetTrack(1)->GetNumMeasures(), 1);
        EXPECT_EQ(pPart->GetFirstSystem()->GetSignature().nNumerator, 4);
        ExpectNothingToSave(*pDocument);
        App().CloseAllDocuments(false);
        EXPECT_EQ(WindowCount(), 0) << "the piano roll goes with its document";
    }
}

// When the set of MIDI devices changes, every instrument of an open document is assigned
// again, and the channel assignment is locked exactly while the Audio Units device is open.
TEST_F(MidiDocumentTest, ChangedDevicesReassignTheInstrumentsAndLockThemForAudioUnits)
{
    // The Audio Units device opens only on the settings and plug-ins of a fresh program: after
    // other suites of this process it may not, so the test runs in a process of its own.
    if (!RunsTestAlone()) {
        RunCurrentTestAlone(120000);
        return;
    }
    ScopedEnvironment noPulse("PULSE_SERVER", "unix:/nonexistent/pulse");
    ScopedEnvironment noAlsa("ALSA_CONFIG_PATH", "/nonexistent/alsa.conf");
    ScopedFakeComponents fakes;
    // An earlier suite may have left a plug-in list the device cannot load.
    App().SetHiddenPropertyValue_string(CAudioUnitsPluginsModel::kInUseProperty,
                                        CAudioUnitsHost::DefaultPluginsProperties().second);
    App().OnFileNewMidi();
    POSITION pos = App().m_pMidiOverviewTemplate->GetFirstDocPosition();
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(App().m_pMidiOverviewTemplate->GetNextDoc(pos));
    ASSERT_NE(pDocument, nullptr);
    CMidi* pMidi = pDocument->GetMidi();
    ASSERT_NE(pMidi, nullptr);
    CInstrumentList* pList = pMidi->GetInstrumentList();
    ASSERT_NE(pList, nullptr);
    CMidiInstrument* pInstrument = pList->MakeInstrument();
    pMidi->GetPart(0)->GetTrack(1)->IncNoteUsage(pInstrument);

    CNativeSoundsDevice* hDevice = nullptr;
    ASSERT_EQ(CNativeSoundsPlayer::MidiOutOpen(&hDevice, CNativeSoundsDevice::kAudioUnits, 0, 0, 0), 0u);
    for (const bool bOpen : {true, false}) {
        SCOPED_TRACE(bOpen ? "Audio Units open" : "Audio Units closed");
        if (!bOpen) {
            ASSERT_EQ(CNativeSoundsPlayer::MidiOutClose(hDevice), 0u);
        }
        pMidi->SetGlobalLock(!bOpen);
        pInstrument->SetAssignmentChanged(false);
        pDocument->OnMidiDevicesChanged();
        EXPECT_TRUE(pInstrument->IsAssignmentChanged());
        EXPECT_EQ(pMidi->GetGlobalLock(), bOpen);
        EXPECT_EQ(pInstrument->GetLock(), bOpen);
    }
    App().CloseAllDocuments(false);
}

// A new MIDI document tells the mini console at once: its transport buttons take their
// commands' state without waiting for the next idle update.
TEST_F(MidiDocumentTest, ANewMidiDocumentRefreshesTheMiniConsole)
{
    for (const uint32_t nCommandID : CVQMiniConsole::kWidgetCommands) {
        SCOPED_TRACE(nCommandID);
        VQQtAction* pAction = VQQtActionManager::Get()->GetAction(nCommandID);
        ASSERT_NE(pAction, nullptr);
        pAction->setEnabled(true); // a state its update rule does not give yet
        App().OnFileNewMidi();
        ASSERT_EQ(DocumentCount(), 1);
        EXPECT_FALSE(pAction->isEnabled()) << "the console's controls wait for the window's layout";
        App().CloseAllDocuments(false);
    }
}

// The drum-pattern request (set by the automatic drum track's dialog): a MIDI document in the
// piano-roll window with one system a pattern measure, each of the pattern's beats in quarters,
// and the pattern's notes on the percussion channel. An entry's place in a score's drum track
// does not shift the measures.
TEST_F(MidiDocumentTest, TheDrumPatternShowsOneSystemAPatternMeasure)
{
    CDrumData& pattern = App().m_drumData;
    pattern.SetName("Shuffle");
    pattern.m_nStyle = 3;
    pattern.m_nBeats = 3;
    pattern.SetMeasuresNumber(2);
    pattern.m_nFirstMeasure = 5;
    pattern.AddEvent(CDrumEvent{.m_nKey = 36, .m_nDuration = 500, .m_nVelocity = 100});
    pattern.AddEvent(CDrumEvent{
        .m_nMeasure = 1, .m_nBeat = 2, .m_nPosition = 500, .m_nKey = 38, .m_nDuration = 250, .m_nVelocity = 90});

    App().m_nAppFlags |= CVelzaQuorn4Doc::kFlagDrumPattern;
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(App().m_pPianoRollTemplate->OpenDocumentFile(nullptr, true));
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(App().m_nAppFlags & (CVelzaQuorn4Doc::kFlagNewMidi | CVelzaQuorn4Doc::kFlagDrumPattern), 0u);
    EXPECT_EQ(ViewClasses(pDocument),
              (std::vector<CRuntimeClass*>{RUNTIME_CLASS(CMidiPianoRoll), RUNTIME_CLASS(CMidiControllersView)}));
    EXPECT_STREQ(pDocument->m_drumData.GetName(), "Shuffle");
    EXPECT_EQ(pDocument->m_drumData.m_nStyle, 3);
    EXPECT_EQ(pDocument->m_drumData.GetEvents(), pattern.GetEvents());

    CMidi* pMidi = pDocument->GetMidi();
    ASSERT_NE(pMidi, nullptr);
    ASSERT_EQ(pMidi->GetNumParts(), 1);
    CMidiPart* pPart = pMidi->GetPart(0);
    ASSERT_EQ(pPart->GetNumSystems(), 2);
    for (CMidiSystem* pSystem = pPart->GetFirstSystem(); pSystem != nullptr; pSystem = pSystem->GetNextSystem()) {
        const CMidiTimeSignatureData& signature = pSystem->GetSignature();
        EXPECT_EQ(signature, (CMidiTimeSignatureData{3, 4, 120, 8}));
    }
    // Measures of 360 ticks: the drums' pan and volume, the kick at the first one's start for half a beat, the snare
    // two and a half beats into the second for a quarter of a beat.
    const std::string dump = DumpMidiPlayOrder(*pMidi, false);
    const std::string track1 = dump.substr(dump.find("track 1"));
    EXPECT_EQ(track1,
              "track 1\n0 cc 9 10 64\n0 cc 9 7 100\n0 on 9 36 100\n60 off 9 36 100\n660 on 9 38 90\n690 off 9 38 90\n");
    ExpectNothingToSave(*pDocument);
}

// A drum score asked for together with a drum pattern is made first; the pattern request
// waits for the next new document.
TEST_F(MidiDocumentTest, ADrumScoreRequestComesBeforeTheDrumPattern)
{
    App().m_nAppFlags |= CVelzaQuorn4Doc::kFlagDrumScore | CVelzaQuorn4Doc::kFlagDrumPattern;
    auto* pDocument = dynamic_cast<CVelzaQuorn4Doc*>(App().m_pScoreTemplate->OpenDocumentFile(nullptr, true));
    ASSERT_NE(pDocument, nullptr);
    EXPECT_TRUE(pDocument->HasScore());
    EXPECT_EQ(App().m_nAppFlags & (CVelzaQuorn4Doc::kFlagDrumScore | CVelzaQuorn4Doc::kFlagDrumPattern),
              CVelzaQuorn4Doc::kFlagDrumPattern);
    App().m_nAppFlags &= ~CVelzaQuorn4Doc::kFlagDrumPattern;
}

} // namespace
} // namespace vq::test
