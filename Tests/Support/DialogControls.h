#pragma once
// A dialog's controls found as a test reaches them: by object name (a missing one fails the
// test), and the standard buttons of its button box.

#include <gtest/gtest.h>

#include <QtCore/QString>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

namespace vq::test {

template <class Widget = QWidget>
Widget* Named(QDialog* pDialog, const char* pszName)
{
    auto* pWidget = pDialog->findChild<Widget*>(QString::fromLatin1(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

// Clicks OK or Cancel of the form's "buttonBox".
inline void Press(QDialog* pDialog, QDialogButtonBox::StandardButton button)
{
    Named<QDialogButtonBox>(pDialog, "buttonBox")->button(button)->click();
}

// Clicks a button once the current step is over: a dialog the click opens is then the next
// step's.
inline void ClickLater(QAbstractButton* pButton)
{
    QMetaObject::invokeMethod(pButton, &QAbstractButton::click, Qt::QueuedConnection);
}

} // namespace vq::test
