/*
 * Holds the keys as one flat array of five rows of 25, filled with defaults on construction.
 * Lookups by staff turn a line count into a row through RowForLines and a position word into a
 * column by subtracting kFirstPositionWord, and then read or write one byte. SetupForPitches
 * rearranges a single row for the keys in use and returns that row's number as the line count.
 * Loading and saving work on the same array. CExistanceMap is independent of all this.
 */
#include "Score/Model/Part/DrumSet.h"

#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZSaver.h"

#include <cstring>
#include <vector>

namespace vq {

namespace {

// General MIDI percussion keys of the 25 positions, lowest first; row r has keys only within
// 2r + 2 positions of the middle.
constexpr uint8_t kDefaultKeys[CDrumSet::kPositions] = {
    36, 61, 60, 63, 35, 37, 38, 42, 46, 44, 45, 69, 49, 51, 53, 74, 54, 55, 56, 76, 57, 75, 59, 79, 81,
};
constexpr int kMiddle = 12;

// Positions given to the keys of a track with more than six keys, from the middle outwards; the
// outermost positions are never given away.
constexpr int kPreference[] = {12, 13, 11, 14, 10, 15, 9, 16, 8, 17, 7, 18, 6, 19, 5, 20, 4, 21, 3, 22, 2, 23, 1};

} // namespace

CDrumSet::CDrumSet()
{
    ResetToDefault();
}

// Clears the whole row first, so a bad row number still leaves 25 zeros. Row 1 reaches 4 positions
// from the middle and fills 8 to 16; row 5 reaches 12 and fills 0 to 24 exactly, so more rows
// would overrun the table.
void CDrumSet::MakeDefault(int nRow, uint8_t* pRow)
{
    std::memset(pRow, 0, kPositions);
    if (nRow < 1 || nRow > kRows)
        return;
    const int reach = 2 * nRow + 2;
    for (int i = kMiddle - reach; i <= kMiddle + reach; ++i)
        pRow[i] = kDefaultKeys[i];
}

void CDrumSet::ResetToDefault()
{
    for (int row = 1; row <= kRows; ++row)
        MakeDefault(row, Row(row));
}

int CDrumSet::RowForLines(int nLines)
{
    if (nLines <= 0)
        return 0;
    // Counts above five wrap round: 5 gives row 5, 6 gives row 1 and 7 gives row 2.
    return (nLines - 1) % kRows + 1;
}

uint8_t CDrumSet::GetEntry(int nRow, int nPosition) const
{
    if (nRow < 1 || nRow > kRows || nPosition < 0 || nPosition >= kPositions)
        return 0;
    return m_keys[static_cast<size_t>((nRow - 1) * kPositions + nPosition)];
}

void CDrumSet::SetEntry(int nRow, int nPosition, uint8_t nKey)
{
    if (nRow >= 1 && nRow <= kRows && nPosition >= 0 && nPosition < kPositions)
        m_keys[static_cast<size_t>((nRow - 1) * kPositions + nPosition)] = nKey;
}

// Returns 0 both outside the map and at an empty position. In the default map, five lines and word
// 557060 give position 12 and key 49.
int CDrumSet::GetMidiPitch(int nLines, int nPositionWord) const
{
    const int row = RowForLines(nLines);
    const int position = nPositionWord - kFirstPositionWord;
    if (row == 0 || position < 0 || position >= kPositions)
        return 0;
    return GetEntry(row, position);
}

int CDrumSet::GetStaffPitchForMidiPitch(int nLines, int nKey) const
{
    const int row = RowForLines(nLines);
    if (row == 0)
        return -1;
    for (int i = 0; i < kPositions; ++i) {
        // If several positions hold the key, the lowest one wins.
        if (GetEntry(row, i) == nKey)
            return kFirstPositionWord + i;
    }
    return -1;
}

void CDrumSet::SetMidiPitchForStaffPitch(int nLines, int nPositionWord, int nKey)
{
    const int row = RowForLines(nLines);
    const int position = nPositionWord - kFirstPositionWord;
    if (row == 0 || position < 0 || position >= kPositions)
        return;
    // Keeps the low eight bits of the key and, unlike SetWithSwap, leaves the same key standing
    // elsewhere in the row.
    Row(row)[position] = static_cast<uint8_t>(nKey);
}

void CDrumSet::SetWithSwap(int nRow, int nPosition, int nKey)
{
    if (nRow < 1 || nRow > kRows || nPosition < 0 || nPosition >= kPositions)
        return;
    uint8_t* row = Row(nRow);
    for (int i = 0; i < kPositions; ++i) {
        if (row[i] == nKey) {
            // The key's former position receives the key being displaced, so the two change
            // places. A key new to the row simply overwrites the one at nPosition.
            row[i] = row[nPosition];
            break;
        }
    }
    row[nPosition] = static_cast<uint8_t>(nKey);
}

int CDrumSet::SetupForPitches(const uint8_t* pUsedKeys)
{
    std::vector<int> keys;
    for (int key = 0; key < 256; ++key) {
        if (pUsedKeys[key])
            keys.push_back(key);
    }
    struct Plan
    {
        int row;
        int positions[6];
    };
    // Indexed by the number of keys minus one, with positions rising to match the ascending keys.
    // Keys 38 and 42 go to positions 10 and 14 of row 2, and the staff gets two lines.
    static constexpr Plan kPlans[] = {
        {1, {12}},
        {2, {10, 14}},
        {3, {10, 12, 14}},
        {3, {10, 11, 12, 14}},
        {3, {10, 11, 12, 13, 14}},
        {2, {9, 10, 11, 13, 14, 15}},
    };
    if (keys.empty())
        return kRows;
    if (keys.size() <= 6) {
        const Plan& plan = kPlans[keys.size() - 1];
        for (size_t i = 0; i < keys.size(); ++i)
            SetWithSwap(plan.row, plan.positions[i], keys[i]);
        return plan.row;
    }
    uint8_t* row = Row(kRows);
    // Keys already in row 5 stay where they are. Each other key takes the innermost position whose
    // present key the track does not use; once filled, that position counts as used. A key that
    // finds none is left out.
    for (int key : keys) {
        bool held = false;
        for (int i = 0; i < kPositions && !held; ++i)
            held = row[i] == key;
        if (held)
            continue;
        for (int position : kPreference) {
            if (!pUsedKeys[row[position]]) {
                row[position] = static_cast<uint8_t>(key);
                break;
            }
        }
    }
    return kRows;
}

void CDrumSet::Load(CZAZLoader& loader)
{
    if (loader.GetVersion() >= kPerStaffVersion) {
        loader.LoadBuffer(m_keys.data(), m_keys.size());
        return;
    }
    // Older data fills row 5 only, and the other rows keep what they held before the call.
    loader.LoadBuffer(Row(kRows), kPositions);
}

void CDrumSet::Save(CZAZSaver& saver) const
{
    for (uint8_t key : m_keys)
        saver.AddNumber(key);
}

int CExistanceMap::Get(uint32_t tag) const
{
    // Looks up with find, since indexing would add an entry for a tag that was merely asked about.
    const auto found = m_counts.find(tag);
    return found == m_counts.end() ? 0 : found->second;
}

void CExistanceMap::Add(uint32_t tag, int nCount)
{
    // A new tag starts from 0, and a negative count subtracts.
    m_counts[tag] += nCount;
}

} // namespace vq
