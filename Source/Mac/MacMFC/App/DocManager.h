#pragma once
// The document manager owns the list of document templates and builds the save-as prompt
// with the file-type filters of the templates.

#include "Mac/MacMFC/Object.h"
#include "Mac/MacMFC/Position.h"
#include "Mac/MacMFC/PtrList.h"

#include <cstdint>
#include <string>

namespace vq {

class CDocTemplate;
class CDocument;
class CString;

// What the filter builder records about the filters of a file dialog.
struct AFX_FILEDIALOG_FILTERINFO
{
    CString* pstrDefExt = nullptr; // the default extension, without its dot
    uint32_t nFilterIndex = 0;     // 1-based index of the filter that gave it
    uint32_t nFilterCount = 0;     // filters appended so far
};

class CDocManager : public CObject
{
public:
    CDocManager();
    ~CDocManager() override;

    // A null template moves the templates built before the application existed into this
    // manager and ends static initialisation.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    virtual POSITION GetFirstDocTemplatePosition() const;
    virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual void RegisterShellFileTypes(bool bCompat);
    void UnregisterShellFileTypes();
    virtual CDocument* OpenDocumentFile(const char* lpszFileName);
    virtual bool SaveAllModified();
    virtual void CloseAllDocuments(bool bEndSession);
    virtual int GetOpenDocumentCount();
    // The save dialog; true when the user chose a path, which replaces fileName; false with
    // fileName emptied. Title id, flags and the open switch have no effect.
    virtual bool DoPromptFileName(CString& fileName, unsigned int nIDSTitle, uint32_t lFlags, bool bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    virtual bool OnDDECommand(char* lpszCommand);
    virtual void OnFileNew();
    virtual void OnFileOpen();

    int GetDocumentCount();

    // The path the save dialog starts with for a proposed name: the user's documents folder
    // and the name.
    static CString MakeInitialSavePath(const char* lpszFileName);
    // The Qt filter for the save dialog: the template's filter name, or those of every
    // registered template joined by ";;".
    CString MakeSaveFilter(CDocTemplate* pTemplate) const;
    // Turns a filter text of NUL-separated names and patterns into Qt's form.
    static CString ConvertFilterToQt(const std::string& strFilter);

    CPtrList m_templateList;

    static CPtrList* pStaticList;
    static CDocManager* pStaticDocManager;
    static int bStaticInit;
};

// Appends the template's filter entry (name, NUL, patterns, NUL) to the filter text; with a
// default-extension string, the first extension becomes the default.
void _AfxAppendFilterSuffix(std::string& filter, AFX_FILEDIALOG_FILTERINFO& ofn, CDocTemplate* pTemplate,
                            CString* pstrDefaultExt);

} // namespace vq
