/*
 * Keeps the list of document templates and passes whole-program requests, such as saving, closing
 * and counting, on to them. Templates built during static initialisation wait on a static list;
 * AddDocTemplate with null moves them into the manager and clears bStaticInit, after which new
 * templates load themselves and are added one by one. The save prompt runs as a chain: each
 * template's filter strings become NUL-separated text, that text is rewritten in Qt's form, and
 * the result goes to the file dialog with a start path in the documents folder.
 */
#include "Mac/MacMFC/App/DocManager.h"

#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"
#include "Mac/MacMFC/String.h"

#include <QtCore/QStandardPaths>
#include <QtWidgets/QFileDialog>

#include <regex>

namespace vq {

// Null while no template waits. These three statics start from constants, so they already hold
// their values when the constructor of a global template in another source file reads them.
CPtrList* CDocManager::pStaticList = nullptr;
CDocManager* CDocManager::pStaticDocManager = nullptr;
int CDocManager::bStaticInit = 1;

CDocManager::CDocManager() = default;

// Deletes just the templates whose m_bAutoDelete is set; those taken over from the static list
// keep 0 and are left to whoever made them.
CDocManager::~CDocManager()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != nullptr) {
        // GetNext moves pos on to the following node, so the node of this template is remembered
        // for RemoveAt, and removing it leaves pos valid.
        const POSITION posTemplate = pos;
        auto* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        if (pTemplate->m_bAutoDelete) {
            m_templateList.RemoveAt(posTemplate);
            delete pTemplate;
        }
    }
}

// The null call recurses once for each waiting template. Duplicates are not looked for, so a
// caller must add a template only once; an owned one listed twice would be deleted twice.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == nullptr) {
        // The waiting templates are taken over as they are, still not owned: the list is
        // detached first, so that the hand-over below does not mistake them for explicit ones.
        if (CPtrList* pWaiting = pStaticList) {
            pStaticList = nullptr;
            POSITION pos = pWaiting->GetHeadPosition();
            while (pos != nullptr)
                AddDocTemplate(static_cast<CDocTemplate*>(pWaiting->GetNext(pos)));
            delete pWaiting;
        }
        bStaticInit = 0;
        return;
    }
    // A template made before the application started waits on the static list, not owned by
    // anyone. Handed over here, it is the manager's like every template made later: taken off
    // that list (so the later hand-over of the list does not add it twice) and deleted with
    // the manager.
    if (pStaticList != nullptr) {
        if (const POSITION pos = pStaticList->Find(pTemplate); pos != nullptr) {
            pStaticList->RemoveAt(pos);
            pTemplate->m_bAutoDelete = 1;
        }
    }
    // A template built during static initialisation has no doc strings until this call; for one
    // that loaded in its constructor the base LoadTemplate finds the strings filled and does
    // nothing.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

// Returns the template at pos and advances pos, which becomes null after the last one. The caller
// must not pass a null pos.
CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

void CDocManager::RegisterShellFileTypes(bool) {}

void CDocManager::UnregisterShellFileTypes() {}

CDocument* CDocManager::OpenDocumentFile(const char*)
{
    return nullptr;
}

// Stops at the first template that answers false, so later templates are not asked, while saves
// already done by earlier ones stand. With no templates the answer is true.
bool CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments(bool bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount()
{
    int nCount = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc != nullptr) {
            if (pTemplate->GetNextDoc(posDoc) != nullptr)
                ++nCount;
        }
    }
    return nCount;
}

// Counts positions, even one whose document is null, whereas GetOpenDocumentCount leaves null
// documents out.
int CDocManager::GetDocumentCount()
{
    int nCount = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc != nullptr) {
            pTemplate->GetNextDoc(posDoc);
            ++nCount;
        }
    }
    return nCount;
}

// A template without a filter name or extension adds nothing and leaves ofn as it was. For
// example, the name "Text (*.txt)" with the extensions ".txt;.log" appends "Text (*.txt)", NUL,
// "*.txt;*.log", NUL, and the default extension becomes "txt".
void _AfxAppendFilterSuffix(std::string& filter, AFX_FILEDIALOG_FILTERINFO& ofn, CDocTemplate* pTemplate,
                            CString* pstrDefaultExt)
{
    CString strFilterExt;
    CString strFilterName;
    if (!pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) || strFilterExt.IsEmpty()
        || !pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) || strFilterName.IsEmpty())
        return;

    if (pstrDefaultExt != nullptr)
        pstrDefaultExt->Empty();

    filter += strFilterName.GetString();
    filter += '\0';

    const std::string strExts(strFilterExt.GetString());
    size_t nStart = 0;
    // A final separator is harmless: for ".txt;" the last round starts at the end of the string,
    // finds an empty token and skips it.
    while (nStart <= strExts.size()) {
        size_t nEnd = strExts.find(';', nStart);
        if (nEnd == std::string::npos)
            nEnd = strExts.size();
        const std::string strToken = strExts.substr(nStart, nEnd - nStart);
        if (!strToken.empty()) {
            // Once the default is filled, later tokens leave it alone. nFilterCount is raised only
            // at the end, so the 1-based index of the current filter is the count plus one.
            if (pstrDefaultExt != nullptr && pstrDefaultExt->IsEmpty()) {
                *pstrDefaultExt = strToken.substr(1).c_str();
                ofn.pstrDefExt = pstrDefaultExt;
                ofn.nFilterIndex = ofn.nFilterCount + 1;
            }
            filter += '*';
            filter += strToken;
            filter += ';';
        }
        nStart = nEnd + 1;
    }
    // The semicolon after the last pattern turns into the NUL that closes the entry.
    if (!filter.empty() && filter.back() == ';')
        filter.back() = '\0';
    ++ofn.nFilterCount;
}

// Takes std::string because the text holds NULs, at which a plain C string would end. "A (*.a)",
// NUL, "*.a", NUL, "B (*.b)", NUL, "*.b", NUL becomes "A (*.a);;B (*.b);;", and cutting the tail
// leaves "A (*.a);;B (*.b)".
CString CDocManager::ConvertFilterToQt(const std::string& strFilter)
{
    // A NUL, the shortest run of characters, a NUL: the patterns between a name and the next
    // name, which Qt does not want since the names carry their patterns.
    static const std::regex patterns(std::string("\\x00[^]*?\\x00"), std::regex::ECMAScript);
    std::string strQt = std::regex_replace(strFilter, patterns, ";;");
    if (strQt.size() >= 2 && strQt.compare(strQt.size() - 2, 2, ";;") == 0)
        strQt.resize(strQt.size() - 2);
    return CString(strQt.c_str());
}

CString CDocManager::MakeSaveFilter(CDocTemplate* pTemplate) const
{
    std::string strFilter;
    AFX_FILEDIALOG_FILTERINFO ofn;
    CString strDefault;
    if (pTemplate != nullptr) {
        _AfxAppendFilterSuffix(strFilter, ofn, pTemplate, &strDefault);
    } else {
        bool bFirst = true;
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos != nullptr) {
            _AfxAppendFilterSuffix(strFilter, ofn, GetNextDocTemplate(pos), bFirst ? &strDefault : nullptr);
            bFirst = false;
        }
    }
    return ConvertFilterToQt(strFilter);
}

// A null name gives the folder with a closing slash, so the dialog opens there with no name
// proposed.
CString CDocManager::MakeInitialSavePath(const char* lpszFileName)
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    const QString strFolder = locations.isEmpty() ? QString() : locations.first();
    return CString(strFolder + QStringLiteral("/") + QString::fromUtf8(lpszFileName != nullptr ? lpszFileName : ""));
}

bool CDocManager::DoPromptFileName(CString& fileName, unsigned int, uint32_t, bool, CDocTemplate* pTemplate)
{
    const QString strFilter = MakeSaveFilter(pTemplate);
    const QString strPath = MakeInitialSavePath(fileName);
    // The start path had to be built before this point, since fileName is overwritten below. Qt
    // answers a null string when the user cancels, which is how fileName ends up empty and the
    // result false.
    const QString strChosen =
        QFileDialog::getSaveFileName(VQQtFileDialog::PromptParent(), QString(), strPath, strFilter, nullptr);
    fileName = strChosen.toUtf8().constData();
    return !fileName.IsEmpty();
}

bool CDocManager::OnDDECommand(char*)
{
    return false;
}

void CDocManager::OnFileNew() {}

void CDocManager::OnFileOpen() {}

} // namespace vq
