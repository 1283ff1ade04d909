/*
 * Keeps staff sizes in a fixed array whose first m_nCount entries are in use. Adding fills the
 * slot at m_nCount and then raises the count, and the searches stop at the count. An index that
 * was handed out stays good until ImportFromZAZ1x starts the count again at 0.
 */
#include "Score/Setup/StaveSizes.h"

#include "Score/File/ZAZLoader.h"
#include "Score/ScoreLogging.h"

#include <cstdlib>

namespace vq {

namespace {

// Bytes of one stored entry: lines and height, two bytes each.
constexpr size_t kStoredEntryBytes = 4;

} // namespace

CStaveSizes::CStaveSizes()
{
    for (int i = 0; i < kMaxEntries; ++i)
        SetDefault(i);
}

void CStaveSizes::SetDefault(int nIndex)
{
    if (nIndex < 0 || nIndex >= kMaxEntries)
        return;
    m_entries[nIndex][kLines] = kDefaultLines;
    m_entries[nIndex][kHeight] = kDefaultHeight;
    m_entries[nIndex][kSpacing] = kDefaultSpacing;
}

int CStaveSizes::AddTemplate()
{
    if (m_nCount >= kMaxEntries)
        return -1;
    // The slot may still hold values from before an import lowered the count, so it is reset
    // before it is handed out.
    SetDefault(m_nCount);
    return m_nCount++;
}

int CStaveSizes::FindTemplate(int nLines, int nHeight, int nSpacing) const
{
    for (int i = 0; i < m_nCount; ++i) {
        const int16_t* pEntry = m_entries[i];
        if ((nLines < 0 || pEntry[kLines] == nLines) && (nHeight < 0 || pEntry[kHeight] == nHeight)
            && (nSpacing < 0 || pEntry[kSpacing] == nSpacing))
            return i;
    }
    return -1;
}

int CStaveSizes::AddTemplateExt(int nLines, int nHeight, int nSpacing)
{
    if (nLines <= 0 || nHeight <= 0)
        return -1;
    const int nFound = FindTemplate(nLines, nHeight, nSpacing);
    if (nFound >= 0)
        return nFound;
    // Tested after the search, so a full table still answers for a size it already holds.
    if (m_nCount >= kMaxEntries)
        return -1;
    int16_t* pEntry = m_entries[m_nCount];
    pEntry[kLines] = static_cast<int16_t>(nLines);
    pEntry[kHeight] = static_cast<int16_t>(nHeight);
    pEntry[kSpacing] = static_cast<int16_t>(nSpacing);
    return m_nCount++;
}

int CStaveSizes::FindWithClosestHeight(int nHeight, int nLines) const
{
    int nBest = -1;
    long long nBestDistance = 0;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_entries[i][kLines] != nLines)
            continue;
        // The 64-bit difference cannot overflow, even for an extreme nHeight. With heights 80 and
        // 120 and nHeight 100 both distances are 20, and the strict comparison below keeps the
        // first.
        const long long nDistance = std::abs(static_cast<long long>(m_entries[i][kHeight]) - nHeight);
        if (nBest < 0 || nDistance < nBestDistance) {
            nBest = i;
            nBestDistance = nDistance;
        }
    }
    return nBest;
}

bool CStaveSizes::IsEqual(const CStaveSizes* pOther) const
{
    if (pOther == nullptr || pOther->m_nCount != m_nCount)
        return false;
    for (int i = 0; i < m_nCount; ++i) {
        if (m_entries[i][kLines] != pOther->m_entries[i][kLines]
            || m_entries[i][kHeight] != pOther->m_entries[i][kHeight])
            return false;
    }
    return true;
}

bool CStaveSizes::LoadTemplate(int, int)
{
    return true;
}

bool CStaveSizes::ImportFromZAZ1x(CZAZLoader& loader)
{
    int16_t nStored = 0;
    loader.GetNumber(nStored);
    // Reset before the failure test, so a count that cannot be read leaves an empty table.
    m_nCount = 0;
    if (loader.HasFailed())
        return false;
    if (nStored > kMaxEntries)
        qCWarning(lcScore) << "A staff-size table of" << nStored << "entries keeps" << kMaxEntries;
    for (int i = 0; i < nStored; ++i) {
        if (loader.GetBytesLeft() < kStoredEntryBytes) {
            loader.SetPosition(loader.GetLength());
            loader.SetFailed("staff-size table cut short");
            return false;
        }
        int16_t nLines = 0;
        int16_t nHeight = 0;
        loader.GetNumber(nLines);
        loader.GetNumber(nHeight);
        // Surplus entries are still read, to bring the cursor behind the table: a count of 20
        // consumes 80 bytes and keeps 16.
        if (i >= kMaxEntries)
            continue;
        // The spacing slot is not written and keeps what it held, 25 in a freshly made table.
        m_entries[i][kLines] = nLines;
        m_entries[i][kHeight] = nHeight;
        m_nCount = static_cast<int16_t>(i + 1);
    }
    return true;
}

} // namespace vq
