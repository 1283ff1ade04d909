#pragma once
// One syllable of one lyric line at a vertical event; an empty syllable stands for no syllable
// on its line.

#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CDC;
class CETextStyleMgr;
class CZAZLoader;
class CZAZSaver;

class CLyricSyllabe
{
public:
    CLyricSyllabe() = default;
    CLyricSyllabe(const CString& strText, char cSeparator, uint32_t nLine);

    // A following syllable joins this one; false only when both are empty.
    bool JoinWith(const CLyricSyllabe& other);
    CString GetDescription() const;

    // Empty flag; a syllable adds its line's low byte, separator and UTF-8 text.
    void LoadSelf(CZAZLoader& loader);
    void SaveSelf(CZAZSaver& saver) const;

    const CString& GetText() const { return m_strText; }
    char GetSeparator() const { return m_cSeparator; }
    int32_t GetWidth() const { return m_nWidth; }
    void SetWidth(int32_t nWidth) { m_nWidth = nWidth; }
    // Measures the syllable on the device in the lyric style at scale 100; a lone hyphen or
    // underscore takes no room.
    void RecalculateSize(CDC* pDC, const CETextStyleMgr* pStyles);
    uint32_t GetLine() const { return m_nLine; }
    bool IsEmpty() const { return m_bEmpty; }

private:
    CString m_strText;
    char m_cSeparator = ' ';
    int32_t m_nWidth = 0;
    uint32_t m_nLine = 0;
    bool m_bEmpty = true;
};

} // namespace vq
