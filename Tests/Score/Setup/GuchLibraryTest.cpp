/*
 * Checks a guitar chord library as a file format, as an editable list and as built-in data. Most
 * file tests build the bytes by hand from a 12-byte header and raw records, write them into a
 * temporary folder and load them, so the expected layout does not depend on the library's own
 * writer. Message boxes are caught in a static list, which lets a test tell a refused file from a
 * silent failure. The remaining tests fill libraries in memory, and the last one computes the
 * pitches of the built-in records and compares them with the tones their labels allow.
 */
#include "Score/Setup/GuchLibrary.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Support/FileFixture.h"
#include "Support/FileSizeLimit.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vq {
namespace {

// Records the message boxes shown while it lives.
class ScopedMessageBoxes
{
public:
    ScopedMessageBoxes()
    {
        // The list is static and outlives each object, so texts left by an earlier scope must go
        // before counting starts.
        Texts().clear();
        // The presenter is a lambda without captures and cannot reach a member of this object,
        // which is why the texts live in a static list.
        AfxSetMessageBoxPresenter([](const char* lpszText, const char*, unsigned int) {
            Texts().push_back(QByteArray(lpszText));
            return 1;
        });
    }
    // The presenter is reset to null, not to the one before. An inner object would therefore end
    // the recording of an outer one, so use one at a time.
    ~ScopedMessageBoxes() { AfxSetMessageBoxPresenter(nullptr); }
    static std::vector<QByteArray>& Texts()
    {
        static std::vector<QByteArray> texts;
        return texts;
    }
};

// Builds a record from its label. In root the low three bits are the letter, with 1 for C, and
// 0x40 and 0x80 mean sharp and flat: 0x41 is C sharp, 0x82 is D flat. Each strncpy stops one byte
// before the end of its field; tests that need a field filled to its last byte use memcpy instead.
CGuitarChunkData Chord(unsigned char root, const char* kind = "", const char* degree = "", const char* addition = "")
{
    CGuitarChunkData r;
    r.root = root;
    std::strncpy(r.kind, kind, sizeof r.kind - 1);
    std::strncpy(r.degree, degree, sizeof r.degree - 1);
    std::strncpy(r.addition, addition, sizeof r.addition - 1);
    r.layout = 0x65;
    r.position = 0x01;
    return r;
}

// Writes the low byte first on any host, so 3 becomes 03 00 00 00.
QByteArray Int32(qint32 n)
{
    char b[4];
    qToLittleEndian(n, b);
    return QByteArray(b, 4);
}

// Gives the 12 bytes in front of the records. Exactly four bytes are taken from magic, so it must
// have at least four characters.
QByteArray Header(const char* magic, qint32 version, qint32 count)
{
    return QByteArray(magic, 4) + Int32(version) + Int32(count);
}

QByteArray RecordBytes(const CGuitarChunkData& r)
{
    return QByteArray(reinterpret_cast<const char*>(&r), sizeof r); // tests run little-endian
}

class GuchLibraryFile : public ::testing::Test
{
protected:
    QString Path(const char* name = "lib.GCL") const { return m_dir.filePath(QString::fromUtf8(name)); }
    // Returns what Load returns: the record count, or -1 for a refused file. Each call overwrites
    // the same default file. The write is checked with EXPECT because the ASSERT macros only work
    // in functions that return void.
    int LoadBytes(CGuchLibrary& lib, const QByteArray& bytes)
    {
        EXPECT_TRUE(test::WriteFile(Path(), bytes));
        return lib.Load(Path().toUtf8().constData());
    }
    QTemporaryDir m_dir;
};

TEST_F(GuchLibraryFile, ReadsVersionThreeAndTreatsShortFilesAsEmpty)
{
    const CGuitarChunkData c = Chord(1), d = Chord(2, "m");
    CGuchLibrary lib;
    // Load returns the number of records read, here 2 from 12 + 2 * 56 = 124 bytes.
    ASSERT_EQ(LoadBytes(lib, Header("glib", 3, 2) + RecordBytes(c) + RecordBytes(d)), 2);
    EXPECT_EQ(std::memcmp(&lib[0], &c, 56), 0);
    EXPECT_EQ(std::memcmp(&lib[1], &d, 56), 0);

    const QByteArray twoRecords = RecordBytes(c) + RecordBytes(d);
    // Counts the bytes cannot hold, hostile ones included, leave an empty library and
    // allocate nothing.
    for (const qint32 count : {2, 0x7fffffff, -1, 0}) {
        CGuchLibrary empty;
        // One record is present beforehand, so an empty result shows that loading dropped the old
        // content. A refused file, in contrast, leaves the library as it was.
        empty.Add(&c);
        // Two records need 112 bytes and only 100 follow the header. The count 0x7fffffff would
        // also overflow 32 bits once multiplied by the record size. The result is 0, not -1: the
        // file is accepted as an empty library.
        EXPECT_EQ(LoadBytes(empty, Header("glib", 3, count) + twoRecords.left(100)), 0) << count;
        EXPECT_EQ(empty.GetSize(), 0) << count;
        EXPECT_EQ(empty.GetData(), nullptr) << count;
        // Version 1 needs still more room, because 14 extra bytes stand before the first record.
        EXPECT_EQ(LoadBytes(empty, Header("glib", 1, count) + QByteArray(100, 0)), 0) << count;
        EXPECT_EQ(empty.GetSize(), 0) << count;
    }
}

// A wrong magic or a version outside 0 to 3 gives -1 and one message box. A file shorter than the
// header, or one that does not exist, gives -1 without a box.
TEST_F(GuchLibraryFile, RefusesForeignFilesWithMessage161AndKeepsTheLibrary)
{
    const CGuitarChunkData c = Chord(1);
    struct Case
    {
        QByteArray bytes;
        int boxes;
    } cases[] = {
        {Header("glic", 3, 0), 1},
        {Header("glib", 4, 0), 1},
        {Header("glib", -1, 0), 1},
        {QByteArray("glib\3\0\0\0\0\0\0", 11), 0}, // too short: silent
    };
    for (const Case& cs : cases) {
        ScopedMessageBoxes boxes;
        CGuchLibrary lib;
        lib.Add(&c);
        EXPECT_EQ(LoadBytes(lib, cs.bytes), -1);
        EXPECT_EQ(lib.GetSize(), 1);
        // ASSERT rather than EXPECT, because the next step indexes the first text and needs it to
        // exist.
        ASSERT_EQ(int(ScopedMessageBoxes::Texts().size()), cs.boxes);
        if (cs.boxes) {
            EXPECT_TRUE(ScopedMessageBoxes::Texts()[0].startsWith("This is not guitar chord library"));
        }
    }
    ScopedMessageBoxes boxes;
    CGuchLibrary lib;
    EXPECT_EQ(lib.Load(Path("missing").toUtf8().constData()), -1);
    EXPECT_TRUE(ScopedMessageBoxes::Texts().empty());
}

TEST_F(GuchLibraryFile, OlderVersionsSkipTheirPrefixAndVersionsBelowTwoLowerBarres)
{
    CGuitarChunkData c = Chord(1);
    // Bits 8 to 11 of a string word hold the number that old versions stored one too high for a
    // barre; here it is 3. The 5 in bits 12 to 15 fills the neighbouring bits.
    c.strings[1] = CGuitarChunkData::kBarreStart | (3 << 8) | (5 << 12);
    c.strings[2] = 0x0300; // no barre start: untouched
    // Were the 14 bytes read as part of the record, its root would be 'x' (0x78) and not 1, which
    // the root check below would show.
    const QByteArray old = QByteArray(14, 'x') + RecordBytes(c);
    // Versions 0 and 1 turn 3 into 2, while version 2 has the prefix but keeps 3.
    for (const auto& [version, fret] : {std::pair{0, 2}, {1, 2}, {2, 3}}) {
        CGuchLibrary lib;
        ASSERT_EQ(LoadBytes(lib, Header("glib", version, 1) + old), 1) << version;
        EXPECT_EQ((lib[0].strings[1] >> 8) & 0x0f, fret) << version;
        EXPECT_EQ(lib[0].strings[2], 0x0300) << version;
        EXPECT_EQ(lib[0].root, 1) << version;
    }
}

TEST_F(GuchLibraryFile, SavesByteIdenticallyAndKeepsTheOldFileWhenSavingFails)
{
    CGuchLibrary lib;
    CGuitarChunkData a = Chord(0x41, "maj", "7", "(b5)"), b = Chord(7);
    // A word with four different digits would show a swapped byte order in the saved file.
    a.strings[0] = 0x1234;
    lib.Add(&a);
    lib.Add(&b);
    const QByteArray path = Path().toUtf8();
    ASSERT_EQ(lib.Save(path.constData()), 0);
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    EXPECT_EQ(saved, Header("glib", 3, 2) + RecordBytes(a) + RecordBytes(b));

    CGuchLibrary back;
    ASSERT_EQ(back.Load(path.constData()), 2);
    // Saving what was just loaded must give the same bytes, so a load and save cycle loses
    // nothing.
    ASSERT_EQ(back.Save(Path("again").toUtf8().constData()), 0);
    QFile again(Path("again"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), saved);

    // A save that fails halfway leaves the old file and the library as they were.
    const QString oldPath = Path("VelzaQuorn.GCL");
    ASSERT_TRUE(test::WriteFile(oldPath, "old"));
    {
        // The full file takes 124 bytes, so a limit of 40 stops the write inside the first record.
        // The block lifts the limit again before the checks run.
        test::ScopedFileSizeLimit limit(40);
        EXPECT_EQ(back.Save(oldPath.toUtf8().constData()), -1);
    }
    QFile oldFile(oldPath);
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(oldFile.readAll(), QByteArray("old"));
    EXPECT_EQ(back.GetSize(), 2);
    // The three files are lib.GCL, again and VelzaQuorn.GCL. A fourth would be a leftover of the
    // failed save.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 3) << "no temporary file is left";

    // A folder that takes no new file.
    const QString dir = m_dir.filePath("ro");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString roPath = dir + "/VelzaQuorn.GCL";
    ASSERT_TRUE(test::WriteFile(roPath, "old"));
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    // Permission bits do not stop a privileged user. The probe finds out whether the folder really
    // refuses new files, and the save is only tried when it does.
    const bool bEnforced = !QFile(dir + "/probe").open(QIODevice::WriteOnly);
    if (bEnforced) {
        EXPECT_EQ(back.Save(roPath.toUtf8().constData()), -1);
    }
    // The folder needs its write permission back, or the temporary directory could not delete the
    // file inside it.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile roFile(roPath);
    ASSERT_TRUE(roFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(roFile.readAll(), QByteArray("old"));
}

TEST_F(GuchLibraryFile, TheUsersLibraryFallsBackToTheDefaultOnlyWhenUnreadable)
{
    // Points the user's data folder into the temporary directory, so the test neither reads nor
    // replaces a real library of the person running it.
    test::ScopedEnvironment data("XDG_DATA_HOME", m_dir.path().toUtf8().constData());
    CString strUser;
    ASSERT_GT(CGuchLibrary::GenerateLibFileName(strUser), 0);
    const QString user = QString::fromUtf8(strUser.GetString());
    ASSERT_TRUE(user.startsWith(m_dir.path()) && user.endsWith("/VelzaQuorn.GCL"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(user).path()));

    CGuchLibrary builtIn;
    // The size of the built-in library is measured, not written down, so adding chords to it does
    // not break the cases below.
    const int nDefault = builtIn.LoadDefaultLibrary();
    const CGuitarChunkData c = Chord(1);
    // A short version 3 file counts as readable: it loads as an empty library, and 0 records do
    // not trigger the fallback. Only a missing or a foreign file leads to the default, and only
    // the foreign one shows a box.
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int count;
        int boxes;
    } cases[] = {
        {"missing", QByteArray(), nDefault, 0},
        {"foreign", Header("gli!", 3, 0), nDefault, 1},
        {"short version 3", Header("glib", 3, 2) + RecordBytes(c), 0, 0},
        {"good", Header("glib", 3, 1) + RecordBytes(c), 1, 0},
    };
    for (const Case& cs : cases) {
        QFile::remove(user);
        // Empty bytes stand for no file at all, not for a file of length zero. The remove above
        // takes away the file of the previous case.
        if (!cs.bytes.isEmpty()) {
            ASSERT_TRUE(test::WriteFile(user, cs.bytes));
        }
        ScopedMessageBoxes boxes;
        CGuchLibrary lib;
        EXPECT_EQ(lib.LoadLibraryA(), cs.count) << cs.what;
        EXPECT_EQ(lib.GetSize(), cs.count) << cs.what;
        EXPECT_EQ(int(ScopedMessageBoxes::Texts().size()), cs.boxes) << cs.what;
    }
}

// Comparison gives -1, 0 or 1. An empty kind, "M" and "maj" are equal as long as no degree
// follows; with a 7 they part, since C7 and Cmaj7 are different chords.
TEST(GuchLibrary, ComparesLabelsByRootKindDegreeAdditionAndBass)
{
    const CGuitarChunkData c = Chord(1), cMaj = Chord(1, "maj"), cM = Chord(1, "M"), d = Chord(2);
    const CGuitarChunkData cSharp = Chord(0x41), dFlat = Chord(0x82);
    EXPECT_EQ(CGuchLibrary::CompareLabels(&c, &cMaj), 0);
    EXPECT_EQ(CGuchLibrary::CompareLabels(&cM, &cMaj), 0);
    const CGuitarChunkData c7 = Chord(1, "", "7"), cMaj7 = Chord(1, "maj", "7");
    EXPECT_NE(CGuchLibrary::CompareLabels(&c7, &cMaj7), 0);
    // The accidental weighs more than the letter: C, D, C sharp, D flat is the expected order,
    // which is also the numeric order 0x01, 0x02, 0x41, 0x82.
    EXPECT_EQ(CGuchLibrary::CompareLabels(&c, &d), -1);
    EXPECT_EQ(CGuchLibrary::CompareLabels(&d, &cSharp), -1);
    EXPECT_EQ(CGuchLibrary::CompareLabels(&cSharp, &dFlat), -1);
    EXPECT_EQ(CGuchLibrary::CompareLabels(&dFlat, &cSharp), 1);
    EXPECT_EQ(CompareRoots(0x82, 0x41), 1);
    // Letter case in the addition makes no difference.
    const CGuitarChunkData sus = Chord(1, "", "", "SUS"), susLower = Chord(1, "", "", "sus");
    EXPECT_EQ(CGuchLibrary::CompareLabels(&sus, &susLower), 0);
    // A null pointer sorts after a chord, and two null pointers are equal.
    EXPECT_EQ(CGuchLibrary::CompareLabels(nullptr, &c), 1);
    EXPECT_EQ(CGuchLibrary::CompareLabels(&c, nullptr), -1);
    EXPECT_EQ(CGuchLibrary::CompareLabels(nullptr, nullptr), 0);

    // Fields filled to their end, as a file may hold them, are read only within the field.
    CGuitarChunkData full = Chord(1), fullToo = Chord(1);
    std::memcpy(full.kind, "majX", 4);
    std::memcpy(fullToo.kind, "majX", 4);
    // Six characters leave no room for a terminating zero. The two degrees differ only in the last
    // one, so the comparison must reach it and then stop.
    std::memcpy(full.degree, "123456", 6);
    std::memcpy(fullToo.degree, "123457", 6);
    EXPECT_EQ(CGuchLibrary::CompareLabels(&full, &fullToo), -1);
    std::memcpy(fullToo.degree, "123456", 6);
    EXPECT_EQ(CGuchLibrary::CompareLabels(&full, &fullToo), 0);
}

// The five records are C at fret 4, C at fret 3, D, C at fret 2 and C at fret 1. The C group is
// split by the D, so grouping cannot rely on neighbouring records.
TEST(GuchLibrary, GroupsFretboardsAndSortsThePrimaryFirst)
{
    CGuchLibrary lib;
    const CGuitarChunkData d = Chord(2);
    for (int i = 0; i < 4; ++i) {
        CGuitarChunkData c = Chord(1);
        c.position = static_cast<unsigned char>(4 - i);
        lib.Add(&c);
        if (i == 1)
            lib.Add(&d);
    }
    // CountFretboards takes a library index and replaces it with the position inside the label's
    // group: 3 becomes 2. An index past the end gives a count of 0 and the position -1.
    int index = 3; // the third C in library order
    EXPECT_EQ(lib.CountFretboards(index), 4);
    EXPECT_EQ(index, 2);
    index = 2;
    EXPECT_EQ(lib.CountFretboards(index), 1);
    EXPECT_EQ(index, 0);
    index = 5;
    EXPECT_EQ(lib.CountFretboards(index), 0);
    EXPECT_EQ(index, -1);

    // Returns the group size, marks record 1 and leaves the others unmarked. An index outside the
    // library returns 0.
    EXPECT_EQ(lib.SetPrimaryFretboard(1), 4);
    EXPECT_EQ(lib.SetPrimaryFretboard(9), 0);
    for (int i = 0; i < lib.GetSize(); ++i)
        EXPECT_EQ(lib[i].IsPrimary(), i == 1) << i;
    // A copy, not a reference, because Sort moves the records.
    const CGuitarChunkData primary = lib[1];
    lib.Sort();
    // The order is now the primary C at fret 3, then C at frets 1, 2 and 4, then D. Within a label
    // the primary comes first and the rest go by first fret.
    EXPECT_EQ(std::memcmp(&lib[0], &primary, 56), 0);
    EXPECT_EQ(lib[1].GetFirstFret(), 1);
    EXPECT_EQ(lib[3].GetFirstFret(), 4);
    EXPECT_EQ(lib[4].root, 2);

    CGuitarChunkData probe = lib[3];
    probe.position |= CGuitarChunkData::kPrimary; // the primary bit does not count
    EXPECT_EQ(lib.FindChord(&probe), 3);
    // The search begins at the given index and includes it, so record 0 with the same label is
    // passed over.
    EXPECT_EQ(lib.FindLabel(&probe, 1), 1);
    EXPECT_EQ(lib.FindLabel(&d, 0), 4);
    EXPECT_EQ(lib.FindLabel(nullptr, 0), -1);
}

TEST(GuchLibrary, AccessesRecordsOnlyInsideTheLibrary)
{
    CGuchLibrary lib;
    const CGuitarChunkData c = Chord(1), d = Chord(2);
    CGuitarChunkData out = Chord(7);
    EXPECT_EQ(lib.GetAt(0, &out), -1);
    // A failed GetAt leaves the caller's record untouched.
    EXPECT_EQ(out.root, 7);
    EXPECT_EQ(lib.InsertAt(0, &c), 0);
    EXPECT_EQ(lib.InsertAt(1, &d), 1) << "the count appends";
    EXPECT_EQ(lib.InsertAt(3, &d), -1);
    EXPECT_EQ(lib.InsertAt(-1, &d), -1);
    // SetAt only replaces existing records. With two of them index 2 is refused, although InsertAt
    // accepts the count as an index.
    EXPECT_EQ(lib.SetAt(2, &c), -1);
    EXPECT_EQ(lib.SetAt(1, &c), 1);
    EXPECT_EQ(lib.GetAt(1, &out), 1);
    EXPECT_EQ(out.root, 1);
    EXPECT_EQ(lib.Add(&d), 2);
    EXPECT_EQ(lib.GetSize(), 3);
}

// Tones above the root that a chord label allows, by kind (long form), degree and addition.
int AllowedTones(const CGuitarChunkData& r)
{
    // A field may be full and have no terminating zero, so strnlen limits the length to the field.
    // An empty kind is not turned into "maj", because their sevenths differ: 10 semitones against
    // 11.
    std::string kind(r.kind, strnlen(r.kind, sizeof r.kind));
    if (kind == "M" || kind == "maj")
        kind = "maj";
    if (kind == "m" || kind == "min")
        kind = "min";
    // The separators keep empty fields in place, so "||sus" and "|7|sus" remain different keys.
    const std::string label = kind + "|" + std::string(r.degree, strnlen(r.degree, sizeof r.degree)) + "|"
                              + std::string(r.addition, strnlen(r.addition, sizeof r.addition));
    // Tones are semitones folded into one octave: a ninth is 2, an eleventh 5, a thirteenth 9. The
    // eleventh chord lists no third, so a voicing that contains one fails.
    static const std::map<std::string, std::vector<int>> tones = {
        {"||", {0, 4, 7}},          {"min||", {0, 3, 7}},
        {"|7|", {0, 4, 7, 10}},     {"min|7|", {0, 3, 7, 10}},
        {"maj|7|", {0, 4, 7, 11}},  {"maj|9|", {0, 4, 7, 11, 2}},
        {"|6|", {0, 4, 7, 9}},      {"min|6|", {0, 3, 7, 9}},
        {"|9|", {0, 4, 7, 10, 2}},  {"min|9|", {0, 3, 7, 10, 2}},
        {"|11|", {0, 7, 10, 2, 5}}, {"|13|", {0, 4, 7, 10, 2, 9}},
        {"dim||", {0, 3, 6}},       {"dim|7|", {0, 3, 6, 9}},
        {"aug||", {0, 4, 8}},       {"||sus", {0, 5, 7}},
        {"|7|sus", {0, 5, 7, 10}},  {"min|7|(b5)", {0, 3, 6, 10}},
        {"|7|(#5)", {0, 4, 8, 10}}, {"||(add9)", {0, 4, 7, 2}},
        {"|7|+", {0, 4, 8, 10}},
    };
    const auto it = tones.find(label);
    int mask = 0;
    if (it != tones.end())
        for (int t : it->second)
            mask |= 1 << t;
    // Bit n stands for n semitones above the root: 0, 3, 7, 10 give 1 + 8 + 128 + 1024 = 1161. An
    // unknown label gives 0.
    return mask;
}

TEST(GuchLibrary, TheBuiltInLibraryIsSortedAndSoundsItsChords)
{
    ScopedMessageBoxes boxes;
    CGuchLibrary lib;
    ASSERT_GT(lib.LoadDefaultLibrary(), 100);
    EXPECT_TRUE(ScopedMessageBoxes::Texts().empty());

    // Sort works in place, so the order before it has to be copied. Equal bytes afterwards prove
    // that the built-in data is stored sorted.
    std::vector<CGuitarChunkData> before(lib.GetData(), lib.GetData() + lib.GetSize());
    lib.Sort();
    EXPECT_EQ(std::memcmp(before.data(), lib.GetData(), before.size() * sizeof(CGuitarChunkData)), 0);

    // MIDI note numbers of the open strings in standard tuning, lowest string first. A record with
    // more than six strings would read past this table.
    static const int kTuning[6] = {40, 45, 50, 55, 59, 64};
    static const int kLetterClass[8] = {0, 0, 2, 4, 5, 7, 9, 11};
    for (int i = 0; i < lib.GetSize(); ++i) {
        const CGuitarChunkData& r = lib[i];
        // A flat adds 11 instead of subtracting 1, so the sum stays positive: D flat is (2 + 11) %
        // 12 = 1.
        const int rootClass = (kLetterClass[r.root & 7] + ((r.root & 0x40) ? 1 : 0) + ((r.root & 0x80) ? 11 : 0)) % 12;
        const int allowed = AllowedTones(r);
        ASSERT_NE(allowed, 0) << "unknown label at " << i;
        int lowest = 1000;
        for (int s = 0; s < r.GetStringCount(); ++s) {
            const int w = r.strings[s];
            if ((w & CGuitarChunkData::kPlayed) == 0)
                continue;
            // The low four bits count from the record's first fret, starting at 1, and 0 is the
            // open string. With first fret 3 a value of 2 means fret 4.
            const int fret = (w & 0x0f) ? r.GetFirstFret() + (w & 0x0f) - 1 : 0;
            const int pitch = kTuning[s] + fret;
            // The open low E string under a C chord gives (40 - 0 + 12) % 12 = 4, the major third,
            // so bit 4 must be set.
            EXPECT_TRUE(allowed & (1 << ((pitch - rootClass + 12) % 12))) << "record " << i << " string " << s;
            // 1000 is higher than a real pitch and means that no string has sounded yet. Strings
            // run from low to high, so the first played one must carry the root.
            if (lowest == 1000) {
                EXPECT_EQ(pitch % 12, rootClass) << "record " << i << ": the bass is the root";
                lowest = pitch;
            }
            EXPECT_GE(pitch, lowest) << "record " << i << ": nothing sounds below the root";
        }
        EXPECT_NE(lowest, 1000) << "record " << i;
        // CountFretboards overwrites its argument, so the loop variable must not be passed.
        int index = i;
        const int group = lib.CountFretboards(index);
        // Each group is examined once, at its first record. Sorting has put the group's records
        // side by side, so they are i to i + group - 1.
        if (index == 0) {
            int primaries = 0;
            for (int j = i; j < i + group && j < lib.GetSize(); ++j)
                primaries += lib[j].IsPrimary();
            EXPECT_LE(primaries, 1) << "group at " << i;
            // A group of several fretboards has exactly one primary, and a single fretboard has
            // none.
            EXPECT_EQ(primaries, group > 1 ? 1 : 0) << "group at " << i;
        }
    }
}

} // namespace
} // namespace vq
