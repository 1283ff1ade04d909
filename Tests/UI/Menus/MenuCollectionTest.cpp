/*
 * Checks the menu tables and the menus built from them. The node trees of the table builders are
 * first compared with an expected text file; the QMenu objects that CreateMenuCollection and
 * LoadMenu produce are then compared with those same nodes, so a wrong row and a wrong build fail
 * in different tests. Commands take their actions from one shared action manager, so an action's
 * text and existence can depend on what was built or registered earlier. The menus
 * CreateMenuCollection returns belong to the caller, and each test deletes its own.
 */
#include "UI/Menus/MenuCollection.h"
#include "Mac/MacMFC/Actions/ShellMenuCallbacks.h"
#include "Mac/MacMFC/Actions/VQQtAction.h"
#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "Mac/MacMFC/Document/Document.h"
#include "ResourceTables/CommandIds.h"
#include "TestsDir.h"
#include "UI/Menus/MenuTables.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTranslator>
#include <QtGui/QKeySequence>

#include <memory>
#include <set>
#include <vector>

namespace vq::test {

namespace {

// A command target no route ever reaches: registering it gives a command an action without
// giving it behaviour.
class MenuTextProbe : public CDocument
{};

// Asks the manager first, since an earlier test in the same process may already have registered
// the command. The handler may be empty because the tests only read the action's text.
void GiveActionOnce(uint32_t nID)
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    if (pManager->GetAction(nID) == nullptr)
        pManager->RegisterAction<MenuTextProbe>(nID, [](CObject*) {});
}

// A tab separates a label from its shortcut text; written as a backslash and a t, it stays visible
// in the expected file and in failure messages.
QString Escaped(QString strText)
{
    return strText.replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

// A command by its name, so that the tree reads as the tables do.
QString CommandName(uint32_t nID)
{
    const std::string_view name = cmd::GetCommandName(nID);
    // The length is passed along because a string_view need not end in a zero. A command without a
    // name is written as its number.
    return name.empty() ? QString::number(nID) : QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Appends one line for each node, indented by two spaces per level, so an item at depth 2 starts
// after four spaces. A pop-up that names another by id is not resolved here; only the children its
// own node holds are written.
void WriteNode(const CMenu::MenuNode& node, int nDepth, QString& out)
{
    out += QString(nDepth * 2, QLatin1Char(' '));
    switch (node.kind) {
    case CMenu::MenuNode::kSeparator:
        out += QLatin1String("separator\n");
        return;
    case CMenu::MenuNode::kPopup:
        // The text is filled in last, so a percent sign followed by a digit inside it is not taken
        // for a place marker.
        out += QStringLiteral("popup %1 %2\n").arg(std::get<uint32_t>(node.payload)).arg(Escaped(node.text));
        for (const CMenu::MenuNode& child : node.children)
            WriteNode(child, nDepth + 1, out);
        return;
    default:
        out +=
            QStringLiteral("item %1 %2\n").arg(CommandName(std::get<uint32_t>(node.payload))).arg(Escaped(node.text));
        return;
    }
}

// Installs the shell's pop-up descriptions for menus built without an application object.
class MenuCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = AfxGetShellMenuCallbacks();
        // Starts from a copy, so the other callbacks stay as they were and only the pop-up lookup
        // is replaced.
        AFX_SHELL_MENU_CALLBACKS callbacks = m_saved;
        // The callback has to return a node, so an unknown id becomes a default one without text
        // or children.
        callbacks.pfnCreateMenuNode = [](uint32_t nID) { return CreateMenuNode(nID).value_or(CMenu::MenuNode{}); };
        AfxSetShellMenuCallbacks(callbacks);
    }
    void TearDown() override { AfxSetShellMenuCallbacks(m_saved); }

    AFX_SHELL_MENU_CALLBACKS m_saved;
};

// Compares a built menu with the rows it came from; collects the commands shown as "NotImpl".
void ExpectBuiltAsRows(const QMenu& menu, const CMenu::MenuNode& node, const QString& strPath,
                       std::set<uint32_t>& notImplemented)
{
    const uint32_t nPopupID = std::get<uint32_t>(node.payload);
    // A pop-up with a non-zero id takes its rows and its title from the table entry of that id,
    // not from the referring row. An unknown id gives an empty node, so the menu must then have no
    // actions and no title.
    const CMenu::MenuNode shown = nPopupID != 0 ? CreateMenuNode(nPopupID).value_or(CMenu::MenuNode{}) : node;
    const QList<QAction*> actions = menu.actions();
    // Has to stop this call on a mismatch, because the loop below indexes the actions by the row
    // number.
    ASSERT_EQ(static_cast<size_t>(actions.size()), shown.children.size()) << qPrintable(strPath);
    EXPECT_EQ(menu.title(), shown.text) << qPrintable(strPath);
    for (size_t i = 0; i < shown.children.size(); ++i) {
        const CMenu::MenuNode& row = shown.children[i];
        QAction* pAction = actions.at(static_cast<qsizetype>(i));
        const QString strWhere = strPath + QLatin1Char('/') + QString::number(i);
        switch (row.kind) {
        case CMenu::MenuNode::kSeparator:
            EXPECT_TRUE(pAction->isSeparator()) << qPrintable(strWhere);
            break;
        case CMenu::MenuNode::kPopup:
            ASSERT_NE(nullptr, pAction->menu()) << qPrintable(strWhere);
            ExpectBuiltAsRows(*pAction->menu(), row, strWhere + QLatin1Char(' ') + row.text, notImplemented);
            break;
        default: {
            const uint32_t nID = std::get<uint32_t>(row.payload);
            // Both outcomes are accepted, since the registered commands depend on what ran before.
            // The shared action's text is not compared with the row: another bar may have renamed
            // it, as the Play test below shows.
            if (VQQtAction* pShared = VQQtActionManager::Get()->GetAction(nID)) {
                EXPECT_EQ(pShared, pAction) << qPrintable(strWhere) << " shows the command's one action";
            } else {
                EXPECT_EQ(QStringLiteral("NotImpl"), pAction->text()) << qPrintable(strWhere);
                // Having the menu as parent, a placeholder is deleted with it, while a shared
                // action outlives the menus that show it.
                EXPECT_EQ(&menu, pAction->parent()) << qPrintable(strWhere) << " belongs to its menu";
                notImplemented.insert(nID);
            }
            break;
        }
        }
    }
}

} // namespace

TEST_F(MenuCollectionTest, EveryBarAndPopupWritesTheExpectedTree)
{
    QString strTree;
    const MenuBarTable bars = BuildMenuBarTable(BuildAboutMenuText());
    for (const auto& [nID, menus] : bars) {
        strTree += QStringLiteral("bar %1\n").arg(nID);
        for (const CMenu::MenuNode& menu : menus)
            WriteNode(menu, 1, strTree);
    }
    for (const auto& [nID, popup] : BuildPopupMenuTable()) {
        strTree += QStringLiteral("popup-table %1\n").arg(nID);
        WriteNode(popup, 1, strTree);
    }
    QFile expected(QStringLiteral(VQ_TESTS_DIR "/UI/Menus/MenuTables.expected.txt"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expectedLines = QString::fromUtf8(expected.readAll()).split(QLatin1Char('\n'));
    const QStringList lines = strTree.split(QLatin1Char('\n'));
    // Runs over the shorter of the two lists, so neither index passes the end; the size check
    // after the loop catches surplus lines. It stops at the first difference because one missing
    // row would shift every line after it.
    for (qsizetype i = 0; i < std::min(lines.size(), expectedLines.size()); ++i)
        ASSERT_EQ(expectedLines.at(i), lines.at(i)) << "first difference at line " << i + 1;
    EXPECT_EQ(expectedLines.size(), lines.size());

    // The counts add up to 37, the total the main frame test expects for its cached menus. They
    // still hold the tables to a number when the expected file is changed along with them.
    const std::vector<std::pair<uint32_t, size_t>> menuCounts = {{128, 3},   {129, 5},   {130, 6},  {271, 5},
                                                                 {20483, 7}, {20752, 5}, {20753, 6}};
    ASSERT_EQ(menuCounts.size(), bars.size());
    for (const auto& [nID, nCount] : menuCounts)
        EXPECT_EQ(nCount, bars.at(nID).size()) << nID;
}

TEST_F(MenuCollectionTest, EveryBuiltBarShowsItsRowsWithTheSharedActionsOrNotImpl)
{
    std::set<uint32_t> notImplemented;
    const MenuBarTable bars = BuildMenuBarTable(BuildAboutMenuText());
    for (const auto& [nID, rows] : bars) {
        // Declared inside the loop, so one bar's menus are deleted before the next bar is built.
        std::vector<std::unique_ptr<CMenu>> menus;
        for (CMenu* pMenu : CreateMenuCollection(nID))
            menus.emplace_back(pMenu);
        ASSERT_EQ(rows.size(), menus.size()) << nID;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(nullptr, menus[i]->parent()) << nID << " top-level menus belong to the caller";
            ExpectBuiltAsRows(*menus[i], rows[i], QStringLiteral("bar %1/%2").arg(nID).arg(i), notImplemented);
        }
    }
    for (const auto& [nID, popup] : BuildPopupMenuTable()) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(nID));
        ExpectBuiltAsRows(menu, popup, QStringLiteral("pop-up %1").arg(nID), notImplemented);
    }
    QStringList ids;
    for (uint32_t nID : notImplemented)
        ids << QString::number(nID);
    // Only writes the ids to the test report; a command shown as NotImpl does not fail the test.
    RecordProperty("NotImpl", ids.join(QLatin1Char(' ')).toStdString());
}

TEST_F(MenuCollectionTest, EveryCallBuildsNewMenusAndAnUnknownBarNone)
{
    const std::vector<CMenu*> first = CreateMenuCollection(129);
    // Built while the first set is still alive; otherwise a new menu could get a freed address and
    // look like the old one.
    const std::vector<CMenu*> second = CreateMenuCollection(129);
    ASSERT_EQ(5u, first.size());
    ASSERT_EQ(5u, second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_NE(first[i], second[i]);
    qDeleteAll(first);
    qDeleteAll(second);

    // Once an uncaught out-of-range error: now no menus, and the id in the log.
    EXPECT_TRUE(CreateMenuCollection(4711).empty());
    EXPECT_TRUE(CreateMenuCollection(0).empty());
}

TEST_F(MenuCollectionTest, ZoomMenusOfScoreAndPageImageDiffer)
{
    std::vector<std::unique_ptr<CMenu>> score;
    for (CMenu* pMenu : CreateMenuCollection(129))
        score.emplace_back(pMenu);
    std::vector<std::unique_ptr<CMenu>> image;
    for (CMenu* pMenu : CreateMenuCollection(130))
        image.emplace_back(pMenu);
    // Compares the title with its mnemonic mark, and gives null when no sub-menu matches. The
    // result belongs to the menu passed in, so the vectors above must outlive it.
    auto zoomOf = [](const CMenu& view) -> QMenu* {
        for (QAction* pAction : view.actions())
            if (pAction->menu() != nullptr && pAction->menu()->title() == QLatin1String("&Zoom"))
                return pAction->menu();
        return nullptr;
    };
    QMenu* pScoreZoom = zoomOf(*score[2]);
    QMenu* pImageZoom = zoomOf(*image[2]);
    ASSERT_NE(nullptr, pScoreZoom);
    ASSERT_NE(nullptr, pImageZoom);
    // Separators are actions too and count towards both totals.
    EXPECT_EQ(16, pScoreZoom->actions().size());
    EXPECT_EQ(12, pImageZoom->actions().size());
}

TEST_F(MenuCollectionTest, UnknownPopupIdsGiveNoNodeAndAnEmptyUntitledSubMenu)
{
    EXPECT_FALSE(CreateMenuNode(63578).has_value());
    CMenu byId;
    EXPECT_FALSE(byId.LoadMenu(63578));
    EXPECT_TRUE(byId.actions().isEmpty());

    CMenu::MenuNode holder = menu_rows::Popup("Holder", {menu_rows::PopupOf("&Gone", 63578)});
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(holder));
    ASSERT_EQ(1, menu.actions().size());
    QMenu* pSub = menu.actions().at(0)->menu();
    ASSERT_NE(nullptr, pSub);
    // The row's own label "&Gone" is not used: the title comes from the node the id leads to, and
    // here there is none.
    EXPECT_TRUE(pSub->title().isEmpty());
    EXPECT_TRUE(pSub->actions().isEmpty());
}

TEST_F(MenuCollectionTest, AmpersandsMarkTheMnemonicAndATabTheShortcutText)
{
    // Has to come before LoadMenu, which otherwise puts a NotImpl placeholder in the command's
    // place.
    GiveActionOnce(16385);
    CMenu palettes;
    ASSERT_TRUE(palettes.LoadMenu(63576));
    VQQtAction* pAction = palettes.GetActionByCommand(16385);
    ASSERT_NE(nullptr, pAction);
    const QString strText = pAction->text();
    EXPECT_EQ(QKeySequence(Qt::ALT | Qt::Key_B), QKeySequence::mnemonic(strText));
    EXPECT_EQ(QStringLiteral("F5"), strText.section(QLatin1Char('\t'), 1));
    // The label as the menu draws it: "&&" is one ampersand, a single "&" marks the mnemonic.
    QString strLabel = strText.section(QLatin1Char('\t'), 0, 0);
    // The double ampersand is parked as \x01 before single ones are removed: "&Barlines &&
    // Repeats" becomes "Barlines \x01 Repeats" and then "Barlines & Repeats". Removing first would
    // lose both.
    strLabel.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
    strLabel.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    EXPECT_EQ(QStringLiteral("Barlines & Repeats"), strLabel);
}

TEST_F(MenuCollectionTest, TheBarBuiltLastNamesASharedCommand)
{
    GiveActionOnce(32869);
    VQQtAction* pPlay = VQQtActionManager::Get()->GetAction(32869);
    ASSERT_NE(nullptr, pPlay);
    struct Case
    {
        uint32_t nFirst;
        uint32_t nLast;
        const char* pszText;
    };
    // The same two bars in both orders, so the text is shown to follow the build order and not the
    // bar's id.
    const Case cases[] = {{129, 20753, "&Play\tSpace"}, {20753, 129, "Play-Pause\tSpace"}};
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CMenu>> menus;
        for (CMenu* pMenu : CreateMenuCollection(c.nFirst))
            menus.emplace_back(pMenu);
        for (CMenu* pMenu : CreateMenuCollection(c.nLast))
            menus.emplace_back(pMenu);
        EXPECT_EQ(QString::fromUtf8(c.pszText), pPlay->text()) << c.nLast << " built last";
        // Both bars show that one action, so both show the same text.
        int nShown = 0;
        // Looks only at the top-level menus' own actions, so the 2 stands for one menu in each
        // bar.
        for (const auto& pMenu : menus)
            nShown += pMenu->actions().contains(pPlay) ? 1 : 0;
        EXPECT_EQ(2, nShown) << c.nLast;
    }
}

namespace {

// Translates three texts of the QObject context and returns a null string for the rest, which
// leaves them as they are. It does offer a translation of the program name, so a lookup of that
// name would show in the About item.
class GermanMenuCatalogue : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return {};
        if (qstrcmp(sourceText, "&About ") == 0)
            return QStringLiteral("&Über ");
        if (qstrcmp(sourceText, "VelzaQuorn Vantor") == 0)
            return QStringLiteral("Übersetzter Name");
        if (qstrcmp(sourceText, "&Help") == 0)
            return QStringLiteral("&Hilfe");
        return {};
    }
    // A QTranslator that has loaded no file counts as empty, and installTranslator returns false
    // for an empty one.
    bool isEmpty() const override { return false; }
};

} // namespace

TEST_F(MenuCollectionTest, TheAboutItemTranslatesItsWordButNotTheProgramName)
{
    GermanMenuCatalogue catalogue;
    ASSERT_TRUE(QCoreApplication::installTranslator(&catalogue));
    // The texts are translated while the table is built and kept in the nodes, so the catalogue
    // can be removed before the checks.
    const MenuBarTable bars = BuildMenuBarTable(BuildAboutMenuText());
    QCoreApplication::removeTranslator(&catalogue);
    for (uint32_t nBar : {130u, 20483u}) {
        const CMenu::MenuNode& help = bars.at(nBar).back();
        EXPECT_EQ(QStringLiteral("&Hilfe"), help.text) << nBar;
        EXPECT_EQ(57664u, std::get<uint32_t>(help.children.back().payload)) << nBar;
        // Joined from the translated "&About " with its trailing space, the untranslated program
        // name and " ...".
        EXPECT_EQ(QStringLiteral("&Über VelzaQuorn Vantor ..."), help.children.back().text) << nBar;
    }
}

} // namespace vq::test
