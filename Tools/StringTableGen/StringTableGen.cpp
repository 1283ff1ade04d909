// Build step: turns the committed string rows (one "id<TAB>text" line per id, UTF-8, with the
// escapes \n, \r, \t and \\; a command's prompt is keyed by the command's name from the
// command-id header instead of its number, so that the number stays written once) into a C++ source holding the rows as one constant array sorted
// by id. Every text that is meant to be translated is wrapped in QT_TRANSLATE_NOOP with the
// context "QObject", so that Qt's lupdate finds it in the generated source.
//
// Usage: StringTableGen <rows.tsv> <output.cpp> [--commands <CommandIds.h>] [--untranslated <id>]...
//
// Any malformed row (bad id, duplicate id, unknown escape, raw control character) stops the
// build with the line number, so that a damaged data file never yields a half table.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row
{
    uint32_t id;
    std::string text; // raw bytes, escapes resolved
    int line;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    std::cerr << where << ": error: " << what << '\n';
    std::exit(1);
}

bool ParseId(const std::string& digits, uint32_t& id)
{
    if (digits.empty() || digits.size() > 10)
        return false;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > UINT32_MAX)
        return false;
    id = static_cast<uint32_t>(value);
    return true;
}

// The rows "X(Name, 123)" of the command-id header.
std::map<std::string, uint32_t> ReadCommandNames(const std::string& path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        Fail(path, "cannot be read");
    static const std::regex kRow(R"(^\s*X\((\w+), (\d+)\))");
    std::map<std::string, uint32_t> names;
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(line, match, kRow))
            continue;
        uint32_t id = 0;
        if (!ParseId(match[2].str(), id) || !names.emplace(match[1].str(), id).second)
            Fail(path + ":" + std::to_string(lineNumber), "bad or repeated command row");
    }
    return names;
}

std::string Unescape(const std::string& field, const std::string& where)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || c == 0x7F)
            Fail(where, "raw control character in text; write it as an escape");
        if (c != '\\') {
            out += static_cast<char>(c);
            continue;
        }
        if (i + 1 == field.size())
            Fail(where, "text ends in a lone backslash");
        switch (field[++i]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            Fail(where, std::string("unknown escape \\") + field[i]);
        }
    }
    return out;
}

std::string CppLiteral(const std::string& text)
{
    std::string out = "\"";
    char previous = 0;
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '?':
            out += previous == '?' ? "\\?" : "?";
            break; // never a trigraph
        default:
            out += c;
            break; // UTF-8 bytes stay as they are
        }
        previous = c;
    }
    out += '"';
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    std::set<uint32_t> untranslated;
    std::map<std::string, uint32_t> commands;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--commands") {
            if (i + 1 >= argc)
                Fail("StringTableGen", "--commands needs the command-id header");
            commands = ReadCommandNames(argv[i + 1]);
            ++i;
        } else if (arg == "--untranslated") {
            uint32_t id = 0;
            if (i + 1 >= argc || !ParseId(argv[i + 1], id))
                Fail("StringTableGen", "--untranslated needs a string id");
            untranslated.insert(id);
            ++i;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2)
        Fail("StringTableGen",
             "usage: StringTableGen <rows.tsv> <output.cpp> [--commands <CommandIds.h>] [--untranslated <id>]...");
    const std::string& inputPath = positional[0];
    const std::string& outputPath = positional[1];

    std::ifstream input(inputPath, std::ios::binary);
    if (!input)
        Fail(inputPath, "cannot be read");

    std::vector<Row> rows;
    std::string line;
    int lineNumber = 0;
    while (std::getline(input, line)) {
        ++lineNumber;
        const std::string where = inputPath + ":" + std::to_string(lineNumber);
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            Fail(where, "row without a tab between id and text");
        uint32_t id = 0;
        const std::string key = line.substr(0, tab);
        if (const auto it = commands.find(key); it != commands.end())
            id = it->second;
        else if (!ParseId(key, id))
            Fail(where, "id is neither a decimal number of 32 bits nor a command name");
        rows.push_back({id, Unescape(line.substr(tab + 1), where), lineNumber});
    }

    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].id == rows[i - 1].id)
            Fail(inputPath + ":" + std::to_string(rows[i].line),
                 "id " + std::to_string(rows[i].id) + " already has a row at line " + std::to_string(rows[i - 1].line));
    }
    for (uint32_t id : untranslated) {
        if (!std::any_of(rows.begin(), rows.end(), [id](const Row& row) { return row.id == id; }))
            Fail(inputPath, "--untranslated names id " + std::to_string(id) + ", which has no row");
    }

    std::ostringstream out;
    out << "// Generated at build time from the string rows; edit the rows, not this file.\n"
           "#include \"ResourceTables/StringTableRows.h\"\n\n"
           "#include <QtCore/qglobal.h>\n\n"
           "#include <iterator>\n\n"
           "namespace vq {\n\n"
           "namespace {\n\n"
           "constexpr StringTableRow kRows[] = {\n";
    for (const Row& row : rows) {
        // Empty texts have nothing to translate; the few untranslated ids are names.
        const bool translate = !row.text.empty() && untranslated.count(row.id) == 0;
        out << "    {" << row.id << "u, ";
        if (translate)
            out << "QT_TRANSLATE_NOOP(\"QObject\", " << CppLiteral(row.text) << "), true},\n";
        else
            out << CppLiteral(row.text) << ", false},\n";
    }
    out << "};\n\n"
           "} // namespace\n\n"
           "std::span<const StringTableRow> GetStringTableRows()\n"
           "{\n"
           "    return {std::begin(kRows), std::end(kRows)};\n"
           "}\n\n"
           "} // namespace vq\n";

    std::ofstream output(outputPath, std::ios::binary | std::ios::trunc);
    output << out.str();
    if (!output)
        Fail(outputPath, "cannot be written");
    return 0;
}
