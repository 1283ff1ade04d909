#pragma once
// The list of new-score templates ("System Type in Score" in the new-score dialog), read from
// the built-in text resource: per template its id, its template score file under
// ":/templates/", systems per page and its staves.

#include "Mac/MacMFC/String.h"

#include <cstdint>

class QByteArray;

namespace vq {

class CNewScoreTemplates
{
public:
    static constexpr int kMaxTemplates = 20;
    static constexpr int kMaxStaves = 32;
    static constexpr const char* kResourcePath = ":/SysTempl.dat";

    // The staff values in resource order; "first" values are for any paper but A4, "second"
    // values for A4.
    struct StaffInfo
    {
        int32_t m_nLineSpacing[2] = {};
        int32_t m_nTemplateIndex = 0;
        int32_t m_nDistance[2] = {};
        int32_t m_nBrackets = 0;
        int32_t m_nClef = 0;
        int32_t m_nKeySignature = 0;
    };

    struct TemplateInfo
    {
        CString m_strId;
        CString m_strFile;
        int32_t m_nSystems[2] = {};
        // At most kMaxStaves: the staff lines beyond them are read and dropped.
        int32_t m_nStaves = 0;
        int32_t m_nMeasures = 0;
        bool m_bTablature = false;
        bool m_bPercussion = false;
        StaffInfo m_staves[kMaxStaves];
    };

    // Reads the built-in list.
    CNewScoreTemplates();

    // Replaces the list with the templates of the text file or resource; false when it does not
    // open (the list is then empty). Tokens that do not parse read as 0.
    bool Load(const CString& strPath);
    void LoadFromText(const QByteArray& text);

    // A bracket token "0xHHHH": characters 2 to 5 as hexadecimal digits, anything else in them
    // counting 0; any other length gives 0.
    static int Hex(const CString& strToken);

    // The lowest index of a template with exactly this id, -1 when none has it.
    int FindTemplateById(const CString& strId) const;

    int GetCount() const { return m_nCount; }
    // nIndex must lie below GetCount().
    const TemplateInfo& GetTemplate(int nIndex) const { return m_templates[nIndex]; }

private:
    void Clear();

    TemplateInfo m_templates[kMaxTemplates];
    int m_nCount = 0;
};

} // namespace vq
