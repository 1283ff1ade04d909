#pragma once
// A control bar for tests: it owns a top-level widget that carries its control id (as a view
// widget, so that its visibility is the widget's own) and counts the command-state updates
// it receives.

#include "Mac/MacMFC/Bars/ControlBar.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace vq::test {

class TestControlBar : public CControlBar
{
public:
    explicit TestControlBar(int nID = 0, bool bVisible = false) : m_widget(std::make_unique<QWidget>())
    {
        CWnd::SetControlID(m_widget.get(), nID, kControlKindView);
        Attach(m_widget.get());
        if (bVisible)
            m_widget->show();
    }

    ~TestControlBar() override { Detach(); }

    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override
    {
        m_updates.push_back({pTarget, bDisableIfNoHndler});
    }

    void OnBarStyleChange(uint32_t dwOldStyle, uint32_t dwNewStyle) override
    {
        m_styleChanges.push_back({dwOldStyle, dwNewStyle});
    }

    QWidget* Widget() const { return m_widget.get(); }

    struct Update
    {
        CFrameWnd* pTarget;
        bool bDisableIfNoHndler;
    };
    struct StyleChange
    {
        uint32_t dwOld;
        uint32_t dwNew;
    };
    std::vector<Update> m_updates;
    std::vector<StyleChange> m_styleChanges;

private:
    std::unique_ptr<QWidget> m_widget;
};

} // namespace vq::test
