// The strip host: one strip per track and instrument, in table order, numbered by row across
// parts, and none for a document whose tracks play nothing.

#include "UI/Console/TrPlDlg.h"

#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiPart.h"
#include "Score/Model/Staff/Staff.h"
#include "UI/Console/ChannelStripsFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>

#include <string>
#include <vector>

namespace vq {
namespace {

// Builds the strip host over a document's CMidi and reads back its strips, their rows and the
// table's row count. The tests open a document, stop if it is null, and then call Build, which
// must come before the host, the table or a strip is used. The flag given to Build is false for
// the band documents and true for the two-part score. Order is checked twice, on the strips as
// built and on the comparer alone, and the last tests cover the recording state and what outlives
// a deleted strip.
class TrPlDlgTest : public test::ChannelStripsFixture
{};

TEST_F(TrPlDlgTest, ADocumentWhoseTracksPlayNothingGivesAnEmptyTable)
{
    CVelzaQuorn4Doc* pDocument = OpenBand("--empty");
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    EXPECT_TRUE(m_pHost->GetStrips().empty());
    EXPECT_EQ(m_pTable->GetRowCount(), 0);
    EXPECT_EQ(m_pTable->GetContents()->sizeHint().height(), 0);
}

TEST_F(TrPlDlgTest, ATrackWithThreeInstrumentsGivesThreeRowsByChannel)
{
    CVelzaQuorn4Doc* pDocument = OpenBand("--mixed");
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    const std::vector<CTrPlayCtrls*>& strips = m_pHost->GetStrips();
    ASSERT_EQ(strips.size(), 3u);
    std::vector<int> channels;
    for (size_t i = 0; i < strips.size(); ++i) {
        EXPECT_STREQ(strips[i]->GetTrack()->GetName().GetString(), "Mixed");
        EXPECT_EQ(strips[i]->GetRow(), static_cast<int>(i));
        // The three strips play one track, so the label stays at 1 while the row runs from 0 to 2.
        EXPECT_EQ(Text(strips[i], kTrCtrlTrack), "1");
        channels.push_back(strips[i]->GetInstrument()->GetChannel());
    }
    EXPECT_EQ(channels, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m_pTable->GetRowCount(), 3);
}

TEST_F(TrPlDlgTest, StaffInstrumentsComeFirstByPartStaffAndVoiceThenByDeviceAndChannel)
{
    CVelzaQuorn4Doc* pDocument = OpenTwoParts();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), true);
    const std::vector<CTrPlayCtrls*>& strips = m_pHost->GetStrips();
    // Guards the indexing below; the comparison of parts then demands exactly three strips.
    ASSERT_GE(strips.size(), 3u);
    // The piano's two staves, then the flute of the second part.
    CMidi* pMidi = pDocument->GetMidi();
    std::vector<int> parts;
    for (CTrPlayCtrls* pStrip : strips)
        parts.push_back(pMidi->FindPart(pStrip->GetTrack()->GetPart()));
    EXPECT_EQ(parts, (std::vector<int>{0, 0, 1}));
    EXPECT_NE(strips[0]->GetTrack()->GetCorrespondingStaff(), strips[1]->GetTrack()->GetCorrespondingStaff());
    // Writing the bound as i + 1 < size() keeps an unsigned size from wrapping at zero. The test
    // asks that no strip sorts before its predecessor, so equal neighbours would pass.
    for (size_t i = 0; i + 1 < strips.size(); ++i) {
        EXPECT_FALSE(MidiInstrumentComparer(strips[i + 1]->GetInstrument(), strips[i]->GetInstrument()))
            << "row " << i + 1 << " before row " << i;
    }

    // The comparer's rules on instruments of their own.
    CInstrumentList* pList = pDocument->GetMidi()->GetInstrumentList();
    CMidiInstrument* pStaffOne = strips.front()->GetInstrument();
    CMidiInstrument* pFlute = strips.back()->GetInstrument();
    // Neither instrument belongs to a staff, so between these two the device and channel decide.
    CMidiInstrument a(0, pList);
    CMidiInstrument b(0, pList);
    a.SetDevice(1);
    a.SetChannel(5);
    b.SetDevice(1);
    b.SetChannel(3);
    EXPECT_TRUE(MidiInstrumentComparer(&b, &a)) << "same device: by channel";
    // Now a is device 1, channel 5 and b is device 2, channel 0: the lower channel of b must not
    // outweigh its higher device.
    b.SetDevice(2);
    b.SetChannel(0);
    EXPECT_TRUE(MidiInstrumentComparer(&a, &b)) << "by device first";
    EXPECT_TRUE(MidiInstrumentComparer(pFlute, &a)) << "a staff's instrument before any other";
    EXPECT_FALSE(MidiInstrumentComparer(&a, pFlute));
    EXPECT_TRUE(MidiInstrumentComparer(pStaffOne, pFlute)) << "the first part before the second";
}

TEST_F(TrPlDlgTest, RecordingOffEnablesTheTranspositionBoxes)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    CTrPlayCtrls* pBass = Strip("Bass");
    ASSERT_NE(pBass, nullptr);
    // The strip itself is put into recording, so its box is already off when the host is called.
    pBass->Recording(1);
    auto* pBox = Widget<QComboBox>(pBass, kTrCtrlTransposition);
    EXPECT_FALSE(pBox->isEnabled());
    m_pHost->Recording(1);
    EXPECT_FALSE(pBox->isEnabled()) << "nothing is disabled when recording starts";
    m_pHost->Recording(0);
    EXPECT_TRUE(pBox->isEnabled());
}

// A strip deleted alone leaves its widgets to the table; its controls no longer reach it.
TEST_F(TrPlDlgTest, TheWidgetsOfADeletedStripReachNoStrip)
{
    CVelzaQuorn4Doc* pDocument = OpenBand();
    ASSERT_NE(pDocument, nullptr);
    Build(pDocument->GetMidi(), false);
    CTrPlayCtrls* pBass = Strip("Bass");
    ASSERT_NE(pBass, nullptr);
    // The instrument and its mute flag are fetched now, because the strip cannot be asked once it
    // is deleted.
    CMidiInstrument* pInstrument = pBass->GetInstrument();
    // QPointer turns null if the check box is destroyed, so the check after the deletion proves
    // that the widget survived.
    const QPointer<QCheckBox> pMute = Widget<QCheckBox>(pBass, kTrCtrlMute);
    const bool bMuted = pInstrument->GetMute();
    ASSERT_EQ(m_pHost->DeleteTrack(pBass->GetTrack(), nullptr), 1);
    ASSERT_NE(pMute, nullptr);
    // A click toggles the box, so a connection still in place would flip the instrument's mute
    // flag.
    pMute->click();
    EXPECT_EQ(pInstrument->GetMute(), bMuted);
}

} // namespace
} // namespace vq
