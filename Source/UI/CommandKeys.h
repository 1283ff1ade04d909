#pragma once
// The keys of the program's commands that reach them from every window: the platform's
// standard editing and saving keys, and every key a command prompt promises in the string
// table ("Note 1/4 (3)", "Delete (X)"). They are the action manager's application-wide
// shortcuts; a key whose command has no target in the active window does nothing.

#include <QtGui/QKeySequence>

#include <cstdint>
#include <span>

namespace vq {

// A key a prompt names: the prompt's string id, the key as the prompt writes it ("Cmd+" is
// read as Ctrl) and the command it runs, which is the prompt's own command or the quick
// command made for the key.
struct PromptKey
{
    uint32_t nPromptID;
    const char* pszKey;
    uint32_t nCommandID;
    // False for a key the score view's own key handling serves.
    bool bApplicationWide = true;
};

std::span<const PromptKey> GetPromptKeys();

// The key sequence of a prompt's key text.
QKeySequence PromptKeySequence(const char* pszKey);

// The keys of Undo, Redo, Save, Save As, Delete and Select All: the platform's own bindings
// and the common ones.
QList<QKeySequence> StandardCommandKeys(uint32_t nCommandID);

// Hands every key to the action manager once its commands are registered; again is harmless.
void InstallCommandKeys();

} // namespace vq
