#pragma once
// What the MIDI model needs of the document that holds it, in place of the application
// document: its id sequence, operator and instrument list, the MIDI views to tell, and a few of
// its settings. The application document implements it; tests give a small one.

#include <cstdint>

namespace vq {

class CInstrumentList;
class CMidi;
class CObject;
class CScoreIdGenerator;
class CScoreOperator;

class IMidiDocument
{
public:
    // The sequence that numbers score and MIDI objects alike.
    virtual CScoreIdGenerator* GetIDGen() = 0;
    // The counter that numbers the instruments of the document's list.
    virtual CScoreIdGenerator* GetInstrumentCounter() = 0;
    virtual CScoreOperator* GetOperator() = 0;
    virtual CInstrumentList* GetInstrumentList() = 0;
    virtual CMidi* GetMidi() = 0;
    // The model always sends without a sender view.
    virtual void UpdateMidiViews(uint32_t nHint, CObject* pHint) = 0;
    // Every view of the document, the score's included (playback's highlights and position).
    virtual void UpdateAllViews(uint32_t nHint, CObject* pHint) = 0;
    virtual bool HasScore() const = 0;
    virtual bool IsRecordChecked() const = 0;
    // The set of instrument names the document shows; 0 (General MIDI) without a score.
    virtual int GetInstrumentNameSet() const = 0;
    // A recording into the model has stopped: the document finishes the take.
    virtual void OnStopRecord() {}

protected:
    ~IMidiDocument() = default;
};

} // namespace vq
