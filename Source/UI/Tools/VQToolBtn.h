#pragma once
// A themed tool button bound to one command: it shows the command's pictures for the normal,
// hover, pressed and disabled states, follows the enabled and checked state of the command's
// one action and triggers it when clicked. This is the thin form the main window's tabs and
// the status bars need; the tool controls complete it.

#include <QtWidgets/QToolButton>

#include <cstdint>

namespace vq {

class VQQtToolBtnStyle;

class CVQToolBtn : public QToolButton
{
public:
    static constexpr int kDefaultMediumSize = 44;

    // nType 0 is a checkable command button.
    CVQToolBtn(uint32_t nCommandID, int cx, int cy, int nType, QWidget* pParent);
    CVQToolBtn(const CVQToolBtn&) = delete;
    CVQToolBtn& operator=(const CVQToolBtn&) = delete;

    uint32_t GetCommandID() const { return m_nCommandID; }
    // The bitmap id whose pictures the button shows (at first its command id).
    int GetBitmapID() const { return m_nBitmapID; }
    // Shows the pictures of another bitmap id.
    void ChangeBitmaps(int nBitmapID, bool bRedraw);

    // The maker the status bars use for their command buttons.
    static QToolButton* MakeCommandButton(int cx, int cy, unsigned int nCommandID, QWidget* pParent);

protected:
    // Drawn by the button's own style also under the style sheets of the pages it sits on,
    // which would otherwise draw the button themselves.
    void paintEvent(QPaintEvent* pEvent) override;

private:
    uint32_t m_nCommandID;
    int m_nBitmapID;
    VQQtToolBtnStyle* m_pStyle = nullptr; // a child of the button
};

} // namespace vq
