#pragma once
// The command-line record of shell commands. Nothing parses the program's command line with
// it; the program reads its switches itself.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/String.h"

namespace vq {

class CCommandLineInfo : public CObject
{
public:
    enum
    {
        FileNew = 0,
        FileOpen = 1,
        FilePrint = 2,
        FilePrintTo = 3,
        FileDDE = 4,
        AppRegister = 5,
        AppUnregister = 6,
    };

    CCommandLineInfo();
    ~CCommandLineInfo() override;

    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(bool bLast);

    int m_bShowSplash;
    int m_bRunEmbedded;
    int m_bRunAutomated;
    int m_nShellCommand;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
};

} // namespace vq
