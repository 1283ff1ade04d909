// The threshold dialog driven as a user drives it: the percentage shown for a threshold and while
// the thumb is dragged, "Preview" keeping the dialog's place for the next run, the asker that
// returns its argument unless OK ends it, and a grey page loaded with the question asked.

#include "UI/Dialogs/Images/ThresholdDlg.h"

#include "ImageEditor/GreyConversion.h"
#include "ImageEditor/ImageSets.h"
#include "ImageEditor/MultiPageFiles.h"
#include "Support/ImageBuilder.h"
#include "Support/ModalDriver.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

#include <gtest/gtest.h>

#include <cstring>

namespace vq {
namespace {

using test::ImageBuilder;
using test::ModalDriver;

// Clicks a standard button of the open dialog; the box must be named "buttonBox" and contain that
// button, since both results are used unchecked.
void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
}

QString Percent(QDialog* pDialog)
{
    return pDialog->findChild<QLabel*>(QStringLiteral("percentLabel"))->text();
}

QSlider* Slider(QDialog* pDialog)
{
    return pDialog->findChild<QSlider*>(QStringLiteral("slider"));
}

TEST(ThresholdDlgTest, TheThresholdShowsAsATruncatedPercentage)
{
    // The percentage is threshold * 100 / 255 in whole numbers: 128 gives 12800 / 255 = 50.2,
    // shown as 50%, and 1 gives 0.39, shown as 0%. Rounding up anywhere would make 255 share its
    // 100% with lower thresholds.
    const std::pair<int, const char*> cases[] = {{128, "50%"}, {255, "100%"}, {1, "0%"}, {0, "0%"}};
    for (const auto& [nThreshold, pszShown] : cases) {
        CThresholdDlg dialog;
        dialog.m_nThreshold = nThreshold;
        QString strShown;
        // No threshold in the table is -1, so a step that did not run fails the position check,
        // even in the row for 0.
        int nPosition = -1;
        bool bBoxShown = false;
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), "Thresholding");
            strShown = Percent(pDialog);
            nPosition = Slider(pDialog)->value();
            // isVisible also needs the dialog itself to be on screen, so this has to be read
            // inside the step. The box shows here, while the asker tested below runs the dialog
            // without it.
            bBoxShown = pDialog->findChild<QCheckBox*>(QStringLiteral("applyToAllCheckBox"))->isVisible();
            Press(pDialog, QDialogButtonBox::Cancel);
        }});
        EXPECT_EQ(dialog.DoModal(), CDialog::kIdCancel);
        EXPECT_EQ(strShown, pszShown) << nThreshold;
        EXPECT_EQ(nPosition, nThreshold);
        EXPECT_TRUE(bBoxShown);
    }
}

// The thumb dragged with the mouse across the groove: the label follows every position.
TEST(ThresholdDlgTest, TheLabelFollowsTheDraggedThumb)
{
    CThresholdDlg dialog;
    // Starting at 0 puts the thumb at one end of the groove, so the moves to the right have the
    // whole range before them.
    dialog.m_nThreshold = 0;
    QStringList shown;
    QStringList expected;
    ModalDriver driver({[&](QDialog* pDialog) {
        QSlider* pSlider = Slider(pDialog);
        // QSlider does not tell where its thumb is drawn. The style does, given an option filled
        // with the slider's range, orientation and position, and the press must land on that
        // handle to begin a drag.
        QStyleOptionSlider option;
        option.initFrom(pSlider);
        option.orientation = pSlider->orientation();
        option.minimum = pSlider->minimum();
        option.maximum = pSlider->maximum();
        option.sliderPosition = pSlider->sliderPosition();
        option.sliderValue = pSlider->value();
        const QRect handle =
            pSlider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, pSlider);
        QPoint at = handle.center();
        QTest::mousePress(pSlider, Qt::LeftButton, Qt::NoModifier, at);
        for (int step = 0; step < 4; ++step) {
            // Four steps of a sixth of the width come to two thirds of the slider, so the mouse
            // stays over it during the drag.
            at += QPoint(pSlider->width() / 6, 0);
            // A move has no button of its own, hence NoButton, but reports the left one as held.
            // Without the held button the slider would not take it as a drag.
            QMouseEvent move(QEvent::MouseMove, at, pSlider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(pSlider, &move);
            shown << Percent(pDialog);
            // The expected text comes from the position the slider really took, so the test does
            // not depend on how a style maps pixels to values. A position of 51, for example,
            // gives 5100 / 255 = 20%.
            expected << QStringLiteral("%1%").arg(pSlider->sliderPosition() * 100 / 255);
        }
        QTest::mouseRelease(pSlider, Qt::LeftButton, Qt::NoModifier, at);
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    EXPECT_EQ(dialog.DoModal(), CDialog::kIdOk);
    EXPECT_EQ(shown, expected);
    // Had the thumb not moved, both lists would hold "0%" throughout and still be equal; this and
    // the next check rule that out.
    EXPECT_NE(shown.front(), "0%");
    EXPECT_GT(dialog.m_nThreshold, 0);
}

TEST(ThresholdDlgTest, PreviewEndsTheDialogWhereItWasAndTheNextRunOpensThere)
{
    CThresholdDlg dialog;
    dialog.m_nThreshold = 40;
    QRect left;
    ModalDriver first({[&](QDialog* pDialog) {
        // The offset takes the dialog away from the place it opened at, so reopening there cannot
        // be the default placement.
        pDialog->move(pDialog->pos() + QPoint(37, 23));
        // End sends the slider to its maximum, 255, which the member must hold after the preview.
        QTest::keyClick(Slider(pDialog), Qt::Key_End);
        // Read after the move and before the press, because Apply ends the dialog. It is the
        // frame's corner, title bar included, that is compared.
        left = pDialog->frameGeometry();
        Press(pDialog, QDialogButtonBox::Apply);
    }});
    EXPECT_EQ(dialog.DoModal(), CThresholdDlg::kIdPreview);
    EXPECT_EQ(dialog.m_nThreshold, 255);
    EXPECT_EQ(dialog.m_windowRect.left, left.left());
    EXPECT_EQ(dialog.m_windowRect.top, left.top());
    QPoint reopened;
    QString strShown;
    // The second run uses the same dialog object, since the place and the threshold of 255 travel
    // in its members. That is why it opens at 100% and not at the 40 set at first.
    ModalDriver second({[&](QDialog* pDialog) {
        reopened = pDialog->frameGeometry().topLeft();
        strShown = Percent(pDialog);
        EXPECT_EQ(pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Apply)->text(),
                  "Preview");
        Press(pDialog, QDialogButtonBox::Cancel);
    }});
    dialog.DoModal();
    EXPECT_EQ(reopened, left.topLeft());
    EXPECT_EQ(strShown, "100%");
}

TEST(ThresholdDlgTest, TheAskerGivesItsArgumentBackUnlessOkEndsIt)
{
    struct Case
    {
        QDialogButtonBox::StandardButton button;
        int nResult;
    };
    // Every row moves the slider to 255, but Preview counts as no answer just like Cancel, and
    // both return the 90 passed in.
    const Case cases[] = {{QDialogButtonBox::Cancel, 90}, {QDialogButtonBox::Apply, 90}, {QDialogButtonBox::Ok, 255}};
    for (const Case& c : cases) {
        // Starts true so that the check for a hidden box fails if the step did not run.
        bool bBoxShown = true;
        ModalDriver driver({[&](QDialog* pDialog) {
            bBoxShown = pDialog->findChild<QCheckBox*>(QStringLiteral("applyToAllCheckBox"))->isVisible();
            QTest::keyClick(Slider(pDialog), Qt::Key_End);
            Press(pDialog, c.button);
        }});
        EXPECT_EQ(AskThreshold(90), c.nResult) << c.button;
        EXPECT_EQ(driver.StepsRun(), 1);
        EXPECT_FALSE(bBoxShown);
    }
}

// A file of a grey page and a black-and-white page loaded with the question asked: one dialog,
// for the grey page, opening at the page's optimal threshold; the page cut where the user chose.
TEST(ThresholdDlgTest, AGreyPageLoadedWithTheQuestionAskedIsCutWhereTheUserChose)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("two.tif");
    auto pGrey = ImageBuilder(64, 32, kImgGrey).Ramp().Build();
    // ReduceToBW works on the image it is given, so the expected page needs its own copy. The copy
    // and the optimal threshold are both taken before pGrey is moved into the list.
    IMGSTRUCT* pExpected = CreateImg();
    ASSERT_EQ(CopyImgstruct(pExpected, pGrey.get()), kImgOk);
    const int nOptimal = OptimalThreshold(pGrey.get());
    std::vector<test::ImgPtr> pages;
    pages.push_back(std::move(pGrey));
    pages.push_back(ImageBuilder(64, 32, kImgBlackWhite).Block(3, 3, 9, 9, 1).Build());
    ASSERT_EQ(test::SaveImagesAs(QFile::encodeName(path).constData(), std::move(pages), kSaveTiffLzw), 0);

    // The asker is shared by whatever loads images, so the previous one is put back straight after
    // the load, before an ASSERT can leave the test.
    const ThresholdAsker previous = SetThresholdAsker(&AskThreshold);
    int nShownAt = -1;
    int nChosen = -1;
    ModalDriver driver({[&](QDialog* pDialog) {
        // The opening value is read before the keys move the slider.
        nShownAt = Slider(pDialog)->value();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(Slider(pDialog), Qt::Key_PageUp);
        nChosen = Slider(pDialog)->value();
        Press(pDialog, QDialogButtonBox::Ok);
    }});
    tagSETOFIMGSTRUCT* pSet = LoadMultipleImg(QFile::encodeName(path).constData(), 1);
    SetThresholdAsker(previous);
    ASSERT_NE(pSet, nullptr);
    // Two pages but one step: the black-and-white page needs no threshold and asks nothing.
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(nShownAt, nOptimal);
    // If the choice equalled the optimal threshold, the bitmap comparison could not tell whether
    // the user's answer was used.
    EXPECT_NE(nChosen, nOptimal);
    ASSERT_EQ(GetNbImages(pSet), 2);
    ASSERT_EQ(ReduceToBW(pExpected, nChosen), kImgOk);
    const IMGSTRUCT* pLoaded = GetImage(pSet, 0);
    // The depth is checked first, since the comparison below takes its byte count from the
    // expected page and reads that many bytes from the loaded one.
    ASSERT_EQ(GetBitCount(pLoaded), 1);
    EXPECT_EQ(std::memcmp(pLoaded->bitmap, pExpected->bitmap, static_cast<size_t>(GetImgBitmapSize(pExpected))), 0);
    FreeImg(pExpected);
    FreeSetofimgstruct(pSet);
}

} // namespace
} // namespace vq
