#include "Score/File/ScoreObjectList.h"

#include "Score/File/Hierarchy.h"
#include "Score/File/PlaceholderObject.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/ZAZTag.h"
#include "Score/Model/Measure.h"
#include "Score/Model/Part.h"
#include "Score/Model/Staff.h"
#include "Score/Model/System.h"
#include "Score/Symbols/Dynamics/AccelerandoChunkData.h"
#include "Score/Symbols/Dynamics/DynaSymbolChunk.h"
#include "Score/Symbols/Dynamics/DynamicChunkData.h"
#include "Score/Symbols/Dynamics/ExpressionChunk.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Notes/BeamChunkData.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/TabulatureNoteChunk.h"
#include "Score/Symbols/Notes/TabulatureStemChunk.h"
#include "Score/Symbols/Notes/TupletChunkData.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Score/Symbols/Ornaments/LongTremoloChunkData.h"
#include "Score/Symbols/Ornaments/TrillChunkData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Spans/All8ChunkData.h"
#include "Score/Symbols/Spans/GlissChunkData.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Score/Symbols/Spans/LongPedalChunk.h"
#include "Score/Symbols/Spans/OssiaChunkData.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Score/Symbols/Spans/SlurChunkData.h"
#include "Score/Symbols/Spans/TieChunkData.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

namespace vq {

namespace {

// Begin and end markers of the spanning symbols that have them.
constexpr uint32_t kMarkerTags[] = {
    ZAZTag("slu["), ZAZTag("slu]"), ZAZTag("dyn["), ZAZTag("dyn]"), ZAZTag("cre["), ZAZTag("cre]"),
    ZAZTag("acc["), ZAZTag("acc]"), ZAZTag("al8["), ZAZTag("al8]"), ZAZTag("tri["), ZAZTag("tri]"),
    ZAZTag("tup["), ZAZTag("tup]"), ZAZTag("oss["), ZAZTag("oss]"),
};

template <size_t N>
bool Contains(const uint32_t (&tags)[N], uint32_t tag)
{
    return std::find(std::begin(tags), std::end(tags), tag) != std::end(tags);
}

} // namespace

CScoreObject* CScoreObjectList::CreateObjectForTag(uint32_t tag, uint32_t id)
{
    switch (tag) {
    case CPart::kTag:
        return new CPart(id);
    case CMeasure::kTag:
        return new CMeasure(id);
    case CStaff::kTag:
        return new CStaff(id);
    case CSystem::kTag:
        return new CSystem(id);
    case CBarlineChunk::kTag:
        return new CBarlineChunk(id);
    case CJumpChunk::kTag:
        return new CJumpChunk(id);
    case CVerticalEventChunk::kTag:
        return new CVerticalEventChunk(id);
    case CArpeggioChunk::kTag:
        return new CArpeggioChunk(id, kArpeggioUp);
    case CGlissChunkData::kTag:
        return new CGlissChunkData(id);
    case COssiaChunkData::kTag:
        return new COssiaChunkData(id);
    case CStemChunk::kTag:
        return new CStemChunk(id, CDurationChunk::kQuarter, 0);
    case CRestChunk::kTag:
        return new CRestChunk(id, CDurationChunk::kQuarter, 0);
    case CNoteChunk::kTag:
        return new CNoteChunk(id, 0, 0);
    case CClefChunk::kTag:
        return new CClefChunk(id);
    case CKeySignatureChunk::kTag:
        return new CKeySignatureChunk(id);
    case CTimeSignatureChunk::kTag:
        return new CTimeSignatureChunk(id);
    case CDynaSymbolChunk::kTag:
        return new CDynaSymbolChunk(id, 0);
    case CCrescendoChunkData::kTag:
        return new CCrescendoChunkData(id, 0);
    case CHairpinChunkData::kTag:
        return new CHairpinChunkData(id, 0);
    case CAccelerandoChunkData::kTag:
        return new CAccelerandoChunkData(id, 0);
    case CTempoMarkChunk::kTag:
        return new CTempoMarkChunk(id);
    case CTempoRubatoChunk::kTag:
        return new CTempoRubatoChunk(id);
    case CTempoSymbolChunk::kTag:
        return new CTempoSymbolChunk(id, 0);
    case CChanPressureChunk::kTag:
        return new CChanPressureChunk(id);
    case CKeyPressureChunk::kTag:
        return new CKeyPressureChunk(id);
    case CControlEvChunk::kTag:
        return new CControlEvChunk(id);
    case CPitchBendChunk::kTag:
        return new CPitchBendChunk(id);
    case CProgramChangeChunk::kTag:
        return new CProgramChangeChunk(id);
    case CMetaEvChunk::kTag:
        return new CMetaEvChunk(id, 0);
    case CSysExEvChunk::kTag:
        return new CSysExEvChunk(id, 0);
    case CTextChunk::kTag:
        return new CTextChunk(id);
    case CRehearsalChunk::kTag:
        return new CRehearsalChunk(id);
    case CExpressionChunk::kTag:
        return new CExpressionChunk(id);
    case CBreathChunk::kTag:
        return new CBreathChunk(id);
    case CPedalChunk::kTag:
        return new CPedalChunk(id, CPedalChunk::kRelease);
    case CLongPedalChunkData::kTag:
        return new CLongPedalChunkData(id);
    case CLongPedalStepChunk::kTag:
        return new CLongPedalStepChunk(id);
    case CTabulatureStemChunk::kTag:
        return new CTabulatureStemChunk(id, CDurationChunk::kQuarter, 0);
    case CTabulatureNoteChunk::kTag:
        return new CTabulatureNoteChunk(id, 0, 0);
    case CGuitarChordChunk::kTag:
        return new CGuitarChordChunk(id);
    case CBeamChunkData::kTag:
        return new CBeamChunkData(id);
    case CTupletChunkData::kTag:
        return new CTupletChunkData(id);
    case CSlurChunkData::kTag:
        return new CSlurChunkData(id);
    case CTieChunkData::kTag:
        return new CTieChunkData(id);
    case CAll8ChunkData::kTag:
        return new CAll8ChunkData(id, CAll8ChunkData::kOttavaAlto);
    case CTrillChunkData::kTag:
        return new CTrillChunkData(id);
    case CLongTremoloChunkData::kTag:
        return new CLongTremoloChunkData(id);
    default:
        break;
    }
    // The markers are few beside the notes, stems and events that make up most records.
    if (Contains(kMarkerTags, tag))
        return new CLongChunkEnd(id, tag);
    return nullptr;
}

bool CScoreObjectList::Load(CZAZLoader& loader)
{
    if (loader.HasFailed())
        return false;
    while (loader.GetPosition() < loader.GetLength()) {
        const size_t start = loader.GetPosition();
        uint32_t tag = 0;
        uint16_t length = 0;
        uint32_t id = 0;
        loader.GetNumber(tag);
        loader.GetNumber(length);
        if (loader.HasFailed())
            return false;
        // A length that does not even cover the record's own header cannot lead to the next
        // record; reading on would interpret garbage.
        if (length < CZAZLoader::kRecordHeaderSize) {
            loader.SetFailed("a record is shorter than its header");
            return false;
        }
        loader.GetNumber(id);
        if (loader.HasFailed())
            return false;
        const size_t end = start + length;
        loader.SetRecordEnd(end);

        CScoreObject* object = CreateObjectForTag(tag, id);
        if (object) {
            object->Load(loader);
            AddTail(object);
            if (loader.HasFailed())
                return false;
        }
        loader.SetPosition(end);
    }
    return true;
}

void CScoreObjectList::CreateMap(CScoreIDMap& map) const
{
    map.clear();
    map.reserve(m_objects.size());
    for (CScoreObject* object : m_objects)
        map[object->GetID()] = object;
}

void CScoreObjectList::HierarchySort()
{
    // A stable counting sort: the level of each object is looked up once, and a cloned part's
    // hundred thousand objects fall into a few dozen levels.
    std::vector<int> levels;
    levels.reserve(m_objects.size());
    int top = 0;
    for (const CScoreObject* object : m_objects) {
        levels.push_back(std::max(0, HierarchyCompare::hierarchy.GetHierarchy(object->GetTag())));
        top = std::max(top, levels.back());
    }
    std::vector<size_t> starts(static_cast<size_t>(top) + 2, 0);
    for (int level : levels)
        ++starts[static_cast<size_t>(level) + 1];
    for (size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<CScoreObject*> sorted(m_objects.size(), nullptr);
    for (size_t i = 0; i < m_objects.size(); ++i)
        sorted[starts[static_cast<size_t>(levels[i])]++] = m_objects[i];
    m_objects.swap(sorted);
}

bool CScoreObjectList::Remove(CScoreObject* pObject)
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), pObject);
    if (found == m_objects.end())
        return false;
    m_objects.erase(found);
    return true;
}

size_t CScoreObjectList::DeleteUnclaimed()
{
    // A chain of owners ends at an object without one. Only the members without an owner can
    // end a chain inside the list: an object whose chain ends at one of them goes with it; a
    // chain that ends outside the list (at the score) keeps it. In a list that its containers
    // took whole (a clone, a load) there are few or none.
    std::unordered_set<const CScoreObject*> ownerless;
    for (const CScoreObject* object : m_objects) {
        if (!object->GetLoadOwner())
            ownerless.insert(object);
    }
    if (ownerless.empty())
        return 0;
    // The list holds an object's owner shortly before it (a note after its stem), so the last
    // few objects found kept end most walks after one step.
    constexpr size_t kRecent = 8;
    std::array<const CScoreObject*, kRecent> recentKept{};
    size_t next = 0;
    std::vector<CScoreObject*> roots;
    std::unordered_set<const CScoreObject*> doomedRoots;
    std::unordered_set<const CScoreObject*> doomed;
    for (CScoreObject* object : m_objects) {
        CScoreObject* top = object;
        bool bKept = false;
        while (top->GetLoadOwner()) {
            top = top->GetLoadOwner();
            if (std::find(recentKept.begin(), recentKept.end(), top) != recentKept.end()) {
                bKept = true;
                break;
            }
        }
        if (bKept || !ownerless.count(top)) {
            recentKept[next] = object;
            next = (next + 1) % kRecent;
            continue;
        }
        doomed.insert(object);
        if (doomedRoots.insert(top).second)
            roots.push_back(top);
    }
    const size_t before = m_objects.size();
    std::erase_if(m_objects, [&doomed](const CScoreObject* object) { return doomed.count(object) > 0; });
    for (CScoreObject* root : roots)
        delete root;
    return before - m_objects.size();
}

} // namespace vq
