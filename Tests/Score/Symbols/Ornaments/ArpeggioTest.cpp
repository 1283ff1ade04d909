// Arpeggios: records and chains round trip, damaged chains load sound and bounded, the notes an
// arpeggio takes, the chain's duration, moves and drawing, and the undo atoms.

#include "Score/Operations/ScoreAtoms/OpArpeggioAtoms.h"
#include "Score/Symbols/Ornaments/ArpeggioChunk.h"
#include "Support/CorpusFile.h"
#include "Support/OperationTestDocument.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"
#include "Support/SymbolSettingsOwner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using vq::CArpeggioChunk;
using vq::CNoteChunk;
using vq::CScoreOperator;
using vq::CVerticalEventChunk;
using vq::ZAZTag;
using vq::test::Bytes;
using vq::test::OperationTestDocument;
using vq::test::ScoreBuilder;

// The logical position shared by the chords built here. With a measure starting at x 4000 and its
// inside at 0, it puts an event at x 5000, which the layout test relies on.
constexpr int32_t kAt = 1000;
// Field offsets inside an "arpg" record, after its ten header bytes.
constexpr size_t kEventField = 10;
// The ids of the neighbouring arpeggios, four bytes each and directly after the event's id.
// Writing 0 here means that no neighbour is named.
constexpr size_t kAboveField = 14;
constexpr size_t kBelowField = 18;

// Quarter chords at kAt on every row of one measure, each with an arpeggio, linked top down.
std::vector<CArpeggioChunk*> Chain(ScoreBuilder& score, int nRows)
{
    // The result runs from the top staff down, so index and row agree. The pointers are borrowed:
    // the score holds the arpeggios.
    std::vector<CArpeggioChunk*> chain;
    for (int row = 0; row < nRows; ++row) {
        score.Chord(row, 0, kAt, 0, 4, 0, {0x80000, 0x80004, 0x80008});
        // The limits lie between the outer notes of the chord, so an arpeggio without links takes
        // just the middle note, 0x80004. The bottom row gets type 1 and the others 0, which lets a
        // test tell by its type whether the bottom one was loaded or copied.
        chain.push_back(score.Arpeggio(row, 0, kAt, 0x80006, 0x80002, row == nRows - 1 ? 1 : 0));
        // A link needs both ends, so each arpeggio is joined to the one above it once it exists
        // itself. The top row has nothing above.
        if (row > 0)
            chain[static_cast<size_t>(row) - 1]->ConnectDownToDirect(chain.back(), true);
    }
    return chain;
}

// Looks in the first system and stops at the first event of the row's measure, even when that
// event has no arpeggio. Null therefore means either no event or a first event without one, and an
// arpeggio moved to another system is not found.
CArpeggioChunk* ArpeggioOf(vq::CSystemManager* pManager, int nRow)
{
    for (auto* pChunk : pManager->GetSystemRef(0)->GetMeasureRef(nRow)->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk))
            return pVE->GetArpeggio();
    }
    return nullptr;
}

// Gives the offset of the tag of the record with the given number, counted from 0, or npos when
// there are fewer. It is a plain byte search that knows nothing of record borders, so it suits
// small scores in which the tag's bytes turn up just as tags.
size_t FindRecord(const Bytes& bytes, uint32_t tag, int nOccurrence)
{
    // Tags are stored with the high byte first, so the pattern is built in that order whatever the
    // byte order of the machine.
    const Bytes pattern{static_cast<uint8_t>(tag >> 24), static_cast<uint8_t>(tag >> 16),
                        static_cast<uint8_t>(tag >> 8), static_cast<uint8_t>(tag)};
    auto it = bytes.begin();
    // The step past a hit keeps the next search from finding the same one again. The end is tested
    // before that step, so the iterator is not moved beyond it.
    for (int n = 0;; ++n, ++it) {
        it = std::search(it, bytes.end(), pattern.begin(), pattern.end());
        if (it == bytes.end() || n == nOccurrence)
            return it == bytes.end() ? std::string::npos : static_cast<size_t>(it - bytes.begin());
    }
}

// Reads four bytes, high byte first: 00 08 00 06 gives 0x80006. There is no range check, so at + 3
// must lie inside the bytes.
uint32_t ReadWord(const Bytes& bytes, size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8)
           | uint32_t(bytes[at + 3]);
}

// The inverse of ReadWord, with the same precondition. It overwrites in place and leaves the
// length alone, so record offsets found earlier stay valid after a patch.
void WriteWord(Bytes& bytes, size_t at, uint32_t value)
{
    // The shifts are 24, 16, 8 and 0, so the highest byte goes first.
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

TEST(ArpeggioTest, AChainOfThreeSavesLoadsAndSavesAgainByteIdentical)
{
    ScoreBuilder score(3, 1);
    const std::vector<CArpeggioChunk*> chain = Chain(score, 3);
    // Set through the top arpeggio and read back at the end from the bottom one, so the value has
    // to reach the whole chain.
    chain[0]->SetDurationPropertyDirect(96);
    // The comparison starts from a stream that has been through one load and save. From then on
    // another round must change nothing.
    const auto first = vq::test::ReloadScoreStream(score.Save());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(vq::test::ReloadScoreStream(*first), first);

    auto grid = vq::test::LoadGrid(*first);
    ASSERT_TRUE(grid->IsValid());
    // The loaded objects are new ones, so they are looked up by row; the pointers in chain belong
    // to the score built above.
    CArpeggioChunk* top = ArpeggioOf(grid->manager.get(), 0);
    CArpeggioChunk* middle = ArpeggioOf(grid->manager.get(), 1);
    CArpeggioChunk* bottom = ArpeggioOf(grid->manager.get(), 2);
    ASSERT_TRUE(top && middle && bottom);
    EXPECT_EQ(top->GetBelow(), middle);
    EXPECT_EQ(middle->GetAbove(), top);
    EXPECT_EQ(middle->GetBelow(), bottom);
    EXPECT_EQ(bottom->GetAbove(), middle);
    EXPECT_EQ(bottom->GetType(), vq::kArpeggioDown);
    EXPECT_EQ(bottom->GetTopLimit(), 0x80006);
    EXPECT_EQ(bottom->GetBottomLimit(), 0x80002);
    EXPECT_EQ(bottom->GetDurationProperty(), 96);
}

TEST(ArpeggioTest, TakesTheNotesInsideItsLimitsAndPastALimitWithALinkBeyondIt)
{
    ScoreBuilder score(3, 1);
    const std::vector<CArpeggioChunk*> chain = Chain(score, 3);
    // Gives the taken notes by position, in the order the arpeggio lists them, so the checks below
    // also fix that order: lowest first.
    const auto positions = [](const CArpeggioChunk* p) {
        std::vector<uint32_t> taken;
        for (const CNoteChunk* pNote : p->GetTakingPartNotes())
            taken.push_back(pNote->GetPosition());
        return taken;
    };
    // With both neighbours cut off, both limits of the middle arpeggio count. Of 0x80000, 0x80004
    // and 0x80008 only 0x80004 lies between 0x80002 and 0x80006.
    chain[1]->DisconnectFrom(nullptr, chain[0]);
    chain[1]->DisconnectFrom(nullptr, chain[2]);
    EXPECT_EQ(positions(chain[1]), (std::vector<uint32_t>{0x80004}));
    // Linked to the arpeggio above, the top limit no longer counts.
    chain[0]->ConnectDownTo(nullptr, chain[1]);
    // The upper one has its link below, so its bottom limit is the one that drops out: 0x80000 is
    // now taken, while 0x80008 is still above the top limit 0x80006.
    EXPECT_EQ(positions(chain[0]), (std::vector<uint32_t>{0x80000, 0x80004}));
    EXPECT_EQ(positions(chain[1]), (std::vector<uint32_t>{0x80004, 0x80008}));
    // The top and bottom notes keep to the arpeggio's own limits. The link lets 0x80008 take part,
    // yet the top note stays 0x80004.
    EXPECT_EQ(chain[1]->GetTopNote()->GetPosition(), 0x80004u);
    EXPECT_EQ(chain[1]->GetBottomNote()->GetPosition(), 0x80004u);
}

TEST(ArpeggioTest, NewArpeggiosTakeTheSettingAndADurationChangeReachesTheWholeChain)
{
    // Declared before the score, so the settings are in place when Chain creates the arpeggios and
    // are destroyed after them.
    vq::test::SymbolSettingsOwner settings;
    ScoreBuilder score(3, 1);
    const std::vector<CArpeggioChunk*> chain = Chain(score, 3);
    EXPECT_EQ(chain[0]->GetDurationProperty(), 32);
    // Changed through the middle member, so the new value has to travel both up and down to reach
    // the others.
    chain[1]->SetDurationProperty(nullptr, 64);
    for (const CArpeggioChunk* p : chain)
        EXPECT_EQ(p->GetDurationProperty(), 64);
}

TEST(ArpeggioTest, TheChainIsDrawnOnceByItsBottomMember)
{
    ScoreBuilder score(2, 1);
    const std::vector<CArpeggioChunk*> chain = Chain(score, 2);
    std::vector<int> list;
    // Each call adds the index of the rectangle it took from the pool to the list, so list[0] is
    // the upper arpeggio's and list[1] the lower one's. The x given here is already the event's.
    chain[0]->CalculateChunkRectangles(score.Rects(), 5000, 200, list, 0);
    chain[1]->CalculateChunkRectangles(score.Rects(), 5000, 200, list, 0);
    ASSERT_EQ(list.size(), 2u);
    vq::test::RecordingScoreDC dc;
    // With the last argument false, a member that has another below it draws nothing. With true,
    // the same member draws on its own, with its own limits: one step beyond 0x80006 and 0x80002
    // is 0x80007 and 0x80001, and a step is 256 units high, hence 0x8000700 and 0x8000100.
    chain[0]->Draw(&dc, &score.Rects()[list[0]], 0, false);
    EXPECT_TRUE(dc.calls.empty());
    chain[0]->Draw(&dc, &score.Rects()[list[0]], 0, true);
    // The left extent of the events is 0: the offset is two quarters of a notehead (225 / 2).
    const std::vector<std::string> expected{"SetDefaultColor(8, -1)",
                                            "DrawArpeggio(4888, 0, 0x8000700, 0, 0x8000100, true)", "RestoreColor(1)"};
    EXPECT_EQ(dc.calls, expected);
}

TEST(ArpeggioTest, TheDefaultTopLimitGivesARectangleWithoutOverflow)
{
    ScoreBuilder score(1, 1);
    score.Chord(0, 0, kAt, 0, 4, 0, {0x80004});
    // Both limits are outside the range of real notes: the constant for no top limit, and a
    // negative bottom.
    CArpeggioChunk* pArpeggio = score.Arpeggio(0, 0, kAt, CArpeggioChunk::kNoTopLimit, -5);
    std::vector<int> list;
    pArpeggio->CalculateChunkRectangles(score.Rects(), 5000, 200, list, 0);
    ASSERT_EQ(list.size(), 1u);
    const vq::CRect& rect = score.Rects()[list[0]].GetRect();
    // The negative bottom limit counts as 0: one step below it is -1, times 256 is -256. Taken as
    // it is, -5 would give -1536. The upper edge is held to a value that still fits in 32 bits
    // after the multiplication. Using min and max keeps the check free of which edge is stored as
    // top.
    EXPECT_EQ(std::min(rect.top, rect.bottom), -256);
    EXPECT_EQ(std::max(rect.top, rect.bottom), 0x21000000);
}

TEST(ArpeggioTest, ItsEventLaysItOutInThePoolAndItGivesTheRectangleBack)
{
    ScoreBuilder score(1, 1);
    score.LaidOut(0, 0, 200, 0);
    score.Chord(0, 0, kAt, 0, 4, 0, {0x80000, 0x80004, 0x80008});
    CArpeggioChunk* pArpeggio = score.Arpeggio(0, 0, kAt, 0x80006, 0x80002);
    // Taken before the layout, as the base for counting the rectangles the event takes and the one
    // the arpeggio returns.
    const int32_t free = score.Rects().GetFreeCount();
    std::vector<int> list;
    score.Event(0, 0, kAt)->CalculateChunkRectangles(score.Rects(), 4000, 200, list, false);
    // The list holds pool indices, not rectangles, so the arpeggio's entry is found by the chunk
    // its rectangle refers to.
    const auto found =
        std::find_if(list.begin(), list.end(), [&](int index) { return score.Rects()[index].GetChunk() == pArpeggio; });
    ASSERT_NE(found, list.end());
    EXPECT_NE(found + 1, list.end()) << "the event's own rectangle comes last";
    // Left of the event's x (5000) by its left extent plus two quarters of a notehead (225),
    // one notehead wide, one step beyond each limit.
    const vq::CStaffRect& rect = score.Rects()[*found];
    // The event's x is 4000 + 1000 = 5000, and 225 / 2 is 112 in whole numbers, so the right edge
    // is 4888 and the left one 4888 - 225 = 4663.
    EXPECT_EQ(rect.GetRect(), vq::CRect(4663, 0x8000100, 4888, 0x8000700));
    EXPECT_EQ(rect.m_nAnchorX, 4888);

    pArpeggio->RemoveSelf(true);
    // The event took one rectangle for each list entry, and removing the arpeggio returned exactly
    // one. The list is not updated by that and still names the returned index.
    EXPECT_EQ(score.Rects().GetFreeCount(), free - static_cast<int32_t>(list.size()) + 1);
}

TEST(ArpeggioTest, AnEventMoveCarriesTheChain)
{
    ScoreBuilder score(3, 1);
    const std::vector<CArpeggioChunk*> chain = Chain(score, 3);
    // Moved through the middle event, so the move has to spread to the staves above and below.
    chain[1]->GetVE()->MoveTo(nullptr, 2000);
    for (const CArpeggioChunk* p : chain)
        EXPECT_EQ(p->GetVE()->GetLogicalPos(), 2000);
    // A move needs room on every staff of the chain.
    score.Chord(2, 0, 3000, 0, 4, 0, {0x80004});
    // The obstacle, a chord at 3000, stands on the bottom staff. The top event's own staff is free
    // at 2990, so the check that leaves out the chain passes and the full check fails.
    EXPECT_TRUE(chain[0]->GetVE()->CanBeMovedTo_NoArpaggioCheck(2990, nullptr));
    EXPECT_FALSE(chain[0]->GetVE()->CanBeMovedTo(2990, nullptr));
    // With the bottom staff cut off, the chain holds just the two upper ones, and the chord at
    // 3000 no longer blocks the move.
    chain[1]->DisconnectFrom(nullptr, chain[2]);
    EXPECT_TRUE(chain[0]->GetVE()->CanBeMovedTo(2990, nullptr));
}

TEST(ArpeggioTest, RemovingAnEventOfAChainRemovesTheWholeChain)
{
    ScoreBuilder score(3, 1);
    const std::vector<CArpeggioChunk*> chain = Chain(score, 3);
    // The outer events are fetched first, because the arpeggios that lead to them go with the
    // chain. The events themselves stay; only the middle one is removed.
    CVerticalEventChunk* pTop = chain[0]->GetVE();
    CVerticalEventChunk* pBottom = chain[2]->GetVE();
    chain[1]->GetVE()->Remove(nullptr, nullptr);
    EXPECT_EQ(pTop->GetArpeggio(), nullptr);
    EXPECT_EQ(pBottom->GetArpeggio(), nullptr);
    EXPECT_TRUE(score.ReloadsStable());
}

// Damaged records of a saved three-arpeggio chain, loaded as a file opens.
struct Damage
{
    // Names the case in failure messages. The patch below is a plain function pointer, so its
    // lambdas can capture nothing and get the offsets and ids as arguments.
    const char* name;
    // Patches the bytes; ids[i] are the arpeggios' ids, events[i] their events' ids.
    void (*patch)(Bytes& bytes, const size_t at[3], const uint32_t ids[3], const uint32_t events[3]);
    // Expected links after loading, top down: above of 0..2, then below of 0..2 (as row or -1).
    std::vector<int> links;
};

TEST(ArpeggioTest, DamagedChainsLoadWithOnlyTheirSoundLinks)
{
    // A whole score is saved, because LoadScore opens the bytes as a complete file.
    vq::test::WholeScoreBuilder whole;
    Chain(whole.AddPart(3, 1), 3);
    const Bytes original = whole.Save();
    size_t at[3];
    uint32_t ids[3];
    uint32_t events[3];
    // The records are stored from the top row down, so occurrence i belongs to row i.
    for (int i = 0; i < 3; ++i) {
        at[i] = FindRecord(original, ZAZTag("arpg"), i);
        ASSERT_NE(at[i], std::string::npos);
        // The arpeggio's own id fills the last four of the ten header bytes.
        ids[i] = ReadWord(original, at[i] + 6);
        events[i] = ReadWord(original, at[i] + kEventField);
    }
    const Damage cases[] = {
        {"sound", [](Bytes&, const size_t*, const uint32_t*, const uint32_t*) {}, {-1, 0, 1, 1, 2, -1}},
        {"cyclic",
         [](Bytes& b, const size_t* a, const uint32_t* id, const uint32_t*) {
             // Closes the ring: the bottom names the top as its lower neighbour and the top names
             // the bottom as its upper one. Every pair now agrees on both sides, so checking pairs
             // alone would accept it; the expected result is that the load drops all the links.
             WriteWord(b, a[2] + kBelowField, id[0]);
             WriteWord(b, a[0] + kAboveField, id[2]);
         },
         {-1, -1, -1, -1, -1, -1}},
        {"one-sided",
         [](Bytes& b, const size_t* a, const uint32_t*, const uint32_t*) { WriteWord(b, a[1] + kAboveField, 0); },
         {-1, -1, 1, -1, 2, -1}},
        {"self-linked",
         [](Bytes& b, const size_t* a, const uint32_t* id, const uint32_t*) {
             // The top still names the middle as its lower neighbour, but the middle does not name
             // it back, so that link goes on both sides. The link from the middle to the bottom is
             // untouched and stays.
             WriteWord(b, a[1] + kAboveField, id[1]);
         },
         {-1, -1, 1, -1, 2, -1}},
        {"above names an event",
         [](Bytes& b, const size_t* a, const uint32_t*, const uint32_t* ve) {
             // This id does exist in the score but belongs to an event, so finding an object for
             // it is not enough: it must be an arpeggio.
             WriteWord(b, a[1] + kAboveField, ve[0]);
         },
         {-1, -1, 1, -1, 2, -1}},
        {"record names another event",
         [](Bytes& b, const size_t* a, const uint32_t*, const uint32_t* ve) {
             // The top record now claims the middle row's event. The top row ends up without an
             // arpeggio, shown as -2, while the middle event keeps its own one and its link down.
             WriteWord(b, a[0] + kEventField, ve[1]);
         },
         {-2, -1, 1, -2, 2, -1}},
    };
    // Each case patches a fresh copy, so damage from one case does not carry into the next.
    for (const Damage& c : cases) {
        Bytes bytes = original;
        c.patch(bytes, at, ids, events);
        vq::test::LoadedScore loaded = vq::test::LoadScore(bytes);
        // Damage to the links must not make the whole score fail to load.
        ASSERT_TRUE(loaded.bLoaded) << c.name;
        vq::CSystemManager* pManager = loaded.score->GetParts()[0]->GetSystemManager();
        std::vector<CArpeggioChunk*> rows;
        for (int row = 0; row < 3; ++row)
            rows.push_back(ArpeggioOf(pManager, row));
        // Null is answered first with -1, since rows may itself hold null. A pointer that is in
        // none of the rows gives 3, which no case expects, so a link to a stray arpeggio fails the
        // comparison.
        const auto rowOf = [&rows](const CArpeggioChunk* p) {
            const auto found = std::find(rows.begin(), rows.end(), p);
            return p == nullptr ? -1 : static_cast<int>(found - rows.begin());
        };
        // Filled in the order of Damage::links, all above links and then all below links, with -2
        // for a row that has no arpeggio.
        std::vector<int> links;
        for (CArpeggioChunk* p : rows)
            links.push_back(p ? rowOf(p->GetAbove()) : -2);
        for (CArpeggioChunk* p : rows)
            links.push_back(p ? rowOf(p->GetBelow()) : -2);
        EXPECT_EQ(links, c.links) << c.name;
        // The walks end on whatever was loaded.
        for (CArpeggioChunk* p : rows) {
            if (p) {
                EXPECT_LE(p->GetChain().size(), 3u) << c.name;
            }
        }
        // What was repaired on loading must be stable: the saved score loads again and saves to
        // the same bytes.
        const auto saved = loaded.Save();
        ASSERT_TRUE(saved.has_value()) << c.name;
        EXPECT_EQ(vq::test::LoadScore(*saved).Save(), saved) << c.name;
    }
}

// A piano part of three staves and two systems with a chain of three arpeggios in its first
// system, numbered as a load numbers it.
struct ChainDocument
{
    OperationTestDocument doc;
    ChainDocument()
    {
        // The chain has to be in place before Finish is called on the document.
        Chain(doc.Builder().AddPart(3, 2, "Piano"), 3);
        doc.Finish();
    }
    // Searches again at each call instead of keeping pointers, so it gives the row's present
    // arpeggio after an edit or an undo, and null after a removal.
    CArpeggioChunk* At(int nRow) { return ArpeggioOf(doc.Manager(), nRow); }
};

class ArpeggioUndoTest : public ::testing::Test
{
protected:
    CArpeggioChunk* At(int nRow) { return m_chain.At(nRow); }

    ChainDocument m_chain;
    // Refers into m_chain, which must stay declared before it: members are initialised in the
    // order of their declaration.
    OperationTestDocument& m_doc = m_chain.doc;
};

TEST(ArpeggioUndoEditsTest, EachEditUndoesToTheBytesBeforeAndRedoesToTheBytesAfter)
{
    struct Edit
    {
        const char* name;
        void (*run)(ChainDocument& t, CScoreOperator& op);
    };
    // The middle edits change one property each. In the drag, a height is a position times 256, so
    // 0x80009 << 8 is 0x8000900, three steps above the top limit 0x80006: the moved point passes
    // the other one.
    const Edit edits[] = {
        {"removing the middle removes the chain",
         [](ChainDocument& t, CScoreOperator& op) { t.At(1)->Remove(&op, nullptr); }},
        {"limits", [](ChainDocument& t, CScoreOperator& op) { t.At(2)->SetPitches(&op, 0x80010, 0x80001); }},
        {"dragging the bottom point above the top",
         [](ChainDocument& t, CScoreOperator& op) { t.At(2)->RealizeMoveTo(1, 0x80009 << 8, &op); }},
        {"duration", [](ChainDocument& t, CScoreOperator& op) { t.At(0)->SetDurationProperty(&op, 128); }},
        {"disconnect from the lower one",
         [](ChainDocument& t, CScoreOperator& op) { t.At(1)->DisconnectFrom(&op, t.At(0)); }},
        {"remove the bottom, insert another and connect it",
         [](ChainDocument& t, CScoreOperator& op) {
             // The link is cut first, because removing a linked member takes the whole chain with
             // it, as the first case shows. The middle arpeggio must survive to be connected
             // again.
             t.At(2)->DisconnectFrom(&op, t.At(1));
             t.At(2)->Remove(&op, nullptr);
             // The arpeggio is gone but its event is still in the bottom row's measure, and takes
             // the new one.
             auto* pVE = t.doc.Find<CVerticalEventChunk>(t.doc.Measure(2, 0));
             CArpeggioChunk* p = CArpeggioChunk::InsertArpeggio(&op, pVE, vq::kArpeggioUp);
             ASSERT_NE(p, nullptr);
             t.At(1)->ConnectDownTo(&op, p);
         }},
    };
    for (const Edit& edit : edits) {
        // A new document for each edit, so each starts from the full chain and an empty history.
        ChainDocument chain;
        vq::test::ExpectUndoRedoBytes(
            chain.doc, [&](OperationTestDocument&, CScoreOperator& op) { edit.run(chain, op); }, edit.name);
    }
}

TEST_F(ArpeggioUndoTest, DisconnectingRecordsTheUpperAsMainAndUndoLinksAgain)
{
    CScoreOperator& op = m_doc.Operator();
    op.BeginOperation(0);
    // Called on the lower arpeggio with the upper one as argument, so the link is cut from the
    // side that is not the main one.
    At(2)->DisconnectFrom(&op, At(1));
    op.FinishOperation();
    EXPECT_EQ(At(1)->GetBelow(), nullptr);
    EXPECT_EQ(At(2)->GetAbove(), nullptr);
    ASSERT_TRUE(m_doc.UndoManager().Undo());
    // The rows are looked up again after the undo, and the link must be back on both sides.
    EXPECT_EQ(At(1)->GetBelow(), At(2));
    EXPECT_EQ(At(2)->GetAbove(), At(1));
    // The main ids are the upper arpeggio's.
    vq::COpArpeggioConnect atom(At(1), At(2), false);
    // This atom is built from the same pair just to read its ids; it is not executed, so the link
    // stays as the undo left it.
    EXPECT_EQ(atom.GetIDs()[vq::CScoreAtomOperation::kSubChunkSlot], At(1)->GetID());
}

TEST_F(ArpeggioUndoTest, AConnectAcrossSystemsFails)
{
    // The lower arpeggio moves to the second system.
    CArpeggioChunk* pUpper = At(0);
    // Both pointers are kept from here on, since At searches the first system and would not find
    // the lower arpeggio after its move.
    CArpeggioChunk* pLower = At(1);
    // A null partner cuts the link downwards, so that the connect tried below starts from two
    // arpeggios that are not joined.
    pUpper->ConnectDownToDirect(nullptr, true);
    CVerticalEventChunk* pOther = nullptr;
    {
        auto* pStem = new vq::CStemChunk(m_doc.Operator().GetNewID(), 4, 0);
        pOther = new CVerticalEventChunk(m_doc.Operator().GetNewID());
        pOther->SetLogicalPos(kAt);
        // Row 1 of the second system: the same staff as before, so the system is what differs.
        m_doc.Measure(1, 1)->InsertChunk(pOther);
        pStem->SetVoice(0);
        ASSERT_TRUE(pStem->InsertSelfToVE(pOther));
        // With false the object outlives its removal from the old event, which the next line needs
        // in order to put it into the new one.
        pLower->RemoveSelf(false);
        pLower->InsertSelfToVe(pOther);
    }
    auto atom = std::make_unique<vq::COpArpeggioConnect>(pUpper, pLower, true);
    atom->SetDocument(&m_doc);
    // The refusal is reported through the result, and the upper arpeggio must be left without a
    // half-made link.
    EXPECT_FALSE(atom->Execute());
    EXPECT_EQ(pUpper->GetBelow(), nullptr);
}

} // namespace

namespace {

// A link is made only when both records name each other, on both sides at once: a pointer that
// the partner does not return would outlive the partner on a load that fails before finishing.
TEST(ArpeggioTest, ConnectingLinksOnlyArpeggiosThatNameEachOther)
{
    vq::test::WholeScoreBuilder whole;
    Chain(whole.AddPart(3, 1), 3);
    const Bytes original = whole.Save();
    size_t at[3];
    for (int i = 0; i < 3; ++i) {
        at[i] = FindRecord(original, ZAZTag("arpg"), i);
        ASSERT_NE(at[i], std::string::npos);
    }
    // The middle arpeggio no longer names the top one; the top one still names it.
    Bytes bytes = original;
    WriteWord(bytes, at[1] + kAboveField, 0);
    vq::test::LoadedList loaded;
    auto loader = vq::test::MakeLoader(bytes);
    ASSERT_TRUE(loader->LoadHeader());
    ASSERT_TRUE(loaded.list.Load(*loader));
    vq::CScoreIDMap map;
    // The map has to hold all the objects before the first one connects, since a record can name
    // one that comes later in the stream, as the top arpeggio names the middle one.
    loaded.list.CreateMap(map);
    std::vector<CArpeggioChunk*> arpeggios;
    for (vq::CScoreObject* pObject : loaded.list) {
        pObject->ConnectSelf(map);
        if (auto* p = dynamic_cast<CArpeggioChunk*>(pObject))
            arpeggios.push_back(p);
    }
    ASSERT_EQ(arpeggios.size(), 3u);
    // In stream order: top, middle, bottom.
    EXPECT_EQ(arpeggios[0]->GetBelow(), nullptr);
    EXPECT_EQ(arpeggios[1]->GetAbove(), nullptr);
    // The lower pair still names each other in both records, so it is linked although the middle
    // one lost its upper neighbour.
    EXPECT_EQ(arpeggios[1]->GetBelow(), arpeggios[2]);
    EXPECT_EQ(arpeggios[2]->GetAbove(), arpeggios[1]);
    // Nothing finishes the list: its objects go as after a refused load.
}

using vq::test::CorpusFile;

// The corpus scores hold an ossia staff above three staves with a chain of three arpeggios, a
// glissando over the first barline and an ossia over the first two measures. A glissando whose
// end note sits in a stem no event took goes with that note.
TEST(ArpeggioTest, CorpusScoresLoadAsTheirNamesSay)
{
    // Three arpeggios have at most two links. The counts are what should be left after loading, so
    // a damaged symbol lowers its own number, and any other number that depends on it.
    struct Case
    {
        const char* file;
        size_t links;
        size_t glissandi;
        size_t ossiaPieces;
    } const cases[] = {
        {"symbols-arpeggio-glissando-ossia.zaz", 2, 1, 2},
        {"symbols-arpeggio-cyclic-chain.zaz", 0, 1, 2},
        {"symbols-arpeggio-one-sided-link.zaz", 1, 1, 2},
        {"symbols-glissando-ends-swapped.zaz", 2, 0, 2},
        {"symbols-ossia-without-end-marker.zaz", 2, 1, 0},
        {"symbols-glissando-to-a-note-of-a-stem-nobody-took.zaz", 2, 0, 0},
    };
    for (const Case& c : cases) {
        const vq::test::LoadedScore loaded = vq::test::LoadScore(CorpusFile(c.file));
        ASSERT_TRUE(loaded.bLoaded) << c.file;
        vq::CSystemManager* pManager = loaded.score->GetParts()[0]->GetSystemManager();
        size_t links = 0;
        // Row 0 is the ossia staff, so the chain is on rows 1 to 3.
        for (int row = 1; row <= 3; ++row) {
            const CArpeggioChunk* p = ArpeggioOf(pManager, row);
            ASSERT_NE(p, nullptr) << c.file;
            // Counting just the downward side gives each link once.
            links += p->GetBelow() ? 1 : 0;
        }
        EXPECT_EQ(links, c.links) << c.file;
        size_t glissandi = 0;
        for (vq::CLongChunkData* pSpan : pManager->GetStaffRef(1)->GetLongSymbols())
            glissandi += dynamic_cast<vq::CGlissChunkData*>(pSpan) ? 1 : 0;
        EXPECT_EQ(glissandi, c.glissandi) << c.file;
        const auto& ossias = pManager->GetStaffRef(0)->GetLongSymbols();
        // The ossia itself must be there even where it is expected to have no pieces. Exactly one
        // entry also makes front() valid for the cast below.
        ASSERT_EQ(ossias.size(), 1u) << c.file;
        EXPECT_EQ(static_cast<vq::COssiaChunkData*>(ossias.front())->GetPieces().size(), c.ossiaPieces) << c.file;
    }
}

TEST(ArpeggioTest, APastedChainLinksItsCopiesInAnyOrder)
{
    ScoreBuilder score(2, 2);
    const std::vector<CArpeggioChunk*> chain = Chain(score, 2);
    // One map serves both pastes. It leads from the id of a source object to its copy, which is
    // how the second paste finds the partner made by the first.
    std::map<uint32_t, vq::CScoreObject*> map;
    // The lower event goes first, so at that moment its arpeggio's upper neighbour has no copy
    // yet; the link can be made only with the second paste.
    CVerticalEventChunk* pLower = chain[1]->GetVE()->PasteCopyOfSelf(score.Measure(1, 1), nullptr, &map, 0);
    CVerticalEventChunk* pUpper = chain[0]->GetVE()->PasteCopyOfSelf(score.Measure(0, 1), nullptr, &map, 0);
    ASSERT_TRUE(pLower && pUpper && pLower->GetArpeggio() && pUpper->GetArpeggio());
    EXPECT_EQ(pUpper->GetArpeggio()->GetBelow(), pLower->GetArpeggio());
    EXPECT_EQ(pLower->GetArpeggio()->GetAbove(), pUpper->GetArpeggio());
    EXPECT_EQ(pLower->GetArpeggio()->GetType(), vq::kArpeggioDown);
    EXPECT_EQ(pLower->GetArpeggio()->GetTopLimit(), 0x80006);
}

} // namespace
