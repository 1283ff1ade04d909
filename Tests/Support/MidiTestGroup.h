#pragma once
// A note group of any type for tests of the group base: it realises nothing and logs the
// measures it was asked to recalculate.

#include "MIDI/Groups/MidiNoteGroup.h"

#include <string>
#include <vector>

namespace vq::test {

class TestNoteGroup : public CMidiNoteGroup
{
public:
    TestNoteGroup(MidiGroupType nType, std::vector<std::string>* pLog = nullptr, std::string strName = {})
        : CMidiNoteGroup(nType), m_pLog(pLog), m_strName(std::move(strName))
    {}
    void RecalculateGroup(CMidiMeasure*) override
    {
        if (m_pLog)
            m_pLog->push_back(m_strName);
    }

private:
    std::vector<std::string>* m_pLog;
    std::string m_strName;
};

} // namespace vq::test
