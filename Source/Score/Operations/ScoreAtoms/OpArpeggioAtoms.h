#pragma once
// Atoms on arpeggios: insertion, deletion, the two limits, the duration byte and the link
// between an arpeggio and the one on the staff below. An arpeggio is recorded by the path of
// its vertical event and its own id at depth 2; an insertion records the id it will receive.

#include "Score/Operations/Core/ScoreAtomOperation.h"

#include <cstdint>
#include <memory>

namespace vq {

class CArpeggioChunk;
class CVerticalEventChunk;

class COpArpeggioIns : public CScoreAtomOperation
{
public:
    COpArpeggioIns(CVerticalEventChunk* pVE, uint32_t nID, int32_t nType);
    COpArpeggioIns(const IDArray& ids, int32_t nType);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    int32_t m_nType;
};

class COpArpeggioDel : public CScoreAtomOperation
{
public:
    explicit COpArpeggioDel(CArpeggioChunk* pArpeggio);
    COpArpeggioDel(const IDArray& ids, int32_t nType);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    int32_t m_nType;
};

class COpArpeggioChangePitches : public CScoreAtomOperation
{
public:
    COpArpeggioChangePitches(CArpeggioChunk* pArpeggio, int32_t nFirst, int32_t nSecond);
    COpArpeggioChangePitches(const IDArray& ids, int32_t nNewFirst, int32_t nOldFirst, int32_t nNewSecond,
                             int32_t nOldSecond);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    int32_t m_nNewFirst;
    int32_t m_nOldFirst;
    int32_t m_nNewSecond;
    int32_t m_nOldSecond;
};

class COpArpeggioProperty : public CScoreAtomOperation
{
public:
    COpArpeggioProperty(CArpeggioChunk* pArpeggio, int32_t nProperty);
    COpArpeggioProperty(const IDArray& ids, int32_t nNew, int32_t nOld);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    int32_t m_nNew;
    int32_t m_nOld;
};

// The upper arpeggio is the main one; the lower one is found again at every execution, and
// both must still stand in one part and one system.
class COpArpeggioConnect : public CScoreAtomOperation
{
public:
    COpArpeggioConnect(CArpeggioChunk* pUpper, CArpeggioChunk* pLower, bool bConnect);
    COpArpeggioConnect(const IDArray& ids, const IDArray& lowerIDs, bool bConnect);

    bool Execute() override;
    std::unique_ptr<COperation> CreateInverted() override;

private:
    IDArray m_nLowerIDs{};
    ObjectArray m_pLowerObjects{};
    bool m_bConnect;
};

} // namespace vq
