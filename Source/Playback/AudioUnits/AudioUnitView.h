#pragma once
// The view that embeds a unit's own editor in its editor window: a container widget around the
// plug-in's view, the window size to use and the plug-in's name, under which that size is kept
// (hidden property 8375) across runs. A version-3 unit hands out its editor widget when asked
// through the request-view-controller property; a unit with a Cocoa view factory would be
// wrapped by CAudioUnitV2View, which no unit on this platform can fill.

#include "Mac/MacMFC/String.h"

#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtWidgets/QWidget>

#include <vector>

namespace vq {

class CAudioUnit;

class CAudioUnitView
{
public:
    static constexpr int kMinimumWidth = 640;
    static constexpr int kMinimumHeight = 480;

    CAudioUnitView() = default;
    virtual ~CAudioUnitView();
    CAudioUnitView(const CAudioUnitView&) = delete;
    CAudioUnitView& operator=(const CAudioUnitView&) = delete;

    virtual void Create(const CAudioUnit& unit) = 0;

    QWidget* GetWindowContainer() const { return m_pContainer; }
    QSize GetSizeHint() const { return m_sizeHint; }
    void SetSizeHint(const QSize& size) { m_sizeHint = size; }
    const CString& GetName() const { return m_strName; }
    void OnWindowClosing() { SaveSizeHint(); }
    // An empty name stores nothing.
    void SaveSizeHint() const;
    void LoadSizeHint();

protected:
    // Puts the plug-in's widget into a new container of the minimum editor size.
    void Embed(QWidget* pView);
    void SetName(const CString& strName) { m_strName = strName; }

private:
    QPointer<QWidget> m_pContainer;
    QSize m_sizeHint;
    CString m_strName;
};

// Whether a Cocoa view factory class can make views; no such class exists here.
bool IsFactoryClassValid(const void* pClass);

class CAudioUnitV2View : public CAudioUnitView
{
public:
    // The unit's Cocoa view description, as read from its property.
    explicit CAudioUnitV2View(std::vector<unsigned char> description) : m_description(std::move(description)) {}

    // No view bundle opens on this platform: the view stays without a container.
    void Create(const CAudioUnit& unit) override;

private:
    std::vector<unsigned char> m_description;
};

class CAudioUnitV3View : public CAudioUnitView
{
public:
    static constexpr const char* kCreatingMessage = "Creating plug-in's view";

    ~CAudioUnitV3View() override;
    // Asks the unit for its editor while a splash dialog shows, and embeds what arrives.
    void Create(const CAudioUnit& unit) override;
    QWidget* GetViewController() const { return m_pController; }

private:
    void Retain(QWidget* pController);

    QPointer<QWidget> m_pController;
};

} // namespace vq
