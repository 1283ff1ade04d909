/*
 * Checks how the bracketing flags of a part's staves change when a staff is inserted, when groups
 * lack their end marks, and when a grand staff is dissolved. Flags are first set on the staves of
 * a built grid, whose manager then passes to a CPart. CBracketingInfo is made from that part and
 * holds one entry per staff; edits to the entries take effect on the score through its
 * SetBracketing.
 */
#include "Score/Model/Part/BracketingInfo.h"

#include "Score/Model/Part/Part.h"
#include "Score/Symbols/Spans/PedalChunk.h"
#include "Support/ScoreBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;

// A part of the given staves with these flags; an entry of -1 marks an ossia staff.
struct Fixture
{
    explicit Fixture(std::vector<uint32_t> flags) : part(1)
    {
        // One staff more than there are flags: the last one stays out of the given groups and is
        // what Spare returns.
        test::ScoreBuilder grid(static_cast<int>(flags.size()) + 1, 1);
        for (size_t i = 0; i < flags.size(); ++i)
            grid.Staff(static_cast<int>(i))->SetBracketing(nullptr, flags[i]);
        // The builder ends with this constructor, so the manager is taken out of it for the staves
        // to live on in the part.
        part.SetSystemManager(grid.TakeManager());
    }
    CStaff* Spare() const
    {
        CSystemManager* pManager = part.GetSystemManager();
        return pManager->GetStaffRef(pManager->GetNumOfStaffs() - 1);
    }
    CPart part;
};

TEST(BracketingInfo, ANewStaffJoinsTheGroupsOfTheStaffItWasMadeFrom)
{
    struct Case
    {
        const char* name;
        uint32_t above;
        bool ossia;
        uint32_t aboveAfter;
        uint32_t added;
    };
    // Below a group's last staff, the new one takes over the end flag: 0x1 | 0x4 above becomes
    // 0x1, and the added staff gets 0x1 | 0x4. An ossia staff takes nothing and leaves the staff
    // above as it was.
    const Case cases[] = {
        {"below the last of a barline group", 0x1 | 0x4, false, 0x1, 0x1 | 0x4},
        {"below a staff in no group", 0, false, 0, 0},
        {"ossia below the last of barline and brace groups", 0x1 | 0x4 | 0x10 | 0x40, true, 0x1 | 0x4 | 0x10 | 0x40,
         0x7},
        {"inside a grand staff", 0x100 | 0x200, false, 0x100 | 0x200, 0x100},
    };
    for (const Case& c : cases) {
        Fixture f({c.above});
        CStaff* pNew = f.Spare();
        // Preset to a value that ordinary staves must lose and an ossia staff must keep, so flags
        // left unwritten show up.
        pNew->SetBracketing(nullptr, 0x7);
        if (c.ossia)
            pNew->SetStaffType(STAFF_OSSIA_BELOW);
        CBracketingInfo info(&f.part);
        CStaff* pAbove = f.part.GetSystemManager()->GetStaffRef(0);
        info.InsertStaff(1, pNew, pAbove);
        EXPECT_EQ(info.GetAt(0).m_nFlags, c.aboveAfter) << c.name;
        EXPECT_EQ(info.GetAt(1).m_nFlags, c.added) << c.name;
    }
}

TEST(BracketingInfo, CorrectAddsMissingEndsOnly)
{
    struct Case
    {
        const char* name;
        std::vector<uint32_t> flags;
        std::vector<uint32_t> corrected;
    };
    // In the first case the first member gains 0x20 and the last 0x40. In the second, the 0x2 on
    // staff 2 opens a new group, so staves 1 and 3 each gain 0x4.
    const Case cases[] = {
        {"three members", {0x10, 0x10, 0x10}, {0x30, 0x10, 0x50}},
        {"two groups", {0x3, 0x1, 0x3, 0x1}, {0x3, 0x5, 0x3, 0x5}},
        {"no members", {0x0, 0x8000}, {0x0, 0x8000}},
    };
    for (const Case& c : cases) {
        Fixture f(c.flags);
        f.part.CorrectBracketing(nullptr);
        for (size_t i = 0; i < c.flags.size(); ++i)
            EXPECT_EQ(f.part.GetSystemManager()->GetStaffRef(static_cast<int>(i))->GetBracketing(), c.corrected[i])
                << c.name << " staff " << i;
    }
}

TEST(BracketingInfo, LeavingAGrandStaffDropsTheSharedPedalMarks)
{
    test::ScoreBuilder grid(2, 1);
    grid.GrandStaff(0, 1);
    CPedalChunk* pDown = CPedalChunk::Create(nullptr, grid.Measure(0, 0), CPedalChunk::kPedalDown, 0);
    ASSERT_NE(pDown, nullptr);
    // The pedal has to be visible on the other staff first, otherwise the empty list at the end
    // would prove nothing.
    ASSERT_NE(pDown->GetVisitingForStaff(grid.Staff(1)), nullptr);
    CPart part(1);
    part.SetSystemManager(grid.TakeManager());

    CBracketingInfo info(&part);
    // Clears the grand staff bits on both staves and leaves other groups alone; the pedal is
    // affected only once SetBracketing applies the entries.
    info.GetAt(0).m_nFlags &= ~0x700u;
    info.GetAt(1).m_nFlags &= ~0x700u;
    info.SetBracketing(nullptr);
    EXPECT_TRUE(pDown->GetVisiting().empty());
}

} // namespace
