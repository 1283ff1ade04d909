// Pictures for review, the light theme above and the dark one below: the instrument templates
// with a row's instrument list open, the Go To dialog on
// "Page" and the three palette value dialogs; the relink dialog over its score window beside
// the question a move with changed checks asks.
//   VQ_SCREENSHOT=/tmp/dialogs.png build/release/Tests/vq_ui_tests
//       --gtest_filter='SystemDialogsScreenshot.TemplatesGoToPalette'
//   VQ_SCREENSHOT=/tmp/relink.png build/release/Tests/vq_ui_tests
//       --gtest_filter='SystemDialogsScreenshot.Relink'
// The System Manager in "Active" with the name editor open and in "Super", and the page after
// the second staff was hidden on the line (the next line keeping its clef and key):
//   VQ_SCREENSHOT=/tmp/system.png build/release/Tests/vq_ui_tests
//       --gtest_filter='SystemDialogsScreenshot.SystemManager'
// The score window with its first line highlighted and spaced, the spacing dialog with the top
// distance editor open on that line, and the bracketing dialog with two staves selected:
//   VQ_SCREENSHOT=/tmp/spacing.png build/release/Tests/vq_ui_tests
//       --gtest_filter='SystemDialogsScreenshot.SpacingAndBracketing'
// The symbol and page property dialogs as a crescendo, a tempo word, an arpeggio, a key of
// three flats, a repeat barline, the empty pages, format score and header commands open them, and
// the expression dialog on a German term:
//   VQ_SCREENSHOT=/tmp/properties.png build/release/Tests/vq_ui_tests
//       --gtest_filter='PropertyDialogsScreenshot.*'
// The note dialog for a quarter note and for a rest, the metronome mark, trill, time signature
// and tuplet dialogs:
//   VQ_SCREENSHOT=/tmp/symbols.png build/release/Tests/vq_ui_tests
//       --gtest_filter='SymbolDialogsScreenshot.*'

#include "Support/ModalDriver.h"
#include "Support/ScopedTheme.h"
#include "Support/Screenshot.h"
#include "UI/Dialogs/Score/AddEmptyPagesDlg.h"
#include "UI/Dialogs/Score/FirstPageDlg.h"
#include "UI/Dialogs/Score/FormatScoreDlg.h"
#include "UI/Dialogs/Score/GotoDlg.h"
#include "UI/Dialogs/Symbols/ArpeggioPropDlg.h"
#include "UI/Dialogs/Symbols/BarlinePropertiesDlg.h"
#include "UI/Dialogs/Symbols/DynaChunkPropDlg.h"
#include "UI/Dialogs/Symbols/ExpressionDlg.h"
#include "UI/Dialogs/Symbols/KeySignaturePropertiesDlg.h"
#include "UI/Dialogs/Symbols/StemPropDlg.h"
#include "UI/Dialogs/Symbols/TempoDlg.h"
#include "UI/Dialogs/Symbols/TextStyleDlg.h"
#include "UI/Dialogs/Symbols/TimeSignaturePropertiesDlg.h"
#include "UI/Dialogs/Symbols/TrillPropDlg.h"
#include "UI/Dialogs/Symbols/TupletPropertiesDlg.h"
#include "UI/Palettes/PalCustomRestDlg.h"
#include "UI/Palettes/PalCustomRhytmicGroupDlg.h"
#include "UI/Palettes/PalCustomTimeSignatureDlg.h"
#include "UI/SystemDialogs/EMFSystemDlgFixture.h"
#include "UI/SystemDialogs/InstrumentTemplatesDialog.h"
#include "UI/SystemDialogs/RelinkDlgFixture.h"
#include "UI/SystemDialogs/ZAZSpacingDlgFixture.h"
#include "UI/Themes/DarkTheme.h"
#include "UI/Themes/LightTheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vq::test {
namespace {

QImage Grab(QWidget* pWidget, CTheme& theme)
{
    QPalette palette = pWidget->palette();
    theme.SetColors(palette);
    pWidget->setPalette(palette);
    QCoreApplication::processEvents();
    return pWidget->grab().toImage();
}

// The images in one row on white, 8 px apart.
QImage Row(const std::vector<QImage>& images)
{
    int nWidth = 0;
    int nHeight = 0;
    for (const QImage& image : images) {
        nWidth += image.width() + 8;
        nHeight = qMax(nHeight, image.height());
    }
    QImage row(nWidth, nHeight, QImage::Format_RGB32);
    row.fill(Qt::white);
    QPainter painter(&row);
    int x = 0;
    for (const QImage& image : images) {
        painter.drawImage(x, 0, image);
        x += image.width() + 8;
    }
    return row;
}

// The light picture above the dark one, 8 px apart.
QImage Stacked(const QImage& light, const QImage& dark)
{
    QImage both(qMax(light.width(), dark.width()), light.height() + dark.height() + 8, QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, light);
        painter.drawImage(0, light.height() + 8, dark);
    }
    return both;
}

QImage Shoot(std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    std::vector<QImage> images;
    {
        // The built-in template with the instrument list open on the second voice.
        CInstrumentTemplatesDialog templates;
        ModalDriver driver({[&](QDialog* pDialog) {
            auto* pList = pDialog->findChild<QListWidget*>(QStringLiteral("listWidget"));
            const QPoint row = pList->viewport()->mapTo(pDialog, pList->visualItemRect(pList->item(1)).center());
            const int x =
                pDialog->findChild<QLabel*>(QStringLiteral("labelInstrument"))->mapTo(pDialog, QPoint(8, 0)).x();
            QTest::mouseClick(pDialog->windowHandle(), Qt::LeftButton, {}, QPoint(x, row.y()));
            images.push_back(Grab(pDialog, *theme));
            QTest::keyClick(pDialog, Qt::Key_Escape);
            QTest::keyClick(pDialog, Qt::Key_Escape);
        }});
        templates.DoModal();
    }
    const EnumGoTo kindBefore = CGotoDlg::m_enGoTo;
    CGotoDlg::m_enGoTo = kGoToPage;
    CGotoDlg goTo;
    goTo.m_nMaximum[kGoToPage] = 5;
    goTo.m_nCurrent[kGoToPage] = 3;
    ModalDriver driver({[&](QDialog* pDialog) {
        images.push_back(Grab(pDialog, *theme));
        pDialog->reject();
    }});
    goTo.DoModal();
    CGotoDlg::m_enGoTo = kindBefore;

    CPalCustomRestDlg rest;
    CPalCustomTimeSignatureDlg time;
    CPalCustomRhytmicGroupDlg group;
    rest.m_nCount = 12;
    time.m_nNumerator = 6;
    time.m_nDenominator = 8;
    group.m_nDivisions = 5;
    group.m_nValue = 4;
    rest.Show(true);
    time.Show(true);
    group.Show(true);
    for (CDialog* pDialog : std::initializer_list<CDialog*>{&rest, &time, &group}) {
        images.push_back(Grab(pDialog->m_hWnd, *theme));
        pDialog->DestroyWindow();
    }
    return Row(images);
}

TEST(SystemDialogsScreenshot, TemplatesGoToPalette)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const QImage light = Shoot(std::make_unique<CLightTheme>());
    const QImage dark = Shoot(std::make_unique<CDarkTheme>());
    EXPECT_TRUE(Stacked(light, dark).save(strPath, "PNG")) << strPath.toStdString();
}

// The relink fixture run by hand, so that the picture's test shares its suite with the one
// above.
class RelinkPicture : public RelinkFixture
{
public:
    void TestBody() override {}

    QImage Shoot(std::unique_ptr<CTheme> pTheme)
    {
        SetUp();
        ScopedTheme theme(std::move(pTheme));
        QWidget& window = *m_mdi.Main().m_hWnd;
        window.resize(1000, 700);
        QImage dialog;
        QImage question;
        QImage scene;
        ModalDriver driver({[&](QDialog* pDialog) {
                                dialog = vq::test::Grab(pDialog, *theme);
                                scene = vq::test::Grab(&window, *theme);
                                ClickCheck(pDialog, 1);
                                // The question runs its own loop; the move starts from the dialog's.
                                QTimer::singleShot(0, pDialog,
                                                   [pDialog] { Press(pDialog, CEMFPrevNextDialog::kIdNextSystem); });
                            },
                            [&](QDialog* pBox) {
                                question = vq::test::Grab(pBox, *theme);
                                if (auto* pMessage = qobject_cast<QMessageBox*>(pBox)) {
                                    for (QAbstractButton* pButton : pMessage->buttons())
                                        if (pButton->text() == QStringLiteral("Cancel"))
                                            pButton->click();
                                }
                            },
                            [&](QDialog* pDialog) { Cancel(pDialog); }});
        m_pView->OnRelink();
        EXPECT_EQ(driver.StepsRun(), 3);
        {
            QPainter painter(&scene);
            painter.drawImage((scene.width() - dialog.width()) / 2, (scene.height() - dialog.height()) / 2, dialog);
        }
        TearDown();
        return Row({scene, question});
    }
};

// A picture made by a fixture run by hand, in the light theme above the dark one.
template <class Picture>
void ShootLightAndDark()
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    QImage light;
    QImage dark;
    {
        Picture picture;
        light = picture.Shoot(std::make_unique<CLightTheme>());
    }
    {
        Picture picture;
        dark = picture.Shoot(std::make_unique<CDarkTheme>());
    }
    EXPECT_TRUE(Stacked(light, dark).save(strPath, "PNG")) << strPath.toStdString();
}

TEST(SystemDialogsScreenshot, Relink)
{
    ShootLightAndDark<RelinkPicture>();
}

class SystemManagerPicture : public SystemManagerDialog
{
public:
    void TestBody() override {}

    QImage Shoot(std::unique_ptr<CTheme> pTheme)
    {
        SetUp();
        ScopedTheme theme(std::move(pTheme));
        QWidget& window = *m_mdi.Main().m_hWnd;
        window.resize(1000, 760);
        QImage active;
        QImage super;
        QImage page;
        Run({[&](QDialog* pDialog) {
            ClickCell(pDialog, 1, "labelPartName");
            active = vq::test::Grab(pDialog, *theme);
            Cancel(pDialog);
            Choose(pDialog, CEMFSystemDlg::kIdControllingSystem, 1);
            List(pDialog)->setCurrentRow(2);
            super = vq::test::Grab(pDialog, *theme);
            Choose(pDialog, CEMFSystemDlg::kIdControllingSystem, 0);
            ClickCheck(pDialog, 1);
            Choose(pDialog, CEMFSystemDlg::kIdApplyTo, 0);
            Box(pDialog, CEMFSystemDlg::kIdApplyVisibility);
            Ok(pDialog);
        }});
        page = vq::test::Grab(&window, *theme);
        TearDown();
        return Row({Row({active, super}), page});
    }
};

TEST(SystemDialogsScreenshot, SystemManager)
{
    ShootLightAndDark<SystemManagerPicture>();
}

class SpacingPicture : public SpacingFixture
{
public:
    void TestBody() override {}

    QImage Shoot(std::unique_ptr<CTheme> pTheme)
    {
        SetUp();
        ScopedTheme theme(std::move(pTheme));
        QWidget& window = *m_mdi.Main().m_hWnd;
        window.resize(900, 700);
        QImage scene;
        QImage spacing;
        QImage bracketing;
        RunSpacing({[&](QDialog* pDialog) {
            TypeInCell(pDialog, 0, 3, "12.5");
            spacing = vq::test::Grab(pDialog, *theme);
            scene = vq::test::Grab(&window, *theme);
            Cancel(pDialog);
        }});
        ModalDriver driver({[&](QDialog* pDialog) {
            QListWidget* pList = pDialog->findChild<QListWidget*>("listWidget");
            QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(0)).center());
            QTest::mouseClick(pList->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              pList->visualItemRect(pList->item(1)).center());
            bracketing = vq::test::Grab(pDialog, *theme);
            Cancel(pDialog);
        }});
        m_pView->OnBracket();
        EXPECT_EQ(driver.StepsRun(), 1);
        TearDown();
        return Row({scene, spacing, bracketing});
    }
};

TEST(SystemDialogsScreenshot, SpacingAndBracketing)
{
    ShootLightAndDark<SpacingPicture>();
}

// The dialog grabbed as it shows, then cancelled.
QImage ShootDialog(CDialog& dialog, CTheme& theme)
{
    QImage image;
    ModalDriver driver({[&](QDialog* pDialog) {
        image = Grab(pDialog, theme);
        pDialog->reject();
    }});
    dialog.DoModal();
    return image;
}

// Each dialog grabbed as it shows, then cancelled.
QImage ShootPropertyDialogs(std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    std::vector<QImage> images;
    const auto shoot = [&](CDialog& dialog) { images.push_back(ShootDialog(dialog, *theme)); };
    CDynaChunkPropDlg crescendo;
    crescendo.m_strTitle = CString::LoadString_(61453);
    crescendo.m_strStartCaption = CString::LoadString_(61448);
    crescendo.m_strEndCaption = CString::LoadString_(61449);
    crescendo.m_strApplyToAllText = CString::LoadString_(61451);
    crescendo.m_nRangeMin = 10;
    crescendo.m_nRangeMax = 200;
    crescendo.m_nStartValue = 70;
    crescendo.m_nEndValue = 130;
    crescendo.m_bShowPercentSigns = true;
    crescendo.m_bShowUncommonName = true;
    crescendo.m_strUncommonName = CString("cresc.");
    shoot(crescendo);
    CDynaChunkPropDlg tempo;
    tempo.m_strTitle = CString::LoadString_(61456);
    tempo.m_strEndCaption = CString::LoadString_(61455);
    tempo.m_strApplyToAllText = CString::LoadString_(61458);
    tempo.m_strNoneText = CString::LoadString_(63508);
    tempo.m_nRangeMin = 20;
    tempo.m_nRangeMax = 400;
    tempo.m_nEndValue = 120;
    tempo.m_bHideStart = true;
    tempo.m_bHideNone = false;
    tempo.m_nNone = 1;
    tempo.m_nApplyToAll = 1;
    tempo.m_bShowUncommonName = true;
    shoot(tempo);
    CArpeggioPropDlg arpeggio;
    arpeggio.SetValue(64);
    shoot(arpeggio);
    CKeySignaturePropertiesDlg key;
    key.m_nKeyIndex = 4;
    shoot(key);
    CBarlinePropertiesDlg barline;
    barline.m_nEnableRepeat = 1;
    barline.m_nRepeatIndex = 1;
    barline.m_nEnableSplit = 0;
    shoot(barline);
    CAddEmptyPagesDlg pages;
    pages.m_nSystems = 5;
    pages.m_nMeasuresPerSystem = 4;
    shoot(pages);
    CFormatScoreDlg format;
    format.m_nMeasuresPerSystem = 4;
    format.m_nSetupSpacing = 1;
    format.m_dIndent = 0.5;
    format.m_dOverStaff = 0.25;
    format.m_dBelowStaff = 0.25;
    format.m_dBetweenSystems = 0.75;
    format.m_strUnit = CString("inches");
    shoot(format);
    CFirstPageDlg header;
    header.m_strTitle = CString("Duo in G");
    header.m_strComposer = CString("J. S. Bach");
    header.m_strPartName = CString("Duo");
    header.m_nShowTitle = 1;
    header.m_nShowComposer = 1;
    shoot(header);
    CExpressionDlg expression;
    expression.m_strText = CString("ausdrucksvoll");
    shoot(expression);
    CExpressionDlg::m_nLanguage = CExpressionList::kItalian;
    return Row({Row({images[0], images[1], images[6]}), Row({images[2], images[3], images[4], images[5]}),
                Row({images[7], images[8]})});
}

// Each symbol dialog grabbed as it shows, then cancelled.
QImage ShootSymbolDialogs(std::unique_ptr<CTheme> pTheme)
{
    ScopedTheme theme(std::move(pTheme));
    std::vector<QImage> images;
    const auto shoot = [&](CDialog& dialog) { images.push_back(ShootDialog(dialog, *theme)); };
    CStemPropDlg note;
    note.bNoteheadOffered = true;
    note.nDurationIndex = 3;
    note.nNotehead = 3;
    note.aParam = {50, 30, 50, 15};
    shoot(note);
    CStemPropDlg rest;
    rest.bRest = true;
    rest.nDurationIndex = 3;
    rest.aParam = {50, 30, 50, 15};
    shoot(rest);
    CTempoDlg tempo;
    tempo.nDots = 1;
    tempo.nBPM = 96;
    shoot(tempo);
    CTrillPropDlg trill;
    trill.nLevel = 12;
    trill.bApplyToAll = true;
    shoot(trill);
    CTimeSignaturePropertiesDlg time;
    time.nNumerator = 6;
    time.nDenominator = 8;
    shoot(time);
    CTupletPropertiesDlg tuplet;
    tuplet.bOneNumber = true;
    tuplet.nSymbolScope = 1;
    shoot(tuplet);
    // The score's styles with the library pane, the title style chosen.
    CETextStyleMgr styles;
    CTextStyleDlg textStyles(styles, 2, true);
    shoot(textStyles);
    return Row({Row({images[0], images[1], images[6]}), Row({images[2], images[3], images[4], images[5]})});
}

TEST(SymbolDialogsScreenshot, NoteTempoTrillTimeAndTuplet)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const QImage light = ShootSymbolDialogs(std::make_unique<CLightTheme>());
    const QImage dark = ShootSymbolDialogs(std::make_unique<CDarkTheme>());
    EXPECT_TRUE(Stacked(light, dark).save(strPath, "PNG")) << strPath.toStdString();
}

TEST(PropertyDialogsScreenshot, SymbolAndPageDialogs)
{
    const QString strPath = ScreenshotPath();
    if (strPath.isEmpty())
        GTEST_SKIP() << "set VQ_SCREENSHOT=<file.png> to take the picture";
    const QImage light = ShootPropertyDialogs(std::make_unique<CLightTheme>());
    const QImage dark = ShootPropertyDialogs(std::make_unique<CDarkTheme>());
    EXPECT_TRUE(Stacked(light, dark).save(strPath, "PNG")) << strPath.toStdString();
}

} // namespace
} // namespace vq::test
