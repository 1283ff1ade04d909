/*
 * Checks the lookup of MIDI program and drum names in the built-in sets, and the custom names with
 * the text file that stores them. The custom names live in static arrays shared by the whole
 * process, so a fixture saves them, fills them with known placeholders and puts them back after
 * each test. The file tests then load or save through a temporary folder and look at both the
 * arrays and the raw lines. A placeholder that is still there shows that a key or line was
 * ignored.
 */
#include "Score/Setup/MidiInstruments.h"
#include "TestsDir.h"

#include "ResourceTables/StringTable.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace vq {
namespace {

// Converts to a type that GoogleTest can compare and print by content.
std::string Str(const CString& str)
{
    return str.GetString();
}

// A number without a name in its set yields the number plus one between dashes, so 5 becomes " - 6
// - " and -1 becomes " - 0 - ".
TEST(MidiInstrumentNames, LooksUpNumbersInEverySet)
{
    struct Case
    {
        int nNumber;
        int nSet;
        std::string expected;
    };
    const Case cases[] = {
        {0, INSTR_GENERAL_MIDI, Str(GetMFCString(22001))},
        {127, INSTR_GENERAL_MIDI, "Gun Shot"},
        {0, INSTR_MT32, "Acou Piano 1"},
        {127, INSTR_MT32, "Jungle Tune"},
        {0, INSTR_YAMAHA_XG, "Grand Piano"},
        {5, INSTR_NUMERIC, " - 6 - "},
        {5, INSTR_GENERAL_USER_GS, "FM Electric  Piano"},
        {127, INSTR_GENERAL_USER_GS, "Gun Shot"},
        {34, DRUM_GENERAL_MIDI, " - 35 - "},
        {35, DRUM_GENERAL_MIDI, Str(GetMFCString(22301))},
        {81, DRUM_ROLAND_GS, "Open Triangle"},
        {82, DRUM_YAMAHA_XG, " - 83 - "},
        {40, DRUM_NONE, " - 41 - "},
        // Numbers and sets outside the tables never reach a table.
        {128, INSTR_GENERAL_USER_GS, " - 129 - "},
        {-1, INSTR_GENERAL_USER_GS, " - 0 - "},
        {128, INSTR_CUSTOM, " - 129 - "},
        {-1, INSTR_CUSTOM, " - 0 - "},
        {128, INSTR_GENERAL_MIDI, " - 129 - "},
        {0, 13, " - 1 - "},
        {0, -1, " - 1 - "},
    };
    // Both functions get every case, drum sets included, and must agree. INSTR_CUSTOM appears only
    // with numbers out of range, as its valid entries are names that can be changed.
    for (const Case& c : cases) {
        EXPECT_EQ(Str(CMidiInstruments::GetInstrName(c.nNumber, c.nSet)), c.expected)
            << "number " << c.nNumber << " in set " << c.nSet;
        EXPECT_EQ(Str(CMidiInstruments::GetDrumName(c.nNumber, c.nSet)), c.expected)
            << "drum key " << c.nNumber << " in set " << c.nSet;
    }
    EXPECT_EQ(Str(CMidiInstruments::GetDrumName(128, DRUM_CUSTOM)), " - 129 - ");
    EXPECT_EQ(Str(CMidiInstruments::GetDrumName(-1, DRUM_CUSTOM)), " - 0 - ");
    EXPECT_EQ(Str(CMidiInstruments::GetDrumName(0, 13)), " - 1 - ");
}

TEST(MidiInstrumentNames, NamesTheSets)
{
    EXPECT_EQ(Str(CMidiInstruments::GetInstrSetName(INSTR_GENERAL_MIDI)), "General Midi");
    EXPECT_EQ(Str(CMidiInstruments::GetInstrSetName(INSTR_GENERAL_USER_GS)), "GeneralUser GS");
    EXPECT_EQ(Str(CMidiInstruments::GetDrumSetName(DRUM_GENERAL_MIDI)), "General Midi Drums");
    EXPECT_EQ(Str(CMidiInstruments::GetDrumSetName(DRUM_CUSTOM)), "Custom");
    // A set number outside the list gives an empty string.
    EXPECT_TRUE(CMidiInstruments::GetInstrSetName(13).IsEmpty());
    EXPECT_TRUE(CMidiInstruments::GetDrumSetName(-1).IsEmpty());

    const std::vector<CString>& soundFont = GetGeneralUserInstrumentList();
    // The size must be right before element 0 is read, hence ASSERT.
    ASSERT_EQ(soundFont.size(), 128u);
    EXPECT_EQ(Str(soundFont[0]), "Stereo Grand");
    for (size_t i = 0; i < soundFont.size(); ++i)
        EXPECT_FALSE(soundFont[i].IsEmpty()) << "program " << i;
}

// The custom names are process-wide; every test gets them back as they were.
class CustomInstrumentNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Saves each name and then overwrites it with a placeholder, so that a test can tell a
        // loaded name from an untouched one.
        for (int n = 0; n < 128; ++n) {
            m_savedInstr[n] = CMidiInstruments::m_InstrCustom[n];
            m_savedDrum[n] = CMidiInstruments::m_DrumCustom[n];
            CMidiInstruments::SetCustomInstrName(n, "old instrument");
            CMidiInstruments::SetCustomDrumName(n, "old drum");
        }
    }

    void TearDown() override
    {
        for (int n = 0; n < 128; ++n) {
            // Assigns the arrays directly, since the setters refuse names with control characters
            // and could fail to restore a saved one.
            CMidiInstruments::m_InstrCustom[n] = m_savedInstr[n];
            CMidiInstruments::m_DrumCustom[n] = m_savedDrum[n];
        }
    }

    CString Path(const char* pszName) const { return CString(m_dir.filePath(pszName)); }

    CString WriteFile(const char* pszName, const QByteArray& contents) const
    {
        // The file is opened without text translation, so \r\n arrives on disk exactly as written
        // in the test. The destructor closes it before the caller uses the path.
        QFile file(m_dir.filePath(pszName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return Path(pszName);
    }

    static QByteArray ReadFile(const CString& strPath)
    {
        // Braces are needed here: with parentheses the line would declare a function instead of a
        // file object.
        QFile file{QString(strPath)};
        // A file that cannot be opened gives the same empty array as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::string Instr(int n) { return Str(CMidiInstruments::m_InstrCustom[n]); }
    static std::string Drum(int n) { return Str(CMidiInstruments::m_DrumCustom[n]); }

    QTemporaryDir m_dir;
    CString m_savedInstr[128];
    CString m_savedDrum[128];
};

TEST_F(CustomInstrumentNames, ReadsOnlyTheKeysItShould)
{
    // Lines before the first header count as instrument names. Spaces around header, key and name
    // are dropped, as is the carriage return at a line's end.
    const CString strPath = WriteFile("names.txt", "5=Before any header\n"
                                                   "[InstrumentNames]\n"
                                                   "0=Zero\n"
                                                   "00=Double zero\n"
                                                   "+0=Plus zero\n"
                                                   "128=Too far\n"
                                                   "  7 =  Spaced out  \r\n"
                                                   "12abc=Prefix\n"
                                                   "no equals sign\n"
                                                   "=no key\n"
                                                   "  [DrumNames]  \n"
                                                   "35=Kick\n"
                                                   "-1=Negative\n"
                                                   "127=Last");
    ASSERT_TRUE(CMidiInstruments::LoadInstrNames(strPath));
    EXPECT_EQ(Instr(5), "Before any header");
    // Besides 00 and +0, the line with an empty key must not count as program 0 either, as it
    // comes later and would replace "Zero".
    EXPECT_EQ(Instr(0), "Zero") << "00 and +0 name no program";
    EXPECT_EQ(Instr(7), "Spaced out");
    EXPECT_EQ(Instr(12), "Prefix") << "the key's decimal prefix counts";
    EXPECT_EQ(Instr(127), "old instrument") << "128 is not 127";
    EXPECT_EQ(Drum(35), "Kick");
    EXPECT_EQ(Drum(127), "Last") << "the last line needs no line feed";
    // Key -1 in the drum section must not fall back to key 0.
    EXPECT_EQ(Drum(0), "old drum");
    EXPECT_EQ(Instr(1), "old instrument");
}

TEST_F(CustomInstrumentNames, SkipsAnOverLongLineWholeAndReadsOn)
{
    // A line may have 1023 characters, key and equals sign included: 2 + 1021 just fits, and 2 +
    // 1022 is one too many.
    const QByteArray longest = "2=" + QByteArray(1021, 'y');                          // 1023 characters
    const QByteArray tooLong = "3=" + QByteArray(1022, 'z');                          // 1024 characters
    // 700 two-byte characters plus "4=" make 702 characters, well under the limit, although the
    // line has 1402 bytes.
    const QByteArray longUtf8 = "4=" + QByteArray(700, 'x').replace('x', "\xc3\xb6"); // 1402 bytes
    const QByteArray huge = "5=" + QByteArray(5000, 'w');
    // An over-long line stands before a normal one, before a much longer one and at the end of the
    // file without a line feed. Reading "6=after" shows that the loader resumes at the next line
    // feed.
    const CString strPath =
        WriteFile("long.txt", longest + "\n" + tooLong + "\n" + huge + "\n6=after\n" + longUtf8 + "\n" + tooLong);
    // Skipped lines do not make the load fail.
    ASSERT_TRUE(CMidiInstruments::LoadInstrNames(strPath));
    EXPECT_EQ(Instr(2).size(), 1021u);
    EXPECT_EQ(Instr(3), "old instrument");
    EXPECT_EQ(Instr(6), "after");
    EXPECT_EQ(Instr(5), "old instrument");
    EXPECT_EQ(Instr(4).size(), 1400u) << "characters are counted, not bytes";
}

TEST_F(CustomInstrumentNames, MissingFileChangesNothing)
{
    // Load reports false and leaves the names as they were, so a caller can go on with them.
    EXPECT_FALSE(CMidiInstruments::LoadInstrNames(Path("missing.txt")));
    EXPECT_EQ(Instr(0), "old instrument");
}

TEST_F(CustomInstrumentNames, WritesTheFileAndReadsItBackInUtf8)
{
    CMidiInstruments::SetCustomInstrName(21, "Flöte");
    CMidiInstruments::SetCustomDrumName(36, "Große Trommel");
    // Number 128 is outside the arrays and must not show up in the file.
    CMidiInstruments::SetCustomInstrName(128, "ignored");
    const CString strPath = Path("custom.txt");
    ASSERT_TRUE(CMidiInstruments::SaveInstrNames(INSTR_CUSTOM, DRUM_CUSTOM, strPath));
    const QList<QByteArray> lines = ReadFile(strPath).split('\n');
    // Two headers and twice 128 names make 258 lines. The split adds an empty piece after the last
    // line feed.
    ASSERT_EQ(lines.size(), 259) << "258 lines, each ending in a line feed";
    EXPECT_EQ(lines[0], "[InstrumentNames]");
    // Program n stands on line n + 1, after the header.
    EXPECT_EQ(lines[22], "21=Flöte");
    EXPECT_EQ(lines[129], "[DrumNames]");
    EXPECT_EQ(lines[166], "36=Große Trommel");
    EXPECT_TRUE(lines[258].isEmpty());

    // Both names are emptied first, so the values checked below can only come from the file.
    CMidiInstruments::SetCustomInstrName(21, "");
    CMidiInstruments::SetCustomDrumName(36, "");
    ASSERT_TRUE(CMidiInstruments::LoadInstrNames(strPath));
    EXPECT_EQ(Instr(21), "Flöte");
    EXPECT_EQ(Drum(36), "Große Trommel");
}

// A name read from a file with a carriage return inside ("Kick\r5=Replaced") went out as two
// lines, and the next load renamed program 5.
TEST_F(CustomInstrumentNames, ANameReadFromAFileIsWrittenSoThatItReadsBackTheSame)
{
    QFile reproducer(VQ_TESTS_DIR
                     "/Score/Setup/Corpora/CustomInstrumentNames/instrument-name-with-carriage-return.txt");
    ASSERT_TRUE(reproducer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(CMidiInstruments::LoadInstrNames(WriteFile("in.txt", reproducer.readAll())));
    // A carriage return in the middle of a line belongs to the name. Everything after the first
    // equals sign is the name, a second equals sign included.
    ASSERT_EQ(Instr(11), "Kick\r5=Replaced");
    const CString strPath = Path("out.txt");
    ASSERT_TRUE(CMidiInstruments::SaveInstrNames(INSTR_CUSTOM, DRUM_CUSTOM, strPath));
    // Emptied so that the name has to come from the file just written.
    CMidiInstruments::SetCustomInstrName(11, "");
    ASSERT_TRUE(CMidiInstruments::LoadInstrNames(strPath));
    EXPECT_EQ(Instr(11), "Kick\r5=Replaced");
    // Program 5 still has its placeholder, so the written name did not break into a second line.
    EXPECT_EQ(Instr(5), "old instrument");
}

// Where a name is entered, one that the file could not give back is refused and the old name
// stays.
TEST_F(CustomInstrumentNames, ANameWithAControlCharacterIsRefusedWhereItIsEntered)
{
    // Line feed, carriage return, tab, bell and delete: one is enough to refuse the whole name.
    const char* const refused[] = {"Kick\n5=Replaced", "Kick\r5=Replaced", "Tab\tinside", "Bell\x07", "Del\x7f"};
    for (const char* pszName : refused) {
        EXPECT_FALSE(CMidiInstruments::SetCustomInstrName(3, pszName)) << pszName;
        EXPECT_FALSE(CMidiInstruments::SetCustomDrumName(3, pszName)) << pszName;
    }
    EXPECT_EQ(Instr(3), "old instrument");
    EXPECT_EQ(Drum(3), "old drum");
    // An equals sign inside a name is allowed, because the first one on the line already separates
    // the key.
    EXPECT_TRUE(CMidiInstruments::SetCustomInstrName(3, "Große Trommel, laut = 1"));
    EXPECT_EQ(Instr(3), "Große Trommel, laut = 1");
    EXPECT_FALSE(CMidiInstruments::SetCustomInstrName(128, "Out of range"));
}

TEST_F(CustomInstrumentNames, WritesTheChosenSets)
{
    const CString strPath = Path("general.txt");
    ASSERT_TRUE(CMidiInstruments::SaveInstrNames(INSTR_GENERAL_MIDI, DRUM_GENERAL_MIDI, strPath));
    const QList<QByteArray> lines = ReadFile(strPath).split('\n');
    ASSERT_EQ(lines.size(), 259);
    EXPECT_EQ(lines[1], QByteArray("0=") + GetMFCString(22001).GetString());
    EXPECT_EQ(lines[130], "0= - 1 - ");
    EXPECT_EQ(lines[165], "35=Acou Bass Drum");
}

TEST_F(CustomInstrumentNames, DefaultsComeFromGeneralMidi)
{
    // The numbered form also fills the custom drum names where General Midi has none, as key 34
    // shows.
    CMidiInstruments::InitializeCustomInstrNames(); // no application properties: no file path
    EXPECT_EQ(Instr(0), "Grand Piano");
    EXPECT_EQ(Instr(127), "Gun Shot");
    EXPECT_EQ(Drum(34), " - 35 - ");
    EXPECT_EQ(Drum(35), "Acou Bass Drum");
}

TEST_F(CustomInstrumentNames, AFailedSaveKeepsTheOldFile)
{
    // The target folder does not exist, so the save must report false.
    EXPECT_FALSE(CMidiInstruments::SaveInstrNames(INSTR_GENERAL_MIDI, DRUM_GENERAL_MIDI, Path("no/such/dir.txt")));

    const CString strPath = WriteFile("kept.txt", "[InstrumentNames]\n0=Mine\n");
    // Let every write beyond a few bytes fail, as on a full disk.
    struct rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the save can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. The old
    // content is 25 bytes and fits into 64, the 258 new lines do not.
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The result is kept and checked later, because GoogleTest's own output may go to a file that
    // the limit would cut off.
    const bool bSaved = CMidiInstruments::SaveInstrNames(INSTR_GENERAL_MIDI, DRUM_GENERAL_MIDI, strPath);
    // The limit goes up before the old handler returns; in the other order a write in between
    // could still raise the signal.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(bSaved);
    EXPECT_EQ(ReadFile(strPath), "[InstrumentNames]\n0=Mine\n");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";
}

} // namespace
} // namespace vq
