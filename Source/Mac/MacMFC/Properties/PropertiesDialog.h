#pragma once
// What the property items need of an open properties dialog, and how the dialog is opened.
// The dialog belongs to the preferences layer above the framework, which installs its runner
// when it starts (InstallPropertiesDialog); the property data never links to it.

#include <cstdint>
#include <map>

namespace vq {

class CDC;
class CPropertiesManager;
class CPropertyItem;
class CString;
class CWnd;
struct SWndDescr;

class IPropertiesDialog
{
public:
    // Refreshes (or paints) one auxiliary control of the item, such as a colour swatch.
    virtual void UpdateAuxControl(CPropertyItem* pItem, SWndDescr* pDescr) = 0;
    virtual void PaintAuxControl(CPropertyItem* pItem, SWndDescr* pDescr, CDC* pDC) = 0;

protected:
    ~IPropertiesDialog() = default;
};

// Runs the properties dialog of a set modally; answers the dialog's result.
using PropertiesDialogRunner = int (*)(CPropertiesManager* pManager, CWnd* pParent,
                                       const std::map<uint32_t, CPropertyItem*>* pItems, bool bDocument, int nPage,
                                       const CString& strCaption);
void SetPropertiesDialogRunner(PropertiesDialogRunner pfnRunner);
PropertiesDialogRunner GetPropertiesDialogRunner();

} // namespace vq
