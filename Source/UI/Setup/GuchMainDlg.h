#pragma once
// The guitar-chord dialog: the chord (root, bass and kind of the chord data) and its display
// setting. Made with -1 it edits a chord of the score or, without one, the library; it starts
// from the chord it remembers (the last one it made since the program started, which start-up
// marks as unset) unless given one. Plain modal dialog; after OK its opener reads the chord
// data and the setting.

#include "Mac/MacMFC/Dialog/Dialog.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"

namespace vq {

class CDataExchange;
class IPropertiesOwner;
class VQQtDialog;

class CGuchMainDlg : public CDialog
{
public:
    static constexpr uint32_t kDialogID = 343;
    static constexpr int kIdRoot = 1001;
    static constexpr int kIdBass = 1002;
    static constexpr int kIdKind = 1003;
    static constexpr int kIdSetting = 1004;

    explicit CGuchMainDlg(int nIndex = -1, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void SetPropertiesOwner(IPropertiesOwner* pOwner) { m_pPropertiesOwner = pOwner; }
    IPropertiesOwner* GetPropertiesOwner() const { return m_pPropertiesOwner; }
    int GetIndex() const { return m_nIndex; }

    CGuitarChunkData m_data;
    int m_nSetting = 0;
    // The addition text that marks the remembered chord as not chosen yet.
    static constexpr const char* kUnsetMark = "undefined";
    // The chord last made by the dialog since the program started.
    static CGuitarChordChunk m_lastguch;
    // Marks the remembered chord as not chosen yet.
    static void MarkLastChordUnset();

private:
    VQQtDialog* CreateQtDialog();

    int m_nIndex;
    IPropertiesOwner* m_pPropertiesOwner = nullptr;
};

} // namespace vq
