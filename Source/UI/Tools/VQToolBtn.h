#pragma once
// The program's command button: a Qt tool button bound to one command id. It shows the
// command's pictures for the normal, hover, pressed and disabled states from the theme, runs
// the command through its action and follows the action's enabled and checked state. A button
// may carry a drop-down of alternative commands that opens beside it on a right click or after
// the left button was held for a second; choosing one runs it and rebinds the button to it.

#include "Mac/MacMFC/Rect.h"
#include "Mac/MacMFC/Window/Wnd.h"
#include "UI/Themes/Theme.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <initializer_list>

class QVBoxLayout;

namespace vq {

class CVQToolBtn;
class VQQtToolBtnStyle;

namespace detail {

// The pop-up column of a button's alternative commands; each entry is a button of its own.
class VQQtToolBtnMenu : public QWidget
{
public:
    static constexpr int kMargin = 3;
    static constexpr int kSpacing = 1;

    explicit VQQtToolBtnMenu(CVQToolBtn* pOwner);

    void AddButton(int nID);
    void AddButtons(std::initializer_list<int> ids);

    QVBoxLayout* GetLayout() const { return m_pLayout; }

private:
    CVQToolBtn* m_pOwner;
    QVBoxLayout* m_pLayout;
};

} // namespace detail

class CVQToolBtn : public QToolButton, public CWnd
{
    DECLARE_DYNAMIC(CVQToolBtn)

public:
    // A button of exactly the small size asks the theme for its small-button pictures.
    static inline const CSize kDefaultSmallSize{30, 30};
    static inline const CSize kDefaultMediumSize{44, 44};
    static inline const CSize kDefaultVerticalSize{30, 45};
    static inline const CSize kDefaultHorizontalSize{68, 30};

    // The framework timer of the long press that opens the drop-down.
    static constexpr uint64_t kLongPressTimer = 12;
    static constexpr uint32_t kLongPressMs = 1000;
    // Arrows drawn in the bottom-right corner of a button that has a drop-down.
    static constexpr const char* kArrowGrey = ":/icons/palettes/expandArrow_grey.svg";
    static constexpr const char* kArrowDown = ":/icons/palettes/expandArrow_down.svg";
    static constexpr const char* kArrowUp = ":/icons/palettes/expandArrow_up.svg";
    static constexpr int kArrowInset = 2;

    // For forms: the owner completes the button with Create.
    explicit CVQToolBtn(QWidget* pParent);
    CVQToolBtn(const CSize& size, int nID, QWidget* pParent, CTheme::ButtonType type = CTheme::ButtonType::ToolBar,
               bool bShowTooltip = true);
    ~CVQToolBtn() override;
    CVQToolBtn(const CVQToolBtn&) = delete;
    CVQToolBtn& operator=(const CVQToolBtn&) = delete;

    int Create(int nID, bool bShowTooltip);
    int Create(QWidget* pParent, int nID, bool bShowTooltip);
    int Create(int nID, const CSize& size, bool bShowTooltip);

    void SetID(int nID);
    void SetType(CTheme::ButtonType type) { m_buttonType = type; }
    // Shows the theme's pictures of a command id, which need not be the button's own.
    void ChangeBitmaps(int nID, bool bSmall);
    // Shows four picture ids given directly; note the order of the last two.
    void ChangeBitmaps(int nNormal, int nHover, int nDisabled, int nPressed);
    void SetFlat();
    // Replaces the drop-down by one entry per command, of the button's present size.
    void SetMenuButtons(std::initializer_list<int> ids);
    void CopyButtonProperties(CVQToolBtn* pOther);
    void SetupTooltip();
    void ShowPopupMenu();

    // The command id; 0 until Create or SetID binds one.
    int GetID() const { return m_nID; }
    uint32_t GetCommandID() const { return static_cast<uint32_t>(m_nID); }
    // The id whose theme pictures the button shows (its command's unless ChangeBitmaps chose
    // another); 0 after the four-id ChangeBitmaps.
    int GetBitmapID() const { return m_nBitmapID; }
    CTheme::ButtonType GetType() const { return m_buttonType; }
    detail::VQQtToolBtnMenu* GetMenu() const { return m_pMenu; }
    const VQQtToolBtnStyle* GetButtonStyle() const { return m_pStyle; }

    void OnRButtonUp(uint32_t nFlags, CPoint point) override;
    void OnLButtonDown(uint32_t nFlags, CPoint point) override;
    void OnLButtonUp(uint32_t nFlags, CPoint point) override;
    void OnTimer(uint64_t nIDEvent) override;

    // The maker the status bars use for their command buttons.
    static QToolButton* MakeCommandButton(int cx, int cy, unsigned int nCommandID, QWidget* pParent);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void InstallStyle(int nNormal, int nHover, int nPressed, int nDisabled);

    int32_t m_nID = 0;
    bool m_bShowTooltip = false;
    detail::VQQtToolBtnMenu* m_pMenu = nullptr; // owned
    VQQtToolBtnStyle* m_pStyle = nullptr;       // owned
    CTheme::ButtonType m_buttonType = CTheme::ButtonType::ToolBar;
    QMetaObject::Connection m_actionConnection;
    int32_t m_nBitmapID = 0;
};

} // namespace vq
