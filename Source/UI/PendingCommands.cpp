#include "UI/PendingCommands.h"

#include "Mac/MacMFC/Actions/CmdUI.h"

#include <algorithm>
#include <array>

namespace vq {

namespace {

constexpr std::array kPendingCommands{
    PendingCommand{63530, "MIDI documents"},
    PendingCommand{334, "the manual download dialog"},
    PendingCommand{32820, "the score-structure editor"},
    PendingCommand{32816, "the instrument templates dialog"},
    PendingCommand{32889, "the tempo dialog"},
    PendingCommand{22474, "the metronome settings"},
    PendingCommand{22450, "the record options"},
    PendingCommand{22451, "the record options"},
    PendingCommand{22453, "the record options"},
    PendingCommand{22452, "the echo settings"},
    PendingCommand{22433, "the MIDI devices dialog"},
    PendingCommand{22444, "the MIDI panic"},
    PendingCommand{22445, "the jukebox"},
    PendingCommand{32935, "the floating mini console"},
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
