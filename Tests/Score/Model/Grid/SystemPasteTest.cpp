// What a pasted system carries besides its measures: the meter that starts in it (and the
// part's first meter when the paste lands in front of it), the barline of the side it is pasted
// from with its ending marks and jump symbols, and the copy marks that choose what a copy takes.

#include "Score/File/ScoreObjectList.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Selection/PasteData.h"
#include "Score/Symbols/Signatures/BarlineChunk.h"
#include "Score/Symbols/Signatures/JumpChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace vq {
namespace {

using test::OperationTestDocument;
using test::ScoreBuilder;

// Pastes one system at the given column as an undoable edit and leaves it applied for the caller's
// checks. The caller picks the kind of paste through the flags in data, which is changed here. A
// failed assertion inside the edit ends just the lambda, so the calling test goes on to its own
// checks.
void PasteSystem(OperationTestDocument& doc, CSystem* pSource, int nColumn, ClipboardData& data,
                 const std::string& label)
{
    test::ExpectUndoRedoBytes(
        doc,
        [&](OperationTestDocument& d, CScoreOperator& op) {
            // The paste works on a local position and a new association map, so nothing is carried
            // over from one paste to the next.
            int position = nColumn;
            CPasteAssociationsMap map;
            // The voice record lives in the caller's data and is zeroed before the paste, so it
            // starts empty whatever an earlier use left there.
            data.usedVoices.fill(0);
            ASSERT_NE(pSource->PasteCopyOfSelfToSystemManager(d.Manager(), position, &op, &map, &data), nullptr);
        },
        label);
}

TEST(SystemPasteTest, AnInsertedSystemBringsItsMeter)
{
    ScoreBuilder clipboard(1, 1);
    clipboard.Time(0, 3, 4);
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 2, "Part").Time(0, 4, 4);
    doc.Finish();
    ClipboardData data;
    data.insert = true;
    // Both flags matter here: insert makes room for a new system, and signatures asks for the
    // meter to come along.
    data.signatures = true;
    PasteSystem(doc, clipboard.System(0), 1, data, "3/4 between two bars of 4/4");
    ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 3u);
    CTimeSignatureChunk* pPasted = doc.System(1)->GetTimeSignature();
    ASSERT_NE(pPasted, nullptr);
    // A system also points to a meter that merely runs through it, so a non-null pointer is not
    // enough; the 3/4 has to start in the pasted bar.
    EXPECT_TRUE(pPasted->IsFirst(doc.System(1)));
    EXPECT_EQ(pPasted->GetNumerator(), 3);
    EXPECT_EQ(pPasted->GetDenominator(), 4);
    EXPECT_EQ(doc.System(0)->GetTimeSignature()->GetNumerator(), 4);
    test::ExpectGridsCheckAndReload(doc, "3/4");
}

TEST(SystemPasteTest, APasteInFrontOfEveryMeterBringsTheFirstMeterForward)
{
    // The second clipboard bar only continues the clipboard's meter: it carries none of its own.
    ScoreBuilder clipboard(1, 2);
    clipboard.Time(0, 3, 4);
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 2, "Part").Time(0, 2, 4);
    doc.Finish();
    // The old meter is replaced by the paste, so its ID is noted as a number beforehand instead of
    // keeping a pointer to it.
    const uint32_t oldID = doc.System(0)->GetTimeSignature()->GetID();
    ClipboardData data;
    data.insert = true;
    data.signatures = true;
    // The clipboard's second bar goes in at column 0, where no earlier meter of the part can cover
    // it.
    PasteSystem(doc, clipboard.System(1), 0, data, "before the first bar");
    ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 3u);
    CTimeSignatureChunk* pFirst = doc.System(0)->GetTimeSignature();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_TRUE(pFirst->IsFirst(doc.System(0)));
    EXPECT_NE(pFirst->GetID(), oldID);
    // The 2 comes from the part's own 2/4. The 3/4 that runs through the clipboard bar is not
    // taken, because it does not start there.
    EXPECT_EQ(pFirst->GetNumerator(), 2);
    // One meter runs through the part: the one that stood in the old first bar went.
    EXPECT_EQ(doc.System(1)->GetTimeSignature(), pFirst);
    EXPECT_EQ(doc.System(2)->GetTimeSignature(), pFirst);
    test::ExpectGridsCheckAndReload(doc, "first meter");
}

TEST(SystemPasteTest, ThePastedSideBarlineTakesTypeEndingsAndJumps)
{
    struct Case
    {
        const char* name;
        bool before;
        int targetBarline; // 1: the target's begin barline, 2: its end barline
        BarlineType type;
        uint32_t endings;
        bool endingEnd;
        BarlineType expectedType;
    };
    // The first case copies a right repeat and an ending's close from the clipboard's begin
    // barline. In the second, the source is a double barline with endings 0x3, and the endings win
    // over the look: the target gets 0x3 but stays single.
    const Case cases[] = {
        {"before: the begin barline", true, 1, BARLINE_RIGHT_REPEAT, 0, true, BARLINE_RIGHT_REPEAT},
        {"after: the end barline; numbered endings keep it single", false, 2, BARLINE_DOUBLE, 0x3, false,
         BARLINE_SINGLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreBuilder clipboard(1, 1);
        // A one-bar clipboard has barline 0 at its start and 1 at its end, so the side the paste
        // takes from decides which of them is dressed up.
        const int source = c.before ? 0 : 1;
        // The offset of 700 is set to show that it is dropped, while the hidden state set on the
        // next line is carried over.
        clipboard.Barline(source, c.type).Ending(source, c.endings, c.endingEnd).Jump(source, REPEAT_CODA, 700);
        clipboard.GetBarline(source)->GetJumpSymbol(0)->SetHiddenDirect(true);
        OperationTestDocument doc;
        // The repeat count and break mode are put on the target barline beforehand, so that a
        // paste overwriting the entire barline would be noticed.
        doc.Builder().AddPart(1, 3, "Part").RepeatCount(c.targetBarline, 3).BreakMode(c.targetBarline, 1);
        doc.Finish();
        ClipboardData data;
        data.before = c.before;
        PasteSystem(doc, clipboard.System(0), 1, data, c.name);
        // Without insert, the paste fills the existing bar 1, so the part still has 3 systems.
        ASSERT_EQ(doc.Manager()->GetNumOfSystems(), 3u);
        CBarlineChunk* pTarget = c.before ? doc.System(1)->GetBegBarline() : doc.System(1)->GetEndBarline();
        CBarlineChunk* pOther = c.before ? doc.System(1)->GetEndBarline() : doc.System(1)->GetBegBarline();
        EXPECT_EQ(pTarget->GetType(), c.expectedType);
        EXPECT_EQ(pTarget->GetAltRepeatNum(), c.endings);
        EXPECT_EQ(pTarget->GetAltRepeatEnd(), c.endingEnd);
        // The count is asserted first because the lines below reach into the jump symbol at index
        // 0.
        ASSERT_EQ(pTarget->GetNumJumpSymbols(), 1u);
        EXPECT_EQ(pTarget->GetJumpSymbol(0)->GetKind(), REPEAT_CODA);
        EXPECT_TRUE(pTarget->GetJumpSymbol(0)->IsHidden());
        EXPECT_EQ(pTarget->GetJumpSymbol(0)->GetOffset(), 0) << "a pasted jump starts at its default place";
        EXPECT_EQ(pTarget->GetRepeatCount(), 3) << "the repeat count is the target's";
        EXPECT_EQ(pTarget->GetBreakMode(), 1u) << "the break mode is the target's";
        // The paste may touch one side only: the barline at the far side of the bar gets neither
        // the jump nor a new type.
        EXPECT_EQ(pOther->GetNumJumpSymbols(), 0u);
        EXPECT_EQ(pOther->GetType(), BARLINE_SINGLE);
        test::ExpectGridsCheckAndReload(doc, c.name);
    }
}

TEST(SystemPasteTest, ACompleteCopyKeepsTheTargetBarlines)
{
    ScoreBuilder clipboard(1, 1);
    // Both clipboard barlines are double while those of the target are single, so a barline that
    // slipped through on either side would show.
    clipboard.Barline(0, BARLINE_DOUBLE).Barline(1, BARLINE_DOUBLE);
    clipboard.System(0)->SetFavouriteSystemParamDirect(CSystem::kDistanceAbove, 500);
    OperationTestDocument doc;
    doc.Builder().AddPart(1, 2, "Part");
    doc.Finish();
    ClipboardData data;
    // A complete copy takes the system's own settings, here the distance of 500, but not its
    // barlines.
    data.complete = true;
    PasteSystem(doc, clipboard.System(0), 0, data, "complete");
    EXPECT_EQ(doc.System(0)->GetFavouriteSystemParam(CSystem::kDistanceAbove), 500);
    EXPECT_EQ(doc.System(0)->GetBegBarline()->GetType(), BARLINE_SINGLE);
    EXPECT_EQ(doc.System(0)->GetEndBarline()->GetType(), BARLINE_SINGLE);
}

TEST(SystemPasteTest, CopyMarksReachTheMeterThatStartsInTheSystem)
{
    ScoreBuilder grid(1, 2);
    grid.Time(0, 3, 4);
    CTimeSignatureChunk* pTime = grid.System(0)->GetTimeSignature();
    // Setting or clearing the mark on the system passes on to the meter that starts in it.
    grid.System(0)->ToCopy(true);
    EXPECT_TRUE(pTime->IsToCopy());
    grid.System(0)->ToCopy(false);
    EXPECT_FALSE(pTime->IsToCopy());

    EXPECT_FALSE(grid.System(0)->SelectedToCopy());
    pTime->Select();
    // SelectedToCopy is more than a question: finding the selected meter, it also marks the system
    // and the meter for copying, as the next two lines check. The earlier call, with nothing
    // selected, returned false.
    EXPECT_TRUE(grid.System(0)->SelectedToCopy());
    EXPECT_TRUE(grid.System(0)->IsToCopy());
    EXPECT_TRUE(pTime->IsToCopy());

    CScoreObjectList list;
    grid.System(0)->AddToList(list);
    // The meter of 3/4 also runs through the second system, so listing it with each system that
    // points to it would give 2 entries instead of 1.
    grid.System(1)->AddToList(list);
    int timeEntries = 0;
    for (const CScoreObject* pObject : list)
        timeEntries += pObject == pTime ? 1 : 0;
    EXPECT_EQ(timeEntries, 1) << "listed once, with the system it starts in";
}

} // namespace
} // namespace vq
