#pragma once
// The tablature tunings' template dialogs: the load dialog lists every tuning of the library it
// reads (the built-in ones and the user's), the save dialog offers their names to overwrite.

#include "Score/Setup/CustTabTemplates.h"
#include "UI/Dialogs/General/LoadTemplateDlg.h"
#include "UI/Dialogs/General/SaveTemplateDlg.h"

namespace vq {

class CCustTabLoadTemplateDlg : public CLoadTemplateDlg
{
public:
    CCustTabLoadTemplateDlg() : CLoadTemplateDlg(nullptr) {}
    bool OnInitDialog() override;

    CCustTabTemplates m_templates;
};

class CCustTabSaveTemplateDlg : public CSaveTemplateDlg
{
public:
    CCustTabSaveTemplateDlg() : CSaveTemplateDlg(nullptr) {}
    bool OnInitDialog() override;
};

} // namespace vq
