#pragma once
// What the numeric edits of the MIDI dialogs share: the check of a typed count, its leading
// number, the rejection of a change (undone, a beep, the text selected) and the focus handlers.

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QLineEdit;

namespace vq {

// Digits only, one of them not 0; an empty text passes when allowed.
bool IsCountText(const QString& text, bool bEmptyAllowed);
// The number the text starts with, held at nMax.
int64_t GetLeadingNumber(const QString& text, int64_t nMax);
void RejectEditChange(QLineEdit* pEdit);
// Calls the handlers when the edit gains and loses the focus; the events go on to the edit.
void WatchEditFocus(QLineEdit* pEdit, std::function<void()> fnIn, std::function<void()> fnOut);
// Selects the whole text once the focus has settled in the edit.
void SelectEditTextSoon(QLineEdit* pEdit);

} // namespace vq
