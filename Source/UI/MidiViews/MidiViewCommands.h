#pragma once
// The commands both MIDI view bases register, each for the active view of its own class: show
// actual playback, the note snap grid, the synchronise switch and the selection by time range.

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "ResourceTables/CommandIds.h"

namespace vq {

template <class T>
void RegisterMidiViewCommands()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    pManager->RegisterAction<T>(cmd::kShowActualPlayback,
                                M::CreateCallback(cmd::kShowActualPlayback, &T::OnViewPlaybackDetails),
                                &T::OnUpdateViewPlaybackDetails);
    for (uint32_t nID = cmd::kSnapNothing; nID <= cmd::kSnap32ndTriplet; ++nID)
        pManager->RegisterAction<T>(nID, M::CreateCallback(nID, &T::OnNoteSnap), &T::OnUpdateNoteSnap);
    pManager->RegisterAction<T>(cmd::kMidiSynchronizeViews,
                                M::CreateCallback(cmd::kMidiSynchronizeViews, &T::OnViewSynchronize),
                                &T::OnUpdateViewSynchronize);
    pManager->RegisterAction<T>(cmd::kMidiSelect, M::CreateCallback(cmd::kMidiSelect, &T::OnEditSelect),
                                &T::OnUpdateEditSelect);
}

// The commands the overview and the piano roll share, each on what it shows: its pages (parts or
// tracks), Select All, Delete Track and the snap grid, which snaps the selected notes too.
template <class T>
void RegisterPageCommands()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    pManager->RegisterAction<T>(cmd::kNextPage, M::CreateCallback(cmd::kNextPage, &T::OnNextPage),
                                &T::OnUpdateNextPage);
    pManager->RegisterAction<T>(cmd::kPrevPage, M::CreateCallback(cmd::kPrevPage, &T::OnPrevPage),
                                &T::OnUpdatePrevPage);
    pManager->RegisterAction<T>(cmd::kEditSelectAll, M::CreateCallback(cmd::kEditSelectAll, &T::OnEditSelectAll));
    pManager->RegisterAction<T>(cmd::kDeleteTrack, M::CreateCallback(cmd::kDeleteTrack, &T::OnDeleteTrack),
                                &T::OnUpdateDeleteTrack);
    for (uint32_t nID = cmd::kSnapNothing; nID <= cmd::kSnap32ndTriplet; ++nID)
        pManager->RegisterAction<T>(nID, M::CreateCallback(nID, &T::OnNoteSnap), &T::OnUpdateNoteSnap);
}

// The clipboard and velocity commands of the overview and the piano roll, each on what it
// shows: copy in either time type, the others in display time.
template <class T>
void RegisterClipboardCommands()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    using M = VQQtActionManager;
    pManager->RegisterAction<T>(cmd::kEditPasteSpecial,
                                M::CreateCallback(cmd::kEditPasteSpecial, &T::OnEditPastespecial),
                                &T::OnUpdateHasClipboardAndTimeType);
    pManager->RegisterAction<T>(cmd::kEditCopy, M::CreateCallback(cmd::kEditCopy, &T::OnEditCopy), &T::OnUpdateHasSel);
    pManager->RegisterAction<T>(cmd::kEditPaste, M::CreateCallback(cmd::kEditPaste, &T::OnEditPaste),
                                &T::OnUpdateHasClipboardAndTimeType);
    pManager->RegisterAction<T>(cmd::kEditCut, M::CreateCallback(cmd::kEditCut, &T::OnEditCut),
                                &T::OnUpdateHasSelAndTimeType);
    pManager->RegisterAction<T>(cmd::kEditClear, M::CreateCallback(cmd::kEditClear, &T::OnEditDelete),
                                &T::OnUpdateHasSelAndTimeType);
    pManager->RegisterAction<T>(cmd::kMidiVelocityDuration,
                                M::CreateCallback(cmd::kMidiVelocityDuration, &T::OnEditVelocityDuration),
                                &T::OnUpdateHasSelAndTimeType);
}

} // namespace vq
