// The symbol selection window and its pages: where each page's buttons stand in the grid of
// cells, which page a command shows, the look-ups that find nothing, the geometry the window
// keeps across a restart of the program's settings, and a click on a button running its
// palette command as the tool search does.

#include "UI/Palettes/PaletteSelectorDlg.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Pagging/EMFPalettes.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedTheme.h"
#include "Support/ScoreViewCommandFixture.h"
#include "UI/Palettes/VQQtPageWidget.h"
#include "UI/Themes/LightTheme.h"
#include "UI/Tools/VQToolBtn.h"
#include "UI/VelzaQuorn4App.h"

#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vq::test {
namespace {

using Page = CPaletteSelectorDlg::Page;
// This command has a button on more than one page, which the look-up test relies on; the click
// test uses it as well.
constexpr uint32_t kSharp = 16416;

// Where a command's button stands: row, column, row span, column span.
struct Cell
{
    int nRow;
    int nColumn;
    int nRowSpan;
    int nColumnSpan;
    bool operator==(const Cell&) const = default;
};

// Reads the places from the page's grid layout. Items without a tool button are skipped, and the
// result is ordered by command number, not by place.
std::map<int, Cell> Cells(const detail::VQQtPageWidget* pPage)
{
    std::map<int, Cell> cells;
    auto* pGrid = qobject_cast<QGridLayout*>(pPage->GetButtonArea()->layout());
    for (int i = 0; i < pGrid->count(); ++i) {
        const auto* pButton = dynamic_cast<const CVQToolBtn*>(pGrid->itemAt(i)->widget());
        if (pButton == nullptr)
            continue;
        Cell cell{};
        pGrid->getItemPosition(i, &cell.nRow, &cell.nColumn, &cell.nRowSpan, &cell.nColumnSpan);
        cells[pButton->GetID()] = cell;
    }
    return cells;
}

// Buttons per row, for pages whose buttons all take one row.
std::vector<int> RowCounts(const std::map<int, Cell>& cells)
{
    std::vector<int> counts;
    for (const auto& [nID, cell] : cells) {
        // The commands needn't come in the order of their rows, so the vector grows to whichever
        // row turns up; a row passed over counts 0.
        if (static_cast<int>(counts.size()) <= cell.nRow)
            counts.resize(static_cast<size_t>(cell.nRow) + 1);
        ++counts[static_cast<size_t>(cell.nRow)];
    }
    return counts;
}

class PaletteSelectorTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because Restart declares the settings over the store it
        // prepares.
        ProfileFixture::SetUp();
        Restart();
    }
    void TearDown() override
    {
        // The dialog goes while its settings still exist, and the program's pointer is put back
        // before the settings it names are destroyed.
        m_pDialog.reset();
        CGProperties::getInstance().m_pApp = m_pPrevious;
        m_pSettings.reset();
        ProfileFixture::TearDown();
    }
    // The program's settings declared afresh over the same store, as at a start.
    void Restart()
    {
        m_pDialog.reset();
        // Only the first call may remember the previous owner. On a later call the pointer already
        // names this fixture's own settings, which the next statement replaces.
        if (m_pSettings == nullptr)
            m_pPrevious = CGProperties::getInstance().m_pApp;
        m_pSettings = std::make_unique<IPropertiesOwner>();
        CVelzaQuorn4App::DeclareHiddenProperties(*m_pSettings);
        CGProperties::getInstance().m_pApp = m_pSettings.get();
    }
    // The fixture owns the dialog; the reference holds until the next Open, Restart or TearDown.
    CPaletteSelectorDlg& Open()
    {
        m_pDialog = std::make_unique<CPaletteSelectorDlg>(nullptr);
        EXPECT_TRUE(m_pDialog->Create(0xFFFFu, nullptr));
        return *m_pDialog;
    }
    std::vector<uint8_t> Stored() const
    {
        return m_pSettings->GetHiddenPropertyValue_binary(CPaletteSelectorDlg::kPropGeometry);
    }

    // Declared before the dialog, so that it is destroyed after it.
    std::unique_ptr<IPropertiesOwner> m_pSettings;
    IPropertiesOwner* m_pPrevious = nullptr;
    std::unique_ptr<CPaletteSelectorDlg> m_pDialog;
};

TEST_F(PaletteSelectorTest, PagesFillTheirGridsRowByRow)
{
    CPaletteSelectorDlg& dialog = Open();
    // 25 buttons, eight to a row, leave one for the fourth row; the dynamics below are 17, four to
    // a row.
    EXPECT_EQ(RowCounts(Cells(dialog.GetPageWidget(CPaletteSelectorDlg::kNotes))), (std::vector<int>{8, 8, 8, 1}));
    EXPECT_EQ(RowCounts(Cells(dialog.GetPageWidget(CPaletteSelectorDlg::kDynamics))),
              (std::vector<int>{4, 4, 4, 4, 1}));

    const std::map<int, Cell> barlines = Cells(dialog.GetPageWidget(CPaletteSelectorDlg::kBarlinesAndRepeats));
    ASSERT_EQ(barlines.size(), 20u);
    // A tall button in row 0 also fills row 1, which is why the first wide one stands in row 2.
    EXPECT_EQ(barlines.at(16456), (Cell{0, 0, 2, 1})) << "tall: two rows";
    EXPECT_EQ(barlines.at(16469), (Cell{0, 7, 2, 1}));
    EXPECT_EQ(barlines.at(16473), (Cell{2, 0, 1, 2})) << "wide: two columns, below the tall row";
    EXPECT_EQ(barlines.at(16462), (Cell{3, 0, 1, 2}));
    EXPECT_EQ(barlines.at(16472), (Cell{4, 6, 1, 2}));

    const std::map<int, Cell> keys = Cells(dialog.GetPageWidget(CPaletteSelectorDlg::kKeySignatures));
    ASSERT_EQ(keys.size(), 15u);
    // For 1, command 16483 takes rows 0 and 1 of column 1, and command 16490 takes rows 2 and 3
    // below it. With 16482 in column 0 that makes the 15 keys.
    for (int nAccidentals = 1; nAccidentals <= 7; ++nAccidentals) {
        SCOPED_TRACE(nAccidentals);
        // The key of as many flats stands below the key of as many sharps.
        EXPECT_EQ(keys.at(16482 + nAccidentals), (Cell{0, nAccidentals, 2, 1}));
        EXPECT_EQ(keys.at(16489 + nAccidentals), (Cell{2, nAccidentals, 2, 1}));
    }
    EXPECT_EQ(keys.at(16482), (Cell{0, 0, 2, 1}));
    // Command 16482 has no partner below it, so the cell at row 2, column 0 must stay free.
    for (const auto& [nID, cell] : keys)
        EXPECT_FALSE(cell.nRow == 2 && cell.nColumn == 0) << nID << " stands in the gap";
}

TEST_F(PaletteSelectorTest, ACommandShowsTheFirstPageThatHasItAndLookUpsFindNothingElsewhere)
{
    CPaletteSelectorDlg& dialog = Open();
    auto* pStack = dialog.m_hWnd->findChild<QStackedWidget*>("stackedWidget");
    EXPECT_EQ(pStack->currentIndex(), CPaletteSelectorDlg::kAccidentals) << "page 0 at start";
    // The stack shows its first page from the start, while the list has no current row and reports
    // -1. The two agree only once a page has been chosen.
    EXPECT_EQ(dialog.GetCurrentPage(), static_cast<Page>(-1)) << "no row is current yet";
    // A page other than the first is chosen, so that a failed look-up falling back to page 0 would
    // be noticed.
    dialog.SetCurrentPage(CPaletteSelectorDlg::kTempo);
    dialog.SetCurrentPageForCommand(16576);
    EXPECT_EQ(dialog.GetCurrentPage(), CPaletteSelectorDlg::kTempo) << "on no page: nothing changes";
    dialog.SetCurrentPageForCommand(kSharp);
    EXPECT_EQ(dialog.GetCurrentPage(), CPaletteSelectorDlg::kAccidentals) << "also on Notes, Accidentals comes first";
    auto* pList = dialog.m_hWnd->findChild<QListWidget*>("listWidget");
    EXPECT_EQ(pList->currentItem()->text(), QStringLiteral("Accidentals"));
    dialog.SetCurrentPageForCommand(32957);
    EXPECT_EQ(dialog.GetCurrentPage(), CPaletteSelectorDlg::kTextAndTools);
    EXPECT_EQ(pStack->currentIndex(), CPaletteSelectorDlg::kTextAndTools) << "the stack follows the list";

    EXPECT_EQ(dialog.GetPageWidget(CPaletteSelectorDlg::kNoPage), nullptr);
    EXPECT_EQ(dialog.GetPageWidget(static_cast<Page>(-1)), nullptr);
    // A page widget that was never added to the dialog.
    detail::VQQtPageWidget stranger;
    EXPECT_EQ(dialog.GetPageForWidget(&stranger), CPaletteSelectorDlg::kNoPage);
    EXPECT_EQ(dialog.GetPageForWidget(dialog.GetPageWidget(CPaletteSelectorDlg::kRests)), CPaletteSelectorDlg::kRests);
    EXPECT_EQ(dialog.GetPageWidget(CPaletteSelectorDlg::kRests)->objectName(), QStringLiteral("pageRests"));
}

TEST_F(PaletteSelectorTest, TheWindowReopensWhereItWasClosedAcrossARestart)
{
    ScopedTheme theme(std::make_unique<CLightTheme>());
    ASSERT_TRUE(Stored().empty()) << "declared empty";
    // Gives the place where the window came up and the place where it was when hidden. Hiding is
    // what stores the geometry.
    const auto showAndClose = [this](const QPoint& moveTo) {
        QWidget* pWindow = m_pDialog->m_hWnd;
        pWindow->show();
        const QRect shown = pWindow->geometry();
        pWindow->move(moveTo);
        // Read back instead of worked out from moveTo, since move places the window with its frame
        // and geometry leaves the frame out.
        const QRect closed = pWindow->geometry();
        pWindow->hide();
        return std::make_pair(shown, closed);
    };
    Open();
    const auto [first, closed] = showAndClose(QPoint(140, 90));
    // Four numbers of four bytes each.
    ASSERT_EQ(Stored().size(), 16u);
    // Each number is written lowest byte first: 140 would become 140, 0, 0, 0. The cast to
    // unsigned keeps the shifts well defined for negative coordinates too.
    std::vector<uint8_t> expected;
    for (const int32_t nValue : {closed.left(), closed.top(), closed.right(), closed.bottom()})
        for (int nShift = 0; nShift < 32; nShift += 8)
            expected.push_back(static_cast<uint8_t>(static_cast<uint32_t>(nValue) >> nShift));
    EXPECT_EQ(Stored(), expected) << "left, top, right, bottom, little-endian";
    // Makes sure the move really changed the place; otherwise the comparison after the restart
    // would hold even if nothing were restored.
    EXPECT_LT(first.left(), closed.left());

    // Both the dialog and the settings object are replaced, so only the store can carry the
    // geometry over.
    Restart();
    EXPECT_EQ(Stored(), expected) << "kept in the settings";
    Open();
    const auto [restored, unused] = showAndClose(QPoint(300, 200));
    // The whole rectangle is compared, so the size must come back as well as the place.
    EXPECT_EQ(restored, closed);
    // A stored value of another length is no rectangle: the first show's place again.
    m_pSettings->SetHiddenPropertyValue_binary(CPaletteSelectorDlg::kPropGeometry, {1, 2, 3});
    // The same dialog is shown again without a restart, so the stored value is read at each show
    // and not just on creation.
    const auto [again, ignored] = showAndClose(QPoint(300, 200));
    EXPECT_EQ(again.topLeft(), first.topLeft());
}

TEST(PageWidget, AnEmptyCellTakesItsPlaceAndHoldsNoButton)
{
    detail::VQQtPageWidget page;
    page.AddButton(detail::VQQtPageWidget::kEmptyCell, CSize(31, 31));
    EXPECT_FALSE(page.ContainsButton(detail::VQQtPageWidget::kEmptyCell));
    // The empty cell puts nothing into the layout; it only moves the column on.
    EXPECT_EQ(page.GetButtonArea()->layout()->count(), 0);
    EXPECT_EQ(page.GetCurrentRow(), 0);
    EXPECT_EQ(page.GetCurrentColumn(), 1) << "the next button goes to row 0, column 1";
    page.AddButton(16400, CSize(69, 31));
    EXPECT_TRUE(page.ContainsButton(16400));
    // A width of 69 takes two columns, 1 and 2, so the next button would go to column 3.
    EXPECT_EQ(Cells(&page).at(16400), (Cell{0, 1, 1, 2}));
    EXPECT_EQ(page.GetCurrentColumn(), 3);
}

// A click on a button of the window runs its palette command in the active score window.
class PaletteSelectorCommand : public ScoreViewCommandTest
{};

TEST_F(PaletteSelectorCommand, AClickOnTheSharpMakesItThePalettesCommand)
{
    // Declared before the dialog, so the theme outlasts it.
    ScopedTheme theme(std::make_unique<CLightTheme>());
    CPaletteSelectorDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create(0xFFFFu, nullptr));
    dialog.SetCurrentPageForCommand(kSharp);
    dialog.m_hWnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.m_hWnd));
    CVQToolBtn* pSharp = nullptr;
    for (auto* pButton : dialog.GetPageWidget(CPaletteSelectorDlg::kAccidentals)->findChildren<CVQToolBtn*>())
        if (pButton->GetID() == static_cast<int>(kSharp))
            pSharp = pButton;
    ASSERT_NE(pSharp, nullptr);
    // The sharp must not be active beforehand, or the check after the click would prove nothing.
    ASSERT_NE(CEMFPalettes::GetInstance()->GetActiveCommand(), kSharp);
    // Called for its effect: the refresh brings the command's state to the button, which the
    // checks below read.
    RefreshedAction(kSharp);
    EXPECT_TRUE(pSharp->isEnabled());
    EXPECT_FALSE(pSharp->isChecked());
    QTest::mouseClick(pSharp, Qt::LeftButton);
    EXPECT_EQ(CEMFPalettes::GetInstance()->GetActiveCommand(), kSharp);
    // Refreshed again, since the check reads the button's state as it stands after the click.
    RefreshedAction(kSharp);
    EXPECT_TRUE(pSharp->isChecked()) << "the button shows the command's state";
    dialog.m_hWnd->hide();
}

} // namespace
} // namespace vq::test
