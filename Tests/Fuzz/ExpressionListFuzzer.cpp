// libFuzzer target: arbitrary bytes into the expression dictionary's reader through the entry
// point that the corpus test replays.

#include "Fuzz/FuzzMain.h"
#include "UI/Dialogs/Symbols/ExpressionListFuzzEntry.h"

VQ_FUZZ_MAIN(vq::test::FuzzExpressionList)
