#pragma once
// What the forms of the MIDI dialogs share: the time-signature lists, the routing of an edit's
// focus and user edits to the dialog's handlers, and a tempo line's edit and scale.

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QObject;
class QScrollBar;

namespace vq {

class CWnd;

struct EditHandlers
{
    std::function<void()> fnFocusIn;
    std::function<void()> fnFocusOut;
    // The user changed the text (not code).
    std::function<void()> fnEdited;
};

// The edit's focus changes and user edits reach the handlers; the events pass on.
void ConnectEdit(QLineEdit* pEdit, EditHandlers handlers);
// As ConnectEdit; the scale's actions reach the dialog's OnHScroll through the scroll-bar member
// bound to it. The form's widgets can outlive the dialog object (a focus change as the window
// goes): every handler runs only while pAlive does.
void ConnectTempoLine(QLineEdit* pEdit, EditHandlers handlers, std::weak_ptr<CWnd> pAlive);

// "1" to "32" and "1", "2", "4" to "64"; the item of the value is selected and its index
// answered, -1 (nothing selected) for a value the list lacks.
int FillNumerators(QComboBox* pBox, int nNumerator);
int FillDenominators(QComboBox* pBox, int nDenominator);

} // namespace vq
