/*
 * Holds a text as UTF-32 lines, edits them in place and converts them from and to the UTF-8 of the
 * score file. Editing works on whole code points, so a position is an index into a line and never
 * falls inside a UTF-8 sequence. Each edit reaches its line through Line, which turns a bad index
 * into null. LoadSelf and SaveSelf share one layout: style, line count, then the lines.
 */
#include "Score/Symbols/Texts/TextData.h"

#include "Mac/MacMFC/EncodingConversion.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

#include <algorithm>

namespace vq {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

CTextData::CTextData() : m_lines(1) {}

CTextData::CTextData(const std::u32string& line, int nStyle) : m_lines{line}, m_nStyle(nStyle) {}

std::u32string CTextData::FromUtf8(const std::string& text)
{
    std::u32string result;
    const size_t length = text.size();
    size_t i = 0;
    while (i < length) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int extra = 0;
        char32_t code = 0;
        // The smallest code point that needs this sequence length; a smaller result is an overlong
        // encoding and is rejected below.
        char32_t minimum = 0;
        if (lead < 0x80) {
            result.push_back(lead);
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        } else {
            result.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 0;
        // Stops at the end of the text or at the first byte that is not a continuation byte, so
        // that byte is decoded afresh as a lead.
        while (taken < extra && i + 1 + taken < length && (static_cast<uint8_t>(text[i + 1 + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<uint8_t>(text[i + 1 + taken]) & 0x3F);
            ++taken;
        }
        if (taken < extra || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            // A broken sequence stands for one replacement; its continuation bytes go with it.
            result.push_back(kReplacement);
            // For E2 82 41 one continuation byte was taken: i moves by 2 and 41 is read next as
            // the letter A. C0 80 decodes to 0, below the minimum 0x80, and becomes one
            // replacement too.
            i += 1 + taken;
            continue;
        }
        result.push_back(code);
        i += 1 + extra;
    }
    return result;
}

std::string CTextData::ToUtf8(const std::u32string& text)
{
    std::string result;
    for (char32_t code : text) {
        // Surrogates and values past 0x10FFFF have no valid UTF-8 form; they are written as
        // U+FFFD, the bytes EF BF BD.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = kReplacement;
        if (code < 0x80) {
            result.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (code >> 6)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (code >> 12)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (code >> 18)));
            result.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return result;
}

// The pointer is good only until m_lines changes its size.
std::u32string* CTextData::Line(int nLine)
{
    if (nLine < 0 || static_cast<size_t>(nLine) >= m_lines.size())
        return nullptr;
    return &m_lines[static_cast<size_t>(nLine)];
}

void CTextData::AddLine(const std::string& text)
{
    m_lines.push_back(FromUtf8(text));
}

void CTextData::InsertCharacter(int nPosition, int nLine, char32_t character)
{
    std::u32string* line = Line(nLine);
    if (!line)
        return;
    const int position = std::clamp(nPosition, 0, static_cast<int>(line->size()));
    line->insert(line->begin() + position, character);
}

void CTextData::DeleteCharacter(int nPosition, int nLine)
{
    std::u32string* line = Line(nLine);
    const int position = std::max(nPosition, 0);
    if (!line || static_cast<size_t>(position) >= line->size())
        return;
    line->erase(line->begin() + position);
}

// Dividing "abcd" at 1 leaves "a" and puts "bcd" on the line after it; a position at either end
// gives an empty line.
void CTextData::DivideLine(int nPosition, int nLine)
{
    std::u32string* line = Line(nLine);
    if (!line)
        return;
    const size_t position = static_cast<size_t>(std::clamp(nPosition, 0, static_cast<int>(line->size())));
    std::u32string rest = line->substr(position);
    line->resize(position);
    // This may reallocate m_lines and invalidate line, so the tail is copied out and the line
    // shortened first.
    m_lines.insert(m_lines.begin() + nLine + 1, std::move(rest));
}

void CTextData::JoinLines(int nLine)
{
    if (!Line(nLine) || !Line(nLine + 1))
        return;
    // The next line is appended before it is erased; the other order would lose its text.
    m_lines[static_cast<size_t>(nLine)] += m_lines[static_cast<size_t>(nLine) + 1];
    m_lines.erase(m_lines.begin() + nLine + 1);
}

bool CTextData::IsEmpty() const
{
    // A text without any lines counts as empty as well.
    return std::all_of(m_lines.begin(), m_lines.end(), [](const std::u32string& line) { return line.empty(); });
}

void CTextData::LoadSelf(CZAZLoader& loader)
{
    uint16_t style = 0;
    uint16_t count = 0;
    loader.GetNumber(style);
    m_nStyle = style;
    // In a file of version 585, style 5 becomes 6 while 4 stays 4.
    if (loader.GetVersion() < kStyleInsertVersion && m_nStyle >= kInsertedStyle)
        ++m_nStyle;
    loader.GetNumber(count);
    m_lines.clear();
    // Each line takes at least its length field: a count beyond the record cannot be right.
    if (static_cast<size_t>(count) * 2 > loader.GetBytesLeft()) {
        // A count of 5 with 8 bytes left needs at least 10 and fails here, before anything is
        // reserved. The old lines are already gone, so the text is left without lines.
        loader.SetFailed("a text lists more lines than its record holds");
        return;
    }
    m_lines.reserve(count);
    for (uint16_t i = 0; i < count && !loader.HasFailed(); ++i)
        m_lines.push_back(FromUtf8(loader.GetString(CEncodingConversion::kUtf8)));
}

void CTextData::SaveSelf(CZAZSaver& saver) const
{
    saver.AddNumber(static_cast<uint16_t>(m_nStyle));
    saver.AddCount(m_lines.size());
    for (const std::u32string& line : m_lines)
        saver.AddString(ToUtf8(line), CEncodingConversion::kUtf8);
}

} // namespace vq
