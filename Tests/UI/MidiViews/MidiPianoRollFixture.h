#pragma once
// The piano-roll window of the mido song, maximised in the main window, with helpers that find
// the melody's notes, the client pixels of a row and the hints the document sends.

#include "MIDI/Events/MidiNote.h"
#include "MIDI/Model/MidiMeasure.h"
#include "Mac/MacMFC/View/View.h"
#include "UI/MidiViews/MidiPianoRoll.h"
#include "UI/MidiViews/MidiViewsFixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QMdiSubWindow>

#include <vector>

namespace vq::test {

// Takes the hints of the document's views and of its MIDI views.
class HintRecorder : public CView, public CMidiView
{
public:
    explicit HintRecorder(CDocument* pDocument) : m_pDocument(pDocument) { pDocument->AddView(this); }
    ~HintRecorder() override { m_pDocument->RemoveView(this); }
    CMidi* GetMidi() const override { return nullptr; }
    void Update(CView*, int64_t lHint, CObject*) override { hints.push_back(lHint); }
    void OnUpdate(CView*, int64_t lHint, CObject*) override { hints.push_back(lHint); }
    void OnDraw(CDC*) override {}

    std::vector<int64_t> hints;

private:
    CDocument* m_pDocument;
};

class MidiPianoRollFixture : public MidiViewsFixture
{
protected:
    static constexpr int kWidth = 1100;
    static constexpr int kHeight = 800;

    CMidiPianoRoll* OpenRoll(const char* pszName = "song.mid")
    {
        m_pDocument = OpenSong(pszName);
        if (m_pDocument == nullptr)
            return nullptr;
        auto* pRoll = dynamic_cast<CMidiPianoRoll*>(m_pDocument->NewMidiView(kMidiViewPianoRoll, nullptr, nullptr));
        if (pRoll == nullptr)
            return nullptr;
        auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        pMainFrame->m_hWnd->resize(kWidth, kHeight);
        pMainFrame->m_hWnd->show();
        for (QMdiSubWindow* pWindow : Windows())
            pWindow->showMaximized();
        QCoreApplication::processEvents();
        return pRoll;
    }

    static CRect Client(CView* pView)
    {
        CRect client;
        pView->GetClientRect(&client);
        return client;
    }

    // The note-ons of the shown track, in time order.
    static std::vector<CMidiNote*> MelodyNotes(CMidiPianoRoll* pRoll)
    {
        std::vector<CMidiNote*> notes;
        for (CMidiMeasure* pMeasure = pRoll->GetDisplayedTrack()->GetFirstMeasure(); pMeasure != nullptr;
             pMeasure = pMeasure->GetNextMeasure())
            for (CMidiTrackEvent* pEvent : pMeasure->GetEvents())
                if (auto* pNote = dynamic_cast<CMidiNote*>(pEvent); pNote != nullptr && pEvent->GetEventType() == 0x90)
                    notes.push_back(pNote);
        return notes;
    }

    // The client y of a pitch's centre line.
    static int Row(CMidiPianoRoll* pRoll, int nPitch)
    {
        return pRoll->GetTopMargin() + static_cast<int>((0x7F80 - 256 * nPitch) * pRoll->GetYScale())
               - pRoll->GetScrollPosition().y;
    }
    static int Column(CMidiPianoRoll* pRoll, int64_t nTick)
    {
        return pRoll->GetLeftMargin() + static_cast<int>(static_cast<double>(nTick) * pRoll->GetXScale())
               - pRoll->GetScrollPosition().x;
    }

    // What the view's window shows now.
    static QImage Grab(CView* pView)
    {
        auto* pArea = qobject_cast<QAbstractScrollArea*>(pView->m_hWnd);
        QWidget* pWidget = pArea != nullptr ? pArea->viewport() : pView->m_hWnd;
        return pWidget->grab().toImage();
    }
    static QRgb Rgb(COLORREF cr)
    {
        return qRgb(static_cast<int>(cr & 0xFF), static_cast<int>((cr >> 8) & 0xFF),
                    static_cast<int>((cr >> 16) & 0xFF));
    }

    CVelzaQuorn4Doc* m_pDocument = nullptr;
};

} // namespace vq::test
