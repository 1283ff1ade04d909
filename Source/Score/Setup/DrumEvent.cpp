/*
 * Converts a drum note between ticks and beats with thousandths of a beat, so that a pattern can
 * be laid over measures of other lengths, and between its fields and a fixed little-endian record.
 * Save and Load pass that same record through an open file.
 */
#include "Score/Setup/DrumEvent.h"

#include "Mac/MacMFC/IO/File.h"

#include <QtCore/QtEndian>

#include <algorithm>

namespace vq {

namespace {

// A pattern's beat in ticks; a beat count of 0 counts as 1, and a measure shorter than its
// beats gives beats of 0 ticks.
std::int64_t BeatLength(int nMeasureLength, int nBeats)
{
    return std::int64_t(nMeasureLength) / (nBeats == 0 ? 1 : nBeats);
}

} // namespace

void CDrumEvent::CalculateTimeData(int nTime, int nDuration, int nMeasureLength, int nBeats)
{
    const std::int64_t nBeat = BeatLength(nMeasureLength, nBeats);
    if (nBeat == 0) {
        m_nBeat = 0;
        m_nPosition = 0;
        m_nDuration = 0;
        return;
    }
    // In a measure of 1920 ticks with 4 beats a beat is 480: time 600 gives beat 1 and position
    // 120 * 1000 / 480 = 250, and a duration of 240 gives 500.
    m_nBeat = static_cast<std::uint8_t>(nTime / nBeat);
    m_nPosition = static_cast<std::uint16_t>((nTime % nBeat) * 1000 / nBeat);
    // A tie chain longer than the field holds keeps the longest length rather than wrapping.
    m_nDuration = static_cast<std::uint16_t>(std::min<std::int64_t>(std::int64_t(nDuration) * 1000 / nBeat, 0xFFFF));
}

int CDrumEvent::GetTimeFromMeasureBegin(int nMeasureLength, int nBeats) const
{
    const std::int64_t nBeat = BeatLength(nMeasureLength, nBeats);
    // Beat 1 at position 250 gives 480 + 120 = 600 again. Both divisions round down, so a tick can
    // be lost: an offset of 1 is stored as 2 and comes back as 0.
    return static_cast<int>(nBeat * m_nBeat + nBeat * m_nPosition / 1000);
}

int CDrumEvent::CalculateDuration(int nMeasureLength, int nBeats) const
{
    const std::int64_t nBeat = BeatLength(nMeasureLength, nBeats);
    if (nBeat == 0)
        return 0;
    const std::int64_t x = nBeat * m_nDuration;
    // A note shorter than one tick, even one stored with length 0, still gets one tick.
    if (x > -1000 && x < 1000)
        return 1;
    return static_cast<int>(x / 1000);
}

void CDrumEvent::ToBytes(unsigned char* p) const
{
    // The field's type sets how many bytes are written, so a wider type would run into the next
    // field.
    qToLittleEndian(m_nMeasure, p);
    p[2] = m_nBeat;
    qToLittleEndian(m_nPosition, p + 3);
    p[5] = m_nKey;
    qToLittleEndian(m_nDuration, p + 6);
    p[8] = m_nVelocity;
}

void CDrumEvent::FromBytes(const unsigned char* p)
{
    m_nMeasure = qFromLittleEndian<std::uint16_t>(p);
    m_nBeat = p[2];
    m_nPosition = qFromLittleEndian<std::uint16_t>(p + 3);
    m_nKey = p[5];
    m_nDuration = qFromLittleEndian<std::uint16_t>(p + 6);
    m_nVelocity = p[8];
}

void CDrumEvent::Save(CFile& file) const
{
    unsigned char bytes[kRecordSize];
    ToBytes(bytes);
    file.Write(bytes, kRecordSize);
}

void CDrumEvent::Load(CFile& file, int nFileVersion)
{
    if (nFileVersion >= 2)
        return;
    unsigned char bytes[kRecordSize] = {};
    // After a short read the event keeps its old values.
    if (file.Read(bytes, kRecordSize) == kRecordSize)
        FromBytes(bytes);
}

} // namespace vq
