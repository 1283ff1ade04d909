#pragma once
// The Qt splitter that holds the panes of a splitter window and is driven by a ratio. Its
// orientation is named by the direction of the dividing line, the opposite of Qt's.

#include <QtWidgets/QSplitter>

namespace vq {

class VQQtSplitter : public QSplitter
{
public:
    static constexpr int kHorizontal = 1; // panes stacked, the dividing line runs across
    static constexpr int kVertical = 2;   // panes side by side

    explicit VQQtSplitter(QWidget* pParent = nullptr);
    VQQtSplitter(Qt::Orientation orientation, QWidget* pParent = nullptr);

    int GetOrientation() const;
    void ChangeOrientation(int nOrientation);
    void ReverseOrder();
    // Gives the first pane r of the extent along the orientation and the second the rest.
    void SetSplitRatio(float r);
    double GetSplitRatio() const;
};

} // namespace vq
