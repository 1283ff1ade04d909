#pragma once
// Driving the preferences dialog in tests: its widgets by object name, its standard buttons, and
// the colour dialog a "Change" button opens inside its click.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <optional>
#include <string>

namespace vq::test {

template <class W = QWidget>
inline W* Named(QDialog* pDialog, const char* pszName)
{
    W* pWidget = pDialog->findChild<W*>(QString::fromLatin1(pszName));
    EXPECT_NE(pWidget, nullptr) << pszName;
    return pWidget;
}

inline void Press(QDialog* pDialog, QDialogButtonBox::StandardButton which)
{
    auto* pBox = pDialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(pBox, nullptr);
    pBox->button(which)->click();
}

// Answers the colour dialog that the next "Change" click opens: notes the colour it was preset
// to, then picks the colour and confirms, or cancels when none is given. The dialog runs inside
// the click, so it is answered from a timer of its own.
inline void AnswerColourDialog(std::string* pPreset, std::optional<QColor> chosen)
{
    auto* pPoll = new QTimer;
    pPoll->setInterval(10);
    QObject::connect(pPoll, &QTimer::timeout, [pPoll, pPreset, chosen] {
        auto* pChooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (pChooser == nullptr)
            return;
        pPoll->stop();
        pPoll->deleteLater();
        if (pPreset != nullptr)
            *pPreset = pChooser->currentColor().name().toStdString();
        if (!chosen) {
            pChooser->setCurrentColor(QColor(1, 2, 3));
            pChooser->reject();
            return;
        }
        pChooser->setCurrentColor(*chosen);
        pChooser->accept();
    });
    pPoll->start();
}

// Clicks the "Change" button and answers the colour dialog it opens.
inline void ChangeColour(QDialog* pDialog, const char* pszButton, std::string* pPreset, std::optional<QColor> chosen)
{
    auto* pButton = pDialog->findChild<QPushButton*>(QString::fromLatin1(pszButton));
    ASSERT_NE(pButton, nullptr) << pszButton;
    AnswerColourDialog(pPreset, chosen);
    pButton->click();
}

} // namespace vq::test
