#pragma once
// The order in which a part's systems sound. The systems are stored once, left to right; repeat
// barlines with their counts, alternative endings and the jump symbols (D.C., D.S., segno, coda,
// To Coda, Fine and their combinations) expand them into a list with one entry per system played.
// Nothing is stored: the order is rebuilt from the barlines whenever it is asked for.

#include "Score/Symbols/Signatures/JumpChunk.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vq {

class CBarlineChunk;
class CMidiSystem;
class CSystem;
class CSystemManager;

struct PlaybackOrderData
{
    int32_t nSystemIndex = 0;
    CSystem* pSystem = nullptr;
    // How many entries of the same system come before this one.
    int32_t nPass = 0;
};

class CPlaybackOrder
{
public:
    static constexpr int kInitialRoom = 100;

    CPlaybackOrder();

    void Reset(int n);
    void Add(const PlaybackOrderData& data);
    bool IsEmpty() const { return m_entries.empty(); }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const PlaybackOrderData& GetAt(int nPosition) const { return m_entries[static_cast<size_t>(nPosition)]; }

    // Position of the first entry of the system, -1 when none.
    int FindSystem(const CSystem* pSystem) const;
    // The same; a system that is not played looks one system further at a time, right before
    // left, for the nearest one that is.
    int FindNearestSystem(const CSystem* pSystem, bool bForward, bool bBackward) const;

    // Play-time lookups. An entry lasts as long as its system's MIDI mirror (its measure
    // duration, multi-measure rests included); an entry without one lasts 0.
    int FindSystemForTime(long nTicks) const;
    long GetTimeForSystem(int nPosition) const;
    long GetTotalTime() const;
    // The MIDI mirror of the entry's system; none outside the entries or without a system.
    CMidiSystem* GetMidiSystem(int nPosition) const;

private:
    static long GetEntryDuration(const PlaybackOrderData& data);

    std::vector<PlaybackOrderData> m_entries;
};

// The pass record of one system inside a repeated section.
class CMeasurePlayData
{
public:
    // Masks have one bit per pass.
    static constexpr int kMaxPasses = 32;

    CMeasurePlayData() { Reset(); }
    void Reset();
    // Widens the passes that a nested repeat plays several times; passes beyond the 32 a mask
    // holds are dropped.
    void CommitDuplicate(uint32_t nNestedPasses, int nPassCount);

    uint32_t m_nPassMask;
    uint32_t m_nNestedEndings;
    int32_t m_nNestedRepeatCount;
};

class CPlaybackOrderGenerator
{
public:
    // The system manager of the part whose order is made.
    explicit CPlaybackOrderGenerator(CSystemManager* pManager);

    void Generate(CPlaybackOrder& order);

    // 1 + the number of the highest set bit (0 without one); GetLastPlay: that bit's number
    // (-1 without one).
    static int GetMaxRepeat(uint32_t nBits);
    static int GetLastPlay(uint32_t nBits);

private:
    static constexpr int kKinds = REPEAT_DS + 1;
    static constexpr int kStop = 0x7fffffff;

    void SetupJumpsExistance();
    void NormalPlay(CPlaybackOrder& order, int nFirst, int nLast);
    int RepeatPlay(CPlaybackOrder& order, int nFirst, int nLast);
    void Add(CPlaybackOrder& order, int nIndex);
    int FindSymbol(RepeatType nKind, bool bAtBegin) const;
    int FindFirstEndBarline(RepeatType nKind) const;
    bool IsRepeatBegin(int nIndex) const;
    bool IsRepeatEnd(int nIndex) const;
    bool StartsFromRepeat() const;
    bool CanActiveToCoda() const;
    // The barline carries a jump of the kind that has not been followed yet.
    bool IsPending(const CBarlineChunk* pBarline, RepeatType nKind) const;

    int DaCapoAlCodaPlay(CPlaybackOrder& order);
    int DaSegnoAlCodaPlay(CPlaybackOrder& order);
    void DaCapoAlFinePlay(CPlaybackOrder& order);
    void DaCapoAlSegnoPlay(CPlaybackOrder& order);
    void DaSegnoAlFinePlay(CPlaybackOrder& order);
    void DaCapoPlay(CPlaybackOrder& order, int nLast);
    void DalSegnoPlay(CPlaybackOrder& order);
    void ToCodaPlay(CPlaybackOrder& order);

    const CBarlineChunk* BeginBarline(int nIndex) const;
    const CBarlineChunk* EndBarline(int nIndex) const;

    CSystemManager* m_pManager;
    int m_nSystems = 0;
    std::vector<int32_t> m_playCounts;
    bool m_done[kKinds] = {};
    bool m_present[kKinds] = {};
    bool m_bToCoda = false;
    bool m_bStopAtFine = false;
    bool m_bDCReplay = false;
    bool m_bJumpsInsideRepeat = false;
};

} // namespace vq
