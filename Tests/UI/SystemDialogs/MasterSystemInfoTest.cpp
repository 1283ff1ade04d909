// The staff-layout snapshot of a part: rows by master index with the ossia staves left out,
// the rows a line shows and the part's rows marked from them, rows inserted in master order,
// copied and set from the voice table, and the staff limits of the part.

#include "UI/SystemDialogs/MasterSystemInfo.h"

#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Setup/Voices.h"
#include "Support/ScoreViewHitFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::test {
namespace {

// Alto with an ossia staff below it, Tenor and Bass; the first line shows the tenor only.
class MasterSystemInfoTest : public ScoreViewHitTest
{
protected:
    // Staves are numbered twice here. The clef and chord calls count Alto, Tenor, Bass as 0, 1, 2.
    // Once OssiaStaff(0, false) has put its staff below the Alto, the grid rows are Alto 0, ossia
    // 1, Tenor 2, Bass 3, and the loop uses those. Moving the ossia call up would put the chord on
    // the ossia staff.
    void BuildScore(WholeScoreBuilder& builder) override
    {
        auto& grid = builder.AddPart(3, 2, "Choir");
        grid.Width(0, 20000).Width(1, 20000);
        grid.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_TREBLE).Clef(2, 0, CLEF_BASS).Time(0, 4, 4);
        grid.Chord(1, 0, 0, 0, 4, 0, {0x88004});
        grid.OssiaStaff(0, false);
        // The null entry holds the place of the ossia row, so that each index equals the grid row
        // and the loop can skip naming that one.
        const char* names[] = {"Alto", nullptr, "Tenor", "Bass"};
        for (int nRow = 0; nRow < 4; ++nRow) {
            if (names[nRow] != nullptr)
                grid.Staff(nRow)->SetNameDirect(CString(names[nRow]));
            // Hiding both columns of rows 0, 1 and 3 leaves the Tenor as the one staff with
            // visible measures.
            if (nRow != 2)
                for (int nColumn = 0; nColumn < 2; ++nColumn)
                    grid.Measure(nRow, nColumn)->Show(nullptr, false);
        }
        builder.PageTemplate(0, 77724, 100584);
    }
    CPart* Part() const { return m_pDocument->GetScore()->GetParts()[0]; }
    CZAZSystem* FirstLine() const
    {
        // The layout is brought up to date before the page is read, as the line returned here
        // comes from it.
        m_pContext->ValidateIfStale();
        return m_pContext->GetCurrentPage()->GetSystems()[0];
    }
    static std::vector<std::string> Names(const CMasterSystemInfo& info)
    {
        std::vector<std::string> names;
        for (const CMasterSystemInfoStaff& row : info.m_Staffs)
            names.emplace_back(row.m_strName.GetString());
        return names;
    }
    // The numbers are positions in the snapshot, not master indexes: the Tenor is 0 in a snapshot
    // of the first line and 1 in one of the whole part.
    static std::vector<int> Shown(const CMasterSystemInfo& info)
    {
        std::vector<int> rows;
        for (int nRow = 0; nRow < static_cast<int>(info.m_Staffs.size()); ++nRow)
            if (info.IsStaffVisible(nRow))
                rows.push_back(nRow);
        return rows;
    }
};

TEST_F(MasterSystemInfoTest, ThePartsRowsLeaveTheOssiaStaffOutAndInsertKeepsMasterOrder)
{
    CMasterSystemInfo master;
    master.GetFromPart(Part());
    ASSERT_EQ(Names(master), (std::vector<std::string>{"Alto", "Tenor", "Bass"}));
    for (int nRow = 0; nRow < 3; ++nRow) {
        EXPECT_EQ(master.m_Staffs[static_cast<size_t>(nRow)].GetMasterIndex(), nRow);
        // Rows read from the part alone have no staff of a line behind them, so none of them
        // counts as visible below.
        EXPECT_EQ(master.m_Staffs[static_cast<size_t>(nRow)].m_pZAZStaff, nullptr);
        EXPECT_EQ(master.m_Staffs[static_cast<size_t>(nRow)].m_bOssia, 0);
    }
    EXPECT_TRUE(Shown(master).empty());

    CMasterSystemInfo some = master;
    // Only the Alto stays, which leaves both other rows to be inserted.
    some.m_Staffs.resize(1);
    struct Case
    {
        int nMaster;
        int nRow;
        std::vector<std::string> names;
    };
    // The cases build on each other. From {Alto}, master index 2 puts the Bass at row 1, then
    // index 1 puts the Tenor between them at row 1. Asking for index 1 again, or for 0, returns
    // the row that is already there and adds no duplicate.
    const Case cases[] = {
        {2, 1, {"Alto", "Bass"}},
        {1, 1, {"Alto", "Tenor", "Bass"}},
        {1, 1, {"Alto", "Tenor", "Bass"}},
        {0, 0, {"Alto", "Tenor", "Bass"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("master index " + std::to_string(c.nMaster));
        EXPECT_EQ(some.InsertStaveFromMaster(c.nMaster), c.nRow);
        EXPECT_EQ(Names(some), c.names);
        EXPECT_FALSE(some.IsStaffVisible(c.nRow));
    }
}

TEST_F(MasterSystemInfoTest, TheLinesRowsMarkTheirPartRowsShown)
{
    CMasterSystemInfo line;
    line.GetFromSystem(FirstLine());
    ASSERT_EQ(Names(line), (std::vector<std::string>{"Tenor"}));
    EXPECT_EQ(line.m_pPart, Part());
    EXPECT_EQ(Shown(line), (std::vector<int>{0}));
    const CZAZStaff* pTenor = line.m_Staffs[0].m_pZAZStaff;
    ASSERT_NE(pTenor, nullptr);
    // GetNoOssiaStaffRef counts without ossia staves, so the Tenor is 1 here although its grid row
    // is 2.
    EXPECT_EQ(pTenor->GetStaff(), Part()->GetSystemManager()->GetNoOssiaStaffRef(1));

    CMasterSystemInfo current;
    // The line's single row is spread over all rows of its part: the Tenor moves from row 0 to row
    // 1 and keeps the same staff pointer, while the other rows get none.
    current.GetFromCurrSystem(line);
    EXPECT_EQ(Names(current), (std::vector<std::string>{"Alto", "Tenor", "Bass"}));
    EXPECT_EQ(Shown(current), (std::vector<int>{1}));
    EXPECT_EQ(current.m_Staffs[1].m_pZAZStaff, pTenor);
    EXPECT_EQ(current.m_Staffs[0].m_pZAZStaff, nullptr);

    // A line without staves gives an empty snapshot without a part.
    CZAZSystem empty(nullptr);
    // The snapshot still holds the Tenor and its part from above, so this also shows that a new
    // read clears the old content.
    line.GetFromSystem(&empty);
    EXPECT_TRUE(line.m_Staffs.empty());
    EXPECT_EQ(line.m_pPart, nullptr);
    EXPECT_FALSE(line.CanAdd());
}

TEST_F(MasterSystemInfoTest, CopiedAndSetDataLeaveTheRowsStaffAndFlags)
{
    CMasterSystemInfo info;
    info.GetFromPart(Part());
    // Row 0 is shown and row 2 is not, so a copy that took the flag along would hide row 0.
    info.ShowStaff(0);
    info.SetVoiceInstrIdxMaster(2, 3, 42);
    // The destination comes first: row 0 takes the Bass's name and its 42 for voice 3, but stays
    // visible and stays tied to the Alto's staff.
    info.CopyData(0, 2);
    EXPECT_EQ(Names(info), (std::vector<std::string>{"Bass", "Tenor", "Bass"}));
    EXPECT_EQ(info.GetVoiceInstrIdxMaster(0, 3), 42);
    EXPECT_TRUE(info.IsStaffVisible(0));
    EXPECT_EQ(info.GetStaff(0), Part()->GetSystemManager()->GetNoOssiaStaffRef(0));

    // The abbreviation is passed before the name.
    info.SetPartAbbrName(1, CString("T."), CString("Tenore"));
    EXPECT_STREQ(info.m_Staffs[1].m_strAbbr.GetString(), "T.");
    EXPECT_STREQ(info.m_Staffs[1].m_strName.GetString(), "Tenore");
    info.SetPartAbbr(1, CString("Ten."));
    EXPECT_STREQ(info.m_Staffs[1].m_strAbbr.GetString(), "Ten.");

    const CVoices voices;
    ASSERT_GT(voices.GetCount(), 3);
    const tagVoice& voice = voices.GetVoice(3);
    info.SetDataFromVoices(1, 3, voices);
    EXPECT_EQ(std::string(info.m_Staffs[1].m_strName.GetString()), std::string(voice.name));
    EXPECT_EQ(std::string(info.m_Staffs[1].m_strAbbr.GetString()), std::string(voice.abbreviation));
    EXPECT_EQ(info.m_Staffs[1].m_nTemplateIndex, 3);
    // The one program of the voice table's entry is given to all four voices of the row.
    for (int nVoice = 0; nVoice < 4; ++nVoice)
        EXPECT_EQ(info.GetVoiceInstrIdxMaster(1, nVoice), voice.program);
    EXPECT_TRUE(info.HasVisibleMeasures(1));
    EXPECT_FALSE(info.HasVisibleMeasures(0)) << "the alto is hidden everywhere";
}

TEST(MasterSystemInfoLimits, AddingStopsAtOneHundredStavesOssiaIncludedAndRemovingAtOne)
{
    struct Case
    {
        int nStaves;
        bool bOssia;
        bool bCanAdd;
        bool bCanRemove;
    };
    // With 99 staves the ossia staff makes 100, and nothing can be added; without it one more
    // fits. The snapshot has 99 rows in both cases, so its row count alone cannot decide CanAdd. A
    // single staff can't be removed.
    const Case cases[] = {{99, true, false, true}, {99, false, true, true}, {1, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nStaves) + (c.bOssia ? " and an ossia staff" : ""));
        WholeScoreBuilder builder;
        auto& grid = builder.AddPart(c.nStaves, 1, "Tutti");
        if (c.bOssia)
            grid.OssiaStaff(0, true);
        builder.Finish();
        CMasterSystemInfo info;
        info.GetFromPart(builder.Score().GetParts()[0]);
        EXPECT_EQ(static_cast<int>(info.m_Staffs.size()), c.nStaves);
        EXPECT_EQ(info.CanAdd(), c.bCanAdd);
        EXPECT_EQ(info.CanRemove(), c.bCanRemove);
    }
}

} // namespace
} // namespace vq::test
