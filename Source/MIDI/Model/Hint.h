#pragma once
// The update hints that the MIDI model and the MIDI views send to the MIDI views through their
// document: a hint code and the part, track or time concerned. They live on the stack for the duration of one call.

#include "Mac/MacMFC/Object.h"

#include <cstdint>

namespace vq {

class CMidiPart;
class CMidiTrack;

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

} // namespace vq
