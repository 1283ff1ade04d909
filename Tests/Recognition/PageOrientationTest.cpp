// The orientation finder of the imaging library on a page the program drew itself, upright and
// turned over: a scanned page of music lies either way.

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/Rotation.h"
#include "Support/ImageBuilder.h"
#include "Support/MusicPage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace vq;

// The drawn page as a grey record, white at 255.
test::ImgPtr GreyRecordOf(const QImage& grey)
{
    test::ImgPtr pImg(CreateImg());
    EXPECT_EQ(AllocImgstruct(pImg.get(), grey.height(), grey.width(), kImgGrey), kImgOk);
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(GetLine(pImg.get(), y), grey.constScanLine(y), static_cast<size_t>(grey.width()));
    return pImg;
}

TEST(PageOrientation, TheProgramsOwnPageIsUprightAndItsTurnUpsideDown)
{
    const test::MusicPage page = test::DrawMusicPage();
    ASSERT_FALSE(page.grey.isNull());
    const test::ImgPtr pGrey = GreyRecordOf(page.grey);
    test::ScopedRecord binary;
    ASSERT_EQ(GRAYToBINARY(&binary, pGrey.get(), 128), kImgOk);
    const struct
    {
        const char* name;
        const IMGSTRUCT* page;
    } kinds[] = {{"grey", pGrey.get()}, {"black and white", &binary}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(FindOrientation(kind.page), 0) << "upright";
        test::ScopedRecord turned;
        ASSERT_EQ(Rotate(&turned, kind.page, 180, 1), kImgOk);
        EXPECT_EQ(FindOrientation(&turned), 180) << "turned over";
        ASSERT_EQ(FixOrientation(&turned), kImgOk);
        EXPECT_EQ(FindOrientation(&turned), 0) << "turned back";
        test::ScopedRecord upright;
        ASSERT_EQ(CopyImgstruct(&upright, kind.page), kImgOk);
        ASSERT_EQ(FixOrientation(&upright), kImgOk);
        EXPECT_EQ(FindOrientation(&upright), 0) << "an upright page stays so";
    }
}

} // namespace
