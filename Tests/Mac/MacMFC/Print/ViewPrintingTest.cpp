/*
 * Prints small documents to PDF files through the view's printing calls and reads the files back.
 * PagedView prepares the job in OnPreparePrinting, records begin, print and end with their page
 * numbers, and draws each number on its page. The tests compare that call order with the page
 * count and page texts of the resulting file, so both the sequence and the output are covered. The
 * last test checks that a job which is refused or cannot start makes none of the recorded calls.
 */
#include "Mac/MacMFC/App/PrintInfo.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/View/View.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <string>
#include <vector>

namespace vq {
namespace {

// A document of a given number of pages printed to a PDF file, recording the printing calls.
class PagedView : public CView
{
public:
    PagedView(int nPages, int nFrom, int nTo, QString path)
        : m_nPages(nPages), m_nFrom(nFrom), m_nTo(nTo), m_path(std::move(path))
    {}

    bool OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // For a count of 0 the range in the dialog is left alone, which is how a view says that it
        // does not know its length.
        if (m_nPages > 0)
            pInfo->m_pPD->setMinMax(1, m_nPages);
        pInfo->m_pPD->setFromTo(m_nFrom, m_nTo);
        pInfo->m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
        pInfo->m_pPrinter->setOutputFileName(m_path);
        // The printer is set up even when the answer is false, so the absence of a file in the
        // refused case comes from the refusal, not from a missing path.
        return m_bPrepare;
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override { m_calls.push_back("begin " + Page(pInfo)); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_calls.push_back("print " + Page(pInfo));
        EXPECT_TRUE(pDC->IsPrinting());
        // Checked for every page, so an origin moved for one page must not carry over to the next.
        EXPECT_EQ(pDC->GetViewportOrg(), CPoint(0, 0));
        // The drawn number is what PdfPageTexts later finds, which ties each sheet in the file to
        // the call that produced it.
        pDC->GetPainter()->drawText(100, 100, QString::number(pInfo->m_nCurPage));
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo*) override
    {
        // By the time of this call there is no context to draw on, so an override must not use
        // pDC.
        EXPECT_EQ(pDC, nullptr);
        m_calls.push_back("end");
    }
    void OnDraw(CDC*) override {}

    std::vector<std::string> m_calls;
    bool m_bPrepare = true;

private:
    static std::string Page(const CPrintInfo* pInfo) { return std::to_string(pInfo->m_nCurPage); }

    int m_nPages;
    int m_nFrom;
    int m_nTo;
    QString m_path;
};

int CountPdfPages(const QString& path)
{
    QFile file(path);
    // The count of -1 matches no row, so an unreadable file fails the comparison instead of
    // passing for an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    // Counts page objects in the raw file. The lookahead skips "/Type /Pages", the tree node above
    // them, which would otherwise add to the count.
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

// The text of each page of a PDF file as poppler reads it, trimmed; empty when unreadable.
std::vector<std::string> PdfPageTexts(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    std::vector<std::string> pages;
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page.
    const QList<QByteArray> parts = pdftotext.readAllStandardOutput().split('\f');
    for (const QByteArray& part : parts) {
        const QByteArray text = part.trimmed();
        // Drops that last piece, and would drop a blank page as well, so a page without its number
        // shows up as a shorter list.
        if (!text.isEmpty())
            pages.push_back(text.toStdString());
    }
    return pages;
}

TEST(ViewPrinting, PrintsTheChosenRangeAndStopsAtTheDocumentsEnd)
{
    struct Case
    {
        const char* name;
        int nPages; // 0: the view leaves the page count open
        int nFrom;
        int nTo;
        std::vector<std::string> calls;
        int nPdfPages;
        std::vector<std::string> pageTexts; // what each printed page shows
    };
    // In the last row the view gives neither a length nor a range. The job then starts at page 1
    // and ends after that one page.
    const Case cases[] = {
        {"pages 3 to 5 of 8", 8, 3, 5, {"begin 3", "print 3", "print 4", "print 5", "end"}, 3, {"3", "4", "5"}},
        {"last two pages", 6, 5, 6, {"begin 5", "print 5", "print 6", "end"}, 2, {"5", "6"}},
        {"open page count", 0, 0, 0, {"begin 1", "print 1", "end"}, 1, {"1"}},
    };
    // poppler-utils is on the project's package list; without it the page texts cannot be read.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext (poppler-utils) is needed to read the printed pages back";
    for (const Case& c : cases) {
        // A fresh folder for each row keeps one job's file from being read as the next one's, and
        // it is removed when the row ends.
        QTemporaryDir dir;
        const QString path = dir.filePath("job.pdf");
        PagedView view(c.nPages, c.nFrom, c.nTo, path);
        view.OnFilePrint();
        EXPECT_EQ(view.m_calls, c.calls) << c.name;
        EXPECT_EQ(CountPdfPages(path), c.nPdfPages) << c.name;
        EXPECT_EQ(PdfPageTexts(path), c.pageTexts) << c.name;
    }
}

TEST(ViewPrinting, NothingHappensWhenPreparationIsRefusedOrThePrinterCannotStart)
{
    QTemporaryDir dir;
    PagedView refused(8, 1, 2, dir.filePath("refused.pdf"));
    refused.m_bPrepare = false;
    refused.OnFilePrint();
    EXPECT_TRUE(refused.m_calls.empty());
    EXPECT_FALSE(QFile::exists(dir.filePath("refused.pdf")));

    // The folder in this path does not exist, so the printer cannot open its output file.
    PagedView unstartable(8, 1, 2, dir.filePath("missing-folder/job.pdf"));
    CPrintInfo info;
    // Preparation is called by hand because the job is started directly below, where its return
    // value can be seen. It succeeds here, so the failure belongs to the start.
    ASSERT_TRUE(unstartable.OnPreparePrinting(&info));
    EXPECT_FALSE(unstartable.MacPrintJob(&info));
    EXPECT_TRUE(unstartable.m_calls.empty());
}

} // namespace
} // namespace vq
