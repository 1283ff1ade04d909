#pragma once
// A message box whose texts come from string ids, with a check box that stops it from being
// shown again: the check state goes in as the box starts and comes back as the user left it.
// It answers the standard id of the button chosen (the style's button set); tests answer it
// through the checked message box's responder.

#include <cstdint>

namespace vq {

class CWnd;

int ChxMessageBox(unsigned int nIDCaption, unsigned int nIDText, unsigned int nIDCheck, uint32_t nStyle, bool& bChecked,
                  CWnd* pParent = nullptr);

// The same box with three buttons named by string ids: answers 6 for the first, 7 for the
// second and 2 for the third. The check state goes in from and comes back to *pChecked (nonzero
// = ticked); a null pointer starts unticked and keeps nothing.
int ChxMessageBoxExt(unsigned int nIDCaption, unsigned int nIDText, unsigned int nIDCheck, unsigned int nIDFirst,
                     unsigned int nIDSecond, unsigned int nIDThird, int* pChecked);

} // namespace vq
