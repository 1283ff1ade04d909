// "Create New Event": the kinds offered by the allowed bits, the preselected kind, the meta and
// controller lists with their undefined entries left out, and the choice read after OK.

#include "UI/MidiDialogs/NewEventDialog.h"

#include "Support/ModalDriver.h"
#include "Support/ProfileFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace vq::test {
namespace {

using Step = ModalDriver::Step;

// Looks a combo box up by its object name. The check is an EXPECT because gtest's ASSERT macros
// need a function without a return value; the name is added to the message to tell which box was
// not found.
QComboBox* Box(QDialog* pDialog, const char* pszName)
{
    auto* pBox = pDialog->findChild<QComboBox*>(QString::fromLatin1(pszName));
    EXPECT_NE(pBox, nullptr) << pszName;
    return pBox;
}

// Text and item data of every item.
std::vector<std::string> Items(const CComboBox& box)
{
    // Joining text and data into one string lets a single comparison cover the order, the label
    // and the stored number of every row: "Note On=144" is the label with the status 0x90.
    std::vector<std::string> items;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString strText;
        box.GetLBText(i, strText);
        items.push_back(std::string(strText.GetString()) + "=" + std::to_string(box.GetItemData(i)));
    }
    return items;
}

// Clicks the real button, so the dialog closes through its own OK or Cancel handling and not
// through a direct call.
void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    QPushButton* pButton = pDialog->findChild<QDialogButtonBox*>("buttonBox")->button(button);
    QTest::mouseClick(pButton, Qt::LeftButton);
}

// The driver is created first because DoModal keeps control until the dialog closes. The steps run
// in their order during that call, and the last one has to press a button. The timeout check does
// not stop the function, so the result is returned in either case.
int RunDialog(CNewEventDialog& dialog, std::deque<Step> steps)
{
    ModalDriver driver(std::move(steps));
    const int nResult = dialog.DoModal();
    EXPECT_FALSE(driver.TimedOut());
    return nResult;
}

class NewEventDialogTest : public ProfileFixture
{};

// Nine kinds by default, "System Exclusive" twice; a preselected control change opens on the
// controller list at "@ Bank"; a key to "Note On" empties and disables the sub-type.
TEST_F(NewEventDialogTest, DefaultKindsAndAPreselectedControlChange)
{
    CNewEventDialog dialog;
    // Set before DoModal to choose the kind the dialog opens on: 0xB0 is 176, the data of "Control
    // Change" in row 1.
    dialog.m_nType = 0xB0;
    EXPECT_EQ(RunDialog(dialog, {[&](QDialog* pDialog) {
                                     EXPECT_EQ(pDialog->windowTitle().toStdString(), "Create New Event");
                                     QComboBox* pType = Box(pDialog, "comboBoxEventType");
                                     QComboBox* pSub = Box(pDialog, "comboBoxEventSubtype");
                                     // The allowed kinds are left at their default here. The data
                                     // are MIDI status bytes, so the two rows named "System
                                     // Exclusive" can be told apart as 240 (0xF0) and 247 (0xF7).
                                     EXPECT_EQ(Items(dialog.m_typeBox),
                                               (std::vector<std::string>{
                                                   "Note On=144", "Control Change=176", "System Exclusive=240",
                                                   "System Exclusive=247", "Program Change=192", "Poly. key press.=160",
                                                   "Channel Presure=208", "Pitch Bend Change=224", "Meta Event=255"}));
                                     EXPECT_EQ(pType->currentIndex(), 1);
                                     EXPECT_TRUE(pSub->isEnabled());
                                     // The ranges listed below add up to this: 3 + 5 + 4 + 4 + 3 +
                                     // 5 + 4 + 4 + 21 + 11 + 8 = 72. It is an ASSERT because the
                                     // last row, 71, is read straight afterwards.
                                     ASSERT_EQ(pSub->count(), 72);
                                     EXPECT_EQ(pSub->currentText().toStdString(), "@ Bank");
                                     EXPECT_EQ(pSub->itemText(71).toStdString(), "~ Poly Mode On");
                                     // Row and controller number drift apart at the first gap: row
                                     // 3 holds controller 4 and row 71 holds 127. The number
                                     // therefore has to come from the item data, and the data are
                                     // compared in full.
                                     std::vector<int> numbers;
                                     for (int i = 0; i < pSub->count(); ++i)
                                         numbers.push_back(static_cast<int>(dialog.m_subTypeBox.GetItemData(i)));
                                     std::vector<int> expected;
                                     // First and last number of each run of defined controllers,
                                     // both ends included; the numbers between the runs, such as 3
                                     // and 9, must not be offered.
                                     for (const auto& [nFirst, nLast] : std::vector<std::pair<int, int>>{{0, 2},
                                                                                                         {4, 8},
                                                                                                         {10, 13},
                                                                                                         {16, 19},
                                                                                                         {32, 34},
                                                                                                         {36, 40},
                                                                                                         {42, 45},
                                                                                                         {48, 51},
                                                                                                         {64, 84},
                                                                                                         {91, 101},
                                                                                                         {120, 127}})
                                         for (int n = nFirst; n <= nLast; ++n)
                                             expected.push_back(n);
                                     EXPECT_EQ(numbers, expected) << "the defined controllers";
                                     pSub->setFocus();
                                     // Moves the list from row 0 to row 1, whose data is 1; after
                                     // OK this is the sub-type expected below. The key goes to the
                                     // widget with focus set just before, as it would from the
                                     // keyboard.
                                     QTest::keyClick(pSub, Qt::Key_Down);
                                 },
                                 [](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Ok); }}),
              CDialog::kIdOk);
    EXPECT_EQ(dialog.m_nType, 0xB0);
    EXPECT_EQ(dialog.m_nSubType, 1);

    // A second dialog for a change of kind while it is open: it starts on the controller list, so
    // there are 72 rows to be cleared away.
    CNewEventDialog note;
    note.m_nType = 0xB0;
    RunDialog(note, {[](QDialog* pDialog) {
                         QComboBox* pType = Box(pDialog, "comboBoxEventType");
                         pType->setFocus();
                         // One row up from "Control Change" is "Note On". The change of kind has
                         // to rebuild the sub-type box at once, since its count and state are
                         // checked within the same step.
                         QTest::keyClick(pType, Qt::Key_Up);
                         EXPECT_EQ(pType->currentText().toStdString(), "Note On");
                         EXPECT_EQ(Box(pDialog, "comboBoxEventSubtype")->count(), 0);
                         EXPECT_FALSE(Box(pDialog, "comboBoxEventSubtype")->isEnabled());
                         EXPECT_FALSE(pDialog->findChild<QLabel*>("labelEventSubtype")->isEnabled());
                     },
                     [](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Ok); }});
    EXPECT_EQ(note.m_nType, 0x90);
    // With no sub-type row to read, OK stores 0.
    EXPECT_EQ(note.m_nSubType, 0);
}

// The meta list without end of track and the undefined types; restricted by both flags to tempo
// and time signature; the second system-exclusive item found by its status; no kind at all.
TEST_F(NewEventDialogTest, MetaListsSysExAndNoKind)
{
    // The two flags and the list expected from them. An empty list marks the row where the full
    // list is expected again and its length of 17 is checked instead of its content.
    const struct
    {
        bool bFirst;
        bool bSecond;
        std::vector<std::string> items;
    } rows[] = {
        {false,
         false,
         {"# Number=0", "# Text=1", "# Copyright=2", "# Name=3", "# Instrument=4", "# Lyric=5", "# Marker=6",
          "# Cue Point=7", "# Program=8", "# Device=9", "# Channel Prefix=32", "# Port Prefix=33", "# Tempo=81",
          "# SMPTE Offset=84", "# Time Signature=88", "# Key Signature=89", "# Sequencer Specyfic=127"}},
        {true, false, {}},
        {true, true, {"# Tempo=81", "# Time Signature=88"}},
    };
    for (const auto& row : rows) {
        CNewEventDialog dialog;
        // This one bit leaves "Meta Event" as the sole kind, so the sub-type box shows the meta
        // list without any kind being preselected.
        dialog.m_nAllowedKinds = 0x0008;
        dialog.m_bMetaRestricted = row.bFirst;
        dialog.m_bMetaRestrictedToo = row.bSecond;
        RunDialog(dialog, {[&](QDialog* pDialog) {
                               EXPECT_EQ(Items(dialog.m_typeBox), (std::vector<std::string>{"Meta Event=255"}));
                               if (!row.items.empty())
                                   EXPECT_EQ(Items(dialog.m_subTypeBox), row.items);
                               else
                                   EXPECT_EQ(Box(pDialog, "comboBoxEventSubtype")->count(), 17)
                                       << "one flag restricts nothing";
                               EXPECT_EQ(Box(pDialog, "comboBoxEventSubtype")->currentIndex(), 0);
                           },
                           [](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Ok); }});
        EXPECT_EQ(dialog.m_nType, 0xFF);
        // The expected sub-type is the number behind the '=' of the first item, because the dialog
        // opens on row 0 and OK is pressed without moving: 0 for "# Number=0" and 81 for "#
        // Tempo=81". The row with the empty list expects 0, the head of the full list.
        EXPECT_EQ(dialog.m_nSubType,
                  row.items.empty() ? 0 : std::stoi(row.items[0].substr(row.items[0].find('=') + 1)));
    }

    // Both system-exclusive rows have the same text, so finding row 3 for 0xF7 takes a search by
    // data; a search by text would stop at row 2.
    CNewEventDialog sysEx;
    sysEx.m_nType = 0xF7;
    // A value the dialog could not produce for this kind, whose sub-type box is disabled. If
    // Cancel wrote anything back, the 9 would be lost.
    sysEx.m_nSubType = 9;
    RunDialog(sysEx, {[](QDialog* pDialog) {
                          EXPECT_EQ(Box(pDialog, "comboBoxEventType")->currentIndex(), 3);
                          EXPECT_FALSE(Box(pDialog, "comboBoxEventSubtype")->isEnabled());
                      },
                      [](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Cancel); }});
    EXPECT_EQ(sysEx.m_nType, 0xF7) << "cancel keeps the values";
    EXPECT_EQ(sysEx.m_nSubType, 9);

    CNewEventDialog none;
    // No kind is allowed although one is asked for below, so there is no row to preselect and both
    // boxes have nothing to offer.
    none.m_nAllowedKinds = 0;
    none.m_nType = 0x90;
    RunDialog(none, {[](QDialog* pDialog) {
                         EXPECT_EQ(Box(pDialog, "comboBoxEventType")->count(), 0);
                         EXPECT_FALSE(Box(pDialog, "comboBoxEventSubtype")->isEnabled());
                     },
                     [](QDialog* pDialog) { Press(pDialog, QDialogButtonBox::Ok); }});
    // OK replaces the 0x90 set beforehand with 0, so a caller can tell that no kind was chosen;
    // Cancel would have kept it, as in the case above.
    EXPECT_EQ(none.m_nType, 0);
    EXPECT_EQ(none.m_nSubType, 0);
}

} // namespace
} // namespace vq::test
