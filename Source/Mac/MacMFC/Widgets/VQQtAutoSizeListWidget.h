#pragma once
// A list widget whose size hint fits its rows, up to a maximum number of visible rows, so a
// layout gives it just the height its items need.

#include <QtWidgets/QListWidget>

#include <cstdint>

namespace vq {

class VQQtAutoSizeListWidget : public QListWidget
{
    Q_OBJECT

public:
    // Until the creating code says otherwise.
    static constexpr int32_t kDefaultMaxItemsVisible = 10;

    explicit VQQtAutoSizeListWidget(QWidget* pParent = nullptr);

    void SetMaxItemsVisible(int32_t nCount);

    QSize sizeHint() const override;
    // Any height: the layout may shrink the list to nothing.
    QSize minimumSizeHint() const override;

private:
    int32_t m_nMaxItemsVisible = kDefaultMaxItemsVisible;
};

} // namespace vq
