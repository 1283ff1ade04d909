#pragma once
// Clean-up of the words the text recogniser reads.

namespace vq {

class CString;

class CDictionary
{
public:
    // Removes the marks ~ @ ^ * from a recognised word; with bAsSpace a group of them becomes
    // one space.
    static void RemoveIncorrectLetters(CString& word, bool bAsSpace);
};

} // namespace vq
