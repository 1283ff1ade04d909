/*
 * Unpacks the flags of each row into choice indices, lets a form edit a copy of them, and packs
 * the changed ones back. A choice index also selects the value in kGroupValues, which ties the two
 * directions together. The flags stay as they were unless the form ends with 1.
 */
#include "UI/Dialogs/Score/BracketDlg.h"

#include "Score/Model/Part/BracketingInfo.h"
#include "UI/Dialogs/General/ThinForm.h"

#include <QtCore/QObject>

#include <iterator>
#include <vector>

namespace vq {

namespace {

// Bit offset of each kind's three bits in the flags.
constexpr int kBracketShift[CBracketDlg::kKinds] = {8, 4, 0};
constexpr uint32_t kBracketField = 0x7;

int BracketChoiceOf(uint32_t nValue)
{
    // Value 5 sits at index 3 and gives the choice Last; 2, 4 and 6 are not in the table.
    for (size_t i = 0; i < std::size(CBracketDlg::kGroupValues); ++i) {
        if (CBracketDlg::kGroupValues[i] == nValue)
            return static_cast<int>(i);
    }
    // A lone begin or end mark counts as no group.
    return 0;
}

} // namespace

int CBracketDlg::DoModal()
{
    if (m_pInfo == nullptr)
        return 2;
    // The texts stand in the order of kGroupValues, since their index picks the value to store.
    const std::vector<QString> choices = {QObject::tr("None"), QObject::tr("Inner"), QObject::tr("First"),
                                          QObject::tr("Last"), QObject::tr("Single")};
    const int nRows = m_pInfo->GetCount();
    std::vector<int> before(static_cast<size_t>(nRows * kKinds));
    for (int row = 0; row < nRows; ++row) {
        for (int kind = 0; kind < kKinds; ++kind)
            before[static_cast<size_t>(row * kKinds + kind)] =
                BracketChoiceOf((m_pInfo->GetAt(row).m_nFlags >> kBracketShift[kind]) & kBracketField);
    }
    // The form is given addresses into this vector, so it must keep its size until DoModal
    // returns.
    std::vector<int> after = before;

    CThinForm form(QObject::tr("Bracketing Options"));
    const QString kindNames[kKinds] = {QStringLiteral("{"), QStringLiteral("["), QStringLiteral("|")};
    for (int row = 0; row < nRows; ++row) {
        const QString strStaff =
            QStringLiteral("%1 %2").arg(row + 1).arg(QString::fromUtf8(m_pInfo->GetPartName(row).GetString()));
        for (int kind = 0; kind < kKinds; ++kind)
            form.AddChoice(FieldId(row, kind), strStaff + QStringLiteral(" ") + kindNames[kind],
                           &after[static_cast<size_t>(row * kKinds + kind)], choices);
    }
    const int nResult = form.DoModal();
    if (nResult != 1)
        return nResult;
    // Only the groups the user changed are written, so marks the choices cannot show stay.
    for (int row = 0; row < nRows; ++row) {
        uint32_t& nFlags = m_pInfo->GetAt(row).m_nFlags;
        for (int kind = 0; kind < kKinds; ++kind) {
            const size_t i = static_cast<size_t>(row * kKinds + kind);
            if (after[i] == before[i])
                continue;
            // The old bits have to go first: turning First (3) into Last (5) by or alone would
            // give 7, Single.
            nFlags &= ~(kBracketField << kBracketShift[kind]);
            nFlags |= kGroupValues[after[i]] << kBracketShift[kind];
        }
    }
    return nResult;
}

} // namespace vq
