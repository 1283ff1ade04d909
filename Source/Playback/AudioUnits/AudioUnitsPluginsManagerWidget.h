#pragma once
// The "Audio Units" page of the playback set-up: the plug-in page over the library (8374) and the
// plug-ins in use (1824), Add choosing an installed instrument in "Select Audio Unit".

#include "Playback/AudioUnits/AudioUnitSelectDialog.h"
#include "Playback/AudioUnits/AudioUnitsPluginsModel.h"
#include "Playback/Setup/NativePluginsManagerWidget.h"

namespace vq {

class CAudioUnitsPluginsManagerWidget : public CNativePluginsManagerWidget
{
public:
    explicit CAudioUnitsPluginsManagerWidget(QWidget* pParent = nullptr);
    ~CAudioUnitsPluginsManagerWidget() override;

    void OnSetModels() override;
    void OnAddPlugin() override;
    void OnReset() override;

    CAudioUnitSelectDialog& GetSelectDialog() { return m_selectDialog; }

private:
    CAudioUnitsPluginsModel m_libraryModel{CAudioUnitsPluginsModel::kLibraryProperty, nullptr};
    CAudioUnitsPluginsModel m_pluginsModel{CAudioUnitsPluginsModel::kInUseProperty, nullptr};
    CAudioUnitSelectDialog m_selectDialog;
};

} // namespace vq
