#pragma once
// Atoms on key and time signatures: a change of their values, a deletion and an insertion.
// A key signature is recorded by the path of its first measure and its own id; a time
// signature by its first system (and part): it is the time signature of that system when the
// atom runs. Insertions make a bare signature; the values follow in a change atom.

#include "Score/Operations/Core/ScoreAtomOperation.h"

#include <cstdint>
#include <memory>

namespace vq {

class CKeySignatureChunk;
class CMeasure;
class CSystem;
class CTimeSignatureChunk;

class COpKeySignatureChg : public CScoreAtomOperation
{
public:
    struct Values
    {
        int32_t nCount = 0;
        uint8_t nKind = 0;
        bool bFlag = false;
    };

    COpKeySignatureChg(CKeySignatureChunk* pKey, int nCount, uint8_t nKind, bool bFlag);
    COpKeySignatureChg(const IDArray& ids, const Values& newValues, const Values& oldValues);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CKeySignatureChunk* pKey, int nCount, uint8_t nKind, bool bFlag);

private:
    Values m_new;
    Values m_old;
};

class COpKeySignatureDel : public CScoreAtomOperation
{
public:
    explicit COpKeySignatureDel(CKeySignatureChunk* pKey);
    explicit COpKeySignatureDel(const IDArray& ids);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CKeySignatureChunk* pKey);
};

class COpKeySignatureIns : public CScoreAtomOperation
{
public:
    COpKeySignatureIns(CMeasure* pMeasure, uint32_t nID);
    explicit COpKeySignatureIns(const IDArray& ids);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // The measure's key signature afterwards.
    static CKeySignatureChunk* DoIt(CMeasure* pMeasure, uint32_t nID);
};

class COpTimeSignatureChg : public CScoreAtomOperation
{
public:
    struct Values
    {
        int32_t nNumerator = 0;
        int32_t nDenominator = 0;
        bool bFlag = false;
    };

    // The old denominator is the stored one, 0 included.
    COpTimeSignatureChg(CTimeSignatureChunk* pTime, int32_t nNumerator, int32_t nDenominator, bool bFlag);
    COpTimeSignatureChg(const IDArray& ids, const Values& newValues, const Values& oldValues);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CTimeSignatureChunk* pTime, int32_t nNumerator, int32_t nDenominator, bool bFlag);

private:
    Values m_new;
    Values m_old;
};

class COpTimeSignatureDel : public CScoreAtomOperation
{
public:
    explicit COpTimeSignatureDel(CTimeSignatureChunk* pTime);
    explicit COpTimeSignatureDel(const IDArray& ids);

    // False when the system has no time signature at that moment.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
};

class COpTimeSignatureIns : public CScoreAtomOperation
{
public:
    COpTimeSignatureIns(CSystem* pSystem, uint32_t nID);
    explicit COpTimeSignatureIns(const IDArray& ids);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // The system's time signature afterwards.
    static CTimeSignatureChunk* DoIt(CSystem* pSystem, uint32_t nID);
};

} // namespace vq
