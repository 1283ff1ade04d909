#pragma once
// One percussion note of a drum pattern, placed by measure, beat and thousandths of a beat.

#include <cstdint>

namespace vq {

class CFile;

class CDrumEvent
{
public:
    // Bytes of the event record in a pattern file.
    static constexpr int kRecordSize = 9;

    // Sets beat, position and duration from an offset and a length in ticks within a measure
    // of the given length and beat count.
    void CalculateTimeData(int nTime, int nDuration, int nMeasureLength, int nBeats);
    // The event's offset and length in ticks, the pattern's beats stretched to the measure.
    int GetTimeFromMeasureBegin(int nMeasureLength, int nBeats) const;
    int CalculateDuration(int nMeasureLength, int nBeats) const;

    // The record in an open file; Load reads nothing for a file version of 2 or more.
    void Save(CFile& file) const;
    void Load(CFile& file, int nFileVersion);

    // The record as bytes, and back from kRecordSize bytes.
    void ToBytes(unsigned char* p) const;
    void FromBytes(const unsigned char* p);

    std::uint16_t m_nMeasure = 0;
    std::uint8_t m_nBeat = 0;
    // Offset within the beat in thousandths of a beat.
    std::uint16_t m_nPosition = 0;
    std::uint8_t m_nKey = 0;
    // Length in thousandths of a beat.
    std::uint16_t m_nDuration = 0;
    std::uint8_t m_nVelocity = 0;

    friend bool operator==(const CDrumEvent&, const CDrumEvent&) = default;
};

} // namespace vq
