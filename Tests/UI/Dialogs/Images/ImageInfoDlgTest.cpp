// The image information dialog through its real widgets: the file block, the size and
// resolution in each unit as the radio buttons switch it, a page without resolution, the unit
// remembered only after OK, the facade's road, and a grey page beside its black-and-white picture.

#include "UI/Dialogs/Images/ImageInfoDlg.h"

#include "ImageEditor/Gear.h"
#include "ImageEditor/MultiPageFiles.h"
#include "Support/ImageBuilder.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ProgramSettings.h"
#include "UI/Dialogs/Images/PreviewWnd.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

// The fixture provides a profile and program settings, because the dialog keeps its unit there
// between runs. The tests hand the dialog a page directly, go through CGear with the dialog
// installed as its presenter, or give ShowImageInfo a file path. In each case a ModalDriver step
// reads labels by object name, may switch the unit, and closes the dialog with OK or without it.
// Only OK writes the unit, so dialogs opened one after another in a test affect each other through
// the settings.
class ImageInfoDlgFixture : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        m_pSettings = std::make_unique<ProgramSettings>();
    }
    void TearDown() override
    {
        m_pSettings.reset();
        ProfileFixture::TearDown();
    }
    int StoredUnit() const
    {
        return CGProperties::getInstance().m_pApp->GetHiddenPropertyValue_int(CImageInfoDlg::kPropUnit);
    }

    std::unique_ptr<ProgramSettings> m_pSettings;
};

QString Text(QDialog* pDialog, const char* pszName)
{
    auto* pLabel = pDialog->findChild<QLabel*>(QString::fromLatin1(pszName));
    return pLabel != nullptr ? pLabel->text() : QStringLiteral("<none>");
}

// Width, height, both resolutions and the four unit labels as shown.
QStringList Numbers(QDialog* pDialog)
{
    // The order is fixed, since tests pick entries by position: 0 is the width and 4 is its unit.
    QStringList shown;
    for (const char* pszName :
         {"labelWidth", "labelHeight", "labelHorizontalResolution", "labelVerticalResolution", "labelWidthUnit",
          "labelHeightUnit", "labelHorizontalResolutionUnit", "labelVerticalResolutionUnit"})
        shown << Text(pDialog, pszName);
    return shown;
}

// The index is also the number stored for the unit: 0 pixels, 1 inches, 2 millimetres.
const char* const kRadios[] = {"radioButtonPixel", "radioButtonInch", "radioButtonMilimeter"};

void ClickUnit(QDialog* pDialog, int nUnit)
{
    pDialog->findChild<QRadioButton*>(QString::fromLatin1(kRadios[nUnit]))->click();
}

void PressOk(QDialog* pDialog)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

// The resolution is written straight into the header for both directions; 0 makes a page without
// resolution.
ImgPtr Page(int nWidth, int nHeight, int nPerMetre)
{
    ImgPtr pPage = ImageBuilder(nWidth, nHeight, kImgBlackWhite).Block(10, 10, 50, 20, 1).Build();
    pPage->info->biXPelsPerMeter = nPerMetre;
    pPage->info->biYPelsPerMeter = nPerMetre;
    return pPage;
}

TEST_F(ImageInfoDlgFixture, EachUnitShowsTheSizeAndResolutionAtOnce)
{
    struct Case
    {
        int nPerMetre;
        QStringList units[3];
    };
    // At 11811 pixels per metre, 2409 pixels are 2409 / 300 = 8.03 inches, shown as 8.0, and 2409
    // / 11.811 = 203.96 mm, shown as 204. The resolution per millimetre, 11.811, is shown as 12.
    const Case cases[] = {
        {11811,
         {{"2409", "813", "300", "300", "pixels", "pixels", "dpi", "dpi"},
          {"8.0", "2.7", "300", "300", "inches", "inches", "dpi", "dpi"},
          {"204", "69", "12", "12", "mm", "mm", "dpmm", "dpmm"}}},
        // A page without resolution has no length either.
        {0,
         {{"2409", "813", "0", "0", "pixels", "pixels", "dpi", "dpi"},
          {"0.0", "0.0", "0", "0", "inches", "inches", "dpi", "dpi"},
          {"0", "0", "0", "0", "mm", "mm", "dpmm", "dpmm"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPerMetre);
        ImgPtr pPage = Page(2409, 813, c.nPerMetre);
        CImageInfoDlg dialog;
        dialog.SetImg(pPage.get());
        dialog.SetInfo(CString("/Users/me/scans/Chorale.tif"), 1);
        QStringList file;
        QStringList shown[3];
        ModalDriver driver({[&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), "Image Info");
            for (const char* pszName : {"labelTitle", "labelPage", "labelType", "labelFolder", "labelBitsPerPixel"})
                file << Text(pDialog, pszName);
            shown[0] = Numbers(pDialog);
            for (int nUnit : {1, 2}) {
                ClickUnit(pDialog, nUnit);
                shown[nUnit] = Numbers(pDialog);
            }
            // OK stores the unit, so the form goes back to pixels first; otherwise the next case
            // would open in millimetres and its first reading would be wrong.
            ClickUnit(pDialog, 0);
            PressOk(pDialog);
        }});
        EXPECT_EQ(dialog.DoModal(), CDialog::kIdOk);
        EXPECT_EQ(file, (QStringList{"Chorale", "1", "TIF", "/Users/me/scans", "1"}));
        for (int nUnit = 0; nUnit < 3; ++nUnit)
            EXPECT_EQ(shown[nUnit], c.units[nUnit]) << nUnit;
    }
}

TEST_F(ImageInfoDlgFixture, TheUnitIsRememberedOnlyAfterOk)
{
    ImgPtr pPage = Page(300, 300, 11811);
    struct Run
    {
        int nClick;
        bool bOk;
        int nOpenedIn;
        int nStored;
    };
    // An unknown stored unit opens in pixels.
    const Run runs[] = {{1, false, 0, 0}, {2, true, 0, 2}, {0, false, 2, 2}, {1, true, 2, 1}};
    // Each run starts from what the one before stored. Closing after inches leaves 0; OK on
    // millimetres stores 2; the third run opens in 2 and closing keeps it; the fourth opens in 2
    // and stores 1.
    for (const Run& run : runs) {
        CImageInfoDlg dialog;
        dialog.SetImg(pPage.get());
        // With -1 as the start, a form with no radio button checked fails the comparison.
        int nOpenedIn = -1;
        ModalDriver driver({[&](QDialog* pDialog) {
            for (int nUnit = 0; nUnit < 3; ++nUnit)
                if (pDialog->findChild<QRadioButton*>(QString::fromLatin1(kRadios[nUnit]))->isChecked())
                    nOpenedIn = nUnit;
            ClickUnit(pDialog, run.nClick);
            if (run.bOk)
                PressOk(pDialog);
            else
                pDialog->close();
        }});
        dialog.DoModal();
        EXPECT_EQ(nOpenedIn, run.nOpenedIn) << run.nClick;
        EXPECT_EQ(StoredUnit(), run.nStored) << run.nClick;
    }
    // 7 lies outside the three units 0 to 2; the form must still open, with the width in pixels.
    CGProperties::getInstance().m_pApp->SetHiddenPropertyValue_int(CImageInfoDlg::kPropUnit, 7);
    CImageInfoDlg dialog;
    dialog.SetImg(pPage.get());
    QStringList shown;
    ModalDriver driver({[&](QDialog* pDialog) {
        shown = Numbers(pDialog);
        pDialog->close();
    }});
    dialog.DoModal();
    // mid() gives a list of at most one entry, so a list that is too short fails the comparison
    // instead of being read past its end.
    EXPECT_EQ(shown.mid(0, 1), QStringList{"300"});
    EXPECT_EQ(shown.mid(4, 1), QStringList{"pixels"});
}

// The facade's information: the path's folder and title, or the current-file text for both.
TEST_F(ImageInfoDlgFixture, TheFacadesImageIsShownWithItsPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("scan.tif");
    ASSERT_EQ(SaveImageAs(QFile::encodeName(path).constData(), Page(200, 100, 11811), kSaveTiffGroup4), 0);
    CGear gear;
    // No image is loaded yet, so the call gives 0; no driver is set up because no dialog is
    // expected.
    EXPECT_EQ(gear.ImageInfo("/a/b.tif", 3), 0);
    ASSERT_EQ(gear.LoadImage(QFile::encodeName(path).constData(), 1, 0), 0);
    // The presenter is a global hook, so the previous one is kept and put back at the end of the
    // test.
    const GearImageInfoPresenter previous = SetGearImageInfoPresenter(&CImageInfoDlg::ShowGearInfo);
    struct Case
    {
        const char* pszPath;
        QStringList file;
    };
    // Only a path with a folder before the name is split. "/Prelude" and "Prelude.tif" have none,
    // so title and folder both read "Current" and the type stays empty, even where the path has an
    // extension.
    const Case cases[] = {
        {"/scans/Prelude.tiff", {"Prelude", "4", "TIFF", "/scans", "1", "200"}},
        {"/Prelude", {"Current", "4", "", "Current", "1", "200"}},
        {"Prelude.tif", {"Current", "4", "", "Current", "1", "200"}},
    };
    for (const Case& c : cases) {
        QStringList file;
        ModalDriver driver({[&](QDialog* pDialog) {
            for (const char* pszName :
                 {"labelTitle", "labelPage", "labelType", "labelFolder", "labelBitsPerPixel", "labelWidth"})
                file << Text(pDialog, pszName);
            PressOk(pDialog);
        }});
        EXPECT_EQ(gear.ImageInfo(c.pszPath, 4), 1);
        EXPECT_EQ(file, c.file) << c.pszPath;
    }
    SetGearImageInfoPresenter(previous);
}

// A grey page's own depth beside its picture in black and white: the ink of its dark block.
TEST_F(ImageInfoDlgFixture, AGreyPageShowsItsDepthBesideItsBlackAndWhitePicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("grey.tif");
    // The left half of the page, 60 of 120 columns, is filled with grey 20, and the rest is left
    // as background.
    ASSERT_EQ(SaveImageAs(QFile::encodeName(path).constData(),
                          ImageBuilder(120, 160, kImgGrey).Block(0, 0, 60, 160, 20).Dpi(300, 300).Build(),
                          kSaveTiffLzw),
              0);
    QString strBits;
    QImage picture;
    ModalDriver driver({[&](QDialog* pDialog) {
        strBits = Text(pDialog, "labelBitsPerPixel");
        picture = pDialog->findChild<QWidget*>(QStringLiteral("framePreview"))->grab().toImage();
        PressOk(pDialog);
    }});
    CImageInfoDlg::ShowImageInfo(CString(path), 0);
    // ShowImageInfo is called without looking at a result, so this is the proof that the dialog
    // opened and its step ran.
    EXPECT_EQ(driver.StepsRun(), 1);
    EXPECT_EQ(strBits, "8");
    ASSERT_FALSE(picture.isNull());
    int nBlack = 0;
    int nWhite = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The limits leave out the block's own grey: 20 is not below 20, so a preview drawn in
            // grey would count no black there. Only a picture turned into black and white passes.
            const int nGrey = qGray(picture.pixel(x, y));
            nBlack += nGrey < 20 ? 1 : 0;
            nWhite += nGrey > 235 ? 1 : 0;
        }
    EXPECT_GT(nBlack, 1000);
    EXPECT_GT(nWhite, 1000);
}

} // namespace
} // namespace vq::test
