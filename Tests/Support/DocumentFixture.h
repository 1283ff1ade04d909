#pragma once
// A small application for tests of documents and templates: a plain-text document class that
// templates can create, a document manager whose save dialog answers from a script, and an
// application object that works on the test program's QApplication under names of the test's
// own, with the default user folder in a temporary place.

#include "Mac/MacMFC/App/DocManager.h"
#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/App/WinApp.h"
#include "Mac/MacMFC/Document/Document.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/IO/File.h"
#include "Mac/MacMFC/String.h"
#include "Support/ProfileFixture.h"
#include "Support/ScopedEnvironment.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {

// Reads its file whole as text and writes the text back through the framework's file.
class TestDocument : public CDocument
{
public:
    static CObject* Create() { return new TestDocument; }
    static CRuntimeClass* Class();
    CRuntimeClass* GetRuntimeClass() const override { return Class(); }

    bool OnOpenDocument(const char* lpszPathName) override
    {
        if (!CDocument::OnOpenDocument(lpszPathName))
            return false;
        QFile file(QString::fromUtf8(lpszPathName));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        m_text = file.readAll();
        return true;
    }

    bool OnSaveDocument(const char* lpszPathName) override
    {
        m_savedPaths.push_back(lpszPathName);
        CFileException error;
        CFile* pFile = GetFile(lpszPathName, CFile::modeCreate | CFile::modeWrite, &error);
        if (pFile == nullptr) {
            ReportSaveLoadException(lpszPathName, &error, true, kIdsAccessDeniedSaving);
            return false;
        }
        try {
            pFile->Write(m_text.constData(), static_cast<uint32_t>(m_text.size()));
            if (m_bFailWrite)
                throw new CFileException(CFileException::diskFull, -1, lpszPathName);
            ReleaseFile(pFile, false);
        } catch (CException* e) {
            ReleaseFile(pFile, true);
            ReportSaveLoadException(lpszPathName, e, true, kIdsAccessDeniedSaving);
            e->Delete();
            return false;
        }
        SetModifiedFlag(false);
        return true;
    }

    void DeleteContents() override { m_text.clear(); }
    void OnIdle() override { ++m_nIdleCalls; }

    ~TestDocument() override
    {
        if (m_pDestroyed != nullptr)
            *m_pDestroyed = true;
    }

    QByteArray m_text;
    bool m_bFailWrite = false;
    int m_nIdleCalls = 0;
    bool* m_pDestroyed = nullptr;
    std::vector<std::string> m_savedPaths;
};

inline CRuntimeClass* TestDocument::Class()
{
    static CRuntimeClass runtimeClass = {"TestDocument",
                                         static_cast<int32_t>(sizeof(TestDocument)),
                                         CRuntimeClass::kNotSerializable,
                                         &TestDocument::Create,
                                         RUNTIME_CLASS(CDocument),
                                         nullptr,
                                         nullptr};
    return &runtimeClass;
}

// The save dialog answers with the next scripted path; an empty answer, or none left, cancels.
class ScriptedPromptDocManager : public CDocManager
{
public:
    struct Prompt
    {
        std::string proposedName;
        std::string initialPath;
        std::string filter;
    };

    bool DoPromptFileName(CString& fileName, unsigned int, uint32_t, bool, CDocTemplate* pTemplate) override
    {
        m_prompts.push_back(
            {fileName.GetString(), MakeInitialSavePath(fileName).GetString(), MakeSaveFilter(pTemplate).GetString()});
        const std::string answer = m_answers.empty() ? std::string() : m_answers.front();
        if (!m_answers.empty())
            m_answers.pop_front();
        fileName = answer.c_str();
        return !answer.empty();
    }

    std::deque<std::string> m_answers;
    std::vector<Prompt> m_prompts;
};

// The application opens a file through the first template, as the program's own does.
class TestApp : public CWinApp
{
public:
    explicit TestApp(const char* lpszAppName) : CWinApp(lpszAppName, Argc(), Argv()) {}

    CDocument* OpenDocumentFile(const char* lpszFileName) override
    {
        m_openedPaths.push_back(lpszFileName != nullptr ? lpszFileName : "");
        POSITION pos = GetFirstDocTemplatePosition();
        return pos != nullptr ? GetNextDocTemplate(pos)->OpenDocumentFile(lpszFileName) : nullptr;
    }

    ScriptedPromptDocManager* Prompts() { return static_cast<ScriptedPromptDocManager*>(m_pDocManager); }

    std::vector<std::string> m_openedPaths;

private:
    static int& Argc()
    {
        static int argc = 1;
        return argc;
    }
    static char** Argv()
    {
        static char name[] = "vq_framework_tests";
        static char* argv[] = {name, nullptr};
        return argv;
    }
};

// An application under the test's own settings names, started as the program entry starts it,
// with the scripted save dialog and a folder for the test's files.
class DocumentFixture : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        ASSERT_TRUE(m_dataHome.isValid());
        ASSERT_TRUE(m_files.isValid());
        m_pDataHome = std::make_unique<ScopedEnvironment>("XDG_DATA_HOME", m_dataHome.path().toUtf8().constData());
        m_pApp = std::make_unique<TestApp>(App());
        m_pApp->m_pDocManager = new ScriptedPromptDocManager;
        m_pApp->InitApplication();
    }

    void TearDown() override
    {
        m_pApp.reset();
        m_pDataHome.reset();
        ProfileFixture::TearDown();
    }

    // A path in the test's folder.
    std::string PathOf(const char* lpszName) const
    {
        return (m_files.path() + QStringLiteral("/") + QString::fromUtf8(lpszName)).toStdString();
    }

    QTemporaryDir m_dataHome;
    QTemporaryDir m_files;
    std::unique_ptr<ScopedEnvironment> m_pDataHome;
    std::unique_ptr<TestApp> m_pApp;
};

} // namespace vq::test
