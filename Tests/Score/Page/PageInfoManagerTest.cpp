/*
 * Checks the page templates and page sizes a score uses: conversion from pixels, the built-in
 * presets, which template each mode hands out, and how recognised pages are kept. Lengths are
 * whole numbers at 9144 to the inch, so 77724 by 100584 is 8.5 by 11 inches and the margin 4572 is
 * half an inch. The set is also written with a saver and read back through a loader, and a
 * template in the older 1.x layout is imported from bytes built by hand.
 */
#include "Score/Page/PageInfoManager.h"

#include "Score/File/ZAZSaver.h"
#include "Support/ZAZStreamBuilder.h"
#include "Support/Zaz1xBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace vq;

// A scanned page of 2550 by 3300 pixels at 300 dots per inch is letter size.
TEST(PageInfoManager, ScannedPageSizeFromPixels)
{
    CPageInfo info;
    // 2550 / 300 is 8.5 inches, times 9144 gives 77724; 3300 / 300 is 11 inches, giving 100584.
    info.SetDimensionsInPixels(2550, 3300, 300);
    EXPECT_EQ(info.width, 77724);
    EXPECT_EQ(info.height, 100584);
    // No resolution: nothing to divide by, nothing changes.
    info.SetDimensionsInPixels(10, 10, 0);
    EXPECT_EQ(info.width, 77724);
    // At 1 dot per inch the width would be INT32_MAX times 9144, far beyond 32 bits, so the result
    // must stop at INT32_MAX instead of wrapping.
    info.SetDimensionsInPixels(INT32_MAX, 1, 1);
    EXPECT_EQ(info.width, INT32_MAX);
}

TEST(PageInfoManager, DefaultSetIsLetterPortraitFromThePresets)
{
    const CPageInfoManager set;
    EXPECT_EQ(set.GetMode(), CPageInfoManager::kLooseLeaf);
    EXPECT_EQ(set.GetPageAtPosition(kPageCenter).name, "Default Centered");
    EXPECT_EQ(set.GetPageAtPosition(kPageFront).name, "Default Header Page");
    // The wide margin, 13716 or 1.5 inches, is on the right of the left page and on the left of
    // the right page.
    EXPECT_EQ(set.GetPageAtPosition(kPageLeft).rightMargin, 13716);
    EXPECT_EQ(set.GetPageAtPosition(kPageRight).leftMargin, 13716);
    EXPECT_EQ(set.GetPageAtPosition(kPageCenter).width, 77724);
    // The Legal presets have the wide margins the other way round.
    CPageInfo legalLeft;
    legalLeft.LoadFromResources(10);
    EXPECT_EQ(legalLeft.leftMargin, 13716);
}

TEST(PageInfoManager, ModesHandOutTheirTemplates)
{
    CPageInfoManager set;
    for (PagePosition position : {kPageCenter, kPageFront, kPageLeft, kPageRight}) {
        CPageInfo info;
        // Each template is named after the number of its position, so the names handed out can be
        // joined into a string of digits and compared.
        info.name = std::to_string(position);
        set.SetPageAtPosition(position, info);
    }
    struct Case
    {
        int32_t mode;
        const char* pages;
    };
    const Case cases[] = {{CPageInfoManager::kLooseLeaf, "0000"},
                          {CPageInfoManager::kLooseLeafWithHeader, "1000"},
                          {CPageInfoManager::kFacing, "2323"},
                          {CPageInfoManager::kFacingWithHeader, "1232"},
                          // Without recognised pages these take the centre template.
                          {CPageInfoManager::kFromRecognition, "0000"}};
    for (const Case& c : cases) {
        set.SetMode(c.mode);
        // Each GetNextPageTemplate call moves on by one page, so a case has to start again from
        // the first.
        set.ResetPageTemplateCounter();
        std::string names;
        for (int i = 0; i < 4; ++i)
            names += set.GetNextPageTemplate().name;
        EXPECT_EQ(names, c.pages) << c.mode;
    }
    set.SetMode(CPageInfoManager::kFromRecognition);
    for (int i = 0; i < 3; ++i)
        set.AppendRecognizedPageInfo(CPageInfo());
    // Index 7 is past the three recognised pages and gives the last one. Wrapping round would give
    // page 2, as 7 mod 3 is 1. The pages were appended without names and are numbered from 1.
    EXPECT_EQ(set.GetPageTemplate(7).name, "Recognized page 3");
}

TEST(PageInfoManager, CenterOnPageCentresTheScannedPageOnThePaper)
{
    CPageInfo scanned;
    scanned.width = 75600;
    scanned.leftMargin = scanned.rightMargin = 6858;
    scanned.fitLeft = 10;
    CPageInfo centred = scanned;
    centred.UnifyCenterW(77724);
    // The paper is 77724 - 75600 = 2124 wider than the scan; half of that, 1062, is added to each
    // margin of 6858.
    EXPECT_EQ(centred.leftMargin, 7920);
    EXPECT_EQ(centred.rightMargin, 7920);

    CPageInfoManager set;
    set.AppendRecognizedPageInfo(scanned);
    set.SetMode(CPageInfoManager::kCenterOnPage);
    set.SetPaper(0, 0);
    const CPageInfo page = set.GetPageTemplate(0);
    EXPECT_EQ(page.width, 77724);
    // The set adds the page's own fitLeft to the centred margin: 7920 + 10.
    EXPECT_EQ(page.leftMargin, 7930);
    EXPECT_EQ(page.paper, 0);

    scanned.Scale(50);
    EXPECT_EQ(scanned.width, 37800);
    // A scaled page no longer has a standard size, so its paper becomes 3, the number that stands
    // for a custom size.
    EXPECT_EQ(scanned.paper, 3);
}

TEST(PageInfoManager, TemplatesDescribeThemselves)
{
    const CPageInfoManager set;
    EXPECT_EQ(set.GetPageAtPosition(kPageCenter).GetDescription(), "Default Centered (Letter, Portrait)");
    EXPECT_EQ(set.GetPageAtPosition(kPageCenter).GetSizeDescription(), "8.5 x 11.0 in. (Letter, Portrait)");
    CPageInfo custom;
    custom.paper = 3;
    custom.orientation = 2;
    // The name is empty, hence the leading space, and a custom paper shows its measurements where
    // a standard one shows its name.
    EXPECT_EQ(custom.GetDescription(), " (8.5 x 11.0 in.)");
    EXPECT_EQ(custom.GetSizeDescription(), "8.5 x 11.0 in.");
    // Paper number 7 has no description at all, not even the measurements.
    custom.paper = 7;
    EXPECT_EQ(custom.GetDescription(), "");
}

TEST(PageInfoManager, RecognisedPagesAreNamedGrownAndFitted)
{
    CPageInfoManager set;
    // On a set without recognised pages the call adds none.
    set.Set_FitToPageTopMarginPos_delta(2, 5);
    EXPECT_TRUE(set.GetPages().empty());
    // Index 4 must not stretch the set to five pages: it holds only three at the end of the next
    // steps.
    set.SetAt(4, CPageInfo());
    set.SetAt(0, CPageInfo());
    EXPECT_EQ(set.GetPages()[0].name, "1");
    // Once the set has a page, index 2 makes it grow to three, and the 5 lands in the fitTop of
    // the third.
    set.Set_FitToPageTopMarginPos_delta(2, 5);
    ASSERT_EQ(set.GetPages().size(), 3u);
    EXPECT_EQ(set.GetPages()[2].fitTop, 5);
    EXPECT_EQ(set.Find(set.GetPages()[2]), 2);
    CPageInfo page;
    page.UnifyLeft(80000, 1000);
    // UnifyLeft may change the width and the margins, but the room between the margins stays 77724
    // - 2 * 4572 = 68580.
    EXPECT_EQ(page.width - page.leftMargin - page.rightMargin, 77724 - 2 * 4572);
}

TEST(PageInfoManager, SetWrittenAndReadBackIsEqual)
{
    CPageInfoManager set;
    set.SetMode(CPageInfoManager::kFacing);
    set.SetPageAtPosition(kPageLeft, set.GetPageAtPosition(kPageLeft));
    CPageInfo page;
    // A negative value shows that the sign survives the round trip.
    page.fitRight = -5;
    set.AppendRecognizedPageInfo(page);
    CZAZSaver saver(CString(""));
    set.Save(saver);
    auto loader = test::MakeLoader(saver.CopyBuffer());
    CPageInfoManager read;
    read.Load(*loader);
    EXPECT_FALSE(loader->HasFailed());
    EXPECT_EQ(read.GetMode(), CPageInfoManager::kFacing);
    ASSERT_EQ(read.GetPages().size(), 1u);
    EXPECT_TRUE(read.GetPages()[0] == set.GetPages()[0]);
    EXPECT_EQ(read.GetPageAtPosition(kPageLeft).position, kPageLeft);
}

// A 1.x page template: pixels at the resolution it stores; without one nothing is scaled.
TEST(PageInfoManager, OlderPageTemplateFromPixels)
{
    struct Case
    {
        int resolution;
        // Number of bytes dropped from the end of the record before it is read.
        size_t cut;
        bool ok;
        int32_t width, height, top, bottom, left, right;
    };
    const Case cases[] = {
        {300, 0, true, 77724, 100584, 4572, 9144, 3048, 6096},
        {600, 0, true, 38862, 50292, 2286, 4572, 1524, 3048},
        {0, 0, false, 77724, 100584, 4572, 4572, 4572, 4572},
        {300, 5, false, 77724, 100584, 4572, 4572, 4572, 4572},
    };
    for (const Case& c : cases) {
        vq::test::zaz1x::Writer w;
        // The last six numbers are width, height, top, bottom, left and right in pixels. At 300
        // the top margin of 150 becomes 150 * 9144 / 300 = 4572. Cutting 5 bytes removes the right
        // and left margins and half of the bottom one.
        w.Skip(2).U16(1).Skip(2).U16(c.resolution).Skip(2).U16(2550).U16(3300).U16(150).U16(300).U16(100).U16(200);
        std::vector<uint8_t> bytes = w.Get();
        bytes.resize(bytes.size() - c.cut);
        CZAZLoader loader(CZAZLoader::InPlace{}, bytes, nullptr);
        CPageInfo info;
        // The stored resolution counts, not this one: the 600 case comes out at half the size
        // although 300 is passed in.
        int nResolution = 300;
        EXPECT_EQ(info.ImportFromZAZ1x(loader, nResolution), c.ok) << c.resolution;
        EXPECT_EQ(info.width, c.width) << c.resolution;
        EXPECT_EQ(info.height, c.height) << c.resolution;
        EXPECT_EQ(info.topMargin, c.top) << c.resolution;
        EXPECT_EQ(info.bottomMargin, c.bottom) << c.resolution;
        EXPECT_EQ(info.leftMargin, c.left) << c.resolution;
        EXPECT_EQ(info.rightMargin, c.right) << c.resolution;
        EXPECT_EQ(info.orientation, c.ok ? 1 : 2) << c.resolution;
    }
}

} // namespace
