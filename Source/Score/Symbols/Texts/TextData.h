#pragma once
// The text of a text chunk: lines of UTF-32 characters in one of the score's text styles, and
// the in-place editing of those lines.

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class CZAZLoader;
class CZAZSaver;

class CTextData
{
public:
    // The style list gained an entry at index 5 in this version; older files number the styles
    // from there one lower.
    static constexpr int kStyleInsertVersion = 586;
    static constexpr int kInsertedStyle = 5;

    CTextData();
    CTextData(const std::u32string& line, int nStyle);

    // Invalid UTF-8 becomes U+FFFD.
    static std::u32string FromUtf8(const std::string& text);
    static std::string ToUtf8(const std::u32string& text);

    void AddLine(const std::string& text);
    // Each edit does nothing for a line index outside the text.
    void InsertCharacter(int nPosition, int nLine, char32_t character);
    // Only a position inside the line (a negative one counts as 0) deletes.
    void DeleteCharacter(int nPosition, int nLine);
    void DivideLine(int nPosition, int nLine);
    // Nothing on the last line.
    void JoinLines(int nLine);
    bool IsEmpty() const;

    void LoadSelf(CZAZLoader& loader);
    void SaveSelf(CZAZSaver& saver) const;

    const std::vector<std::u32string>& GetLines() const { return m_lines; }
    std::vector<std::u32string>& GetLines() { return m_lines; }
    int GetStyle() const { return m_nStyle; }
    void SetStyle(int nStyle) { m_nStyle = nStyle; }

    bool operator==(const CTextData&) const = default;

private:
    std::u32string* Line(int nLine);

    std::vector<std::u32string> m_lines;
    int m_nStyle = 0;
};

} // namespace vq
