#pragma once
// The update hints that the MIDI model and the MIDI views send to the MIDI views through their
// document: a hint code and the part, track or time concerned. They live on the stack for the duration of one call.

#include "MIDI/Model/MidiLocation.h"
#include "Mac/MacMFC/Object.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vq {

class CMidi;
class CMidiPart;
class CMidiTrack;
class CMidiTrackEvent;
class CNoteBaseChunk;

class CHint : public CObject
{
public:
    explicit CHint(uint32_t nCode) : m_nCode(nCode) {}
    ~CHint() override = default;

    uint32_t GetCode() const { return m_nCode; }

private:
    uint32_t m_nCode;
};

class CMidiPartInsertHint : public CHint
{
public:
    static constexpr uint32_t kCode = 9;

    explicit CMidiPartInsertHint(CMidiPart* pPart) : CHint(kCode), m_pPart(pPart) {}
    CMidiPart* GetPart() const { return m_pPart; }

private:
    CMidiPart* m_pPart;
};

class CMidiPartRemoveHint : public CHint
{
public:
    static constexpr uint32_t kBeforeCode = 7;
    static constexpr uint32_t kAfterCode = 8;

    CMidiPartRemoveHint(uint32_t nCode, CMidiPart* pPart, uint32_t nPartID)
        : CHint(nCode), m_pPart(pPart), m_nPartID(nPartID)
    {}
    CMidiPart* GetPart() const { return m_pPart; }
    uint32_t GetPartID() const { return m_nPartID; }

private:
    CMidiPart* m_pPart;
    uint32_t m_nPartID;
};

class CMidiTrackInsertHint : public CHint
{
public:
    static constexpr uint32_t kCode = 6;

    explicit CMidiTrackInsertHint(CMidiTrack* pTrack) : CHint(kCode), m_pTrack(pTrack) {}
    CMidiTrack* GetTrack() const { return m_pTrack; }

private:
    CMidiTrack* m_pTrack;
};

class CMidiTrackRemoveHint : public CHint
{
public:
    static constexpr uint32_t kBeforeCode = 4;
    static constexpr uint32_t kAfterCode = 5;

    CMidiTrackRemoveHint(uint32_t nCode, CMidiTrack* pTrack, uint32_t nTrackID)
        : CHint(nCode), m_pTrack(pTrack), m_nTrackID(nTrackID)
    {}
    CMidiTrack* GetTrack() const { return m_pTrack; }
    uint32_t GetTrackID() const { return m_nTrackID; }

private:
    CMidiTrack* m_pTrack;
    uint32_t m_nTrackID;
};

// Asks the MIDI views of a part to show the same time range: the time (ticks) at their left edge.
class CSynchronizeHint : public CHint
{
public:
    static constexpr uint32_t kCode = 11;

    CSynchronizeHint(int32_t nPartIndex, int64_t nTime) : CHint(kCode), m_nTime(nTime), m_nPartIndex(nPartIndex) {}
    int64_t GetTime() const { return m_nTime; }
    int32_t GetPartIndex() const { return m_nPartIndex; }

private:
    int64_t m_nTime;
    int32_t m_nPartIndex;
};

// A note starts or stops sounding in playback: the views light it or put it out. For a note's
// end the event is the note itself; the score note is the one the note was made from, if any.
class CPlayHighlight : public CHint
{
public:
    static constexpr uint32_t kCode = 1;

    CPlayHighlight(const CMidiLocation& location, bool bOn);
    ~CPlayHighlight() override = default;

    const CMidiLocation& GetLocation() const { return m_location; }
    CMidiTrackEvent* GetEvent() const { return m_pEvent; }
    CNoteBaseChunk* GetScoreNote() const { return m_pScoreNote; }
    bool IsOn() const { return m_bOn; }

private:
    CMidiLocation m_location;
    CMidiTrackEvent* m_pEvent = nullptr;
    CNoteBaseChunk* m_pScoreNote = nullptr;
    bool m_bOn;
};

// Where playback stands, for the views: each part's score time and the play time, while running
// (the periodic updates) or once it has stopped.
class CPlayTimeHint : public CHint
{
public:
    static constexpr uint32_t kCode = 2;

    CPlayTimeHint(CMidi* pMidi, std::vector<int64_t> partScoreTimes, int64_t nPlayTime, bool bRunning)
        : CHint(kCode), m_pMidi(pMidi), m_partScoreTimes(std::move(partScoreTimes)), m_nPlayTime(nPlayTime),
          m_bRunning(bRunning)
    {}
    ~CPlayTimeHint() override = default;

    CMidi* GetMidi() const { return m_pMidi; }
    // The part's score time; -1 for no part or a part of no known time.
    int64_t GetScoreTime(const CMidiPart* pPart) const;
    int64_t GetPlayTime() const { return m_nPlayTime; }
    bool IsRunning() const { return m_bRunning; }

    bool m_bShuttle = false;
    bool m_bForward = true;

private:
    CMidi* m_pMidi;
    std::vector<int64_t> m_partScoreTimes;
    int64_t m_nPlayTime;
    bool m_bRunning;
};

} // namespace vq
