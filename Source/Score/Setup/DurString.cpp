/*
 * Builds a text of note and rest tokens, two characters each, and reads it back as counts of rests
 * or as words. Both Add methods append to the one string, so tokens stay in the order of the
 * calls. The counting methods and the description step through it in pairs and change nothing.
 */
#include "Score/Setup/DurString.h"

#include "ResourceTables/StringTable.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"

#include <map>
#include <string>

namespace vq {

namespace {

// "double" (breve, code 1) to "128th" (code 9) are the string ids 25101 to 25109.
constexpr unsigned int kDurationNameBase = 25100;
constexpr int kFirstDuration = 1;
constexpr int kLastDuration = 9;
constexpr unsigned int kNoteID = 25110;
constexpr unsigned int kNotesID = 25111;
constexpr unsigned int kRestID = 25112;
constexpr unsigned int kRestsID = 25113;
constexpr unsigned int kDottedID = 25114;
constexpr unsigned int kAndID = 25129;

} // namespace

void CDurString::Add(bool bRest, int nDuration, int nDots)
{
    // A quarter has code 4: 64 + 4 is 'D', and as a rest 64 + 4 + 32 is 'd'. IsRestToken tells the
    // two apart by letter case alone.
    m_strDurations += static_cast<char>(kFirstNote + nDuration + (bRest ? kRestOffset : 0));
    m_strDurations += static_cast<char>('0' + nDots);
}

void CDurString::Add(const CDurationChunk& chunk)
{
    Add(chunk.GetTag() == CRestChunk::kTag, chunk.GetDuration(), chunk.GetNumDots());
}

int CDurString::GetNumBeginingRests() const
{
    const int nTokens = GetTokenCount();
    int nRests = 0;
    while (nRests < nTokens && IsRestToken(m_strDurations.GetString() + 2 * nRests))
        ++nRests;
    return nRests;
}

int CDurString::GetNumEndingRests() const
{
    const int nTokens = GetTokenCount();
    int nRests = 0;
    // Walks back from the last token. In a text of rests only, this and GetNumBeginingRests both
    // give the full count.
    while (nRests < nTokens && IsRestToken(m_strDurations.GetString() + 2 * (nTokens - 1 - nRests)))
        ++nRests;
    return nRests;
}

CString CDurString::GetShortDescription() const
{
    // Byte order of the tokens: all notes before all rests, longer values first.
    std::map<std::string, int> counts;
    for (int i = 0; i < GetTokenCount(); ++i)
        ++counts[std::string(m_strDurations.GetString() + 2 * i, 2)];

    CString strDescription;
    size_t nDone = 0;
    for (const auto& [token, nCount] : counts) {
        ++nDone;
        // nDone counts distinct tokens, not symbols, so "and" comes only before the last kind:
        // three kinds read "a, b and c".
        if (!strDescription.IsEmpty())
            strDescription += nDone == counts.size() ? " " + GetMFCString(kAndID) + " " : CString(", ");
        const bool bRest = IsRestToken(token.c_str());
        // For 'd' this is 100 - 64 - 32 = 4, which gives string id 25104. A code outside 1 to 9
        // gets no name.
        const int nDuration = token[0] - kFirstNote - (bRest ? kRestOffset : 0);
        if (nDuration >= kFirstDuration && nDuration <= kLastDuration)
            strDescription += GetMFCString(kDurationNameBase + static_cast<unsigned int>(nDuration));
        strDescription += " ";
        if (token[1] > '0') {
            strDescription += GetMFCString(kDottedID);
            strDescription += " ";
        }
        if (bRest)
            strDescription += GetMFCString(nCount == 1 ? kRestID : kRestsID);
        else
            strDescription += GetMFCString(nCount == 1 ? kNoteID : kNotesID);
    }
    return strDescription;
}

} // namespace vq
