// The tool search: the table's rows and texts, what a search lists and in which order, and
// choosing an entry by Return, by Ctrl+F's field and by click, greyed entries included.

#include "UI/Tools/ToolSearchWidget.h"

#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Bars/StatusBarMac.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Support/EventLoop.h"
#include "Support/ScopedTheme.h"
#include "UI/Themes/LightTheme.h"
#include "UI/ToolSearchModel.h"

#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// Commands the tests give actions: a clef, the sharp (listed twice), and the first rows.
constexpr uint32_t kTrebleClef = 16447;
constexpr uint32_t kSharp = 16416;
constexpr uint32_t kDoubleSharp = 16417;
// No test gives the guitar chord an action.
constexpr uint32_t kGuitarChord = 16531;

// Returns the command's action, enabled. The manager keeps actions beyond a single test, so one
// registered earlier is reused and a disabled state left on it is undone. The handler does
// nothing: the tests watch the action's triggered signal instead.
VQQtAction* CommandAction(uint32_t nID)
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    if (pManager->GetAction(nID) == nullptr)
        pManager->RegisterAction<CFrameWnd>(nID, [](CObject*) {});
    VQQtAction* pAction = pManager->GetAction(nID);
    pAction->setEnabled(true);
    return pAction;
}

class ToolSearch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Entries follow the enabled state of their action, so the actions are enabled before the
        // model is built.
        for (uint32_t nID : {kTrebleClef, kSharp, kDoubleSharp})
            CommandAction(nID);
        m_pModel = std::make_unique<CToolSearchModel>(nullptr);
        auto* pLayout = new QVBoxLayout(&m_window);
        m_pSearch = new CToolSearchWidget(&m_window);
        m_pOther = new QLineEdit(&m_window);
        pLayout->addWidget(m_pSearch);
        pLayout->addWidget(m_pOther);
        m_pSearch->SetModel(m_pModel.get());
        m_window.resize(300, 80);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        // Focus needs an active window. It then starts on the other field, so that Type() really
        // moves it into the search.
        QApplication::setActiveWindow(&m_window);
        m_pOther->setFocus();
    }

    void TearDown() override
    {
        if (QAbstractItemView* pPopup = m_pSearch->GetCompleter()->popup())
            pPopup->hide();
        for (uint32_t nID : {kTrebleClef, kSharp, kDoubleSharp})
            CommandAction(nID);
    }

    // The table rows (1-based) the open list shows, in list order. Equal rows are told apart
    // by their order: the list keeps the table's.
    std::vector<int> ListedRows() const
    {
        const auto& table = CToolSearchModel::ToolSearchTable();
        QAbstractItemModel* pListed = m_pSearch->GetCompleter()->completionModel();
        std::vector<int> rows;
        // Both lists are walked forwards together, and nNext never goes back. For "sharp", the
        // second entry matches row 2; the last has the same name and command, but the walk has
        // gone past row 112 by then and finds row 113.
        size_t nNext = 0;
        for (int i = 0; i < pListed->rowCount(); ++i) {
            const QModelIndex index = pListed->index(i, 0);
            const QString strName = index.data(CToolSearchModel::kSearchNameRole).toString();
            const int nCommand = index.data(CToolSearchModel::kCommandRole).toInt();
            while (nNext < table.size() && (table[nNext].strSearchName != strName || table[nNext].nCommand != nCommand))
                ++nNext;
            // The entry is not in the rest of the table, so it is unknown or out of order. Row -1
            // equals no expected row, and the comparison fails.
            if (nNext == table.size())
                return {-1};
            rows.push_back(static_cast<int>(++nNext));
        }
        return rows;
    }

    // Gives the field the focus, sets the text and waits for the list to open, so it suits texts
    // that have matches. A failed ASSERT returns from this helper only; the calling test goes on.
    void Type(const QString& strText)
    {
        m_pSearch->GetLineEdit()->setFocus();
        m_pSearch->SetText(strText);
        ASSERT_TRUE(
            PumpEventsUntil([this]() { return m_pSearch->GetCompleter()->popup()->isVisible(); }, kGenerousWaitMs))
            << strText.toStdString();
    }

    ScopedTheme m_theme{std::make_unique<CLightTheme>()};
    // Members are destroyed in reverse order: the window goes first and takes its child widgets
    // with it while the model they read still exists, and the theme goes last.
    std::unique_ptr<CToolSearchModel> m_pModel;
    QWidget m_window;
    CToolSearchWidget* m_pSearch = nullptr;
    QLineEdit* m_pOther = nullptr;
};

std::vector<int> Range(int nFirst, int nLast)
{
    std::vector<int> rows;
    for (int i = nFirst; i <= nLast; ++i)
        rows.push_back(i);
    return rows;
}

} // namespace

TEST_F(ToolSearch, TheModelHoldsTheTableRowsWithTheirTexts)
{
    const auto& table = CToolSearchModel::ToolSearchTable();
    ASSERT_EQ(table.size(), 166u);
    ASSERT_EQ(m_pModel->rowCount(), 166);
    std::set<int> commands;
    for (const auto& row : table) {
        commands.insert(row.nCommand);
        EXPECT_GE(row.nCommand, 16400) << row.strSearchName.toStdString();
        EXPECT_LE(row.nCommand, 16578) << row.strSearchName.toStdString();
    }
    // Six fewer than the rows, as some commands are listed more than once: 16417 is in rows 2 and
    // 113.
    EXPECT_EQ(commands.size(), 160u);

    struct Case
    {
        int nRow;
        const char* pszName;
        int nCommand;
        // Null where the shown text and the tooltip are not compared; the name and the command
        // still are.
        const char* pszText;
        const char* pszToolTip;
    };
    // Rows count from 1 here and from 0 in the model. The tooltip adds a shortcut in brackets
    // where there is one: row 1 has Cmd+3, while row 2 repeats its bare text.
    const Case cases[] = {
        {1, "palette accidental sharp", 16416, "Sharp", "Sharp (Cmd+3)"},
        {2, "palette accidental sharp double", 16417, "Double Sharp", "Double Sharp"},
        {13, "articulation accent invert", 16438, nullptr, nullptr},
        {79, "palette ex bowing up", 16549, "Down Bow", "Down Bow"},
        {80, "palette ex bowing down", 16550, "Up Bow", "Up Bow"},
        {113, "palette accidental sharp double", 16417, "Double Sharp", "Double Sharp"},
        {116, "palette note accidental natural", 16420, "Natural", "Natural (Cmd+1)"},
        {148, "ex guitar chord", 16531, nullptr, nullptr},
        {166, "palette rhytmic group custom n/m", 16503, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const QModelIndex index = m_pModel->index(c.nRow - 1, 0);
        EXPECT_EQ(index.data(CToolSearchModel::kSearchNameRole).toString().toStdString(), c.pszName) << c.nRow;
        EXPECT_EQ(index.data(CToolSearchModel::kCommandRole).toUInt(), static_cast<unsigned int>(c.nCommand)) << c.nRow;
        if (c.pszText != nullptr) {
            EXPECT_EQ(index.data(Qt::DisplayRole).toString().toStdString(), c.pszText) << c.nRow;
            EXPECT_EQ(index.data(Qt::ToolTipRole).toString().toStdString(), c.pszToolTip) << c.nRow;
        }
    }
    const QIcon sharp = m_pModel->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(sharp.isNull());
    EXPECT_FALSE(sharp.pixmap(40, 40, QIcon::Disabled).isNull());
}

TEST_F(ToolSearch, SearchesMatchTheSearchNamesAnywhereIgnoringCase)
{
    struct Case
    {
        const char* pszText;
        std::vector<int> rows;
    };
    // Eleven rows in all: 1, 2, 82 to 88, 112 and 113. The status bar test below expects the same
    // count for this text.
    std::vector<int> sharp{1, 2};
    for (int i : Range(82, 88))
        sharp.push_back(i);
    sharp.insert(sharp.end(), {112, 113});
    // Rows 13 and 148 have no p in their names, which leaves 164 rows.
    std::vector<int> p;
    for (int i : Range(1, 166))
        if (i != 13 && i != 148)
            p.push_back(i);
    const Case cases[] = {
        {"sharp", sharp},
        {"CLEF", Range(47, 56)},
        {"p", p},
        {"note 1/1", {97, 101, 104}},
    };
    for (const Case& c : cases) {
        Type(QString::fromUtf8(c.pszText));
        EXPECT_EQ(ListedRows(), c.rows) << c.pszText;
        EXPECT_EQ(m_pSearch->GetCompleter()->popup()->currentIndex().row(), 0) << c.pszText;
    }
    // These two texts are set without Type(): the completion model is filtered at once, and a text
    // without matches has no list to wait for.
    m_pSearch->SetText(QStringLiteral("Piano"));
    EXPECT_TRUE(ListedRows().empty()) << "the texts shown are not searched";
    m_pSearch->SetText(QString());
    EXPECT_EQ(ListedRows().size(), 166u) << "an empty text lists everything";
}

TEST_F(ToolSearch, ReturnRunsTheFirstEntryAndLeavesTheTextAndTheFocus)
{
    VQQtAction* pClef = VQQtActionManager::Get()->GetAction(kTrebleClef);
    // The spies are attached before typing, so a command run too early, while the list opens,
    // would be counted as well.
    QSignalSpy triggered(pClef, &QAction::triggered);
    QSignalSpy activated(m_pSearch, &CToolSearchWidget::Activated);
    Type(QStringLiteral("treble"));
    // The key goes to the popup, which takes the keyboard while it is open. Its first entry is
    // already current, so Return picks the treble clef.
    QTest::keyClick(m_pSearch->GetCompleter()->popup(), Qt::Key_Return);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_FALSE(m_pSearch->GetLineEdit()->hasFocus());
    EXPECT_EQ(m_pSearch->GetText(), QStringLiteral("treble"));
    EXPECT_FALSE(m_pSearch->GetCompleter()->popup()->isVisible());

    // Clicking into the field again opens the list again.
    QTest::mouseClick(m_pSearch->GetLineEdit(), Qt::LeftButton);
    EXPECT_TRUE(PumpEventsUntil([this]() { return m_pSearch->GetCompleter()->popup()->isVisible(); }, kGenerousWaitMs));
    // The text was left in place, so the reopened list is the one for "treble" and not the whole
    // table.
    EXPECT_EQ(ListedRows().size(), 3u) << "treble clef and its two octave clefs";
}

TEST_F(ToolSearch, AGreyedEntryCannotBeChosenAndOneWithoutActionOnlyReports)
{
    VQQtAction* pSharp = VQQtActionManager::Get()->GetAction(kSharp);
    pSharp->setEnabled(false);
    // The model was built while the action was enabled, so this shows that it follows later
    // changes without being rebuilt. Items 0 and 111 are both the sharp, and item 1 is the double
    // sharp.
    EXPECT_FALSE(m_pModel->item(0)->isEnabled());
    EXPECT_FALSE(m_pModel->item(111)->isEnabled());
    EXPECT_TRUE(m_pModel->item(1)->isEnabled());

    QSignalSpy triggered(pSharp, &QAction::triggered);
    QSignalSpy activated(m_pSearch, &CToolSearchWidget::Activated);
    Type(QStringLiteral("palette accidental sharp"));
    QAbstractItemView* pPopup = m_pSearch->GetCompleter()->popup();
    // The enabled double sharp is listed too, yet the choice does not jump to it, so Return has
    // nothing to pick below.
    EXPECT_FALSE(pPopup->currentIndex().isValid()) << "the greyed first entry is not made current";
    QTest::mouseClick(pPopup->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pPopup->visualRect(pPopup->model()->index(0, 0)).center());
    QTest::keyClick(pPopup, Qt::Key_Return);
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(activated.count(), 0);

    // The guitar chord has no action: its entry stays enabled, and choosing it only reports.
    ASSERT_EQ(VQQtActionManager::Get()->GetAction(kGuitarChord), nullptr);
    EXPECT_TRUE(m_pModel->item(147)->isEnabled());
    // The field gets the focus again so that its loss after Activate() can be seen.
    m_pSearch->GetLineEdit()->setFocus();
    m_pSearch->Activate(m_pModel->index(147, 0));
    EXPECT_EQ(activated.count(), 1);
    EXPECT_FALSE(m_pSearch->GetLineEdit()->hasFocus());

    // An index without a command does nothing.
    QStandardItemModel bare;
    bare.appendRow(new QStandardItem(QStringLiteral("bare")));
    // This item has no command role, and the next index is invalid; the count stays at the one
    // report from the guitar chord.
    m_pSearch->Activate(bare.index(0, 0));
    m_pSearch->Activate(QModelIndex());
    EXPECT_EQ(activated.count(), 1);
}

// Ctrl+F reaches the field through the status bar: the whole text is selected and the list
// for it opens at once.
TEST_F(ToolSearch, FocusFromTheStatusBarSelectsTheTextAndOpensTheList)
{
    CStatusBarMac::WidgetMakers makers;
    makers.pfnMakeToolSearch = [](QWidget* pParent) -> QWidget* { return new CToolSearchWidget(pParent); };
    // The bar gets its search widget from these shared makers, so they are set before Create().
    // They are emptied again straight after, so that bars made later do not use them.
    CStatusBarMac::SetWidgetMakers(makers);
    auto* pBar = new CStatusBarMac(&m_window);
    ASSERT_TRUE(pBar->Create(nullptr, CStatusBarMac::kPaneCount));
    CStatusBarMac::SetWidgetMakers(CStatusBarMac::WidgetMakers());
    m_window.layout()->addWidget(pBar);
    auto* pSearch = dynamic_cast<CToolSearchWidget*>(pBar->GetToolSearchWidget());
    ASSERT_NE(pSearch, nullptr);
    // This is a second search widget beside m_pSearch, and it needs the model set for itself.
    pSearch->SetModel(m_pModel.get());
    pBar->show();
    QCoreApplication::processEvents();

    pBar->SetToolSearchText("sharp");
    EXPECT_EQ(pBar->GetToolSearchText(), CString("sharp"));
    pBar->SetToolSearchFocus();
    EXPECT_EQ(pSearch->GetLineEdit()->selectedText(), QStringLiteral("sharp"));
    EXPECT_TRUE(
        PumpEventsUntil([pSearch]() { return pSearch->GetCompleter()->popup()->isVisible(); }, kGenerousWaitMs));
    EXPECT_EQ(pSearch->GetCompleter()->completionCount(), 11);
    // TearDown() hides the list of m_pSearch only.
    pSearch->GetCompleter()->popup()->hide();
}

} // namespace vq::test
