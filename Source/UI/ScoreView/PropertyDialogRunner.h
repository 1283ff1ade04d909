#pragma once
// The property dialogs of the editing controller as windows: each record is shown in its
// dialog and gets back what the user left there.

#include "Score/Pagging/PropertyDialogs.h"

namespace vq {

class CPropertyDialogRunner : public IPropertyDialogs
{
public:
    int RunRangeDialog(RangeDialogFields& fields) override;
    int RunTrillDialog(TrillDialogFields& fields) override;
    int RunTempoDialog(TempoDialogFields& fields) override;
    int RunArpeggioDialog(ArpeggioDialogFields& fields) override;
    int RunStemDialog(StemDialogFields& fields) override;
    int RunKeySignatureDialog(KeySignatureDialogFields& fields) override;
    int RunTimeSignatureDialog(TimeSignatureDialogFields& fields) override;
    int RunTupletDialog(TupletDialogFields& fields) override;
    int RunBarlineDialog(BarlineDialogFields& fields) override;
    int RunMultiRestDialog(MultiRestDialogFields& fields) override;
    int RunStaffDialog(StaffDialogFields& fields) override;
    int RunDrumSetDialog(DrumSetDialogFields& fields) override;
};

} // namespace vq
