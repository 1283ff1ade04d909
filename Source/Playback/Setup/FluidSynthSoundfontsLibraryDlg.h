#pragma once
// The soundfont library: the soundfonts the settings pages offer. Add takes a file, Remove drops
// the current one, Reset stores the default library at once; OK stores the list as shown, the
// default soundfont by its bare name.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Playback/Devices/FluidSynthSoundfontsManager.h"

class QListWidget;

namespace vq {

class VQQtDialog;

class CFluidSynthSoundfontsLibraryDlg : public CDialog
{
public:
    explicit CFluidSynthSoundfontsLibraryDlg(CWnd* pParent = nullptr);
    ~CFluidSynthSoundfontsLibraryDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;

    void OnAdd();
    void OnReset();

private:
    VQQtDialog* CreateQtDialog();
    QListWidget* List() const;

    CFluidSynthSoundfontsManager m_library{CFluidSynthSoundfontsManager::kLibraryPropertyId};
};

} // namespace vq
