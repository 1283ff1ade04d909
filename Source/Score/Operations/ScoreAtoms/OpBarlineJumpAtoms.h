#pragma once
// Atoms on barlines and the jump symbols they hold. Neither is a chunk of a measure: the atoms
// record the part and the barline's id (the jump symbol's id beside it) and find both by id
// each time they run.

#include "Score/Operations/Core/ScoreAtomOperation.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"

#include <cstdint>
#include <memory>

namespace vq {

// Part and barline ids, shared by the barline and jump-symbol atoms.
class CBarlineAtom : public CScoreAtomOperation
{
protected:
    // The part of the barline's first system link, else its second.
    void RecordBarline(const CBarlineChunk* pBarline);
    CBarlineChunk* FindBarline();
    // The jump symbol of the sub-chunk id on the recorded barline.
    CJumpChunk* FindJump();
};

class COpBarlineParam : public CBarlineAtom
{
public:
    COpBarlineParam(CBarlineChunk* pBarline, BarlineParamType nParam, int32_t nNewValue);
    COpBarlineParam(const IDArray& ids, int32_t nOldValue, int32_t nNewValue, BarlineParamType nParam);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    static bool DoIt(CBarlineChunk* pBarline, BarlineParamType nParam, int32_t nValue);

private:
    int32_t m_nOldValue;
    int32_t m_nNewValue;
    BarlineParamType m_nParam;
};

// The numbers of an alternative ending; the part's barlines are renumbered after it.
class COpBarlineAltRepeatNum : public CBarlineAtom
{
public:
    COpBarlineAltRepeatNum(CBarlineChunk* pBarline, uint32_t nNewNumber);
    COpBarlineAltRepeatNum(const IDArray& ids, uint32_t nNewNumber, uint32_t nOldNumber);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    uint32_t m_nNewNumber;
    uint32_t m_nOldNumber;
};

// Whether the barline ends an alternative ending; the part's barlines are renumbered after it.
class COpBarlineAltRepeatEnd : public CBarlineAtom
{
public:
    COpBarlineAltRepeatEnd(CBarlineChunk* pBarline, bool bNewFlag);
    COpBarlineAltRepeatEnd(const IDArray& ids, bool bNewFlag, bool bOldFlag);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    bool m_bNewFlag;
    bool m_bOldFlag;
};

class COpJumpSymbolIns : public CBarlineAtom
{
public:
    COpJumpSymbolIns(CBarlineChunk* pBarline, uint32_t nID, RepeatType nType);
    COpJumpSymbolIns(const IDArray& ids, RepeatType nType);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    RepeatType m_nType;
};

class COpJumpSymbolDel : public CBarlineAtom
{
public:
    explicit COpJumpSymbolDel(CJumpChunk* pJump);
    COpJumpSymbolDel(const IDArray& ids, RepeatType nType);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    RepeatType m_nType;
};

// The drawn position of a jump symbol: x its offset, y its vertical position. A drag joins into
// one atom, both coordinates compared.
class COpJumpSymbolPos : public CBarlineAtom
{
public:
    COpJumpSymbolPos(CJumpChunk* pJump, int32_t nNewX, int32_t nNewY);
    COpJumpSymbolPos(const IDArray& ids, int32_t nOldX, int32_t nNewX, int32_t nOldY, int32_t nNewY);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;
    bool IsJoinableWith(const COperation& later) const override;
    bool JoinWith(const COperation& later) override;

private:
    int32_t m_nOldX;
    int32_t m_nNewX;
    int32_t m_nOldY;
    int32_t m_nNewY;
};

} // namespace vq
