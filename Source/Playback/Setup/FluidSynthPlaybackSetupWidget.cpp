/*
 * Moves a sound-font device's settings between its stored properties and the widgets of a form.
 * Load takes ranges and bank modes from a short-lived FluidSynth settings object, then fills in
 * the stored values, lists the library's soundfonts and selects the one the device has. Save goes
 * the other way and reports once if the store refused anything. Two managers hold the device's own
 * settings and soundfonts, and SetPropertyIds swaps both for another device; a third holds the
 * library.
 */
#include "Playback/Setup/FluidSynthPlaybackSetupWidget.h"

#include "Mac/MacMFC/AppProfile.h"
#include "Mac/MacMFC/Dialog/VQQtUIImpl.h"
#include "Playback/Devices/FluidMidiEvent.h"
#include "Playback/Devices/FluidSynthDevice.h"
#include "Playback/Setup/FluidSynthSoundfontsLibraryDlg.h"
#include "Playback/Setup/SoundFontList.h"

#include "ui_FluidSynthPlaybackSetupWidget.h"

#include <fluidsynth.h>

#include <cstdlib>

namespace vq {

namespace {

// Each key serves both to ask FluidSynth about the setting and to read and store its value, so a
// changed string would no longer find what was stored under the old one.
constexpr const char* kGain = "synth.gain";
constexpr const char* kBankSelect = "synth.midi-bank-select";
constexpr const char* kChorusActive = "synth.chorus.active";
constexpr const char* kChorusDepth = "synth.chorus.depth";
constexpr const char* kChorusLevel = "synth.chorus.level";
constexpr const char* kChorusVoices = "synth.chorus.nr";
constexpr const char* kChorusSpeed = "synth.chorus.speed";

// The device shown until SetPropertyIds names another.
constexpr CFluidSynthDevice::DeviceProperties kSoundfontA = CFluidSynthDevice::kProperties[0];

void SetNumberRange(fluid_settings_t* pSettings, const char* pszKey, QDoubleSpinBox* pBox)
{
    // Start values, so that the box gets a defined range even when FluidSynth has none for the
    // key.
    double dMin = 0.0;
    double dMax = 1.0;
    fluid_settings_getnum_range(pSettings, pszKey, &dMin, &dMax);
    pBox->setRange(dMin, dMax);
}

} // namespace

// Only connects the button; the widgets get their ranges and values in Load.
CFluidSynthPlaybackSetupWidget::CFluidSynthPlaybackSetupWidget(QWidget* pParent)
    : VQQtFormWidget(new VQQtUIImpl<Ui::CFluidSynthPlaybackSetupWidget>(), pParent), m_settings(kSoundfontA.nSettings),
      m_soundfonts(kSoundfontA.nSoundfonts)
{
    if (Ui::CFluidSynthPlaybackSetupWidget* pForm = Form())
        QObject::connect(pForm->btnSoundfontLibrary, &QPushButton::clicked, this, [this] { OnBtnSoundfontsLibrary(); });
}

CFluidSynthPlaybackSetupWidget::~CFluidSynthPlaybackSetupWidget() = default;

// The cast from void* holds only because the constructor made the UI with this same form class.
// The const_cast is needed since the callers change the widgets. Null without a UI.
Ui::CFluidSynthPlaybackSetupWidget* CFluidSynthPlaybackSetupWidget::Form() const
{
    const VQQtUI* pUI = GetUI();
    return pUI != nullptr ? static_cast<Ui::CFluidSynthPlaybackSetupWidget*>(const_cast<void*>(pUI->GetForm()))
                          : nullptr;
}

// Both managers are replaced before Load reads them. What was edited for the previous device and
// not saved is overwritten in the widgets.
void CFluidSynthPlaybackSetupWidget::SetPropertyIds(uint32_t nSettingsPropertyId, uint32_t nSoundfontPropertyId)
{
    m_settings = CFluidSynthSettingsManager(nSettingsPropertyId);
    m_soundfonts = CFluidSynthSoundfontsManager(nSoundfontPropertyId);
    Load();
}

void CFluidSynthPlaybackSetupWidget::Load()
{
    Ui::CFluidSynthPlaybackSetupWidget* pForm = Form();
    if (pForm == nullptr)
        return;
    InitializeSettings();
    // The rows have to be there before SelectSoundfont, which searches them for the device's path.
    FillSoundFontList(m_library, pForm->listWidgetSoundfonts);
    SelectSoundfont();
}

// Expects a form; Load has checked it.
void CFluidSynthPlaybackSetupWidget::InitializeSettings()
{
    Ui::CFluidSynthPlaybackSetupWidget* pForm = Form();
    // A settings object of FluidSynth's own, for its ranges and modes.
    fluid_settings_t* pSettings = new_fluid_settings();
    if (pSettings == nullptr)
        return;
    // Ranges come before values, because a Qt spin box clamps what it is given: with a range of 0
    // to 10, a stored 12 shows as 10.
    SetNumberRange(pSettings, kGain, pForm->spinBoxSynthGain);
    SetNumberRange(pSettings, kChorusDepth, pForm->spinBoxChorusDepth);
    SetNumberRange(pSettings, kChorusLevel, pForm->spinBoxChorusLevel);
    SetNumberRange(pSettings, kChorusSpeed, pForm->spinBoxChorusSpeed);
    int nMin = 0;
    int nMax = 1;
    fluid_settings_getint_range(pSettings, kChorusVoices, &nMin, &nMax);
    pForm->spinBoxChorusVoices->setRange(nMin, nMax);
    const std::pair<QWidget*, const char*> chorus[] = {{pForm->spinBoxChorusDepth, kChorusDepth},
                                                       {pForm->spinBoxChorusLevel, kChorusLevel},
                                                       {pForm->spinBoxChorusVoices, kChorusVoices},
                                                       {pForm->spinBoxChorusSpeed, kChorusSpeed}};
    // A key without a type is one this FluidSynth does not know, so its box is greyed out.
    for (const auto& [pBox, pszKey] : chorus)
        pBox->setEnabled(fluid_settings_get_type(pSettings, pszKey) != FLUID_NO_TYPE);
    // Load can run more than once; without the clearing each run would add the modes again.
    pForm->comboBoxMidiBank->clear();
    for (const std::string& mode : fluid::GetAvailableSettingsValues(pSettings, kBankSelect))
        pForm->comboBoxMidiBank->addItem(QString::fromStdString(mode));

    m_settings.Load();
    // Stored values are text. One that does not start with a number reads as 0, which the box
    // raises to its minimum if that is higher.
    pForm->spinBoxSynthGain->setValue(std::atof(m_settings.Get(kGain).c_str()));
    pForm->comboBoxMidiBank->setCurrentText(QString::fromStdString(m_settings.Get(kBankSelect)));
    pForm->checkChorusEnable->setChecked(std::atoi(m_settings.Get(kChorusActive).c_str()) > 0);
    pForm->spinBoxChorusDepth->setValue(std::atof(m_settings.Get(kChorusDepth).c_str()));
    pForm->spinBoxChorusLevel->setValue(std::atof(m_settings.Get(kChorusLevel).c_str()));
    pForm->spinBoxChorusVoices->setValue(std::atoi(m_settings.Get(kChorusVoices).c_str()));
    pForm->spinBoxChorusSpeed->setValue(std::atof(m_settings.Get(kChorusSpeed).c_str()));
    delete_fluid_settings(pSettings);
}

// Compares the device's first soundfont with the path kept in each row, as exact text. Without a
// match the first row is selected, so a later Save stores that one; an empty list selects nothing.
void CFluidSynthPlaybackSetupWidget::SelectSoundfont()
{
    QListWidget* pList = Form()->listWidgetSoundfonts;
    m_soundfonts.Load();
    const QString strPath = QString::fromStdString(m_soundfonts.GetSoundfont(0));
    for (int i = 0; i < pList->count(); ++i) {
        if (pList->item(i)->data(Qt::UserRole).toString() == strPath) {
            pList->setCurrentRow(i);
            return;
        }
    }
    if (pList->count() > 0)
        pList->setCurrentRow(0);
}

void CFluidSynthPlaybackSetupWidget::Save()
{
    Ui::CFluidSynthPlaybackSetupWidget* pForm = Form();
    if (pForm == nullptr)
        return;
    m_settings.Set(kGain, static_cast<float>(pForm->spinBoxSynthGain->value()));
    m_settings.Set(kBankSelect, pForm->comboBoxMidiBank->currentText().toStdString());
    m_settings.Set(kChorusActive, pForm->checkChorusEnable->isChecked() ? 1 : 0);
    m_settings.Set(kChorusDepth, static_cast<float>(pForm->spinBoxChorusDepth->value()));
    m_settings.Set(kChorusLevel, static_cast<float>(pForm->spinBoxChorusLevel->value()));
    m_settings.Set(kChorusVoices, pForm->spinBoxChorusVoices->value());
    m_settings.Set(kChorusSpeed, static_cast<float>(pForm->spinBoxChorusSpeed->value()));
    bool bStored = m_settings.Save();
    const QList<QListWidgetItem*> selected = pForm->listWidgetSoundfonts->selectedItems();
    // With nothing selected, the device's stored soundfont stays as it is.
    if (!selected.isEmpty()) {
        // The device plays exactly the soundfont chosen here.
        m_soundfonts.Clear();
        m_soundfonts.Add(selected.front()->data(Qt::UserRole).toString().toStdString());
        // Save stands to the left of &&, so the soundfont is stored even when the settings before
        // it were refused.
        bStored = m_soundfonts.Save() && bStored;
    }
    // Settings the store refused would be gone at the next start.
    if (!bStored)
        CAppProfile::ReportRefusedSettings();
}

void CFluidSynthPlaybackSetupWidget::OnBtnSoundfontsLibrary()
{
    CFluidSynthSoundfontsLibraryDlg dialog(nullptr);
    if (dialog.DoModal() != CDialog::kIdOk)
        return;
    FillSoundFontList(m_library, Form()->listWidgetSoundfonts);
    // Reads the device's soundfont from the store again, so a row picked here but not yet saved
    // loses its selection.
    SelectSoundfont();
}

} // namespace vq
