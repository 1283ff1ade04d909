/*
 * Keeps an indexed table of text styles, fills it with defaults, merges styles from other tables
 * and moves it to and from the score stream. Other code refers to styles by index, so merging and
 * recognition only append, and the lookups return the first match or -1. Reading an old stream is
 * the exception: InsertRehearsalStyle may put a style in the middle. Two equalities are in use:
 * single styles compare by chosen fields, whole tables byte by byte, which is why text fields are
 * zeroed before they are filled.
 */
#include "Score/Setup/ETextStyleMgr.h"

#include "Mac/MacMFC/String.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstring>

namespace vq {

namespace {

constexpr const char* kDefaultFace = "Times New Roman";
// The shortest stored style: two empty strings without encoding byte and the numbers.
constexpr size_t kMinStyleBytes = 2 + 5 * 4 + 8 + 2 + 4 + 4;

// Cuts the text to nSize - 1 bytes and leaves zeros after it. The zero tail matters because whole
// tables are compared with memcmp.
void SetText(char* pField, size_t nSize, const char* pszText)
{
    std::memset(pField, 0, nSize);
    std::strncpy(pField, pszText, nSize - 1);
}

// Gives nSize when the field has no zero byte, so a completely filled field is never read past its
// end.
size_t TextLength(const char* pField, size_t nSize)
{
    const void* zero = std::memchr(pField, 0, nSize);
    return zero ? static_cast<size_t>(static_cast<const char*>(zero) - pField) : nSize;
}

} // namespace

// Weight, character set, strike-out and the remaining font numbers take no part. Two styles that
// differ only in weight are therefore one style to Find and to the merging methods.
bool operator==(const tagETextStyle& a, const tagETextStyle& b)
{
    return a.colour == b.colour && a.attributes == b.attributes && a.height == b.height && a.width == b.width
           && a.italic == b.italic && a.underline == b.underline && std::strncmp(a.name, b.name, sizeof a.name) == 0
           && std::strncmp(a.faceName, b.faceName, sizeof a.faceName) == 0;
}

// The six entries must exist before SetupDefaults runs, because it writes by index and does not
// grow the table.
CETextStyleMgr::CETextStyleMgr() : m_styles(kNumDefaultStyles, tagETextStyle{})
{
    SetupDefaults();
}

tagETextStyle CETextStyleMgr::MakeRehearsalStyle(const char* pszFace)
{
    tagETextStyle style{};
    const QByteArray name = QCoreApplication::translate("CETextStyleMgr", " Rehearsal Marks").toUtf8();
    SetText(style.name, sizeof style.name, name.constData());
    style.height = -16;
    style.charSet = 0;
    style.italic = 0;
    style.weight = 700;
    style.colour = 0;
    style.attributes = 1;
    SetText(style.faceName, sizeof style.faceName, pszFace);
    return style;
}

void CETextStyleMgr::SetupDefaults()
{
    struct Row
    {
        unsigned int nNameID;
        int32_t height;
        bool bHeading;
    };
    static constexpr Row kRows[] = {
        {24580, -16, false}, {24581, -13, false}, {33209, -32, true}, {33208, -18, true}, {33210, -12, true}};
    // The rows fill entries 0 to 4; entry 5 comes from MakeRehearsalStyle below. Fields not set
    // here keep their values, so the weight of the first two stays 0 in a new table.
    for (int i = 0; i < 5; ++i) {
        tagETextStyle& style = m_styles[static_cast<size_t>(i)];
        SetText(style.name, sizeof style.name, CString::LoadString_(kRows[i].nNameID).GetString());
        style.height = kRows[i].height;
        style.charSet = 1;
        SetText(style.faceName, sizeof style.faceName, kDefaultFace);
        if (kRows[i].bHeading) {
            style.weight = 700;
            style.italic = 1;
            style.colour = 0;
        }
    }
    m_styles[1].colour = 0xFF0000;
    m_styles[kRehearsalStyle] = MakeRehearsalStyle(kDefaultFace);
}

int CETextStyleMgr::Find(const tagETextStyle& style) const
{
    for (size_t i = 0; i < m_styles.size(); ++i) {
        if (m_styles[i] == style)
            return static_cast<int>(i);
    }
    return -1;
}

int CETextStyleMgr::Find(const CETextStyleMgr& other, int nIndex) const
{
    // An empty table has no style 0 to fall back on, so this must come before the index is
    // replaced.
    if (other.m_styles.empty())
        return -1;
    return Find(other.GetAt(nIndex >= 0 && nIndex < other.GetSize() ? nIndex : 0));
}

int CETextStyleMgr::AddTextStyleExt(const CETextStyleMgr& other, int nIndex)
{
    if (other.m_styles.empty())
        return -1;
    const int found = Find(other, nIndex);
    if (found >= 0)
        return found;
    // The index is replaced by the same rule as in Find, so the style appended is the one that was
    // searched for.
    m_styles.push_back(other.GetAt(nIndex >= 0 && nIndex < other.GetSize() ? nIndex : 0));
    return GetSize() - 1;
}

void CETextStyleMgr::AddNonExistTextStyles(const CETextStyleMgr& other, std::multimap<int, int>& map)
{
    // A copy, so that merging a table into itself reads what it started with.
    const std::vector<tagETextStyle> styles = other.m_styles;
    for (size_t i = 0; i < styles.size(); ++i) {
        // Searches the table as it grows, so equal styles in the other table share one new entry.
        // With six entries here and two equal unknown styles at 0 and 1 there, the pairs are (0,
        // 6) and (1, 6).
        int index = Find(styles[i]);
        if (index < 0) {
            m_styles.push_back(styles[i]);
            index = GetSize() - 1;
        }
        // Pairs are added to what the map already holds; it is not cleared first.
        map.emplace(static_cast<int>(i), index);
    }
}

int CETextStyleMgr::FindRecogStyle(int nSize, bool bItalic) const
{
    // The search starts after the default styles, so one of those is never returned even if its
    // size and slant match.
    for (size_t i = kNumDefaultStyles; i < m_styles.size(); ++i) {
        if (m_styles[i].height == -nSize && (m_styles[i].italic != 0) == bItalic)
            return static_cast<int>(i);
    }
    return -1;
}

// Appends without looking for an equal style, so call FindRecogStyle first to avoid duplicates.
// Font, weight and colour come from style 0, and size 12 is stored as height -12, the form
// FindRecogStyle looks for.
int CETextStyleMgr::AddRecogStyle(int nSize, bool bItalic)
{
    tagETextStyle style = m_styles.empty() ? tagETextStyle{} : m_styles.front();
    style.height = -nSize;
    style.italic = bItalic ? 1 : 0;
    SetText(style.name, sizeof style.name, QString::asprintf("Recognition %i", nSize).toUtf8().constData());
    m_styles.push_back(style);
    return static_cast<int>(m_styles.size()) - 1;
}

// The order of reads is the stored layout and must match SaveStyle step by step. An index out of
// range reads into style 0, so the table must not be empty.
void CETextStyleMgr::LoadStyle(CZAZLoader& loader, int nIndex)
{
    tagETextStyle& s = GetAt(nIndex >= 0 && nIndex < GetSize() ? nIndex : 0);
    std::memset(s.name, 0, sizeof s.name);
    loader.GetString(s.name, sizeof s.name, CEncodingConversion::kUtf8);
    for (int32_t* p : {&s.height, &s.width, &s.escapement, &s.orientation, &s.weight})
        loader.GetNumber(*p);
    for (uint8_t* p : {&s.italic, &s.underline, &s.strikeOut, &s.charSet, &s.outPrecision, &s.clipPrecision, &s.quality,
                       &s.pitchAndFamily})
        loader.GetNumber(*p);
    std::memset(s.faceName, 0, sizeof s.faceName);
    loader.GetString(s.faceName, sizeof s.faceName, CEncodingConversion::kUtf8);
    loader.GetNumber(s.colour);
    loader.GetNumber(s.attributes);
}

void CETextStyleMgr::SaveStyle(CZAZSaver& saver, int nIndex) const
{
    const tagETextStyle& s = GetAt(nIndex >= 0 && nIndex < GetSize() ? nIndex : 0);
    saver.AddString(s.name, TextLength(s.name, sizeof s.name), CEncodingConversion::kUtf8);
    for (int32_t n : {s.height, s.width, s.escapement, s.orientation, s.weight})
        saver.AddNumber(n);
    for (uint8_t n :
         {s.italic, s.underline, s.strikeOut, s.charSet, s.outPrecision, s.clipPrecision, s.quality, s.pitchAndFamily})
        saver.AddNumber(n);
    saver.AddString(s.faceName, TextLength(s.faceName, sizeof s.faceName), CEncodingConversion::kUtf8);
    saver.AddNumber(s.colour);
    saver.AddNumber(s.attributes);
}

void CETextStyleMgr::Load(CZAZLoader& loader)
{
    int32_t count = 0;
    loader.GetNumber(count);
    if (loader.HasFailed())
        return;
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. The minimum is
    // 40 bytes a style, so 400 bytes left admit at most 10 styles. On failure the table stays as
    // it was.
    if (count < 0 || static_cast<uint64_t>(count) > loader.GetBytesLeft() / kMinStyleBytes) {
        loader.SetFailed("text style count outside what the record holds");
        return;
    }
    m_styles.resize(static_cast<size_t>(count), tagETextStyle{});
    for (int i = 0; i < count && !loader.HasFailed(); ++i)
        LoadStyle(loader, i);
    if (loader.GetVersion() < kRehearsalStyleVersion)
        InsertRehearsalStyle();
}

// A table of three styles grows to six, with 3 and 4 blank and the new one at 5. In a table of
// eight, the old styles 5 to 7 move to 6 to 8.
void CETextStyleMgr::InsertRehearsalStyle()
{
    const tagETextStyle rehearsal = MakeRehearsalStyle(kDefaultFace);
    if (m_styles.size() <= static_cast<size_t>(kRehearsalStyle)) {
        m_styles.resize(kRehearsalStyle + 1, tagETextStyle{});
        m_styles[kRehearsalStyle] = rehearsal;
    } else {
        m_styles.insert(m_styles.begin() + kRehearsalStyle, rehearsal);
    }
}

void CETextStyleMgr::Save(CZAZSaver& saver) const
{
    saver.AddNumber(static_cast<int32_t>(m_styles.size()));
    for (int i = 0; i < GetSize(); ++i)
        SaveStyle(saver, i);
}

bool CETextStyleMgr::operator==(const CETextStyleMgr& other) const
{
    // The sizes are compared first so that memcmp stays inside both tables. The record's members
    // add up to its 356 bytes, so no padding takes part.
    return m_styles.size() == other.m_styles.size()
           && std::memcmp(m_styles.data(), other.m_styles.data(), m_styles.size() * sizeof(tagETextStyle)) == 0;
}

} // namespace vq
