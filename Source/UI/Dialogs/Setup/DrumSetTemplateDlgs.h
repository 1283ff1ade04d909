#pragma once
// The percussion maps' template dialogs: the load dialog lists the maps of the user's library,
// the save dialog offers their names to overwrite.

#include "Score/Model/Part/DrumSetTemplates.h"
#include "UI/Dialogs/General/LoadTemplateDlg.h"
#include "UI/Dialogs/General/SaveTemplateDlg.h"

namespace vq {

class CDrumSetLoadTemplateDlg : public CLoadTemplateDlg
{
public:
    CDrumSetLoadTemplateDlg() : CLoadTemplateDlg(nullptr) {}
    bool OnInitDialog() override;

    CDrumSetTemplates m_templates;
};

class CDrumSetSaveTemplateDlg : public CSaveTemplateDlg
{
public:
    CDrumSetSaveTemplateDlg() : CSaveTemplateDlg(nullptr) {}
    bool OnInitDialog() override;
};

} // namespace vq
