#pragma once
// A tool bar of palette buttons and image labels that docks only at the left edge of its main
// window. Every button is bound to a palette command: a click runs it, and its enabled and
// checked state follow the command's update.

#include "Mac/MacMFC/Rect.h"

#include <QtWidgets/QToolBar>

#include <initializer_list>
#include <vector>

class QLabel;

namespace vq {

class CVQToolBtn;

class CPaletteBar : public QToolBar
{
public:
    explicit CPaletteBar(QWidget* pParent);

    CVQToolBtn* AddButton(int nID, const CSize& size);
    void AddButtons(const std::vector<int>& ids, const CSize& size);
    QLabel* AddLabel(unsigned int nBitmap, const CSize& size);
    // A drop-down of buttons for the commands on the bar's button of nID; none without one.
    void SetMenu(int nID, std::initializer_list<int> ids);
    CVQToolBtn* GetButtonById(int nID) const;
    // Null for a label and for an index outside the bar.
    CVQToolBtn* GetButtonByIndex(int nIndex) const;
};

} // namespace vq
