/*
 * Connects a list view to two plug-in models, one for the library and one for the device's own
 * plug-ins, both supplied by a subclass. Load has the subclass set the models, fills them from the
 * properties and makes the main plug-in the current row. Save first turns the current row into the
 * device's plug-in and then stores both models.
 */
#include "Playback/Setup/NativePluginsManagerWidget.h"

#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Playback/PlaybackLogging.h"
#include "Playback/Setup/NativePluginsModel.h"

#include "ui_NativePluginsManagerWidget.h"

namespace vq {

CNativePluginsManagerWidget::CNativePluginsManagerWidget(QWidget* pParent)
    : VQQtFormWidget(new VQQtUIImpl<Ui::CNativePluginsManagerWidget>(), pParent)
{
    Ui::CNativePluginsManagerWidget* pForm = Form();
    if (pForm == nullptr)
        return;
    // The virtual call happens at the click, when the subclass is fully constructed, so its
    // override runs.
    QObject::connect(pForm->btnAdd, &QPushButton::clicked, this, [this] { OnAddPlugin(); });
    QObject::connect(pForm->btnRemove, &QPushButton::clicked, this, [this] {
        // The model is looked up at the click, so it may be set after construction or be missing.
        if (m_pLibraryModel != nullptr)
            m_pLibraryModel->RemovePlugin(Form()->listViewLibrary->currentIndex());
    });
    QObject::connect(pForm->btnReset, &QPushButton::clicked, this, [this] {
        OnReset();
        // The reset may have changed the rows, so the main plug-in is looked up anew.
        SelectMainPlugin();
    });
}

CNativePluginsManagerWidget::~CNativePluginsManagerWidget() = default;

Ui::CNativePluginsManagerWidget* CNativePluginsManagerWidget::Form() const
{
    const VQQtUI* pUI = GetUI();
    return pUI != nullptr ? static_cast<Ui::CNativePluginsManagerWidget*>(const_cast<void*>(pUI->GetForm())) : nullptr;
}

// The widget keeps a plain pointer and Qt's view does not take ownership either, so the model's
// owner must keep it alive while the page uses it.
void CNativePluginsManagerWidget::SetLibraryModel(CNativePluginsModel* pModel)
{
    m_pLibraryModel = pModel;
    if (Ui::CNativePluginsManagerWidget* pForm = Form())
        pForm->listViewLibrary->setModel(pModel);
}

void CNativePluginsManagerWidget::Load()
{
    // Has to come first, as the subclass may set the models only here. Both must be loaded before
    // the selection, which looks up a name from one in the other.
    OnSetModels();
    if (m_pLibraryModel != nullptr)
        m_pLibraryModel->LoadFromProperties();
    if (m_pPluginsModel != nullptr)
        m_pPluginsModel->LoadFromProperties();
    SelectMainPlugin();
}

void CNativePluginsManagerWidget::SelectMainPlugin()
{
    if (m_pPluginsModel == nullptr || m_pLibraryModel == nullptr || Form() == nullptr)
        return;
    for (int i = 0; i < m_pPluginsModel->Count(); ++i) {
        const CNativePluginsModel::Plugin* pPlugin = m_pPluginsModel->GetPlugin(i);
        if (pPlugin->IsMain()) {
            // Found by name, because rows differ between the models: the device's row 0 may be the
            // library's row 4. Further main plug-ins are ignored, and without one the current row
            // stays.
            Form()->listViewLibrary->setCurrentIndex(m_pLibraryModel->GetPluginIdx(pPlugin->m_strName));
            return;
        }
    }
}

void CNativePluginsManagerWidget::Save()
{
    // Must precede the saving, or the choice would not be among the plug-ins stored.
    SetMainPlugin();
    if (m_pPluginsModel != nullptr)
        m_pPluginsModel->SaveToProperties();
    if (m_pLibraryModel != nullptr)
        m_pLibraryModel->SaveToProperties();
}

void CNativePluginsManagerWidget::SetMainPlugin()
{
    if (m_pLibraryModel == nullptr || m_pPluginsModel == nullptr || Form() == nullptr)
        return;
    const QModelIndex current = Form()->listViewLibrary->currentIndex();
    const CNativePluginsModel::Plugin* pChosen =
        current.isValid() ? m_pLibraryModel->GetPlugin(current.row()) : nullptr;
    // Without a current row the device's plug-ins stay unchanged.
    if (pChosen == nullptr)
        return;
    // A copy, so that the main flag is set on the device's plug-in and not on the library's entry.
    // The |= keeps its other flags.
    std::unique_ptr<CNativePluginsModel::Plugin> pClone = pChosen->Clone();
    if (pClone->IsInstrument())
        pClone->m_nFlags |= CNativePluginsModel::Plugin::kMain;
    else
        qCWarning(lcPlayback, "Adding plugin of type effect is not allowed");
    m_pPluginsModel->AddPlugin(std::move(pClone));
}

} // namespace vq
