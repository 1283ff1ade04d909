#pragma once
// A score document for tests: an id generator from 0, an instrument list and a property set
// with a few of the score document's items at their defaults, and no view.

#include "MIDI/InstrumentList.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/ScoreDocument.h"
#include "Score/ScoreIdGenerator.h"

namespace vq::test {

class TestScoreDocument : public IScoreDocument, public IPropertiesOwner
{
public:
    explicit TestScoreDocument(bool bWithProperties = true)
    {
        if (!bWithProperties)
            return;
        m_bProperties = true;
        InitializeProperties(false);
        CreateItem_bool(8200, false, true);
        CreateItem_int(8201, false, 1);
        CreateItem_string(8202, false, CString("Times New Roman"), false);
        InitializeHiddenProperties(false);
        CreateItem_int(8299, false, 0);
    }

    IPropertiesOwner* GetDocProperties() override { return m_bProperties ? this : nullptr; }
    CScoreIdGenerator* GetIDGen() override { return &m_generator; }
    CInstrumentList* GetInstrumentList() override { return &m_instruments; }
    bool HasView() const override { return false; }

private:
    bool m_bProperties = false;
    CScoreIdGenerator m_generator;
    CScoreIdGenerator m_instrumentCounter;
    CInstrumentList m_instruments{&m_instrumentCounter};
};

} // namespace vq::test
