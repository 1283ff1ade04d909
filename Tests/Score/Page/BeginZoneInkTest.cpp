// The opening of a line as it is drawn: clef, key signature, time signature and the first note
// with its accidental each keep their own room, for every key of up to seven sharps or flats
// and the common meters, two-digit numbers included. Each symbol is drawn alone through the
// real drawing context and its ink compared with its neighbours'.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/GlobalSettings.h"
#include "Score/Model/Score/Score.h"
#include "Score/Page/StaffRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Symbols/Notes/NoteChunk.h"
#include "Score/Symbols/Notes/NotePitch.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Score/Symbols/Notes/VerticalEventChunk.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Signatures/TimeSignatureChunk.h"
#include "Support/DravikFace.h"
#include "Support/NewScore.h"
#include "Support/RecordInk.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScoreContextFixture.h"
#include "Support/ScoreContextPicture.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

#include <string>
#include <vector>

namespace vq::test {
namespace {

constexpr double kZoom = 3.0;
constexpr int kMeasures = 12;

struct Meter
{
    int nCount;
    int nUnit;
};

struct Key
{
    int nCount;
    uint8_t nKind;
};

// The ink of each symbol that opens the first line, in picture columns and rows.
struct Opening
{
    QRect clef;
    QRect key;
    QRect time;
    QRect first;
    // The rows of the staff's top and bottom lines.
    int nTop = 0;
    int nBottom = 0;
};

std::string Describe(const QRect& r)
{
    return "[" + std::to_string(r.left()) + ".." + std::to_string(r.right()) + " x " + std::to_string(r.top()) + ".."
           + std::to_string(r.bottom()) + "]";
}

// One staff, a treble clef, the key and the meter, two measures of the meter's beats; the
// first beat is an F with an accidental (a natural in a sharp or flat key, else a sharp),
// beside the lower number of the meter.
void WriteOpening(WholeScoreBuilder& whole, const Key& key, const Meter& meter)
{
    ScoreBuilder& grid = whole.AddPart(1, kMeasures, "Melody");
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, meter.nCount, meter.nUnit);
    if (key.nCount > 0)
        grid.Key(0, 0, key.nCount, key.nKind);
    const ZAZ_DURATION value = meter.nUnit == 8 ? CDurationChunk::kQuarter + 1 : CDurationChunk::kQuarter;
    const int32_t beat = CTimeSignatureChunk::kTicksPerWhole / meter.nUnit;
    const int32_t measure = beat * meter.nCount;
    for (int column = 0; column < kMeasures; ++column) {
        for (int i = 0; i < meter.nCount; ++i) {
            const auto position = static_cast<int32_t>(int64_t{i} * beat * 32768 / measure);
            CStemChunk* pStem = grid.Chord(0, column, position, 0, value, 0, {0x88001u + uint32_t(i % 6)});
            if (column == 0 && i == 0)
                pStem->GetFirstNote()->SetParamDirect(CNoteChunk::kParamAccidental,
                                                      key.nCount > 0 ? NotePitch::kNatural : NotePitch::kSharp);
        }
    }
    whole.PageTemplate(0, 77724, 100584);
}

// Draws each of the opening symbols of the first line's staff alone and takes its ink.
Opening DrawOpening(CScoreContext& context, size_t nStaff = 0)
{
    Opening opening;
    CRect page;
    DrawnPage(context, kZoom, 0, &page);
    CScoreDC& dc = context.GetDC();
    CPart* pPart = context.GetCurrentPart();
    if (pPart == nullptr || pPart->GetPages().empty() || pPart->GetPages()[0]->GetSystems().empty())
        return opening;
    const std::vector<CZAZStaff*>& staves = pPart->GetPages()[0]->GetSystems()[0]->GetStaves();
    if (nStaff >= staves.size())
        return opening;
    CZAZStaff* pStaff = staves[nStaff];
    dc.SetCurrentStaff(pStaff);
    dc.SetupDrawingPositionForStaff();
    for (const CDCStaffInfo& record : dc.GetPages()[0].staves) {
        if (record.top == dc.GetStaffTopLineY() && record.x == dc.GetStaffOriginX()) {
            opening.nTop = record.top - page.top;
            opening.nBottom = opening.nTop + (record.topPitch - record.bottomPitch) / 2 * record.lineDistance;
        }
    }
    CStaffRect::Pool* pPool = pStaff->GetRectPool();
    // The first note of the line: the first event's stem.
    const CChunk* pFirst = nullptr;
    for (CMeasureChunk* pChunk : pStaff->GetMeasures()[0]->GetChunks()) {
        if (auto* pVE = dynamic_cast<CVerticalEventChunk*>(pChunk); pVE != nullptr && pFirst == nullptr)
            pFirst = pVE->GetVoiceChunk(0);
    }
    for (int index : std::vector<int>(pStaff->GetObjectRects())) {
        CStaffRect& record = (*pPool)[index];
        CChunk* pChunk = record.GetChunk();
        if (pChunk == nullptr)
            continue;
        const uint32_t tag = pChunk->GetTag();
        QRect* pInk = nullptr;
        if (tag == CClefChunk::kTag && opening.clef.isEmpty())
            pInk = &opening.clef;
        else if (tag == CKeySignatureChunk::kTag && opening.key.isEmpty())
            pInk = &opening.key;
        else if (tag == CTimeSignatureChunk::kTag && opening.time.isEmpty())
            pInk = &opening.time;
        else if (pChunk == pFirst)
            pInk = &opening.first;
        if (pInk == nullptr)
            continue;
        *pInk |= InkRect(DrawnAlone(dc, pStaff, page, [&] { record.Draw(&dc, 128, nullptr, true); }));
    }
    return opening;
}

class BeginZoneInk : public ::testing::Test
{
protected:
    void SetUp() override { LoadDravikFace(); }

    ContextSettings m_settings;
    ScopedPalettes m_palettes;
    ContextCanvasView m_view;
};

TEST_F(BeginZoneInk, KeyTimeAndTheFirstNoteKeepApartInEveryKeyAndMeter)
{
    const Meter meters[] = {{2, 4}, {3, 4}, {4, 4}, {6, 8}, {12, 8}, {9, 8}};
    std::vector<Key> keys;
    for (int n = 0; n <= 7; ++n)
        keys.push_back({n, CKeySignatureChunk::kSharps});
    for (int n = 1; n <= 7; ++n)
        keys.push_back({n, CKeySignatureChunk::kFlats});
    for (const Key& key : keys) {
        for (const Meter& meter : meters) {
            const std::string name = std::to_string(key.nCount)
                                     + (key.nKind == CKeySignatureChunk::kFlats ? " flats, " : " sharps, ")
                                     + std::to_string(meter.nCount) + "/" + std::to_string(meter.nUnit);
            SCOPED_TRACE(name);
            WholeScoreBuilder whole;
            WriteOpening(whole, key, meter);
            whole.Finish().RearrangePages(nullptr);
            CScoreContext context(&whole.Score(), nullptr, &m_view);
            const Opening o = DrawOpening(context);
            ASSERT_FALSE(o.clef.isEmpty());
            ASSERT_FALSE(o.time.isEmpty());
            ASSERT_FALSE(o.first.isEmpty());
            ASSERT_EQ(o.key.isEmpty(), key.nCount == 0);
            const QRect& beforeTime = o.key.isEmpty() ? o.clef : o.key;
            if (!o.key.isEmpty()) {
                EXPECT_LT(o.clef.right(), o.key.left()) << "clef " << Describe(o.clef) << ", key " << Describe(o.key);
            }
            EXPECT_LT(beforeTime.right(), o.time.left())
                << "key " << Describe(beforeTime) << ", time " << Describe(o.time);
            EXPECT_LT(o.time.right(), o.first.left())
                << "time " << Describe(o.time) << ", first note " << Describe(o.first);
        }
    }
}

// A new small-orchestra score: the bracket of each group of staves hooks over the start of
// its first and last staff, and the opening clef of every staff (a treble clef rising over the
// top line and hanging its tail below the bottom one) stays clear of the hooks' ink.
TEST_F(BeginZoneInk, TheClefsOfABracketedGroupStandClearOfItsHooks)
{
    TestScoreDocument document;
    CScore score;
    const CNewScoreTemplates templates;
    ASSERT_TRUE(CreateNewScore(score, document, templates,
                               templates.FindTemplateById(CString("IDR_ST_SYSTEM_SMALL_ORCHESTRA"))));
    score.SwitchToView(CScoreDC::kPagesOneUnderTheOther);
    CScoreContext context(&score, nullptr, &m_view);
    CRect page;
    DrawnPage(context, kZoom, 0, &page);
    CScoreDC& dc = context.GetDC();
    CPart* pPart = context.GetCurrentPart();
    ASSERT_TRUE(pPart != nullptr && !pPart->GetPages().empty() && !pPart->GetPages()[0]->GetSystems().empty());
    CZAZSystem* pLine = pPart->GetPages()[0]->GetSystems()[0];
    ASSERT_FALSE(pLine->GetStaves().empty());
    const QImage furniture = DrawnAlone(dc, pLine->GetStaves().front(), page, [&] { pLine->DrawFurniture(dc); });
    ASSERT_FALSE(InkRect(furniture).isEmpty()) << "the line draws its brackets";
    int nClefs = 0;
    for (CZAZStaff* pStaff : pLine->GetStaves()) {
        CStaffRect::Pool* pPool = pStaff->GetRectPool();
        for (int index : std::vector<int>(pStaff->GetObjectRects())) {
            CStaffRect& record = (*pPool)[index];
            if (record.GetChunk() == nullptr || record.GetChunk()->GetTag() != CClefChunk::kTag)
                continue;
            const QImage clef = DrawnAlone(dc, pStaff, page, [&] { record.Draw(&dc, 128, nullptr, true); });
            const QRect ink = InkRect(clef);
            ++nClefs;
            int nShared = 0;
            for (int y = ink.top(); y <= ink.bottom(); ++y) {
                for (int x = ink.left(); x <= ink.right(); ++x)
                    nShared += clef.pixelColor(x, y).value() < 160 && furniture.pixelColor(x, y).value() < 160 ? 1 : 0;
            }
            EXPECT_EQ(nShared, 0) << "clef " << Describe(ink) << " of staff " << nClefs;
        }
    }
    EXPECT_EQ(nClefs, static_cast<int>(pLine->GetStaves().size()));
}

// The application's "Print note values" of tablature switched on while it lives, beside the
// controller's settings.
class NoteValuesShown : public IPropertiesOwner
{
public:
    NoteValuesShown()
    {
        InitializeProperties(false);
        CreateItem_bool(CScoreContext::kPropPrintColors, false, false);
        CreateItem_bool(CScoreContext::kPropShowActiveStaff, false, true);
        CreateItem_bool(kPropertyPrintNoteValues, false, true);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~NoteValuesShown() override { CGProperties::getInstance().m_pApp = m_pPrevious; }
    NoteValuesShown(const NoteValuesShown&) = delete;
    NoteValuesShown& operator=(const NoteValuesShown&) = delete;

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

// A new "Guitar and TAB" score: the TAB staff's time signature stands on the staff after the
// TAB clef, centred on its six lines; two numbers as tall as the staff, the common-time symbol
// half as tall. The clef's three letters stand over each other and span the staff's lines from
// the top line down to the bottom one, as a tablature clef is drawn.
TEST_F(BeginZoneInk, OnTablatureTheMeterStandsOnTheStaff)
{
    struct Case
    {
        const char* name;
        int nNumerator;
        int nDenominator;
        // The least share of the staff's height the ink fills, in percent.
        int nShare;
    };
    const Case cases[] = {{"common time", 4, 0, 45}, {"six-eight", 6, 8, 80}, {"twelve-eight", 12, 8, 80}};
    const NoteValuesShown shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScoreDocument document;
        CScore score;
        const CNewScoreTemplates templates;
        ASSERT_TRUE(CreateNewScore(score, document, templates, templates.FindTemplateById(CString("IDR_GUITAR_TAB"))));
        CTimeSignatureChunk* pTime = score.GetParts()[0]->GetSystemManager()->GetFirstSystem()->GetTimeSignature();
        ASSERT_NE(pTime, nullptr);
        pTime->Set(c.nNumerator, c.nDenominator, true);
        score.SwitchToView(CScoreDC::kPagesOneUnderTheOther);
        CScoreContext context(&score, nullptr, &m_view);
        const Opening o = DrawOpening(context, 1);
        ASSERT_FALSE(o.clef.isEmpty()) << "the TAB clef";
        ASSERT_FALSE(o.time.isEmpty()) << "the TAB staff's time signature";
        const int height = o.nBottom - o.nTop;
        ASSERT_GT(height, 0);
        const std::string where =
            "time " + Describe(o.time) + ", staff " + std::to_string(o.nTop) + ".." + std::to_string(o.nBottom);
        EXPECT_GE(o.time.top(), o.nTop - 2) << where;
        EXPECT_LE(o.time.bottom(), o.nBottom + 2) << where;
        EXPECT_NEAR(o.time.center().y(), (o.nTop + o.nBottom) / 2, 3) << where;
        EXPECT_GE(o.time.height() * 100, height * c.nShare) << where;
        EXPECT_LT(o.clef.right(), o.time.left()) << "clef " << Describe(o.clef) << ", " << where;
        EXPECT_GE(o.clef.top(), o.nTop - 2) << "clef " << Describe(o.clef) << ", " << where;
        EXPECT_LE(o.clef.bottom(), o.nBottom + 2) << "clef " << Describe(o.clef) << ", " << where;
        EXPECT_GE(o.clef.height() * 100, height * 85) << "clef " << Describe(o.clef) << ", " << where;
    }
}

} // namespace
} // namespace vq::test
