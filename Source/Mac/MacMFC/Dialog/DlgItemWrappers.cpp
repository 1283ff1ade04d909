// The wrapper class that CWnd::GetDlgItem makes for each control kind. A control class joins
// here once it exists; until then its kind has no wrapper and GetDlgItem answers null for it.

#include "Mac/MacMFC/Window/Wnd.h"

#include "Mac/MacMFC/Controls/Button.h"
#include "Mac/MacMFC/Controls/ComboBox.h"
#include "Mac/MacMFC/Controls/DoubleSpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ListBox.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/SliderCtrl.h"
#include "Mac/MacMFC/Controls/SpinButtonCtrl.h"
#include "Mac/MacMFC/Controls/Static.h"
#include "Mac/MacMFC/Controls/StaticColor.h"
#include "Mac/MacMFC/Controls/TabCtrl.h"
#include "Mac/MacMFC/Controls/TreeCtrl.h"

namespace vq {

CWnd* CWnd::MacCreateDlgItemWrapper(uint32_t nKind)
{
    // Progress bars, list controls and views have no wrapper by design.
    if (nKind == kControlKindWidget)
        return new CWnd;
    if (nKind == kControlKindButton || nKind == kControlKindCheckBox || nKind == kControlKindRadio
        || nKind == kControlKindRadioGroup)
        return new CButton;
    if (nKind == kControlKindCombo || nKind == kControlKindEditCombo)
        return new CComboBox;
    if (nKind == kControlKindEdit)
        return new CEdit;
    if (nKind == kControlKindListBox)
        return new CListBox;
    if (nKind == kControlKindSpin)
        return new CSpinButtonCtrl;
    if (nKind == kControlKindDoubleSpin)
        return new CDoubleSpinButtonCtrl;
    if (nKind == kControlKindStatic || nKind == kControlKindGroupBox)
        return new CStatic;
    if (nKind == kControlKindStaticColor)
        return new CStaticColor;
    if (nKind == kControlKindScrollBar)
        return new CScrollBar;
    if (nKind == kControlKindSlider)
        return new CSliderCtrl;
    if (nKind == kControlKindTabs)
        return new CTabCtrl;
    if (nKind == kControlKindTree)
        return new CTreeCtrl;
    return nullptr;
}

} // namespace vq
