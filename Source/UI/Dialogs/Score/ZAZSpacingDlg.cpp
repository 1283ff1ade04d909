/*
 * Shows the current line's distances in a form and writes the edited values back to the score.
 * DoModal reads lengths in score units, turns them into rounded page units for the fields and
 * keeps the old, shown and edited value of each together, so a field left alone writes back its
 * exact old length. Copy applies the values and goes round again with freshly read ones, while OK
 * applies them and ends. m_pScoreContext must be set first, or DoModal returns 2 at once.
 */
#include "UI/Dialogs/Score/ZAZSpacingDlg.h"

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Score/Page/PageInfoManager.h"
#include "Score/Page/ZAZStaff.h"
#include "Score/Page/ZAZSystem.h"
#include "Score/Pagging/ScoreContext.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

#include <cmath>
#include <vector>

namespace vq {

namespace {

// An inch is 25.4 mm, or 9144 score units at 360 to the millimetre, so a tenth of an inch is
// 914.4.
constexpr double kMillimetre = 360.0;
constexpr double kTenthInch = 914.4;
// What the fields may hold, in the unit shown.
constexpr double kMaxShown = 100000.0;

// One value of the line: in score units before, as shown, and as the user left it.
struct SpacingValue
{
    int32_t nBefore = 0;
    double dShown = 0;
    double dAfter = 0;

    // The user's value where it changed, the old one untouched where not: a shown value is
    // rounded, and writing it back unchanged would move the line.
    int32_t Result(bool bCentimetres) const
    {
        // The exact comparison works because both start as the same double. In millimetres a
        // length of 3605 shows as 10.0, which would convert back to 3600; an untouched field
        // returns 3605.
        return dAfter == dShown ? nBefore : CZAZSpacingDlg::FromShown(dAfter, bCentimetres);
    }
};

double RoundTo(double dValue, double dScale)
{
    // At scale 10, 10.0139 becomes 100.139, plus 0.5 is 100.639, cut to 100 and returned as 10.0.
    return std::trunc(dValue * dScale + 0.5) / dScale;
}

bool PageUnitsAreCentimetres()
{
    // A missing settings owner counts like a property value of 0 and selects tenths of an inch.
    const IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    return pSettings != nullptr && pSettings->GetPropertyValue_int(CPageInfo::kPropPageUnits) != 0;
}

} // namespace

double CZAZSpacingDlg::ToShown(int32_t nValue, bool bCentimetres)
{
    return nValue / (bCentimetres ? kMillimetre : kTenthInch);
}

int32_t CZAZSpacingDlg::FromShown(double dValue, bool bCentimetres)
{
    // The cast drops the fraction: 1.5 tenths of an inch are 1371.6 units and give 1371. The
    // fields' limit of 100000 keeps the product within 91440000, which fits int32_t.
    return static_cast<int32_t>(dValue * (bCentimetres ? kMillimetre : kTenthInch));
}

int CZAZSpacingDlg::DoModal()
{
    if (m_pScoreContext == nullptr)
        return 2;
    const bool bCm = PageUnitsAreCentimetres();
    int nCopyScope = kCopyAll;
    // Line, part and staves are fetched anew on each pass, as the pages were rearranged at the end
    // of the last one. The copy scope lives outside the loop, so the user's choice carries over.
    for (;;) {
        m_pScoreContext->ValidateIfStale();
        CZAZSystem* pLine = m_pScoreContext->GetCurrentSystem();
        CPart* pPart = m_pScoreContext->GetCurrentPart();
        if (pLine == nullptr || pPart == nullptr)
            return 2;
        const auto& staves = pLine->GetStaves();
        // Three values per staff, then system spacing and top offset: four staves give 14 values,
        // the last two at 12 and 13. The vector must not grow from here on, since the references
        // and the form's fields point into it.
        std::vector<SpacingValue> values(staves.size() * 3 + 2);
        const auto set = [&values](size_t i, int32_t nValue, double dShown) {
            values[i].nBefore = nValue;
            values[i].dShown = values[i].dAfter = dShown;
        };
        for (size_t i = 0; i < staves.size(); ++i) {
            set(i * 3 + kTop, staves[i]->GetTopDistance(), RoundTo(ToShown(staves[i]->GetTopDistance(), bCm), 10));
            set(i * 3 + kBottom, staves[i]->GetBottomDistance(),
                RoundTo(ToShown(staves[i]->GetBottomDistance(), bCm), 10));
            set(i * 3 + kLineDistance, staves[i]->GetLineDistance(),
                RoundTo(ToShown(staves[i]->GetLineDistance(), bCm), 100));
        }
        SpacingValue& spacing = values[staves.size() * 3];
        SpacingValue& topOffset = values[staves.size() * 3 + 1];
        set(staves.size() * 3, pLine->GetSystemDistance(), RoundTo(ToShown(pLine->GetSystemDistance(), bCm), 10));
        set(staves.size() * 3 + 1, pLine->GetTopOffset(), std::trunc(ToShown(pLine->GetTopOffset(), bCm) + 0.5));

        CThinForm form(QObject::tr("Spacing"));
        const QString names[3] = {QObject::tr("Top distance"), QObject::tr("Bottom distance"),
                                  QObject::tr("Line distance")};
        for (size_t i = 0; i < staves.size(); ++i) {
            const CStaff* pStaff = staves[i]->GetStaff();
            const QString strStaff =
                QStringLiteral("%1. %2")
                    .arg(static_cast<int>(i) + 1)
                    .arg(QString::fromUtf8(pStaff != nullptr ? pStaff->GetName().GetString() : ""));
            for (int k = 0; k < 3; ++k)
                form.AddReal(StaffFieldId(static_cast<int>(i), k), strStaff + QStringLiteral(" ") + names[k],
                             &values[i * 3 + static_cast<size_t>(k)].dAfter, -kMaxShown, kMaxShown);
        }
        form.AddReal(kIdSystemSpacing, QObject::tr("System spacing"), &spacing.dAfter, -kMaxShown, kMaxShown);
        form.AddReal(kIdTopOffset, QObject::tr("System Top offset"), &topOffset.dAfter, -kMaxShown, kMaxShown);
        // The order of the entries must match kCopyNext and kCopyAll.
        form.AddChoice(kIdCopyScope, QObject::tr("Copy settings to:"), &nCopyScope,
                       {QObject::tr("Next systems"), QObject::tr("All systems")});
        form.AddButton(kIdCopy, QObject::tr("Copy"), kIdCopy);
        const int nResult = form.DoModal();
        // Leaving here drops the edits of this pass, but copies made in earlier passes stay
        // written.
        if (nResult != 1 && nResult != kIdCopy)
            return 2;
        bool bChanged = false;
        for (const SpacingValue& value : values)
            bChanged = bChanged || value.dAfter != value.dShown;
        // Copy goes on without edits too, since the other lines may hold different distances.
        if (nResult == 1 && !bChanged)
            return 1;

        CScoreOperator* pOperator = m_pScoreContext->GetOperator();
        if (pOperator != nullptr)
            pOperator->BeginOperation(kSpacingName);
        // Only a copy to the next systems sets this flag; a copy to all goes through the part and
        // its staves further down.
        const bool bFollowing = nResult == kIdCopy && nCopyScope == kCopyNext;
        for (size_t i = 0; i < staves.size(); ++i)
            pLine->ChangeDistances(pOperator, static_cast<int>(i), values[i * 3 + kTop].Result(bCm),
                                   values[i * 3 + kBottom].Result(bCm), values[i * 3 + kLineDistance].Result(bCm),
                                   bFollowing);
        pLine->ChangeSystemDistance(pOperator, spacing.Result(bCm), bFollowing);
        pLine->ChangeSystemTopModifier(pOperator, topOffset.Result(bCm));
        if (nResult == kIdCopy && nCopyScope == kCopyAll) {
            // The whole part takes the line's spacing; the top offset stays the line's own.
            pPart->GetSystemManager()->SetSystemDistances(pOperator, spacing.Result(bCm));
            for (size_t i = 0; i < staves.size(); ++i) {
                if (CStaff* pStaff = staves[i]->GetStaff())
                    pStaff->SetDistances(pOperator, values[i * 3 + kTop].Result(bCm),
                                         values[i * 3 + kBottom].Result(bCm),
                                         values[i * 3 + kLineDistance].Result(bCm));
            }
        }
        if (pOperator != nullptr)
            pOperator->FinishOperation();
        // No pointer to the line or its staves is used after this call.
        m_pScoreContext->RearrangePages();
        if (nResult == 1)
            return 1;
    }
}

} // namespace vq
