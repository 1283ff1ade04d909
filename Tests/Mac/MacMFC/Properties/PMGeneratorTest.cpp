/*
 * Checks how the generator turns a sequence of declarations into pages, groups, items and control
 * descriptors. The generator keeps a current page, group and item, and each declaration acts on
 * these, so the order of calls decides where a control ends up. The tests declare into a fresh set
 * and then read the result back from the set or from the last descriptor of the current item. No
 * widgets are made.
 */
#include "Mac/MacMFC/Properties/PMGenerator.h"

#include "Mac/MacMFC/Properties/PropertiesGroup.h"
#include "Mac/MacMFC/Properties/PropertiesManager.h"
#include "Mac/MacMFC/Properties/PropertiesPage.h"
#include "Mac/MacMFC/Properties/PropertyItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace vq;

const CRect kRect(0, 0, 100, 20);

// Needs a current item with at least one descriptor; back() on an empty list is undefined. The
// result changes meaning with the next declaration.
const SWndDescr& LastControl(const CPMGenerator& generator)
{
    return *generator.GetCurrentItem()->GetDescriptors().back();
}

// Role 1 marks the value control, which takes the item's own id, or id plus value for a radio:
// 8240 + 2 = 8242. The auxiliary edit and static take the id with one more bit set, 0x2030
// becoming 0x6030. Only a value control sets the item's value kind; in the other cases it stays 0.
TEST(PMGeneratorTest, ControlIdsFollowTheRole)
{
    struct Case
    {
        const char* name;
        std::function<void(CPMGenerator&)> declare;
        uint32_t nControlID;
        uint32_t nValueKind; // the item's value-control kind afterwards
    };
    const Case cases[] = {
        {"value edit", [](CPMGenerator& g) { g.ItemEdit(kRect, 1, kWndSpin, 0, 10); }, 8240, kWndEdit},
        {"auxiliary edit", [](CPMGenerator& g) { g.ItemEdit(kRect, 2, kWndNone, 0, 10); }, 0x6030, 0},
        {"value radio 2", [](CPMGenerator& g) { g.ItemRadio("c", kRect, 1, 2); }, 8242, kWndRadio},
        {"auxiliary radio", [](CPMGenerator& g) { g.ItemRadio("c", kRect, 2, 2); }, 0xFFFF, 0},
        {"label static", [](CPMGenerator& g) { g.ItemStatic("c", kRect, 0, 0, 0); }, 0, 0},
        {"swatch static", [](CPMGenerator& g) { g.ItemStatic("c", kRect, 2, 1, 0xFF); }, 0x6030, 0},
        {"label check", [](CPMGenerator& g) { g.ItemCheck("c", kRect, 3); }, 0xFFFF, 0},
        {"value slider", [](CPMGenerator& g) { g.ItemSlider(kRect, 0, 9, 1, kWndStatic); }, 8240, kWndSlider},
        {"value double spin", [](CPMGenerator& g) { g.ItemSpin(kRect, 1, 0.5, 2.5); }, 8240, kWndDoubleSpin},
        {"value combo", [](CPMGenerator& g) { g.ItemCombo(std::vector<CString>{"a"}, kRect, 1, false); }, 8240,
         kWndCombo},
    };
    // Each case gets a new set and generator, because the value kind set by one declaration would
    // otherwise still be there for the next case.
    for (const Case& c : cases) {
        CPropertiesManager set(false);
        CPMGenerator generator;
        generator.SetPM(&set);
        generator.CreateItem_int(8240, false, 0);
        c.declare(generator);
        EXPECT_EQ(LastControl(generator).nControlID, c.nControlID) << c.name;
        EXPECT_EQ(generator.GetCurrentItem()->GetValueControlKind(), c.nValueKind) << c.name;
    }
}

// Two ways to have no current item: nothing was declared yet, or SetPM was called again. The
// second SetPM names the same set, which still holds item 65, yet the check must not be attached
// to it.
TEST(PMGeneratorTest, ControlsWithoutCurrentItemAreDropped)
{
    CPropertiesManager set(false);
    CPMGenerator generator;
    generator.SetPM(&set);
    generator.CreatePage(50002u);
    generator.ItemCheck(52030u, kRect, 1);
    EXPECT_EQ(generator.GetCurrentItem(), nullptr);
    generator.CreateItem_bool(65, false, false);
    generator.SetPM(&set);
    generator.ItemCheck(52030u, kRect, 1);
    EXPECT_TRUE(set.GetItem(65)->GetDescriptors().empty()) << "a new run has no current item";
}

// The groups get indexes 0 and 1 on the first page and 2 on the second, so a group index alone
// identifies a group within the set.
TEST(PMGeneratorTest, PagesAndGroupsAreNumberedAcrossTheSet)
{
    CPropertiesManager set(false);
    CPMGenerator generator;
    generator.SetPM(&set);
    generator.CreatePage(50002u);
    generator.CreateGroup(52029u, kRect);
    generator.CreateItem_bool(65, false, false);
    generator.CreateGroup("Second", kRect);
    generator.CreatePage("Units");
    // No group declared on this page yet: the item joins the previous page's group.
    generator.CreateItem_bool(66, false, false);
    generator.ItemCheck(52032u, kRect, 1);
    generator.CreateGroup(52029u, kRect);
    generator.CreateItem_bool(67, false, false);

    ASSERT_EQ(set.GetPages().size(), 2u);
    const CPropertiesPage* pFirst = set.GetPages().at(0);
    const CPropertiesPage* pSecond = set.GetPages().at(1);
    EXPECT_EQ(pFirst->GetTitleID(), 50002u);
    EXPECT_STREQ(pSecond->GetTitle(), "Units");
    ASSERT_EQ(pFirst->GetGroups().size(), 2u);
    ASSERT_EQ(pSecond->GetGroups().size(), 1u);
    EXPECT_EQ(pSecond->GetGroups().begin()->first, 2u) << "group indexes count the whole set";
    // Item 66 shows the two notions of page drifting apart: its group belongs to page 0, while its
    // descriptor records page 1.
    EXPECT_EQ(set.GetItem(66)->GetGroup(), pFirst->GetGroups().at(1));
    EXPECT_EQ(pFirst->GetGroups().at(1)->GetItems().count(66), 1u);
    EXPECT_EQ(set.GetItem(66)->GetDescriptors().front()->nPage, 1) << "the page current at the declaration";
    EXPECT_EQ(set.GetItem(67)->GetGroup()->GetPage(), pSecond);
}

TEST(PMGeneratorTest, CaptionsComeFromTheStringTable)
{
    CPropertiesManager set(false);
    CPMGenerator generator;
    generator.SetPM(&set);
    generator.CreateItem_int(8372, false, 1);
    generator.ItemCheck(52030u, kRect, 1);
    EXPECT_STREQ(LastControl(generator).texts.at(0), "Show active staff");
    generator.ItemStatic(0u, kRect, 0, 0, 0);
    EXPECT_STREQ(LastControl(generator).texts.at(0), "") << "string id 0 is an empty caption";

    generator.ItemCombo(std::vector<uint32_t>{52030, 52032}, kRect, 1, true);
    // This is a copy, taken before the second combo is declared, since LastControl then refers to
    // the new one. Both combos belong to the same item, so their ids have to agree as well.
    const SWndDescr byId = LastControl(generator);
    generator.ItemCombo(std::vector<CString>{"Show active staff", "Show margins"}, kRect, 1, true);
    const SWndDescr& byText = LastControl(generator);
    EXPECT_EQ(byId.texts, byText.texts);
    EXPECT_EQ(byId.bSorted, byText.bSorted);
    EXPECT_EQ(byId.nControlID, byText.nControlID);
}

} // namespace
