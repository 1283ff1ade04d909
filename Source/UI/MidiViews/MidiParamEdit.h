#pragma once
// The editors of one parameter of a MIDI event: a line edit, a drop-down list, and a drop-down
// list with a colour swatch before each number. The parameter describes and fills its editor;
// the editor filters typed characters against the parameter's allowed set, hands its value to the
// parameter on commit, restores the parameter on Escape and keeps the focus while the parameter
// refuses the value. The owner window hears of a committed value by message kParamUpdateMessage
// (the parameter as the long argument), posted so that it arrives after the current event.

#include "MIDI/Events/MidiParamControl.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "UI/MidiDialogs/ColorCombo.h"

#include <cstdint>
#include <memory>

namespace vq {

class CMidiNumericParam;
class CMidiParam;
class CMidiParamEditorFilter;

class CMidiParamEdit : public CEdit, public IMidiParamControl
{
    DECLARE_DYNAMIC(CMidiParamEdit)

public:
    static constexpr uint32_t kParamUpdateMessage = 0x0400 + 100;
    static constexpr uint32_t kStyle = 0x50810080;

    explicit CMidiParamEdit(CMidiParam* pParam);
    ~CMidiParamEdit() override;

    MidiParamControlKind GetControlKind() const override { return kMidiParamEditControl; }
    int GetSelectedIndex() const override { return -1; }
    CString GetControlText() const override;

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    // Answers whether the character may go on to the control.
    bool FilterChar(uint32_t nChar);
    virtual void OnEnKillfocus();

    CMidiParam* GetParam() const { return m_pParam; }
    // How often an editor refused a character or a value, for those who check the beeps.
    static int GetBeepCount();

private:
    CMidiParam* m_pParam;
    std::unique_ptr<CMidiParamEditorFilter> m_pFilter;
};

// What the two drop-down editors share: the typed-character filter, Return and Escape, the kill
// focus that keeps a refused value, and the chosen item reaching the parameter.
class CMidiParamComboEditing;

class CMidiParamCombo : public CComboBox, public IMidiParamControl
{
    DECLARE_DYNAMIC(CMidiParamCombo)

public:
    static constexpr uint32_t kStyle = 0x50A10203;
    // The open list is this many times as high as the given rectangle.
    static constexpr int kDropHeightFactor = 12;

    explicit CMidiParamCombo(CMidiNumericParam* pParam);
    ~CMidiParamCombo() override;

    MidiParamControlKind GetControlKind() const override { return kMidiParamComboControl; }
    int GetSelectedIndex() const override { return GetCurSel(); }
    CString GetControlText() const override { return CString(); }

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    bool FilterChar(uint32_t nChar);
    // Return commits the shown item, Escape restores the parameter from its event; both are
    // consumed. Answers whether the key was consumed.
    bool HandleKey(int nQtKey);
    virtual void OnEnKillfocus();
    virtual void OnCbnSelchange();

    CMidiNumericParam* GetParam() const { return m_pParam; }

private:
    CMidiNumericParam* m_pParam;
    std::unique_ptr<CMidiParamComboEditing> m_pEditing;
};

// The voice or channel editor: a colour swatch list whose rows are the parameter's values.
class CMidiColorParamCombo : public CColorCombo, public IMidiParamControl
{
    DECLARE_DYNAMIC(CMidiColorParamCombo)

public:
    explicit CMidiColorParamCombo(CMidiNumericParam* pParam);
    ~CMidiColorParamCombo() override;

    MidiParamControlKind GetControlKind() const override { return kMidiParamColorComboControl; }
    int GetSelectedIndex() const override { return GetCurSel(); }
    CString GetControlText() const override { return CString(); }

    int OnCreate(tagCREATESTRUCTA* lpCreateStruct) override;
    bool FilterChar(uint32_t nChar);
    bool HandleKey(int nQtKey);
    virtual void OnEnKillfocus();
    virtual void OnCbnSelchange();

    CMidiNumericParam* GetParam() const { return m_pParam; }

private:
    CMidiNumericParam* m_pParam;
    std::unique_ptr<CMidiParamComboEditing> m_pEditing;
};

// Builds the editor a parameter describes; installed once at start.
void InstallMidiParamEditors();

} // namespace vq
