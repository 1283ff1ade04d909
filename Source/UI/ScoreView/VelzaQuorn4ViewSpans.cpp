// What the controller's span inserts ask of the score view: the auto-tuplet question with its
// "stop asking" box, and the notice, shown once the insertion has returned, that a dynamic
// inserted on a grand staff applies to both of its staves.

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/PostedTask.h"
#include "UI/Dialogs/CheckedMessageBox.h"
#include "UI/ScoreView/VelzaQuorn4View.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace vq {

namespace {

// Yes and No with the question icon; the information icon.
constexpr uint32_t kSpanStyleQuestion = 36;
constexpr uint32_t kSpanStyleInformation = 64;

} // namespace

int CVelzaQuorn4View::AskCheckedQuestion(const CString& strCaption, const CString& strText, const CString& strCheck,
                                         bool& bChecked)
{
    CCheckedMessageBox box(this);
    const int nAnswer =
        box.DoMessageBox(strCaption.GetString(), strText.GetString(), strCheck.GetString(), kSpanStyleQuestion, false);
    bChecked = box.IsChecked();
    return nAnswer;
}

void CVelzaQuorn4View::PostGrandStaffNotice()
{
    QCoreApplication::postEvent(QCoreApplication::instance(),
                                new VQQtTaskEventTmpl<void>([] { ShowGrandStaffNotice(); }), Qt::NormalEventPriority);
}

void CVelzaQuorn4View::ShowGrandStaffNotice()
{
    IPropertiesOwner* pSettings = CGProperties::getInstance().m_pApp;
    if (pSettings == nullptr || !pSettings->GetHiddenPropertyValue_bool(kPropGrandStaffNotice))
        return;
    const QByteArray caption = QCoreApplication::translate("QObject", "Dynamic Markings for Piano").toUtf8();
    const QByteArray text =
        QCoreApplication::translate(
            "QObject",
            "For scores with two parts joined by a Grand Staff (e.g. piano), any inserted dynamic marking will be "
            "applied to both parts.\nIf you only want one part to respond to the dynamic, go to Hidden Mode (push the "
            "eye button) and delete either of the duplicated marks.\n(The button is found in the tool palette inside "
            "the TOOLS tab.) Remember to exit Hidden Mode afterwards.")
            .toUtf8();
    const QByteArray check = QCoreApplication::translate("QObject", "Don't show this message again.").toUtf8();
    CCheckedMessageBox box(AfxGetMainWnd());
    box.DoMessageBox(caption.constData(), text.constData(), check.constData(), kSpanStyleInformation, false);
    if (box.IsChecked())
        pSettings->SetHiddenPropertyValue_bool(kPropGrandStaffNotice, false);
}

} // namespace vq
