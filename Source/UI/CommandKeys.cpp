/*
 * Two constant tables tie commands to keys, and InstallCommandKeys walks both to hand the keys to
 * the action manager. The first table gives each prompt one key, which PromptKeySequence turns
 * from prompt text into a Qt sequence. The second pairs a Qt standard key with fixed fallbacks,
 * which StandardCommandKeys merges with the platform's own bindings. The tables are compile-time
 * data, so the span from GetPromptKeys stays valid for the whole run.
 */
#include "UI/CommandKeys.h"

#include "Mac/MacMFC/Actions/VQQtActionManager.h"
#include "ResourceTables/CommandIds.h"

#include <QtCore/QString>

#include <array>

namespace vq {

namespace {

// The columns are the prompt's string id, its key text and the command to run. The first and last
// differ where a quick command serves the key: the kDot prompt names "D", but pressing it runs
// kQkDot. The key text has to match what the prompt promises.
constexpr std::array kPromptKeys{
    PromptKey{cmd::kNoteBreve, "9", cmd::kNoteBreve},
    PromptKey{cmd::kNoteWhole, "1", cmd::kNoteWhole},
    PromptKey{cmd::kNoteHalf, "2", cmd::kNoteHalf},
    PromptKey{cmd::kNoteQuarter, "3", cmd::kNoteQuarter},
    PromptKey{cmd::kNoteEighth, "4", cmd::kNoteEighth},
    PromptKey{cmd::kNote16th, "5", cmd::kNote16th},
    PromptKey{cmd::kNote32nd, "6", cmd::kNote32nd},
    PromptKey{cmd::kNote64th, "7", cmd::kNote64th},
    PromptKey{cmd::kNote128th, "8", cmd::kNote128th},
    // The quick commands toggle their symbol and the insert mode, as a key should.
    PromptKey{cmd::kCluster, "Z", cmd::kQkSingleCluster},
    PromptKey{cmd::kSharp, "Cmd+3", cmd::kSharp},
    PromptKey{cmd::kFlat, "Cmd+2", cmd::kFlat},
    PromptKey{cmd::kNatural, "Cmd+1", cmd::kNatural},
    PromptKey{cmd::kRestWhole, "Shift+1", cmd::kRestWhole},
    PromptKey{cmd::kRestHalf, "Shift+2", cmd::kRestHalf},
    PromptKey{cmd::kRestQuarter, "Shift+3", cmd::kRestQuarter},
    PromptKey{cmd::kRestEighth, "Shift+4", cmd::kRestEighth},
    PromptKey{cmd::kRest16th, "Shift+5", cmd::kRest16th},
    PromptKey{cmd::kRest32nd, "Shift+6", cmd::kRest32nd},
    PromptKey{cmd::kDot, "D", cmd::kQkDot},
    PromptKey{cmd::kBarline, "I", cmd::kBarline},
    PromptKey{cmd::kTriplet, "T", cmd::kTriplet},
    PromptKey{cmd::kPiano, "P", cmd::kPiano},
    PromptKey{cmd::kText, "Shift+T", cmd::kText},
    PromptKey{cmd::kLyric, "Shift+L", cmd::kLyric},
    PromptKey{cmd::kEmfModeInsert, "C", cmd::kEmfModeInsert},
    PromptKey{cmd::kEmfModeDelete, "X", cmd::kQkDelete},
    PromptKey{cmd::kEmfSelect, "O", cmd::kEmfSelect},
    // The score view answers Escape itself (back to the properties tool the prompt names), so
    // that dialogs and fields keep their own Escape.
    PromptKey{cmd::kEmfArrow, "Esc", cmd::kViewCancel, false},
};

struct StandardKey
{
    uint32_t nID;
    QKeySequence::StandardKey key;
    // Also bound where the platform's table lacks it.
    const char* pszCommon;
    const char* pszSecond;
};

// The literal keys are written with Ctrl, in Qt's portable notation, which by default means the
// Command key on macOS.
constexpr std::array kStandardKeys{
    StandardKey{cmd::kEditUndo, QKeySequence::Undo, "Ctrl+Z", nullptr},
    StandardKey{cmd::kEditRedo, QKeySequence::Redo, "Ctrl+Y", "Ctrl+Shift+Z"},
    StandardKey{cmd::kFileSave, QKeySequence::Save, "Ctrl+S", nullptr},
    StandardKey{cmd::kFileSaveAs, QKeySequence::SaveAs, "Ctrl+Shift+S", nullptr},
    StandardKey{cmd::kEditClear, QKeySequence::Delete, "Del", nullptr},
    StandardKey{cmd::kEditSelectAll, QKeySequence::SelectAll, "Ctrl+A", nullptr},
};

} // namespace

std::span<const PromptKey> GetPromptKeys()
{
    return kPromptKeys;
}

QKeySequence PromptKeySequence(const char* pszKey)
{
    QString strKey = QString::fromLatin1(pszKey);
    // Qt's portable text knows Ctrl but not Cmd, so "Cmd+3" becomes "Ctrl+3" before parsing;
    // "Shift+T" and "9" pass through unchanged.
    strKey.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence(strKey, QKeySequence::PortableText);
}

// Starts from Qt's bindings for the platform and appends the fallbacks it lacks, so the platform's
// own keys come first. If the platform lists just Ctrl+Y for Redo, the result is Ctrl+Y, then
// Ctrl+Shift+Z. A command outside the table gets an empty list.
QList<QKeySequence> StandardCommandKeys(uint32_t nCommandID)
{
    QList<QKeySequence> keys;
    for (const StandardKey& entry : kStandardKeys) {
        if (entry.nID != nCommandID)
            continue;
        keys = QKeySequence::keyBindings(entry.key);
        for (const char* pszKey : {entry.pszCommon, entry.pszSecond}) {
            if (pszKey == nullptr)
                continue;
            const QKeySequence key(QString::fromLatin1(pszKey), QKeySequence::PortableText);
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

void InstallCommandKeys()
{
    VQQtActionManager* pManager = VQQtActionManager::Get();
    for (const StandardKey& entry : kStandardKeys)
        pManager->InstallShortcutsGlobal(entry.nID, StandardCommandKeys(entry.nID));
    // An entry with bApplicationWide false, here Esc, stays in the table for readers of the
    // prompts but is not installed.
    for (const PromptKey& entry : kPromptKeys)
        if (entry.bApplicationWide)
            pManager->InstallShortcutGlobal(entry.nCommandID, PromptKeySequence(entry.pszKey));
}

} // namespace vq
