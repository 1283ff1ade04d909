/*
 * Checks how named string tunings are parsed from text, looked up and written back. Bytes enter
 * through LoadFromBytes or, for the built-in resource, LoadFromFile, and the tests then look at
 * the records, the lookups and the text from UserBytes. The flag given to either loader marks its
 * records as built in or as the user's, and that decides whether UserBytes writes them. Names live
 * in two forms, with blanks in the table and with "_" in the text, so several checks follow a name
 * through both.
 */
#include "Score/Setup/CustTabTemplates.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vq;

struct Tuning
{
    std::string name;
    int nStrings;
    std::vector<int32_t> pitches;
};

// Parses into a fresh table as user records and flattens it for comparison. The result follows the
// order of Records(), not of the input: "Big" before "After" in the text comes out as After, Big.
std::vector<Tuning> Read(const QByteArray& bytes)
{
    CCustTabTemplates tunings;
    tunings.LoadFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()), false);
    std::vector<Tuning> out;
    for (const auto& [name, record] : tunings.Records())
        out.push_back({name, record.nStrings, record.pitches});
    return out;
}

bool operator==(const Tuning& a, const Tuning& b)
{
    return a.name == b.name && a.nStrings == b.nStrings && a.pitches == b.pitches;
}

void PrintTo(const Tuning& t, std::ostream* os)
{
    *os << t.name << " " << t.nStrings << ":";
    for (int32_t p : t.pitches)
        *os << " " << p;
}

TEST(CustTabTemplatesTest, TheBuiltInResourceHoldsTheSixteenTuningsBetweenReturns)
{
    QFile file(CCustTabTemplates::kResourcePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count('\r'), 16);
    EXPECT_EQ(bytes.count('\n'), 0);
    EXPECT_TRUE(bytes.startsWith("C6_6-string_lap 6 76 72 67 64 60 57\rC6_8-string_lap 8 "));
    EXPECT_TRUE(bytes.endsWith("\rWahine_\"F\"_6-string 6 76 72 67 60 53 48\r"));

    CCustTabTemplates tunings;
    ASSERT_EQ(tunings.LoadFromFile(CCustTabTemplates::kResourcePath, true), CCustTabTemplates::ReadResult::kRead);
    ASSERT_EQ(tunings.Records().size(), 16u);
    const CCustTabTemplate* pSteel = tunings.Find("Pedal Steel E9");
    ASSERT_NE(pSteel, nullptr);
    EXPECT_EQ(pSteel->strFileName, "Pedal_Steel_E9");
    EXPECT_EQ(pSteel->pitches, (std::vector<int32_t>{78, 75, 80, 76, 71, 68, 66, 64, 62, 59}));
    EXPECT_TRUE(pSteel->bBuiltIn);
    EXPECT_NE(tunings.Find("Dobro \"G\" 6-string"), nullptr);
    const int32_t standard[] = {76, 71, 67, 62, 57, 52};
    // FindName goes from pitches back to a name. With a count of 5 the same array gives an empty
    // name, so matching the start of a longer tuning is not enough.
    EXPECT_EQ(tunings.FindName(6, standard), "Standard 6-string");
    EXPECT_EQ(tunings.FindName(5, standard), "");
    // The built-in records are never written back.
    EXPECT_TRUE(tunings.UserBytes().isEmpty());
}

TEST(CustTabTemplatesTest, RecordsAreHeldToWhatTheDialogShowsAndCutShortOnesDropped)
{
    std::vector<int32_t> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty.push_back(i);
    // A bad count has two outcomes. "None 0" and "Less -3" lose only their own record and parsing
    // goes on, while the unreadable count in "A x 1 B 1 40" ends it, so B is lost too. Surplus
    // pitches are still consumed: after "Big 25" the values 21 to 25 are skipped, otherwise 21
    // would be taken for the next name.
    struct Case
    {
        const char* what;
        QByteArray bytes;
        std::vector<Tuning> expected;
    } const cases[] = {
        {"25 strings keep the first 20",
         "Big 25 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 After 1 40",
         {{"After", 1, {40}}, {"Big", 20, twenty}}},
        {"no strings drop the record", "None 0 Next 1 40 Less -3 ", {{"Next", 1, {40}}}},
        {"pitches held to 0 to 127", "High 3 130 -4 127", {{"High", 3, {127, 0, 127}}}},
        {"a record cut short by the end", "A 1 40\nB 3 40 41", {{"A", 1, {40}}}},
        {"a name without its count", "A 1 40\nB", {{"A", 1, {40}}}},
        {"reading stops at a count that does not read", "A x 1 B 1 40", {}},
        {"a later record replaces an earlier one", "A_B 1 40\nA_B 2 50 51", {{"A B", 2, {50, 51}}}},
        {"line breaks mean nothing", "  A\t2\r\n40\n\n41  ", {{"A", 2, {40, 41}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.bytes), c.expected) << c.what;
}

TEST(CustTabTemplatesTest, UserRecordsAreWrittenOneALineAndOverrideBuiltInNames)
{
    CCustTabTemplates tunings;
    tunings.LoadFromFile(CCustTabTemplates::kResourcePath, true);
    tunings.Set("My Tab", {CCustTabTemplates::FileName("My Tab"), 6, {76, 71, 67, 62, 57, 52}, false});
    tunings.Set("DADGAD", {"DADGAD", 1, {40}, false});
    tunings.Set("A_B", {CCustTabTemplates::FileName("A_B"), 2, {40, 45}, false});
    EXPECT_EQ(tunings.UserBytes(), QByteArray("A_B 2 40 45\nDADGAD 1 40\nMy_Tab 6 76 71 67 62 57 52\n"));
    // The 16 built-in records plus "My Tab" and "A_B" make 18; DADGAD replaces the built-in record
    // of that name and adds nothing.
    EXPECT_EQ(tunings.Records().size(), 18u);

    const QByteArray user = tunings.UserBytes();
    CCustTabTemplates again;
    // The built-in records go in first because a later record replaces an earlier one of the same
    // name; the other order would lose the user's DADGAD.
    again.LoadFromFile(CCustTabTemplates::kResourcePath, true);
    again.LoadFromBytes(user.constData(), static_cast<size_t>(user.size()), false);
    ASSERT_NE(again.Find("DADGAD"), nullptr);
    EXPECT_FALSE(again.Find("DADGAD")->bBuiltIn);
    EXPECT_EQ(again.Find("DADGAD")->nStrings, 1);
    // Only the blank becomes "_": a typed "_" reads back as a blank.
    EXPECT_EQ(again.Find("A_B"), nullptr);
    ASSERT_NE(again.Find("A B"), nullptr);
    EXPECT_EQ(again.Find("A B")->strFileName, "A_B");
    EXPECT_EQ(again.UserBytes(), user);
}

} // namespace
