#pragma once
// The settings page of a sound-font device: volume, bank-select mode, chorus and the one
// soundfont the device plays, chosen from the soundfont library. The ranges and modes are
// FluidSynth's own. Values are stored only by Save; the device takes them at its next open.

#include "Mac/MacMFC/Dialog/VQQtFormWidget.h"
#include "Playback/Devices/FluidSynthSettingsManager.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"
#include "Playback/Setup/PlaybackSetupWidget.h"

#include <cstdint>

namespace Ui {
class CFluidSynthPlaybackSetupWidget;
}

namespace vq {

class CFluidSynthPlaybackSetupWidget : public VQQtFormWidget, public IPlaybackSetupWidget
{
public:
    explicit CFluidSynthPlaybackSetupWidget(QWidget* pParent = nullptr);
    ~CFluidSynthPlaybackSetupWidget() override;

    // Shows the device whose settings and soundfont list these properties hold.
    void SetPropertyIds(uint32_t nSettingsPropertyId, uint32_t nSoundfontPropertyId);
    void Save() override;
    void Load() override;
    // Runs the library dialog; after OK the list shows the library again.
    void OnBtnSoundfontsLibrary();

private:
    Ui::CFluidSynthPlaybackSetupWidget* Form() const;
    void InitializeSettings();
    void SelectSoundfont();

    CFluidSynthSoundfontsManager m_library{CFluidSynthSoundfontsManager::kLibraryPropertyId};
    CFluidSynthSettingsManager m_settings;
    CFluidSynthSoundfontsManager m_soundfonts;
};

} // namespace vq
