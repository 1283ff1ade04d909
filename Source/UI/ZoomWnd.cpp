#include "UI/ZoomWnd.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace vq {

namespace {

constexpr int kFormSize = 200;

} // namespace

CZoomWnd::CZoomWnd(CWnd*) {}

CZoomWnd::~CZoomWnd() = default;

bool CZoomWnd::Create(int, CWnd*)
{
    if (!m_pWindow) {
        m_pWindow = std::make_unique<QWidget>(nullptr, Qt::Tool);
        m_pWindow->setObjectName(QStringLiteral("CZoomWnd"));
        m_pWindow->setWindowTitle(QCoreApplication::translate("CZoomWnd", "Scan View Window"));
        // The magnifier never keeps the program running once the main window is closed.
        m_pWindow->setAttribute(Qt::WA_QuitOnClose, false);
        m_pWindow->resize(kFormSize, kFormSize);
    }
    return true;
}

} // namespace vq
