// PDF pages counted, rendered and converted to TIFF, judged by Poppler's own tools (pdfinfo,
// pdftoppm) and libtiff's tiffinfo. The PDFs are score pages the score layer draws, written by
// QPdfWriter on Letter and A4 pages; one is locked by Ghostscript, others are cut or random.

#include "ImageEditor/Pdf/PdfPages.h"

#include "ImageEditor/Pdf/PdfFuzzEntry.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Recognition/TiffRW.h"
#include "Support/FullDisk.h"
#include "Support/FuzzCorpus.h"
#include "Support/MusicPage.h"
#include "TestsDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vq::test {
namespace {

// The exit code stays -1 when the tool does not start or finish in time, so a caller comparing it
// with 0 also catches a tool that is not installed.
struct ToolRun
{
    int nExit = -1;
    QString out;
};

ToolRun RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    // Waits up to two minutes; on a timeout the default result goes back and the output read so
    // far is dropped.
    if (!process.waitForFinished(120000))
        return run;
    run.nExit = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

// pdfinfo's page count; -1 when it cannot read the file.
int PdfinfoPages(const QString& path)
{
    const ToolRun run = RunTool(VQ_PDFINFO, {path});
    if (run.nExit != 0)
        return -1;
    for (const QString& line : run.out.split('\n')) {
        // The label is six characters long, so a line "Pages:   3" leaves "   3", which trims to
        // 3.
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// A page of music drawn by the program, once for the whole run.
const QImage& ScorePage()
{
    // A function-local static: the drawing happens at the first call, and later calls hand out the
    // same image, so tests must not expect a fresh one.
    static const QImage page = DrawMusicPage(6).grey;
    return page;
}

// The score page on every page of a PDF of the size and orientation, fitted inside the margins.
void WriteScorePdf(const QString& path, QPageSize::PageSizeId size, QPageLayout::Orientation orientation, int nPages)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(size));
    writer.setPageOrientation(orientation);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // Declared after the writer and therefore destroyed before it. That ends the painting and
    // completes the PDF by the time the function returns, so callers can read the file at once.
    QPainter painter(&writer);
    const QImage& image = ScorePage();
    for (int n = 0; n < nPages; ++n) {
        // The writer opens with its first page already there; a new page is begun only between
        // pages, or the count would be one too high.
        if (n > 0)
            writer.newPage();
        const QRect area = painter.viewport();
        const QSize fitted = image.size().scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(area.topLeft(), fitted), image);
        // The number makes otherwise equal pages differ, so pages converted in the wrong order do
        // not match exactly. The text sits 20 pixels above the lower margin.
        painter.drawText(area.adjusted(0, 0, 0, -20), Qt::AlignBottom | Qt::AlignHCenter,
                         QStringLiteral("Page %1").arg(n + 1));
    }
}

// Empty pages of a custom size in points.
void WriteBlankPdf(const QString& path, QSizeF points, int nPages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // Starts at 1 because beginning to paint already gives the first page: for 4097 pages newPage
    // runs 4096 times.
    for (int n = 1; n < nPages; ++n)
        writer.newPage();
}

// A file that cannot be opened reads as empty, so comparing the result with known content also
// fails when the file is missing.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed assertion leaves only this helper, not the test that called it; the failure is
    // still recorded against that test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test gets its own temporary folder, removed with the fixture, so the searches for leftover
// TIFFs see only what that test wrote.
class PdfPagesTest : public ::testing::Test
{
protected:
    QString PathOf(const char* pszName) const { return m_dir.filePath(QString::fromLatin1(pszName)); }
    // Returns a temporary string. The pointer from c_str() lasts until the end of the full
    // expression, so it is taken inside the call that uses it and not stored.
    static std::string Utf8(const QString& path) { return path.toStdString(); }

    QTemporaryDir m_dir;
};

// Checks one conversion in two ways: tiffinfo reads the tags, then each page is compared pixel by
// pixel with Poppler's own rendering at the same 300 dpi.
TEST_F(PdfPagesTest, ConvertedPagesMatchPopplersToolsAndTiffinfo)
{
    struct Case
    {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
        int nPages;
    };
    const Case cases[] = {
        {"letter-portrait", QPageSize::Letter, QPageLayout::Portrait, 1},
        {"a4-landscape", QPageSize::A4, QPageLayout::Landscape, 1},
        {"three-pages", QPageSize::Letter, QPageLayout::Portrait, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = PathOf(c.name) + ".pdf";
        const QString tiff = PathOf(c.name) + ".tif";
        WriteScorePdf(pdf, c.size, c.orientation, c.nPages);
        EXPECT_TRUE(IsPdfFile(Utf8(pdf).c_str()));
        // The count is held against pdfinfo and then against the number asked for, so a PDF
        // written with the wrong number of pages shows up too.
        EXPECT_EQ(GetPdfPageCount(Utf8(pdf).c_str()), PdfinfoPages(pdf));
        EXPECT_EQ(GetPdfPageCount(Utf8(pdf).c_str()), c.nPages);
        ASSERT_EQ(ConvertPdfToTiffJob(Utf8(pdf).c_str(), Utf8(tiff).c_str(), nullptr), PdfError::None);

        const ToolRun info = RunTool(VQ_TIFFINFO, {tiff});
        EXPECT_EQ(info.nExit, 0);
        // tiffinfo prints one such heading for each directory, and a TIFF page is one directory.
        // The tag counts below must equal the page count, so a single page with other tags fails.
        EXPECT_EQ(info.out.count("TIFF Directory at offset"), c.nPages) << info.out.toStdString();
        EXPECT_EQ(info.out.count("Bits/Sample: 8"), c.nPages);
        EXPECT_EQ(info.out.count("Photometric Interpretation: min-is-black"), c.nPages);
        EXPECT_EQ(info.out.count("Compression Scheme: LZW"), c.nPages);
        EXPECT_EQ(info.out.count("Resolution: 300, 300"), c.nPages);

        const QString prefix = PathOf(c.name) + "-ppm";
        ASSERT_EQ(RunTool(VQ_PDFTOPPM, {"-gray", "-r", "300", pdf, prefix}).nExit, 0);
        kestrin::TiffRW reader(Utf8(tiff).c_str(), kestrin::TiffRW::Read);
        ASSERT_EQ(reader.GetNImages(), c.nPages);
        for (int n = 0; n < c.nPages; ++n) {
            // pdftoppm pads page numbers to the width of the last one, so these names hold for
            // documents of fewer than ten pages.
            const QString ppm = c.nPages == 1 ? prefix + "-1.pgm" : prefix + QStringLiteral("-%1.pgm").arg(n + 1);
            // One byte per pixel on both sides is what lets the loops below compare the samples
            // directly.
            const QImage theirs = QImage(ppm).convertToFormat(QImage::Format_Grayscale8);
            ASSERT_FALSE(theirs.isNull()) << ppm.toStdString();
            kestrin::TiffRW::Info page;
            ASSERT_TRUE(reader.GetImageInfo(n, page));
            ASSERT_EQ(page.width, theirs.width()) << n;
            ASSERT_EQ(page.height, theirs.height()) << n;
            std::vector<unsigned char> rows(static_cast<size_t>(page.width) * static_cast<size_t>(page.height));
            ASSERT_TRUE(reader.ReadImage(n, rows.data()));
            // Written from a bitmap whose rows run bottom-up, stored with the top row first.
            double dDifference = 0;
            long long nDark = 0;
            for (int y = 0; y < page.height; ++y) {
                // Our rows are packed without padding, so row y starts at y times the width.
                // QImage pads its rows to four bytes, which is why the other side goes through
                // constScanLine.
                const unsigned char* pOurs = rows.data() + static_cast<size_t>(y) * page.width;
                const uchar* pTheirs = theirs.constScanLine(y);
                for (int x = 0; x < page.width; ++x) {
                    dDifference += std::abs(int(pOurs[x]) - int(pTheirs[x]));
                    nDark += pOurs[x] < 128 ? 1 : 0;
                }
            }
            // An average allows for small differences at the edges of strokes. A Letter page has
            // 2550 x 3300 = 8,415,000 pixels, so the summed difference must stay below 16,830,000.
            const double dMean = dDifference / (double(page.width) * page.height);
            EXPECT_LT(dMean, 2.0) << "page " << n;
            // Two blank pages would also agree, so the page must hold a fair number of dark pixels
            // before the small mean says anything.
            EXPECT_GT(nDark, 10000) << "page " << n << " shows the music";
        }
    }
}

// Every way of failing must give its own error code and leave neither the target nor a partly
// written TIFF in the folder.
TEST_F(PdfPagesTest, UnreadableFilesFailAndLeaveNoFile)
{
    const QString good = PathOf("good.pdf");
    WriteScorePdf(good, QPageSize::Letter, QPageLayout::Portrait, 3);
    const QByteArray bytes = ReadAll(good);
    ASSERT_GT(bytes.size(), 1000);
    const QString locked = PathOf("locked.pdf");
    // The user password is the one needed to open a file; with an owner password alone the PDF
    // would still open and the case would not test a locked file.
    ASSERT_EQ(RunTool(VQ_GHOSTSCRIPT, {"-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pdfwrite", "-sOwnerPassword=owner",
                                       "-sUserPassword=user", "-sOutputFile=" + locked, good})
                  .nExit,
              0);
    // The fixed seed gives the same noise in every run, so the expected error for each case does
    // not vary.
    QRandomGenerator random(144);
    QByteArray noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random.bounded(256));
    const QString tooLarge = PathOf("too-large.pdf");
    // A point is 1/72 inch, so 8000 points at 300 dpi come to about 33,333 pixels, just above the
    // limit of 32,768. The height, about 2917 pixels, stays well below it.
    WriteBlankPdf(tooLarge, QSizeF(8000, 700), 1);
    const QString tooMany = PathOf("too-many.pdf");
    // One page above the limit, so the test also notices a bound that is off by one.
    WriteBlankPdf(tooMany, QSizeF(200, 200), kMaxPdfPages + 1);
    struct Case
    {
        const char* name;
        QString path;
        QByteArray content; // written to the path when not empty
        PdfError expected;
    };
    const std::vector<Case> cases = {
        {"missing", PathOf("missing.pdf"), {}, PdfError::NotFound},
        {"random bytes", PathOf("random.pdf"), noise, PdfError::NotPdf},
        {"random bytes after the signature", PathOf("random-signed.pdf"), "%PDF-1.4\n" + noise, PdfError::Damaged},
        {"signature only", PathOf("signature.pdf"), "%PDF-", PdfError::Damaged},
        {"cut after the header", PathOf("cut-header.pdf"), bytes.left(20), PdfError::Damaged},
        {"locked", locked, {}, PdfError::Locked},
        {"page wider than 32768 pixels", tooLarge, {}, PdfError::PageTooLarge},
        {"4097 pages", tooMany, {}, PdfError::TooManyPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without content rely on what is already at their path: the files made above, or
        // nothing at all for the missing one.
        if (!c.content.isEmpty())
            WriteAll(c.path, c.content);
        const QString tiff = c.path + ".tif";
        EXPECT_EQ(ConvertPdfToTiffJob(Utf8(c.path).c_str(), Utf8(tiff).c_str(), nullptr), c.expected);
        EXPECT_FALSE(QFile::exists(tiff));
        // The wildcard also finds names that carry .tif in the middle, such as a temporary file
        // beside the target. The source files end in .pdf and do not match.
        EXPECT_EQ(QDir(m_dir.path()).entryList({"*.tif*"}, QDir::Files), QStringList());
    }
    // Files cut further on are what Poppler's own reader makes of them: either both refuse the
    // file, or the conversion writes the pages pdfinfo counts.
    for (const double dAt : {0.25, 0.5, 0.75, 0.95}) {
        SCOPED_TRACE(dAt);
        const QString cut = PathOf("cut.pdf");
        const QString tiff = PathOf("cut.tif");
        // The same names serve every cut, so a TIFF left by an earlier, successful cut would break
        // the check that a failed one leaves no file.
        QFile::remove(tiff);
        WriteAll(cut, bytes.left(static_cast<qsizetype>(bytes.size() * dAt)));
        const int nTheirs = PdfinfoPages(cut);
        const PdfError error = ConvertPdfToTiffJob(Utf8(cut).c_str(), Utf8(tiff).c_str(), nullptr);
        if (error != PdfError::None) {
            EXPECT_FALSE(QFile::exists(tiff));
        } else {
            // Once the conversion succeeds, the reader, pdfinfo and the written TIFF must all give
            // the same number of pages.
            EXPECT_EQ(GetPdfPageCount(Utf8(cut).c_str()), nTheirs);
            EXPECT_EQ(kestrin::TiffRW(Utf8(tiff).c_str(), kestrin::TiffRW::Read).GetNImages(), nTheirs);
        }
    }
}

TEST_F(PdfPagesTest, CancelWritesNothingAndAnEarlierFileStays)
{
    const QString pdf = PathOf("score.pdf");
    WriteScorePdf(pdf, QPageSize::Letter, QPageLayout::Portrait, 2);
    const QString tiff = PathOf("score.tif");
    // Plain text that no conversion would produce, so finding it again shows that the target was
    // not replaced.
    WriteAll(tiff, "earlier");
    CProgressInterface progress([](CProgressInterface*) { return true; }, false);
    // Cancelled before the job begins, so the outcome does not depend on how fast the pages
    // render.
    progress.Cancel();
    EXPECT_EQ(ConvertPdfToTiffJob(Utf8(pdf).c_str(), Utf8(tiff).c_str(), &progress), PdfError::Cancelled);
    EXPECT_EQ(ReadAll(tiff), QByteArray("earlier"));
    // Exactly one match is allowed: the earlier file itself, with nothing temporary beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList({"*.tif*"}, QDir::Files), QStringList{"score.tif"});
    // Without a cancel the TIFF takes the earlier file's place.
    ASSERT_EQ(ConvertPdfToTiffJob(Utf8(pdf).c_str(), Utf8(tiff).c_str(), nullptr), PdfError::None);
    EXPECT_EQ(kestrin::TiffRW(Utf8(tiff).c_str(), kestrin::TiffRW::Read).GetNImages(), 2);
}

// The pages converted over an earlier TIFF on a full disk or into a read-only folder: the
// conversion fails and the earlier TIFF stays whole.
TEST_F(PdfPagesTest, AFullDiskOrAReadOnlyFolderKeepsTheEarlierTiff)
{
    // One page first, then three.
    const QString pdfs[] = {PathOf("one.pdf"), PathOf("three.pdf")};
    WriteScorePdf(pdfs[0], QPageSize::A4, QPageLayout::Portrait, 1);
    WriteScorePdf(pdfs[1], QPageSize::A4, QPageLayout::Portrait, 3);
    // The lambda is the writer under test: the variant picks the PDF, so it must be 0 or 1, and
    // the differing page counts keep the two outputs apart. It reports true only for a complete
    // conversion.
    ExpectWriterKeepsTheOldFile(
        [&](const QString& path, int nVariant) {
            return ConvertPdfToTiffJob(Utf8(pdfs[nVariant]).c_str(), Utf8(path).c_str(), nullptr) == PdfError::None;
        },
        QStringLiteral("score.tif"));
}

TEST_F(PdfPagesTest, CorpusReplaysThroughTheFuzzEntry)
{
    // VQ_WRITE_PDF_CORPUS=<folder> writes the committed corpus again: a small PDF of two pages
    // of text and lines, and that file cut at several points.
    const QByteArray folder = qgetenv("VQ_WRITE_PDF_CORPUS");
    if (!folder.isEmpty()) {
        const QString small = PathOf("small.pdf");
        {
            // The inner block ends the painter and then the writer, so the PDF is complete on disk
            // before it is read back below.
            QPdfWriter writer(small);
            writer.setPageSize(QPageSize(QPageSize::A6));
            QPainter painter(&writer);
            for (int n = 0; n < 2; ++n) {
                if (n > 0)
                    writer.newPage();
                for (int line = 0; line < 5; ++line)
                    painter.drawLine(100, 400 + line * 40, 1000, 400 + line * 40);
                painter.drawText(100, 300, QStringLiteral("Page %1").arg(n + 1));
            }
        }
        const QByteArray bytes = ReadAll(small);
        const QDir out(QString::fromLocal8Bit(folder));
        WriteAll(out.filePath("two-pages.pdf"), bytes);
        // The length is computed in whole bytes, rounded down: 70 percent of 1234 bytes keeps 863.
        for (const int nPercent : {10, 40, 70, 90})
            WriteAll(out.filePath(QStringLiteral("cut-%1.pdf").arg(nPercent)),
                     bytes.left(bytes.size() * nPercent / 100));
        WriteAll(out.filePath("signature-only.pdf"), "%PDF-1.7\n");
    }
    // Runs whether or not the corpus was just written, and reads the folder in the test tree, not
    // the one named in the variable.
    ReplayFuzzCorpus(VQ_TESTS_DIR "/ImageEditor/Corpus/Pdf", FuzzPdf);
}

} // namespace
} // namespace vq::test
