// Build step: writes the built-in voice template texts, English and German, from the committed
// row table (one tab-separated row per voice: index, program, transposition, colour, English
// name and abbreviation, German name and abbreviation; "#" starts a comment line). The text
// is the voice-table text format: a header line "count, instrument set, drum set," and one line
// per voice whose name and abbreviation fields are padded with dots to 25 and 11 characters.
// A German field left empty keeps the English text.
//
// Usage: VoiceTemplateGen <rows.tsv> <english output> <german output>
//
// A malformed row stops the build with its line number, so that a damaged table never yields
// a half template.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Instrument set "General Midi" and drum set "No Drums".
constexpr int kInstrumentSet = 0;
constexpr int kDrumSet = 7;
constexpr size_t kNameWidth = 25;
constexpr size_t kAbbreviationWidth = 11;

struct Row
{
    int index;
    int program;
    int transposition;
    long colour;
    std::string name[2];
    std::string abbreviation[2];
};

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    std::cerr << where << ": error: " << what << '\n';
    std::exit(1);
}

long ParseNumber(const std::string& field, const std::string& where)
{
    if (field.empty())
        Fail(where, "empty number");
    size_t used = 0;
    long value = 0;
    try {
        value = std::stol(field, &used);
    } catch (...) {
        Fail(where, "bad number \"" + field + "\"");
    }
    if (used != field.size())
        Fail(where, "bad number \"" + field + "\"");
    return value;
}

// Characters, not bytes: the German texts are UTF-8.
size_t CountCharacters(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

void CheckText(const std::string& text, size_t width, const std::string& where)
{
    if (text.empty())
        Fail(where, "empty text");
    if (CountCharacters(text) > width)
        Fail(where, "\"" + text + "\" is longer than " + std::to_string(width) + " characters");
    for (unsigned char c : text) {
        if (c < 0x20 || c == '"' || c == '\\' || c == 0x7F)
            Fail(where, "\"" + text + "\" holds a quote, a backslash or a control character");
    }
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

std::vector<Row> ReadRows(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Fail(path, "cannot open");
    std::vector<Row> rows;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = std::string(path) + ":" + std::to_string(lineNumber);
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = SplitTabs(line);
        if (fields.size() != 8)
            Fail(where, "expected 8 tab-separated fields");
        Row row;
        row.index = static_cast<int>(ParseNumber(fields[0], where));
        row.program = static_cast<int>(ParseNumber(fields[1], where));
        row.transposition = static_cast<int>(ParseNumber(fields[2], where));
        row.colour = ParseNumber(fields[3], where);
        if (row.index != static_cast<int>(rows.size()))
            Fail(where, "rows must be numbered from 0 without gaps");
        if (row.program < 0 || row.program > 127)
            Fail(where, "program outside 0-127");
        if (row.colour < 0 || row.colour > 0xFFFFFF)
            Fail(where, "colour outside 0x00BBGGRR");
        row.name[0] = fields[4];
        row.abbreviation[0] = fields[5];
        row.name[1] = fields[6].empty() ? fields[4] : fields[6];
        row.abbreviation[1] = fields[7].empty() ? fields[5] : fields[7];
        for (int language = 0; language < 2; ++language) {
            CheckText(row.name[language], kNameWidth, where);
            CheckText(row.abbreviation[language], kAbbreviationWidth, where);
        }
        rows.push_back(row);
    }
    if (rows.empty() || rows.size() > 256)
        Fail(path, "a voice table holds 1 to 256 voices");
    return rows;
}

// A double quote, the text, a backslash and a zero, dots up to the field's width, a quote.
std::string QuotedField(const std::string& text, size_t width)
{
    const size_t length = CountCharacters(text);
    return "\"" + text + "\\0" + std::string(width - length, '.') + "\"";
}

void WriteTemplate(const std::vector<Row>& rows, int language, const char* path)
{
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "%d, %d, %d,\n", static_cast<int>(rows.size()), kInstrumentSet, kDrumSet);
    text += line;
    for (const Row& row : rows) {
        const std::string name = QuotedField(row.name[language], kNameWidth);
        const std::string abbreviation = QuotedField(row.abbreviation[language], kAbbreviationWidth);
        std::snprintf(line, sizeof line, "        %3d, %s, %s, %3d, %3d, 0, %3ld, \"\\000\", \"\\000\", 0,\n",
                      row.index, name.c_str(), abbreviation.c_str(), row.program, row.transposition, row.colour);
        text += line;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        Fail(path, "cannot write");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: VoiceTemplateGen <rows.tsv> <english output> <german output>\n";
        return 2;
    }
    const std::vector<Row> rows = ReadRows(argv[1]);
    WriteTemplate(rows, 0, argv[2]);
    WriteTemplate(rows, 1, argv[3]);
    return 0;
}
