#pragma once
// The transposition engine in its least form: by interval every note of the range moves by
// the half steps, spelled under the key in force; to a key the key signatures of the range
// change as well and the notes move by the interval between the keys. By clef it cannot
// transpose and says so. It runs as a job of the progress runner inside the caller's step.

#include <cstdint>
#include <memory>

namespace vq {

class CScoreContext;
class CScoreOperator;
class CSelection;

class CTransposeScore
{
public:
    enum Type : int
    {
        kByClef = 0,
        kToKey = 1,
        kByInterval = 2,
    };
    static constexpr int kDirectionUp = 0;
    static constexpr int kDirectionDown = 1;

    // Keys count fifths: sharps above 0, flats below. Part and voice -1 stand for all.
    CTransposeScore(CScoreContext* pContext, const CSelection* pSelection, int nCurrentPart, int nMeasureFrom,
                    int nMeasureThrough, int nOldKey, int nNewKey, int nPart, int nVoice, bool bAdjustStems,
                    bool bTransposeSymbols, int nType, int nStrategy, int nOldClef, bool bMoveRests);
    ~CTransposeScore();
    CTransposeScore(const CTransposeScore&) = delete;
    CTransposeScore& operator=(const CTransposeScore&) = delete;

    // By clef: the new clef and the octave count; to a key: new key - old key and the
    // direction; by interval: the half steps and the direction.
    void SetupTranspose(CScoreOperator* pOperator, int nFirst, int nSecond, int nChordAttachMode);
    // Runs the job; non-zero once it ran, whether or not it could transpose.
    int Transpose();
    bool HasFailed() const { return m_bFailed; }
    // The half steps a change of key by so many fifths moves the notes, up or down.
    static int HalfStepsForKeyChange(int nFifths, int nDirection);

private:
    void Run();

    CScoreContext* m_pContext;
    std::unique_ptr<CSelection> m_pSelection;
    int m_nNewKey;
    int m_nVoice;
    int m_nType;
    CScoreOperator* m_pOperator = nullptr;
    int m_nHalfSteps = 0;
    bool m_bFailed = false;
};

} // namespace vq
