#pragma once
// The score's table of text styles. A text symbol names its style by index, so the order of
// the table is part of the score; styles 0 to 5 are the standard ones in a new table.

#include "Score/Symbols/Texts/TextStyles.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace vq {

class CZAZLoader;
class CZAZSaver;

// One style, 356 bytes, copied whole wherever it moves.
struct tagETextStyle
{
    char name[64];
    int32_t height;
    int32_t width;
    int32_t escapement;
    int32_t orientation;
    int32_t weight;
    uint8_t italic;
    uint8_t underline;
    uint8_t strikeOut;
    uint8_t charSet;
    uint8_t outPrecision;
    uint8_t clipPrecision;
    uint8_t quality;
    uint8_t pitchAndFamily;
    char faceName[256];
    uint32_t colour;
    uint32_t attributes;
};
static_assert(sizeof(tagETextStyle) == 356, "a text style is a 356-byte record");

// Colour, attributes, height, width, italic, underline, name and face name.
bool operator==(const tagETextStyle& a, const tagETextStyle& b);

class CETextStyleMgr : public ITextStyles
{
public:
    static constexpr int kNumDefaultStyles = 6;
    // The style lyrics are drawn in.
    static constexpr int kLyricStyle = 1;
    static constexpr int kRehearsalStyle = 5;
    // Files before this version had no rehearsal-marks style.
    static constexpr int kRehearsalStyleVersion = 586;

    CETextStyleMgr();
    ~CETextStyleMgr() override = default;
    CETextStyleMgr(const CETextStyleMgr&) = default;
    CETextStyleMgr& operator=(const CETextStyleMgr&) = default;

    void SetupDefaults();
    int Find(const tagETextStyle& style) const;
    // An index outside the other table means its style 0.
    int Find(const CETextStyleMgr& other, int nIndex) const;
    int AddTextStyleExt(const CETextStyleMgr& other, int nIndex);
    // For every style i of the other table, (i, its index here), equal styles reused.
    void AddNonExistTextStyles(const CETextStyleMgr& other, std::multimap<int, int>& map);
    int FindRecogStyle(int nSize, bool bItalic) const;
    int AddRecogStyle(int nSize, bool bItalic);

    int GetSize() const { return static_cast<int>(m_styles.size()); }
    const tagETextStyle& GetAt(int nIndex) const { return m_styles[static_cast<size_t>(nIndex)]; }
    tagETextStyle& GetAt(int nIndex) { return m_styles[static_cast<size_t>(nIndex)]; }
    void Add(const tagETextStyle& style) { m_styles.push_back(style); }
    void RemoveAll() { m_styles.clear(); }

    // What text symbols read of the table.
    int GetTextStyleCount() const override { return GetSize(); }
    uint32_t GetTextStyleColor(int nStyle) const override { return GetAt(nStyle).colour; }

    void LoadStyle(CZAZLoader& loader, int nIndex);
    void SaveStyle(CZAZSaver& saver, int nIndex) const;
    // A count that is negative or more than the bytes left can hold fails the stream.
    void Load(CZAZLoader& loader);
    void Save(CZAZSaver& saver) const;

    bool operator==(const CETextStyleMgr& other) const;

    static tagETextStyle MakeRehearsalStyle(const char* pszFace);
    // Files before the rehearsal style read their styles into a table without it: it goes in
    // at its place, after the styles before it.
    void InsertRehearsalStyle();

private:
    std::vector<tagETextStyle> m_styles;
};

} // namespace vq
