/*
 * Runs each property dialog modally for a record the caller owns: the record is loaded into the
 * dialog, the dialog is shown, and the user's values are copied back. Dialogs that share the
 * record's type go through the Run template, which copies the whole record in both directions. The
 * others are filled and read member by member, and these leave the record as it was when the
 * dialog is cancelled. No state is kept between calls: each dialog is a local object that ends
 * with its method, and the dialog result is returned unchanged to the caller.
 */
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
    // The cast needs the dialog class to have the record type as a base, so one assignment fills
    // all of the shared fields.
    static_cast<Fields&>(dialog) = fields;
    const int nResult = dialog.DoModal();
    // The copy back happens for every result, cancel included, so only the returned value tells
    // the caller how the dialog was closed.
    fields = static_cast<const Fields&>(dialog);
    return nResult;
}

} // namespace

int CPropertyDialogRunner::RunRangeDialog(RangeDialogFields& fields)
{
    // An ID of 0 means that there is no text: it gives an empty string and no resource is looked
    // up.
    const auto text = [](uint32_t nID) { return nID != 0 ? CString::LoadString_(nID) : CString(); };
    CDynaChunkPropDlg dialog;
    dialog.m_strTitle = text(fields.nCaptionID);
    dialog.m_strStartCaption = text(fields.nFirstLabelID);
    dialog.m_strEndCaption = text(fields.nSecondLabelID);
    dialog.m_strApplyToAllText = text(fields.nApplyToAllTextID);
    // Unlike the captions above, this text is not overwritten with an empty string when the ID is
    // 0; the dialog keeps the one it was constructed with.
    if (fields.nNoValueTextID != 0)
        dialog.m_strNoneText = text(fields.nNoValueTextID);
    dialog.m_nRangeMin = fields.nMinimum;
    dialog.m_nRangeMax = fields.nMaximum;
    dialog.m_bHideStart = fields.bFirstHidden;
    dialog.m_bHideNone = fields.bNoValueHidden;
    dialog.m_bShowUncommonName = fields.bNameShown;
    dialog.m_bShowPercentSigns = fields.bPercentShown;
    dialog.m_nDefaultStart = fields.nUserDefault1;
    dialog.m_nDefaultEnd = fields.nUserDefault2;
    dialog.m_bDefaultNone = fields.bUserDefaultNoValue;
    dialog.m_nFactoryStart = fields.nFactoryDefault1;
    dialog.m_nFactoryEnd = fields.nFactoryDefault2;
    dialog.m_bFactoryNone = fields.bFactoryDefaultNoValue;
    // At most one of these two flags can be true; any other coupling leaves both false, and the
    // two values are then independent.
    dialog.m_bEndNotBelowStart = fields.coupling == RangeDialogFields::Coupling::kSecondNotBelowFirst;
    dialog.m_bEndNotAboveStart = fields.coupling == RangeDialogFields::Coupling::kSecondNotAboveFirst;
    dialog.m_nApplyToAll = fields.bApplyToAll ? 1 : 0;
    // The number and its text counterpart start equal. Only the number is read back below.
    dialog.m_nStartValue = dialog.m_nStartTextValue = fields.nValue1;
    dialog.m_nEndValue = dialog.m_nEndTextValue = fields.nValue2;
    dialog.m_nNone = fields.bNoValue ? 1 : 0;
    dialog.m_strUncommonName = fields.strName;
    const int nResult = dialog.DoModal();
    if (nResult == kDialogCancel)
        return nResult;
    fields.nValue1 = dialog.m_nStartValue;
    fields.nValue2 = dialog.m_nEndValue;
    fields.bNoValue = dialog.m_nNone != 0;
    fields.strName = dialog.m_strUncommonName;
    fields.bApplyToAll = dialog.m_nApplyToAll != 0;
    fields.bSaveAsDefault = dialog.m_nApplyToFuture != 0;
    fields.bDefaultsReset = dialog.m_bResetRequested;
    // The user defaults travel back only after a reset in the dialog. Otherwise the record keeps
    // those it came with, and bDefaultsReset is false.
    if (dialog.m_bResetRequested) {
        fields.nUserDefault1 = dialog.m_nDefaultStart;
        fields.nUserDefault2 = dialog.m_nDefaultEnd;
        fields.bUserDefaultNoValue = dialog.m_bDefaultNone;
    }
    return nResult;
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
    CArpeggioPropDlg dialog;
    dialog.SetValue(fields.GetValue());
    dialog.m_nApplyToAll = fields.bApplyToAll ? 1 : 0;
    const int nResult = dialog.DoModal();
    if (nResult == kDialogCancel)
        return nResult;
    // The cast keeps only the low eight bits of the dialog's value.
    fields.SetValue(static_cast<uint8_t>(dialog.GetValue()));
    fields.bApplyToAll = dialog.m_nApplyToAll != 0;
    fields.bSaveAsDefault = dialog.m_nApplyToFuture != 0;
    return nResult;
}

int CPropertyDialogRunner::RunStemDialog(StemDialogFields& fields)
{
    return Run<CStemPropDlg>(fields);
}

int CPropertyDialogRunner::RunKeySignatureDialog(KeySignatureDialogFields& fields)
{
    CKeySignaturePropertiesDlg dialog;
    dialog.m_nKeyIndex = fields.nIndex;
    dialog.m_nHideCourtesyChange = fields.bNoCourtesy ? 1 : 0;
    const int nResult = dialog.DoModal();
    if (nResult == kDialogCancel)
        return nResult;
    fields.nIndex = dialog.m_nKeyIndex;
    fields.bNoCourtesy = dialog.m_nHideCourtesyChange != 0;
    return nResult;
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
    CBarlinePropertiesDlg dialog;
    dialog.m_nPlayback = fields.nPlayback;
    dialog.m_nEnablePlayback = fields.bPlaybackEnabled ? 1 : 0;
    dialog.m_nSplitSystems = fields.bSplit ? 1 : 0;
    dialog.m_nEnableSplit = fields.bSplitEnabled ? 1 : 0;
    dialog.m_nPageLayout = fields.nPageLayout;
    dialog.m_nInvisible = fields.bInvisible ? 1 : 0;
    dialog.m_nRepeatIndex = fields.nRepeatIndex;
    dialog.m_nEnableRepeat = fields.bRepeatEnabled ? 1 : 0;
    const int nResult = dialog.DoModal();
    if (nResult == kDialogCancel)
        return nResult;
    // The three enable flags are input only: they are passed to the dialog above but not read
    // back.
    fields.nPlayback = dialog.m_nPlayback;
    fields.bSplit = dialog.m_nSplitSystems != 0;
    fields.nPageLayout = dialog.m_nPageLayout;
    fields.bInvisible = dialog.m_nInvisible != 0;
    fields.nRepeatIndex = dialog.m_nRepeatIndex;
    return nResult;
}

int CPropertyDialogRunner::RunMultiRestDialog(MultiRestDialogFields& fields)
{
    CPalCustomRestDlg dialog(nullptr);
    dialog.m_nCount = fields.nCount;
    const int nResult = dialog.DoModal();
    // Only OK changes the count, where the dialogs above that copy by hand accept any result but
    // cancel.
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
    CDrumSetDlg dialog(nullptr);
    dialog.m_drumSet = fields.drumSet;
    dialog.m_nLines = fields.nLines;
    const int nResult = dialog.DoModal();
    // The line count goes in with the drum set, but only the drum set is taken back, and only on
    // OK.
    if (nResult == CDialog::kIdOk)
        fields.drumSet = dialog.m_drumSet;
    return nResult;
}

} // namespace vq
