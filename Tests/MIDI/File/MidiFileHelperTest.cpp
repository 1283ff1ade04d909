/*
 * Checks a byte buffer that keeps a length, a larger capacity and one position shared by its reads
 * and writes. The memory tests fill a buffer empty, from copied bytes or over bytes left in place,
 * act on it, then compare contents, length and position, since a call may answer correctly and
 * still leave the position wrong. Case tables carry the expected bytes, so a new case is one more
 * row. The file tests save and read real files in a temporary folder that belongs to the one test
 * running.
 */
#include "MIDI/File/MidiFileHelper.h"

#include "Support/FileFixture.h"
#include "Support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <utility>
#include <vector>

namespace vq {
namespace {

// Copies from the first byte to the length, wherever the position stands. An empty buffer with
// null data gives an empty vector.
std::vector<uint8_t> Bytes(const CMidiFileHelper& buffer)
{
    return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetLength());
}

// The buffer has to own a copy: callers pass braced lists, whose vector is gone by the next
// statement.
CMidiFileHelper Over(const std::vector<uint8_t>& bytes)
{
    return CMidiFileHelper(static_cast<int>(bytes.size()), bytes.data());
}

// A full buffer doubles: the third byte takes the capacity from 2 to 4, the fourth fits, the fifth
// takes it to 8 and the ninth to 16. Length and position count the bytes written, not the
// capacity.
TEST(MidiFileHelperSpace, WritingGrowsByDoublingFromOneByte)
{
    CMidiFileHelper buffer(0, nullptr);
    EXPECT_EQ(buffer.GetData(), nullptr);
    const int expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(buffer.WriteBytes(1, reinterpret_cast<const uint8_t*>("x")));
        EXPECT_EQ(buffer.GetCapacity(), expected[i]) << "after byte " << i + 1;
        EXPECT_EQ(buffer.GetLength(), i + 1);
        EXPECT_EQ(buffer.GetOffset(), i + 1);
    }
}

TEST(MidiFileHelperSpace, ShrinksOnlyBelowHalfTheAllocation)
{
    struct Case
    {
        int nNewLength;
        int nCapacity;
    };
    // From 100 bytes, 50 is exactly half and keeps the allocation, while 49 is below half and
    // shrinks to fit. Growing takes the larger of double and the length asked for: 101 gives 200,
    // 250 gives 250.
    const Case cases[] = {{60, 100}, {50, 100}, {49, 49}, {100, 100}, {101, 200}, {250, 250}, {0, 0}};
    for (const Case& c : cases) {
        std::vector<uint8_t> data(100);
        for (int i = 0; i < 100; ++i)
            data[size_t(i)] = uint8_t(i);
        CMidiFileHelper buffer = Over(data);
        // Position 80 lies inside some of the new lengths and past others, so both outcomes are
        // seen: at 60 it is clamped to 60, at 250 it stays 80.
        buffer.SetOffset(80);
        const uint8_t* pBefore = buffer.GetData();
        ASSERT_TRUE(buffer.Realloc(c.nNewLength));
        EXPECT_EQ(buffer.GetLength(), c.nNewLength) << c.nNewLength;
        EXPECT_EQ(buffer.GetCapacity(), c.nCapacity) << c.nNewLength;
        // The address may stay the same only where the capacity stays 100; a pointer taken from
        // GetData before a resize cannot be relied on after it.
        EXPECT_EQ(buffer.GetData() == pBefore, c.nCapacity == 100) << c.nNewLength;
        // The kept data survives a new allocation; a position past the new end is clamped to it.
        EXPECT_EQ(buffer.GetOffset(), std::min(80, c.nNewLength)) << c.nNewLength;
        for (int i = 0; i < std::min(100, c.nNewLength); ++i)
            ASSERT_EQ(buffer.GetData()[i], uint8_t(i)) << c.nNewLength << " at " << i;
        if (c.nNewLength > 100) {
            EXPECT_EQ(buffer.GetData()[100], 0) << "grown bytes read as zero";
        }
    }
}

// Room is counted from the position, not from the end: 3 + 1 fits in the 4 bytes there are, 3 + 5
// makes the length 8. The position itself stays, so whoever fills the space must move it.
TEST(MidiFileHelperSpace, SpaceAfterPointerGrowsFromThePosition)
{
    CMidiFileHelper buffer = Over({1, 2, 3, 4});
    buffer.SetOffset(3);
    EXPECT_TRUE(buffer.SpaceAfterPointer(1));
    EXPECT_EQ(buffer.GetLength(), 4);
    EXPECT_TRUE(buffer.SpaceAfterPointer(5));
    EXPECT_EQ(buffer.GetLength(), 8);
    EXPECT_EQ(buffer.GetOffset(), 3);
}

TEST(MidiFileHelperIntegers, WritesEachByteOrder)
{
    struct Case
    {
        const char* pszName;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        bool (*write)(CMidiFileHelper&);
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"Motorola dword 6", [](CMidiFileHelper& b) { return b.WriteDWORDAsMotorola(6); }, {0, 0, 0, 6}},
        {"Intel dword 6", [](CMidiFileHelper& b) { return b.WriteDWORDAsIntel(6); }, {6, 0, 0, 0}},
        {"Motorola dword",
         [](CMidiFileHelper& b) { return b.WriteDWORDAsMotorola(0x12345678); },
         {0x12, 0x34, 0x56, 0x78}},
        {"Intel dword", [](CMidiFileHelper& b) { return b.WriteDWORDAsIntel(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        {"Motorola word", [](CMidiFileHelper& b) { return b.WriteWORDAsMotorola(0x01E0); }, {0x01, 0xE0}},
        {"Intel word", [](CMidiFileHelper& b) { return b.WriteWORDAsIntel(0x01E0); }, {0xE0, 0x01}},
        {"string", [](CMidiFileHelper& b) { return b.WriteString("MTrk"); }, {'M', 'T', 'r', 'k'}},
    };
    for (const Case& c : cases) {
        CMidiFileHelper buffer(0, nullptr);
        ASSERT_TRUE(c.write(buffer)) << c.pszName;
        EXPECT_EQ(Bytes(buffer), c.bytes) << c.pszName;
        EXPECT_EQ(buffer.GetOffset(), int(c.bytes.size())) << c.pszName;
    }
}

// At position 4 of 6 bytes, a dword overwrites the last two and adds two more, so the length
// becomes 8 and not 10. Reading the same four bytes in the other order gives 0x04030201, which
// shows that the order belongs to the call and not to the buffer.
TEST(MidiFileHelperIntegers, OverwritesInsideAndGrowsPastTheEnd)
{
    CMidiFileHelper buffer = Over({9, 9, 9, 9, 9, 9});
    buffer.SetOffset(4);
    buffer.WriteDWORDAsMotorola(0x01020304);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{9, 9, 9, 9, 1, 2, 3, 4}));
    buffer.SetOffset(4);
    EXPECT_EQ(buffer.ReadIntelDWORD(), 0x04030201);
    EXPECT_EQ(buffer.GetOffset(), 8);
}

// Bytes read in place are the caller's: reads see them where they stand, and the first write,
// inside them or past their end, goes to a copy of the buffer's own.
TEST(MidiFileHelperInPlace, ReadsTheBytesWhereTheyStandAndWritesToACopy)
{
    // Where a word is written, and the bytes it leaves: inside, across the end, at the end.
    const std::pair<int, std::vector<uint8_t>> cases[] = {
        {1, {9, 7, 8, 3, 5, 6}}, {5, {9, 1, 2, 3, 5, 7, 8}}, {6, {9, 1, 2, 3, 5, 6, 7, 8}}};
    for (const auto& [nOffset, written] : cases) {
        std::vector<uint8_t> source = {9, 1, 2, 3, 5, 6};
        const std::vector<uint8_t> original = source;
        // The source is declared before the buffer and so outlives it, which reading in place
        // requires.
        CMidiFileHelper buffer(CMidiFileHelper::InPlace{}, static_cast<int>(source.size()), source.data());
        EXPECT_EQ(buffer.GetData(), source.data()) << "at " << nOffset;
        uint8_t read[2] = {};
        ASSERT_TRUE(buffer.ReadBytes(2, read)) << "at " << nOffset;
        EXPECT_EQ(read[1], 1) << "at " << nOffset;
        buffer.SetOffset(nOffset);
        ASSERT_TRUE(buffer.WriteWORDAsMotorola(0x0708)) << "at " << nOffset;
        EXPECT_EQ(source, original) << "at " << nOffset;
        EXPECT_EQ(Bytes(buffer), written) << "at " << nOffset;
        EXPECT_EQ(buffer.GetOffset(), nOffset + 2) << "at " << nOffset;
    }
    // Without bytes to read, it is what the copying buffer is: n zero bytes.
    CMidiFileHelper zeros(CMidiFileHelper::InPlace{}, 3, nullptr);
    EXPECT_EQ(Bytes(zeros), (std::vector<uint8_t>{0, 0, 0}));
}

// From position 2 of five bytes three are left, so anything asking for four fails. A dword that
// could not be read answers 0, as a stored zero would; the unmoved position tells the two apart. A
// count equal to what is left succeeds, and a negative one is refused.
TEST(MidiFileHelperIntegers, ShortReadsAnswerNothingAndKeepThePosition)
{
    CMidiFileHelper buffer = Over({'a', 'b', 'c', 'd', 'e'});
    buffer.SetOffset(2);
    EXPECT_EQ(buffer.ReadIntelDWORD(), 0);
    EXPECT_EQ(buffer.GetOffset(), 2);
    EXPECT_EQ(CString(buffer.ReadString(4)), CString());
    EXPECT_EQ(buffer.GetOffset(), 2);
    uint8_t dest[4] = {};
    EXPECT_FALSE(buffer.ReadBytes(4, dest));
    EXPECT_FALSE(buffer.ReadBytes(-1, dest));
    EXPECT_EQ(buffer.GetOffset(), 2);
    EXPECT_EQ(CString(buffer.ReadString(3)), CString("cde"));
    EXPECT_EQ(buffer.GetOffset(), 5);
    EXPECT_EQ(CString(buffer.ReadString(0)), CString());
}

// A header is a four-byte tag and a length with its high byte first: 0, 0, 1, 2 is 1 * 256 + 2 =
// 258. The length is handed back as it stands, even though no 258 bytes follow here, so the caller
// must hold it against what is left. On failure neither the length variable nor the position
// changes.
TEST(MidiFileHelperFraming, ReadsAChunkHeaderOnlyWhenWholeAndMatching)
{
    struct Case
    {
        const char* pszName;
        std::vector<uint8_t> bytes;
        uint32_t nTag;
        bool bRead;
        int nLength;
    };
    const Case cases[] = {
        {"header", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}, CMidiFileHelper::kHeaderTag, true, 6},
        {"track", {'M', 'T', 'r', 'k', 0, 0, 1, 2}, CMidiFileHelper::kTrackTag, true, 258},
        {"7 bytes", {'M', 'T', 'h', 'd', 0, 0, 0}, CMidiFileHelper::kHeaderTag, false, -1},
        {"other tag", {'M', 'T', 'r', 'k', 0, 0, 0, 6}, CMidiFileHelper::kHeaderTag, false, -1},
        {"empty", {}, CMidiFileHelper::kHeaderTag, false, -1},
    };
    for (const Case& c : cases) {
        CMidiFileHelper buffer = Over(c.bytes);
        int nLength = -1;
        EXPECT_EQ(buffer.ReadChunkHeader(c.nTag, nLength), c.bRead) << c.pszName;
        EXPECT_EQ(nLength, c.nLength) << c.pszName;
        EXPECT_EQ(buffer.GetOffset(), c.bRead ? 8 : 0) << c.pszName;
    }
}

// Each byte holds seven bits, highest group first, with the top bit set on all but the last. So
// 128 is 1 * 128 + 0, written 0x81 0x00. The cases stand at the edges where the size changes:
// 0x1FFFFF is the last value of three bytes, 0x200000 the first of four.
TEST(MidiFileHelperFraming, VariableLengthQuantitiesBothWays)
{
    struct Case
    {
        int64_t v;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        CMidiFileHelper buffer(0, nullptr);
        ASSERT_TRUE(buffer.WriteVariableLength(c.v));
        EXPECT_EQ(Bytes(buffer), c.bytes) << c.v;
        buffer.SetOffset(0);
        EXPECT_EQ(buffer.ReadVariableLength(), c.v) << c.v;
        EXPECT_EQ(buffer.GetOffset(), int(c.bytes.size())) << c.v;
    }
}

// Four bytes are all a reader takes: a larger quantity is refused, not written in five.
TEST(MidiFileHelperFraming, RefusesAQuantityBeyondFourBytes)
{
    // 0x10000000 needs a 29th bit, one more than four groups of seven hold. The length of 0 below
    // shows that nothing was written before the refusal.
    for (const int64_t v : {int64_t{0x10000000}, int64_t{0x7FFFFFFFFFFFFFFF}}) {
        CMidiFileHelper buffer(0, nullptr);
        EXPECT_FALSE(buffer.WriteVariableLength(v)) << v;
        EXPECT_EQ(buffer.GetLength(), 0) << v;
        EXPECT_FALSE(buffer.GetError().IsEmpty()) << v;
    }
}

// Only the low seven bits are written, with the top bit clear: -1 leaves 0x7F and -128 leaves
// 0x00. The sign is lost, as these bytes are also those of 127 and 0.
TEST(MidiFileHelperFraming, WritesANegativeQuantityAsOneByte)
{
    CMidiFileHelper buffer(0, nullptr);
    buffer.WriteVariableLength(-1);
    buffer.WriteVariableLength(-128);
    EXPECT_EQ(Bytes(buffer), (std::vector<uint8_t>{0x7F, 0x00}));
}

// A quantity ends at a byte whose top bit is clear; here the fourth still has it set, or the data
// stops first. No quantity is negative, so -1 cannot be mistaken for one, and the position goes
// back to the first byte.
TEST(MidiFileHelperFraming, UnendedQuantitiesAnswerMinusOneInPlace)
{
    struct Case
    {
        const char* pszName;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"five bytes", {0x81, 0x80, 0x80, 0x80, 0x00}},
        {"cut by the end", {0x81, 0x80}},
        {"nothing left", {}},
    };
    for (const Case& c : cases) {
        CMidiFileHelper buffer = Over(c.bytes);
        EXPECT_EQ(buffer.ReadVariableLength(), -1) << c.pszName;
        EXPECT_EQ(buffer.GetOffset(), 0) << c.pszName;
    }
}

// Each test gets a fixture of its own, and the folder goes with it along with its files. Path only
// builds a name and creates nothing, which the missing-file test relies on.
class MidiFileHelperFiles : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    CString Path(const char* pszName) const { return CString(m_dir.filePath(QString::fromUtf8(pszName))); }
};

TEST_F(MidiFileHelperFiles, SavesTruncatingOrAppendingAndReadsBack)
{
    ASSERT_TRUE(m_dir.isValid());
    const CString path = Path("song.mid");
    // The old contents are longer than the 8 bytes saved over them, so a save that did not
    // truncate would leave a tail behind.
    ASSERT_TRUE(test::WriteFile(QString::fromUtf8(path.GetString()), "old contents, longer"));
    CMidiFileHelper writer(path);
    writer.WriteString("MThd");
    writer.WriteDWORDAsMotorola(6);
    ASSERT_TRUE(writer.SaveFile(true));
    // The second save appends the same 8 bytes again: a save writes the whole buffer, although the
    // position already stands at its end.
    ASSERT_TRUE(writer.SaveFile(false));

    CMidiFileHelper reader(path);
    ASSERT_TRUE(reader.ReadFile());
    const std::vector<uint8_t> once = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    std::vector<uint8_t> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Bytes(reader), twice);
    EXPECT_EQ(reader.GetOffset(), 0);
    int nLength = 0;
    EXPECT_TRUE(reader.ReadChunkHeader(CMidiFileHelper::kHeaderTag, nLength));
    EXPECT_EQ(nLength, 6);
}

// A disk that fills up halfway: the save answers false and the old file stays whole, whether it
// was to be replaced or appended to.
TEST_F(MidiFileHelperFiles, ASaveCutShortFailsAndKeepsTheOldFile)
{
    ASSERT_TRUE(m_dir.isValid());
    for (const bool bTruncate : {true, false}) {
        const CString path = Path(bTruncate ? "replaced.mid" : "appended.mid");
        const QByteArray old(40, 'o');
        ASSERT_TRUE(test::WriteFile(QString::fromUtf8(path.GetString()), old));
        CMidiFileHelper writer(path);
        // 4096 bytes against a limit of 1024, so the write fails partway and not at its start.
        const std::vector<uint8_t> data(4096, 0x42);
        writer.WriteBytes(static_cast<int>(data.size()), data.data());
        {
            // The limit covers the save alone; the block ends before the file is read back.
            const test::ScopedFileSizeLimit limit(1024);
            EXPECT_FALSE(writer.SaveFile(bTruncate)) << bTruncate;
        }
        QFile file(QString::fromUtf8(path.GetString()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        if (bTruncate)
            EXPECT_EQ(now, old);
        else
            EXPECT_TRUE(now.startsWith(old));
        // Both rounds share the folder, so the second also finds the first round's file. Hidden
        // files are counted because a temporary one could have a name starting with a dot.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), bTruncate ? 1 : 2)
            << "no temporary sibling is left";
    }
}

TEST_F(MidiFileHelperFiles, AMissingFileIsFalse)
{
    CMidiFileHelper reader(Path("missing.mid"));
    EXPECT_FALSE(reader.ReadFile());
    EXPECT_EQ(reader.GetLength(), 0);
    CMidiFileHelper writer(Path("no/such/folder/out.mid"));
    EXPECT_FALSE(writer.SaveFile(true));
}

// An error is set by string id or by text, and the later call replaces the earlier. The suffix on
// 312u makes the argument an unsigned id.
TEST(MidiFileHelperErrors, SetsTheTextOfAStringId)
{
    CMidiFileHelper buffer(0, nullptr);
    EXPECT_TRUE(buffer.GetError().IsEmpty());
    buffer.SetError(312u);
    EXPECT_EQ(buffer.GetError(), CString("Unexpected end of MIDI file"));
    buffer.SetError(CString("own text"));
    EXPECT_EQ(buffer.GetError(), CString("own text"));
}

} // namespace
} // namespace vq
