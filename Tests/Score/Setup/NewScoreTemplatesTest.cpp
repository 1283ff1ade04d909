/*
 * Checks the list of templates for new scores and the system setup filled from it. The list is
 * parsed from plain text: a count, then for each template a row of its own followed by one row per
 * staff. Some tests examine the built-in list, others feed made-up text to test limits and damaged
 * tokens. The last two copy a template into a setup, choosing the number of systems by paper kind,
 * and check that unused staff entries and refused indexes leave the defaults in place.
 */
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/SystemSetup.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <string>

namespace vq {
namespace {

// Voices of the built-in voice template.
constexpr int kVoiceTemplateRows = 69;

TEST(NewScoreTemplates, ReadsTheBuiltInList)
{
    const CNewScoreTemplates templates;
    ASSERT_EQ(templates.GetCount(), 18);
    EXPECT_EQ(templates.FindTemplateById("IDR_ST_SYSTEM_DRUM"), 16);
    // The id must match in full: one character less or more finds nothing.
    EXPECT_EQ(templates.FindTemplateById("IDR_ST_SYSTEM_DRU"), -1);
    EXPECT_EQ(templates.FindTemplateById("IDR_ST_SYSTEM_DRUMS"), -1);
    EXPECT_EQ(templates.FindTemplateById("IDR_ST_SYSTEM_SOLO_PART"), 0);
    EXPECT_EQ(templates.FindTemplateById("IDR_ST_SYSTEM_CUSTOM"), 17);

    const CNewScoreTemplates::TemplateInfo& tab = templates.GetTemplate(4);
    EXPECT_STREQ(tab.m_strFile.GetString(), "TAB.tpl");
    EXPECT_TRUE(tab.m_bTablature);
    EXPECT_FALSE(tab.m_bPercussion);
    EXPECT_TRUE(templates.GetTemplate(16).m_bPercussion);
    EXPECT_STREQ(templates.GetTemplate(17).m_strFile.GetString(), "custom");
    EXPECT_EQ(templates.GetTemplate(13).m_nStaves, 6) << "the quintet has a piano besides its four strings";

    const CNewScoreTemplates::StaffInfo& solo = templates.GetTemplate(0).m_staves[0];
    EXPECT_EQ(solo.m_nLineSpacing[0], 47);
    EXPECT_EQ(solo.m_nTemplateIndex, 49);
    EXPECT_EQ(solo.m_nDistance[1], 490);
    // All three bits of the lowest group are set, so this single staff belongs to the group,
    // begins it and ends it.
    EXPECT_EQ(solo.m_nBrackets, 0x0007);
}

// Every template's staves must make sense to the score creator: voices that exist, clefs that
// exist, and bracket groups that are begun before they go on and ended before the system ends.
TEST(NewScoreTemplates, EveryBuiltInTemplateIsConsistent)
{
    const CNewScoreTemplates templates;
    // Added up over the whole list and compared at the end, so a lost or doubled staff row is
    // noticed even if each template looks right.
    int nStaffLines = 0;
    for (int t = 0; t < templates.GetCount(); ++t) {
        const CNewScoreTemplates::TemplateInfo& info = templates.GetTemplate(t);
        const std::string id = info.m_strId.GetString();
        EXPECT_GE(info.m_nStaves, 1) << id;
        EXPECT_GE(info.m_nMeasures, 1) << id;
        EXPECT_GE(info.m_nSystems[0], 1) << id;
        nStaffLines += info.m_nStaves;
        // Tells for each of the three bracket groups whether a staff above has begun it and none
        // has ended it yet. It starts afresh with each template.
        bool bOpen[3] = {};
        for (int s = 0; s < info.m_nStaves; ++s) {
            const CNewScoreTemplates::StaffInfo& staff = info.m_staves[s];
            EXPECT_LT(staff.m_nTemplateIndex, kVoiceTemplateRows) << id << " staff " << s;
            EXPECT_GE(staff.m_nClef, 1) << id << " staff " << s;
            EXPECT_LE(staff.m_nClef, 12) << id << " staff " << s;
            EXPECT_EQ(staff.m_nKeySignature, 0) << id << " staff " << s;
            EXPECT_GT(staff.m_nLineSpacing[0], 0) << id << " staff " << s;
            EXPECT_GT(staff.m_nDistance[0], 0) << id << " staff " << s;
            // Clef 11 stands on the last staff of a tablature template and nowhere else.
            EXPECT_EQ(staff.m_nClef == 11, info.m_bTablature && s == info.m_nStaves - 1) << id << " staff " << s;
            // Percussion templates use clef 10 on every staff, and other templates never use it.
            EXPECT_EQ(staff.m_nClef == 10, info.m_bPercussion) << id << " staff " << s;
            for (int g = 0; g < 3; ++g) {
                // Each group has four bits: 1 belongs, 2 begins, 4 ends. In 0x0303 groups 0 and 2
                // read 3, belong and begin, while group 1 reads 0.
                const int nBits = (staff.m_nBrackets >> (4 * g)) & 7;
                const bool bBelongs = nBits & 1, bBegins = nBits & 2, bEnds = nBits & 4;
                EXPECT_TRUE(bBelongs || nBits == 0) << id << " staff " << s << " group " << g;
                // A staff belongs exactly when the group is already open or begins here. A gap
                // inside a group fails as well as a member without a beginning.
                EXPECT_EQ(bBelongs, bOpen[g] || bBegins) << id << " staff " << s << " group " << g;
                EXPECT_FALSE(bBegins && bOpen[g]) << id << " staff " << s << " group " << g;
                // A group that begins and ends on the same staff, bits 7, is closed again at once.
                bOpen[g] = bBelongs && !bEnds;
            }
            // The mask covers the bits the loop does not look at: the fourth bit of each group and
            // the top four bits.
            EXPECT_EQ(staff.m_nBrackets & 0xF888, 0) << id << " staff " << s;
        }
        for (int g = 0; g < 3; ++g)
            EXPECT_FALSE(bOpen[g]) << id << " leaves group " << g << " open";
    }
    EXPECT_EQ(nStaffLines, 73);
}

TEST(NewScoreTemplates, ReadsAtMostTwentyTemplates)
{
    struct Case
    {
        int nStored;
        int nRead;
    };
    // The text holds 25 templates in each case, so only the leading number decides. It is cut to
    // 20, and a negative one reads as 0.
    const Case cases[] = {{25, 20}, {20, 20}, {3, 3}, {0, 0}, {-4, 0}};
    for (const Case& c : cases) {
        QByteArray text = QByteArray::number(c.nStored) + "\n";
        for (int t = 0; t < 25; ++t)
            text += "ID_" + QByteArray::number(t) + " f.tpl 1 1 1 4 - -\n 40 40 0 100 100 0x0007 1 0\n";
        CNewScoreTemplates templates;
        templates.LoadFromText(text);
        EXPECT_EQ(templates.GetCount(), c.nRead) << "count " << c.nStored;
        // ID_19 is the last template that can be kept, so it is found only when all 20 were read.
        EXPECT_EQ(templates.FindTemplateById("ID_19"), c.nRead == 20 ? 19 : -1) << "count " << c.nStored;
    }
}

TEST(NewScoreTemplates, KeepsThirtyTwoStavesAndStaysInStep)
{
    // The row announces 34 staves, two more than a template can hold.
    QByteArray text = "2\nBIG big.tpl 1 1 34 4 - -\n";
    // The third token of a staff row is the voice index. It counts up here, so a kept staff can be
    // recognised by its value.
    for (int s = 0; s < 34; ++s)
        text += "40 40 " + QByteArray::number(s) + " 100 100 0x0007 2 0\n";
    // If the two surplus rows were left unread, their numbers would be taken for this template's
    // id and file name.
    text += "NEXT next.tpl 2 3 1 4 - P\n 43 44 7 300 301 0x0007 10 0\n";
    CNewScoreTemplates templates;
    templates.LoadFromText(text);
    ASSERT_EQ(templates.GetCount(), 2);
    EXPECT_EQ(templates.GetTemplate(0).m_nStaves, 32);
    EXPECT_EQ(templates.GetTemplate(0).m_staves[31].m_nTemplateIndex, 31);
    const CNewScoreTemplates::TemplateInfo& next = templates.GetTemplate(1);
    EXPECT_STREQ(next.m_strId.GetString(), "NEXT");
    EXPECT_TRUE(next.m_bPercussion);
    EXPECT_EQ(next.m_staves[0].m_nDistance[1], 301);

    // Damaged tokens read as 0; a missing file leaves an empty list.
    templates.LoadFromText("1 ODD odd.tpl x 2 1 4.5 T -\n 4O 40 1 1 1 0x0007 1 0");
    // The x and 4.5 become 0 as whole tokens, and so does 4O, which ends in a letter. The tokens
    // after them keep their places.
    EXPECT_EQ(templates.GetTemplate(0).m_nSystems[0], 0);
    EXPECT_EQ(templates.GetTemplate(0).m_nMeasures, 0);
    EXPECT_EQ(templates.GetTemplate(0).m_staves[0].m_nLineSpacing[0], 0);
    // The list held one template before, so a failed load also discards what was there.
    EXPECT_FALSE(templates.Load(":/no/such/templates.dat"));
    EXPECT_EQ(templates.GetCount(), 0);
}

// A token must have six characters. The first two are skipped whatever they are, and a character
// that is no hex digit counts as 0: 0xz5A1 gives 0x05A1 = 1441. Tokens of another length give 0.
TEST(NewScoreTemplates, DecodesBracketTokens)
{
    struct Case
    {
        const char* pszToken;
        int nValue;
    };
    const Case cases[] = {
        {"0x0303", 771}, {"0xz5A1", 1441}, {"0x303", 0}, {"0x0505", 1285}, {"ABffff", 65535}, {"0x00007", 0}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNewScoreTemplates::Hex(c.pszToken), c.nValue) << c.pszToken;
}

TEST(SystemSetup, LoadsThePianoTemplateForEachPaper)
{
    const CNewScoreTemplates templates;
    const int nPiano = templates.FindTemplateById("IDR_ST_SYSTEM_PIANO");
    ASSERT_EQ(nPiano, 1);
    struct Case
    {
        int nPaperKind;
        int nSystems;
    };
    // The paper kind only affects the number of systems; kind 1 holds five and the others four.
    const Case cases[] = {{0, 4}, {1, 5}, {2, 4}, {3, 4}};
    for (const Case& c : cases) {
        CSystemSetup setup;
        ASSERT_EQ(setup.LoadTemplate(templates, nPiano, c.nPaperKind), 1);
        EXPECT_EQ(setup.m_nSystems, c.nSystems) << "paper " << c.nPaperKind;
        EXPECT_EQ(setup.m_nStaves, 2);
        EXPECT_EQ(setup.m_nMeasures, 4);
        const CSystemSetup::StaffEntry& upper = setup.m_staves[0];
        const CSystemSetup::StaffEntry& lower = setup.m_staves[1];
        // The upper staff begins groups 0 and 2 and the lower one, with 0x0505, ends them, so both
        // brackets join the two staves.
        EXPECT_EQ(upper.m_nBrackets, 0x0303);
        EXPECT_EQ(lower.m_nBrackets, 0x0505);
        EXPECT_EQ(upper.m_nClef, 1);
        EXPECT_EQ(lower.m_nClef, 2);
        EXPECT_EQ(upper.m_nDistance, 316);
        EXPECT_EQ(lower.m_nDistance, 392);
        EXPECT_EQ(upper.m_nLineSpacing, 43);
        EXPECT_EQ(upper.m_nTemplate, 0);
        EXPECT_EQ(lower.m_nTemplate, 1);
        // Entries after the template's two staves must have their defaults.
        for (int j = 2; j < CSystemSetup::kMaxStaves; ++j) {
            const CSystemSetup::StaffEntry& entry = setup.m_staves[j];
            EXPECT_TRUE(entry.m_nLineSpacing == 100 && entry.m_nTemplate == 0 && entry.m_nDistance == 200
                        && entry.m_nBrackets == 0 && entry.m_nClef == 1 && entry.m_nKeySignature == 0)
                << "entry " << j;
        }
    }
}

TEST(SystemSetup, RefusesATemplateOutsideTheList)
{
    const CNewScoreTemplates templates;
    CSystemSetup setup;
    EXPECT_EQ(setup.m_nStaves, 1);
    EXPECT_EQ(setup.m_nMeasures, 3);
    // 18 is the count and so the first index past the end. The call returns 0 and the setup keeps
    // its initial values.
    for (int nIndex : {18, -1, 20}) {
        EXPECT_EQ(setup.LoadTemplate(templates, nIndex, 0), 0) << nIndex;
        EXPECT_EQ(setup.m_nStaves, 1) << nIndex;
        EXPECT_EQ(setup.m_nMeasures, 3) << nIndex;
    }
    // The same setup still accepts a valid template. With 16 staves entry 15 is the last one
    // filled, and entry 16 keeps the default distance of 200.
    ASSERT_EQ(setup.LoadTemplate(templates, 15, 1), 1);
    EXPECT_EQ(setup.m_nStaves, 16);
    EXPECT_EQ(setup.m_staves[15].m_nClef, 2);
    EXPECT_EQ(setup.m_staves[16].m_nDistance, 200);
}

} // namespace
} // namespace vq
