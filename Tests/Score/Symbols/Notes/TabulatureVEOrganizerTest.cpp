// Strings and frets for the tablature notes of one time slot.

// Its header names size_t without including it; a build without precompiled headers needs it first.
#include <cstddef>

#include "Score/Symbols/Notes/TabulatureVEOrganizer.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using vq::CDurationChunk;
using vq::CNoteBaseChunk;
using vq::CTabulatureVEOrganizer;
using vq::test::ScoreBuilder;

class TabStem;

// A tablature note as far as the organiser sees it: a pitch, a voice, a fret and a string.
class TabNote : public CNoteBaseChunk
{
public:
    TabNote(uint32_t id, int nPitch) : CNoteBaseChunk(vq::ZAZTag("tnot"), id) { m_nStoredMidiPitch = nPitch; }
    int GetParam(int nParam) const override
    {
        if (nParam == CTabulatureVEOrganizer::kParamFret)
            return fret;
        return nParam == CTabulatureVEOrganizer::kParamString ? string : CNoteBaseChunk::GetParam(nParam);
    }
    void SetParamDirect(int nParam, int nValue) override
    {
        if (nParam == CTabulatureVEOrganizer::kParamFret)
            fret = nValue;
        else if (nParam == CTabulatureVEOrganizer::kParamString)
            string = nValue;
    }
    void Draw(vq::CScoreDC*, vq::CStaffRect*, unsigned int, bool) override {}
    int GetMainCommand(vq::CStaffRect*) override { return 0; }
    bool Remove(vq::CScoreOperator*, vq::CStaffRect*) override;

    // Both start at -1, which is no valid string index, so a test can tell a note that was never
    // placed from one put on string 0.
    int fret = -1;
    int string = -1;
};

class TabStem : public CDurationChunk
{
public:
    TabStem(uint32_t id) : CDurationChunk(vq::ZAZTag("tstm"), id, 4, 0) {}
    // The stem owns the notes still in its list. A removed note has already left the list and
    // deleted itself, so nothing is deleted twice.
    ~TabStem() override
    {
        for (CNoteBaseChunk* pNote : notes)
            delete pNote;
    }
    bool InsertNote(CNoteBaseChunk* pNote) override
    {
        pNote->SetParent(this);
        notes.push_back(pNote);
        return true;
    }
    // The note must be in the list: for a stranger the search gives the end iterator, which must
    // not be erased.
    void RemoveNote(CNoteBaseChunk* pNote) override { notes.erase(std::find(notes.begin(), notes.end(), pNote)); }
    bool CanHaveNotes() const override { return true; }
    int GetHiPitch() const override { return 0; }
    int GetLoPitch() const override { return 0; }
    // Appends and never clears, so the notes of several stems can be gathered in one vector.
    void AddTabulatureNotes(std::vector<CNoteBaseChunk*>& out) const override
    {
        out.insert(out.end(), notes.begin(), notes.end());
    }
    void Draw(vq::CScoreDC*, vq::CStaffRect*, unsigned int, bool) override {}
    int GetMainCommand(vq::CStaffRect*) override { return 0; }

    std::vector<CNoteBaseChunk*> notes;
};

// This is how a surplus note disappears from the list of its stem, which the tests see as a
// smaller size.
bool TabNote::Remove(vq::CScoreOperator*, vq::CStaffRect*)
{
    // The note has to leave the list before it is deleted, or the stem would keep a dangling
    // pointer and delete it again in its destructor. After the delete no member may be touched.
    GetParent()->RemoveNote(this);
    delete this;
    return true;
}

class TabulatureVEOrganizerTest : public ::testing::Test
{
protected:
    // Standard guitar tuning, string 0 the lowest.
    explicit TabulatureVEOrganizerTest(std::vector<int> tuning = {40, 45, 50, 55, 59, 64})
    {
        m_score.Clef(0, 0, vq::CLEF_TABULATURE);
        vq::CMeasure* pMeasure = m_score.Measure(0, 0);
        // The line count follows the size of the tuning, so each string index in the loop below
        // has a line; the default tuning gives six.
        pMeasure->SetFavouriteMeasureParamDirect(vq::CMeasure::kLineCount, static_cast<int32_t>(tuning.size()));
        for (size_t i = 0; i < tuning.size(); ++i)
            pMeasure->GetBeginingClef()->SetMidiPitchForTabulatureStringDirect(static_cast<int>(i), tuning[i]);
    }

    // Puts a new stem with one note per pitch into the event at the position, 100 by default as in
    // Organize, so a plain pair of calls works on the same event. The notes keep the order of the
    // pitches, which lets Note find them by index.
    TabStem* Stem(int nVoice, std::vector<int> pitches, int32_t nPosition = 100)
    {
        auto* pStem = new TabStem(m_nextId++);
        pStem->SetVoice(nVoice);
        EXPECT_TRUE(pStem->InsertSelfToVE(m_score.Event(0, 0, nPosition)));
        for (int pitch : pitches)
            pStem->InsertNote(new TabNote(m_nextId++, pitch));
        return pStem;
    }
    void Organize(int nBaseFret, int32_t nPosition = 100)
    {
        CTabulatureVEOrganizer().Organize(nullptr, m_score.Event(0, 0, nPosition), nBaseFret);
    }
    // The cast holds because Stem inserts nothing but TabNotes. An index past the end throws
    // instead of reading beyond the list, which matters once surplus notes are gone.
    static const TabNote& Note(const TabStem* pStem, size_t n) { return *static_cast<TabNote*>(pStem->notes.at(n)); }

    ScoreBuilder m_score{1, 1};
    uint32_t m_nextId = 5000;
};

// A fret is the pitch less the open string, so 57 lies at fret 2 on string 3 (57 - 55) and at fret
// 7 on string 2 (57 - 50). Pitch 38 gives 38 - 40 = -2 even on the lowest string, and that
// negative fret is still stored.
TEST_F(TabulatureVEOrganizerTest, SingleNotesTakeTheCheapestString)
{
    struct Case
    {
        int pitch;
        int baseFret;
        int string;
        int fret;
    };
    const Case cases[] = {
        {64, 0, 5, 0},  // open top string rather than fret 5 on string 4
        {57, 7, 3, 2},  // near the base fret: 5 + 2 + 2 = 9 beats 0 + 7 + 7 = 14
        {38, 0, 0, -2}, // below the lowest open string: 9998 beats 10693
    };
    int32_t position = 100;
    for (const Case& c : cases) {
        const TabStem* pStem = Stem(0, {c.pitch}, position);
        Organize(c.baseFret, position);
        EXPECT_EQ(Note(pStem, 0).string, c.string) << c.pitch;
        EXPECT_EQ(Note(pStem, 0).fret, c.fret) << c.pitch;
        // Each case gets an event of its own; in a shared one the earlier notes would compete for
        // the strings.
        position += 100;
    }
}

TEST_F(TabulatureVEOrganizerTest, ScoresFollowTheFretRules)
{
    Stem(0, {38});
    CTabulatureVEOrganizer organizer;
    organizer.Organize(nullptr, m_score.Event(0, 0, 100), 0);
    const auto& possibilities = organizer.GetPossibilities();
    // One note on six strings gives one possibility per string, in string order: the first stands
    // for fret 38 - 40 = -2, the second for 38 - 45 = -7. The count is asserted because the
    // indexing below relies on it.
    ASSERT_EQ(possibilities.size(), 6u);
    EXPECT_EQ(possibilities[0].value, 9998);
    EXPECT_EQ(possibilities[1].value, 10693);
}

TEST_F(TabulatureVEOrganizerTest, SurplusNotesGoHighestAndUnplayableFirst)
{
    // Seven notes meet six strings. Dropping 69, the highest, leaves exactly the open pitches, so
    // note i must end on string i.
    const TabStem* pStem = Stem(0, {40, 45, 50, 55, 59, 64, 69});
    Organize(0);
    ASSERT_EQ(pStem->notes.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Note(pStem, i).string, static_cast<int>(i));

    // Here 30 lies below every open string, so it goes although 64 is the highest. The note at
    // index 0 is then 40.
    const TabStem* pLow = Stem(0, {30, 40, 45, 50, 55, 59, 64}, 200);
    Organize(0, 200);
    ASSERT_EQ(pLow->notes.size(), 6u);
    EXPECT_EQ(Note(pLow, 0).GetMidiPitch(false), 40) << "the unplayable note went first";
}

// Pitch 52 can be played at fret 2 on string 2, fret 7 on string 1 or fret 12 on string 0. Two
// equal notes need two strings, and pitch cannot decide which goes where, so the voice does.
TEST_F(TabulatureVEOrganizerTest, EqualPitchesPutTheHigherVoiceLower)
{
    const TabStem* pFirst = Stem(0, {52});
    const TabStem* pSecond = Stem(1, {52});
    Organize(0);
    EXPECT_LT(Note(pSecond, 0).string, Note(pFirst, 0).string);
}

TEST_F(TabulatureVEOrganizerTest, BaseFretComesFromThePreviousEvent)
{
    TabStem* pBefore = Stem(0, {40, 57}, 50);
    // The earlier event is never organised, so its frets are set by hand. The open string must not
    // count as the base fret: with base 0 the distance in the first case would be 2, not 7.
    static_cast<TabNote*>(pBefore->notes[0])->fret = 0;
    Stem(0, {57});
    struct Case
    {
        int previousFret;
        int32_t value;
    };
    // String 3 at fret 2: distance to the base fret, the fret, and the fret again.
    const Case cases[] = {{9, 7 + 2 + 2}, {30, 2 + 2 + 2}};
    for (const Case& c : cases) {
        static_cast<TabNote*>(pBefore->notes[1])->fret = c.previousFret;
        CTabulatureVEOrganizer organizer;
        // A base fret of -1 makes the organiser look for one itself. With 9 before it the distance
        // is 9 - 2 = 7; with 30 it would be 28, but 2 is expected, so so high a fret is not taken
        // as the base.
        organizer.Organize(nullptr, m_score.Event(0, 0, 100), -1);
        ASSERT_EQ(organizer.GetPossibilities().size(), 6u);
        EXPECT_EQ(organizer.GetPossibilities()[3].value, c.value) << c.previousFret;
    }
}

TEST_F(TabulatureVEOrganizerTest, NothingChangesWithoutNotesOrStrings)
{
    // An event without any stem only has to be survived, so nothing is checked after this call.
    Organize(0);
    const TabStem* pStem = Stem(0, {64});
    // With no lines there is no string to give, yet the note must neither be changed nor be
    // removed as surplus.
    m_score.Measure(0, 0)->SetFavouriteMeasureParamDirect(vq::CMeasure::kLineCount, 0);
    Organize(0);
    EXPECT_EQ(Note(pStem, 0).string, -1);
    EXPECT_EQ(pStem->notes.size(), 1u);
}

class WideTabulatureTest : public TabulatureVEOrganizerTest
{
protected:
    // Static, because the constructor calls it for the argument of its base class, before any
    // object exists to call it on.
    static std::vector<int> Tuning()
    {
        std::vector<int> tuning;
        for (int i = 0; i < vq::CMeasure::kMaxLineCount; ++i)
            tuning.push_back(30 + 3 * i);
        return tuning;
    }
    WideTabulatureTest() : TabulatureVEOrganizerTest(Tuning()) {}
};

// The possibilities are sets of strings, not orderings: 12 notes on 16 strings give 1820, while a
// seventeenth string would already give 6188. The limit keeps that growth in check, and no note
// may land on a string beyond it.
TEST_F(WideTabulatureTest, LargeChordOnManyLinesSearchesSixteenStrings)
{
    std::vector<int> pitches;
    for (int i = 0; i < 12; ++i)
        pitches.push_back(40 + 2 * i);
    const TabStem* pStem = Stem(0, pitches);
    CTabulatureVEOrganizer organizer;
    organizer.Organize(nullptr, m_score.Event(0, 0, 100), 0);
    EXPECT_EQ(organizer.GetPossibilities().size(), 1820u) << "C(16, 12)";
    for (size_t i = 0; i < pStem->notes.size(); ++i)
        EXPECT_LT(Note(pStem, i).string, CTabulatureVEOrganizer::kMaxSearchStrings);
}

} // namespace
