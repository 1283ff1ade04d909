/*
 * Checks drum patterns from single event records up to whole files: saving and loading, refusal of
 * damaged data, name handling, and conversion between ticks and beat positions. The file tests
 * share a fixture that points XDG_DATA_HOME at a temporary folder, so patterns saved by name land
 * there. PatternBytes builds files by hand, which lets a test state a header that disagrees with
 * the data after it. The remaining tests work on objects in memory, on built-in resources or on a
 * temporary file of their own.
 */
#include "Score/Setup/DrumData.h"

#include "Mac/MacMFC/IO/File.h"

#include "Support/FileFixture.h"
#include "Support/FileSizeLimit.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

namespace vq {
namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// the size or the content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes plain ints and narrows them to the field widths: 16 bits for measure, position and
// duration, 8 bits for beat, key and velocity. Larger values would wrap silently.
CDrumEvent Event(int measure, int beat, int position, int key, int duration = 250, int velocity = 100)
{
    CDrumEvent e;
    e.m_nMeasure = static_cast<std::uint16_t>(measure);
    e.m_nBeat = static_cast<std::uint8_t>(beat);
    e.m_nPosition = static_cast<std::uint16_t>(position);
    e.m_nKey = static_cast<std::uint8_t>(key);
    e.m_nDuration = static_cast<std::uint16_t>(duration);
    e.m_nVelocity = static_cast<std::uint8_t>(velocity);
    return e;
}

// A pattern file's bytes: header fields as given, then the event records.
QByteArray PatternBytes(const char* magic, int version, int beats, int measures, quint32 count,
                        const QByteArray& events = {})
{
    // The header comes to 15 bytes: 4 of magic, 2 of version, 1 fixed byte, 2 each for beats and
    // measures, and 4 for the count, with the numbers little-endian.
    QByteArray b(magic, 4);
    char n[4];
    qToLittleEndian<quint16>(static_cast<quint16>(version), n);
    b.append(n, 2);
    b.append('\x05');
    qToLittleEndian<quint16>(static_cast<quint16>(beats), n);
    b.append(n, 2);
    qToLittleEndian<quint16>(static_cast<quint16>(measures), n);
    b.append(n, 2);
    // The count is written as given and not derived from the events, so that a case can claim more
    // records than follow.
    qToLittleEndian<quint32>(count, n);
    b.append(n, 4);
    return b + events;
}

// Patterns in a user folder of their own.
class DrumDataFiles : public ::testing::Test
{
protected:
    QString StyleDir() const { return QString::fromUtf8(CDrumData::GetDir(CDrumData::kUserSource).GetString()); }
    // Must stay declared before m_data, whose initialiser reads this path. Destruction runs the
    // other way round, so the folder outlives the environment override.
    QTemporaryDir m_home;
    test::ScopedEnvironment m_data{"XDG_DATA_HOME", m_home.path().toUtf8().constData()};
};

TEST_F(DrumDataFiles, SavesThirtyThreeBytesForTwoEventsAndReadsThemBack)
{
    // Stops the test before anything is written if the redirection did not take effect.
    ASSERT_TRUE(StyleDir().startsWith(m_home.path()));
    ASSERT_TRUE(QDir().mkpath(StyleDir() + "/.."));
    CDrumData pattern;
    pattern.SetName("Mine");
    pattern.m_nStyle = 16;
    pattern.AddEvent(Event(0, 0, 0, 36));
    pattern.AddEvent(Event(0, 1, 500, 42, 0, 127));
    // AddEvent widens the pattern to cover its events. Indices count from zero, so beat 1 needs 2
    // beats and measure 0 needs 1 measure.
    EXPECT_EQ(pattern.m_nBeats, 2);
    EXPECT_EQ(pattern.m_nMeasures, 1);
    ASSERT_TRUE(pattern.Save());
    const QByteArray saved = ReadAll(StyleDir() + "/Mine.vqd");
    // A header of 15 bytes plus two records of 9.
    ASSERT_EQ(saved.size(), 33);
    EXPECT_EQ(saved, pattern.ToBytes());
    EXPECT_TRUE(pattern.CheckIfFileExist());

    CDrumData back;
    back.SetName("Mine");
    ASSERT_TRUE(back.Load(true));
    EXPECT_EQ(back.GetEvents(), pattern.GetEvents());
    EXPECT_EQ(back.m_nStyle, 16);
    EXPECT_EQ(back.ToBytes(), saved);

    CDrumData headerOnly;
    headerOnly.SetName("Mine");
    // Load(false) takes the header and leaves the events out, so beats are known while the pattern
    // still counts as having nothing to play.
    ASSERT_TRUE(headerOnly.Load(false));
    EXPECT_FALSE(headerOnly.IsUsefull());
    EXPECT_EQ(headerOnly.m_nBeats, 2);

    CDrumData missing;
    missing.SetName("Nowhere");
    // A missing file is no error: Load returns true and leaves the pattern empty. Callers have to
    // ask IsUsefull to learn whether there is anything to play.
    EXPECT_TRUE(missing.Load(true));
    EXPECT_FALSE(missing.IsUsefull());
    EXPECT_FALSE(missing.CheckIfFileExist());
}

TEST_F(DrumDataFiles, RefusesDamagedAndHostileFiles)
{
    ASSERT_TRUE(QDir().mkpath(StyleDir()));
    const QByteArray event(9, '\x01');
    using E = CDrumData::LoadError;
    // The count is held against the bytes that really follow. A count of 2 needs 18 bytes and gets
    // 9 + 8 = 17, so it is refused, as are the two huge counts with a single record behind them.
    // Cutting the header to 13 of its 15 bytes ends inside the count field.
    struct Case
    {
        const char* what;
        QByteArray bytes;
        E error;
        int events;
    } cases[] = {
        {"version 0", PatternBytes("VQDP", 0, 4, 1, 1, event), E::kNone, 1},
        {"version 2", PatternBytes("VQDP", 2, 4, 1, 1, event), E::kBadVersion, 0},
        {"magic", PatternBytes("VQDQ", 1, 4, 1, 1, event), E::kBadMagic, 0},
        {"count 2^31-1", PatternBytes("VQDP", 1, 4, 1, 0x7fffffff, event), E::kShortFile, 0},
        {"count -1", PatternBytes("VQDP", 1, 4, 1, 0xffffffff, event), E::kShortFile, 0},
        {"count one too many", PatternBytes("VQDP", 1, 4, 1, 2, event + event.left(8)), E::kShortFile, 0},
        {"cut in the header", PatternBytes("VQDP", 1, 4, 1, 0).left(13), E::kShortFile, 0},
        {"three bytes", QByteArray("VQD"), E::kShortFile, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(test::WriteFile(StyleDir() + "/P.vqd", c.bytes));
        CDrumData pattern;
        pattern.SetName("P");
        // This event shows that Load replaces what was there. It must be gone after a refused
        // file, and a good file with one record must leave 1 event, not 2.
        pattern.AddEvent(Event(0, 0, 0, 36));
        EXPECT_EQ(pattern.Load(true), c.error == E::kNone) << c.what;
        EXPECT_EQ(pattern.GetLoadError(), c.error) << c.what;
        EXPECT_EQ(int(pattern.GetEvents().size()), c.events) << c.what;
    }

    // Zero beats and measures read as one, so nothing divides by them.
    ASSERT_TRUE(test::WriteFile(StyleDir() + "/P.vqd", PatternBytes("VQDP", 1, 0, 0, 0)));
    CDrumData zero;
    zero.SetName("P");
    ASSERT_TRUE(zero.Load(true));
    EXPECT_EQ(zero.m_nBeats, 1);
    EXPECT_EQ(zero.m_nMeasures, 1);
    zero.InitScan(7);
    EXPECT_EQ(zero.GetNext(), nullptr);
}

TEST_F(DrumDataFiles, NamesWithFolderPartsNeverBecomePaths)
{
    ASSERT_TRUE(QDir().mkpath(StyleDir() + "/a"));
    // The planted files are valid and hold one event. A Load that followed "../x" or "a/b" as a
    // path would therefore make the pattern useful and fail the check.
    const QByteArray planted = PatternBytes("VQDP", 1, 4, 1, 1, QByteArray(9, '\x01'));
    ASSERT_TRUE(test::WriteFile(StyleDir() + "/../x.vqd", planted));
    ASSERT_TRUE(test::WriteFile(StyleDir() + "/a/b.vqd", planted));
    for (const char* name : {"../x", "a/b", "a\\b", "..", ""}) {
        CDrumData pattern;
        pattern.SetName(name);
        // Such a name loads like a missing pattern, with true and no events, but Save reports
        // failure.
        EXPECT_TRUE(pattern.Load(true)) << name;
        EXPECT_FALSE(pattern.IsUsefull()) << name;
        EXPECT_FALSE(pattern.Save()) << name;
    }
    EXPECT_EQ(ReadAll(StyleDir() + "/../x.vqd"), planted);
    EXPECT_EQ(QDir(StyleDir()).entryList(QDir::Files).size(), 0);
}

TEST_F(DrumDataFiles, AFailedSaveKeepsTheOlderPattern)
{
    ASSERT_TRUE(QDir().mkpath(StyleDir()));
    const QString path = StyleDir() + "/Keep.vqd";
    ASSERT_TRUE(test::WriteFile(path, "older"));
    CDrumData pattern;
    pattern.SetName("Keep");
    // Twenty events make a file of 15 + 20 * 9 = 195 bytes, well over the limit of 100 set below,
    // so the write fails after it could have begun.
    for (int i = 0; i < 20; ++i)
        pattern.AddEvent(Event(0, i % 4, 0, 38));
    {
        test::ScopedFileSizeLimit limit(100);
        EXPECT_FALSE(pattern.Save());
    }
    EXPECT_EQ(ReadAll(path), QByteArray("older"));
    // No partly written file may stay visible beside the old one either.
    EXPECT_EQ(QDir(StyleDir()).entryList(QDir::Files), QStringList{"Keep.vqd"});

    QFile::setPermissions(StyleDir(), QFile::ReadOwner | QFile::ExeOwner);
    // The probe finds out whether the permissions bind this process at all. A superuser can write
    // regardless, and then the check is skipped.
    if (!QFile(StyleDir() + "/probe").open(QIODevice::WriteOnly)) {
        EXPECT_FALSE(pattern.Save()) << "read-only folder";
    }
    // Write permission has to come back, or the temporary folder could not be emptied at the end
    // of the test.
    QFile::setPermissions(StyleDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadAll(path), QByteArray("older"));
}

TEST_F(DrumDataFiles, TheBuiltInPatternShadowsTheUsersOne)
{
    ASSERT_TRUE(QDir().mkpath(StyleDir()));
    // The user's file has no events, so a useful pattern after Load can only have come from the
    // built-in one.
    ASSERT_TRUE(test::WriteFile(StyleDir() + "/Swing.vqd", PatternBytes("VQDP", 1, 4, 1, 0)));
    CDrumData swing;
    swing.SetName("Swing");
    ASSERT_TRUE(swing.Load(true));
    EXPECT_TRUE(swing.IsUsefull());
    EXPECT_EQ(swing.ToBytes(), ReadAll(":/drum_patterns/Swing.vqd"));
    EXPECT_TRUE(swing.CheckIfFileExist()) << "the user's copy, not the resource";
}

TEST(DrumData, GeneratedPatternsAreValid)
{
    const QStringList files = QDir(":/drum_patterns").entryList(QDir::Files);
    for (const char* name : {"Swing.vqd", "Ballad.vqd", "Mambo.vqd", "Straight 8ths.vqd"})
        EXPECT_TRUE(files.contains(name)) << name;
    for (const QString& file : files) {
        const QByteArray bytes = ReadAll(":/drum_patterns/" + file);
        CDrumData pattern;
        ASSERT_TRUE(pattern.FromBytes(bytes, true)) << file.toStdString();
        // Equal bytes after reading and writing show that the round trip neither drops nor
        // normalises anything in these files.
        EXPECT_EQ(pattern.ToBytes(), bytes) << file.toStdString();
        EXPECT_TRUE(pattern.IsUsefull()) << file.toStdString();
        const auto beats = pattern.m_nBeats, measures = pattern.m_nMeasures;
        for (const CDrumEvent& e : pattern.GetEvents()) {
            EXPECT_TRUE(e.m_nKey >= 35 && e.m_nKey <= 81) << file.toStdString();
            EXPECT_TRUE(e.m_nVelocity >= 1 && e.m_nVelocity <= 127) << file.toStdString();
            // Positions count thousandths of a beat, so 999 is the last one before the next beat.
            EXPECT_LE(e.m_nPosition, 999) << file.toStdString();
            EXPECT_LT(e.m_nBeat, beats) << file.toStdString();
            EXPECT_LT(e.m_nMeasure, measures) << file.toStdString();
        }
    }
}

TEST(DrumData, ConvertsTimesAndGuardsZeroDivisors)
{
    // A 4/4 measure of 1920 ticks: beats of 480.
    CDrumEvent e;
    // 1320 / 480 gives beat 2 with 360 ticks left, and 360 * 1000 / 480 is position 750. The
    // duration is stored on the same scale: 240 * 1000 / 480 = 500.
    e.CalculateTimeData(1320, 240, 1920, 4);
    EXPECT_EQ(e.m_nBeat, 2);
    EXPECT_EQ(e.m_nPosition, 750);
    EXPECT_EQ(e.m_nDuration, 500);
    EXPECT_EQ(e.GetTimeFromMeasureBegin(1920, 4), 1320);
    EXPECT_EQ(e.CalculateDuration(1920, 4), 240);
    // Stretched into a 3/4 measure of 1440 ticks, a fourth beat starts at the measure's end.
    const CDrumEvent fourth = Event(0, 3, 0, 36);
    // Beat 3 starts at 3 * 480 = 1440. The time is not held to the measure, so callers that fit a
    // pattern into a shorter one must expect events at or past its end.
    EXPECT_GE(fourth.GetTimeFromMeasureBegin(1440, 3), 1440);

    // These rows check only that no call divides by zero; their results are not compared. With a
    // length of 3 and 4 beats the divisor is hidden, since 3 / 4 is 0 ticks in whole numbers.
    struct Case
    {
        int length, beats, time, duration;
    } cases[] = {
        {1920, 0, 100, 10},
        {3, 4, 2, 1},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CDrumEvent z = Event(0, 1, 500, 36, 0);
        z.CalculateTimeData(c.time, c.duration, c.length, c.beats);
        z.GetTimeFromMeasureBegin(c.length, c.beats);
        z.CalculateDuration(c.length, c.beats);
    }
    CDrumEvent tiny = Event(0, 1, 500, 36, 400);
    EXPECT_EQ(tiny.GetTimeFromMeasureBegin(3, 4), 0) << "a beat of 0 ticks";
    // The duration of 400 comes out as 0 here. The minimum of one tick checked below is for a
    // stored duration of zero, not for a beat without length.
    EXPECT_EQ(tiny.CalculateDuration(3, 4), 0);
    // With one beat of 1920 ticks, beat 1 starts at 1920 and position 500 adds half a beat, 960.
    EXPECT_EQ(tiny.GetTimeFromMeasureBegin(1920, 0), 1920 + 960) << "0 beats count as 1";
    EXPECT_EQ(Event(0, 0, 0, 36, 0).CalculateDuration(1920, 4), 1) << "a zero duration still sounds";
}

TEST(DrumData, AnEventRecordIsNineBytesInAFile)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("events").toUtf8();
    // Measure 513 and duration 1234 need both of their bytes, and the two bytes differ, so a
    // truncated or swapped field would show.
    const CDrumEvent e = Event(513, 3, 999, 81, 1234, 127);
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.constData(), CFile::modeCreate | CFile::modeWrite));
        e.Save(file);
        // With two equal records in the file, the last Load below gets the same values whether or
        // not the refused one moved the file position.
        e.Save(file);
        file.Close();
    }
    EXPECT_EQ(ReadAll(QString::fromUtf8(path)).size(), 2 * CDrumEvent::kRecordSize);
    CFile file;
    ASSERT_TRUE(file.Open(path.constData(), CFile::modeRead));
    CDrumEvent back;
    back.Load(file, 2);
    EXPECT_EQ(back, CDrumEvent()) << "a newer file version is not read";
    back.Load(file, 1);
    EXPECT_EQ(back, e);
}

TEST(DrumData, NamesScansAndTexts)
{
    CDrumData d;
    d.SetNameFromFile("Latin.Groove.vqd");
    // The name ends at the first dot, not at the extension, so "Groove" is lost as well.
    EXPECT_STREQ(d.GetName(), "Latin");
    // Measures are stored from zero and shown from one: 0 reads as 1, and 4 to 11 as 5 - 12. An
    // open end is shown as dots.
    EXPECT_STREQ(d.ToString(), "  1 - ...\tLatin");
    d.m_nFirstMeasure = 4;
    d.m_nLastMeasure = 11;
    EXPECT_STREQ(d.ToString(), "  5 - 12 \tLatin");
    EXPECT_STREQ(GetDTStyleName(0), "Rock");
    EXPECT_STREQ(GetDTStyleName(23), "Waltz");
    EXPECT_STREQ(GetDTStyleName(24), "Unknown");

    // Two measures: score measure 4 of an entry from 1 plays pattern measure 1.
    d.AddEvent(Event(0, 0, 0, 36));
    d.AddEvent(Event(1, 0, 0, 38));
    d.AddEvent(Event(1, 2, 0, 42));
    d.m_nFirstMeasure = 1;
    // Measure 4 lies 3 after the entry's first measure, and 3 modulo the 2 pattern measures is 1.
    // The scan then returns just the events of pattern measure 1, so key 36 is passed over.
    d.InitScan(4);
    const CDrumEvent* p = d.GetNext();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nKey, 38);
    ASSERT_NE(p = d.GetNext(), nullptr);
    EXPECT_EQ(p->m_nKey, 42);
    EXPECT_EQ(d.GetNext(), nullptr);
    d.SetMeasuresNumber(1);
    EXPECT_EQ(d.m_nMeasures, 2) << "never lowered";
    // Remove clears the name along with the events.
    d.Remove();
    EXPECT_FALSE(d.IsUsefull());
    EXPECT_STREQ(d.GetName(), "");
}

} // namespace
} // namespace vq
