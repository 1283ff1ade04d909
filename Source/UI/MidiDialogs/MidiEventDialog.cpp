#include "UI/MidiDialogs/MidiEventDialog.h"

#include "MIDI/Events/MidiParam.h"
#include "MIDI/Model/Midi.h"
#include "MIDI/Model/MidiDocument.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <algorithm>
#include <array>
#include <memory>

namespace vq {

namespace {

constexpr int kResultOK = 1;
constexpr uint32_t kStepChangeMidiEvent = 44149;

QString EventDialogText(const CString& str)
{
    return QString::fromUtf8(str.GetString());
}

} // namespace

CMidiEventDialog::CMidiEventDialog(CMidiTrackEvent* pEvent, CWnd*, bool bShowDelete)
    : m_pEvent(pEvent), m_bShowDelete(bShowDelete)
{}

int CMidiEventDialog::DoModal()
{
    if (m_pEvent == nullptr)
        return 2;
    CThinForm form(EventDialogText(m_pEvent->GetParamString(0, m_nTimeType)));
    std::array<std::unique_ptr<CMidiParam>, kMaxParams> params;
    std::array<QString, kMaxParams> texts;
    const int nCount = std::min(m_pEvent->GetParamCount(), kMaxParams);
    for (int i = 1; i < nCount; ++i) {
        auto& pParam = params[static_cast<size_t>(i)];
        pParam = m_pEvent->GetParam(i);
        if (!pParam)
            continue;
        pParam->SetTimeType(m_nTimeType);
        pParam->UpdateFromEvent();
        texts[static_cast<size_t>(i)] = EventDialogText(pParam->GetString());
        form.AddText(i + kFirstEditorID, EventDialogText(m_pEvent->GetParamName(i)), &texts[static_cast<size_t>(i)]);
    }
    if (m_bShowDelete)
        form.AddButton(kDeleteResult, QObject::tr("Delete"), kDeleteResult);
    const int nResult = form.DoModal();
    CMidi* pMidi = m_pEvent->GetMidi();
    CScoreOperator* pOperator = pMidi != nullptr ? pMidi->GetOperator() : nullptr;
    if (nResult != kResultOK || pOperator == nullptr)
        return nResult;
    // A text the parameter does not take leaves its value as it was.
    pOperator->BeginOperation(kStepChangeMidiEvent);
    bool bChanged = false;
    for (int i = 1; i < nCount; ++i) {
        CMidiParam* pParam = params[static_cast<size_t>(i)].get();
        if (pParam == nullptr)
            continue;
        const CString strText(texts[static_cast<size_t>(i)].toUtf8().constData());
        if (pParam->IsValid(strText))
            pParam->Set(strText);
        bChanged = pParam->UpdateInEvent(pOperator) || bChanged;
    }
    pOperator->FinishOperation();
    if (bChanged) {
        pMidi->RearrangeScorePages();
        pMidi->UpdateInstrumentAssignment();
        if (IMidiDocument* pDocument = pMidi->GetDocument())
            pDocument->UpdateMidiViews(0, nullptr);
    }
    return nResult;
}

} // namespace vq
