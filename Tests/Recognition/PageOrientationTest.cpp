// The orientation finder of the imaging library on a page the program drew itself and on one
// LilyPond engraved, upright and turned over: a scanned page of music lies either way.

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImgStruct.h"
#include "ImageEditor/Rotation.h"
#include "Support/ImageBuilder.h"
#include "Support/MusicPage.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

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

// The page, grey and reduced to black and white, is found upright; turned over, upside down;
// and turned back, or fixed while upright, upright again.
void ExpectUprightAndItsTurnUpsideDown(const QImage& grey)
{
    const test::ImgPtr pGrey = GreyRecordOf(grey);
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

TEST(PageOrientation, TheProgramsOwnPageIsUprightAndItsTurnUpsideDown)
{
    const test::MusicPage page = test::DrawMusicPage();
    ASSERT_FALSE(page.grey.isNull());
    ExpectUprightAndItsTurnUpsideDown(page.grey);
}

// A minuet for piano, two staves a system, with its title and composer over the first system.
constexpr const char* kMinuet = R"(\version "2.24.0"
\header { title = "Menuet" composer = "A. Tester" tagline = ##f }
\paper { #(set-paper-size "a4") }
\score {
  \new PianoStaff <<
    \new Staff \relative c'' { \clef treble \key g \major \time 3/4
      \repeat unfold 6 { d4 g,8 a b c | d4 g, g | e'4 c8 d e fis | g4 g, g |
                         c4 d8 c b a | b4 c8 b a g | fis4 g8 a b g | a2. | } }
    \new Staff \relative c' { \clef bass \key g \major \time 3/4
      \repeat unfold 6 { <g b d>2 a4 | b2. | c2. | b2. | a2. | g2. | d4 b g | d'4 d, c | } }
  >>
}
)";

// The first page LilyPond engraves of the music, as a scanner at 300 dpi gives it in grey; null
// when LilyPond fails.
QImage EngravedByLilyPond(const char* pszMusic)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("page.ly"));
    QFile file(source);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(pszMusic) < 0)
        return QImage();
    file.close();
    QProcess lilypond;
    lilypond.start(QStringLiteral(VQ_LILYPOND),
                   {QStringLiteral("-s"), QStringLiteral("--png"), QStringLiteral("-dresolution=300"),
                    QStringLiteral("-dno-point-and-click"), QStringLiteral("-o"), dir.filePath(QStringLiteral("page")),
                    source});
    // LilyPond takes seconds on an idle machine.
    if (!lilypond.waitForFinished(600000) || lilypond.exitStatus() != QProcess::NormalExit
        || lilypond.exitCode() != 0) {
        ADD_FAILURE() << lilypond.readAllStandardError().toStdString();
        return QImage();
    }
    const QString one = dir.filePath(QStringLiteral("page.png"));
    return QImage(QFile::exists(one) ? one : dir.filePath(QStringLiteral("page-page1.png")))
        .convertToFormat(QImage::Format_Grayscale8);
}

TEST(PageOrientation, APageLilyPondEngravedIsUprightAndItsTurnUpsideDown)
{
    const QImage page = EngravedByLilyPond(kMinuet);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.size(), QSize(2480, 3508)) << "an A4 page at 300 dpi";
    ExpectUprightAndItsTurnUpsideDown(page);
}

} // namespace
