// The association dialog through its real widgets: the rows of one part and of several, files
// loaded through the file chooser, image pages tied to rows and the selections that follow,
// the preview and its check box, clearing every tie, and the image list the caller reads.

#include "UI/Dialogs/Images/AssociateDlg.h"

#include "ImageEditor/MultiPageFiles.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Support/ImageBuilder.h"
#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"
#include "Support/ProgramSettings.h"
#include "Support/ScriptedMessageBoxResponder.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

namespace vq::test {
namespace {

// The fixture writes a three-page TIFF and a one-page BMP into a temporary folder and answers the
// file chooser from m_chosen, so a test picks its files by filling that list before the load
// button is clicked. Run seeds the dialog's image list with untied rows and plays one step on the
// live form. There pushButton1 loads files, pushButton2 ties the current list entry to the
// selected row and pushButton3 clears the ties. Steps copy what the widgets show into locals that
// are compared after the dialog has closed, while m_imageList stays readable in the dialog object.
class AssociateDlgFixture : public ProfileFixture
{
protected:
    void SetUp() override
    {
        // The profile comes up before the program settings are made, and TearDown takes them down
        // in the reverse order.
        ProfileFixture::SetUp();
        m_pSettings = std::make_unique<ProgramSettings>();
        std::vector<ImgPtr> pages;
        // Each page has its staff at another height, 100, 140 and 180, so the three pages of the
        // scan differ.
        for (int i = 0; i < 3; ++i)
            pages.push_back(ImageBuilder(600, 800, kImgBlackWhite).StaffLines(100 + 40 * i, 12, 2, 1).Build());
        ASSERT_EQ(SaveImagesAs(QFile::encodeName(Scan()).constData(), std::move(pages), kSaveTiffGroup4), 0);
        ASSERT_EQ(SaveImageAs(QFile::encodeName(One()).constData(),
                              ImageBuilder(300, 400, kImgBlackWhite).Block(20, 20, 50, 50, 1).Build(), kSaveBmp),
                  0);
        // The responder is shared by the whole process and this one captures the fixture, so the
        // previous one is kept and put back in TearDown. It reads m_chosen when the chooser runs,
        // not when it is installed.
        m_previous = VQQtFileDialog::SetResponder([this](const VQQtFileDialog::Request& request) {
            ++m_nChooserRuns;
            EXPECT_EQ(request.kind, VQQtFileDialog::Request::kOpenMany);
            return VQQtFileDialog::Answer{m_chosen, QString()};
        });
    }
    void TearDown() override
    {
        VQQtFileDialog::SetResponder(m_previous);
        m_pSettings.reset();
        ProfileFixture::TearDown();
    }
    QString Scan() const { return m_dir.filePath("scan.tif"); }
    QString One() const { return m_dir.filePath("one.bmp"); }

    // Runs the dialog over the rows (part, score page) with the steps on its form.
    int Run(CAssociateDlg& dialog, const std::vector<std::pair<int, int>>& rows, int nParts,
            std::function<void(QDialog*)> steps)
    {
        // An empty name with image page 0 and page count 0 is a row without a tie. Part and score
        // page count from zero, so {1, 0} is the first page of the second part.
        for (const auto& [nPart, nPage] : rows)
            dialog.m_imageList.AddItem(CString(), 0, 0, nPart, nPage);
        dialog.m_nParts = nParts;
        // DoModal returns only when the dialog is closed, so the steps must end with a button
        // press.
        ModalDriver driver({std::move(steps)});
        const int nResult = dialog.DoModal();
        // Without this check a dialog that closed before its step ran could pass unnoticed.
        EXPECT_EQ(driver.StepsRun(), 1);
        return nResult;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramSettings> m_pSettings;
    VQQtFileDialog::Responder m_previous;
    QStringList m_chosen;
    int m_nChooserRuns = 0;
};

QTableWidget* Table(QDialog* pDialog)
{
    return pDialog->findChild<QTableWidget*>(QStringLiteral("tableWidget1"));
}

QListWidget* List(QDialog* pDialog)
{
    return pDialog->findChild<QListWidget*>(QStringLiteral("listWidget1"));
}

// The click is delivered synchronously, so its effect on the table, the list and the preview can
// be read on the next line of a step.
void Click(QDialog* pDialog, const char* pszName)
{
    pDialog->findChild<QAbstractButton*>(QString::fromLatin1(pszName))->click();
}

void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
}

// A cell without an item gives an empty string, so the result has one entry for each table row and
// can be compared with a full list. Column 0 holds the row labels, column 1 the tied images.
QStringList Column(QDialog* pDialog, int nColumn)
{
    QStringList texts;
    QTableWidget* pTable = Table(pDialog);
    for (int nRow = 0; nRow < pTable->rowCount(); ++nRow) {
        const QTableWidgetItem* pItem = pTable->item(nRow, nColumn);
        texts << (pItem != nullptr ? pItem->text() : QString());
    }
    return texts;
}

QStringList Entries(QDialog* pDialog)
{
    QStringList texts;
    for (int i = 0; i < List(pDialog)->count(); ++i)
        texts << List(pDialog)->item(i)->text();
    return texts;
}

// Qt reports a row here only when all its columns are selected; the list is empty when no row is.
QList<int> SelectedRows(QDialog* pDialog)
{
    QList<int> rows;
    for (const QModelIndex& index : Table(pDialog)->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

TEST_F(AssociateDlgFixture, RowsAreLabelledByPageOrByPartAndPage)
{
    struct Case
    {
        int nParts;
        std::vector<std::pair<int, int>> rows;
        QStringList labels;
    };
    // Labels count from one, and the part is named only when there are several: row {0, 1} reads
    // "page 2" in the first case and "part 1, page 2" in the second.
    const Case cases[] = {
        {1, {{0, 0}, {0, 1}, {0, 2}}, {"page 1", "page 2", "page 3"}},
        {2, {{0, 0}, {0, 1}, {1, 0}}, {"part 1, page 1", "part 1, page 2", "part 2, page 1"}},
    };
    for (const Case& c : cases) {
        CAssociateDlg dialog;
        QStringList labels;
        QList<int> selected;
        Run(dialog, c.rows, c.nParts, [&](QDialog* pDialog) {
            EXPECT_EQ(pDialog->windowTitle(), "Associate Image Files");
            labels = Column(pDialog, 0);
            selected = SelectedRows(pDialog);
            Press(pDialog, QDialogButtonBox::Cancel);
        });
        EXPECT_EQ(labels, c.labels);
        // The first row is selected as soon as the dialog opens, so an image can be tied without
        // choosing a row first.
        EXPECT_EQ(selected, QList<int>{0});
    }
}

TEST_F(AssociateDlgFixture, LoadedPagesAreTiedRowByRowAndTheSelectionsMoveOn)
{
    // The third file is never written. The load should therefore give 3 + 1 + 0 = 4 entries and
    // one message, and the missing file must not stop the others.
    m_chosen = {Scan(), One(), m_dir.filePath("missing.tif")};
    ScriptedMessageBoxResponder boxes;
    CAssociateDlg dialog;
    QStringList loaded;
    // These locals start with values the checks below reject; -2 also differs from the -1 that Qt
    // gives for no current entry.
    int nSelectedEntry = -2;
    bool bPreviewAfterLoad = false;
    QStringList cells;
    QList<int> selectedAfterFirst;
    QList<int> selectedAfterLast;
    QStringList left;
    bool bPreviewAtEnd = true;
    const int nResult = Run(dialog, {{0, 0}, {0, 1}}, 1, [&](QDialog* pDialog) {
        Click(pDialog, "pushButton1");
        loaded = Entries(pDialog);
        nSelectedEntry = List(pDialog)->currentRow();
        bPreviewAfterLoad = dialog.m_preview.HasBitmap();
        // Row 0 takes "p. 1"; the next row and the next entry are offered.
        Click(pDialog, "pushButton2");
        // The tied entry has left the list, which now holds "p. 2", "p. 3" and "one.bmp", with "p.
        // 2" current.
        selectedAfterFirst = SelectedRows(pDialog);
        // The second page tied to the first row again replaces the first page there.
        Table(pDialog)->selectRow(0);
        // Row 0 now has "p. 2". The replaced "p. 1" does not go back into the list, which is left
        // with "p. 3" and "one.bmp".
        Click(pDialog, "pushButton2");
        // The last row takes "one.bmp", then "p. 3", the last entry, in its place.
        List(pDialog)->setCurrentRow(1);
        Table(pDialog)->selectRow(1);
        Click(pDialog, "pushButton2");
        // There is no row after the last one to move on to, so the selection becomes empty and row
        // 1 has to be selected again before the next tie.
        selectedAfterLast = SelectedRows(pDialog);
        List(pDialog)->setCurrentRow(0);
        Table(pDialog)->selectRow(1);
        Click(pDialog, "pushButton2");
        left = Entries(pDialog);
        // The fourth tie used up the last entry, and with an empty list the preview has nothing to
        // show.
        bPreviewAtEnd = dialog.m_preview.HasBitmap();
        cells = Column(pDialog, 1);
        Press(pDialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(nResult, CDialog::kIdOk);
    EXPECT_EQ(m_nChooserRuns, 1);
    EXPECT_EQ(loaded, (QStringList{"scan.tif, p. 1", "scan.tif, p. 2", "scan.tif, p. 3", "one.bmp"}));
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "the missing file is told";
    EXPECT_EQ(boxes.Boxes()[0].text, "Cannot open image file.");
    EXPECT_EQ(nSelectedEntry, 0);
    EXPECT_TRUE(bPreviewAfterLoad);
    EXPECT_EQ(selectedAfterFirst, QList<int>{1});
    EXPECT_TRUE(selectedAfterLast.isEmpty());
    EXPECT_TRUE(left.isEmpty());
    EXPECT_FALSE(bPreviewAtEnd);
    EXPECT_EQ(cells, (QStringList{"scan.tif, p. 2", "scan.tif, p. 3"}));
    // The caller's rows: the tie and the page count of each file.
    std::vector<std::tuple<QString, int, int>> rows;
    // GetNext returns the item at pos and moves pos on; it becomes null after the tail, which ends
    // the loop.
    for (POSITION pos = dialog.m_imageList.GetHeadPosition(); pos != nullptr;) {
        const CImgItem* pItem = dialog.m_imageList.GetNext(pos);
        rows.emplace_back(QString(pItem->m_strFileName), pItem->m_nImagePage, pItem->m_nPageCount);
    }
    // Image pages count from one, unlike the score pages of the rows. The page count is that of
    // the whole file, so both rows carry 3.
    EXPECT_EQ(rows, (std::vector<std::tuple<QString, int, int>>{{Scan(), 2, 3}, {Scan(), 3, 3}}));
    // The file's name is found whatever its case.
    EXPECT_EQ(dialog.m_imageList.FindItem(CString(Scan().toUpper()), 3), dialog.m_imageList.GetTail());
    EXPECT_EQ(dialog.m_imageList.FindItem(CString(Scan()), 2), dialog.m_imageList.GetHead());
    // "p. 1" was tied first and then replaced, so no row holds it any more and the search gives
    // null.
    EXPECT_EQ(dialog.m_imageList.FindItem(CString(Scan()), 1), nullptr);
}

// Colour and 4-bit BMP pages are offered like any other; a file that is no image is told.
TEST_F(AssociateDlgFixture, ColourPagesLoadAndAFileThatIsNoImageIsTold)
{
    const QString colour = m_dir.filePath("colour.bmp");
    ASSERT_EQ(SaveImageAs(QFile::encodeName(colour).constData(),
                          ImageBuilder(60, 40, kImgRgb).Noise(3, 0xFFFFFF).Build(), kSaveBmp),
              0);
    const QString text = m_dir.filePath("notes.tif");
    {
        // The inner block closes the file, so its text is on disk before the dialog tries to read
        // it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no image here");
    }
    m_chosen = {colour, text};
    ScriptedMessageBoxResponder boxes;
    CAssociateDlg dialog;
    QStringList loaded;
    Run(dialog, {{0, 0}}, 1, [&](QDialog* pDialog) {
        Click(pDialog, "pushButton1");
        loaded = Entries(pDialog);
        Press(pDialog, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(loaded, QStringList{"colour.bmp"});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The file exists but cannot be read as an image, which gives another message than a path that
    // cannot be opened.
    EXPECT_EQ(boxes.Boxes()[0].text, "Image loading error.");
}

TEST_F(AssociateDlgFixture, ThePreviewFollowsItsCheckBoxWhichIsRememberedOnOk)
{
    m_chosen = {Scan()};
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    struct Case
    {
        QDialogButtonBox::StandardButton button;
        bool bStored;
    };
    // The order of the cases matters because both use the same settings. Cancel comes first and
    // must leave the stored value true, so the second dialog opens checked again; only then does
    // OK store false.
    for (const Case& c : {Case{QDialogButtonBox::Cancel, true}, Case{QDialogButtonBox::Ok, false}}) {
        CAssociateDlg dialog;
        bool bChecked = false;
        bool bShown = false;
        bool bShownUnchecked = true;
        bool bShownAgain = false;
        Run(dialog, {{0, 0}}, 1, [&](QDialog* pDialog) {
            auto* pBox = pDialog->findChild<QCheckBox*>(QStringLiteral("checkBox1"));
            bChecked = pBox->isChecked();
            Click(pDialog, "pushButton1");
            bShown = dialog.m_preview.HasBitmap();
            // Three clicks turn the box off, on and off again, so both cases end unchecked and
            // differ only in the button that closes the dialog.
            pBox->click();
            // Choosing another entry while the box is off must not bring the picture back.
            List(pDialog)->setCurrentRow(2);
            bShownUnchecked = dialog.m_preview.HasBitmap();
            pBox->click();
            bShownAgain = dialog.m_preview.HasBitmap();
            pBox->click();
            Press(pDialog, c.button);
        });
        EXPECT_TRUE(bChecked);
        EXPECT_TRUE(bShown);
        EXPECT_FALSE(bShownUnchecked);
        EXPECT_TRUE(bShownAgain);
        EXPECT_EQ(pSettings->GetHiddenPropertyValue_bool(CAssociateDlg::kPropPreview), c.bStored);
    }
}

// Rows tied before: a file that read shows its page, one that did not (count -1) shows nothing
// and keeps its count; clearing empties every image cell and keeps the counts.
TEST_F(AssociateDlgFixture, ClearingEmptiesTheCellsAndKeepsThePageCounts)
{
    CAssociateDlg dialog;
    // The arguments are file name, image page, page count, part and score page.
    dialog.m_imageList.AddItem(CString(Scan()), 2, 3, 0, 0);
    dialog.m_imageList.AddItem(CString("/gone/lost.tif"), 1, -1, 0, 1);
    dialog.m_imageList.AddItem(CString(One()), 1, 1, 0, 2);
    dialog.m_imageList.AddItem(CString(), 0, 0, 0, 3);
    QStringList before;
    QStringList after;
    // The four rows were added above, so Run gets none to append.
    Run(dialog, {}, 1, [&](QDialog* pDialog) {
        before = Column(pDialog, 1);
        Click(pDialog, "pushButton3");
        after = Column(pDialog, 1);
        Press(pDialog, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(before, (QStringList{"scan.tif, p. 2", "", "one.bmp", ""}));
    EXPECT_EQ(after, (QStringList{"", "", "", ""}));
    std::vector<std::pair<int, int>> rows; // image page, page count
    for (POSITION pos = dialog.m_imageList.GetHeadPosition(); pos != nullptr;) {
        const CImgItem* pItem = dialog.m_imageList.GetNext(pos);
        EXPECT_TRUE(pItem->m_strFileName.IsEmpty());
        rows.emplace_back(pItem->m_nImagePage, pItem->m_nPageCount);
    }
    // Only the name and the image page are reset: the scan goes from {2, 3} to {0, 3}, and the
    // lost file from {1, -1} to {0, -1}, so it is still known as one that could not be read.
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{0, 3}, {0, -1}, {0, 1}, {0, 0}}));
}

} // namespace
} // namespace vq::test
