#pragma once
// The plug-in page of a plug-in device: the library of plug-ins in a list, Add, Remove and
// Reset, and the device's main plug-in chosen as the library's current row. The subclass gives
// the two models and what Add and Reset do.

#include "Mac/MacMFC/Dialog/VQQtFormWidget.h"
#include "Playback/Setup/PlaybackSetupWidget.h"

namespace Ui {
class CNativePluginsManagerWidget;
}

namespace vq {

class CNativePluginsModel;

class CNativePluginsManagerWidget : public VQQtFormWidget, public IPlaybackSetupWidget
{
public:
    explicit CNativePluginsManagerWidget(QWidget* pParent = nullptr);
    ~CNativePluginsManagerWidget() override;

    void SetLibraryModel(CNativePluginsModel* pModel);
    void SetPluginsModel(CNativePluginsModel* pModel) { m_pPluginsModel = pModel; }
    CNativePluginsModel* GetLibraryModel() const { return m_pLibraryModel; }
    CNativePluginsModel* GetPluginsModel() const { return m_pPluginsModel; }

    void Save() override;
    void Load() override;
    virtual void OnSetModels() = 0;
    virtual void OnAddPlugin() = 0;
    virtual void OnReset() = 0;

    // The library row of the first main plug-in becomes the current one.
    void SelectMainPlugin();
    // The library's current plug-in becomes the device's main plug-in (an instrument only).
    void SetMainPlugin();

protected:
    Ui::CNativePluginsManagerWidget* Form() const;

private:
    CNativePluginsModel* m_pLibraryModel = nullptr;
    CNativePluginsModel* m_pPluginsModel = nullptr;
};

} // namespace vq
