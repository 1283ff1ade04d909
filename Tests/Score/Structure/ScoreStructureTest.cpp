// The score-structure tree over two open scores and the documents built from it: the checks of
// OK with their messages, the item information, refused mixing, and the built scores against
// scores the builder writes directly with the staves and voices asked for.

#include "Score/Structure/ScrStrucModel.h"
#include "Score/Structure/StructureBuild.h"

#include "Score/File/ZAZSaver.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Notes/DurationChunk.h"
#include "Support/BenchmarkMusic.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreModelDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// The length of each source part. The built scores are checked against it, as a part derived from
// a source keeps its three measures.
constexpr int kMeasures = 3;

// Voice 1 in quarters and voice 2 in halves on every staff of the part, each staff at its own
// height; the rows say which source staves the part has and whether voice 2 is kept.
struct StaffMusic
{
    // Selects the pitch heights, apart from the row the staff is written to. A cello moved up to
    // row 1 after the viola is removed still has 2 here and so keeps the cello's music.
    int nSourceStaff;
    const char* pszName;
    bool bSecondVoice = true;
};

// Writes one part into the whole score and returns its grid, so that a caller can go on changing a
// staff before the score is finished. For source staves 0, 1 and 2, voice 1 lies at 6, 7 and 8 and
// voice 2 at 0, 1 and 2, which makes a staff or voice taken from the wrong source show up in the
// comparison.
ScoreBuilder& WritePart(WholeScoreBuilder& whole, const char* pszPart, const std::vector<StaffMusic>& staves)
{
    ScoreBuilder& grid = whole.AddPart(static_cast<int>(staves.size()), kMeasures, pszPart);
    grid.Time(0, 4, 4);
    for (int row = 0; row < static_cast<int>(staves.size()); ++row) {
        const StaffMusic& staff = staves[static_cast<size_t>(row)];
        grid.Staff(row)->SetNameDirect(CString(staff.pszName));
        grid.Clef(row, 0, CLEF_TREBLE);
        for (int column = 0; column < kMeasures; ++column) {
            grid.Meter(row, column, 4, 4);
            for (int beat = 0; beat < 4; ++beat)
                grid.Chord(row, column, beat * BenchmarkMusic::kQuarterTicks, 0, CDurationChunk::kQuarter, 0,
                           {BenchmarkMusic::OnStaff(6 + staff.nSourceStaff % 3)});
            if (staff.bSecondVoice) {
                for (int half = 0; half < 2; ++half)
                    grid.Chord(row, column, half * 2 * BenchmarkMusic::kQuarterTicks, 1, CDurationChunk::kHalf, 0,
                               {BenchmarkMusic::OnStaff(staff.nSourceStaff % 3)});
            }
        }
    }
    return grid;
}

// Gives the score as the bytes of a saved file, or no bytes when the saver is not valid. Tests use
// it to compare two scores and to show that a source did not change.
Bytes Saved(CScore& score)
{
    CZAZSaver saver(CString(""));
    score.Save(saver, false);
    return saver.IsValid() ? saver.CopyBuffer() : Bytes();
}

// Holds two finished scores, a quartet with one part and a song with two, and a model in which
// both are registered as open documents. Tests copy, move or insert items under the root of the
// new documents, then check the tree or build scores from it.
class ScoreStructureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WritePart(m_quartet, "Strings", {{0, "Violin"}, {1, "Viola"}, {2, "Cello"}});
        m_quartet.Finish();
        WritePart(m_song, "Choir", {{0, "Soprano"}, {1, "Alto"}});
        WritePart(m_song, "Organ", {{0, "Manual"}, {1, "Pedal"}});
        m_song.Finish();
        // The bytes are taken before the model learns of the scores, so TearDown would also notice
        // a change made while they are registered.
        m_quartetBytes = Saved(m_quartet.Score());
        m_songBytes = Saved(m_song.Score());
        m_pQuartet = m_model.AddOpenDocument(CString("Quartet"), &m_quartet.Score());
        m_pSong = m_model.AddOpenDocument(CString("Song"), &m_song.Score());
    }
    void TearDown() override
    {
        // Building reads the open scores and never changes them.
        EXPECT_EQ(Saved(m_quartet.Score()), m_quartetBytes);
        EXPECT_EQ(Saved(m_song.Score()), m_songBytes);
    }

    // Follows child indexes down from an item: {1, 1, 0} from the song is Organ, Pedal, Voice 1. A
    // missing index throws through at() and fails the test. The tree keeps ownership of the item
    // returned, and the indexes are those of the moment, so a removal or move changes what a path
    // means.
    CScrStrucItem* Child(CScrStrucItem* pItem, std::initializer_list<int> path)
    {
        for (int n : path)
            pItem = pItem->children.at(static_cast<size_t>(n)).get();
        return pItem;
    }
    CScrStrucItem* Root() const { return m_model.NewDocuments(); }
    CScrStrucItem* NewDoc(const char* pszName) { return m_model.InsertNew(Root(), CString(pszName)); }

    // The new documents' scores, built as the program builds them.
    struct Built
    {
        // Declared before the score and so destroyed after it, since the score is handed a pointer
        // to this document in CreateScoreEmpty.
        std::unique_ptr<TestScoreDocument> document = std::make_unique<TestScoreDocument>();
        std::unique_ptr<CScore> score = std::make_unique<CScore>();
        bool bResult = false;
    };
    // Turns each document of the new tree into a score: the model lists the documents, then each
    // gets an empty score that BuildScoreFromStructure fills. The result is kept with the score
    // instead of being checked here, so callers assert bResult before they look at the music.
    std::vector<std::unique_ptr<Built>> BuildAll()
    {
        CMyList<CScrStrucDoc> list;
        m_model.CreateDocList(list);
        std::vector<std::unique_ptr<Built>> built;
        POSITION pos = list.GetHeadPosition();
        while (pos != nullptr) {
            // GetNext returns the current document and moves pos on to the next, which ends the
            // loop with null after the last one.
            const CScrStrucDoc* pDoc = list.GetNext(pos);
            auto pBuilt = std::make_unique<Built>();
            pBuilt->score->CreateScoreEmpty(pBuilt->document.get());
            pBuilt->bResult = BuildScoreFromStructure(*pBuilt->score, *pDoc);
            built.push_back(std::move(pBuilt));
        }
        return built;
    }
    // Both scores numbered in save order, as a saved file has them; the built one's staves have
    // the name events their loaded sources gave them.
    static void ExpectSameScore(CScore& built, WholeScoreBuilder& expected, const char* pszCase)
    {
        // Restarting the generator before renumbering makes the ids depend on the save order
        // alone, not on the steps by which the score was built. Without that, equal music could
        // differ in its ids.
        built.GetIDGen()->Reset();
        built.RenumberInSaveOrder(*built.GetIDGen());
        // Finishes the expected score here, so callers pass it unfinished and make any further
        // changes to its staves beforehand.
        expected.WithNameEvents().Finish();
        // The model dump shows in readable form where two scores differ; the saved bytes then
        // cover whatever goes into the file.
        EXPECT_EQ(DumpScoreModel(built), DumpScoreModel(expected.Score())) << pszCase;
        EXPECT_EQ(Saved(built), Saved(expected.Score())) << pszCase;
    }

    // Members are destroyed in reverse order, so the model goes before the two scores whose
    // addresses it was given.
    WholeScoreBuilder m_quartet;
    WholeScoreBuilder m_song;
    Bytes m_quartetBytes;
    Bytes m_songBytes;
    CScrStrucModel m_model;
    CScrStrucItem* m_pQuartet = nullptr;
    CScrStrucItem* m_pSong = nullptr;
};

TEST_F(ScoreStructureTest, OpenScoresBecomeOriginalItems)
{
    ASSERT_EQ(m_model.Originals().size(), 2u);
    std::vector<std::string> lines;
    // A std::function, because the lambda calls itself by name for the children. Each level
    // indents by two blanks, and an item that is not original would get a mark that the expected
    // list does not contain.
    std::function<void(const CScrStrucItem&, int)> dump = [&](const CScrStrucItem& item, int depth) {
        lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + item.strName.GetString()
                        + (item.bOriginal ? "" : " (edited)"));
        for (const auto& pChild : item.children)
            dump(*pChild, depth + 1);
    };
    dump(*m_pSong, 0);
    const std::vector<std::string> expected = {
        "Song",          "  Choir",       "    Soprano",   "      Voice 1", "      Voice 2",
        "    Alto",      "      Voice 1", "      Voice 2", "  Organ",       "    Manual",
        "      Voice 1", "      Voice 2", "    Pedal",     "      Voice 1", "      Voice 2",
    };
    EXPECT_EQ(lines, expected);
    // Originals are not edited, and the root is neither renamed nor removed.
    EXPECT_FALSE(m_model.Rename(m_pSong, CString("X")));
    EXPECT_FALSE(m_model.Remove(Child(m_pSong, {0})));
    EXPECT_FALSE(m_model.Remove(Root()));
    EXPECT_EQ(m_model.InsertNew(m_pSong, CString("X")), nullptr);
    // A result of 0 means that no check failed. Nothing has been put under the root yet, and an
    // empty tree passes.
    EXPECT_EQ(m_model.Check().nCheck, 0);
}

TEST_F(ScoreStructureTest, EachCheckFailsWithItsMessageAndLimit)
{
    struct Case
    {
        const char* name;
        std::function<void()> make;
        int nCheck;
        std::string message;
    };
    // Each case holds a function instead of a finished tree, because the cases share one model and
    // the tree may be made only after the one before is cleared. The count limits are passed by
    // exactly one: 33 score parts against 32, 101 parts against 100, five voices against four.
    const std::vector<Case> cases = {
        {"score part under the root", [&] { m_model.Copy(Child(m_pQuartet, {0}), Root()); }, 1,
         "This item has no parent.\nEvery ScorePart, Part & Voice should have a parent."},
        {"document without score parts", [&] { NewDoc("Empty"); }, 2,
         "This item has no child.\nEvery ZAZ Document & ScorePart should have a child."},
        {"score part without parts", [&] { m_model.InsertNew(NewDoc("Doc"), CString("Part")); }, 2,
         "This item has no child.\nEvery ZAZ Document & ScorePart should have a child."},
        {"33 score parts",
         [&] {
             CScrStrucItem* pDoc = NewDoc("Big");
             for (int n = 0; n < 33; ++n)
                 m_model.Copy(Child(m_pQuartet, {0}), pDoc);
         },
         3, "This item has too much child.\nZAZ Document should not exceed 32 children."},
        {"101 parts",
         [&] {
             // The 101 new parts have no voices, and the check still reports number 4: a part may
             // be empty, while a document or a score part may not.
             CScrStrucItem* pScorePart = m_model.InsertNew(NewDoc("Wide"), CString("Band"));
             for (int n = 0; n < 101; ++n)
                 m_model.InsertNew(pScorePart, CString("Staff"));
         },
         4, "This item has too much child.\nZAZ ScorePart should not exceed 100 children."},
        {"five voices",
         [&] {
             // The copied violin brings two voices, and three more copies of its first voice make
             // five. They come from the same staff, so the limit is what fails here and not the
             // mixing of sources.
             m_model.Copy(m_pQuartet, Root());
             CScrStrucItem* pViolin = Child(Root(), {0, 0, 0});
             for (int n = 0; n < 3; ++n)
                 m_model.Copy(Child(m_pQuartet, {0, 0, 0}), pViolin);
         },
         5, "This item has too much child.\nZAZ Part should not exceed 4 children."},
        {"voices of two staves",
         [&] {
             m_model.Copy(m_pQuartet, Root());
             // The drop refuses it; a tree made otherwise is caught at OK.
             CScrStrucItem* pViolin = Child(Root(), {0, 0, 0});
             CScrStrucItem* pViola = Child(Root(), {0, 0, 1});
             // Writes the viola's staff number straight into a violin voice, which gives a mixed
             // part without going through Copy or Move.
             pViolin->children.front()->nStaff = pViola->nStaff;
         },
         6, "This part contains voices from different parts.\nMixing of voices from different parts is impossible."},
    };
    for (const Case& c : cases) {
        // Removing the first child until none is left gives each case an empty tree, so a failure
        // cannot come from the items of the case before.
        while (!Root()->children.empty())
            m_model.Remove(Root()->children.front().get());
        c.make();
        const CScrStrucModel::CheckFailure failure = m_model.Check();
        EXPECT_EQ(failure.nCheck, c.nCheck) << c.name;
        EXPECT_EQ(CScrStrucModel::CheckMessage(failure.nCheck).ToStdString(), c.message) << c.name;
    }
}

TEST_F(ScoreStructureTest, ItemInformationTellsOriginAndParent)
{
    m_model.Copy(m_pQuartet, Root());
    CScrStrucItem* pCopy = Child(Root(), {0});
    // The copy lands behind the existing score part, at index 1. Its origin is the derived item it
    // was copied from, not the quartet's own part, which the rename and removal further down
    // depend on.
    m_model.Copy(Child(pCopy, {0}), pCopy); // a score part copied from a derived one
    CScrStrucItem* pSecond = Child(pCopy, {1});
    // Added after violin, viola and cello, so the path {0, 2} in the table below still leads to
    // the cello.
    CScrStrucItem* pNew = m_model.InsertNew(Child(pCopy, {0}), CString("Bass"));
    // A score part put directly under the root counts as having no parent: the root does not
    // appear in the item information.
    m_model.Copy(Child(m_pSong, {1}), Root());
    CScrStrucItem* pLoose = Child(Root(), {1});
    struct Case
    {
        const char* name;
        const CScrStrucItem* pItem;
        std::string text;
    };
    const Case cases[] = {
        {"original document", m_pQuartet, "Item is original.\r\nItem has no parent."},
        {"original voice", Child(m_pSong, {1, 1, 0}), "Item is original.\r\nItem is child of 'Song / Organ / Pedal'."},
        {"derived document", pCopy, "Item is derived from 'Quartet'.\r\nItem has no parent."},
        {"derived part", Child(pCopy, {0, 2}),
         "Item is derived from 'Quartet / Strings / Cello'.\r\nItem is child of 'Quartet / Strings'."},
        {"derived loose score part", pLoose, "Item is derived from 'Song / Organ'.\r\nItem has no parent."},
        {"new part", pNew, "Item is new (inserted by user).\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_model.ItemInfo(c.pItem).ToStdString(), c.text) << c.name;
    m_model.Rename(Child(pCopy, {0}), CString("Quartet strings"));
    // The origin's name is looked up when the information is asked for, so a copy made earlier
    // shows the new name.
    EXPECT_EQ(m_model.ItemInfo(pSecond).ToStdString(),
              "Item is derived from 'Quartet / Quartet strings'.\r\nItem is child of 'Quartet'.");
    // The copy outlives its origin. The pointer to it stays usable although its index under the
    // document changes from 1 to 0.
    m_model.Remove(Child(pCopy, {0}));
    EXPECT_EQ(m_model.ItemInfo(pSecond).ToStdString(),
              "Item is derived from item wich has been removed.\r\nItem is child of 'Quartet'.");
}

TEST_F(ScoreStructureTest, DropsThatMixSourcesAreRefused)
{
    m_model.Copy(m_pSong, Root());
    CScrStrucItem* pChoir = Child(Root(), {0, 0});
    CScrStrucItem* pSoprano = Child(pChoir, {0});
    CScrStrucItem* pNewPart = m_model.InsertNew(pChoir, CString("Tenor"));
    using R = CScrStrucModel::DropResult;
    struct Case
    {
        const char* name;
        R result;
        std::function<R()> drop;
    };
    // The drops run in table order on one tree. Refused stands for a drop that would mix sources,
    // Ignored for a target that cannot take the item at all: a voice on a score part, an open
    // score, or a child of the item being moved. A newly inserted part has no source staff, so it
    // refuses voices as well.
    const Case cases[] = {
        {"staff of another score part", R::Refused,
         [&] {
             return m_model.Copy(Child(m_pSong, {1, 0}), pChoir);
         }},
        {"staff of another score", R::Refused,
         [&] {
             return m_model.Copy(Child(m_pQuartet, {0, 0}), pChoir);
         }},
        {"voice of another staff", R::Refused,
         [&] {
             return m_model.Copy(Child(m_pSong, {0, 1, 0}), pSoprano);
         }},
        {"voice into a new part", R::Refused,
         [&] {
             return m_model.Copy(Child(m_pSong, {0, 0, 1}), pNewPart);
         }},
        {"moved voice to another staff", R::Refused,
         [&] {
             return m_model.Move(Child(pChoir, {1, 0}), pSoprano);
         }},
        {"voice of its own staff", R::Done,
         [&] {
             return m_model.Copy(Child(m_pSong, {0, 0, 1}), pSoprano);
         }},
        {"staff of its own score part", R::Done,
         [&] {
             return m_model.Copy(Child(m_pSong, {0, 1}), pChoir);
         }},
        {"voice onto a score part", R::Ignored,
         [&] {
             return m_model.Copy(Child(m_pSong, {0, 0, 1}), pChoir);
         }},
        {"into the open scores", R::Ignored,
         [&] {
             return m_model.Copy(Child(m_pSong, {0, 0}), m_pQuartet);
         }},
        {"into itself", R::Ignored, [&] { return m_model.Move(pChoir, pSoprano); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.drop(), c.result) << c.name;
    // Only the two drops marked Done change the tree: the soprano goes from two voices to three,
    // and the choir from soprano, alto and tenor to four parts with a second alto.
    EXPECT_EQ(pSoprano->children.size(), 3u);
    EXPECT_EQ(pChoir->children.size(), 4u);
}

TEST_F(ScoreStructureTest, DerivedPartLessOneStaffAndVoiceTwo)
{
    m_model.Copy(m_pQuartet, Root());
    CScrStrucItem* pStrings = Child(Root(), {0, 0});
    // Staves go by their present index. The violin stays at 0 after this removal, so the next path
    // still reaches its second voice, while the cello moves up from 2 to 1.
    m_model.Remove(Child(pStrings, {1}));    // the viola
    m_model.Remove(Child(pStrings, {0, 1})); // the violin's voice 2
    auto built = BuildAll();
    ASSERT_EQ(built.size(), 1u);
    ASSERT_TRUE(built[0]->bResult);
    WholeScoreBuilder expected;
    // Written directly with two rows, the second of them with the music of source staff 2. The
    // build must therefore close the gap in the rows without shifting the music to another staff.
    WritePart(expected, "Strings", {{0, "Violin", false}, {2, "Cello"}});
    ExpectSameScore(*built[0]->score, expected, "less viola and violin's voice 2");
}

TEST_F(ScoreStructureTest, ScorePartsOfTwoDocumentsInOneDocument)
{
    // The score parts follow their order in the tree, not that of the open scores: the organ is
    // copied first and becomes the first part, though the quartet was opened before the song.
    CScrStrucItem* pDoc = NewDoc("Together");
    m_model.Copy(Child(m_pSong, {1}), pDoc);
    m_model.Copy(Child(m_pQuartet, {0}), pDoc);
    auto built = BuildAll();
    ASSERT_EQ(built.size(), 1u);
    ASSERT_TRUE(built[0]->bResult);
    WholeScoreBuilder expected;
    WritePart(expected, "Organ", {{0, "Manual"}, {1, "Pedal"}});
    WritePart(expected, "Strings", {{0, "Violin"}, {1, "Viola"}, {2, "Cello"}});
    ExpectSameScore(*built[0]->score, expected, "organ and strings");
}

TEST_F(ScoreStructureTest, InsertedPartAndScorePartAreEmptyStaves)
{
    m_model.Copy(m_pSong, Root());
    CScrStrucItem* pDoc = Child(Root(), {0});
    // With the organ gone, the band inserted below becomes the second score part, the one the
    // expected table lists second.
    m_model.Remove(Child(pDoc, {1}));
    CScrStrucItem* pChoir = Child(pDoc, {0});
    m_model.InsertNew(pChoir, CString("Tenor"));
    CScrStrucItem* pBand = m_model.InsertNew(pDoc, CString("Band"));
    m_model.InsertNew(pBand, CString("Drums"));
    m_model.InsertNew(pBand, CString("Bass"));
    auto built = BuildAll();
    ASSERT_EQ(built.size(), 1u);
    ASSERT_TRUE(built[0]->bResult);
    CScore& score = *built[0]->score;
    ASSERT_EQ(score.GetParts().size(), 2u);
    struct Row
    {
        std::string name;
        bool bMusic;
    };
    const std::vector<std::vector<Row>> expected = {
        {{"Soprano", true}, {"Alto", true}, {"Tenor", false}},
        {{"Drums", false}, {"Bass", false}},
    };
    for (size_t p = 0; p < expected.size(); ++p) {
        CSystemManager* pManager = score.GetParts()[p]->GetSystemManager();
        ASSERT_EQ(pManager->GetNumOfStaffs(), static_cast<int>(expected[p].size())) << p;
        // The choir keeps the three measures of its source, and the inserted tenor staff runs
        // along with them. The band has no source to take a length from and gets a single system.
        EXPECT_EQ(static_cast<int>(pManager->GetNumOfSystems()), p == 0 ? kMeasures : 1) << p;
        for (size_t s = 0; s < expected[p].size(); ++s) {
            CStaff* pStaff = pManager->GetStaffRef(static_cast<int>(s));
            EXPECT_EQ(pStaff->GetOwnName().ToStdString(), expected[p][s].name) << p << "/" << s;
            // Voices count from 0, so this asks for voice 1, which each source staff has and an
            // inserted staff lacks.
            EXPECT_EQ(pStaff->ContainsVoice(0), expected[p][s].bMusic) << p << "/" << s;
        }
    }
    EXPECT_EQ(score.GetParts()[1]->GetName().ToStdString(), "Band");
    // A built score saves and loads as any score.
    LoadedScore loaded = LoadScore(Saved(score));
    ASSERT_TRUE(loaded.bLoaded);
    EXPECT_EQ(DumpScoreModel(*loaded.score), DumpScoreModel(score));
}

TEST_F(ScoreStructureTest, RenamedItemsNameTheBuiltScore)
{
    m_model.Copy(m_pQuartet, Root());
    CScrStrucItem* pStrings = Child(Root(), {0, 0});
    m_model.Rename(pStrings, CString("Trio"));
    // Renamed before the move below, because index 2 is the cello only as long as the tree keeps
    // its first order.
    m_model.Rename(Child(pStrings, {2}), CString("Violoncello"));
    // Staves keep their source order, whatever the order in the tree.
    m_model.Move(Child(pStrings, {0}), Child(pStrings, {2}));
    auto built = BuildAll();
    ASSERT_EQ(built.size(), 1u);
    ASSERT_TRUE(built[0]->bResult);
    // A staff takes its new name as the staff's rename gives it, with its track-name mark.
    WholeScoreBuilder expected;
    // The staff is first written as "Cello" and then renamed, since writing the new name directly
    // would not leave the same mark. The present abbreviation is handed back, so the name alone
    // changes.
    CStaff* pCello = WritePart(expected, "Trio", {{0, "Violin"}, {1, "Viola"}, {2, "Cello"}}).Staff(2);
    pCello->SetNameAndNameAbbr(nullptr, CString("Violoncello"), pCello->GetNameAbbr());
    ExpectSameScore(*built[0]->score, expected, "renamed");
}

} // namespace
} // namespace vq::test
