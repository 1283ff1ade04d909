#pragma once
// A score document for tests: an id generator from 0, an instrument list and a property set
// with a few of the score document's items at their defaults, and no view. The score layer
// cannot reach the document's own declarations, which live with the windows.

#include "MIDI/Instruments/InstrumentList.h"
#include "MIDI/Model/MidiDocument.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Score/ScoreDocument.h"

#include <functional>
#include <memory>

namespace vq::test {

class TestScoreDocument : public IScoreDocument, public IPropertiesOwner, public IMidiDocument
{
public:
    explicit TestScoreDocument(bool bWithProperties = true)
    {
        if (!bWithProperties)
            return;
        m_bProperties = true;
        // The score document's first text style (multimeasure rests) and the hidden
        // measure-number appearance, at the score document's defaults.
        InitializeProperties(false);
        CreateItem_string(8256, false, CString("Times New Roman"), false);
        CreateItem_bool(8257, false, true);
        CreateItem_bool(8258, false, true);
        CreateItem_bool(8259, false, false);
        CreateItem_int(8260, false, 100);
        // Staff names on the lines; measure numbers: the first one shown, the first number
        // and where they show; the page numbers: shown, horizontal and vertical position,
        // first number.
        CreateItem_int(8240, false, 5);
        CreateItem_bool(8241, false, true);
        CreateItem_int(8242, false, 1);
        CreateItem_int(8243, false, 2);
        CreateItem_int(8244, false, 2);
        CreateItem_int(8245, false, 2);
        CreateItem_int(8246, false, 1);
        CreateItem_int(8300, false, 1);
        // "Constrain measure widths" of the auto-spacing.
        CreateItem_bool(8352, false, true);
        // "Lyric Appearance", "Display Rhythmic Errors" and "Show clefs" of the line drawing.
        CreateItem_int(8247, false, 0);
        CreateItem_bool(8252, false, true);
        CreateItem_int(8254, false, 0);
        // The tuplet bracket: "Triplet Angle" and "Inside Bracket".
        CreateItem_int(8208, false, 0);
        CreateItem_bool(8209, false, false);
        // The chord symbols: name colour, display mode, long tonality names, name face, italic,
        // bold and size, diagram scale.
        CreateItem_dword(8193, false, 0);
        CreateItem_int(8194, false, 0);
        CreateItem_bool(8196, false, true);
        CreateItem_string(8197, false, CString("Times New Roman"), false);
        CreateItem_bool(8198, false, false);
        CreateItem_bool(8200, false, false);
        CreateItem_int(8201, false, 100);
        CreateItem_int(8203, false, 100);
        // Span entry: no grand-staff copies turned off; the auto-tuplet question asked.
        CreateItem_bool(8388, false, false);
        CreateItem_bool(8253, false, true);
        InitializeHiddenProperties(false);
        CreateItem_int(8299, false, 2);
    }

    IPropertiesOwner* GetDocProperties() override { return m_bProperties ? this : nullptr; }
    CScoreIdGenerator* GetIDGen() override { return &m_generator; }
    CInstrumentList* GetInstrumentList() override { return m_pInstruments.get(); }
    void ReplaceInstrumentList() override { m_pInstruments = std::make_unique<CInstrumentList>(this); }
    bool HasView() const override { return false; }

    // What the instrument list asks of its document; the document keeps no MIDI mirror.
    CScoreIdGenerator* GetInstrumentCounter() override { return &m_instrumentCounter; }
    CScoreOperator* GetOperator() override { return nullptr; }
    CMidi* GetMidi() override { return nullptr; }
    void UpdateMidiViews(uint32_t, CObject*) override {}
    void UpdateAllViews(uint32_t nHint, CObject* pHint) override
    {
        if (m_onUpdateAllViews)
            m_onUpdateAllViews(nHint, pHint);
    }
    // What a test sees of the hints sent to every view.
    std::function<void(uint32_t, CObject*)> m_onUpdateAllViews;
    bool HasScore() const override { return true; }
    bool IsRecordChecked() const override { return false; }
    int GetInstrumentNameSet() const override { return 0; }

private:
    bool m_bProperties = false;
    CScoreIdGenerator m_generator;
    CScoreIdGenerator m_instrumentCounter;
    std::unique_ptr<CInstrumentList> m_pInstruments = std::make_unique<CInstrumentList>(this);
};

} // namespace vq::test
