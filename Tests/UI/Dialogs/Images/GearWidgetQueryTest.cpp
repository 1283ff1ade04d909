// The imaging library fits a page into a real window once the program's widget query is in.

#include "UI/Dialogs/Images/GearWidgetQuery.h"

#include "ImageEditor/Gear.h"

#include "Support/ImageBuilder.h"

#include <QtWidgets/QFrame>

#include <gtest/gtest.h>

namespace vq {
namespace {

TEST(GearWidgetQueryTest, FitImageMethodFitsThePageIntoTheWindowsClientArea)
{
    InstallGearWidgetQuery();
    QFrame frame;
    frame.resize(500, 500);
    CGear gear;
    test::ImgPtr pPage = test::ImageBuilder(1000, 2000, kImgBlackWhite).Build();
    CGear::ApplyCorrectionRule(pPage.get());
    *gear.GetHandle() = pPage.release();
    gear.CorrectImage();

    tagAT_RECT device{};
    unsigned nZoom = 0;
    const GearWidget hWidget = static_cast<QWidget*>(&frame);
    ASSERT_EQ(gear.FitImageMethod(hWidget, &device, &nZoom, 0), 0);
    EXPECT_EQ(device.left, 125);
    EXPECT_EQ(device.top, 0);
    EXPECT_EQ(device.right, 375);
    EXPECT_EQ(device.bottom, 500);
    EXPECT_EQ(nZoom, 25u);
}

} // namespace
} // namespace vq
