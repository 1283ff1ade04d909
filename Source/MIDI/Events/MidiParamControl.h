#pragma once
// The editors of the event list's cells are windows, which the MIDI model does not link: a
// parameter only describes the editor it wants (an edit, a combo box, or a combo box with a
// colour swatch before each item, with its items and selection), and the window layer installs
// at start a factory that builds that editor. The editors answer through IMidiParamControl,
// which is all a parameter reads back.

#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CMidiParam;
class CRect;
class CWnd;

enum MidiParamControlKind : int32_t
{
    kMidiParamNoControl = 0,
    kMidiParamEditControl = 1,
    kMidiParamComboControl = 2,
    kMidiParamColorComboControl = 3,
};

// One item of a combo box, in list order; the colour (0x00BBGGRR) only for a colour combo.
struct CMidiParamControlItem
{
    CString strText;
    uint32_t nColor = 0;
};

class IMidiParamControl
{
public:
    virtual MidiParamControlKind GetControlKind() const = 0;
    // The chosen item of a combo box; -1 for none or for an edit.
    virtual int GetSelectedIndex() const = 0;
    // The text of an edit.
    virtual CString GetControlText() const = 0;

protected:
    ~IMidiParamControl() = default;
};

class IMidiParamControlFactory
{
public:
    // The editor the parameter describes, placed in the parent; the control keeps the parameter.
    virtual CWnd* CreateParamControl(CMidiParam* pParam, const CRect& rect, CWnd* pParent, unsigned int nID) = 0;
    // The editor behind a window this factory made; null for any other window.
    virtual IMidiParamControl* GetParamControl(CWnd* pWnd) = 0;

protected:
    ~IMidiParamControlFactory() = default;
};

// The window layer calls it once at start; null uninstalls it.
void InstallMidiParamControlFactory(IMidiParamControlFactory* pFactory);
IMidiParamControlFactory* GetMidiParamControlFactory();

} // namespace vq
