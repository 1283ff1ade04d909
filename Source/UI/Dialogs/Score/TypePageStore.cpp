/*
 * Carries the kind, half steps, octaves, direction, strategy and checks of the transposition
 * dialog from one run to the next through the application's hidden properties. The Profile methods
 * move them between the properties and this object, the other two between this object and a
 * dialog. A full round is StoreFromProfile, Restore, the dialog's run, Store and RestoreToProfile.
 * Key, clef, range, staff and voice are not carried.
 */
#include "UI/Dialogs/Score/TypePageStore.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "UI/Dialogs/Score/TransposeDlg.h"

namespace vq {

namespace {

// These bits are saved in the profile, so changing a value changes how existing settings read.
// Adjusted stems with symbols, for example, is 0x6.
enum CheckBit : uint32_t
{
    kEnharmonic = 0x1,
    kAdjustStems = 0x2,
    kSymbols = 0x4,
    kAskChord = 0x8,
    kMoveRests = 0x10,
};

} // namespace

void CTypePageStore::StoreFromProfile()
{
    // Without an application object the members keep their values.
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    if (pSettings == nullptr)
        return;
    m_nType = pSettings->GetHiddenPropertyValue_int(kPropType);
    m_nHalfSteps = pSettings->GetHiddenPropertyValue_int(kPropHalfSteps);
    m_nOctaves = pSettings->GetHiddenPropertyValue_int(kPropOctaves);
    m_nDirection = pSettings->GetHiddenPropertyValue_int(kPropDirection);
    m_nStrategy = pSettings->GetHiddenPropertyValue_int(kPropStrategy);
    m_nChecks = static_cast<uint32_t>(pSettings->GetHiddenPropertyValue_int(kPropChecks));
}

void CTypePageStore::RestoreToProfile() const
{
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    if (pSettings == nullptr)
        return;
    pSettings->SetHiddenPropertyValue_int(kPropType, m_nType);
    pSettings->SetHiddenPropertyValue_int(kPropHalfSteps, m_nHalfSteps);
    pSettings->SetHiddenPropertyValue_int(kPropOctaves, m_nOctaves);
    pSettings->SetHiddenPropertyValue_int(kPropDirection, m_nDirection);
    pSettings->SetHiddenPropertyValue_int(kPropStrategy, m_nStrategy);
    pSettings->SetHiddenPropertyValue_int(kPropChecks, static_cast<int32_t>(m_nChecks));
}

void CTypePageStore::Restore(CTransposeDlg& dialog) const
{
    // Values are copied unchecked; the dialog's loading exchange clamps the kind and strategy.
    dialog.m_nType = m_nType;
    dialog.m_nHalfSteps = m_nHalfSteps;
    dialog.m_nOctaves = m_nOctaves;
    dialog.m_nDirection = m_nDirection;
    dialog.m_nStrategy = m_nStrategy;
    // A clear bit switches its check off, even where the dialog's default is on.
    dialog.m_bEnharmonic = (m_nChecks & kEnharmonic) != 0;
    dialog.m_bAdjustStems = (m_nChecks & kAdjustStems) != 0;
    dialog.m_bSymbols = (m_nChecks & kSymbols) != 0;
    dialog.m_bAskChord = (m_nChecks & kAskChord) != 0;
    dialog.m_bMoveRests = (m_nChecks & kMoveRests) != 0;
}

void CTypePageStore::Store(const CTransposeDlg& dialog)
{
    m_nType = dialog.m_nType;
    m_nHalfSteps = dialog.m_nHalfSteps;
    m_nOctaves = dialog.m_nOctaves;
    m_nDirection = dialog.m_nDirection;
    m_nStrategy = dialog.m_nStrategy;
    // Built from zero, so bits outside CheckBit that came from the profile are dropped.
    m_nChecks = (dialog.m_bEnharmonic ? kEnharmonic : 0u) | (dialog.m_bAdjustStems ? kAdjustStems : 0u)
                | (dialog.m_bSymbols ? kSymbols : 0u) | (dialog.m_bAskChord ? kAskChord : 0u)
                | (dialog.m_bMoveRests ? kMoveRests : 0u);
}

} // namespace vq
