/*
 * Holds one block of staff text in memory and reads single texts or lyric entries out of it by
 * reference. Load replaces the block; both readers then go through FindEntry, which turns a
 * reference into positions checked against the block's size. Damaged entries share one flag, so a
 * block logs at most one warning until the next Load.
 */
#include "Score/File/Zaz1x/ZAZ1xTextBlockMgr.h"

#include "Score/File/Zaz1x/ZAZ1xFields.h"
#include "Score/ScoreLogging.h"

#include <cstring>

namespace vq {

namespace {

constexpr uint8_t kEntryEnd = 0x00;
constexpr uint8_t kSyllableEnd = 0x04;
// From the start of an entry: its flag byte, then its characters.
constexpr int kFlagAt = 5;
// The entry's length and style words after its characters.
constexpr size_t kTrailerBytes = 4;

int16_t LittleEndian16(const uint8_t* p)
{
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

} // namespace

void CZAZ1xTextBlockMgr::Load(CZAZLoader& loader, size_t nLength)
{
    m_bWarned = false;
    // Emptied before the size checks, so after a short read FindEntry refuses every reference.
    std::vector<uint8_t>().swap(m_bytes);
    if (nLength == 0)
        return;
    if (loader.GetBytesLeft() < nLength) {
        zaz1x::Skip(loader, nLength);
        return;
    }
    m_bytes.resize(nLength);
    loader.LoadBuffer(m_bytes.data(), nLength);
}

void CZAZ1xTextBlockMgr::WarnOnce(const char* pszWhat)
{
    if (m_bWarned)
        return;
    m_bWarned = true;
    qCWarning(lcScore, "A text block of %zu bytes has an entry %s; its words are left out", m_bytes.size(), pszWhat);
}

bool CZAZ1xTextBlockMgr::FindEntry(int nReference, size_t& nEnd, size_t& nFlag)
{
    const int64_t nSize = static_cast<int64_t>(m_bytes.size());
    const int64_t nAt = nSize - nReference;
    // The whole trailer must fit, because GetText reads the style word at nEnd + 2 without another
    // check.
    if (nReference <= 0 || nAt < 0 || nAt + static_cast<int64_t>(kTrailerBytes) > nSize) {
        WarnOnce("outside the block");
        return false;
    }
    // In a block of 40 bytes, reference 10 puts the length word at 30; a length of 20 puts the
    // entry's start at 10 and its flag at 15. The length is signed and unchecked, hence the range
    // test below.
    const int64_t nFlagAt = nAt - LittleEndian16(&m_bytes[static_cast<size_t>(nAt)]) + kFlagAt;
    if (nFlagAt < 0 || nFlagAt >= nSize) {
        WarnOnce("whose start lies outside the block");
        return false;
    }
    nEnd = static_cast<size_t>(nAt);
    nFlag = static_cast<size_t>(nFlagAt);
    return true;
}

void CZAZ1xTextBlockMgr::GetText(int nVersion, int nReference, CString& strText, int& nStyle)
{
    strText = CString();
    nStyle = 0;
    size_t nEnd = 0;
    size_t nFlag = 0;
    if (!FindEntry(nReference, nEnd, nFlag))
        return;
    const size_t nFirst = nFlag + 1;
    // The flag may be the block's last byte, leaving no character to index.
    const void* pZero =
        nFirst < m_bytes.size() ? std::memchr(&m_bytes[nFirst], kEntryEnd, m_bytes.size() - nFirst) : nullptr;
    if (!pZero) {
        WarnOnce("without its closing byte");
        return;
    }
    const size_t nChars = static_cast<size_t>(static_cast<const uint8_t*>(pZero) - &m_bytes[nFirst]);
    strText = CString(reinterpret_cast<const char*>(&m_bytes[nFirst]), static_cast<int>(nChars));
    nStyle = LittleEndian16(&m_bytes[nEnd + 2]);
    // Version 297 itself is still shifted: its style 2 becomes 5, while 0 and 1 stay.
    if (nVersion <= kStyleShiftLastVersion && nStyle >= 2)
        nStyle += kStyleShift;
}

void CZAZ1xTextBlockMgr::GetLyric(int nReference, std::vector<CString>& syllables, std::vector<char>& separators)
{
    size_t nEnd = 0;
    size_t nFlag = 0;
    if (!FindEntry(nReference, nEnd, nFlag))
        return;
    // Collected locally, so an entry that never closes leaves the caller's lists untouched.
    std::vector<CString> found;
    std::vector<char> foundSeparators;
    size_t i = nFlag + 1;
    size_t nStart = i;
    while (i < m_bytes.size()) {
        const uint8_t byte = m_bytes[i];
        if (byte != kEntryEnd && byte != kSyllableEnd) {
            ++i;
            continue;
        }
        CString text(reinterpret_cast<const char*>(m_bytes.data() + nStart), static_cast<int>(i - nStart));
        char separator = ' ';
        switch (m_bytes[nFlag] & 0x0F) {
        case 15:
            separator = '_';
            if (text.IsEmpty())
                text = "_";
            break;
        case 14:
            separator = '-';
            break;
        case 12:
            separator = '-';
            if (text.IsEmpty())
                text = "-";
            break;
        default:
            break;
        }
        found.push_back(text);
        foundSeparators.push_back(separator);
        if (byte == kEntryEnd) {
            syllables.insert(syllables.end(), found.begin(), found.end());
            separators.insert(separators.end(), foundSeparators.begin(), foundSeparators.end());
            return;
        }
        // A syllable end is followed by the next syllable's own flag, then its characters. Flag
        // 14, "Hal", 4, flag 0, "lo", 0 gives "Hal" with '-' and "lo" with a space. If i passes
        // the end, the loop stops before the flag is read.
        nFlag = i + 1;
        i = nStart = i + 2;
    }
    WarnOnce("without its closing byte");
}

} // namespace vq
