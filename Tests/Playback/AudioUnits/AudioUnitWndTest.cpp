// The "Audio Unit Editor" window and its views on the tests' components: which units get an
// editor, what the window shows, its size kept by plug-in name (also through a new read of the
// settings store), closing that hides it and tells the listener, and the device's editors.

#include "Playback/AudioUnits/AudioUnitWnd.h"
#include "Mac/MacMFC/Dialog/VQQtSplashDialog.h"
#include "Mac/MacOthers/System/AudioUnit.h"
#include "Playback/AudioUnits/AudioUnitWndListener.h"
#include "Playback/AudioUnits/AudioUnitsDevice.h"
#include "Playback/Devices/AudioUnitsViewSizesManager.h"
#include "Support/AudioUnitsSettings.h"
#include "Support/FakeAudioComponents.h"
#include "Support/FakeAudioEditor.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cstring>
#include <memory>
#include <optional>

namespace vq {
namespace {

namespace fake = test;

// Unit() looks a component up by its subtype and takes the first match, so these codes must differ
// from each other and from the subtypes of the shared fake components.
constexpr uint32_t kCocoa16SubType = FourCharCode("fc16");
constexpr uint32_t kCocoa32SubType = FourCharCode("fc32");
constexpr uint32_t kRefusingSubType = FourCharCode("fref");
constexpr uint32_t kNamelessV3SubType = FourCharCode("fnv3");

// A unit whose Cocoa view property has the given size.
class CocoaUnit : public ComponentInstanceRecord
{
public:
    CocoaUnit(OpaqueAudioComponent* pComponent, uint32_t nSize) : ComponentInstanceRecord(pComponent), m_nSize(nSize) {}
    // Follows the two-step property protocol: a call with null data just learns the size, a call
    // with a buffer also gets zeros. Other properties go to the base record, so the unit behaves
    // like a plain one apart from its view.
    OSStatus GetProperty(AudioUnitPropertyID nId, AudioUnitScope nScope, AudioUnitElement nElement, void* pData,
                         uint32_t* pSize) override
    {
        if (nId != kAudioUnitProperty_CocoaUI)
            return ComponentInstanceRecord::GetProperty(nId, nScope, nElement, pData, pSize);
        // The copy is bounded by the caller's buffer, but the size reported afterwards is the full
        // one: with a buffer of 8 and m_nSize of 16, 8 bytes are cleared and *pSize becomes 16.
        if (pData != nullptr)
            std::memset(pData, 0, std::min(*pSize, m_nSize));
        *pSize = m_nSize;
        return noErr;
    }

private:
    uint32_t m_nSize;
};

// Counts the calls instead of setting a flag, so a second notification for one closing would show
// up.
struct HiddenCount : CAudioUnitWndListener
{
    void OnWindowHidden() override { ++nHidden; }
    int nHidden = 0;
};

// An empty settings store of the test's own.
class AudioUnitWndTest : public test::ProfileFixture
{
protected:
    // The body runs after the members are built, so the fake components are in place before the
    // extra ones are registered.
    AudioUnitWndTest()
    {
        const auto add = [this](uint32_t nSubType, uint32_t nFlags, std::optional<std::string> name,
                                OpaqueAudioComponent::Factory factory) {
            // The returned pointer is the handle that the destructor needs to unregister the
            // component.
            m_extra.push_back(CAudioComponentRegistry::Get().Register(
                {kAudioUnitType_MusicDevice, nSubType, fake::kTestManufacturer, nFlags, 0}, std::move(name),
                std::move(factory)));
        };
        // Makes a factory for a given view size. The size is captured by value because the
        // registry calls the factory long after this lambda has returned.
        const auto cocoa = [](uint32_t nSize) {
            return [nSize](OpaqueAudioComponent* pComponent, uint32_t, std::unique_ptr<ComponentInstanceRecord>& p) {
                p = std::make_unique<CocoaUnit>(pComponent, nSize);
                return noErr;
            };
        };
        add(kCocoa16SubType, kAudioComponentFlag_CanLoadInProcess, "Test: One Factory", cocoa(16));
        add(kCocoa32SubType, kAudioComponentFlag_CanLoadInProcess, "Test: Two Factories", cocoa(32));
        // Flagged as version 3 but built as a plain CocoaUnit, which supplies no version 3 view.
        // The case table expects a window with the no-editor text for it.
        add(kRefusingSubType, kAudioComponentFlag_IsV3AudioUnit, "Test: Refusing V3", cocoa(0));
        // The factory's copy of the shared pointer keeps the record alive after the constructor
        // returns.
        std::shared_ptr<fake::FakeUnitRecord> pRecord = std::make_shared<fake::FakeUnitRecord>();
        add(kNamelessV3SubType, kAudioComponentFlag_IsV3AudioUnit, std::nullopt,
            [pRecord](OpaqueAudioComponent* pComponent, uint32_t, std::unique_ptr<ComponentInstanceRecord>& p) {
                p = std::make_unique<fake::FakeInstrument>(pComponent, pRecord, true, true);
                return noErr;
            });
    }
    // Runs before the members are destroyed, so the extra components leave the registry while the
    // fakes still exist, and the next test can register the same subtypes again.
    ~AudioUnitWndTest() override
    {
        for (OpaqueAudioComponent* pComponent : m_extra)
            CAudioComponentRegistry::Get().Unregister(pComponent);
    }

    // Index 0 means the first component that matches type, subtype and manufacturer. The caller
    // owns the unit.
    static std::unique_ptr<CAudioUnit> Unit(uint32_t nSubType)
    {
        return CMacAudioComponent(0, kAudioUnitType_MusicDevice, nSubType, fake::kTestManufacturer, 0, 0).CreateUnit();
    }

    // Loads a new manager on each call, so the text shows what has reached the settings store and
    // not what some window still holds in memory.
    static std::string StoredSizes()
    {
        CAudioUnitsViewSizesManager sizes;
        sizes.Load();
        return sizes.Compose();
    }

    // Both variables name paths that do not exist, which keeps the tests off the machine's sound
    // system. They are declared before the fakes, so they are set earlier and restored later.
    test::ScopedEnvironment m_noPulse{"PULSE_SERVER", "unix:/nonexistent/pulse"};
    test::ScopedEnvironment m_noAlsa{"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf"};
    fake::ScopedFakeComponents m_fakes;
    fake::ScopedFakeEditor m_editor;
    std::vector<OpaqueAudioComponent*> m_extra;
};

TEST_F(AudioUnitWndTest, TheUnitsKindGivesTheEditorOrNone)
{
    fake::AudioUnitsSettings settings;
    // Where bWindow is false the loop leaves the case before it reads the title, so nullptr is
    // fine there. bEditor tells a real editor view from a window that just shows the no-editor
    // text.
    struct Case
    {
        const char* pszWhat;
        uint32_t nSubType;
        bool bGeneric;
        bool bWindow;
        bool bEditor;
        const char* pszTitle;
    };
    const Case cases[] = {
        {"version 3", fake::kV3SubType, false, true, true, "Fake: V3 Instrument"},
        {"version 3, generic", fake::kV3SubType, true, false, false, nullptr},
        {"one factory class", kCocoa16SubType, false, true, false, "Test: One Factory"},
        {"two factory classes", kCocoa32SubType, false, false, false, nullptr},
        {"no Cocoa view", fake::kRecordingSubType, false, false, false, nullptr},
        {"refused request", kRefusingSubType, false, true, false, "Test: Refusing V3"},
        {"no name", kNamelessV3SubType, false, true, true, "Audio Unit Editor"},
    };
    const std::string before = StoredSizes();
    for (const Case& c : cases) {
        std::unique_ptr<CAudioUnit> pUnit = Unit(c.nSubType);
        // Checked first, so that a missing window later on is due to the kind of unit and not to a
        // unit that was never created.
        ASSERT_NE(pUnit->GetInstance(), nullptr) << c.pszWhat;
        HiddenCount listener;
        QElapsedTimer elapsed;
        elapsed.start();
        {
            // The inner block destroys the window before the listener and the unit it refers to,
            // also when the case ends early by continue.
            CAudioUnitWnd wnd(nullptr, c.bGeneric);
            wnd.SetListener(&listener);
            wnd.Create(*pUnit, nullptr);
            EXPECT_LT(elapsed.elapsed(), 2000) << c.pszWhat << ": the splash does not wait";
            ASSERT_EQ(wnd.m_hWnd != nullptr, c.bWindow) << c.pszWhat;
            if (!c.bWindow)
                continue;
            QWidget* pWidget = wnd.m_hWnd;
            EXPECT_EQ(pWidget->windowType(), Qt::Tool) << c.pszWhat;
            EXPECT_FALSE(pWidget->isVisible()) << c.pszWhat;
            EXPECT_EQ(pWidget->windowTitle().toStdString(), c.pszTitle) << c.pszWhat;
            EXPECT_EQ(pWidget->findChild<QLabel*>(QStringLiteral("fakeEditor")) != nullptr, c.bEditor) << c.pszWhat;
            // A lambda called on the spot, so that the search can stop at the first label with the
            // text. The next check demands exactly one of the two: the editor or this text.
            const bool bNoEditorText = [&] {
                for (const QLabel* pLabel : pWidget->findChildren<QLabel*>())
                    if (pLabel->text() == QLatin1String(CAudioUnitWnd::kNoEditorText))
                        return true;
                return false;
            }();
            EXPECT_EQ(bNoEditorText, !c.bEditor) << c.pszWhat;
            pWidget->show();
            // Every window gets the same size before it closes. The checks after the loop can then
            // tell by counting which of them stored it.
            pWidget->resize(700, 500);
            pWidget->close();
            EXPECT_FALSE(pWidget->isVisible()) << c.pszWhat;
            // Read while the window object still exists, so the count covers the closing alone and
            // not the destruction.
            EXPECT_EQ(listener.nHidden, 1) << c.pszWhat;
        }
    }
    const std::string after = StoredSizes();
    // First and last position agree when the size occurs once or not at all; the next line rules
    // out the second. Four windows were resized to 700 by 500, but just the named one with an
    // editor has an entry.
    EXPECT_EQ(after.find("|700|500"), after.rfind("|700|500")) << after;
    EXPECT_NE(after.find("Fake: V3 Instrument|700|500"), std::string::npos) << after;
    EXPECT_EQ(after.find("Audio Unit Editor"), std::string::npos) << "an empty name stores no size";
    EXPECT_NE(before, after);
}

TEST_F(AudioUnitWndTest, TheDevicesEditorKeepsItsSizeAcrossClosingAndARestart)
{
    const std::string kV3 = test::PluginEntry("Fake: V3 Instrument", 3, kAudioUnitType_MusicDevice, fake::kV3SubType,
                                              fake::kTestManufacturer);
    QWidget* pFirst = nullptr;
    {
        // Declared before the device, so the store outlives the device that reads and writes it.
        fake::AudioUnitsSettings settings(true);
        settings.SetInUse(kV3);
        CAudioUnitsDevice device;
        ASSERT_TRUE(device.Initialize());
        ASSERT_TRUE(device.OpenEditor(0, nullptr));
        EXPECT_TRUE(device.IsEditorOpen(0));
        // The window is found by title among the visible top-level widgets, so hidden windows of
        // the same name do not match.
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (pWidget->isVisible() && pWidget->windowTitle() == QLatin1String("Fake: V3 Instrument"))
                pFirst = pWidget;
        ASSERT_NE(pFirst, nullptr);
        // Nothing is stored for this plug-in yet, so these are lower bounds and not an exact size.
        EXPECT_GE(pFirst->width(), 640) << "the layout's size";
        EXPECT_GE(pFirst->height(), 480);
        // Larger than the bounds above, so a window that fell back to its default size could not
        // pass for one that kept this size.
        pFirst->resize(900, 700);
        pFirst->close();
        EXPECT_FALSE(device.IsEditorOpen(0));
        // Closing only hid the window, so opening again must show the same widget. That is why the
        // pointer from before the close is still compared here.
        ASSERT_TRUE(device.OpenEditor(0, nullptr));
        EXPECT_TRUE(pFirst->isVisible()) << "the same window again";
        EXPECT_EQ(pFirst->size(), QSize(900, 700));
        EXPECT_FALSE(device.OpenEditor(1, nullptr)) << "the output has no editor";
        EXPECT_TRUE(device.Finalize());
    }
    // As after a restart: the sizes come from the settings store.
    fake::AudioUnitsSettings reread(true);
    reread.SetInUse(kV3);
    // A new device has no window to reuse. Nothing resizes the new editor before the size check,
    // so 900 by 700 has to come from what the first device stored.
    CAudioUnitsDevice device;
    ASSERT_TRUE(device.Initialize());
    ASSERT_TRUE(device.OpenEditor(0, nullptr));
    QWidget* pEditor = nullptr;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (pWidget->isVisible() && pWidget->windowTitle() == QLatin1String("Fake: V3 Instrument"))
            pEditor = pWidget;
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->size(), QSize(900, 700));
    // Optional: an empty path skips the picture. It comes after the size check because it resizes
    // the editor itself.
    if (const QString path = test::ScreenshotPath(); !path.isEmpty()) {
        QImage both;
        for (const bool bDark : {false, true}) {
            QPalette palette = bDark ? QPalette(QColor(53, 53, 53)) : QPalette(QColor(239, 239, 239));
            pEditor->setPalette(palette);
            pEditor->setAutoFillBackground(true);
            pEditor->resize(700, 500);
            // Lets the palette and size changes take effect before the widget is grabbed.
            QCoreApplication::processEvents();
            const QImage image = pEditor->grab().toImage();
            both = both.isNull() ? image : test::Joined(both, image);
        }
        EXPECT_TRUE(both.save(path, "PNG"));
    }
    EXPECT_TRUE(device.Finalize());
}

} // namespace
} // namespace vq
