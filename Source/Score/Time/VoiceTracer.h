#pragma once
// Decides which of the four voice slots each chord or rest of a vertical event takes, so that
// voices continue smoothly from the event before: close in pitch, same stem direction, ended
// first, while fixed voices and what binds a chunk to a voice are respected.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

class CDurationChunk;
class CNoteChunk;
class CStemChunk;
class CVerticalEventChunk;

using VoicePerm = std::array<int, 4>;

// One voice as the tracer sees it.
class CVoiceStruct
{
public:
    // Above this the squared pitch gap no longer tells voices apart.
    static constexpr int kMaxDist = 999;

    explicit CVoiceStruct(CDurationChunk* pChunk);

    bool IsEqualTo(const CVoiceStruct& other) const { return m_pChunk == other.m_pChunk; }
    // 0 for overlapping pitch ranges, else the squared gap, capped.
    int Dist(const CVoiceStruct& other) const;
    int StemDirMatch(const CVoiceStruct& other) const;

    int32_t m_nHiPitch;
    int32_t m_nLoPitch;
    int32_t m_nStart;
    int32_t m_nEnd;
    int32_t m_nPriority = -1;
    int32_t m_nNearestAbove;
    int32_t m_nNearestBelow;
    int32_t m_nDirection;
    CDurationChunk* m_pChunk;
};

class CVoiceTracer;

// The four voices of one vertical event under one permutation.
class CVoicesStruct
{
public:
    CVoicesStruct() = default;
    // A null permutation takes the default (0, 1, 2, 3).
    CVoicesStruct(CVerticalEventChunk* pVE, const int* pPerm);
    virtual ~CVoicesStruct();
    CVoicesStruct(const CVoicesStruct&) = delete;
    CVoicesStruct& operator=(const CVoicesStruct&) = delete;

    void CreatePreviousVoicesStruct(CVerticalEventChunk* pVE);
    void CreateNextVoicesStruct(CVerticalEventChunk* pVE);
    void SetTimePriorities(int k);

    // A stand-in for a missing previous event; private to the tracer, never in a measure.
    void MakeTempVE();
    void KillTempVE();
    void InitTempVE();

    const CVoiceStruct* GetVoice(int i) const { return m_voices[static_cast<size_t>(i)].get(); }
    const VoicePerm& GetPerm() const { return m_perm; }
    int GetCount() const { return m_nCount; }
    CVerticalEventChunk* GetVE() const { return m_pVE; }

private:
    void Build(CVerticalEventChunk* pVE, const int* pPerm);
    void SetVoice(int i, CDurationChunk* pChunk);

    std::array<std::unique_ptr<CVoiceStruct>, 4> m_voices;
    VoicePerm m_perm{0, 1, 2, 3};
    int m_nCount = 0;
    int32_t m_nTime = 0;
    CVerticalEventChunk* m_pVE = nullptr;
    CVerticalEventChunk* m_pTempVE = nullptr;
    CStemChunk* m_pTempStem = nullptr;
    CNoteChunk* m_pTempNote = nullptr;

    friend class CVoiceTracer;
};

class CVoiceTracer
{
public:
    CVoiceTracer() = default;
    ~CVoiceTracer();
    CVoiceTracer(const CVoiceTracer&) = delete;
    CVoiceTracer& operator=(const CVoiceTracer&) = delete;

    bool ReorderVoices(CVerticalEventChunk* pVE, int perm[4]);
    static void GenerateDefaultPerm(CVerticalEventChunk* pVE, int perm[4]);
    static int64_t EvaluateMatchValue(const CVoicesStruct& reference, const CVoicesStruct& candidate,
                                      const int defaultPerm[4]);

private:
    static void GenerateDefaultPerm(const CVoicesStruct& voices, int perm[4]);
    // The candidate's voices by slot under the permutation.
    static int64_t EvaluateMatchValue(const CVoicesStruct& reference,
                                      const std::array<const CVoiceStruct*, 4>& candidate, const VoicePerm& perm,
                                      const int defaultPerm[4]);
};

} // namespace vq
