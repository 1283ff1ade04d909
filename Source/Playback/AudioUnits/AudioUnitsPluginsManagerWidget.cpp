#include "Playback/AudioUnits/AudioUnitsPluginsManagerWidget.h"

#include "Playback/AudioUnits/AudioUnitsHost.h"

namespace vq {

CAudioUnitsPluginsManagerWidget::CAudioUnitsPluginsManagerWidget(QWidget* pParent)
    : CNativePluginsManagerWidget(pParent)
{}

CAudioUnitsPluginsManagerWidget::~CAudioUnitsPluginsManagerWidget() = default;

void CAudioUnitsPluginsManagerWidget::OnSetModels()
{
    SetLibraryModel(&m_libraryModel);
    SetPluginsModel(&m_pluginsModel);
}

void CAudioUnitsPluginsManagerWidget::OnAddPlugin()
{
    if (m_selectDialog.DoModal() != CDialog::kIdOk)
        return;
    const int nIndex = m_selectDialog.GetSelectedUnitIdx();
    if (nIndex < 0)
        return;
    m_libraryModel.AddMacPlugin(static_cast<uint32_t>(nIndex), m_selectDialog.GetSelectedUnitType());
}

void CAudioUnitsPluginsManagerWidget::OnReset()
{
    const std::pair<CString, CString> defaults = CAudioUnitsHost::DefaultPluginsProperties();
    m_libraryModel.ParseProperties(defaults.first.GetString());
    m_pluginsModel.ParseProperties(defaults.second.GetString());
}

} // namespace vq
