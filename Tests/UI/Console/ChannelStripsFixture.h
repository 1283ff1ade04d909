#pragma once
// The started program with the console's strip table built for a document: a band written by
// mido (Console/write_strips.py), the two-part score of the score tests or a score of three
// parts. Finds the strips by their track's name and reaches their widgets.

#include "MIDI/Instruments/MidiInstrument.h"
#include "MIDI/Model/MidiTrack.h"
#include "UI/Console/MidiConsole.h"
#include "UI/Console/MidiConsoleChannelsWidget.h"
#include "UI/Console/TrPlDlg.h"
#include "UI/MidiViews/MidiViewsFixture.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <memory>
#include <string>

namespace vq::test {

// A piano of two staves, a flute and a violin, each its own part.
inline Bytes ThreePartScoreBytes()
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    auto& piano = builder.AddPart(2, 2, "Piano");
    piano.Width(0, 15000).Width(1, 15000);
    piano.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Time(0, 4, 4);
    piano.Chord(0, 0, 0, 0, 4, 0, {0x88004, 0x88006});
    piano.Chord(1, 0, 0, 0, 4, 0, {0x88002});
    auto& flute = builder.AddPart(1, 2, "Flute");
    flute.Width(0, 15000).Width(1, 15000);
    flute.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    flute.Chord(0, 0, 0, 0, 4, 0, {0x88004});
    auto& violin = builder.AddPart(1, 2, "Violin");
    violin.Width(0, 15000).Width(1, 15000);
    violin.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    violin.Chord(0, 0, 0, 0, 4, 0, {0x88005});
    for (int i = 0; i < 3; ++i)
        builder.PageTemplate(i, 77724, 100584);
    builder.Finish();
    return builder.Save();
}

class ChannelStripsFixture : public MidiViewsFixture
{
protected:
    void TearDown() override
    {
        m_pHost.reset();
        m_pTable.reset();
        MidiViewsFixture::TearDown();
    }

    // The band (mode "", "--mixed" or "--empty") as a MIDI file document.
    CVelzaQuorn4Doc* OpenBand(const char* pszMode = "")
    {
        const std::string path = PathOf("band.mid");
        EXPECT_EQ(RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/UI/Console/write_strips.py '" + path + "' "
                             + pszMode),
                  "");
        return Open(path);
    }
    CVelzaQuorn4Doc* OpenThreeParts()
    {
        const std::string path = PathOf("three.zaz");
        WriteFile(path, ThreePartScoreBytes());
        CVelzaQuorn4Doc* pDocument = Open(path);
        if (pDocument != nullptr)
            pDocument->GetMidi();
        return pDocument;
    }

    // The table and its strips for the MIDI document, as the console builds them.
    void Build(CMidi* pMidi, bool bWithLock)
    {
        // Only these strips: the console that opened with a file goes, with its own.
        if (CMidiConsole* pConsole = CMidiConsole::m_pInstance) {
            pConsole->m_bAskConvertOnClose = false;
            pConsole->Close();
        }
        m_pHost.reset();
        m_pTable = std::make_unique<VQQtMidiConsoleChannelsWidget>();
        m_pTable->SetMinimumColumnWidths(bWithLock);
        m_pHost = std::make_unique<CTrPlDlg>(pMidi);
        ASSERT_TRUE(m_pHost->Attach(m_pTable.get()));
        m_pHost->OnInitDialog();
    }

    CTrPlayCtrls* Strip(const char* pszTrack, int nNth = 0) const
    {
        for (CTrPlayCtrls* pStrip : m_pHost->GetStrips()) {
            if (std::string(pStrip->GetTrack()->GetName().GetString()) == pszTrack && nNth-- == 0)
                return pStrip;
        }
        ADD_FAILURE() << "no strip of " << pszTrack;
        return nullptr;
    }
    template <class T>
    static T* Widget(const CTrPlayCtrls* pStrip, TrPlayCtrlKind kind)
    {
        CWnd* pControl = pStrip != nullptr ? pStrip->GetControl(kind) : nullptr;
        return pControl != nullptr ? qobject_cast<T*>(pControl->m_hWnd) : nullptr;
    }
    static std::string Text(const CTrPlayCtrls* pStrip, TrPlayCtrlKind kind)
    {
        if (auto* pLabel = Widget<QLabel>(pStrip, kind))
            return pLabel->text().toStdString();
        if (auto* pCombo = Widget<QComboBox>(pStrip, kind))
            return pCombo->currentText().toStdString();
        if (auto* pEdit = Widget<QLineEdit>(pStrip, kind))
            return pEdit->text().toStdString();
        if (auto* pButton = Widget<QPushButton>(pStrip, kind))
            return pButton->text().toStdString();
        return {};
    }
    static bool Checked(const CTrPlayCtrls* pStrip, TrPlayCtrlKind kind)
    {
        auto* pBox = Widget<QCheckBox>(pStrip, kind);
        return pBox != nullptr && pBox->isChecked();
    }

    std::unique_ptr<VQQtMidiConsoleChannelsWidget> m_pTable;
    std::unique_ptr<CTrPlDlg> m_pHost;
};

} // namespace vq::test
