#include "UI/ScoreView/PropertyDialogRunner.h"

#include "UI/Dialogs/Setup/DrumSetDlg.h"
#include "UI/Dialogs/Symbols/ArpeggioPropDlg.h"
#include "UI/Dialogs/Symbols/BarlinePropertiesDlg.h"
#include "UI/Dialogs/Symbols/DynaChunkPropDlg.h"
#include "UI/Dialogs/Symbols/KeySignaturePropertiesDlg.h"
#include "UI/Dialogs/Symbols/StaffPropDlg.h"
#include "UI/Dialogs/Symbols/StemPropDlg.h"
#include "UI/Dialogs/Symbols/TempoDlg.h"
#include "UI/Dialogs/Symbols/TimeSignaturePropertiesDlg.h"
#include "UI/Dialogs/Symbols/TrillPropDlg.h"
#include "UI/Dialogs/Symbols/TupletPropertiesDlg.h"
#include "UI/Palettes/PalCustomRestDlg.h"

namespace vq {

namespace {

// The dialog shows the record and hands it back as the user left it.
template <class Dialog, class Fields>
int Run(Fields& fields)
{
    Dialog dialog;
    static_cast<Fields&>(dialog) = fields;
    const int nResult = dialog.DoModal();
    fields = static_cast<const Fields&>(dialog);
    return nResult;
}

} // namespace

int CPropertyDialogRunner::RunRangeDialog(RangeDialogFields& fields)
{
    return Run<CDynaChunkPropDlg>(fields);
}

int CPropertyDialogRunner::RunTrillDialog(TrillDialogFields& fields)
{
    return Run<CTrillPropDlg>(fields);
}

int CPropertyDialogRunner::RunTempoDialog(TempoDialogFields& fields)
{
    return Run<CTempoDlg>(fields);
}

int CPropertyDialogRunner::RunArpeggioDialog(ArpeggioDialogFields& fields)
{
    return Run<CArpeggioPropDlg>(fields);
}

int CPropertyDialogRunner::RunStemDialog(StemDialogFields& fields)
{
    return Run<CStemPropDlg>(fields);
}

int CPropertyDialogRunner::RunKeySignatureDialog(KeySignatureDialogFields& fields)
{
    return Run<CKeySignaturePropertiesDlg>(fields);
}

int CPropertyDialogRunner::RunTimeSignatureDialog(TimeSignatureDialogFields& fields)
{
    return Run<CTimeSignaturePropertiesDlg>(fields);
}

int CPropertyDialogRunner::RunTupletDialog(TupletDialogFields& fields)
{
    return Run<CTupletPropertiesDlg>(fields);
}

int CPropertyDialogRunner::RunBarlineDialog(BarlineDialogFields& fields)
{
    return Run<CBarlinePropertiesDlg>(fields);
}

int CPropertyDialogRunner::RunMultiRestDialog(MultiRestDialogFields& fields)
{
    CPalCustomRestDlg dialog(nullptr);
    dialog.m_nCount = fields.nCount;
    const int nResult = dialog.DoModal();
    if (nResult == CDialog::kIdOk)
        fields.nCount = dialog.m_nCount;
    return nResult;
}

int CPropertyDialogRunner::RunStaffDialog(StaffDialogFields& fields)
{
    return Run<CStaffPropDlg>(fields);
}

int CPropertyDialogRunner::RunDrumSetDialog(DrumSetDialogFields& fields)
{
    return Run<CDrumSetDlg>(fields);
}

} // namespace vq
