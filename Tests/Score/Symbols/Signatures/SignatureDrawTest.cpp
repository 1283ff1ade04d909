// Clefs, keys and time signatures: their rectangles and the calls they draw.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Support/RecordingScoreDC.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vq::CClefChunk;
using vq::CStaffRect;
using vq::test::RecordingPools;
using vq::test::RecordingScoreDC;
using vq::test::ScoreBuilder;
using Log = std::vector<std::string>;

// Horizontal unit for the widths below: a full-size clef takes 3.5 * 160 = 560.
constexpr int32_t kUnit = 160;
// Draw flag that marks the symbol's staff as the current one.
constexpr unsigned int kCurrentStaff = 8;

// The application's "Print note values" switched off while it lives.
class NoteValuesHidden : public vq::IPropertiesOwner
{
public:
    NoteValuesHidden()
    {
        InitializeProperties(false);
        CreateItem_bool(vq::kPropertyPrintNoteValues, false, false);
        m_pPrevious = vq::CGProperties::getInstance().m_pApp;
        // The application pointer is global, so it is replaced here and put back by the
        // destructor. Nested instances must end in reverse order.
        vq::CGProperties::getInstance().m_pApp = this;
    }
    ~NoteValuesHidden() override { vq::CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    vq::IPropertiesOwner* m_pPrevious = nullptr;
};

class SignatureDrawTest : public ::testing::Test
{
protected:
    SignatureDrawTest() { m_score.LaidOut(0, 0, kUnit, 1000); }

    // The list holds indexes into the rectangle pool. It must not be empty, so a
    // CalculateChunkRectangles call has to come first.
    CStaffRect& Last() { return m_pools.rects[m_list.back()]; }
    template <typename T>
    Log Drawn(T& symbol, CStaffRect& rect, unsigned int nFlags = 0, bool bPrinting = false)
    {
        // A fresh context for each call, so the returned log holds this one symbol's calls and
        // nothing from earlier ones.
        RecordingScoreDC dc;
        dc.SetPrinting(bPrinting);
        symbol.Draw(&dc, &rect, nFlags, true);
        return dc.Drawn();
    }

    // Must stay declared before m_pools, which is built from this score's rectangles.
    ScoreBuilder m_score{1, 2};
    RecordingPools m_pools{m_score.Rects()};
    std::vector<int> m_list;
};

TEST_F(SignatureDrawTest, ClefAtLineStartIsFullSizeAndSmallInsideTheMeasure)
{
    m_score.Clef(0, 0, vq::CLEF_TREBLE).Clef(0, 0, vq::CLEF_BASS, 16384);
    vq::CMeasure* pMeasure = m_score.Measure(0, 0);
    CClefChunk* pStart = pMeasure->GetBeginingClef();
    auto* pInside = static_cast<CClefChunk*>(pMeasure->GetLastChunk(CClefChunk::kTag));
    // The measure holds two clefs, and the checks below would mean little if both pointers named
    // the same one.
    ASSERT_NE(pStart, pInside);

    pStart->CalculateChunkRectangles(m_pools, 50, kUnit, m_list, vq::kRectLineStart);
    // As wide as the rule gives; as high as the glyph, from 2.7 spaces below its G line to 4.45
    // above.
    EXPECT_EQ(Last().m_rect, vq::CRect(50, 0x8800200 - 270 * 512 / 100, 50 + 560, 0x8800200 + 445 * 512 / 100));
    // The third value is the line the clef sits on: 32768 is the bottom line, and treble's G line
    // is two steps higher.
    EXPECT_EQ(Drawn(*pStart, Last()), Log{"DrawClef(1, 50, 32770, false)"});

    pInside->CalculateChunkRectangles(m_pools, 0, kUnit, m_list, 0);
    // The small bass clef's glyph is two units wide, more than the rule's 7/4.
    EXPECT_EQ(Last().m_rect.Width(), 320);
    // The clef's position 16384 plus the 1000 given to LaidOut makes 17384. Bass sits on its F
    // line, six steps above the bottom one, and true asks for the small form.
    EXPECT_EQ(Drawn(*pInside, Last()), Log{"DrawClef(2, 17384, 32774, true)"});

    const size_t before = m_list.size();
    pStart->CalculateChunkRectangles(m_pools, 0, kUnit, m_list, vq::kRectZeroClefInBeginZone);
    EXPECT_EQ(m_list.size(), before) << "the beginning clef is drawn in the begin zone";
}

TEST_F(SignatureDrawTest, TablatureClefWritesItsTuning)
{
    m_score.Clef(0, 0, vq::CLEF_TABULATURE);
    vq::CMeasure* pMeasure = m_score.Measure(0, 0);
    pMeasure->SetFavouriteMeasureParamDirect(vq::CMeasure::kLineCount, 2);
    CClefChunk* pClef = pMeasure->GetBeginingClef();
    // Setting string 1 fills string 0 with 0. Names come from the pitch within the octave, so 0 is
    // written as C and 61 = 5 * 12 + 1 as C#. The two lines lie two steps apart.
    pClef->SetMidiPitchForTabulatureStringDirect(1, 61);
    pClef->CalculateChunkRectangles(m_pools, 0, kUnit, m_list, vq::kRectLineStart);
    const Log expected = {"DrawSpecialTabClef(0, 32768, C)", "DrawSpecialTabClef(0, 32770, C#)"};
    EXPECT_EQ(Drawn(*pClef, Last()), expected);
}

TEST_F(SignatureDrawTest, KeyCancelsWhatThePreviousKeyHadMore)
{
    m_score.Key(0, 0, 5).Key(0, 1, 3);
    vq::CKeySignatureChunk* pKey = m_score.Measure(0, 1)->GetKeySignature();
    ASSERT_NE(pKey->GetPrevKey(), nullptr);
    CClefChunk* pClef = m_score.Measure(0, 1)->GetBeginingClef();

    pKey->CalculateChunkRectangles(m_pools, 100, kUnit, m_list, 0, pClef);
    EXPECT_EQ(Last().m_rect.Width(), kUnit * 5 + kUnit / 2);
    // The two naturals stand on D and A, the fourth and fifth sharps of the previous key, and come
    // before the sharps on F, C and G. The positions are those of a treble staff.
    EXPECT_EQ(Drawn(*pKey, Last()), Log{"DrawKeySignature(100, 128, 2, 32774/32771, 3, 32776/32773/32777)"});

    // At a line start the naturals are left out, so the width falls from 5.5 to 3.5 units.
    pKey->CalculateChunkRectangles(m_pools, 100, kUnit, m_list, vq::kRectLineStart, pClef);
    EXPECT_EQ(Last().m_rect.Width(), kUnit * 3 + kUnit / 2);
    EXPECT_EQ(Drawn(*pKey, Last()), Log{"DrawKeySignature(100, 128, 0, -, 3, 32776/32773/32777)"});
}

TEST_F(SignatureDrawTest, CutTimeAndTablatureTime)
{
    m_score.Time(0, 2, 0);
    vq::CTimeSignatureChunk* pTime = m_score.System(0)->GetTimeSignature();
    pTime->CalculateChunkRectangles(m_pools, 100, kUnit, m_list, 0, nullptr);
    // The sign is drawn one unit in from the left edge: 100 + 160 = 260.
    EXPECT_EQ(Drawn(*pTime, Last()), Log{"DrawTimeSignature(260, 2, 0, false)"});

    m_score.Clef(0, 0, vq::CLEF_TABULATURE);
    // The same meter is laid out again with a tablature clef, which only turns the last value to
    // true.
    pTime->CalculateChunkRectangles(m_pools, 100, kUnit, m_list, 0, m_score.Measure(0, 0)->GetBeginingClef());
    EXPECT_EQ(Drawn(*pTime, Last()), Log{"DrawTimeSignature(260, 2, 0, true)"});

    const NoteValuesHidden hidden;
    EXPECT_TRUE(Drawn(*pTime, Last()).empty()) << "hidden on another staff";
    // Printing wins over the current-staff flag, which would otherwise let the sign appear on
    // screen.
    EXPECT_TRUE(Drawn(*pTime, Last(), kCurrentStaff, true).empty()) << "never printed";
    // The full call list is read here instead of Drawn(), because the colour must be set before
    // anything is drawn.
    RecordingScoreDC dc;
    pTime->Draw(&dc, &Last(), kCurrentStaff, true);
    ASSERT_FALSE(dc.calls.empty());
    EXPECT_EQ(dc.calls.front(), "SetDefaultColor(24, -1)") << "in the hidden colour on the current staff";
}

} // namespace
