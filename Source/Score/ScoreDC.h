#pragma once
// The score drawing context: the one object through which the model draws itself. Each symbol
// operation decides what its symbol shows (which word, whether a continuation line) and hands
// the strokes and texts to the painter; a recorder, when one is attached, receives every
// operation and stroke as one line of text, so that drawing can be checked without a device.

#include "Mac/MacMFC/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class CScoreDC
{
public:
    using Recorder = std::vector<std::string>;

    // Drawing flags of the editing modes that show what is otherwise invisible.
    static constexpr unsigned int kEditPointMode = 0x1000;
    static constexpr unsigned int kHiddenSymbolsMode = 0x2000;

    void SetRecorder(Recorder* pRecorder) { m_pRecorder = pRecorder; }
    // The staff line distance of the staff being drawn.
    int32_t GetLineDistance() const { return m_nLineDistance; }
    void SetLineDistance(int32_t nDistance) { m_nLineDistance = nDistance; }

    void SetDefaultColor(unsigned int nFlags, int nVoice, int nMode);
    void RestoreColor(int nCount);

    // Dynamic marks: the letters of the kind (nothing for kinds 0 to 2 and above 15), or a text.
    void DrawDynaSymbol(int32_t x, int32_t nPitchEx, int32_t nKind);
    void DrawDynaSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText);
    // Spans drawn as a word with a dashed continuation line: the word only on the piece where
    // the span starts (s = l), the line from l to r only with dashes.
    void DrawCresc(int32_t x, int32_t nPitchEx, bool bCrescendo, unsigned int nColor, bool bDashes, int32_t s,
                   int32_t l, int32_t r, int32_t e);
    void DrawCrescUncommon(int32_t x, int32_t nPitchEx, const CString& strText, unsigned int nColor, bool bDashes,
                           int32_t s, int32_t l, int32_t r, int32_t e);
    void DrawAccelerando(int32_t x, int32_t nPitchEx, int32_t nSubType, unsigned int nColor, bool bDashes, int32_t s,
                         int32_t l, int32_t r, int32_t e);
    void DrawAccelerandoUncommon(int32_t x, int32_t nPitchEx, const CString& strText, unsigned int nColor, bool bDashes,
                                 int32_t s, int32_t l, int32_t r, int32_t e);
    // The part between x2 and x3 of a wedge from x1 to x4, open at the right for a crescendo.
    void DrawHarpin(int32_t x1, int32_t x2, int32_t x3, int32_t x4, bool bCrescendo, int32_t nUpper, int32_t nLower);
    void DrawTempoMark(int32_t x, int32_t nPitchEx, int32_t nValue, int32_t nDots, int32_t nCount);
    void DrawTempoRubato(int32_t x, int32_t nPitchEx, int32_t nValue);
    void DrawTempoSymbol(int32_t x, int32_t nPitchEx, int32_t nKind);
    void DrawTempoSymbolUncommon(int32_t x, int32_t nPitchEx, const CString& strText);

private:
    void Record(const std::string& line);
    void Text(int32_t x, int32_t nPitchEx, const std::string& text);
    void WordWithLine(const std::string& word, int32_t nPitchEx, bool bDashes, int32_t s, int32_t l, int32_t r);

    Recorder* m_pRecorder = nullptr;
    int32_t m_nLineDistance = 609;
    int m_nColorDepth = 0;
};

} // namespace vq
