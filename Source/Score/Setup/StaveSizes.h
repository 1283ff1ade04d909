#pragma once
// A small table of staff sizes (number of lines, staff height, line spacing), as ZAZ 1.x
// scores store it.

#include <cstdint>

namespace vq {

class CZAZLoader;

class CStaveSizes
{
public:
    static constexpr int kMaxEntries = 16;
    enum Value
    {
        kLines,
        kHeight,
        kSpacing,
    };
    static constexpr int16_t kDefaultLines = 5;
    static constexpr int16_t kDefaultHeight = 100;
    static constexpr int16_t kDefaultSpacing = 25;

    // No entries in use; every entry holds the default.
    CStaveSizes();

    void SetDefault(int nIndex);
    // The new entry's index, or -1 when the table is full.
    int AddTemplate();
    // A negative value matches anything; -1 when no entry matches.
    int FindTemplate(int nLines, int nHeight, int nSpacing) const;
    // An entry of these lines and height (and spacing, unless it is negative), appended when
    // there is none; -1 for lines or height below 1 or a full table.
    int AddTemplateExt(int nLines, int nHeight, int nSpacing);
    // Among the entries with nLines lines, the first of those nearest to nHeight; -1 when none
    // has that many lines.
    int FindWithClosestHeight(int nHeight, int nLines) const;

    // Equal counts and equal lines and heights; the line spacing does not count.
    bool IsEqual(const CStaveSizes* pOther) const;
    bool IsNotEqual(const CStaveSizes* pOther) const { return !IsEqual(pOther); }
    bool operator==(const CStaveSizes& other) const { return IsEqual(&other); }
    bool operator!=(const CStaveSizes& other) const { return !IsEqual(&other); }

    // Nothing is loaded for any type or paper; the answer is always true.
    bool LoadTemplate(int nType, int nPaperKind);

    // A 2-byte count, then lines and height of each entry (the spacing is not stored). Counts
    // above 16 read every stored entry and keep 16; a negative count reads none. False when
    // the stream ends early; the entries read completely are kept.
    bool ImportFromZAZ1x(CZAZLoader& loader);

    int GetCount() const { return m_nCount; }
    // nIndex must lie below kMaxEntries.
    int16_t Get(int nIndex, Value value) const { return m_entries[nIndex][value]; }

private:
    int16_t m_nCount = 0;
    int16_t m_entries[kMaxEntries][3];
};

} // namespace vq
