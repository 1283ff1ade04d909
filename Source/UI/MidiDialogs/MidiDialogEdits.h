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
// Whether a text that does not read as a time yet is one being typed: digits and, unless times
// are plain ticks, up to two colons ("", "2", "2:", "2:3:"). Such a text is kept, not taken.
bool IsTimeTextBeingTyped(const QString& text);
void RejectEditChange(QLineEdit* pEdit);
// Calls the handlers when the edit gains and loses the focus; the events go on to the edit.
void WatchEditFocus(QLineEdit* pEdit, std::function<void()> fnIn, std::function<void()> fnOut);
// Selects the whole text once the focus has settled in the edit.
void SelectEditTextSoon(QLineEdit* pEdit);

} // namespace vq
