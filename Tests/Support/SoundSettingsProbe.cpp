// A second process for the sound-settings tests: declares the sound settings as the program
// does, in the settings store of the organisation and application named on the command line,
// loads the stores of "Soundfont A" and the editor sizes and prints what each composes, one
// "id text" line each.
//
//   vq_sound_settings_probe <organisation> <application>

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Playback/Devices/AudioUnitsViewSizesManager.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"

#include <QtCore/QCoreApplication>

#include <cstdio>

namespace {

class Owner : public vq::IPropertiesOwner
{};

void Print(const vq::CPropertyStringManager& store)
{
    std::printf("%u %s\n", store.GetPropertyId(), store.Compose().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QCoreApplication::setOrganizationName(QString::fromUtf8(argv[1]));
    QCoreApplication::setApplicationName(QString::fromUtf8(argv[2]));
    Owner owner;
    owner.InitializeHiddenProperties(true);
    vq::CFluidSynthSoundfontsManager::InitializeHiddenProperties(owner);
    vq::CFluidSynthSettingsManager::InitializeHiddenProperties(owner, 8364);
    owner.CreateItem_string(vq::CAudioUnitsViewSizesManager::kPropertyId, true, "", false);
    vq::CGProperties::getInstance().m_pApp = &owner;
    vq::CFluidSynthSettingsManager settings(8364);
    settings.Load();
    vq::CFluidSynthSoundfontsManager soundfonts(8363);
    soundfonts.Load();
    vq::CAudioUnitsViewSizesManager sizes;
    sizes.Load();
    Print(settings);
    Print(soundfonts);
    Print(sizes);
    vq::CGProperties::getInstance().m_pApp = nullptr;
    return 0;
}
