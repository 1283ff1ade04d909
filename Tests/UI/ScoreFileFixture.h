#pragma once
// The started program (English, no task window) with a temporary folder of score files made by
// the score builder: opens them through the application as the user's open does, finds their
// windows and views, and reads the pixels a score view shows.

#include "Mac/MacMFC/App/DocTemplate.h"
#include "Mac/MacMFC/Frame/FrameWnd.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Mac/MacMFC/View/VQQtScrollArea.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/Model/Score/Score.h"
#include "Score/Pagging/ScoreContext.h"
#include "Support/DravikFace.h"
#include "Support/PianoPiece.h"
#include "Support/ScoreBuilder.h"
#include "Support/ScriptedCheckedMessageBox.h"
#include "Support/ScriptedMessageBoxResponder.h"
#include "Support/TestScoreDocument.h"
#include "UI/ScoreView/VelzaQuorn4View.h"
#include "UI/StartupFixture.h"
#include "UI/VelzaQuorn4Doc.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QMdiSubWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vq::test {

// Two parts with clefs, keys and chords: a piano of two staves and a flute of one. Saved with
// the score document's own property set, so that the document saves the same bytes back.
inline Bytes TwoPartScoreBytes()
{
    // The test document's few items give way to the score document's whole sets.
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    // A file as the program writes it: its staves hold their name events.
    builder.WithNameEvents();
    auto& piano = builder.AddPart(2, 4, "Piano");
    for (int i = 0; i < 4; ++i)
        piano.Width(i, 15000);
    piano.Clef(0, 0, CLEF_TREBLE).Clef(1, 0, CLEF_BASS).Key(0, 0, 2).Key(1, 0, 2).Time(0, 4, 4);
    piano.Chord(0, 0, 0, 0, 4, 0, {0x88004, 0x88006});
    piano.Chord(0, 1, 0, 0, 4, 0, {0x88005});
    piano.Chord(1, 0, 0, 0, 4, 0, {0x88002});
    auto& flute = builder.AddPart(1, 2, "Flute");
    flute.Width(0, 15000).Width(1, 15000);
    flute.Clef(0, 0, CLEF_TREBLE).Key(0, 0, 1, CKeySignatureChunk::kFlats);
    flute.Chord(0, 0, 0, 0, 4, 0, {0x88004});
    builder.PageTemplate(0, 77724, 100584);
    builder.PageTemplate(1, 77724, 100584);
    builder.Finish();
    return builder.Save();
}

// One staff of four measures with a note each, sharing the first line, indented, within a letter
// page's margins; tie adds what a test wants (recognised rectangles, page images) before the
// score is finished and saved with the score document's own property set.
inline Bytes ScannedStaffBytes(const std::function<void(WholeScoreBuilder&, ScoreBuilder&)>& tie)
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    auto& grid = builder.AddPart(1, 4, "Scanned");
    for (int i = 0; i < 4; ++i) {
        grid.Width(i, 13000);
        grid.Chord(0, i, 0, 0, 4, 0, {0x88004});
    }
    grid.Clef(0, 0, CLEF_TREBLE).Time(0, 4, 4);
    builder.PageTemplate(0, 77724, 100584);
    tie(builder, grid);
    builder.Finish();
    return builder.Save();
}

// What build makes, finished and saved with the score document's own property set; its staves
// hold their name events, as in a file the program writes.
inline Bytes BuiltScoreBytes(const std::function<void(WholeScoreBuilder&)>& build)
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    builder.WithNameEvents();
    build(builder);
    builder.Finish();
    return builder.Save();
}

// The builder's eight-bar piano piece, saved with the score document's own property set.
inline Bytes PianoPieceBytes()
{
    auto pDocument = std::make_unique<TestScoreDocument>(true);
    CVelzaQuorn4Doc::DeclareProperties(*pDocument);
    CVelzaQuorn4Doc::DeclareHiddenProperties(*pDocument);
    WholeScoreBuilder builder(std::move(pDocument));
    PianoPiece(builder);
    return builder.Save();
}

class ScoreFileFixture : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        LoadDravikFace();
        ASSERT_TRUE(m_dir.isValid());
        CVelzaQuorn4App& app = MakeAppWithProperties();
        app.WriteProfileString("Language", "Language", "English");
        app.SetPropertyValue_bool(CVelzaQuorn4App::kPropShowTaskWindow, false);
        ASSERT_TRUE(Start(app, 1));
        // A message box no test expects is answered with OK rather than waited for; so is a box
        // with a check box (such as the MIDI windows' conversion message), its box left as it is.
        m_pUnexpectedBoxes = std::make_unique<ScriptedMessageBoxResponder>();
        m_pUnexpectedCheckedBoxes = std::make_unique<ScriptedCheckedMessageBox>();
    }
    void TearDown() override
    {
        CloseEveryDocument();
        m_pUnexpectedCheckedBoxes.reset();
        m_pUnexpectedBoxes.reset();
        StartupFixture::TearDown();
    }

    CVelzaQuorn4App& App() { return *m_pApp; }

    // Closes every open document and its windows, asking nothing.
    void CloseEveryDocument()
    {
        if (m_pApp == nullptr)
            return;
        POSITION pos = m_pApp->GetFirstDocTemplatePosition();
        while (pos != nullptr) {
            CDocTemplate* pTemplate = m_pApp->GetNextDocTemplate(pos);
            POSITION docPos = pTemplate->GetFirstDocPosition();
            while (docPos != nullptr)
                pTemplate->GetNextDoc(docPos)->SetModifiedFlag(false);
        }
        m_pApp->CloseAllDocuments(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string PathOf(const char* pszName) const { return (m_dir.path() + "/" + pszName).toStdString(); }

    static void WriteFile(const std::string& path, const Bytes& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }
    static Bytes ReadFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray data = file.readAll();
        return Bytes(data.begin(), data.end());
    }
    std::string WriteScore(const char* pszName)
    {
        const std::string path = PathOf(pszName);
        WriteFile(path, TwoPartScoreBytes());
        return path;
    }

    CVelzaQuorn4Doc* Open(const std::string& path)
    {
        return dynamic_cast<CVelzaQuorn4Doc*>(App().OpenDocumentFile(path.c_str()));
    }

    int DocumentCount() { return App().EnumerateDocuments(0x1F); }

    // The score pane of a document's window (the page-image pane is the other one).
    static CVelzaQuorn4View* ScorePane(CDocument* pDocument)
    {
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos != nullptr) {
            auto* pView = dynamic_cast<CVelzaQuorn4View*>(pDocument->GetNextView(pos));
            if (pView != nullptr && !pView->IsImagePane())
                return pView;
        }
        return nullptr;
    }
    static CFrameWnd* FrameOf(CDocument* pDocument)
    {
        CView* pView = ScorePane(pDocument);
        return pView != nullptr ? pView->GetParentFrame() : nullptr;
    }
    static QImage Grab(CVelzaQuorn4View& view)
    {
        auto* pArea = static_cast<VQQtScrollArea*>(view.m_hWnd);
        return pArea->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Where a content point shows in the view's viewport: through the origin the view prepares
    // its drawing context with (rulers and scroll position).
    static QPoint OnScreen(CVelzaQuorn4View& view, int x, int y)
    {
        CDC* pDC = view.GetDrawingContext();
        CPoint origin(0, 0);
        if (pDC != nullptr) {
            origin = pDC->GetViewportOrg();
            view.ReleaseDrawingContext(pDC);
        }
        return QPoint(origin.x + x, origin.y + y);
    }

    // For every staff of the first page, whether each of its five lines shows as a dark row
    // across a stretch of the staff and the paper between the lines stays light.
    struct StaffInk
    {
        int nStaves = 0;
        int nInkedLines = 0;
        int nLightGaps = 0;
    };
    static StaffInk FirstPageInk(CVelzaQuorn4View& view)
    {
        StaffInk ink;
        if (view.GetContext() == nullptr)
            return ink;
        const QImage image = Grab(view);
        const double z = view.GetZoom();
        CScoreDC& dc = view.GetContext()->GetDC();
        if (dc.GetPages().empty())
            return ink;
        constexpr int kSpan = 40;
        for (const CDCStaffInfo& staff : dc.GetPages()[0].staves) {
            const int x0 = static_cast<int>(staff.x * z / 100) + 240;
            const QPoint top = OnScreen(view, x0, staff.top);
            if (top.y() <= 0 || top.y() + 4 * staff.lineDistance >= image.height() || top.x() + kSpan >= image.width())
                continue;
            ++ink.nStaves;
            const auto darkShare = [&](int y) {
                int nDark = 0;
                for (int dx = 0; dx < kSpan; ++dx)
                    nDark += IsDark(image.pixel(top.x() + dx, y)) || IsDark(image.pixel(top.x() + dx, y - 1)) ? 1 : 0;
                return nDark * 100 / kSpan;
            };
            for (int line = 0; line < 5; ++line) {
                const QPoint at = OnScreen(view, x0, staff.top + line * staff.lineDistance);
                ink.nInkedLines += darkShare(at.y()) >= 80 ? 1 : 0;
                if (line < 4)
                    ink.nLightGaps += darkShare(at.y() + staff.lineDistance / 2) <= 30 ? 1 : 0;
            }
        }
        return ink;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedMessageBoxResponder> m_pUnexpectedBoxes;
    std::unique_ptr<ScriptedCheckedMessageBox> m_pUnexpectedCheckedBoxes;
};

} // namespace vq::test
