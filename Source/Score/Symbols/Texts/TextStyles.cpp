/*
 * Keeps one shared finder pointer for all text style lookups; without a finder the lookup gives
 * null.
 */
#include "Score/Symbols/Texts/TextStyles.h"

namespace vq {

namespace {

TextStylesFinder g_pFinder = nullptr;

} // namespace

void SetTextStylesFinder(TextStylesFinder pFinder)
{
    g_pFinder = pFinder;
}

const ITextStyles* FindTextStyles(const CChunk& chunk)
{
    return g_pFinder ? g_pFinder(chunk) : nullptr;
}

} // namespace vq
