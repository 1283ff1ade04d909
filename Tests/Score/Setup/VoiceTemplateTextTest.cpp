/*
 * Checks the built-in voice table as text, in English and in German. The fixture stores a language
 * in the profile and then asks for the text, which is split into a header and 69 rows. Rows are
 * parsed into names and numbers, so that a row can be written again for its exact layout or
 * compared with the same row in the other language.
 */
#include "Score/Setup/Resources.h"

#include "Support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <cstdio>
#include <string>

namespace vq {
namespace {

struct VoiceRow
{
    std::string name;
    std::string abbreviation;
    QByteArray numbers; // program, transposition, the constant 0 and colour as written
};

// The name between the row's quote and its backslash.
std::string QuotedText(const QByteArray& field)
{
    // For "Drum" the opening quote is at 0 and the backslash at 5, so four bytes are taken from
    // position 1.
    const qsizetype nEnd = field.lastIndexOf('\\');
    return field.mid(1, nEnd - 1).toStdString();
}

// The final line feed leaves an empty last element, which is dropped; what remains is the header
// at index 0 and row n at index n + 1.
QList<QByteArray> Lines(const CString& strText)
{
    QList<QByteArray> lines = QByteArray(strText.GetString()).split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the text ends in a line feed";
    lines.removeLast();
    return lines;
}

// Splitting at commas relies on names that contain none. The texts are trimmed, but the four
// number fields keep their leading blanks, so comparing them also compares the column layout.
VoiceRow ParseRow(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(',');
    VoiceRow row;
    row.name = QuotedText(fields.value(1).trimmed());
    row.abbreviation = QuotedText(fields.value(2).trimmed());
    row.numbers = fields.mid(3, 4).join(',');
    return row;
}

// How a voice table writes a row: texts cut to 25 and 11 bytes, then a backslash, a zero and
// dots up to that length.
QByteArray WriteRow(int nIndex, const VoiceRow& row)
{
    // The backslash and zero are two visible characters, not a terminator, so c_str() below passes
    // the whole text. "Drum" at width 25 gets 21 dots, at width 11 it gets 7.
    auto quoted = [](std::string text, size_t nWidth) {
        if (text.size() > nWidth)
            text.resize(nWidth);
        return "\"" + text + "\\0" + std::string(nWidth - text.size(), '.') + "\"";
    };
    char szStart[32];
    std::snprintf(szStart, sizeof szStart, "        %3d, ", nIndex);
    return QByteArray(szStart) + quoted(row.name, 25).c_str() + ", " + quoted(row.abbreviation, 11).c_str() + ","
           + row.numbers + ", \"\\000\", \"\\000\", 0,";
}

class VoiceTemplateText : public test::ProfileFixture
{
protected:
    // The language has to be stored before the text is fetched, because the text depends on the
    // entry at the time of the call.
    CString TextIn(const char* pszLanguage)
    {
        EXPECT_TRUE(Store().SetString(Resources::kLanguageSection, Resources::kLanguageEntry, pszLanguage));
        return Resources::getInstempDat();
    }
};

TEST_F(VoiceTemplateText, EnglishIsWhatAVoiceTableWrites)
{
    const QList<QByteArray> lines = Lines(TextIn("English"));
    ASSERT_EQ(lines.size(), 70);
    EXPECT_EQ(lines[0], "69, 0, 7,");
    EXPECT_EQ(lines[1], "          0, \"PianoR\\0...................\", \"PiaR\\0.......\",   0,   0, 0,   0, "
                        "\"\\000\", \"\\000\", 0,");
    EXPECT_EQ(lines[27], "         26, \"Sop. Clarinet (Eb)\\0.......\", \"SopCla\\0.....\",  71,  15, 0, 54528, "
                         "\"\\000\", \"\\000\", 0,");
    EXPECT_EQ(lines[44], "         43, \"Contrabass Trombone\\0......\", \"CntTrbn\\0....\",  57, -12, 0, 4210943, "
                         "\"\\000\", \"\\000\", 0,");
    EXPECT_EQ(lines[69], "         68, \"Drum\\0.....................\", \"Drum\\0.......\", 118,   0, 0,   0, "
                         "\"\\000\", \"\\000\", 0,");
    // Names and numbers come from the line under test, so this loop proves the layout: the running
    // index, the padding and the closing fields. The literal rows above pin the contents.
    for (int i = 0; i < 69; ++i)
        EXPECT_EQ(lines[i + 1], WriteRow(i, ParseRow(lines[i + 1]))) << "row " << i;
}

TEST_F(VoiceTemplateText, GermanHasTheGermanNamesAndTheSameNumbers)
{
    const QList<QByteArray> english = Lines(TextIn("English"));
    const QList<QByteArray> german = Lines(TextIn(Resources::kGermanLanguageName));
    ASSERT_EQ(german.size(), 70);
    EXPECT_EQ(german[0], "69, 0, 7,");
    struct Case
    {
        int nRow;
        const char* pszName;
        const char* pszAbbreviation;
    };
    const Case cases[] = {
        {0, "PianoR", "PnoR"},
        {2, "Electric Piano", "ElPiano"},
        {21, "Flöte", "Fl"},
        {26, "Sop.-Klarinette (Es)", "SopKl"},
        {44, "Flügelhorn (B)", "Flüg"},
        {67, "Männerstimmen", "Män"},
        {68, "Drum", "Drum"},
    };
    for (const Case& c : cases) {
        const VoiceRow row = ParseRow(german[c.nRow + 1]);
        EXPECT_EQ(row.name, c.pszName) << "row " << c.nRow;
        EXPECT_EQ(row.abbreviation, c.pszAbbreviation) << "row " << c.nRow;
    }
    // Dots fill characters, not bytes: "Flöte" is 5 characters in 6 bytes.
    EXPECT_TRUE(german[22].contains("\"Flöte\\0....................\"")) << german[22].constData();
    // WriteRow counts bytes and would give "Flöte" 19 dots instead of 20, so the German rows are
    // not rewritten here; their number fields must equal the English ones, blanks included.
    for (int i = 1; i <= 69; ++i)
        EXPECT_EQ(ParseRow(german[i]).numbers, ParseRow(english[i]).numbers) << "row " << i - 1;

    EXPECT_EQ(TextIn("Français"), TextIn("English")) << "any other language reads English";
}

} // namespace
} // namespace vq
