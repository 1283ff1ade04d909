#pragma once
// The program's settings at their defaults, as the running program has them, in force for the
// fixture's life: the settings reader finds them, and the previous ones come back afterwards.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/VelzaQuorn4App.h"

namespace vq::test {

class ProgramSettings : public IPropertiesOwner
{
public:
    ProgramSettings()
    {
        CVelzaQuorn4App::DeclareProperties(*this);
        CVelzaQuorn4App::DeclareHiddenProperties(*this);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~ProgramSettings() override { CGProperties::getInstance().m_pApp = m_pPrevious; }
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

} // namespace vq::test
