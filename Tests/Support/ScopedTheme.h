#pragma once
// Puts a theme in place of the application's for the lifetime of the object, as tests have no
// application object to own one, and restores what CTheme::Get answered before.

#include "UI/Themes/Theme.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>
#include <utility>

namespace vq::test {

class ScopedTheme
{
public:
    explicit ScopedTheme(std::unique_ptr<CTheme> pTheme) : m_pTheme(std::move(pTheme))
    {
        m_pPrevious = SetThemeWithoutApplication(m_pTheme.get());
    }
    ~ScopedTheme() { SetThemeWithoutApplication(m_pPrevious); }
    ScopedTheme(const ScopedTheme&) = delete;
    ScopedTheme& operator=(const ScopedTheme&) = delete;

    CTheme& operator*() const { return *m_pTheme; }
    CTheme* operator->() const { return m_pTheme.get(); }

private:
    std::unique_ptr<CTheme> m_pTheme;
    CTheme* m_pPrevious = nullptr;
};

// The widget as it shows in the theme's colours.
inline QImage GrabInTheme(QWidget* pWidget, CTheme& theme)
{
    QPalette palette = pWidget->palette();
    theme.SetColors(palette);
    pWidget->setPalette(palette);
    QCoreApplication::processEvents();
    return pWidget->grab().toImage();
}

} // namespace vq::test
