/*
 * Cleans recognised words in place; for a space, the marks first become "*" and runs then shrink,
 * so "a~@b" goes through "a**b" and "a*b" to "a b".
 */
#include "Recognition/Dictionary.h"

#include "Mac/MacMFC/String.h"

namespace vq {

void CDictionary::RemoveIncorrectLetters(CString& word, bool bAsSpace)
{
    if (bAsSpace) {
        word.Replace("~", "*");
        word.Replace("@", "*");
        word.Replace("^", "*");
        word.Replace("***", "*");
        word.Replace("**", "*");
        word.Replace("*", " ");
        return;
    }
    word.Replace("~", "");
    word.Replace("@", "");
    word.Replace("^", "");
    word.Replace("*", "");
}

} // namespace vq
