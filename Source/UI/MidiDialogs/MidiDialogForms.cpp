/*
 * Routes an edit's focus and typing events to plain callbacks and fills the two time-signature
 * lists. A tempo line's callbacks are first wrapped in a lifetime check and then connected like
 * those of an ordinary edit.
 */
#include "UI/MidiDialogs/MidiDialogForms.h"

#include "Mac/MacMFC/Controls/ScrollInfo.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

#include <utility>

namespace vq {

namespace {

// Watches one edit and is its child, so both are deleted together. Either handler may be empty.
class FocusFilter : public QObject
{
public:
    FocusFilter(QObject* pParent, std::function<void()> fnIn, std::function<void()> fnOut)
        : QObject(pParent), m_fnIn(std::move(fnIn)), m_fnOut(std::move(fnOut))
    {}

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::FocusIn && m_fnIn)
            m_fnIn();
        else if (pEvent->type() == QEvent::FocusOut && m_fnOut)
            m_fnOut();
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    std::function<void()> m_fnIn;
    std::function<void()> m_fnOut;
};

int Fill(QComboBox* pBox, int nCount, int nValue, int (*pfnItem)(int))
{
    // Clearing and selecting would otherwise signal index changes to the dialog while the list is
    // half built.
    const QSignalBlocker block(pBox);
    pBox->clear();
    int nFound = -1;
    for (int i = 0; i < nCount; ++i) {
        pBox->addItem(QString::number(pfnItem(i)));
        if (pfnItem(i) == nValue)
            nFound = i;
    }
    pBox->setCurrentIndex(nFound);
    return nFound;
}

} // namespace

void ConnectEdit(QLineEdit* pEdit, EditHandlers handlers)
{
    pEdit->installEventFilter(new FocusFilter(pEdit, std::move(handlers.fnFocusIn), std::move(handlers.fnFocusOut)));
    // textEdited is not sent for setText, so values the code writes don't come back as user edits.
    if (handlers.fnEdited)
        QObject::connect(pEdit, &QLineEdit::textEdited, pEdit, [fn = std::move(handlers.fnEdited)] { fn(); });
}

void ConnectTempoLine(QLineEdit* pEdit, EditHandlers handlers, std::weak_ptr<CWnd> pAlive)
{
    const auto guarded = [pAlive](std::function<void()> fn) -> std::function<void()> {
        // An empty handler stays empty instead of being wrapped, so that ConnectEdit's own tests
        // still leave it out.
        if (!fn)
            return fn;
        return [pAlive, fn = std::move(fn)] {
            // Checked at each call, not when connecting, because the dialog may go at any time in
            // between.
            if (!pAlive.expired())
                fn();
        };
    };
    ConnectEdit(pEdit, {guarded(std::move(handlers.fnFocusIn)), guarded(std::move(handlers.fnFocusOut)),
                        guarded(std::move(handlers.fnEdited))});
}

int FillNumerators(QComboBox* pBox, int nNumerator)
{
    return Fill(pBox, 32, nNumerator, [](int i) { return i + 1; });
}

int FillDenominators(QComboBox* pBox, int nDenominator)
{
    // Powers of two from 1 to 64: a denominator of 8 selects index 3, while 6 is not found and
    // gives -1.
    return Fill(pBox, 7, nDenominator, [](int i) { return 1 << i; });
}

} // namespace vq
