#include "Preferences/Pages/PageControls.h"

#include "Mac/MacMFC/Window/Wnd.h"
#include "Preferences/DialogPropertiesManager.h"

#include <QtWidgets/QPushButton>

namespace vq {

void SetControlIDs(ControlIDs controls)
{
    for (const auto& [pWidget, nID] : controls)
        CWnd::SetControlID(pWidget, static_cast<int>(nID), 0);
}

void ConnectCommand(QPushButton* pButton, CDialogPropertiesManager* pDialog, uint32_t nID)
{
    if (pDialog == nullptr)
        return;
    QObject::connect(pButton, &QPushButton::clicked, pDialog, [pDialog, nID] { pDialog->OnCommandRange(nID); });
}

void BindColours(const std::vector<ColourControl>& colours, CDialogPropertiesManager* pDialog)
{
    for (const ColourControl& colour : colours) {
        SetControlIDs({{colour.pButton, colour.nID}, {colour.pSwatch, AuxControlID(colour.nID)}});
        ConnectCommand(colour.pButton, pDialog, colour.nID);
    }
}

} // namespace vq
