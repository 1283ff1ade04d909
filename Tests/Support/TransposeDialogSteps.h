#pragma once
// Fills the transposition dialog as a user does: the kind, the direction, the numbers typed
// into their fields, the new key and clef picked from their lists, then OK.

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Support/ModalDriver.h"
#include "UI/Dialogs/Score/TransposeDlg.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <iterator>

namespace vq::test {

// The dialog's control with the id, as the widget class it is.
template <class Widget>
Widget* ControlOf(QDialog* pDialog, int nID)
{
    return qobject_cast<Widget*>(vq::GetDlgItem(pDialog, nID));
}

inline void PressDialogButton(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    if (auto* pBox = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        pBox->button(button)->click();
}

struct TransposeChoice
{
    int nType = CTransposeDlg::kIdByInterval - CTransposeDlg::kIdByClef;
    bool bDown = false;
    int nHalfSteps = 0;
    int nOctaves = 0;
    // Fifths.
    int nKey = 0;
    int nClef = 1;
    int nRange = CTransposeDlg::kEntireScore;
};

inline void FillTranspose(QDialog* pDialog, const TransposeChoice& choice)
{
    ControlOf<QAbstractButton>(pDialog, CTransposeDlg::kIdByClef + choice.nType)->click();
    ControlOf<QAbstractButton>(pDialog, choice.bDown ? CTransposeDlg::kIdDown : CTransposeDlg::kIdUp)->click();
    ControlOf<QAbstractButton>(pDialog, CTransposeDlg::kIdEntireScore + choice.nRange)->click();
    ControlOf<QLineEdit>(pDialog, CTransposeDlg::kIdHalfSteps)->setText(QString::number(choice.nHalfSteps));
    ControlOf<QLineEdit>(pDialog, CTransposeDlg::kIdOctaves)->setText(QString::number(choice.nOctaves));
    ControlOf<QComboBox>(pDialog, CTransposeDlg::kIdKey)->setCurrentIndex(choice.nKey + 7);
    const auto* pClef =
        std::find(std::begin(CTransposeDlg::kClefChoices), std::end(CTransposeDlg::kClefChoices), choice.nClef);
    ControlOf<QComboBox>(pDialog, CTransposeDlg::kIdClef)
        ->setCurrentIndex(static_cast<int>(pClef - std::begin(CTransposeDlg::kClefChoices)));
}

inline ModalDriver::Step TransposeStep(const TransposeChoice& choice)
{
    return [choice](QDialog* pDialog) {
        FillTranspose(pDialog, choice);
        PressDialogButton(pDialog, QDialogButtonBox::Ok);
    };
}

} // namespace vq::test
