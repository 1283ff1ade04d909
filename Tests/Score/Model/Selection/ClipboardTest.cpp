// The score clipboard: a copy of a part's marked objects held as a private score, and its
// system, measure and staff pastes, each one undo step that merges voices and text styles and
// drops again what it merged but did not use.

#include "Score/Model/Selection/Clipboard.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/Operation.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/OperationTestDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vq {
namespace {

using test::Bytes;
using test::OperationTestDocument;
using test::PlacedOperationTestDocument;
using test::ScoreBuilder;

constexpr int32_t kWhole = 0x8000;

using Events_t = std::vector<std::pair<int, int32_t>>;

// (column, position) of every vertical event of a staff row, in order.
Events_t Events(OperationTestDocument& doc, int nRow, int nPart = 0)
{
    Events_t events;
    // The column count comes from the manager of the chosen part, so a second part with more
    // systems than the first is still read to its end.
    for (int column = 0; column < static_cast<int>(doc.Manager(nPart)->GetNumOfSystems()); ++column) {
        const CMeasure* pMeasure = doc.Measure(nRow, column, nPart);
        // A row without a measure in some column adds nothing, which in the result looks the same
        // as an empty bar.
        if (!pMeasure)
            continue;
        for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
            // Clefs, meters and texts in the same measure are passed over. A pair such as {1,
            // 8192} therefore means an event at 8192 in the second bar.
            if (pChunk->GetTag() == CVerticalEventChunk::kTag)
                events.emplace_back(column, pChunk->GetLogicalPos());
        }
    }
    return events;
}

// Every measure of the grid shown and laid out as a view leaves it: a pasted event lands beside
// one closer than a notehead only when the measure knows its width.
void ShowAndLayOut(ScoreBuilder& grid, int nStaves, int nSystems)
{
    for (int row = 0; row < nStaves; ++row) {
        for (int column = 0; column < nSystems; ++column) {
            // Both calls are needed for every cell. The tests make them before Finish, while the
            // grid is still being built.
            grid.Measure(row, column)->Show(nullptr, true);
            grid.LaidOut(row, column, 100, 0);
        }
    }
}

// Copies the whole first part of the source.
void CopyAll(CClipboard& clipboard, OperationTestDocument& source)
{
    // Copy takes only what is marked, so the marking has to come first.
    source.Part(0)->ToCopy(true);
    clipboard.Copy(source.Part(0), false, false);
    // ASSERT_FALSE returns from the function it stands in, which is why this helper returns void.
    // It ends only the helper: the calling test runs on after the failure is reported.
    ASSERT_FALSE(clipboard.IsEmpty());
}

// The bytes of the clipboard's private score.
Bytes SaveClipboard(const CClipboard& clipboard)
{
    CZAZSaver saver(CString(""));
    // This needs a score in the clipboard, so it is called only after a copy. Two results can be
    // compared byte for byte to see whether the held score changed.
    clipboard.GetScore()->Save(saver, false);
    return saver.CopyBuffer();
}

// A paste is one step named "Paste": undo gives back the bytes before it and redo those after
// it, twice; the result passes the grid check and reloads to the same bytes. The held copy does
// not change.
void ExpectPasteStep(OperationTestDocument& doc, CClipboard& clipboard, const std::function<void()>& paste,
                     const std::string& label)
{
    SCOPED_TRACE(label);
    // All three values are taken before the paste runs, because each later check compares against
    // one of them.
    const Bytes held = SaveClipboard(clipboard);
    const Bytes before = doc.Save();
    const int32_t steps = doc.UndoManager().GetUndoStackLength();
    paste();
    // A paste that did nothing would leave the count as it was, and one split into several
    // operations would raise it by more than one. In both cases the Undo below would not take back
    // exactly the paste, so the helper stops here.
    ASSERT_EQ(doc.UndoManager().GetUndoStackLength(), steps + 1);
    EXPECT_EQ(doc.UndoManager().GetLastOperation()->GetNameID(), CClipboard::kPasteName);
    const Bytes after = doc.Save();
    // Without this check a paste that changed nothing in the score would pass the undo and redo
    // comparisons trivially.
    EXPECT_NE(after, before);
    // The second round starts from a redone state instead of a freshly pasted one, so it also
    // covers what redo leaves behind for the next undo.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(doc.UndoManager().Undo());
        EXPECT_EQ(doc.Save(), before) << "undo, round " << round;
        ASSERT_TRUE(doc.UndoManager().Redo());
        EXPECT_EQ(doc.Save(), after) << "redo, round " << round;
    }
    test::ExpectGridsCheckAndReload(doc, label);
    // Compared last, after two undos and two redos, so those must leave the held score alone as
    // well.
    EXPECT_EQ(SaveClipboard(clipboard), held) << "the paste changed the held copy";
}

// Source: one staff of two bars with an event at 8192 in each; target: one staff of three bars
// with an event at 4096 in the middle one.
void BuildPair(OperationTestDocument& source, OperationTestDocument& target)
{
    ScoreBuilder& from = source.Builder().AddPart(1, 2, "From");
    from.Chord(0, 0, 8192, 0, CDurationChunk::kQuarter, 0, {10});
    from.Chord(0, 1, 8192, 0, CDurationChunk::kQuarter, 0, {12});
    source.Finish();
    ScoreBuilder& into = target.Builder().AddPart(1, 3, "Into");
    // The event stands in the middle bar, which is where a paste at system 1 begins. It tells the
    // three kinds of paste apart: it stays beside the new event, moves behind the new bars, or
    // goes.
    into.Chord(0, 1, 4096, 0, CDurationChunk::kHalf, 0, {14});
    // Merging puts 8192 into the bar that already holds 4096, so the target needs its widths. The
    // source is only copied from and is not laid out.
    ShowAndLayOut(into, 1, 3);
    target.Finish();
}

// Each case pastes the two copied bars at system 1 of three. Merging fills columns 1 and 2 and
// keeps 4096, so the count stays 3. Inserting adds two columns there, so the old column 1 becomes
// column 3 and the count is 3 + 2 = 5. Replacing also uses columns 1 and 2, but 4096 is gone.
TEST(ClipboardTest, SystemPastesMergeInsertOrReplaceAsOneStep)
{
    struct Case
    {
        const char* name;
        bool insert;
        bool before;
        bool replace;
        size_t systems;
        Events_t events;
    };
    const Case cases[] = {
        {"merge into the bars at 1", false, true, false, 3, {{1, 4096}, {1, 8192}, {2, 8192}}},
        {"insert before the barline at 1", true, true, false, 5, {{1, 8192}, {2, 8192}, {3, 4096}}},
        {"replace the bars at 1", false, true, true, 3, {{1, 8192}, {2, 8192}}},
    };
    for (const Case& c : cases) {
        // Source, target and clipboard are new for each case, because a paste changes the target
        // and can also change the options stored in the clipboard.
        PlacedOperationTestDocument source;
        PlacedOperationTestDocument target;
        BuildPair(source, target);
        CClipboard clipboard;
        CopyAll(clipboard, source);
        // Insertion and its side are options stored in the clipboard, while replacing is asked for
        // by the last argument of Paste.
        clipboard.GetData().insert = c.insert;
        clipboard.GetData().before = c.before;
        ExpectPasteStep(
            target, clipboard, [&] { clipboard.Paste(target.Manager(), 1, &target.Operator(), c.replace); }, c.name);
        // The helper ends on a redo, so the count and the events checked here are those of the
        // redone paste.
        EXPECT_EQ(target.Manager()->GetNumOfSystems(), c.systems) << c.name;
        EXPECT_EQ(Events(target, 0), c.events) << c.name;
    }
}

// The first paste at system 0 leaves the event in bar 2 alone, which keeps it in place for the
// second paste to replace.
TEST(ClipboardTest, ReplaceStaysTheStoredChoiceForLaterPastes)
{
    PlacedOperationTestDocument source;
    source.Builder().AddPart(1, 2, "From").Chord(0, 0, 8192, 0, CDurationChunk::kQuarter, 0, {10});
    source.Finish();
    PlacedOperationTestDocument target;
    target.Builder().AddPart(1, 3, "Into").Chord(0, 2, 4096, 0, CDurationChunk::kHalf, 0, {14});
    target.Finish();
    CClipboard clipboard;
    CopyAll(clipboard, source);
    // Insertion is switched on first to show that a paste asking for replacement overrides it.
    clipboard.GetData().insert = true;
    clipboard.Paste(target.Manager(), 0, &target.Operator(), true);
    // The argument does not act on this one paste alone: it turns the stored insertion off and the
    // stored replacement on.
    EXPECT_FALSE(clipboard.GetData().insert);
    EXPECT_TRUE(clipboard.GetData().replace);
    // Without asking for it, the next paste replaces the bar holding the event at 4096 too.
    clipboard.Paste(target.Manager(), 2, &target.Operator(), false);
    // Had the second paste merged, {2, 4096} would still stand before {2, 8192}.
    EXPECT_EQ(Events(target, 0), (Events_t{{0, 8192}, {2, 8192}}));
}

// Everything moves by the distance from the first real symbol to the asked position. With content
// at 8192 pasted at 16384, each event moves by 8192 and lands at 16384 of its own bar. A clef does
// not count as a real symbol.
TEST(ClipboardTest, MeasurePastesAlignTheFirstRealSymbolWithThePosition)
{
    struct Case
    {
        const char* name;
        // These bars still take up columns. With one of them and target column 2, the clipboard
        // starts at column 1 and its events land in 2, 3 and 4. With two of them and target column
        // 1 it would have to start at column -1, so nothing is pasted.
        int emptyColumns; // clipboard bars in front holding only a clef
        int32_t firstAt;  // position of the event in each later clipboard bar
        int targetColumn;
        unsigned long position;
        Events_t events;
    };
    const Case cases[] = {
        // Three bars pasted at 20000: offsets 20000, 52768 and 85536.
        {"three bars at 20000", 0, 0, 0, 20000, {{0, 20000}, {1, 20000}, {2, 20000}}},
        {"content from 8192 pasted at 16384", 0, 8192, 1, 16384, {{1, 16384}, {2, 16384}, {3, 16384}}},
        {"an empty bar in front moves the target back", 1, 8192, 2, 16384, {{2, 16384}, {3, 16384}, {4, 16384}}},
        {"too few bars in front: nothing", 2, 0, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlacedOperationTestDocument source;
        // Three bars with an event follow the empty ones in every case, so the number of expected
        // events does not depend on emptyColumns.
        ScoreBuilder& from = source.Builder().AddPart(1, c.emptyColumns + 3, "From");
        for (int column = 0; column < c.emptyColumns; ++column)
            from.Clef(0, column, 1);
        for (int column = c.emptyColumns; column < c.emptyColumns + 3; ++column)
            from.Chord(0, column, c.firstAt, 0, CDurationChunk::kQuarter, 0, {10});
        source.Finish();
        PlacedOperationTestDocument target;
        // Six bars are enough for the furthest expected event, in column 4, so no result depends
        // on systems being added at the end.
        ShowAndLayOut(target.Builder().AddPart(1, 6, "Into"), 1, 6);
        target.Finish();
        CClipboard clipboard;
        CopyAll(clipboard, source);
        const Bytes before = target.Save();
        clipboard.Paste(target.Measure(0, c.targetColumn), c.position, &target.Operator(), false);
        EXPECT_EQ(Events(target, 0), c.events);
        // The refused paste must leave the saved bytes as they were. The loop goes on to the next
        // case from here, since there is no paste step to look at or undo.
        if (c.events.empty()) {
            EXPECT_EQ(target.Save(), before);
            continue;
        }
        EXPECT_EQ(target.UndoManager().GetLastOperation()->GetNameID(), CClipboard::kPasteName);
        ASSERT_TRUE(target.UndoManager().Undo());
        EXPECT_EQ(target.Save(), before);
        // The paste is redone so that the grid check runs on the pasted score and not on the
        // restored one.
        ASSERT_TRUE(target.UndoManager().Redo());
        test::ExpectGridsCheckAndReload(target, c.name);
    }
}

TEST(ClipboardTest, AReplacingMeasurePasteEmptiesTheCoveredRange)
{
    PlacedOperationTestDocument source;
    ScoreBuilder& from = source.Builder().AddPart(1, 1, "From");
    from.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {10});
    from.Chord(0, 0, 8192, 0, CDurationChunk::kQuarter, 0, {10});
    source.Finish();
    PlacedOperationTestDocument target;
    ScoreBuilder& into = target.Builder().AddPart(1, 2, "Into");
    // Only 20480 falls inside the range the paste covers. 12288 and 28672 stand close on either
    // side of it, so a range reaching too far would take one of them away.
    for (int32_t at : {0, 12288, 20480, 28672})
        into.Chord(0, 0, at, 0, CDurationChunk::kQuarter, 0, {14});
    ShowAndLayOut(into, 1, 2);
    target.Finish();
    CClipboard clipboard;
    CopyAll(clipboard, source);
    // The copied events at 0 and 8192 both move by 16384, to 16384 and 24576. Those two positions
    // are also the ends of the range that is emptied.
    ExpectPasteStep(
        target, clipboard, [&] { clipboard.Paste(target.Measure(0, 0), 16384, &target.Operator(), true); },
        "replace from 16384");
    // The clipboard covers 16384 to 24576: what stood there went, what stood outside stays.
    EXPECT_EQ(Events(target, 0), (Events_t{{0, 0}, {0, 12288}, {0, 16384}, {0, 24576}, {0, 28672}}));
}

TEST(ClipboardTest, MergedVoicesAndStylesStayOnlyWhenThePasteUsesThem)
{
    PlacedOperationTestDocument source;
    ScoreBuilder& from = source.Builder().AddPart(2, 1, "From");
    from.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {10});
    from.Chord(1, 0, 0, 0, CDurationChunk::kQuarter, 0, {10});
    // The text is placed now and its pointer kept, because its style can be set only once the new
    // styles exist further down.
    CTextChunk* pText = from.Place<CTextChunk>(0, 0, 0);
    ShowAndLayOut(from, 2, 1);
    source.Finish();
    CScore& score = source.Builder().Score();
    // Two voices the target lacks, of which the second staff uses the first.
    const auto addVoice = [&score](const char* pszName) {
        CVoices& voices = score.GetVoices();
        // AddVoice gives back the index of the new voice, which is then filled in through that
        // index.
        const int index = voices.AddVoice();
        std::snprintf(voices.GetVoice(index).name, sizeof voices.GetVoice(index).name, "%s", pszName);
        // Both added voices get the same program, so of the two fields set here only the name
        // differs.
        voices.GetVoice(index).program = 77;
        return index;
    };
    const int used = addVoice("Glass harmonica");
    addVoice("Unused kazoo");
    // The staff stores an index into the voice table of its own score. The same number may mean
    // another voice in the target, so the paste has to translate it.
    source.Staff(1)->SetTemplateIndexDirect(used);
    // Two styles the target lacks, of which the text uses the second.
    tagETextStyle style = score.GetTextStyles().GetAt(0);
    // Both styles are copies of style 0 with another height, so the height alone tells them apart
    // in the checks.
    style.height = 811;
    score.GetTextStyles().Add(style);
    style.height = 733;
    score.GetTextStyles().Add(style);
    // The last index belongs to the style added last, the one with height 733. The one with height
    // 811 is used by nothing.
    pText->SetDataDirect(CTextData(U"dolce", score.GetTextStyles().GetSize() - 1));

    PlacedOperationTestDocument target;
    target.Builder().AddPart(1, 1, "Into");
    target.Finish();
    CScore& into = target.Builder().Score();
    // New entries are appended, so the old count is also the index of the first new one: with 5
    // voices before, the added voice has index 5 and the count becomes 6. The checks below use
    // both numbers in this double role.
    const int voices = into.GetVoices().GetCount();
    const int styles = into.GetTextStyles().GetSize();
    CClipboard clipboard;
    CopyAll(clipboard, source);
    ExpectPasteStep(
        target, clipboard, [&] { clipboard.Paste(target.Manager(), 0, &target.Operator(), false); }, "merge");
    // One more voice and not two: the voice no staff uses is gone again after the paste.
    ASSERT_EQ(into.GetVoices().GetCount(), voices + 1);
    EXPECT_STREQ(into.GetVoices().GetVoice(voices).name, "Glass harmonica");
    // The target began with one staff and the copy has two, so the paste has added a staff. The
    // assertion also guards the access to staff 1 that follows.
    ASSERT_EQ(target.Manager()->GetNumOfStaffs(), 2);
    EXPECT_EQ(target.Staff(1)->GetTemplateIndex(), voices);
    ASSERT_EQ(into.GetTextStyles().GetSize(), styles + 1);
    // The used style was the second of the two in the source but is the first appended one here.
    // Dropping the unused style before it has to move the index, and the pasted text must follow.
    EXPECT_EQ(into.GetTextStyles().GetAt(styles).height, 733);
    const CTextChunk* pPasted = target.Find<CTextChunk>(target.Measure(0, 0));
    ASSERT_NE(pPasted, nullptr);
    EXPECT_EQ(pPasted->GetData().GetStyle(), styles);

    // Pasting again into a score that has them all appends nothing.
    clipboard.Paste(target.Manager(), 0, &target.Operator(), false);
    EXPECT_EQ(into.GetVoices().GetCount(), voices + 1);
    EXPECT_EQ(into.GetTextStyles().GetSize(), styles + 1);
}

TEST(ClipboardTest, CopiesReplaceEachOtherAndEmptyOnesLeaveNothing)
{
    PlacedOperationTestDocument first;
    first.Builder().AddPart(1, 1, "First").Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {10});
    first.Finish();
    // Its event stands at 16384 and that of the first document at 0, so the pasted position shows
    // which copy was held.
    PlacedOperationTestDocument second;
    second.Builder().AddPart(1, 1, "Second").Chord(0, 0, 16384, 0, CDurationChunk::kQuarter, 0, {10});
    second.Finish();
    PlacedOperationTestDocument empty;
    empty.Builder().AddPart(1, 3, "Empty");
    empty.Finish();

    CClipboard clipboard;
    CopyAll(clipboard, first);
    CopyAll(clipboard, second);
    PlacedOperationTestDocument target;
    target.Builder().AddPart(1, 1, "Into");
    target.Finish();
    clipboard.Paste(target.Manager(), 0, &target.Operator(), false);
    EXPECT_EQ(Events(target, 0), (Events_t{{0, 16384}})) << "only the second copy";

    // A null part copies nothing and keeps what is held.
    clipboard.Copy(nullptr, true, true);
    EXPECT_FALSE(clipboard.IsEmpty());

    // Nothing marked in empty bars: nothing is left, and pastes from it open no step.
    empty.Part(0)->ToCopy(true);
    clipboard.Copy(empty.Part(0), true, true);
    // Unlike a null part, a real part with nothing to copy does clear what was held before.
    EXPECT_TRUE(clipboard.IsEmpty());
    // The earlier paste already left a step on the stack, so the count is compared with this value
    // and not with zero.
    const int32_t steps = target.UndoManager().GetUndoStackLength();
    clipboard.Paste(target.Manager(), 0, &target.Operator(), false);
    clipboard.Paste(target.Measure(0, 0), 0, &target.Operator(), false);
    EXPECT_EQ(target.UndoManager().GetUndoStackLength(), steps);
}

TEST(ClipboardTest, OnlyTheSelectionIsCopied)
{
    PlacedOperationTestDocument source;
    ScoreBuilder& from = source.Builder().AddPart(1, 3, "From");
    // The bars hold events at 4096, 8192 and 12288, so each position names the bar it came from.
    for (int column = 0; column < 3; ++column)
        from.Chord(0, column, 4096 * (column + 1), 0, CDurationChunk::kQuarter, 0, {10});
    from.SelectMeasure(0, 1);
    source.Finish();
    CClipboard clipboard;
    // No ToCopy call comes before this one: SelectedToCopy prepares the part from its selection.
    // Its overload for a whole score returns a number, here 1.
    ASSERT_TRUE(CClipboard::SelectedToCopy(source.Part(0)));
    EXPECT_EQ(CClipboard::SelectedToCopy(&source.Builder().Score()), 1);
    clipboard.Copy(source.Part(0), true, false);
    ASSERT_FALSE(clipboard.IsEmpty());
    PlacedOperationTestDocument target;
    target.Builder().AddPart(1, 2, "Into");
    target.Finish();
    clipboard.Paste(target.Manager(), 0, &target.Operator(), false);
    // The selected bar was column 1, with its event at 4096 * 2 = 8192. It lands in column 0
    // because the paste starts at system 0.
    EXPECT_EQ(Events(target, 0), (Events_t{{0, 8192}}));
}

TEST(ClipboardTest, OneStaffWithItsMultiRestsExpandedGoesIntoANewPart)
{
    PlacedOperationTestDocument source;
    ScoreBuilder& from = source.Builder().AddPart(2, 3, "From");
    from.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 0, {10});
    from.Chord(1, 0, 8192, 0, CDurationChunk::kQuarter, 0, {12});
    from.Chord(1, 2, 16384, 0, CDurationChunk::kQuarter, 0, {12});
    // The rest stands in the middle bar of the second staff, between two bars that hold events.
    from.MultiRest(1, 3);
    ShowAndLayOut(from, 2, 3);
    source.Finish();
    source.Part(0)->ToCopy(true);
    CClipboard clipboard;
    // The last argument picks the staff by its row. The event at 0 in row 0 must therefore not
    // turn up in the result.
    clipboard.CopyOneStaff(source.Part(0), false, 1);
    ASSERT_FALSE(clipboard.IsEmpty());
    ASSERT_EQ(clipboard.GetPart()->GetSystemManager()->GetNumOfStaffs(), 1);
    // The conversion changes the held copy, so it has to run before the paste. One bar, a rest of
    // three bars and one more bar give 1 + 3 + 1 = 5 systems.
    clipboard.ConvertMultiRestsToMeasures();
    EXPECT_EQ(clipboard.GetPart()->GetSystemManager()->GetNumOfSystems(), 5u);

    PlacedOperationTestDocument target;
    target.Builder().AddPart(1, 1, "Existing");
    target.Finish();
    test::ExpectUndoRedoBytes(
        target,
        [&](OperationTestDocument& doc, CScoreOperator& op) {
            // Index 1 puts the new part behind the existing one. The insertion and the paste use
            // the same operator, so undo has to take back both.
            CPart* pPart = doc.Builder().Score().InsertPart(&op, 1);
            ASSERT_NE(pPart, nullptr);
            // The staff paste gets its own options through a pointer, in place of those stored in
            // the clipboard.
            ClipboardData options;
            options.complete = true;
            options.keepSystemWidths = true;
            clipboard.Paste(pPart->GetSystemManager()->GetStaffRef(0), &op, &options, 0);
            EXPECT_EQ(options.textStyleMap, nullptr) << "no pointer outlives the paste";
        },
        "structure edit");
    // Part 1 is read next, so its existence is asserted first.
    ASSERT_EQ(target.Builder().Score().GetParts().size(), 2u);
    EXPECT_EQ(target.Manager(1)->GetNumOfSystems(), 5u);
    // The rest of three bars became three bars, each with its whole rest in the middle.
    EXPECT_EQ(Events(target, 0, 1), (Events_t{{0, 8192}, {1, 16384}, {2, 16384}, {3, 16384}, {4, 16384}}));
    test::ExpectGridsCheckAndReload(target, "structure edit");
}

// The meters a system holds of its own, as "4/4" per column ("" where it holds none).
std::vector<std::string> OwnMeters(const CSystemManager& manager)
{
    std::vector<std::string> meters;
    for (int column = 0; column < static_cast<int>(manager.GetNumOfSystems()); ++column) {
        const CSystem* pSystem = manager.GetSystemRef(column);
        // A column without a system, or a system without a meter, still gives an entry, so the
        // index in the result stays the column.
        const CTimeSignatureChunk* pMeter = pSystem ? pSystem->GetTimeSignature() : nullptr;
        // Having a meter is not enough: IsFirst must confirm it for this very system, otherwise
        // the column gets an empty string.
        meters.push_back(pMeter && pMeter->IsFirst(pSystem)
                             ? std::to_string(pMeter->GetNumerator()) + "/" + std::to_string(pMeter->GetDenominator())
                             : std::string());
    }
    return meters;
}

TEST(ClipboardTest, ACompleteStaffPasteBringsItsMetersIntoTheSystems)
{
    PlacedOperationTestDocument source;
    ScoreBuilder& from = source.Builder().AddPart(1, 4, "From");
    // The meters begin at columns 0 and 2, so columns 1 and 3 hold none of their own.
    from.Time(0, 4, 4).Time(2, 3, 4);
    for (int column = 0; column < 4; ++column)
        from.Chord(0, column, 0, 0, CDurationChunk::kQuarter, 0, {10});
    ShowAndLayOut(from, 1, 4);
    source.Finish();
    source.Part(0)->ToCopy(true);
    CClipboard clipboard;
    clipboard.CopyOneStaff(source.Part(0), false, 0);
    ASSERT_FALSE(clipboard.IsEmpty());
    // The copy is checked before it is pasted, so a meter lost in copying is not mistaken for one
    // lost in pasting.
    ASSERT_EQ(OwnMeters(*clipboard.GetPart()->GetSystemManager()), (std::vector<std::string>{"4/4", "", "3/4", ""}));

    PlacedOperationTestDocument target;
    target.Builder().AddPart(1, 1, "Existing");
    target.Finish();
    test::ExpectUndoRedoBytes(
        target,
        [&](OperationTestDocument& doc, CScoreOperator& op) {
            CPart* pPart = doc.Builder().Score().InsertPart(&op, 1);
            ASSERT_NE(pPart, nullptr);
            ClipboardData options;
            options.complete = true;
            clipboard.Paste(pPart->GetSystemManager()->GetStaffRef(0), &op, &options, 0);
        },
        "staff paste with meters");
    ASSERT_EQ(target.Builder().Score().GetParts().size(), 2u);
    // The comparison also fixes the length: the new part must have exactly four systems, as many
    // as the copied staff.
    EXPECT_EQ(OwnMeters(*target.Manager(1)), (std::vector<std::string>{"4/4", "", "3/4", ""}));
    test::ExpectGridsCheckAndReload(target, "staff paste with meters");
}

} // namespace
} // namespace vq
