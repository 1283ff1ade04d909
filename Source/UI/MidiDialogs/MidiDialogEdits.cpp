/*
 * Checks and reads the text of numeric edits while it is being typed, and puts an edit back when a
 * change is refused. The text functions keep no state; the others act on the edit they are given.
 */
#include "UI/MidiDialogs/MidiDialogEdits.h"

#include "MIDI/Events/MidiParam.h"
#include "Mac/MacMFC/Widgets/LambdaEventFilter.h"
#include "Mac/MacMFC/Window/WinInput.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <utility>

namespace vq {

namespace {

constexpr uint32_t kErrorBeep = 0x10;

} // namespace

bool IsCountText(const QString& text, bool bEmptyAllowed)
{
    // Leading zeros are fine: "007" passes, while "000" fails as no digit differs from 0.
    bool bNonZero = false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        bNonZero = bNonZero || c != u'0';
    }
    return bNonZero || (bEmptyAllowed && text.isEmpty());
}

int64_t GetLeadingNumber(const QString& text, int64_t nMax)
{
    int64_t nValue = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Holding the value at every step keeps a long row of digits from overflowing. With nMax
        // 500, "999" goes 9, 99, 500; "12a" gives 12, and a text with no leading digit gives 0.
        nValue = std::min<int64_t>(nValue * 10 + (c.unicode() - u'0'), nMax);
    }
    return nValue;
}

bool IsTimeTextBeingTyped(const QString& text)
{
    const int nMaxColons = CMidiTimeParam::IsTickMode() ? 0 : 2;
    int nColons = 0;
    for (QChar c : text) {
        // A colon over the limit falls through to the digit test and fails there.
        if (c == u':' && ++nColons <= nMaxColons)
            continue;
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

void RejectEditChange(QLineEdit* pEdit)
{
    if (pEdit == nullptr)
        return;
    if (pEdit->isUndoAvailable()) {
        // With signals blocked, the undo doesn't call the edit's change handlers again.
        const QSignalBlocker block(pEdit);
        pEdit->undo();
    }
    MessageBeep(kErrorBeep);
    pEdit->selectAll();
}

void WatchEditFocus(QLineEdit* pEdit, std::function<void()> fnIn, std::function<void()> fnOut)
{
    auto* pFilter = new LambdaEventFilter(pEdit);
    if (fnIn)
        pFilter->RegisterLambdaFilter(QEvent::FocusIn, [fnIn = std::move(fnIn)](QObject*, QEvent*) {
            fnIn();
            return false;
        });
    if (fnOut)
        pFilter->RegisterLambdaFilter(QEvent::FocusOut, [fnOut = std::move(fnOut)](QObject*, QEvent*) {
            fnOut();
            return false;
        });
    pEdit->installEventFilter(pFilter);
}

void SelectEditTextSoon(QLineEdit* pEdit)
{
    // The edit is the timer's context, so the call is dropped if the edit is deleted first.
    if (pEdit != nullptr)
        QTimer::singleShot(0, pEdit, [pEdit] { pEdit->selectAll(); });
}

} // namespace vq
