#pragma once
// The application settings that dynamics and tempo symbols read, declared with their factory
// values on a global properties owner for the lifetime of the object.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"

#include <cstdint>
#include <utility>

namespace vq::test {

class SymbolSettingsOwner : public IPropertiesOwner
{
public:
    SymbolSettingsOwner()
    {
        InitializeProperties(false);
        // Levels of new crescendos and decrescendos, in percent.
        for (const auto& [id, value] : {std::pair<uint32_t, int32_t>{1023, 70}, {1024, 130}, {1028, 70}, {1029, 130}})
            CreateItem_int(id, false, value);
        // Volumes of the sixteen dynamic marks.
        const int32_t volumes[] = {0, 0, 0, 40, 50, 60, 70, 80, 90, 100, 110, 110, 110, 30, 120, 75};
        for (uint32_t kind = 0; kind < 16; ++kind)
            CreateItem_int(1031 + kind, false, volumes[kind]);
        InitializeHiddenProperties(false);
        // Begin and end values of accelerando, decelerando and ritardando.
        const int32_t values[] = {100, 150, 100, 35, 100, 50};
        for (uint32_t i = 0; i < 6; ++i)
            CreateItem_int(1047 + i, false, values[i]);
        // Tempi of the tempo words, "a tempo" last.
        const int32_t tempi[] = {60, 70, 80, 90, 120, 110, 180, 210};
        for (uint32_t i = 0; i < 8; ++i)
            CreateItem_int(1053 + i, false, tempi[i]);
        CreateItem_int(1067, false, 0);
        // Duration byte of new arpeggios.
        CreateItem_int(1062, false, 32);
        // The speed of new trills, in notes per quarter.
        CreateItem_int(1030, false, 8);
        m_pPrevious = CGProperties::getInstance().m_pApp;
        CGProperties::getInstance().m_pApp = this;
    }
    ~SymbolSettingsOwner() override { CGProperties::getInstance().m_pApp = m_pPrevious; }

private:
    IPropertiesOwner* m_pPrevious = nullptr;
};

} // namespace vq::test
