#pragma once
// A drawing context that writes each call as one printf-style text line, so tests compare a
// symbol's drawing with a short golden text. Numbers are written in decimal, extended pitches
// in hex, colours as six hex digits.

#include "Score/Drawing/ScoreDC.h"
#include "Score/Symbols/Texts/TextData.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vq::test {

class LineLogScoreDC : public CScoreDC
{
public:
    explicit LineLogScoreDC(bool bPrinting = false) { m_bPrinting = bPrinting; }

    void SetDefaultColor(unsigned int nFlags, int nVoice, uint32_t nColor) override
    {
        Log("SetDefaultColor %u %d %06x", nFlags, nVoice, nColor);
    }
    void RestoreColor(int n) override { Log("RestoreColor %d", n); }
    void DrawProgramChangeSign(int x, int32_t nPitchEx) override { Log("DrawProgramChangeSign %d %x", x, nPitchEx); }
    void DrawTextData(int x, int32_t nPitchEx, const CTextData& text) override
    {
        std::string lines;
        for (const std::u32string& line : text.GetLines())
            lines += "|" + CTextData::ToUtf8(line);
        Log("DrawTextData %d %x style %d %s", x, nPitchEx, text.GetStyle(), lines.c_str());
    }
    void DrawExpressionSymbol(int x, int32_t nPitchEx, const CString& strText) override
    {
        Log("DrawExpressionSymbol %d %x %s", x, nPitchEx, static_cast<const char*>(strText));
    }
    void DrawBreathSymbol(int x, int32_t nPitchEx) override { Log("DrawBreathSymbol %d %x", x, nPitchEx); }
    void DrawPedalSymbol(int x, int32_t nPitchEx, int nKind) override
    {
        Log("DrawPedalSymbol %d %x %d", x, nPitchEx, nKind);
    }
    void DrawLongPedalN(int xStart, int clipLeft, int clipRight, int xEnd, int32_t nBase, int32_t nTop) override
    {
        Log("DrawLongPedalN %d %d %d %d %x %x", xStart, clipLeft, clipRight, xEnd, nBase, nTop);
    }
    void DrawLongPedalMultiV(int xStart, int clipLeft, int clipRight, int xEnd, int32_t nBase, int32_t nTop,
                             const std::vector<int>& changes) override
    {
        std::string list;
        for (int x : changes)
            list += " " + std::to_string(x);
        Log("DrawLongPedalMultiV %d %d %d %d %x %x [%s ]", xStart, clipLeft, clipRight, xEnd, nBase, nTop,
            list.c_str());
    }

    // The calls so far, one per line, and a fresh start.
    std::string Take()
    {
        std::string log;
        log.swap(m_log);
        return log;
    }

private:
    template <class... Args>
    void Log(const char* pszFormat, Args... args)
    {
        char line[512];
        std::snprintf(line, sizeof(line), pszFormat, args...);
        m_log += line;
        m_log += '\n';
    }

    std::string m_log;
};

} // namespace vq::test
