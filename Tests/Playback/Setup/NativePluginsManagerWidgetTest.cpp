// The plug-in lists of a plug-in device and their page, on the test's model: the order AddPlugin keeps, what the model answers, and what the
// page loads, selects and saves.

#include "Playback/Setup/NativePluginsManagerWidget.h"

#include "Support/MessageCapture.h"
#include "Support/SoundSettingsOwner.h"
#include "Support/TestPluginsModel.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

namespace vq {
namespace {

using test::Make;
using test::TestPluginsModel;
using Plugin = CNativePluginsModel::Plugin;
// Short names for the two flag bits. A plug-in with neither is an effect, and one may carry both,
// as the main instrument does.
constexpr uint8_t kMain = Plugin::kMain;
constexpr uint8_t kInstrument = Plugin::kInstrument;

// Adds plug-ins one by one to a single model and checks the rows after each, so every step builds
// on the ones before it.
TEST(NativePluginsModel, AddingKeepsTheMainFirstAndTheOthersInNameOrder)
{
    TestPluginsModel model(0);
    int nInserted = 0;
    int nRemoved = 0;
    // Counts the model's own signals, since a view learns of changes only through them.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++nInserted; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++nRemoved; });
    struct Step
    {
        const char* name;
        uint8_t nFlags;
        bool bAdded;
        // The names in row order, with a star after the main one.
        const char* rows;
    };
    // M goes to the front as main although A and C are there already, and N, also main, takes its
    // place. The second A and the second N are refused because the name is taken, whatever their
    // flags are.
    const Step steps[] = {
        {"C", kInstrument, true, "C"},
        {"A", 0, true, "A C"},
        {"M", kMain | kInstrument, true, "M* A C"},
        {"B", 0, true, "M* A B C"},
        {"N", kMain | kInstrument, true, "N* A B C"},
        {"A", kInstrument, false, "N* A B C"},
        {"N", 0, false, "N* A B C"},
        {"D", kInstrument, true, "N* A B C D"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(model.AddPlugin(Make(s.name, s.nFlags)), s.bAdded) << s.name;
        EXPECT_EQ(model.Rows(), s.rows) << "after " << s.name;
    }
    // Six of the eight steps were accepted: C, A, M, B, N and D.
    EXPECT_EQ(nInserted, 6);
    EXPECT_EQ(nRemoved, 1) << "M made room for N";
    EXPECT_TRUE(model.HasMain());

    struct Answer
    {
        int nRow;
        int nRole;
        QVariant expected;
    };
    // Row 9 is past the end, so index() gives an invalid index and the answer is an empty
    // QVariant, as it is for a role the model does not serve.
    const Answer answers[] = {
        {0, Qt::DisplayRole, QStringLiteral("N")},
        {2, Qt::ToolTipRole, QStringLiteral("tip 2")},
        {2, Qt::EditRole, QVariant()},
        {1, Qt::DecorationRole, QVariant()},
        {9, Qt::DisplayRole, QVariant()},
    };
    for (const Answer& a : answers)
        EXPECT_EQ(model.data(model.index(a.nRow, 0), a.nRole), a.expected) << a.nRow << " role " << a.nRole;
    EXPECT_EQ(model.data(QModelIndex(), Qt::DisplayRole), QVariant());

    EXPECT_EQ(model.GetPluginIdx(CString("C")).row(), 3);
    EXPECT_FALSE(model.GetPluginIdx(CString("Z")).isValid());
    // Unlike AddPlugin, this puts the plug-in at the given row without refusing a name already
    // there. The rows become N A B C B D, and removing the B in row 2 also takes the one in row 4.
    model.InsertPlugin(Make("B", 0), 4);
    model.RemovePlugin(model.index(2, 0));
    EXPECT_EQ(model.Rows(), "N* A C D") << "every B goes";
    // An invalid index and an unknown name are both accepted and change nothing.
    model.RemovePlugin(QModelIndex());
    model.RemovePlugin(CString("Z"));
    EXPECT_EQ(model.Rows(), "N* A C D");
}

using test::TestPluginsPage;

class NativePluginsPage : public ::testing::Test
{
protected:
    // The page member is already built when this body runs, so its two properties come into being
    // after the page but before a test calls Load.
    NativePluginsPage()
    {
        m_owner.CreateItem_string(TestPluginsPage::kLibraryId, false, CString(), false);
        m_owner.CreateItem_string(TestPluginsPage::kPluginsId, false, CString(), false);
    }
    // The texts have the form name|flags, joined by semicolons, where 2 marks an instrument, 3 the
    // main instrument and 0 an effect.
    void Store(uint32_t nId, const char* pszText) { m_owner.SetHiddenPropertyValue_string(nId, CString(pszText)); }
    std::string Stored(uint32_t nId) const { return m_owner.GetHiddenPropertyValue_string(nId).GetString(); }

    test::SoundSettingsOwner m_owner{false};
    TestPluginsPage m_page;
};

// Load selects the library row of the stored main plug-in; Save takes the current row and makes it
// the main one.
TEST_F(NativePluginsPage, LoadingSelectsTheMainPluginAndSavingMakesTheChoiceMain)
{
    struct Case
    {
        const char* label;
        const char* library;
        const char* plugins;
        int nShown;  // the current library row after Load
        int nChoose; // the row chosen before Save, -1 none
        const char* saved;
        bool bWarned;
    };
    // Choosing Organ|2 over the main Piano|3 saves only Organ|3, as there is one main plug-in at a
    // time. Where Echo|0 is listed and Piano is chosen, Piano goes in front and Echo stays.
    // Without a row chosen, Harp stays as stored although the library lacks it.
    const Case cases[] = {
        {"the main one shown", "Echo|0;Organ|2;Piano|2", "Piano|3", 2, 1, "Organ|3", false},
        {"no main plug-in", "Echo|0;Piano|2", "Echo|0", -1, 1, "Piano|3;Echo|0", false},
        {"a main one not in the library", "Echo|0;Piano|2", "Harp|3", -1, -1, "Harp|3", false},
        {"an effect cannot be main", "Echo|0;Piano|2", "", -1, 0, "Echo|0", true},
        {"already listed", "Echo|0;Piano|2", "Piano|3", 1, 1, "Piano|3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Store(TestPluginsPage::kLibraryId, c.library);
        Store(TestPluginsPage::kPluginsId, c.plugins);
        // The page is shared by the cases, so a row still current from the last one could pass for
        // a row that Load selected.
        m_page.View()->setCurrentIndex(QModelIndex());
        m_page.Load();
        EXPECT_EQ(m_page.CurrentRow(), c.nShown);
        if (c.nChoose >= 0)
            m_page.Choose(c.nChoose);
        // Starts after Load, so only messages from Save are captured.
        test::ScopedMessageCapture capture;
        m_page.Save();
        EXPECT_EQ(Stored(TestPluginsPage::kPluginsId), c.saved);
        // The page saves the choice, and the library text must come through unchanged.
        EXPECT_EQ(Stored(TestPluginsPage::kLibraryId), c.library);
        EXPECT_EQ(capture.Contains(QStringLiteral("Adding plugin of type effect is not allowed")), c.bWarned);
    }
    EXPECT_EQ(m_page.m_nSetModels, static_cast<int>(std::size(cases)));
}

TEST_F(NativePluginsPage, TheButtonsAddRemoveAndReset)
{
    Store(TestPluginsPage::kLibraryId, "Echo|0;Piano|2");
    // The main plug-in is not in the stored library, so it can be shown only after Reset has
    // brought in the list that contains it.
    Store(TestPluginsPage::kPluginsId, "Lib|3");
    m_page.Load();
    const auto click = [this](const char* pszName) {
        QTest::mouseClick(m_page.findChild<QPushButton*>(QString::fromUtf8(pszName)), Qt::LeftButton);
    };
    click("btnAdd");
    // The plug-in the test page adds comes first because of its name: the library is kept in name
    // order too.
    EXPECT_EQ(m_page.m_library.Rows(), "Added Echo Piano");
    // Row 1 is Echo now that the added plug-in has taken row 0.
    m_page.Choose(1);
    click("btnRemove");
    EXPECT_EQ(m_page.m_library.Rows(), "Added Piano");
    click("btnReset");
    EXPECT_EQ(m_page.m_library.Rows(), "Lib");
    EXPECT_EQ(m_page.CurrentRow(), 0) << "the main plug-in is shown again";
    EXPECT_EQ(Stored(TestPluginsPage::kLibraryId), "Echo|0;Piano|2") << "stored only by Save";
}

} // namespace
} // namespace vq
