/*
 * Fills a combo box through CMidiInstruments::CreatePitchCombo and checks the text and item data
 * of chosen rows. The rows run from the highest pitch down, so row n carries pitch 127 - n: row 67
 * carries 60.
 */
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Rect.h"
#include "Score/Setup/MidiInstruments.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <string>

namespace vq {
namespace {

class PitchCombo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_parent.Attach(&m_parentWidget);
        ASSERT_TRUE(m_combo.Create(0, CRect(0, 0, 120, 20), &m_parent, 100));
    }

    std::string Text(int nIndex) const
    {
        CString strText;
        m_combo.GetLBText(nIndex, strText);
        return strText.GetString();
    }

    // Members are destroyed in reverse order, so the combo goes before its parent window, and the
    // parent before the widget attached to it.
    QWidget m_parentWidget;
    CWnd m_parent;
    CComboBox m_combo;
};

TEST_F(PitchCombo, ListsNoteNamesFromTheTop)
{
    CMidiInstruments::CreatePitchCombo(&m_combo, false, DRUM_GENERAL_MIDI);
    ASSERT_EQ(m_combo.GetCount(), 128);
    EXPECT_EQ(Text(0), "G-10");
    EXPECT_EQ(m_combo.GetItemData(0), 127u);
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    EXPECT_EQ(Text(67), "C-5");
    EXPECT_EQ(m_combo.GetItemData(67), 60u);
    EXPECT_EQ(Text(127), "C-0");
    EXPECT_EQ(m_combo.GetItemData(127), 0u);
}

TEST_F(PitchCombo, ListsDrumNamesOfTheSet)
{
    CMidiInstruments::CreatePitchCombo(&m_combo, true, DRUM_GENERAL_MIDI);
    ASSERT_EQ(m_combo.GetCount(), 128);
    EXPECT_EQ(Text(0), " - 128 - ");
    EXPECT_EQ(Text(127 - 35), "Acou Bass Drum");
    EXPECT_EQ(m_combo.GetItemData(127 - 35), 35u);

    // The custom names are static and outlive this test, so the old one is put back at the end.
    // The check in between is an EXPECT, so a mismatch still reaches that line.
    const CString strSaved = CMidiInstruments::m_DrumCustom[36];
    CMidiInstruments::SetCustomDrumName(36, "My kick");
    m_combo.ResetContent();
    CMidiInstruments::CreatePitchCombo(&m_combo, true, DRUM_CUSTOM);
    EXPECT_EQ(Text(127 - 36), "My kick");
    CMidiInstruments::SetCustomDrumName(36, strSaved);
}

} // namespace
} // namespace vq
