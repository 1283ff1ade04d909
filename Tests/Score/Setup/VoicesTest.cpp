/*
 * Checks the voice table of a score: its built-in contents, merging, and the ways in and out as
 * text, file, stream and binary block. A fresh CVoices already holds the 69 template voices, so
 * the tests change single voices or replace the whole table and compare the result with a fresh
 * one. Text output serves as the yardstick for whether a failed file load left the table
 * untouched.
 */
#include "Score/Setup/Voices.h"

#include "Score/Setup/Resources.h"

#include "Score/File/ZAZSaver.h"
#include "Support/ZAZStreamBuilder.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace vq;

TEST(Voices, ANewTableHoldsTheTemplate)
{
    const CVoices voices;
    ASSERT_EQ(voices.GetCount(), 69);
    EXPECT_EQ(voices.GetInstrumentSet(), 0);
    EXPECT_EQ(voices.GetDrumSet(), 7);
    EXPECT_STREQ(voices.GetVoice(18).name, "Tenor Sax (Bb)");
    EXPECT_STREQ(voices.GetVoice(18).abbreviation, "TenSax");
    EXPECT_EQ(voices.GetVoice(18).transposition, -14);
    EXPECT_EQ(voices.GetVoice(68).program, 118);
}

TEST(Voices, TheTemplateWrittenAsTextIsTheTemplate)
{
    EXPECT_EQ(CVoices().ToText(), std::string(Resources::getInstempDat().GetString()));
}

// The map has one slot for each voice of the other table and receives the index that voice has in
// this one. Voices 0 and 5 were swapped, so the other's voice 0 is found at 5; its voice 1 has a
// changed transposition, matches nothing and goes to the end at 69.
TEST(Voices, MergingReusesEqualVoicesAndAppendsTheOthers)
{
    CVoices mine;
    CVoices other;
    other.SwapVoices(0, 5);
    other.GetVoice(1).transposition = 3;
    int map[69];
    mine.AddNonExistVoices(other, map);
    EXPECT_EQ(map[0], 5);
    EXPECT_EQ(map[1], 69);
    EXPECT_EQ(map[2], 2);
    EXPECT_EQ(mine.GetCount(), 70);
    EXPECT_EQ(mine.GetVoice(69).index, 69);
    // Name and program must both match: "Drum" with 118 is row 68, with 117 it is not found.
    EXPECT_EQ(mine.FindByNameAndInstrIndex("Drum", 118), 68);
    EXPECT_EQ(mine.FindByNameAndInstrIndex("Drum", 117), -1);
}

TEST(Voices, ATextOfThreeRowsLeavesThreeVoices)
{
    CVoices voices;
    // The lines end in CR LF, LF and CR in turn, and each ending must separate rows. The names end
    // at a three-digit \000 here, where the built-in table writes \0. The header gives the count
    // 3, instrument set 1 and drum set 2.
    const std::string text = "3, 1, 2,\r\n"
                             "          0, \"One\\000......................\", \"O\\000..........\",   5,   0, 0,   1, "
                             "\"\\000\", \"\\000\", 0,\n"
                             "          1, \"Two\\000......................\", \"T\\000..........\",   6,  -2, 0,   2, "
                             "\"\\000\", \"\\000\", 0,\r"
                             "          2, \"Three\\000....................\", \"Th\\000.........\",   7,   0, 0,   3, "
                             "\"\\000\", \"\\000\", 0,\n";
    ASSERT_TRUE(voices.LoadFromText(text));
    EXPECT_EQ(voices.GetCount(), 3);
    EXPECT_EQ(voices.GetInstrumentSet(), 1);
    EXPECT_STREQ(voices.GetVoice(2).name, "Three");
    EXPECT_EQ(voices.GetVoice(1).transposition, -2);
    EXPECT_EQ(voices.GetVoice(1).colour, 2u);
    // A row out of sequence stops the load.
    EXPECT_FALSE(voices.LoadFromText(
        "2, 0, 7,\n 0, \"A\\000\", \"A\\000\", 1, 0, 0, 0,\n 5, \"B\\000\", \"B\\000\", 1, 0, 0, 0,\n"));
    EXPECT_FALSE(voices.LoadFromText("-3, 0, 7,\n"));
}

// The user's table replaces the built-in one only when it reads whole; a damaged file leaves
// every voice as it was and says why.
TEST(Voices, TheUsersTableIsTakenWholeOrNotAtAll)
{
    const std::string row0 = "          0, \"Flute\\0....................\", \"Flu\\0........\",  73,   0, 0, 24576, "
                             "\"\\000\", \"\\000\", 0,\n";
    const std::string row1 = "          1, \"Cello\\0....................\", \"Cel\\0........\",  42,  -1, 0, 7, "
                             "\"\\000\", \"\\000\", 0,\n";
    // Each text breaks one rule. The over-long row is 1100 blanks and a valid row on the same
    // line. The last text has a good header and row, but the line feeds behind them take it past
    // kMaxTextBytes, so its size alone is enough to refuse it.
    struct Case
    {
        const char* name;
        std::string text;
        VoiceTableError error;
    } const cases[] = {
        {"two rows", "2, 3, 1,\n" + row0 + row1, VoiceTableError::None},
        {"empty", "", VoiceTableError::NoHeader},
        {"count 0", "0, 0, 7,\n" + row0, VoiceTableError::BadCount},
        {"count 300", "300, 0, 7,\n" + row0, VoiceTableError::BadCount},
        {"a row short", "3, 0, 7,\n" + row0 + row1, VoiceTableError::RowMissing},
        {"second row numbered 0", "2, 0, 7,\n" + row0 + row0, VoiceTableError::RowOutOfOrder},
        {"an over-long row", "2, 0, 7,\n" + row0 + std::string(1100, ' ') + row1, VoiceTableError::LineTooLong},
        {"larger than a full table", "1, 0, 7,\n" + row0 + std::string(CVoices::kMaxTextBytes, '\n'),
         VoiceTableError::TooLarge},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string builtIn = CVoices().ToText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("instemp.def");
        QFile file(path);
        // The cases share one path, so the text of the case before must go; otherwise a shorter
        // text would keep the tail of a longer one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text.data(), static_cast<qint64>(c.text.size()));
        // Closing writes out what QFile still buffers, before the table opens the same path
        // itself.
        file.close();
        CVoices voices;
        // No case in the list expects CannotOpen, so the load has to set the error itself, to None
        // on success as well.
        VoiceTableError error = VoiceTableError::CannotOpen;
        EXPECT_EQ(voices.LoadFromFile(path.toUtf8().constData(), &error), c.error == VoiceTableError::None);
        EXPECT_EQ(error, c.error) << DescribeVoiceTableError(error);
        if (c.error != VoiceTableError::None) {
            EXPECT_EQ(voices.ToText(), builtIn) << "a damaged table keeps the built-in one";
            continue;
        }
        ASSERT_EQ(voices.GetCount(), 2);
        EXPECT_EQ(voices.GetInstrumentSet(), 3);
        EXPECT_EQ(voices.GetDrumSet(), 1);
        EXPECT_STREQ(voices.GetVoice(1).name, "Cello");
        EXPECT_EQ(voices.GetVoice(1).transposition, -1);
        // The stream reader is the same reader.
        CVoices fromStream;
        std::istringstream stream(c.text);
        EXPECT_TRUE(fromStream.LoadFromStream(stream));
        EXPECT_EQ(fromStream.ToText(), voices.ToText());
    }
    // Here the error starts as None, the opposite of the expected value, so a load that left it
    // alone would be noticed.
    CVoices voices;
    VoiceTableError error = VoiceTableError::None;
    EXPECT_FALSE(voices.LoadFromFile(dir.filePath("missing.def").toUtf8().constData(), &error));
    EXPECT_EQ(error, VoiceTableError::CannotOpen);
}

// A user's default set saved as text and read back keeps its percussion voices percussion,
// and a pitched row read over a percussion one makes it pitched again.
TEST(Voices, TextKeepsThePercussionFlag)
{
    CVoices voices;
    voices.GetVoice(3).percussion = 1;
    const std::string text = voices.ToText();
    CVoices read;
    // Voice 5 is percussion in the target but not in the text, so the load must clear the flag as
    // well as set it on voice 3.
    read.GetVoice(5).percussion = 1;
    ASSERT_TRUE(read.LoadFromText(text));
    EXPECT_EQ(read.GetVoice(3).percussion, 1);
    EXPECT_EQ(read.GetVoice(5).percussion, 0);
    EXPECT_TRUE(read == voices);
}

TEST(Voices, BlockKeepsEveryVoiceAndThePercussionFlag)
{
    CVoices voices;
    voices.GetVoice(3).percussion = 1;
    CZAZSaver saver(CString(""));
    voices.Save(saver);
    auto loader = test::MakeLoader(saver.CopyBuffer());
    CVoices read;
    // Emptying the table first means that the voices compared below come from the block and not
    // from the built-in template.
    read.RemoveAllVoices();
    read.Load(*loader);
    EXPECT_FALSE(loader->HasFailed());
    EXPECT_TRUE(read == voices);
    EXPECT_EQ(read.GetVoice(3).percussion, 1);
    EXPECT_EQ(read.GetVoice(3).index, 3);
}

} // namespace
