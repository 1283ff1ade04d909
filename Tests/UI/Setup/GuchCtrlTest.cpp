// The chord diagram control painting on a canvas, its hit test, and the diagram clipboard.

#include "UI/Setup/GuchCtrl.h"

#include "Support/PaintCanvas.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace vq::test {
namespace {

constexpr int kWidth = 245;
constexpr int kHeight = 144;

// A chord of the dialogs: C major on the default 6-string, 5-line diagram.
void FillChord(CGuitarChordChunk& chord, unsigned char nFirstFret)
{
    CGuitarChunkData& data = chord.GetData();
    data.SetChordData(1, 0, "maj", "", "");
    data.layout = 0x65;
    data.position = nFirstFret;
    data.MxSetShape(0, 0, CGuitarChunkData::kNotPlayed);
    data.MxSetShape(1, 3, CGuitarChunkData::kPlayed);
    data.MxSetShape(2, 2, CGuitarChunkData::kPlayed);
    data.MxSetShape(3, 0, CGuitarChunkData::kPlayed);
    data.MxSetShape(4, 1, CGuitarChunkData::kPlayed);
    data.MxSetShape(5, 0, CGuitarChunkData::kPlayed);
}

class GuchCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame.resize(kWidth, kHeight);
        m_label.setParent(&m_frame);
        ASSERT_TRUE(m_ctrl.Attach(&m_frame));
    }
    void TearDown() override { m_ctrl.Detach(); }

    QWidget m_frame;
    QLabel m_label;
    CGuchCtrl m_ctrl;
};

TEST_F(GuchCtrlTest, DefaultLayoutIsCentredWithItsSpacings)
{
    CGuitarChordChunk chord;
    FillChord(chord, 1);
    m_ctrl.SetGuch(&chord);
    PaintCanvas canvas(kWidth, kHeight, &m_ctrl);
    m_ctrl.OnDraw(&canvas.DC());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_ctrl.m_stringX[i + 1] - m_ctrl.m_stringX[i], 20) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_ctrl.m_lineY[i + 1] - m_ctrl.m_lineY[i], 22) << i;
    // Centred in the client area shrunk by its one-pixel border.
    EXPECT_NEAR((m_ctrl.m_stringX[0] + m_ctrl.m_stringX[5]) / 2, (kWidth - 1) / 2, 2);
    EXPECT_NEAR((m_ctrl.m_lineY[0] + m_ctrl.m_lineY[4]) / 2, (kHeight - 1) / 2, 12);
    const QRect ink = canvas.InkBounds();
    // The border stays unpainted, the inside is white but for the diagram.
    EXPECT_EQ(canvas.Pixel(0, 0), PaintCanvas::kWhite);
    EXPECT_GT(ink.left(), kWidth / 4);
    EXPECT_LT(ink.right(), kWidth * 3 / 4);
    // The strings are drawn in the grid colour (blue in its low byte's place).
    const QColor stringInk(canvas.Pixel(m_ctrl.m_stringX[3] - 1, (m_ctrl.m_lineY[2] + m_ctrl.m_lineY[3]) / 2 - 1));
    EXPECT_GT(stringInk.blue(), stringInk.red()) << canvas.Row(m_ctrl.m_lineY[2] + 10, 60, 190);
}

TEST_F(GuchCtrlTest, FirstFretFiveStartsAtTheLeftAndWritesTheFret)
{
    CGuitarChordChunk chord;
    FillChord(chord, 5);
    m_ctrl.SetGuch(&chord);
    PaintCanvas canvas(kWidth, kHeight, &m_ctrl);
    m_ctrl.OnDraw(&canvas.DC());
    EXPECT_EQ(m_ctrl.m_stringX[0], CGuchCtrl::kShiftedLeft);
    EXPECT_EQ(m_ctrl.m_stringX[5] - m_ctrl.m_stringX[0], 100);
    // "5fr." beside the last string, at the top line.
    bool bText = false;
    for (int y = m_ctrl.m_lineY[0] - 12; y <= m_ctrl.m_lineY[0] + 12 && !bText; ++y)
        for (int x = m_ctrl.m_stringX[5] + 6; x < kWidth - 1 && !bText; ++x)
            bText = canvas.IsInk(x, y);
    EXPECT_TRUE(bText);
    // Without a first fret of 2 or more nothing is written right of the grid.
    CGuitarChordChunk open;
    FillChord(open, 1);
    m_ctrl.SetGuch(&open);
    PaintCanvas plain(kWidth, kHeight, &m_ctrl);
    m_ctrl.OnDraw(&plain.DC());
    EXPECT_LT(plain.InkBounds().right(), m_ctrl.m_stringX[5] + 10);
}

TEST_F(GuchCtrlTest, EmptyLabelAndWindowTextFollowTheChord)
{
    m_ctrl.SetWindowText("none");
    m_ctrl.SetEmptyGuchText(&m_label);
    EXPECT_TRUE(m_label.isVisibleTo(&m_frame));
    CGuitarChordChunk chord;
    FillChord(chord, 1);
    m_ctrl.SetGuch(&chord);
    EXPECT_FALSE(m_label.isVisibleTo(&m_frame));
    CString strText;
    m_ctrl.GetWindowText(strText);
    EXPECT_STREQ(strText.GetString(), " ");
    m_ctrl.SetGuch(nullptr);
    EXPECT_TRUE(m_label.isVisibleTo(&m_frame));
    m_ctrl.GetWindowText(strText);
    EXPECT_STREQ(strText.GetString(), "none");
    // No chord paints nothing.
    PaintCanvas canvas(kWidth, kHeight, &m_ctrl);
    m_ctrl.OnDraw(&canvas.DC());
    EXPECT_EQ(canvas.InkCount(), 0);
}

TEST(GuchCtrlHitTest, PointsGiveTheirStringAndFret)
{
    const int stringX[] = {10, 30, 50, 70, 90, 110};
    const int lineY[] = {20, 42, 64, 86, 108};
    struct Case
    {
        CPoint point;
        int nStrings;
        int nLines;
        CPoint cell;
    } const cases[] = {
        {CPoint(60, 50), 6, 5, CPoint(3, 2)},  // exactly between strings 2 and 3
        {CPoint(59, 50), 6, 5, CPoint(2, 2)},  // just left of it
        {CPoint(200, 30), 6, 5, CPoint(5, 1)}, // right of the last string
        {CPoint(-40, 30), 6, 5, CPoint(0, 1)}, // left of the first
        {CPoint(30, 5), 6, 5, CPoint(1, 0)},   // above the nut
        {CPoint(30, 20), 6, 5, CPoint(1, 1)},  // on the nut
        {CPoint(30, 300), 6, 5, CPoint(1, 4)}, // below the last line
        {CPoint(30, 300), 6, 1, CPoint(1, 0)}, // fewer than two lines
        {CPoint(90, 50), 0, 5, CPoint(0, 2)},  // no strings count as one
        {CPoint(90, 50), 4, 5, CPoint(3, 2)},  // a smaller layout limits the string
    };
    for (const Case& c : cases) {
        const CPoint cell = CGuchCtrl::GetCellPosition(c.point, stringX, c.nStrings, lineY, c.nLines);
        EXPECT_EQ(cell.x, c.cell.x) << c.point.x << "," << c.point.y << " " << c.nStrings;
        EXPECT_EQ(cell.y, c.cell.y) << c.point.x << "," << c.point.y << " " << c.nLines;
    }
}

TEST(GuchClipboardTest, CopyPasteAndClearMoveOnlyTheDiagram)
{
    // Before any Copy of the run: the empty 6 x 4 diagram with first fret 0.
    CGuitarChordChunk target;
    FillChord(target, 3);
    ASSERT_TRUE(theGuchClipboard.PasteMatrix(&target));
    EXPECT_EQ(target.GetData().layout, 0x65);
    EXPECT_EQ(target.GetData().position, 0);
    EXPECT_TRUE(std::all_of(std::begin(target.GetData().strings), std::end(target.GetData().strings),
                            [](uint16_t w) { return w == 0; }));
    EXPECT_EQ(target.GetData().root, 1); // the label stays

    CGuitarChordChunk source;
    FillChord(source, 5);
    source.GetData().layout = 0x47;
    source.GetData().SetChordData(3, 0, "min", "7", "");
    ASSERT_TRUE(theGuchClipboard.CopyMatrix(&source));
    CGuitarChordChunk next;
    FillChord(next, 1);
    ASSERT_TRUE(theGuchClipboard.PasteMatrix(&next));
    EXPECT_EQ(next.GetData().layout, 0x47);
    EXPECT_EQ(next.GetData().position, 5);
    EXPECT_TRUE(std::equal(std::begin(next.GetData().strings), std::end(next.GetData().strings),
                           std::begin(source.GetData().strings)));
    EXPECT_EQ(next.GetData().root, 1);
    EXPECT_STREQ(next.GetData().kind, "maj");

    ASSERT_TRUE(CGuchClipboard::ClearMatrix(&next));
    EXPECT_EQ(next.GetData().layout, 0x47);
    EXPECT_EQ(next.GetData().position, 5);
    EXPECT_TRUE(std::all_of(std::begin(next.GetData().strings), std::end(next.GetData().strings),
                            [](uint16_t w) { return w == 0; }));

    EXPECT_FALSE(theGuchClipboard.CopyMatrix(nullptr));
    EXPECT_FALSE(theGuchClipboard.PasteMatrix(nullptr));
    EXPECT_FALSE(CGuchClipboard::ClearMatrix(nullptr));
    // Leave the run's clipboard as it started for the tests after this one.
    CGuitarChordChunk empty;
    empty.GetData().layout = 0x65;
    theGuchClipboard.CopyMatrix(&empty);
}

} // namespace
} // namespace vq::test
