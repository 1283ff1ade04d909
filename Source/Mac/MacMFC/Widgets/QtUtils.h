#pragma once
// Small helpers around Qt that windows, controls and dialogs share (the colour conversion
// comes with GDI/QtColor.h): shortcuts bound to functions, list-widget editing buttons and the split
// of a command string into tool tip and status text.

#include "Mac/MacMFC/GDI/QtColor.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/qnamespace.h>
#include <QtGui/QColor>

#include <functional>
#include <utility>

class QKeySequence;
class QListWidget;
class QShortcut;
class QWidget;

namespace vq {

// A shortcut owned by the widget that calls a copy of the function (direct connection).
QShortcut* InstallShortcut(const QKeySequence& key, QWidget* pWidget, const std::function<void()>& function,
                           Qt::ShortcutContext context);

// Keeps the child covering its parent: at every resize of the parent the child gets the
// geometry 0, 0 and the parent's new size. The filter doing it belongs to the parent.
void InstallResizingWithParent(QWidget* pParent, QWidget* pChild);

// Functions for the move-up, move-down and remove buttons beside a list widget; each acts on
// the list's current row when called and does nothing where there is nothing to do.
std::function<void()> GetMoveListItemUp(QListWidget* pList);
std::function<void()> GetMoveListItemDown(QListWidget* pList);
std::function<void()> GetRemoveListItem(QListWidget* pList);

// The tool tip (first) and the status text (second) of a command or string id: the status text
// stands before the first line break, the tool tip after it; an empty part takes the other's
// text; a string without a line break is both; an id without a string gives two empty texts.
std::pair<CString, CString> LoadToolTips(unsigned int nID);

} // namespace vq
