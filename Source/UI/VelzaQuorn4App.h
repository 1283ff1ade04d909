#pragma once
// The program's application object. It is the global properties owner: its visible set holds
// the program preferences, its hidden set the settings no preferences page shows (last choices,
// window geometry, defaults of new symbols, MIDI and sound set-up). Both sets are stored, so
// every change reaches the settings store at once and comes back at the next start.

#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/String.h"

#include <vector>

namespace vq {

class CVelzaQuorn4App : public CWinApp, public IPropertiesOwner
{
    DECLARE_DYNAMIC(CVelzaQuorn4App)

public:
    static constexpr const char* kAppName = "VelzaQuorn Vantor";
    // "Program Preferences".
    static constexpr unsigned int kIdsCaption = 54017;

    CVelzaQuorn4App(int& argc, char** argv);
    ~CVelzaQuorn4App() override;

    using IPropertiesOwner::InitializeHiddenProperties;
    using IPropertiesOwner::InitializeProperties;

    // Replace the visible (or hidden) set by the program's declarations, every stored value
    // read again.
    void InitializeProperties();
    void InitializeHiddenProperties();

    // The declarations themselves, on any owner.
    static void DeclareProperties(IPropertiesOwner& owner);
    static void DeclareHiddenProperties(IPropertiesOwner& owner);

    // Appends the names of the built-in voices, in table order.
    static void PreparePartTemplateList(std::vector<CString>& list);
};

} // namespace vq
