#pragma once
// Small concrete score objects for tests of the abstract bases: a freely placed symbol, a span
// family, and a container that owns the objects it claims while a stream is read.

#include "Score/File/ScoreObject.h"
#include "Score/File/ScoreObjectList.h"
#include "Score/Model/Chunks/SimpleMeasureChunk.h"
#include "Score/Symbols/Spans/LongChunk.h"
#include "Score/Symbols/Spans/LongChunkData.h"

#include <cstdint>
#include <vector>

namespace vq::test {

class TestSimpleChunk : public CSimpleMeasureChunk
{
public:
    TestSimpleChunk(uint32_t id, uint32_t tag, int32_t subType = 0, int32_t basePitchEx = 0x08800000)
        : CSimpleMeasureChunk(id, tag, subType, basePitchEx)
    {}
    void Draw(CScoreDC*, CStaffRect*, unsigned int, bool) override {}
    int GetMainCommand(CStaffRect*) override { return 16551; }
    void CheckLen() override { ++checkLenCalls; }

    int checkLenCalls = 0;
};

// A span family without pieces; its voice can be set.
class TestSpanData : public CLongChunkData
{
public:
    TestSpanData(uint32_t id, uint32_t tag, int voice = -1) : CLongChunkData(id, tag), m_voice(voice) {}
    void CheckMeasures() override {}
    void RecalculateSelf() override {}
    bool IsUsefull() override { return true; }
    bool Remove(CScoreOperator*, CStaffRect*) override { return false; }
    void AddAllTemporaryChunks(CScoreObjectList&) override {}
    CLongChunk* GetFirstMeasureAssociation() override { return nullptr; }
    CLongChunk* GetLastMeasureAssociation() override { return nullptr; }
    int GetVoice() const override { return m_voice; }

private:
    int m_voice;
};

// Claims, while connecting, every object that its id list 0 names, and deletes what it claimed.
// Every instance counts its destruction, so tests see each object go exactly once.
class TestContainer : public CScoreObject
{
public:
    TestContainer(uint32_t tag, uint32_t id, std::vector<uint32_t> childIds, int* destroyed)
        : CScoreObject(tag, id), m_destroyed(destroyed)
    {
        m_IDLists.resize(1);
        for (uint32_t id : childIds)
            m_IDLists[0].push_back(id);
    }
    ~TestContainer() override
    {
        for (CScoreObject* child : children)
            delete child;
        ++*m_destroyed;
    }
    void ConnectSelfTo(CScoreObject* pObject) override
    {
        if (pObject->ClaimLoadOwnership(this))
            children.push_back(pObject);
    }

    std::vector<CScoreObject*> children;

private:
    int* m_destroyed;
};

} // namespace vq::test
