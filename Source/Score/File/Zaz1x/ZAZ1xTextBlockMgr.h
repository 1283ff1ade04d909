#pragma once
// The words of one 1.x staff block: texts and lyric syllables kept in a block after the
// records, which name them by a reference counted back from the block's end. Every read stays
// inside the block: an entry that leads outside it, or lacks its closing byte, yields nothing.

#include "Mac/MacMFC/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CZAZLoader;

class CZAZ1xTextBlockMgr
{
public:
    // Files before this version number their text styles after the two first ones from 5 on.
    static constexpr int kStyleShiftLastVersion = 297;
    static constexpr int kStyleShift = 3;

    CZAZ1xTextBlockMgr() = default;

    // Reads the next nLength bytes as the block.
    void Load(CZAZLoader& loader, size_t nLength);
    int32_t GetLength() const { return static_cast<int32_t>(m_bytes.size()); }

    // The text of the entry and its style (shifted for older files); an entry outside the
    // block gives an empty text of style 0.
    void GetText(int nVersion, int nReference, CString& strText, int& nStyle);
    // Appends a syllable and its separator for each syllable of the entry; an entry outside
    // the block appends nothing.
    void GetLyric(int nReference, std::vector<CString>& syllables, std::vector<char>& separators);

private:
    // Where the entry's length word lies and where its first flag byte does, or false.
    bool FindEntry(int nReference, size_t& nEnd, size_t& nFlag);
    void WarnOnce(const char* pszWhat);

    std::vector<uint8_t> m_bytes;
    bool m_bWarned = false;
};

} // namespace vq
