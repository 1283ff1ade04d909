/*
 * Combines pages of typed rectangles, writes them as line-based text and reads that text back. The
 * document operators walk the other document's pages, find or append the page of the same number
 * here, and leave the symbol work to the page operators, which first compare the rotation angles.
 * Loading cuts the stream into bounded lines, reads each line as a page or a symbol, and attaches
 * symbols to the page line last read, so the order of lines carries the structure. The pages are
 * gathered in a local list that replaces the document's own only after the last line has been
 * read.
 */
#include "Exchange/DocData/DocData.h"
#include "Mac/MacMFC/IO/ReplacingFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

namespace docdata {

namespace {

// Indexed by type; two alphabets of letters and of German letters share their names.
constexpr const char* kNames[Symbol::kTypeCount] = {
    "unknown",
    "letter_a",
    "letter_b",
    "letter_c",
    "letter_d",
    "letter_e",
    "letter_f",
    "letter_g",
    "letter_h",
    "letter_i",
    "letter_j",
    "letter_k",
    "letter_l",
    "letter_m",
    "letter_n",
    "letter_o",
    "letter_p",
    "letter_q",
    "letter_r",
    "letter_s",
    "letter_t",
    "letter_u",
    "letter_v",
    "letter_w",
    "letter_x",
    "letter_y",
    "letter_z",
    "letter_a",
    "letter_b",
    "letter_c",
    "letter_d",
    "letter_e",
    "letter_f",
    "letter_g",
    "letter_h",
    "letter_i",
    "letter_j",
    "letter_k",
    "letter_l",
    "letter_m",
    "letter_n",
    "letter_o",
    "letter_p",
    "letter_q",
    "letter_r",
    "letter_s",
    "letter_t",
    "letter_u",
    "letter_v",
    "letter_w",
    "letter_x",
    "letter_y",
    "letter_z",
    "letter_german_a",
    "letter_german_b",
    "letter_german_o",
    "letter_german_u",
    "letter_german_a",
    "letter_german_b",
    "letter_german_o",
    "letter_german_u",
    "digit_0",
    "digit_1",
    "digit_2",
    "digit_3",
    "digit_4",
    "digit_5",
    "digit_6",
    "digit_7",
    "digit_8",
    "digit_9",
    "note_0",
    "note_1",
    "note_2_up",
    "note_2_down",
    "note_4_up",
    "note_4_down",
    "note_8_up",
    "note_8_down",
    "note_16_up",
    "note_16_down",
    "note_32_up",
    "note_32_down",
    "note_64_up",
    "note_64_down",
    "note_128_up",
    "note_128_down",
    "rest_1",
    "rest_2",
    "rest_4",
    "rest_8",
    "rest_16",
    "rest_32",
    "rest_64",
    "rest_128",
    "acc_sharp",
    "acc_flat",
    "acc_natural",
    "acc_double_flat",
    "acc_double_sharp",
    "time_signature_common",
    "time_signature_cut",
    "time_signature_22",
    "time_signature_24",
    "time_signature_34",
    "time_signature_44",
    "time_signature_38",
    "time_signature_68",
    "dynamic_cresc",
    "dynamic_decresc",
    "dynamic_f",
    "dynamic_ff",
    "dynamic_fff",
    "dynamic_ffff",
    "dynamic_fp",
    "dynamic_mf",
    "dynamic_mp",
    "dynamic_p",
    "dynamic_pp",
    "dynamic_ppp",
    "dynamic_pppp",
    "dynamic_sf",
    "dynamic_sfz",
    "clef_treble",
    "clef_bass",
    "clef_alto",
    "clef_neutral",
    "note_grace",
    "artic_marcato",
    "artic_martellato",
    "artic_mordent",
    "artic_mordent_lower",
    "artic_tenuto",
    "artic_trill",
    "artic_turn",
    "barline_coda",
    "other_dot",
    "time_signature_12",
    "time_signature_58",
    "time_signature_78",
    "time_signature_98",
    "time_signature_128",
    "clef_bass_segment",
    "other_pedal_down",
    "other_pedal_up",
    "time_signature_54",
    "time_signature_64",
    "time_signature_74",
    "tempo_accel",
    "tempo_decel",
    "tempo_rit",
    "tempo_a_tempo",
    "tempo_lento",
    "tempo_largo",
    "tempo_adagio",
    "tempo_andante",
    "tempo_allegro",
    "tempo_allegretto",
    "tempo_presto",
    "tempo_prestissimo",
    "dynamic_dim",
    "time_signature_21",
    "time_signature_41",
    "segno",
    "note_beam",
    "note_multihead_up",
    "note_multihead_down",
    "rest_multimeasure",
    "tuplet_1",
    "tuplet_2",
    "tuplet_3",
    "tuplet_4",
    "note_dot",
    "note_double_dot",
    "artic_down_bow",
    "artic_up_bow",
    "artic_fermata_down",
    "artic_fermata_up",
    "artic_staccato_down",
    "artic_staccato_up",
    "artic_tenuto_down",
    "artic_tenuto_up",
    "other_arpeggio",
    "barline_double",
    "barline_double_repeat",
    "barline_ending",
    "barline_left_repeat",
    "barline_right_repeat",
    "barline_single",
    "other_breath",
    "barline_repeat_measure",
    "other_guitar_chord",
    "tremolo_",
    "tremolo_2_down",
    "tremolo_2_up",
    "tremolo_4_down",
    "tremolo_4_up",
    "tremolo_8_down",
    "tremolo_8_up",
    "tremolo_16_down",
    "tremolo_16_up",
    "tremolo_beam_2_down",
    "tremolo_beam_2_up",
    "tremolo_beam_3_down",
    "tremolo_beam_3_up",
    "note_grace_down",
    "other_slur",
    "time_signature_32",
    "note_multihead_whole",
    "other_arpeggio_up",
    "tremolo_2_2_up",
    "tremolo_2_2_down",
    "tremolo_4_2_up",
    "tremolo_4_2_down",
    "tremolo_4_1_up",
    "tremolo_4_1_down",
    "artic_staccato_stem_up",
    "artic_staccato_stem_down",
    "artic_tenuto_stem_up",
    "artic_tenuto_stem_down",
    "tremolo_beam_4_down",
    "tremolo_beam_4_up",
    "other_slur_down",
    "dynamic_crescendo_hairpin",
    "dynamic_decrescendo_hairpin",
    "rest_1_dot",
    "rest_2_dot",
    "rest_4_dot",
    "rest_8_dot",
    "rest_16_dot",
    "rest_32_dot",
    "rest_64_dot",
    "rest_128_dot",
    "rest_1_double_dot",
    "rest_2_double_dot",
    "rest_4_double_dot",
    "rest_8_double_dot",
    "rest_16_double_dot",
    "rest_32_double_dot",
    "rest_64_double_dot",
    "rest_128_double_dot",
    "time_signature_42",
    "other_exclamation_mark",
    "other_quotation_marks",
    "other_number_sign",
    "other_dollar",
    "other_percent",
    "other_ampersant",
    "other_comma",
    "other_left_parethesis",
    "other_right_parenthesis",
    "other_asterisk",
    "other_plus",
    "other_minus",
    "other_slash",
    "other_colon",
    "other_semicolon",
    "other_less",
    "other_equality",
    "other_greater",
    "other_question_mark",
    "other_at_sign",
    "other_left_bracket",
    "other_backslash",
    "other_right_bracket",
    "other_caret",
    "other_underscore",
    "other_stray",
    "other_curly_bracket_left",
    "other_vertical_bar",
    "other_curly_bracket_right",
    "other_tilde",
    "other_trash",
    "notehead_whole_note",
    "notehead_half_note",
    "notehead_solid_note",
    "time_sign_number_1",
    "time_sign_number_2",
    "time_sign_number_3",
    "time_sign_number_4",
    "time_sign_number_5",
    "time_sign_number_6",
    "time_sign_number_7",
    "time_sign_number_8",
    "time_sign_number_9",
    "time_sign_number_10",
    "time_sign_number_11",
    "time_sign_number_12",
    "time_sign_number_13",
    "time_sign_number_14",
    "time_sign_number_15",
    "other_stem_middle",
    "rest_1_and_2",
    "rest_8_reversed",
    "rest_4_different",
    "rest_4_upper_part",
    "rest_4_lower_part",
    "rest_8_upper_part",
    "rest_8_lower_part",
    "flag_1",
    "flag_2",
    "flag_3",
    "flag_4",
    "flag_5",
};

// The comparison is exact, with no tolerance: 90 and 90.0001 do not combine. The page operators
// call it before they touch a symbol, which is why a refusal leaves the page as it was.
void RequireEqualAngles(const Page& page, const Page& other)
{
    if (!(page.angle == other.angle))
        throw std::runtime_error("Pages has different rotation angles");
}

// Every symbol of the page equal to one of the given ones, each looked for in turn.
void RemoveEach(Page& page, const std::list<Symbol>& toRemove, bool bIgnoreType)
{
    // Each wanted symbol costs a full pass over the page, so the work grows with the product of
    // the two lists. The list walked here must not be the page's own, because removal would free
    // the node the loop stands on; callers therefore hand in a copy.
    for (const Symbol& symbol : toRemove)
        page.removeSymbol(symbol, bIgnoreType);
}

// Takes a number off the front of the text: from "30 40" it reads 30 and leaves " 40". A failure
// consumes nothing. std::from_chars ignores the locale and accepts neither leading spaces nor a
// plus sign, and a number too large for the type counts as a failure, as does "-1" for an unsigned
// one.
template <typename Number>
bool ReadNumber(std::string_view& text, Number& value)
{
    const char* pBegin = text.data();
    const char* pEnd = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(pBegin, pEnd, value);
    if (result.ec != std::errc() || result.ptr == pBegin)
        return false;
    text.remove_prefix(static_cast<size_t>(result.ptr - pBegin));
    return true;
}

// Takes the literal off the front, or leaves the text alone when it does not start with it. substr
// cuts at the end of the text, so a text shorter than the literal simply compares unequal.
bool ReadLiteral(std::string_view& text, std::string_view literal)
{
    if (text.substr(0, literal.size()) != literal)
        return false;
    text.remove_prefix(literal.size());
    return true;
}

// "page=1 rotationPoint=(0 0) rotationAngle=0"
bool ReadPageLine(std::string_view text, Page& page)
{
    // The chain stops at the first piece that does not fit, by which time the page may be partly
    // filled; the caller must drop it on false. The final empty() refuses anything after the
    // angle, even one space.
    return ReadLiteral(text, "page=") && ReadNumber(text, page.number) && ReadLiteral(text, " rotationPoint=(")
           && ReadNumber(text, page.pointX) && ReadLiteral(text, " ") && ReadNumber(text, page.pointY)
           && ReadLiteral(text, ") rotationAngle=") && ReadNumber(text, page.angle) && text.empty();
}

// "10 20 30 40 7": the rectangle's numbers, each followed by a space, then the type.
bool ReadSymbolLine(std::string_view text, Rect& rect, int64_t& nType)
{
    // The type is read into 64 bits although types are small, so that 5000000000 still reads and
    // is reported as out of range. The coordinates have 32 bits, so 3000000000 in their place
    // makes the whole line unreadable.
    return ReadNumber(text, rect.x1) && ReadLiteral(text, " ") && ReadNumber(text, rect.y1) && ReadLiteral(text, " ")
           && ReadNumber(text, rect.x2) && ReadLiteral(text, " ") && ReadNumber(text, rect.y2) && ReadLiteral(text, " ")
           && ReadNumber(text, nType) && text.empty();
}

std::string Describe(ParseError::Reason eReason)
{
    // There is no default label, so a compiler can warn when a new reason has no text here. The
    // return after the switch serves a value that is none of the enumerators.
    switch (eReason) {
    case ParseError::Reason::TooLarge:
        return "the text is too large";
    case ParseError::Reason::LineTooLong:
        return "the line is too long";
    case ParseError::Reason::NoVersion:
        // The same version text stands in save and in load; the three change together.
        return "not \"version=4\"";
    case ParseError::Reason::Unreadable:
        return "neither a page nor a symbol";
    case ParseError::Reason::TypeOutOfRange:
        // 303 is Symbol::kTypeCount - 1 written out, so this text has to follow when types are
        // added.
        return "symbol type outside 0 to 303";
    case ParseError::Reason::SymbolOutsidePage:
        return "a symbol before the first page";
    case ParseError::Reason::PageTwice:
        return "a page given twice";
    }
    return "unreadable";
}

// The lines of the text, each without its CR LF (or LF), bounded in length and in total.
std::vector<std::string> ReadLines(std::istream& in)
{
    std::vector<std::string> lines;
    std::string line;
    size_t nTotal = 0;
    // Tells a last line without a line end from a text that ended right after one: "a" and "a"
    // plus LF both give one line, while a second LF adds an empty line, which load then refuses as
    // unreadable.
    bool bPending = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        // Counts each byte, line ends included, as it arrives, so the stream's length need not be
        // known beforehand. A text of exactly kMaxTextBytes passes and the next byte throws.
        if (++nTotal > DocData::kMaxTextBytes)
            throw ParseError(ParseError::Reason::TooLarge, lines.size() + 1, line);
        if (c == '\n') {
            // One CR belongs to the line end. A second one before it stays in the line and makes
            // it unreadable later.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
            // A moved-from string is valid but its content is unspecified; clearing it gives the
            // next line a known empty start.
            line.clear();
            bPending = false;
            continue;
        }
        // The one extra byte is room for the CR, which is dropped only when the LF arrives: 1024
        // characters and their CR make 1025, and any further byte but LF throws. The message
        // quotes the first 40 characters.
        if (line.size() >= DocData::kMaxLineBytes + 1)
            throw ParseError(ParseError::Reason::LineTooLong, lines.size() + 1, line.substr(0, 40));
        line.push_back(static_cast<char>(c));
        bPending = true;
    }
    // The last line may end with the text instead of an LF, and loses its CR like the others.
    if (bPending) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

ParseError::ParseError(Reason eReason, size_t nLine, const std::string& strText)
    : std::runtime_error("line " + std::to_string(nLine) + ": " + Describe(eReason) + ": \"" + strText + "\""),
      m_eReason(eReason), m_nLine(nLine)
{}

std::string Symbol::getName(int index)
{
    // The table has kTypeCount slots, and a slot without a name would be a null pointer, from
    // which no std::string may be built. Raising kTypeCount therefore means adding names to the
    // table too.
    if (index < 0 || index >= kTypeCount)
        throw std::runtime_error("unknown index");
    return kNames[index];
}

void Page::removeSymbol(const Symbol& symbol, bool bIgnoreType)
{
    // A copy: the symbol may be one of this page's own.
    const Symbol wanted = symbol;
    // One pass drops every match, so duplicates go together, and finding none is no error. All
    // four coordinates must agree; overlapping is not enough. With bIgnoreType, a wanted symbol of
    // type 7 also removes one of type 9 on the same rectangle.
    symbols.remove_if(
        [&](const Symbol& held) { return held.rect == wanted.rect && (bIgnoreType || held.type == wanted.type); });
}

// Appends the other page's symbols after this page's own, in their order and without merging
// duplicates: a page of 3 symbols added to itself has 6. The number, angle and point stay this
// page's.
Page& Page::operator+=(const Page& other)
{
    RequireEqualAngles(*this, other);
    // Without the copy, a page added to itself would hand its list a range of its own nodes, which
    // std::list::insert does not allow.
    const std::list<Symbol> added = other.symbols; // the other page may be this one
    symbols.insert(symbols.end(), added.begin(), added.end());
    return *this;
}

Page& Page::operator-=(const Page& other)
{
    RequireEqualAngles(*this, other);
    // The copy lets a page be subtracted from itself, which empties it. A symbol goes only when
    // both its rectangle and its type match.
    RemoveEach(*this, std::list<Symbol>(other.symbols), false);
    return *this;
}

// With bIgnoreType false this does the same as operator-=.
void Page::difference(const Page& other, bool bIgnoreType)
{
    RequireEqualAngles(*this, other);
    RemoveEach(*this, std::list<Symbol>(other.symbols), bIgnoreType);
}

// The reference stays valid while further pages are appended, because a std::list does not move
// its nodes; load replaces the list and ends it.
Page& DocData::getPage(uint32_t nNumber)
{
    for (Page& page : m_pages) {
        if (page.number == nNumber)
            return page;
    }
    // New pages go to the end, so the list is in order of first use, not of number, and save
    // writes it in that order. Looking before appending keeps the numbers unique.
    Page& added = m_pages.emplace_back();
    added.number = nNumber;
    return added;
}

const Page* DocData::getPage(uint32_t nNumber) const
{
    for (const Page& page : m_pages) {
        if (page.number == nNumber)
            return &page;
    }
    return nullptr;
}

DocData& DocData::operator+=(const DocData& other)
{
    // Adding a document to itself is allowed: every number is found, so the list does not grow
    // while it is walked, and each page doubles its symbols.
    for (const Page& page : other.m_pages)
        getPage(page.number) += page;
    return *this;
}

DocData& DocData::operator-=(const DocData& other)
{
    // Subtracting appends too: a number that only the other document has leaves an empty page
    // here.
    for (const Page& page : other.m_pages)
        getPage(page.number) -= page;
    return *this;
}

void DocData::difference(const DocData& other, bool bIgnoreType)
{
    for (const Page& page : other.m_pages)
        getPage(page.number).difference(page, bIgnoreType);
}

void DocData::save(const std::string& strPath) const
{
    // Written whole first, so that a full disk or a read-only folder keeps the old document.
    std::ostringstream text;
    // The file holds the same bytes as the stream form, since that form writes them.
    save(text);
    const std::string bytes = text.str();
    if (!vq::CReplacingFile::WriteWhole(strPath, bytes.data(), bytes.size()))
        throw std::runtime_error("Cannot write " + strPath);
}

void DocData::save(std::ostream& out) const
{
    // The CR LF is written out here and on every later line. A stream that itself turns LF into CR
    // LF would give CR CR LF, of which load drops only one CR.
    out << "version=" << 4 << "\r\n";
    for (const Page& page : m_pages) {
        out << "page=" << page.number << " rotationPoint=(" << page.pointX << " " << page.pointY
            << ") rotationAngle=" << page.angle << "\r\n";
        // The symbols follow their page's line directly, because no symbol line names its page.
        for (const Symbol& symbol : page.symbols) {
            out << symbol.rect.x1 << " " << symbol.rect.y1 << " " << symbol.rect.x2 << " " << symbol.rect.y2 << " "
                << static_cast<int32_t>(symbol.type) << "\r\n";
        }
    }
}

void DocData::load(const std::string& strPath)
{
    // Binary mode hands ReadLines the bytes as stored, line ends included, so its limits count
    // real file bytes.
    std::ifstream file(strPath, std::ios::binary);
    if (!file.is_open())
        throw std::runtime_error("Cannot read " + strPath);
    load(file);
}

void DocData::load(std::istream& in)
{
    const std::vector<std::string> lines = ReadLines(in);
    // The match is exact, so a trailing space already fails. An empty text has no front() to quote
    // and gets an empty string instead.
    if (lines.empty() || lines.front() != "version=4")
        throw ParseError(ParseError::Reason::NoVersion, 1, lines.empty() ? std::string() : lines.front().substr(0, 40));
    std::list<Page> pages;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t nLine = i + 1;
        Page page;
        // The page form is tried first; a symbol line fails at once on "page=" and falls through
        // with this fresh page discarded.
        if (ReadPageLine(line, page)) {
            // A number may appear once, because getPage finds only the first page that carries it.
            const bool bTwice =
                std::any_of(pages.begin(), pages.end(), [&](const Page& read) { return read.number == page.number; });
            if (bTwice)
                throw ParseError(ParseError::Reason::PageTwice, nLine, line);
            pages.push_back(std::move(page));
            continue;
        }
        Rect rect;
        int64_t nType = 0;
        if (!ReadSymbolLine(line, rect, nType))
            throw ParseError(ParseError::Reason::Unreadable, nLine, line.substr(0, 40));
        // Tested before the page check, so a bad type ahead of the first page is reported as a bad
        // type. After the test the value lies in 0 to 303, and the narrowing cast below loses
        // nothing.
        if (nType < 0 || nType >= Symbol::kTypeCount)
            throw ParseError(ParseError::Reason::TypeOutOfRange, nLine, line);
        if (pages.empty())
            throw ParseError(ParseError::Reason::SymbolOutsidePage, nLine, line);
        // The symbol belongs to the page line read last.
        pages.back().symbols.emplace_back(static_cast<Symbol::Type>(nType), rect);
    }
    m_pages = std::move(pages);
}

std::string DocData::toMultiByte(const std::wstring& strWide)
{
    // Eight bytes for each wide character and one for the terminator: 3 characters get 25 bytes.
    // The call below is given no length, so a null character inside the text ends the conversion
    // there.
    std::vector<char> buffer(strWide.size() * 8 + 1, '\0');
    const size_t nWritten = std::wcstombs(buffer.data(), strWide.c_str(), buffer.size());
    if (nWritten == static_cast<size_t>(-1))
        throw std::runtime_error("wide to multi byte string conversion failed");
    return std::string(buffer.data());
}

} // namespace docdata
