#pragma once
// MIDI documents read from files for the MIDI dialogs' tests: division 96, 6/8 with two sharps in
// major and a tempo of 120, two measures of eighths; or the same without tempo and key. Finds
// form widgets by name, and drives a dialog modally through its steps.

#include "MIDI/Events/MidiMetaEvent.h"
#include "MIDI/Events/MidiTrackEvent.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiMeasure.h"
#include "MIDI/Model/MidiMetaData.h"
#include "MIDI/Model/MidiPart.h"
#include "MIDI/Model/MidiTrack.h"
#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Support/FileMidiDocument.h"
#include "Support/ModalDriver.h"
#include "Support/SmfBuilder.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace vq::test {

constexpr int kFixtureDivision = 96;

// Six eighths a measure on channel 0, two measures of 6/8 unless asked for more.
inline Bytes SixEightFile(bool bTempoAndKey, int nMeasures = 2)
{
    Bytes tempo = Cat({Meta(0, 0x58, {6, 3, 24, 8})});
    if (bTempoAndKey)
        tempo = Cat({tempo, Meta(0, 0x51, {0x07, 0xA1, 0x20}), Meta(0, 0x59, {2, 0})});
    Bytes notes;
    for (int i = 0; i < 6 * nMeasures; ++i)
        notes = Cat(
            {notes, Ev(0, {0x90, uint8_t(60 + i % 5), 90}), Ev(kFixtureDivision / 2, {0x80, uint8_t(60 + i % 5), 0})});
    return Cat({SmfHeader(1, 2, kFixtureDivision), SmfTrack(Cat({tempo, EndOfTrack()})),
                SmfTrack(Cat({notes, EndOfTrack()}))});
}

// The focus moving into or out of the widget, as the window system tells it.
inline void SendFocus(QWidget* pWidget, bool bIn)
{
    QFocusEvent event(bIn ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(pWidget, &event);
}

class MidiDialogFixture : public ::testing::Test
{
protected:
    // Reads the bytes into the document; false when the reader refused them.
    bool Read(FileMidiDocument& document, const Bytes& bytes)
    {
        const std::string path = Write(bytes);
        CMidiFileReader reader(CString(path.c_str()));
        return !path.empty() && reader.ReadFromDisk(&document.Midi());
    }
    // The bytes as a file of the test's folder; its path, empty when it could not be written.
    std::string Write(const Bytes& bytes)
    {
        if (!m_dir.isValid())
            return {};
        const QString strPath = m_dir.filePath(QString("file%1.mid").arg(++m_nFiles));
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        return strPath.toStdString();
    }

    template <typename T = QWidget>
    static T* Child(QDialog* pDialog, const char* pszName)
    {
        T* pWidget = pDialog->findChild<T*>(QString::fromLatin1(pszName));
        EXPECT_NE(pWidget, nullptr) << pszName;
        return pWidget;
    }
    static void Click(QDialog* pDialog, QDialogButtonBox::StandardButton button)
    {
        auto* pBox = Child<QDialogButtonBox>(pDialog, "buttonBox");
        if (pBox != nullptr && pBox->button(button) != nullptr)
            pBox->button(button)->click();
    }
    static ModalDriver::Step Ok()
    {
        return [](QDialog* pDialog) { Click(pDialog, QDialogButtonBox::Ok); };
    }
    static ModalDriver::Step Cancel()
    {
        return [](QDialog* pDialog) { Click(pDialog, QDialogButtonBox::Cancel); };
    }
    // Runs the dialog through the steps; the last step ends it.
    static int Run(CDialog& dialog, std::deque<ModalDriver::Step> steps)
    {
        ModalDriver driver(std::move(steps));
        const int nResult = dialog.DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return nResult;
    }
    static void Focus(QWidget* pWidget, bool bIn) { SendFocus(pWidget, bIn); }

    // The tempo events of the model's tempo tracks.
    static int CountTempos(const CMidi& midi)
    {
        int nCount = 0;
        for (const CMidiTrack* pTrack = midi.GetNextTrack(nullptr); pTrack != nullptr;
             pTrack = midi.GetNextTrack(pTrack))
            for (const CMidiMeasure* pMeasure = pTrack->GetFirstMeasure(); pMeasure != nullptr;
                 pMeasure = pMeasure->GetNextMeasure())
                for (const CMidiTrackEvent* pEvent : pMeasure->GetEvents())
                    nCount += pEvent->GetEventType() == CMidiTrackEvent::kMeta
                              && pEvent->GetSubType() == CMidiMetaEvent::kTempo;
        return nCount;
    }

    QTemporaryDir m_dir;
    int m_nFiles = 0;
};

} // namespace vq::test
