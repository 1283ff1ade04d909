#pragma once
// The drum map of a staff: for each count of visible staff lines (1 to 5), the MIDI key that a
// note at each of 25 staff positions plays on a percussion staff. Beside it, a tally of chunk
// kinds that the barline deletion reads.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

namespace vq {

class CZAZLoader;
class CZAZSaver;

class CDrumSet
{
public:
    static constexpr int kRows = 5;
    static constexpr int kPositions = 25;
    static constexpr int kSize = kRows * kPositions;
    // Position word of staff position 0, eight steps below the bottom line of a five-line staff.
    static constexpr int kFirstPositionWord = 557048;
    // The drum map moved from the score record into every staff record with this version.
    static constexpr int kPerStaffVersion = 576;

    CDrumSet();

    bool operator==(const CDrumSet& other) const { return m_keys == other.m_keys; }
    bool operator!=(const CDrumSet& other) const { return !(*this == other); }

    // Row 1 to 5 of the default map into 25 bytes; any other row gives zeros.
    static void MakeDefault(int nRow, uint8_t* pRow);
    void ResetToDefault();

    // A line count of 0 or less has no row: 0 and -1.
    int GetMidiPitch(int nLines, int nPositionWord) const;
    int GetStaffPitchForMidiPitch(int nLines, int nKey) const;
    void SetMidiPitchForStaffPitch(int nLines, int nPositionWord, int nKey);
    // Puts the key at the position while keeping every key at most once in the row.
    void SetWithSwap(int nRow, int nPosition, int nKey);
    // Arranges the map for the keys a drum track uses (256 flags by key) and returns the line
    // count its staff should get.
    int SetupForPitches(const uint8_t* pUsedKeys);

    // From the per-staff version on all five rows; before it, row 5 only.
    void Load(CZAZLoader& loader);
    void Save(CZAZSaver& saver) const;

    // Row 1 to 5, position 0 to 24; outside them 0 is read and nothing is written.
    uint8_t GetEntry(int nRow, int nPosition) const;
    void SetEntry(int nRow, int nPosition, uint8_t nKey);

private:
    // Row 1 to 5 for a line count; 0 when the count has no row.
    static int RowForLines(int nLines);
    uint8_t* Row(int nRow) { return &m_keys[static_cast<size_t>((nRow - 1) * kPositions)]; }

    std::array<uint8_t, kSize> m_keys{};
};

// Counts of chunks by their type tag; a tag never counted reads 0.
class CExistanceMap
{
public:
    int Get(uint32_t tag) const;
    void Add(uint32_t tag, int nCount = 1);

private:
    std::map<uint32_t, int32_t> m_counts;
};

} // namespace vq
