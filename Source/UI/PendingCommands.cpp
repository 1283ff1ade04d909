#include "UI/PendingCommands.h"

#include "Mac/MacMFC/Actions/CmdUI.h"
#include "ResourceTables/CommandIds.h"

#include <algorithm>
#include <array>

namespace vq {

namespace {

constexpr std::array kPendingCommands{
    PendingCommand{cmd::kFileOpenMidiConvert, "MIDI documents"},
    PendingCommand{cmd::kHelpUsingVelzaQuornOnline, "the manual download dialog"},
    PendingCommand{cmd::kScoreStruc, "the score-structure editor"},
    PendingCommand{cmd::kChangeVoice, "the instrument templates dialog"},
    PendingCommand{cmd::kDefaultTempo, "the tempo dialog"},
    PendingCommand{cmd::kMetronomeSettings, "the metronome settings"},
    PendingCommand{cmd::kMidiExternalTimer, "the record options"},
    PendingCommand{cmd::kMidiSynchroStart, "the record options"},
    PendingCommand{cmd::kMidiMetronome, "the record options"},
    PendingCommand{cmd::kMidiEcho, "the echo settings"},
    PendingCommand{cmd::kMidiDevices, "the MIDI devices dialog"},
    PendingCommand{cmd::kMidiPanic, "the MIDI panic"},
    PendingCommand{cmd::kJukebox, "the jukebox"},
    PendingCommand{cmd::kViewMiniConsole, "the floating mini console"},
};

} // namespace

std::span<const PendingCommand> GetPendingCommands()
{
    return kPendingCommands;
}

bool IsPendingCommand(uint32_t nID)
{
    return std::any_of(kPendingCommands.begin(), kPendingCommands.end(),
                       [nID](const PendingCommand& command) { return command.nID == nID; });
}

void DisablePendingCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI != nullptr)
        pCmdUI->Enable(0);
}

} // namespace vq
