/*
 * Drives a scanner that turns the dark pixels of each image column into vertical runs and gathers
 * touching runs into objects. Small hand-set images pin down the exact boxes, the order of the
 * objects, the handling of areas and the ownership of results, which are read after run() has
 * built them. Whole pages are then drawn with ImageMagick, and the scanner's boxes must equal
 * ImageMagick's own list of connected components, with both lists sorted as text.
 */
#include "Recognition/VerScanner.h"
#include "Recognition/Image.h"
#include "Support/ImageMagick.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using kestrin::Image;
using kestrin::Rect;
using kestrin::VerLine;
using kestrin::VerObject;
using kestrin::VerScanner;

// A white grey image with the listed pixels at value 0 (or the given value).
std::shared_ptr<Image> pixels(int width, int height, const std::vector<std::tuple<int, int, int>>& dark)
{
    auto image = std::make_shared<Image>(width, height, Image::Grayscale);
    image->fill(255);
    for (const auto& [x, y, value] : dark)
        image->setPixel(x, y, static_cast<unsigned>(value));
    return image;
}

std::vector<std::tuple<int, int, int>> black(const std::vector<std::pair<int, int>>& points)
{
    std::vector<std::tuple<int, int, int>> out;
    for (const auto& [x, y] : points)
        out.emplace_back(x, y, 0);
    return out;
}

// Writes each box as [x y width height], one after another in the list's own order, so that
// comparing the text also checks the order of the objects.
std::string boxes(const VerScanner::Objects& objects)
{
    std::string text;
    for (const auto& object : objects) {
        Rect r;
        object->findMinimumBoundingRectangle(r);
        const std::unique_ptr<std::string> one(r.toString());
        text += *one;
    }
    return text;
}

TEST(VerticalScanner, SmallAreas)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<Image> image;
        Rect area;
        const char* boxes;
    };
    // Boxes are in image coordinates even with an area: {2, 0, 4, 3} covers columns 2 to 5, and
    // the pixel at (4, 1) is reported as [4 1 1 1]. The area {0, 0, 3, 3} ends at row 2, so the
    // stroke in rows 1 to 4 is cut to height 2. The object at (1, 1) has no neighbour in column 2
    // and is listed before (2, 3), while two objects that both end in column 0 come out lower one
    // first.
    const Case cases[] = {
        {"a single pixel", pixels(5, 5, black({{2, 3}})), {}, "[2 3 1 1]"},
        {"diagonal neighbours join", pixels(5, 5, black({{1, 1}, {2, 2}})), {}, "[1 1 2 2]"},
        {"two rows down do not", pixels(5, 5, black({{1, 1}, {2, 3}})), {}, "[1 1 1 1][2 3 1 1]"},
        {"finished objects in reverse order", pixels(3, 8, black({{0, 0}, {0, 5}})), {}, "[0 5 1 1][0 0 1 1]"},
        {"170 dark, 171 light", pixels(4, 2, {{0, 0, 170}, {2, 0, 171}, {3, 1, 0}}), {}, "[0 0 1 1][3 1 1 1]"},
        {"a run closed at the area's last row", pixels(3, 6, black({{1, 1}, {1, 2}, {1, 3}, {1, 4}})), Rect{0, 0, 3, 3},
         "[1 1 1 2]"},
        {"an area right of column 0", pixels(6, 3, black({{0, 0}, {4, 1}})), Rect{2, 0, 4, 3}, "[4 1 1 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerScanner scanner(c.image, c.area);
        EXPECT_TRUE(scanner.run());
        EXPECT_EQ(boxes(*scanner.getObjects()), c.boxes);
        EXPECT_EQ(scanner.getProgressReporter(), nullptr);
    }

    VerScanner whole(pixels(7, 4, black({{6, 3}})), Rect{});
    EXPECT_EQ(whole.getArea().width, 7) << "the all-zero area is the whole image";
    EXPECT_EQ(whole.getArea().height, 4);
    whole.run();
    ASSERT_EQ(whole.getObjects()->size(), 1u);
    // The map's key is the image column, and a run's end is its last dark row, not one past it: a
    // single pixel in row 3 gives 3 and 3.
    const auto& runs = whole.getObjects()->front()->columns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.begin()->first, 6);
    EXPECT_EQ(runs.begin()->second.front().start, 3);
    EXPECT_EQ(runs.begin()->second.front().end, 3);

    VerScanner offset(pixels(6, 3, black({{0, 0}, {4, 1}})), Rect{2, 0, 4, 3});
    offset.run();
    // Entries are indexed by image column, not by distance from the area's left edge: the pixel
    // (4, 1) appears at entry 4, not at 4 - 2 = 2.
    ASSERT_EQ(offset.getLines().size(), 6u);
    EXPECT_TRUE(offset.getLines()[0].empty()) << "columns left of the area stay empty";
    EXPECT_EQ(offset.getLines()[4].size(), 1u);
    // Ownership moves to the caller, and the scanner holds no list until the next run() makes a
    // new one.
    const std::unique_ptr<VerScanner::Objects> taken = offset.takeObjects();
    EXPECT_EQ(taken->size(), 1u);
    EXPECT_EQ(offset.getObjects(), nullptr);
    offset.run();
    EXPECT_EQ(offset.getObjects()->size(), 1u) << "every run starts again";
}

TEST(VerticalScanner, ObjectsThatMeetLaterAreMerged)
{
    // Two strokes from column 0 (rows 0 and 6) that meet in column 3, row 3, and go on as one.
    VerScanner scanner(pixels(5, 7, black({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {2, 4}, {1, 5}, {0, 6}, {4, 2}, {4, 3}})),
                       Rect{});
    scanner.run();
    ASSERT_EQ(scanner.getObjects()->size(), 1u);
    const VerObject& object = *scanner.getObjects()->front();
    const auto& columns = object.columns();
    ASSERT_EQ(columns.size(), 5u);
    ASSERT_EQ(columns.at(0).size(), 2u);
    EXPECT_EQ(columns.at(0)[0].start, 0) << "sorted by start";
    EXPECT_EQ(columns.at(0)[1].start, 6);
    EXPECT_EQ(columns.at(2)[0].start, 2);
    EXPECT_EQ(columns.at(2)[1].start, 4);
    EXPECT_EQ(columns.at(4)[0].end, 3);

    std::wostringstream line;
    object.printRightLine(line, 2);
    EXPECT_EQ(line.str(), L"  [2, 3], \n");
    std::wostringstream none;
    VerObject().printRightLine(none, 3);
    EXPECT_TRUE(none.str().empty());

    // The second argument is the column of the given line, which is compared with the object's
    // runs one column to the left. Column 0 has no such neighbour. For column 4 the neighbour is
    // the run 3 to 3: a line starting at row 4 touches it by a corner, one starting at row 5 does
    // not.
    EXPECT_FALSE(object.touchesFromRight(VerLine{0, 0}, 0));
    EXPECT_TRUE(object.touchesFromRight(VerLine{4, 9}, 4)) << "touches (3, 3) diagonally below";
    EXPECT_FALSE(object.touchesFromRight(VerLine{5, 9}, 4));
    // Compared with the object's last column, whose run is rows 2 to 3: a line ending at row 1
    // meets row 2 diagonally, one ending at row 0 leaves a gap.
    EXPECT_TRUE(object.isTouchedFromRight(VerLine{0, 1}));
    EXPECT_FALSE(object.isTouchedFromRight(VerLine{0, 0}));

    // On equal starts the joining object's run comes first.
    VerObject a(3, VerLine{5, 6});
    VerObject b(3, VerLine{5, 9});
    // Added after 5 to 9 although it starts earlier. The joined column reads 1-2, 5-6, 5-9:
    // overlapping runs are kept and not melted into one.
    b.addRun(3, VerLine{1, 2});
    a.join(b);
    const auto& joined = a.columns().at(3);
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[0].start, 1);
    EXPECT_EQ(joined[1].end, 6);
    EXPECT_EQ(joined[2].end, 9);
}

// Bounding boxes of the picture's black 8-connected components as ImageMagick lists them, after
// its own cut at the scanner's 170 / 171 border.
std::vector<std::string> componentsOf(const std::vector<uint8_t>& raw, int width, int height)
{
    // The threshold is on the 16-bit scale, where a grey value v is v * 257: 170 gives 43690,
    // which is not above the threshold and turns black, while 171 gives 43947 and turns white. The
    // 8 after -connected-components makes diagonal neighbours count, and null: drops the picture
    // so that the listing is left.
    const QStringList arguments{QStringLiteral("-size"),
                                QStringLiteral("%1x%2").arg(width).arg(height),
                                QStringLiteral("-depth"),
                                QStringLiteral("8"),
                                QStringLiteral("gray:-"),
                                QStringLiteral("-threshold"),
                                QString::number(170 * 257),
                                QStringLiteral("-define"),
                                QStringLiteral("connected-components:verbose=true"),
                                QStringLiteral("-connected-components"),
                                QStringLiteral("8"),
                                QStringLiteral("null:")};
    const auto output = vq::test::RunConvert(arguments, vq::test::AsBytes(raw));
    std::vector<std::string> found;
    if (!output)
        return found;
    // A listing row gives size before position: 20x30+5+7 becomes [5 7 20 30]. Requiring gray(0)
    // leaves out the header and the white components, such as the background.
    static const QRegularExpression row(QStringLiteral(R"(^\s*\d+: (\d+)x(\d+)\+(\d+)\+(\d+) .*gray\(0\)\s*$)"));
    for (const QString& text : QString::fromLatin1(*output).split('\n')) {
        const QRegularExpressionMatch match = row.match(text);
        if (match.hasMatch())
            found.push_back("[" + match.captured(3).toStdString() + " " + match.captured(4).toStdString() + " "
                            + match.captured(1).toStdString() + " " + match.captured(2).toStdString() + "]");
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<uint8_t> drawn(int width, int height, const QStringList& drawing)
{
    QStringList arguments{QStringLiteral("-size"), QStringLiteral("%1x%2").arg(width).arg(height),
                          QStringLiteral("xc:white")};
    arguments << drawing << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("gray:-");
    const auto output = vq::test::RunConvert(arguments);
    return output ? vq::test::AsVector(*output) : std::vector<uint8_t>();
}

TEST(VerticalScanner, FindsTheConnectedComponentsOfTextAndAStaff)
{
    const QString serif = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
    struct Page
    {
        const char* name;
        int width;
        int height;
        QStringList drawing;
        // Lower limit for ImageMagick's own count, so that two empty lists, as after a failed
        // command, cannot pass as equal.
        size_t atLeast;
    };
    // The barline at x 400 crosses all five staff lines and makes them one component. With the two
    // free note heads, the circle and the letters m and f, that gives the 6.
    const Page pages[] = {
        {"a line of text at 300 dpi",
         1400,
         160,
         {QStringLiteral("-density"), QStringLiteral("300"), QStringLiteral("-font"), serif,
          QStringLiteral("-pointsize"), QStringLiteral("12"), QStringLiteral("-fill"), QStringLiteral("black"),
          QStringLiteral("-annotate"), QStringLiteral("+20+100"), QStringLiteral("Allegro moderato: i j fit, 1956!")},
         25},
        {"a staff with notes, a barline and a dynamic",
         700,
         220,
         {QStringLiteral("-stroke"), QStringLiteral("black"), QStringLiteral("-strokewidth"), QStringLiteral("2"),
          QStringLiteral("-draw"),
          QStringLiteral("line 20,60 680,60 line 20,80 680,80 line 20,100 680,100 line 20,120 680,120 "
                         "line 20,140 680,140 line 400,60 400,140 line 130,90 130,30 line 230,160 230,105"),
          QStringLiteral("-fill"), QStringLiteral("black"), QStringLiteral("-draw"),
          QStringLiteral("ellipse 120,90 10,7 0,360 ellipse 240,110 10,7 0,360 ellipse 520,40 10,7 0,360 "
                         "ellipse 600,170 10,7 0,360 circle 300,30 303,30"),
          QStringLiteral("-stroke"), QStringLiteral("none"), QStringLiteral("-font"), serif,
          QStringLiteral("-pointsize"), QStringLiteral("30"), QStringLiteral("-annotate"), QStringLiteral("+100+200"),
          QStringLiteral("mf")},
         6},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        const std::vector<uint8_t> raw = drawn(page.width, page.height, page.drawing);
        // The Image constructor gets a bare pointer and the dimensions, so raw must hold width *
        // height bytes before it is used. A failed drawing is empty and stops here.
        ASSERT_EQ(raw.size(), static_cast<size_t>(page.width * page.height));
        auto image = std::make_shared<Image>(raw.data(), page.width, page.height, Image::Grayscale);
        VerScanner scanner(image, Rect{});
        scanner.run();
        std::vector<std::string> ours;
        for (const auto& object : *scanner.getObjects()) {
            Rect r;
            object->findMinimumBoundingRectangle(r);
            const std::unique_ptr<std::string> text(r.toString());
            ours.push_back(*text);
        }
        std::sort(ours.begin(), ours.end());
        const std::vector<std::string> theirs = componentsOf(raw, page.width, page.height);
        EXPECT_GE(theirs.size(), page.atLeast);
        EXPECT_EQ(ours, theirs);
    }
}

} // namespace
