#pragma once
// Atoms on clefs: a type change, a deletion, an insertion and the pitch of one tablature
// string. A clef is recorded by the path of its measure and its own id; an insertion records
// the id the new clef receives. After each change the staff brings its clefs in force up to
// date.

#include "Score/Operations/Core/ScoreAtomOperation.h"

#include <cstdint>
#include <memory>

namespace vq {

class CClefChunk;
class CMeasure;

class COpClefChg : public CScoreAtomOperation
{
public:
    COpClefChg(CClefChunk* pClef, int32_t nNewType);
    COpClefChg(const IDArray& ids, int32_t nOldType, int32_t nNewType);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CClefChunk* pClef, int32_t nType);

private:
    int32_t m_nOldType;
    int32_t m_nNewType;
};

class COpClefDel : public CScoreAtomOperation
{
public:
    explicit COpClefDel(CClefChunk* pClef);
    COpClefDel(const IDArray& ids, int32_t nPosition, int nRank = -1);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CClefChunk* pClef);

private:
    int32_t m_nPosition;
    // The clef's place among the saved chunks at its position, which the file keeps; undo puts
    // it back there.
    int m_nRank = -1;
};

class COpClefIns : public CScoreAtomOperation
{
public:
    COpClefIns(CMeasure* pMeasure, int32_t nPosition, uint32_t nID);
    COpClefIns(const IDArray& ids, int32_t nPosition, int nRank = -1);

    // Behind the chunks at its position the first time; at the rank it had when it comes back.
    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    // The new clef, of the default type; null when the measure refused it.
    static CClefChunk* DoIt(CMeasure* pMeasure, int32_t nPosition, uint32_t nID, int nRank = -1);

private:
    int32_t m_nPosition;
    int m_nRank = -1;
};

class COpClefTabStringPitch : public CScoreAtomOperation
{
public:
    COpClefTabStringPitch(CClefChunk* pClef, int32_t nString, int32_t nNewPitch);
    COpClefTabStringPitch(const IDArray& ids, int32_t nString, int32_t nNewPitch, int32_t nOldPitch);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CClefChunk* pClef, int32_t nString, int32_t nPitch);

private:
    int32_t m_nString;
    int32_t m_nNewPitch;
    int32_t m_nOldPitch;
};

} // namespace vq
