/*
 * Chooses the view class for a unit, wraps the unit's editor widget in a container and keeps the
 * window size under the plug-in's name. A version-3 view asks for its widget asynchronously but
 * waits for it in a splash dialog's event loop, so Create returns with the widget embedded or
 * without a container. A mutex-guarded record shared with the completion settles who disposes of a
 * widget that comes after the wait has ended.
 */
#include "Playback/AudioUnits/AudioUnitView.h"

#include "Mac/MacMFC/Dialog/VQQtSplashDialog.h"
#include "Mac/MacOthers/System/AudioUnit.h"
#include "Playback/Devices/AudioUnitsViewSizesManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

#include <memory>
#include <mutex>

namespace vq {

namespace {

// The Cocoa view description: the bundle's location and one factory class, 8 bytes each.
constexpr uint32_t kOneFactoryClassSize = 16;

} // namespace

std::unique_ptr<CAudioUnitView> CAudioUnit::GetGenericView() const
{
    // Null tells CAudioUnitWnd::Create that there is no view, and it destroys its window.
    return nullptr;
}

std::unique_ptr<CAudioUnitView> CAudioUnit::CreateCustomView(QWidget*) const
{
    if (GetComponent().IsV3AudioUnit())
        return std::make_unique<CAudioUnitV3View>();
    // The first call passes no buffer and yields the size needed; the second fills a buffer of
    // that size.
    const uint32_t nSize = _GetProperty(kAudioUnitProperty_CocoaUI, nullptr, 0, kAudioUnitScope_Global, 0);
    if (nSize == 0)
        return nullptr;
    std::vector<unsigned char> description(nSize);
    // The size must be exactly 16 bytes, 8 for the location and 8 for one class. A description
    // with two classes would take 24 and is refused.
    if (_GetProperty(kAudioUnitProperty_CocoaUI, description.data(), nSize, kAudioUnitScope_Global, 0)
        != kOneFactoryClassSize)
        return nullptr;
    return std::make_unique<CAudioUnitV2View>(std::move(description));
}

CAudioUnitView::~CAudioUnitView()
{
    // Once in the window's layout the container belongs to that window. If the window deletes it
    // first, the QPointer turns null and this delete does nothing.
    delete m_pContainer.data();
}

void CAudioUnitView::Embed(QWidget* pView)
{
    // The old container takes its child widgets with it, so pView must not still be inside it.
    delete m_pContainer.data();
    auto* pContainer = new QWidget();
    auto* pLayout = new QHBoxLayout(pContainer);
    pLayout->setContentsMargins(0, 0, 0, 0);
    // The layout makes pView a child of the container, which from here on owns it.
    pLayout->addWidget(pView);
    pContainer->setMinimumSize(kMinimumWidth, kMinimumHeight);
    m_pContainer = pContainer;
}

void CAudioUnitView::SaveSizeHint() const
{
    if (m_strName.IsEmpty())
        return;
    // The stored sizes are loaded before one is changed, so that saving keeps the entries of other
    // plug-ins.
    CAudioUnitsViewSizesManager sizes;
    sizes.Load();
    sizes.SetSize(m_strName.GetString(), CSize(m_sizeHint.width(), m_sizeHint.height()));
    sizes.Save();
}

void CAudioUnitView::LoadSizeHint()
{
    CAudioUnitsViewSizesManager sizes;
    sizes.Load();
    // With no stored size the hint stays as it was. A default QSize is invalid, which
    // CAudioUnitWnd::SetView takes as no wish.
    if (!m_strName.IsEmpty() && sizes.ContainsSize(m_strName.GetString())) {
        const CSize size = sizes.GetSize(m_strName.GetString());
        m_sizeHint = QSize(size.cx, size.cy);
    }
}

bool IsFactoryClassValid(const void*)
{
    return false;
}

void CAudioUnitV2View::Create(const CAudioUnit&)
{
    // Neither the bundle nor its factory class can be opened here: no container.
    if (m_description.size() != kOneFactoryClassSize || !IsFactoryClassValid(nullptr))
        return;
}

CAudioUnitV3View::~CAudioUnitV3View()
{
    // The controller lives in the container, which the base deletes.
}

void CAudioUnitV3View::Retain(QWidget* pController)
{
    // A replaced controller is deleted here only while it has no parent; otherwise its container
    // deletes it.
    if (m_pController != nullptr && m_pController != pController && m_pController->parent() == nullptr)
        delete m_pController.data();
    m_pController = pController;
}

void CAudioUnitV3View::Create(const CAudioUnit& unit)
{
    // What the completion hands over, kept until this view takes it.
    struct Arrival
    {
        std::mutex mutex;
        QPointer<QWidget> pController;
        bool bTaken = false;
    };
    // Shared ownership keeps the record alive for a completion that runs after this method has
    // returned.
    auto pArrival = std::make_shared<Arrival>();
    VQQtSplashDialog splash(nullptr);
    splash.SetMessage(CString(QCoreApplication::translate("QObject", kCreatingMessage).toUtf8().constData()));
    QPointer<VQQtSplashDialog> pSplash(&splash);
    const CAudioUnit* pUnit = &unit;
    // Queued, so the request is made inside exec's event loop. A refusal calls done directly, and
    // before exec that would not end the wait.
    QMetaObject::invokeMethod(
        &splash,
        [pUnit, pArrival, pSplash] {
            AUViewControllerRequest request{[pArrival, pSplash](QWidget* pController) {
                {
                    std::lock_guard<std::mutex> lock(pArrival->mutex);
                    if (pArrival->bTaken) {
                        // Too late for the view that asked.
                        if (pController != nullptr)
                            QMetaObject::invokeMethod(pController, &QObject::deleteLater, Qt::QueuedConnection);
                        return;
                    }
                    pArrival->pController = pController;
                }
                // The completion may come on another thread, so closing the splash is posted to
                // the application's thread, where pSplash is checked again.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [pSplash] {
                        if (pSplash != nullptr)
                            pSplash->done(0);
                    },
                    Qt::QueuedConnection);
            }};
            // A unit that refuses the request sends nothing: there is nothing to wait for.
            if (!pUnit->_SetProperty(kAudioUnitProperty_RequestViewController, &request, sizeof(request),
                                     kAudioUnitScope_Global, 0)
                && pSplash != nullptr)
                pSplash->done(0);
        },
        Qt::QueuedConnection);
    splash.exec();

    QWidget* pController = nullptr;
    {
        // Setting bTaken under the lock draws the line: a widget stored before it is used here, a
        // later one is deleted by the completion. If the splash closes first, pController is null
        // and no container is made.
        std::lock_guard<std::mutex> lock(pArrival->mutex);
        pArrival->bTaken = true;
        pController = pArrival->pController;
    }
    Retain(pController);
    if (pController == nullptr)
        return;
    pController->ensurePolished();
    pController->updateGeometry();
    Embed(pController);
    // The name must be set before LoadSizeHint, which looks the size up by it.
    SetName(CString(unit.GetComponent().GetName().c_str()));
    LoadSizeHint();
}

} // namespace vq
