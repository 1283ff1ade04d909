#pragma once
// A compact text of durations and rests, two characters per symbol: 64 plus the duration code
// (plus 32 for a rest), then '0' plus the number of dots. Notes are capital letters, rests
// small ones.

#include "Mac/MacMFC/String.h"

namespace vq {

class CDurationChunk;

class CDurString
{
public:
    static constexpr char kFirstNote = 64;
    static constexpr char kRestOffset = 32;

    void Add(bool bRest, int nDuration, int nDots);
    // The token of a duration symbol: its value and dots, a rest when it is one.
    void Add(const CDurationChunk& chunk);

    int GetNumBeginingRests() const;
    int GetNumEndingRests() const;
    // For example "quarter notes and eighth note" for the tokens D0 D0 E0.
    CString GetShortDescription() const;

    const CString& GetString() const { return m_strDurations; }

private:
    static bool IsRestToken(const char* pToken) { return pToken[0] >= 'a' && pToken[0] <= 'z'; }
    int GetTokenCount() const { return m_strDurations.GetLength() / 2; }

    CString m_strDurations;
};

} // namespace vq
