#pragma once
// Small operations for the tests of the undo machinery: a score atom that sets the value of a
// toy chunk (optionally joinable, as a drag atom would be), and an operation that only writes
// its label into a shared log, so that the order of execution can be read back.

#include "Score/Operations/Core/Operation.h"
#include "Score/Operations/Core/ScoreAtomOperation.h"
#include "Support/ToyScore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vq::test {

// Counts live instances of the toy operations, so that tests see leaks and double deletions.
inline int& LiveToyOperations()
{
    static int nLive = 0;
    return nLive;
}

// Declared as a fixture's first member, it checks, after every other member is gone, that the
// test left as many toy operations alive as there were when it began.
struct LiveToyOperationsCheck
{
    ~LiveToyOperationsCheck() { EXPECT_EQ(LiveToyOperations(), nAtStart) << "toy operations leaked or deleted twice"; }
    int nAtStart = LiveToyOperations();
};

class ToyValueAtom : public CScoreAtomOperation
{
public:
    // The chunk at the given depth below the measure: 1 the event, 2 its stem, 3 the stem's note.
    static IDArray IDsOf(uint32_t nChunk, uint32_t nSub = 0, uint32_t nSubSub = 0)
    {
        return {ToyIDs::kPart, ToyIDs::kSystem, ToyIDs::kStaff, ToyIDs::kMeasure, nChunk, nSub, nSubSub};
    }

    ToyValueAtom(const IDArray& ids, int nDepth, int nOld, int nNew, uint32_t nJoinKind = kJoinNone)
        : m_nOld(nOld), m_nNew(nNew)
    {
        m_nIDs = ids;
        SetChunkDepth(nDepth);
        SetJoinKind(nJoinKind);
        ++LiveToyOperations();
    }
    ~ToyValueAtom() override { --LiveToyOperations(); }

    bool Execute() override
    {
        if (!ResolvePointers() || GetChunkDepth() < 1)
            return false;
        auto* pChunk = static_cast<ToyChunk*>(m_pObjects[kChunkSlot + GetChunkDepth() - 1]);
        pChunk->value = m_nNew;
        return true;
    }

    std::unique_ptr<COperation> CreateInverted() override
    {
        auto pInverse = std::make_unique<ToyValueAtom>(m_nIDs, GetChunkDepth(), m_nNew, m_nOld, GetJoinKind());
        pInverse->SetScore(GetScore());
        return pInverse;
    }

    bool IsJoinableWith(const COperation& later) const override
    {
        const auto* pLater = dynamic_cast<const ToyValueAtom*>(&later);
        return pLater && GetJoinKind() == later.GetJoinKind() && IsTheSameKind(*pLater) && m_nNew == pLater->m_nOld;
    }

    bool JoinWith(const COperation& later) override
    {
        m_nNew = static_cast<const ToyValueAtom&>(later).m_nNew;
        return true;
    }

    int m_nOld;
    int m_nNew;
};

class LogOperation : public COperation
{
public:
    LogOperation(std::vector<std::string>& log, std::string label, bool bFails = false)
        : m_log(log), m_label(std::move(label)), m_bFails(bFails)
    {
        ++LiveToyOperations();
    }
    ~LogOperation() override { --LiveToyOperations(); }

    bool Execute() override
    {
        m_log.push_back(m_label);
        return !m_bFails;
    }
    std::unique_ptr<COperation> CreateInverted() override
    {
        return std::make_unique<LogOperation>(m_log, m_label + "-1");
    }

private:
    std::vector<std::string>& m_log;
    std::string m_label;
    bool m_bFails;
};

} // namespace vq::test
