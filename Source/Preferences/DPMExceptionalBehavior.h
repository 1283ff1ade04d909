#pragma once
// Controls of the properties dialog that act on each other rather than on one item: the unit
// selector (combo 48) converts the length in edit 49 between inches and centimetres, and the
// four-way radio choice 112-115 enables the controls 116-119 that belong to it.

namespace vq {

class CDialogPropertiesManager;

class CDPMExceptionalBehavior
{
public:
    static constexpr int kUnitCombo = 48;
    static constexpr int kUnitLengthEdit = 49;
    static constexpr int kFirstChoiceRadio = 112;
    static constexpr int kFirstChoiceControl = 116;
    static constexpr double kCentimetresPerInch = 2.54;

    CDPMExceptionalBehavior() = default;
    virtual ~CDPMExceptionalBehavior();

    void SetDialog(CDialogPropertiesManager* pDialog) { m_pDialog = pDialog; }

    // Remembers the unit index and the radio choice, so that Execute acts only on a change.
    void Prepare();
    // first: the dialog has just loaded its controls; the choice's controls are set up even
    // when nothing changed, and the length is left as loaded.
    void Execute(bool first);

    int GetLastUnitIndex() const { return m_nLastUnitIndex; }
    int GetLastRadioChoice() const { return m_nLastRadioChoice; }

private:
    // The last checked of the four radio buttons, or -1 when none exists or none is checked.
    int CheckedChoice() const;

    CDialogPropertiesManager* m_pDialog = nullptr;
    int m_nLastUnitIndex = 0;
    int m_nLastRadioChoice = -1;
};

} // namespace vq
