#include "Score/File/ScoreObjectList.h"

#include "Score/File/DeletionWatch.h"
#include "Score/File/IDRecalculator.h"
#include "Score/File/PlaceholderObject.h"
#include "Score/File/RecordKinds.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/File/TagCast.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/RestChunk.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Spans/LongChunkEnd.h"
#include "Support/ScoreTestObjects.h"
#include "Support/ZAZStreamBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using vq::CScoreObject;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::Fields;
using vq::test::LoadedList;
using vq::test::MakeLoader;
using vq::test::ZAZStreamBuilder;

// The fields every span record holds: staff, begin and end marker ids, hidden flag.
Bytes SpanBody()
{
    return Bytes(13, 0);
}

// Parent measure, logical position and span data id of a marker record.
Bytes MarkerBody(uint32_t measure, uint32_t position, uint32_t data)
{
    return Fields({{measure, 4}, {position, 4}, {data, 4}});
}

std::vector<uint32_t> Ids(const vq::CScoreObjectList& list)
{
    std::vector<uint32_t> ids;
    for (const CScoreObject* object : list)
        ids.push_back(object->GetID());
    return ids;
}

TEST(ScoreObjectListTest, RecordLoopCreatesKnownTagsAndSkipsOthersByLength)
{
    struct Case
    {
        const char* name;
        Bytes stream;
        bool result;
        std::vector<uint32_t> ids;
    };
    const Case cases[] = {
        {"empty stream", {}, true, {}},
        {"unknown tag of length 14 is skipped",
         ZAZStreamBuilder().Record(ZAZTag("zzzz"), 1, {1, 2, 3, 4}).Record(ZAZTag("oss-"), 2, SpanBody()).Get(),
         true,
         {2}},
        {"piece and score tags are skipped",
         ZAZStreamBuilder()
             .Record(ZAZTag("slu~"), 1, {})
             .Record(ZAZTag("scor"), 2, {0, 0})
             .Record(ZAZTag("oss-"), 3, SpanBody())
             .Get(),
         true,
         {3}},
        {"class that reads less resumes at the record end",
         ZAZStreamBuilder()
             .Record(ZAZTag("slu["), 1, vq::test::Join(MarkerBody(0, 5, 0), {9, 9, 9, 9}))
             .Record(ZAZTag("oss-"), 2, SpanBody())
             .Get(),
         true,
         {1, 2}},
        {"class that reads more is pulled back",
         ZAZStreamBuilder().Record(ZAZTag("slu["), 1, {0, 0, 0, 0}).Record(ZAZTag("oss-"), 2, SpanBody()).Get(),
         true,
         {1, 2}},
        {"record end beyond the stream keeps what there is",
         ZAZStreamBuilder().Record(ZAZTag("oss-"), 1, SpanBody(), 40).Get(),
         true,
         {1}},
        {"two records of one id",
         ZAZStreamBuilder().Record(ZAZTag("oss-"), 4, SpanBody()).Record(ZAZTag("oss-"), 4, SpanBody()).Get(),
         true,
         {4, 4}},
        {"first record of length 0", ZAZStreamBuilder().Record(ZAZTag("vert"), 1, {}, 0).Get(), false, {}},
        {"record shorter than its header", ZAZStreamBuilder().Record(ZAZTag("vert"), 1, {}, 6).Get(), false, {}},
        {"record header cut by the stream's end", Bytes{'m', 'e', 'a', 's', 0, 20, 0}, false, {}},
        {"field past the stream's end",
         ZAZStreamBuilder().Record(ZAZTag("oss-"), 1, SpanBody()).Record(ZAZTag("dyn]"), 2, {0, 0, 0, 0}, 30).Get(),
         false,
         {1, 2}},
    };
    for (const Case& c : cases) {
        auto loader = MakeLoader(c.stream);
        LoadedList loaded;
        EXPECT_EQ(loaded.list.Load(*loader), c.result) << c.name;
        EXPECT_EQ(Ids(loaded.list), c.ids) << c.name;

        // Read with the objects of one tag listed on the side, after an object already listed:
        // the same objects, and those of the tag it read in list order.
        auto sideLoader = MakeLoader(c.stream);
        LoadedList side;
        side.list.AddTail(new vq::CPlaceholderObject(ZAZTag("oss-"), 2));
        std::vector<CScoreObject*> listed;
        EXPECT_EQ(side.list.Load(*sideLoader, ZAZTag("oss-"), &listed), c.result) << c.name;
        std::vector<uint32_t> ids{2};
        ids.insert(ids.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(Ids(side.list), ids) << c.name;
        std::vector<CScoreObject*> ofTag;
        for (CScoreObject* object : side.list) {
            if (object->GetTag() == ZAZTag("oss-") && object != *side.list.begin())
                ofTag.push_back(object);
        }
        EXPECT_EQ(listed, ofTag) << c.name;
    }
}

TEST(ScoreObjectListTest, TagTableCreatesAClassForEachOfTheSixtyThreeTags)
{
    // Every record kind with a factory becomes the model's own class, markers the common end
    // marker class; the score's header record, the never-saved kinds and tags outside the
    // table are skipped.
    size_t created = 0;
    for (const vq::RecordKind& kind : vq::GetRecordKinds()) {
        const std::string text = vq::ZAZTagText(kind.tag);
        std::unique_ptr<CScoreObject> object(vq::CScoreObjectList::CreateObjectForTag(kind.tag, 4));
        if (!kind.create) {
            EXPECT_EQ(object, nullptr) << text;
            continue;
        }
        ++created;
        ASSERT_NE(object, nullptr) << text;
        EXPECT_EQ(dynamic_cast<vq::CPlaceholderObject*>(object.get()), nullptr) << text;
        if (kind.road == vq::RecordRoad::kSpanMarker) {
            EXPECT_NE(dynamic_cast<vq::CLongChunkEnd*>(object.get()), nullptr) << text;
        }
        EXPECT_EQ(object->GetTag(), kind.tag) << text;
        EXPECT_EQ(object->GetID(), 4u) << text;
    }
    EXPECT_EQ(created, 63u);
    for (uint32_t tag : {ZAZTag("vis~"), ZAZTag("tie["), ZAZTag("MEAS")})
        EXPECT_EQ(vq::CScoreObjectList::CreateObjectForTag(tag, 4), nullptr) << vq::ZAZTagText(tag);
}

// A list numbering its members as they come gives each its place plus one, and a member listed
// again keeps only its last place; marks kept beside a list follow their objects when the ones
// that went leave it.
TEST(ScoreObjectListTest, PlacesNumberMembersAndMarksFollowTheirObjects)
{
    LoadedList numbered;
    numbered.list.NumberAsAdded();
    auto* first = new vq::CPlaceholderObject(ZAZTag("meas"), 70);
    auto* second = new vq::CPlaceholderObject(ZAZTag("meas"), 1);
    numbered.list.AddTail(first);
    numbered.list.AddTail(second);
    numbered.list.AddTail(first);
    EXPECT_EQ((std::vector<CScoreObject*>(numbered.list.begin(), numbered.list.end())),
              (std::vector<CScoreObject*>{nullptr, second, first}));
    EXPECT_EQ(first->GetID(), 3u);
    EXPECT_EQ(second->GetID(), 2u);
    numbered.list.RemoveAll();
    delete first;
    delete second;

    vq::CDeletionWatch watch;
    LoadedList marked;
    std::vector<CScoreObject*> objects;
    for (uint32_t id = 1; id <= 130; ++id) {
        objects.push_back(new vq::CPlaceholderObject(ZAZTag("meas"), id));
        marked.list.AddTail(objects.back());
    }
    vq::CPlaceMarks marks(marked.list.GetCount());
    for (size_t place = 0; place < objects.size(); ++place) {
        if (place % 3 == 0)
            marks.Set(place);
    }
    // Gone: the first, one in each word of marks, and the last.
    for (size_t place : {size_t{0}, size_t{63}, size_t{64}, size_t{100}, size_t{129}}) {
        delete objects[place];
        objects[place] = nullptr;
    }
    marked.list.RemoveGone(&marks);
    std::vector<uint32_t> markedIds;
    marks.ForEachMarked([&](size_t place) { markedIds.push_back((*(marked.list.begin() + place))->GetID()); });
    std::vector<uint32_t> expected;
    for (size_t place = 0; place < objects.size(); ++place) {
        if (objects[place] && place % 3 == 0)
            expected.push_back(static_cast<uint32_t>(place + 1));
    }
    EXPECT_EQ(markedIds, expected);
    EXPECT_EQ(marks.GetCount(), marked.list.GetCount());
    EXPECT_EQ(marked.list.GetCount(), 125u);
}

TEST(ScoreObjectListTest, IdsAreHandedOutAndRenumberedInListOrder)
{
    vq::CScoreIdGenerator generator;
    EXPECT_EQ(generator.GetNewID(), 1u);
    EXPECT_EQ(generator.GetNewID(), 2u);
    EXPECT_EQ(generator.GetCounter(), 2u);

    LoadedList loaded;
    for (uint32_t id : {70u, 5u, 70u})
        loaded.list.AddTail(new vq::CPlaceholderObject(ZAZTag("meas"), id));
    vq::CScoreIdGenerator atTen;
    for (int i = 0; i < 10; ++i)
        atTen.GetNewID();
    vq::CIDRecalculator{&atTen}(loaded.list);
    EXPECT_EQ(Ids(loaded.list), (std::vector<uint32_t>{11, 12, 13}));
    EXPECT_EQ(atTen.GetCounter(), 13u);

    vq::CScoreObjectList empty;
    vq::CIDRecalculator{&atTen}(empty);
    EXPECT_EQ(atTen.GetCounter(), 13u);
}

TEST(ScoreObjectListTest, HierarchySortIsStableByLevel)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, uint32_t>> objects;
        std::vector<uint32_t> sortedIds;
    };
    const Case cases[] = {
        {"containers first", {{"meas", 1}, {"part", 2}, {"staf", 3}, {"meas", 4}}, {2, 3, 1, 4}},
        {"note, stem, vert, meas", {{"note", 1}, {"stem", 2}, {"vert", 3}, {"meas", 4}}, {4, 3, 2, 1}},
        {"equal levels keep their order", {{"tstm", 1}, {"stem", 2}}, {1, 2}},
        {"tags outside the table after the listed ones",
         {{"temk", 1}, {"pchg", 2}, {"lpv~", 3}, {"pdv~", 4}},
         {2, 1, 4, 3}},
    };
    for (const Case& c : cases) {
        LoadedList loaded;
        for (const auto& [tag, id] : c.objects) {
            const uint32_t value = (uint32_t(uint8_t(tag[0])) << 24) | (uint32_t(uint8_t(tag[1])) << 16)
                                   | (uint32_t(uint8_t(tag[2])) << 8) | uint32_t(uint8_t(tag[3]));
            loaded.list.AddTail(new vq::CPlaceholderObject(value, id));
        }
        loaded.list.HierarchySort();
        EXPECT_EQ(Ids(loaded.list), c.sortedIds) << c.name;
    }
}

TEST(ScoreObjectListTest, ConnectionOffersOnlyObjectsTheIdListsNameAndTheLaterOfTwoIds)
{
    int destroyed = 0;
    LoadedList loaded;
    auto* earlier = new vq::CPlaceholderObject(ZAZTag("note"), 5);
    auto* later = new vq::CPlaceholderObject(ZAZTag("note"), 5);
    auto* container = new vq::test::TestContainer(ZAZTag("stem"), 1, {5, 99, 0}, &destroyed);
    loaded.list.AddTail(container);
    loaded.list.AddTail(earlier);
    loaded.list.AddTail(later);

    vq::CScoreIDMap map;
    loaded.list.CreateMap(map);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(5), later);
    for (CScoreObject* object : loaded.list)
        object->ConnectSelf(map);
    EXPECT_EQ(container->children, (std::vector<CScoreObject*>{later}));
    EXPECT_TRUE(container->IsOnList(0, 99));
    EXPECT_FALSE(container->IsOnList(1, 5));
}

// A stream this program saved numbers its records one after another: the map of such a list
// finds every object by its id and none outside them, as the map of any other list does, and
// keeps them when an id is added to it.
TEST(ScoreObjectListTest, TheMapOfIdsInOrderFindsEveryObject)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> ids;
    };
    const Case cases[] = {
        {"from 1", {1, 2, 3, 4}}, {"from 7", {7, 8, 9}},
        {"one object", {5}},      {"the last ids", {0xfffffffe, 0xffffffff}},
        {"a gap", {1, 2, 4}},     {"one id twice", {1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        vq::CScoreObjectList list;
        std::map<uint32_t, CScoreObject*> expected;
        for (uint32_t id : c.ids) {
            auto* pObject = new vq::CPlaceholderObject(ZAZTag("note"), id);
            list.AddTail(pObject);
            expected[id] = pObject;
        }
        vq::CScoreIDMap map;
        list.CreateMap(map);
        EXPECT_EQ(map.size(), expected.size()) << c.name;
        for (const auto& [id, pObject] : expected)
            EXPECT_EQ(map.Find(id), pObject) << c.name << " " << id;
        for (uint32_t id : {0u, c.ids.front() - 1, c.ids.back() + 1, 3u, 1000u}) {
            if (!expected.count(id)) {
                EXPECT_EQ(map.Find(id), nullptr) << c.name << " " << id;
            }
        }
        vq::CPlaceholderObject added(ZAZTag("note"), 1000);
        map[1000] = &added;
        EXPECT_EQ(map.Find(1000), &added) << c.name;
        for (const auto& [id, pObject] : expected)
            EXPECT_EQ(map.Find(id), pObject) << c.name << " " << id;
        for (CScoreObject* pObject : list)
            delete pObject;
        list.RemoveAll();
    }
}

// The connection's quick cast: an object of the class, none of another class or tag, and none of
// another class under the same tag.
TEST(ScoreObjectListTest, TagCastTakesOnlyObjectsOfTheClass)
{
    vq::CNoteChunk note(3, 0, 0);
    vq::CKeySignatureChunk key(4);
    vq::CPlaceholderObject placeholder(ZAZTag("note"), 5);
    EXPECT_EQ(vq::TagCast<vq::CNoteChunk>(&note), &note);
    EXPECT_EQ(vq::TagCast<vq::CNoteChunk>(static_cast<const CScoreObject*>(&note)), &note);
    EXPECT_EQ(vq::TagCast<vq::CNoteChunk>(&key), nullptr);
    EXPECT_EQ(vq::TagCast<vq::CKeySignatureChunk>(&key), &key);
    EXPECT_EQ(vq::TagCast<vq::CNoteChunk>(&placeholder), nullptr);
    EXPECT_EQ(vq::TagCast<vq::CNoteChunk>(static_cast<CScoreObject*>(nullptr)), nullptr);

    // A base class shared by many tags: the likely classes at once, any other the long way.
    vq::CVerticalEventChunk event(6);
    vq::CRestChunk rest(7, vq::CDurationChunk::kQuarter, 0);
    const auto asMeasureChunk = [](CScoreObject* pObject) {
        return vq::LikelyCast<vq::CMeasureChunk, vq::CVerticalEventChunk>(pObject);
    };
    EXPECT_EQ(asMeasureChunk(&event), &event);
    EXPECT_EQ(asMeasureChunk(&rest), nullptr);
    EXPECT_EQ(asMeasureChunk(&key), nullptr);
    EXPECT_EQ(asMeasureChunk(nullptr), nullptr);
    EXPECT_EQ((vq::LikelyCast<vq::CDurationChunk, vq::CStemChunk>(&rest)), &rest);
    EXPECT_EQ((vq::LikelyCast<vq::CDurationChunk, vq::CStemChunk>(&placeholder)), nullptr);
}

// A file may name one object from two containers, or twice from one, or give two objects one
// id. Each object still gets at most one owner, and whatever no owner took is deleted with the
// list instead of leaking; nothing is deleted twice.
TEST(ScoreObjectListTest, ClaimsGiveEveryObjectOneOwnerAndUnclaimedObjectsAreDeleted)
{
    int destroyed = 0;
    auto leaf = [&destroyed](uint32_t id) { return new vq::test::TestContainer(ZAZTag("note"), id, {}, &destroyed); };
    auto* measure = new vq::test::TestContainer(ZAZTag("meas"), 1, {5, 5, 7}, &destroyed);
    auto* rival = new vq::test::TestContainer(ZAZTag("meas"), 2, {7}, &destroyed);
    auto* firstFive = leaf(5);
    auto* secondFive = leaf(5);
    auto* seven = leaf(7);
    auto* orphan = leaf(9);
    // A container outside the list (as the score is) keeps what it claims.
    int keptDestroyed = 0;
    vq::test::TestContainer outside(ZAZTag("scor"), 100, {}, &keptDestroyed);

    vq::CScoreObjectList list;
    for (CScoreObject* object :
         std::initializer_list<CScoreObject*>{measure, rival, firstFive, secondFive, seven, orphan})
        list.AddTail(object);
    vq::CScoreIDMap map;
    list.CreateMap(map);
    for (CScoreObject* object : list)
        object->ConnectSelf(map);
    outside.ConnectSelfTo(rival);

    EXPECT_EQ(measure->children, (std::vector<CScoreObject*>{secondFive, seven}));
    EXPECT_TRUE(rival->children.empty()) << "7 already belongs to the measure";
    EXPECT_EQ(rival->GetLoadOwner(), &outside);
    EXPECT_FALSE(measure->ClaimLoadOwnership(seven)) << "no ownership cycle";

    EXPECT_EQ(list.DeleteUnclaimed(), 5u);
    EXPECT_EQ(destroyed, 5) << "measure with its two children, the first 5 and the orphan";
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{2}));
    outside.children.clear();
    delete rival;
    EXPECT_EQ(destroyed, 6);
}

TEST(ScoreObjectListTest, FailedLoadLeavesObjectsThatTheListCanDelete)
{
    // The load stops at the damaged record; what was read before it goes with the list.
    const Bytes stream = ZAZStreamBuilder()
                             .Record(ZAZTag("oss-"), 1, SpanBody())
                             .Record(ZAZTag("slu["), 2, MarkerBody(1, 0, 0))
                             .Record(ZAZTag("vert"), 3, {}, 0)
                             .Get();
    auto loader = MakeLoader(stream);
    vq::CScoreObjectList list;
    EXPECT_FALSE(list.Load(*loader));
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.DeleteUnclaimed(), 2u);
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
