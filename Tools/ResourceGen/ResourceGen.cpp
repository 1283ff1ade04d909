// Writes the cursor files and the palette images from the committed manifests: each picture is
// composed from the notation face's outlines, words in a serif face and plain geometry. A
// cursor is stored as a 32 x 32 Windows cursor (one 32-bit image, its hot spot in the
// header), a palette image as a path-only SVG in three colours, a console, window or
// status-bar image in the colour of each of its states; beside them the resource
// collection file that rcc compiles. Interface pictures may instead come from the icon theme
// folder (freely licensed SVG), recoloured for each state.
//
// ResourceGen <cursor manifest> <image manifest> <state image manifest> <notation face>
//             <text face> <italic text face> <icon theme folder> <output folder>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtSvg/QSvgGenerator>
#include <QtSvg/QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kSide = 32;
constexpr int kMarkSide = 7; // the "+" or "x" in the top left corner

QString g_notationFamily;
QString g_textFamily;
QString g_italicFamily;
QString g_themeFolder;

QPainterPath GlyphPath(uint nCode, qreal size)
{
    QFont font(g_notationFamily);
    font.setPixelSize(static_cast<int>(size));
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath path;
    // The face keeps its codes in the private use area, at 0xF000 plus the code.
    path.addText(0, 0, font, QString(QChar(static_cast<char16_t>(0xF000 + nCode))));
    return path;
}

// A word, or a short form of several lines split by "/", centred under each other.
QPainterPath TextPath(const QString& strText, qreal size, bool bItalic)
{
    QFont font(bItalic ? g_italicFamily : g_textFamily);
    font.setPixelSize(static_cast<int>(size));
    font.setBold(bItalic);
    font.setItalic(bItalic);
    const QStringList lines = strText.split('/');
    std::vector<QPainterPath> rows;
    qreal width = 0;
    for (const QString& strLine : lines) {
        QPainterPath row;
        row.addText(0, 0, font, strLine);
        width = std::max(width, row.boundingRect().right());
        rows.push_back(row);
    }
    QPainterPath path;
    for (size_t i = 0; i < rows.size(); ++i)
        path.addPath(rows[i].translated((width - rows[i].boundingRect().right()) / 2, i * size * 0.95));
    return path;
}

QPainterPath Rect(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

QPainterPath Stroke(const QPainterPath& line, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(line);
}

QPainterPath Line(std::initializer_list<QPointF> points, qreal width = 1.5)
{
    QPainterPath path;
    bool bFirst = true;
    for (const QPointF& point : points) {
        if (bFirst)
            path.moveTo(point);
        else
            path.lineTo(point);
        bFirst = false;
    }
    return Stroke(path, width);
}

QPainterPath Dot(qreal x, qreal y, qreal r)
{
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    return path;
}

// The plain shapes, drawn in a box about 20 units high.
QPainterPath Shape(const QString& strName)
{
    QPainterPath p;
    if (strName == "bar1")
        p = Rect(0, 0, 1.5, 20);
    else if (strName == "bar2")
        p = Rect(0, 0, 1.5, 20).united(Rect(4, 0, 1.5, 20));
    else if (strName == "barend")
        p = Rect(0, 0, 1.5, 20).united(Rect(4, 0, 4, 20));
    else if (strName == "repl")
        p = Rect(0, 0, 4, 20).united(Rect(6, 0, 1.5, 20)).united(Dot(10.5, 7, 1.5)).united(Dot(10.5, 13, 1.5));
    else if (strName == "repr")
        p = Dot(0, 7, 1.5).united(Dot(0, 13, 1.5)).united(Rect(3, 0, 1.5, 20)).united(Rect(6.5, 0, 4, 20));
    else if (strName == "repboth")
        p = Dot(0, 7, 1.5)
                .united(Dot(0, 13, 1.5))
                .united(Rect(3, 0, 1.5, 20))
                .united(Rect(6.5, 0, 4, 20))
                .united(Rect(12.5, 0, 1.5, 20))
                .united(Dot(17, 7, 1.5))
                .united(Dot(17, 13, 1.5));
    else if (strName == "voltaopen")
        p = Line({{0, 20}, {0, 0}, {20, 0}});
    else if (strName == "voltaclosed")
        p = Line({{0, 20}, {0, 0}, {20, 0}, {20, 20}});
    else if (strName == "cresc")
        p = Line({{20, 0}, {0, 6}, {20, 12}});
    else if (strName == "decresc")
        p = Line({{0, 0}, {20, 6}, {0, 12}});
    else if (strName == "tie") {
        QPainterPath arc;
        arc.moveTo(0, 0);
        arc.cubicTo(5, 7, 15, 7, 20, 0);
        arc.cubicTo(15, 4, 5, 4, 0, 0);
        p = arc.united(Stroke(arc, 0.8));
    } else if (strName == "gliss") {
        QPainterPath wave;
        wave.moveTo(0, 20);
        for (int i = 1; i <= 8; ++i)
            wave.lineTo(i * 2.5, 20 - i * 2.5 + ((i % 2) ? -1.5 : 1.5));
        p = Stroke(wave, 1.3);
    } else if (strName == "pedline")
        p = Line({{0, 0}, {0, 8}, {20, 8}, {20, 0}});
    else if (strName == "pedlineV")
        p = Line({{0, 0}, {0, 8}, {10, 8}, {13, 2}, {16, 8}, {20, 8}, {20, 0}});
    else if (strName == "arrow")
        p = Line({{0, 0}, {0, 16}, {4, 12}, {8, 20}, {10, 19}, {6, 11}, {12, 11}, {0, 0}}, 1.2);
    else if (strName == "hand") {
        p = Rect(4, 8, 12, 10);
        for (int i = 0; i < 4; ++i)
            p = p.united(Rect(4 + i * 3, 2 + (i % 2), 2.4, 8));
        p = p.united(Line({{4, 13}, {0, 8}}, 2.4));
    } else if (strName == "fist") {
        p = Rect(3, 5, 14, 12);
        for (int i = 0; i < 4; ++i)
            p = p.united(Dot(4.5 + i * 3.5, 5, 1.8));
    } else if (strName == "magnifier")
        p = Stroke(Dot(8, 8, 6), 2).united(Line({{12.5, 12.5}, {20, 20}}, 3));
    else if (strName == "arrowsH")
        p = Line({{0, 10}, {20, 10}})
                .united(Line({{4, 6}, {0, 10}, {4, 14}}))
                .united(Line({{16, 6}, {20, 10}, {16, 14}}));
    else if (strName == "arrowsV")
        p = Line({{10, 0}, {10, 20}})
                .united(Line({{6, 4}, {10, 0}, {14, 4}}))
                .united(Line({{6, 16}, {10, 20}, {14, 16}}));
    else if (strName == "arrows4")
        p = Shape("arrowsH").united(Shape("arrowsV"));
    else if (strName == "selrect") {
        QPainterPath frame;
        frame.addRect(0, 0, 20, 14);
        QPainterPathStroker stroker;
        stroker.setWidth(1.2);
        stroker.setDashPattern({2, 2});
        p = stroker.createStroke(frame);
    } else if (strName == "cross")
        p = Line({{10, 0}, {10, 20}}, 1.2).united(Line({{0, 10}, {20, 10}}, 1.2)).united(Dot(10, 10, 2.5));
    else if (strName == "dot")
        p = Dot(10, 10, 5);
    else if (strName == "ring")
        p = Stroke(Dot(10, 10, 7), 1.6);
    else if (strName == "grid") {
        for (int i = 0; i < 4; ++i)
            p = p.united(Rect(i * 5, 0, 1, 20));
        for (int i = 0; i < 5; ++i)
            p = p.united(Rect(0, i * 5, 16, i == 0 ? 2 : 1));
    } else if (strName == "arc") {
        QPainterPath arc;
        arc.moveTo(0, 8);
        arc.cubicTo(5, 0, 15, 0, 20, 8);
        p = Stroke(arc, 1.6);
    } else if (strName == "clip")
        p = Stroke(Rect(2, 3, 16, 17), 1.6).united(Rect(6, 0, 8, 5));
    else if (strName == "caret")
        p = Line({{0, 12}, {6, 0}, {12, 12}}, 1.8);
    else if (strName == "shape")
        p = Stroke(Dot(10, 10, 8), 1.2).united(Rect(1, 9, 3, 3)).united(Rect(16, 9, 3, 3));
    else if (strName == "eraser")
        p = Line({{0, 20}, {10, 0}, {20, 5}, {10, 25}, {0, 20}}, 1.6);
    else if (strName == "eye")
        p = Stroke(Dot(10, 10, 4), 1.5)
                .united(Line({{0, 10}, {5, 5}, {15, 5}, {20, 10}, {15, 15}, {5, 15}, {0, 10}}, 1.2));
    else if (strName == "play") {
        p.moveTo(2, 0);
        p.lineTo(18, 10);
        p.lineTo(2, 20);
        p.closeSubpath();
    } else if (strName == "rewind") {
        p.moveTo(10, 0);
        p.lineTo(0, 10);
        p.lineTo(10, 20);
        p.closeSubpath();
        p.moveTo(20, 0);
        p.lineTo(10, 10);
        p.lineTo(20, 20);
        p.closeSubpath();
    } else if (strName == "stop")
        p = Rect(2, 2, 16, 16);
    else if (strName == "gear") {
        for (int i = 0; i < 8; ++i) {
            QTransform turn;
            turn.translate(10, 10);
            turn.rotate(i * 45.0);
            p = p.united(turn.map(Rect(-2, -10, 4, 5)));
        }
        p = p.united(Dot(10, 10, 7)).subtracted(Dot(10, 10, 3));
    } else if (strName == "chevron")
        p = Line({{2, 6}, {10, 14}, {18, 6}}, 3);
    else if (strName == "lock")
        p = Rect(2, 9, 16, 11).united(Stroke(Rect(5, 1, 10, 12), 2.5)).subtracted(Rect(6.3, 9, 7.4, 0.1));
    else if (strName == "faderknob")
        p = Rect(0, 0, 20, 10).subtracted(Rect(1.5, 4.4, 17, 1.2));
    else if (strName == "roundknob")
        p = Dot(10, 10, 10).subtracted(Rect(9, 1, 2, 7));
    else if (strName == "faderbar")
        p = Rect(0, 0, 4, 100).united(Rect(-2, 0, 8, 1)).united(Rect(-2, 99, 8, 1));
    else if (strName == "faderbarmeasure") {
        p = Rect(0, 0, 100, 4);
        for (int i = 0; i <= 10; ++i)
            p = p.united(Rect(i * 9.9, 5, 0.8, 3));
    } else if (strName == "optionon")
        p = Stroke(Dot(10, 10, 9), 1.6).united(Dot(10, 10, 5));
    else if (strName == "optionoff")
        p = Stroke(Dot(10, 10, 9), 1.6);
    else if (strName == "minimize")
        p = Rect(0, 14, 16, 2).united(Rect(0, 0, 16, 0.01));
    else if (strName == "maximize")
        p = Stroke(Rect(1, 1, 14, 14), 1.6).united(Rect(1, 1, 14, 3));
    else if (strName == "close")
        p = Line({{1, 1}, {15, 15}}, 2).united(Line({{15, 1}, {1, 15}}, 2));
    else if (strName == "restore")
        p = Stroke(Rect(1, 5, 10, 10), 1.6).united(Line({{5, 4}, {5, 1}, {15, 1}, {15, 11}, {12, 11}}, 1.6));
    // The status bar's page views: strokes that stay a pixel wide at 30 x 20.
    else if (strName == "pagenew")
        p = Stroke(Rect(3, 0, 14, 20), 2.2).united(Rect(8.9, 5, 2.2, 10)).united(Rect(5, 8.9, 10, 2.2));
    else if (strName == "pageshoriz")
        p = Stroke(Rect(0, 2, 12, 16), 2.2).united(Stroke(Rect(16, 2, 12, 16), 2.2));
    else if (strName == "pagesvert")
        p = Stroke(Rect(6, 0, 16, 9), 2.2).united(Stroke(Rect(6, 11, 16, 9), 2.2));
    else if (strName == "pagesfacing")
        p = Stroke(Rect(1, 2, 13, 16), 2.2).united(Stroke(Rect(14, 2, 13, 16), 2.2)).united(Rect(13, 2, 2.2, 16));
    else if (strName == "pagelong") {
        p = Stroke(Rect(0, 4, 28, 12), 2.2);
        for (int i = 0; i < 2; ++i)
            p = p.united(Rect(4, 7.5 + i * 3.2, 20, 1.8));
    } else if (strName == "miniconsole") {
        p = Stroke(Rect(0, 0, 20, 20), 1.8);
        for (int i = 0; i < 3; ++i)
            p = p.united(Rect(3.8 + i * 5.5, 3, 1.4, 14)).united(Rect(2.5 + i * 5.5, 5 + i * 4, 4, 2.5));
    } else if (strName == "rehearsal")
        p = Stroke(Rect(0, 0, 20, 20), 1.6).united(TextPath("A", 16, false).translated(4, 16));
    else if (strName == "beamed") { // two quavers under one beam
        qreal firstStem = 0;
        for (int i = 0; i < 2; ++i) {
            QPainterPath head = GlyphPath(0x4D, 40);
            const QRectF box = head.boundingRect();
            head.translate(i * 16 - box.left(), -box.center().y());
            const qreal stemX = i * 16 + box.width() - 1.3;
            p = p.united(head).united(Rect(stemX, -24, 1.3, 24));
            if (i == 0)
                firstStem = stemX;
            else
                p = p.united(Rect(firstStem, -24, stemX + 1.3 - firstStem, 4));
        }
    } else if (strName == "drumgrid") { // a step pattern: struck steps full, the others open
        for (int row = 0; row < 4; ++row)
            for (int step = 0; step < 4; ++step)
                p = p.united((row + step) % 3 == 0 ? Dot(2.5 + step * 5, 2.5 + row * 5, 2)
                                                   : Stroke(Dot(2.5 + step * 5, 2.5 + row * 5, 1.6), 0.8));
    } else if (strName == "pianoroll") { // keys on the left, notes as bars beside them
        p = Stroke(Rect(0, 0, 5, 20), 1);
        for (int i = 0; i < 3; ++i)
            p = p.united(Rect(0, 2.5 + i * 6, 3, 2.5));
        p = p.united(Rect(7, 2, 6, 2.5)).united(Rect(11, 8, 8, 2.5)).united(Rect(9, 14, 5, 2.5));
    } else if (strName == "sysline")
        p = Rect(0, 3.25, 100, 1.5).united(Rect(0, 0, 1.5, 8)).united(Rect(98.5, 0, 1.5, 8));
    else if (strName == "shuttle")
        p = Line({{0, 10}, {8, 4}, {8, 16}, {0, 10}}, 1.2).united(Line({{20, 10}, {12, 4}, {12, 16}, {20, 10}}, 1.2));
    else
        std::fprintf(stderr, "unknown shape %s\n", qPrintable(strName));
    return p;
}

// A note as the score draws it: head, an up stem and the flag at its top. The head's box is
// given back: the pitch is taken where the head lands.
QPainterPath Note(uint nHead, uint nFlag, QRectF& headBox)
{
    const qreal size = 40;
    QPainterPath head = GlyphPath(nHead, size);
    const QRectF box = head.boundingRect();
    headBox = box;
    if (nFlag == 0 && (nHead == 0x44 || nHead == 0x45))
        return head;
    const qreal stemX = box.right() - 0.8;
    // About three spaces of stem above the head's centre, longer for the flags of the short
    // notes, so that every head of the family keeps its size in the same picture height.
    QPainterPath flag = nFlag != 0 ? GlyphPath(nFlag, size) : QPainterPath();
    // A grace note's stem is as long as its small flag, so that the slash clears the head.
    constexpr uint kGraceHead = 0x5B;
    const qreal stemLength =
        nHead == kGraceHead ? flag.boundingRect().height() + 1 : std::max<qreal>(20, flag.boundingRect().height() - 9);
    QPainterPath stem = Rect(stemX, box.center().y() - stemLength, 1.3, stemLength);
    QPainterPath note = head.united(stem);
    if (nFlag != 0) {
        flag.translate(stemX + 0.4 - flag.boundingRect().left(),
                       box.center().y() - stemLength - flag.boundingRect().top());
        note = note.united(flag);
    }
    return note;
}

// A picture in its own units (the notation face at 40 pixels, ten units a staff space) with
// the point where it lands on the score, when it has one.
struct Drawn
{
    QPainterPath path;
    std::optional<QPointF> anchor;
};

// One part of a picture: "g:HEX" a glyph, "n:HEAD:FLAG" a note, "t:word" / "i:word" a word in
// the serif face (upright / bold italic; "_" a space, "/" a new line), "s:name" a shape,
// "f:ND" a time signature, "c:X" a circled digit or letter, "r:HEX:N" a glyph N times.
// A glyph lands at its origin (an accidental's is the pitch it alters), a note at its head's
// centre, the magnifier at its lens's centre.
Drawn Part(const QString& strPart)
{
    const QString strKind = strPart.section(':', 0, 0);
    const QString strArg = strPart.section(':', 1);
    if (strKind == "g") {
        QPainterPath glyph = GlyphPath(strArg.toUInt(nullptr, 16), 40);
        // An accidental's origin is the pitch it alters, well inside its height; a glyph whose
        // origin lies at its edge (a note head on the baseline) lands at its centre.
        const QRectF box = glyph.boundingRect();
        const bool bOriginInside = box.top() + box.height() / 4 < 0 && 0 < box.bottom() - box.height() / 4;
        return {glyph, QPointF(box.center().x(), bOriginInside ? 0 : box.center().y())};
    }
    if (strKind == "n") {
        QRectF head;
        QPainterPath note =
            Note(strArg.section(':', 0, 0).toUInt(nullptr, 16), strArg.section(':', 1, 1).toUInt(nullptr, 16), head);
        return {note, head.center()};
    }
    if (strKind == "t" || strKind == "i")
        return {TextPath(QString(strArg).replace('_', ' '), 24, strKind == "i"), {}};
    if (strKind == "s") {
        if (strArg == "magnifier")
            return {Shape(strArg), QPointF(8, 8)};
        return {Shape(strArg), {}};
    }
    if (strKind == "f") {
        QPainterPath top = GlyphPath(0x30 + static_cast<uint>(strArg.at(0).digitValue()), 40);
        QPainterPath bottom = GlyphPath(0x30 + static_cast<uint>(strArg.at(1).digitValue()), 40);
        bottom.translate(0, top.boundingRect().height() + 1);
        return {top.united(bottom), {}};
    }
    if (strKind == "c") {
        QPainterPath text = TextPath(strArg, 14, false);
        const QRectF box = text.boundingRect();
        text.translate(10 - box.center().x(), 10 - box.center().y());
        return {text.united(Stroke(Dot(10, 10, 9), 1.4)), {}};
    }
    if (strKind == "r") {
        QPainterPath row;
        const uint nCode = strArg.section(':', 0, 0).toUInt(nullptr, 16);
        const int nCount = strArg.section(':', 1, 1).toInt();
        qreal x = 0;
        for (int i = 0; i < nCount; ++i) {
            QPainterPath glyph = GlyphPath(nCode, 40);
            glyph.translate(x - glyph.boundingRect().left(), (i % 2) * 4.0);
            x += glyph.boundingRect().width() + 1;
            row = row.united(glyph);
        }
        return {row, {}};
    }
    std::fprintf(stderr, "unknown part %s\n", qPrintable(strPart));
    return {};
}

// The parts side by side, centred on one line; the picture lands where its first part does.
Drawn Picture(const QString& strPicture)
{
    Drawn picture;
    qreal x = 0;
    bool bFirst = true;
    for (const QString& strPart : strPicture.split('|')) {
        Drawn part = Part(strPart);
        const QRectF box = part.path.boundingRect();
        const QPointF shift(x - box.left(), -box.center().y());
        x += box.width() + 2;
        picture.path = picture.path.united(part.path.translated(shift));
        if (bFirst && part.anchor)
            picture.anchor = *part.anchor + shift;
        bFirst = false;
    }
    return picture;
}

// The picture centred in a box, as large as fits but at most at the given scale (picture units
// to pixels), so that the symbols of one family keep their sizes to each other: a staccato dot
// stays a dot beside an accent, a double sharp stays smaller than a sharp. A scale of 0 fits.
Drawn Placed(const Drawn& picture, const QRectF& area, qreal maxScale)
{
    const QRectF box = picture.path.boundingRect();
    qreal scale =
        std::min(area.width() / std::max<qreal>(box.width(), 1), area.height() / std::max<qreal>(box.height(), 1));
    if (maxScale > 0)
        scale = std::min(scale, maxScale);
    QTransform transform;
    transform.translate(area.center().x(), area.center().y());
    transform.scale(scale, scale);
    transform.translate(-box.center().x(), -box.center().y());
    Drawn placed{transform.map(picture.path), {}};
    if (picture.anchor)
        placed.anchor = transform.map(*picture.anchor);
    return placed;
}

// The scale column of a manifest: a number, or "-" for a picture that fills its box.
qreal ScaleField(const QString& strField)
{
    return strField == "-" ? 0.0 : strField.toDouble();
}

QByteArray CursorFile(const QImage& image, int xHot, int yHot)
{
    QByteArray bytes;
    auto put16 = [&bytes](uint32_t n) {
        bytes.append(static_cast<char>(n & 0xFF));
        bytes.append(static_cast<char>((n >> 8) & 0xFF));
    };
    auto put32 = [&](uint32_t n) {
        put16(n & 0xFFFF);
        put16(n >> 16);
    };
    constexpr uint32_t kMaskBytes = kSide * 4; // one bit a pixel, rows of 4 bytes
    constexpr uint32_t kImageBytes = 40 + kSide * kSide * 4 + kMaskBytes;
    put16(0);
    put16(2); // a cursor file
    put16(1); // one image
    bytes.append(static_cast<char>(kSide));
    bytes.append(static_cast<char>(kSide));
    bytes.append('\0');
    bytes.append('\0');
    put16(static_cast<uint32_t>(xHot));
    put16(static_cast<uint32_t>(yHot));
    put32(kImageBytes);
    put32(6 + 16);
    put32(40);
    put32(kSide);
    put32(2 * kSide); // image and mask
    put16(1);
    put16(32);
    put32(0);
    put32(kSide * kSide * 4 + kMaskBytes);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (int y = kSide - 1; y >= 0; --y) // rows bottom up, BGRA
        for (int x = 0; x < kSide; ++x)
            put32(image.pixel(x, y));
    for (int y = kSide - 1; y >= 0; --y) // the mask: set bits are transparent
        for (int nByte = 0; nByte < 4; ++nByte) {
            uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (qAlpha(image.pixel(nByte * 8 + bit, y)) == 0)
                    bits |= static_cast<uint8_t>(0x80 >> bit);
            bytes.append(static_cast<char>(bits));
        }
    return bytes;
}

QImage Render(const QPainterPath& symbol, QChar mark)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath all = symbol;
    if (mark == '+')
        all = all.united(Rect(0, 3, kMarkSide, 1.4)).united(Rect(2.8, 0, 1.4, kMarkSide + 0.4));
    else if (mark == 'x')
        all = all.united(Line({{0.5, 0.5}, {kMarkSide - 0.5, kMarkSide - 0.5}}, 1.4))
                  .united(Line({{kMarkSide - 0.5, 0.5}, {0.5, kMarkSide - 0.5}}, 1.4));
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); // a halo on dark ground
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(all);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(all);
    return image;
}

bool WriteFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The symbol fitted into the image with a margin, centred.
QPainterPath FitInto(const QPainterPath& symbol, const QSize& size, qreal margin = 2.5)
{
    // Tiny images (the few-pixel expand arrows) keep a margin in proportion.
    const qreal kMargin = std::min<qreal>(margin, std::min(size.width(), size.height()) / 8.0);
    const QRectF box = symbol.boundingRect();
    const qreal scale = std::min((size.width() - 2 * kMargin) / std::max<qreal>(box.width(), 1),
                                 (size.height() - 2 * kMargin) / std::max<qreal>(box.height(), 1));
    QTransform transform;
    transform.translate(size.width() / 2.0, size.height() / 2.0);
    transform.scale(scale, scale);
    transform.translate(-box.center().x(), -box.center().y());
    return transform.map(symbol);
}

bool WriteSvg(const QString& strPath, const QPainterPath& path, const QSize& size, const QColor& colour)
{
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    if (!painter.end())
        return false;
    // The generator gives the size in millimetres at its resolution; readers should see pixels.
    QString strSvg = QString::fromUtf8(buffer.data());
    static const QRegularExpression reWidth(QStringLiteral(" width=\"[0-9.]+mm\""));
    static const QRegularExpression reHeight(QStringLiteral(" height=\"[0-9.]+mm\""));
    strSvg.replace(reWidth, QStringLiteral(" width=\"%1\"").arg(size.width()));
    strSvg.replace(reHeight, QStringLiteral(" height=\"%1\"").arg(size.height()));
    return WriteFile(strPath, strSvg.toUtf8());
}

// The rows of a manifest, each with its tab-separated fields; comments and empty lines skipped.
bool ReadManifest(const QString& strManifest, std::vector<QStringList>& rows, int nFields = 4)
{
    QFile manifest(strManifest);
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "ResourceGen: cannot read %s\n", qPrintable(strManifest));
        return false;
    }
    QTextStream in(&manifest);
    int nLine = 0;
    while (!in.atEnd()) {
        const QString strLine = in.readLine();
        ++nLine;
        if (strLine.isEmpty() || strLine.startsWith('#'))
            continue;
        rows.push_back(strLine.split('\t'));
        if (rows.back().size() != nFields) {
            std::fprintf(stderr, "ResourceGen: %s line %d: %d fields expected\n", qPrintable(strManifest), nLine,
                         nFields);
            return false;
        }
    }
    return true;
}

// Where a cursor's picture goes: tall symbols stand right of the "+" or "x" mark in the top
// left corner, wide ones (words) below it.
QRectF CursorArea(const QPainterPath& path)
{
    const QRectF box = path.boundingRect();
    if (box.width() > box.height() * 1.2)
        return QRectF(0.5, kMarkSide + 1.5, kSide - 1, kSide - kMarkSide - 2);
    return QRectF(kMarkSide + 1, 0.5, kSide - kMarkSide - 1.5, kSide - 1);
}

// Rows: stem, states ("ins del", "ins", "del" or "-" for a file named by the stem alone),
// picture, hot spot ("centre", "topleft" of the symbol, "lands" where the symbol lands on
// the score, or "x,y"), scale (picture units to pixels, the same for a family; "-" fills).
bool WriteCursors(const QString& strManifest, const QDir& out, QStringList& files)
{
    std::vector<QStringList> rows;
    if (!ReadManifest(strManifest, rows, 5))
        return false;
    out.mkpath("cursors/palettes");
    for (const QStringList& fields : rows) {
        const Drawn picture = Picture(fields[2]);
        const Drawn placed = Placed(picture, CursorArea(picture.path), ScaleField(fields[4]));
        const QPainterPath& symbol = placed.path;
        int xHot = static_cast<int>(std::floor(symbol.boundingRect().center().x()));
        int yHot = static_cast<int>(std::floor(symbol.boundingRect().center().y()));
        if (fields[3] == "topleft") {
            xHot = static_cast<int>(std::floor(symbol.boundingRect().left()));
            yHot = static_cast<int>(std::floor(symbol.boundingRect().top()));
        } else if (fields[3] == "lands") {
            if (!placed.anchor) {
                std::fprintf(stderr, "ResourceGen: %s: the picture does not say where it lands\n",
                             qPrintable(fields[0]));
                return false;
            }
            // The pixel that holds the point.
            xHot = static_cast<int>(std::floor(placed.anchor->x()));
            yHot = static_cast<int>(std::floor(placed.anchor->y()));
        } else if (fields[3] != "centre") {
            xHot = fields[3].section(',', 0, 0).toInt();
            yHot = fields[3].section(',', 1, 1).toInt();
        }
        xHot = std::clamp(xHot, 0, kSide - 1);
        yHot = std::clamp(yHot, 0, kSide - 1);
        for (const QString& strState : fields[1].split(' ')) {
            QString strName = fields[0] + ".cur";
            QChar mark;
            if (strState != "-") {
                strName = fields[0] + "_" + strState + ".cur";
                mark = strState.startsWith("ins") ? QChar('+') : QChar('x');
            }
            const QString strRelative = "cursors/palettes/" + strName;
            if (!WriteFile(out.filePath(strRelative), CursorFile(Render(symbol, mark), xHot, yHot))) {
                std::fprintf(stderr, "ResourceGen: cannot write %s\n", qPrintable(strRelative));
                return false;
            }
            files << strRelative;
        }
    }
    return true;
}

// Rows: folder, stem, size ("30x45"), picture, scale (as in Cursors.tsv); each in the three
// states of a palette symbol.
bool WriteImages(const QString& strManifest, const QDir& out, QStringList& files)
{
    std::vector<QStringList> rows;
    if (!ReadManifest(strManifest, rows, 5))
        return false;
    struct State
    {
        const char* pszName;
        QColor colour;
    };
    const State states[] = {
        {"color", QColor(0x3a, 0x39, 0x3a)}, {"white", QColor(0xff, 0xff, 0xff)}, {"grey", QColor(0x85, 0x85, 0x85)}};
    for (const QStringList& fields : rows) {
        const QSize size(fields[2].section('x', 0, 0).toInt(), fields[2].section('x', 1, 1).toInt());
        if (size.isEmpty()) {
            std::fprintf(stderr, "ResourceGen: %s: bad size %s\n", qPrintable(strManifest), qPrintable(fields[2]));
            return false;
        }
        const QPainterPath path =
            Placed(Picture(fields[3]), QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2), ScaleField(fields[4])).path;
        out.mkpath("icons/" + fields[0]);
        for (const State& state : states) {
            const QString strRelative = "icons/" + fields[0] + "/" + fields[1] + "_" + state.pszName + ".svg";
            if (!WriteSvg(out.filePath(strRelative), path, size, state.colour)) {
                std::fprintf(stderr, "ResourceGen: cannot write %s\n", qPrintable(strRelative));
                return false;
            }
            files << strRelative;
        }
    }
    return true;
}

// Where a state image is shown: in the dark theme (stems or endings with "DM"; the status
// bar's SVG images, whose PNG twins are the light theme's) and on a button that paints its
// pressed state on the theme's blue (tool bars, task window, consoles, status bar).
struct Showing
{
    bool bDark = false;
    bool bOnPressedButton = false;
};

Showing ShowingOf(const QString& strPath, const QString& strStem, const QString& strEnding)
{
    Showing showing;
    showing.bDark = strStem.endsWith("DM") || strEnding.contains("DM")
                    || (strPath.contains("/statusbar/") && strEnding.endsWith(".svg"));
    for (const char* pszFolder : {"/toolbars/", "/task_window/", "/midiconsole/", "/miniconsole/", "/statusbar/"})
        showing.bOnPressedButton = showing.bOnPressedButton || strPath.contains(pszFolder);
    return showing;
}

// The colour of a console, window, tool-bar or status-bar image by its state, from the ending
// of its file name. Pictures of a pressed button are white: in the text or accent colours
// they would vanish into the blue the button is then painted on. Disabled pictures are grey
// but dark enough that thin outlines still read on the light ground.
QColor StateColour(const QString& strStem, const QString& strEnding, const Showing& showing)
{
    const bool bDark = showing.bDark;
    if (strEnding.contains("grey"))
        return bDark ? QColor(0x77, 0x77, 0x77) : QColor(0x85, 0x85, 0x85);
    if (strEnding.startsWith("_white"))
        return QColor(0xff, 0xff, 0xff);
    // The karaoke ball runs over the words in either theme, so it takes the highlight colour.
    if (strEnding.startsWith("_over") || strStem.startsWith("kara_ball"))
        return bDark ? QColor(0xff, 0xff, 0xff) : QColor(0x0b, 0x74, 0xc3);
    if ((strEnding.startsWith("_down") || strEnding.startsWith("_on")) && showing.bOnPressedButton)
        return QColor(0xff, 0xff, 0xff);
    if (strEnding.startsWith("_down") || strEnding.startsWith("_on"))
        return bDark ? QColor(0x0b, 0x74, 0xc3) : QColor(0x1f, 0x50, 0x74);
    return bDark ? QColor(0xdd, 0xdd, 0xdd) : QColor(0x3a, 0x39, 0x3a);
}

// The highlights of a theme icon: blue in the "_color" state, else the state's one colour.
QColor HighlightColour(const QString& strStem, const QString& strEnding, const Showing& showing)
{
    return strEnding.startsWith("_color") ? QColor(0x0b, 0x74, 0xc3) : StateColour(strStem, strEnding, showing);
}

// An icon of the theme folder rewritten in the colours of a state: "currentColor" and the
// scheme's text colour become the text colour, the highlight and the other accent classes the
// highlight colour. The style block that named the scheme colours is dropped, so the reader
// needs no style-sheet support; the outer size becomes the image's, the view box stays.
QByteArray RecolouredThemeIcon(const QString& strName, const QSize& size, const QColor& text, const QColor& highlight)
{
    QFile file(g_themeFolder + "/" + strName + ".svg"); // links are followed
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ResourceGen: cannot read the theme icon %s\n", qPrintable(strName));
        return {};
    }
    QXmlStreamReader in(file.readAll());
    QByteArray out;
    QXmlStreamWriter writer(&out);
    int nSkipped = 0; // depth inside a dropped element
    bool bRoot = true;
    auto Recolour = [&](QString strValue, const QStringView& classes) {
        const bool bAccent = classes.contains(u"ColorScheme-") && !classes.contains(u"ColorScheme-Text");
        const QString strMain = (bAccent ? highlight : text).name();
        strValue.replace("currentColor", strMain);
        strValue.replace("#232629", text.name(), Qt::CaseInsensitive);
        for (const char* pszAccent : {"#3daee9", "#da4453", "#27ae60", "#f67400"})
            strValue.replace(pszAccent, highlight.name(), Qt::CaseInsensitive);
        return strValue;
    };
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::StartElement: {
            if (nSkipped > 0 || in.name() == u"style" || in.name() == u"metadata") {
                ++nSkipped;
                break;
            }
            writer.writeStartElement(in.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : in.namespaceDeclarations()) {
                if (ns.prefix().isEmpty())
                    writer.writeDefaultNamespace(ns.namespaceUri().toString());
                else
                    writer.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            }
            const QXmlStreamAttributes attributes = in.attributes();
            const QStringView classes = attributes.value("class");
            for (const QXmlStreamAttribute& attribute : attributes) {
                const QStringView name = attribute.qualifiedName();
                if (bRoot && (name == u"width" || name == u"height"))
                    continue;
                writer.writeAttribute(name.toString(), Recolour(attribute.value().toString(), classes));
            }
            if (bRoot) {
                if (!attributes.hasAttribute("viewBox"))
                    writer.writeAttribute("viewBox", QStringLiteral("0 0 %1 %2")
                                                         .arg(attributes.value("width").toString(),
                                                              attributes.value("height").toString()));
                writer.writeAttribute("width", QString::number(size.width()));
                writer.writeAttribute("height", QString::number(size.height()));
                bRoot = false;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (nSkipped > 0)
                --nSkipped;
            else
                writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (nSkipped == 0 && !in.isWhitespace())
                writer.writeCharacters(in.text().toString());
            break;
        default: // the document type, comments and processing instructions are left out
            break;
        }
    }
    if (in.hasError()) {
        std::fprintf(stderr, "ResourceGen: %s: %s\n", qPrintable(strName), qPrintable(in.errorString()));
        return {};
    }
    writer.writeEndDocument();
    return out;
}

// One picture of a state-image row in one state, as SVG or PNG by the file's extension.
bool WriteStateImage(const QString& strPath, const QString& strPicture, const QPainterPath& path, const QSize& size,
                     const QString& strStem, const QString& strEnding)
{
    const Showing showing = ShowingOf(strPath, strStem, strEnding);
    const QColor colour = StateColour(strStem, strEnding, showing);
    QByteArray themeIcon;
    if (strPicture.startsWith("b:")) {
        themeIcon = RecolouredThemeIcon(strPicture.mid(2), size, colour, HighlightColour(strStem, strEnding, showing));
        if (themeIcon.isEmpty())
            return false;
        if (strEnding.endsWith(".svg"))
            return WriteFile(strPath, themeIcon);
    } else if (strEnding.endsWith(".svg")) {
        return WriteSvg(strPath, path, size, colour);
    }
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!themeIcon.isEmpty()) {
        QSvgRenderer renderer(themeIcon);
        renderer.render(&painter);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(path);
    }
    painter.end();
    const QString strFormat = QFileInfo(strPath).suffix().toUpper();
    return image.save(strPath, qPrintable(strFormat));
}

// Rows: folder, stem, endings (space-separated, each with its extension), size, picture.
bool WriteStateImages(const QString& strManifest, const QDir& out, QStringList& files)
{
    std::vector<QStringList> rows;
    if (!ReadManifest(strManifest, rows, 5))
        return false;
    for (const QStringList& fields : rows) {
        const QSize size(fields[3].section('x', 0, 0).toInt(), fields[3].section('x', 1, 1).toInt());
        if (size.isEmpty()) {
            std::fprintf(stderr, "ResourceGen: %s: bad size %s\n", qPrintable(strManifest), qPrintable(fields[3]));
            return false;
        }
        const bool bThemeIcon = fields[4].startsWith("b:");
        // Tool-bar pictures drawn here stand beside the theme's line icons, which keep a
        // margin of an eighth of their size: within the same box they get the same weight.
        const qreal margin = fields[0].startsWith("toolbars") ? size.width() / 8.0 + 0.5 : 2.5;
        const QPainterPath path = bThemeIcon ? QPainterPath() : FitInto(Picture(fields[4]).path, size, margin);
        // The folder "." stands for the top of the image folder.
        const QString strFolder = fields[0] == "." ? QString("icons/") : "icons/" + fields[0] + "/";
        out.mkpath(strFolder);
        for (const QString& strEnding : fields[2].split(' ')) {
            const QString strRelative = strFolder + fields[1] + strEnding;
            if (!WriteStateImage(out.filePath(strRelative), fields[4], path, size, fields[1], strEnding)) {
                std::fprintf(stderr, "ResourceGen: cannot write %s\n", qPrintable(strRelative));
                return false;
            }
            files << strRelative;
        }
    }
    return true;
}

// The start-up pictures: one splash per interface language (its short name in the file name)
// and the window icon, a TIFF as the program names it.
bool WriteStartupPictures(const QDir& out, QStringList& files)
{
    struct Splash
    {
        const char* pszShortName;
        const char* pszLine;
    };
    constexpr Splash kSplashes[] = {{"eng", "Music notation"}, {"ger", "Notensatz"}};
    const QSize splashSize(480, 280);
    const QColor ink(0x1D, 0x2B, 0x53);
    out.mkpath("splash");
    for (const Splash& splash : kSplashes) {
        QImage image(splashSize, QImage::Format_RGB32);
        image.fill(QColor(0xF4, 0xF1, 0xE8));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(FitInto(GlyphPath(0x6F, 200), QSize(110, 220)).translated(20, 30));
        const QPainterPath name = TextPath("VelzaQuorn Vantor", 34, false);
        painter.drawPath(name.translated(150, 130));
        painter.drawPath(TextPath(splash.pszLine, 22, true).translated(150, 175));
        painter.drawPath(TextPath("Tavorin", 16, false).translated(150, 250));
        painter.end();
        const QString strRelative = QString("splash/VantorSplash_%1.png").arg(splash.pszShortName);
        if (!image.save(out.filePath(strRelative), "PNG"))
            return false;
        files << strRelative;
    }
    QImage logo(QSize(64, 64), QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    painter.setBrush(Qt::white);
    painter.drawPath(FitInto(GlyphPath(0x6F, 48), QSize(40, 52)).translated(12, 6));
    painter.end();
    out.mkpath("logo");
    const QString strLogo = "logo/VQ64_Window_Logo.tif";
    if (!logo.save(out.filePath(strLogo), "TIFF")) {
        std::fprintf(stderr, "ResourceGen: cannot write %s (is the TIFF image plugin installed?)\n",
                     qPrintable(strLogo));
        return false;
    }
    files << strLogo;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 9) {
        std::fprintf(stderr, "usage: ResourceGen <cursor manifest> <image manifest> <state image manifest> "
                             "<notation face> <text face> <italic text face> <icon theme folder> <output folder>\n");
        return 2;
    }
    const int nNotation = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[4]));
    const int nText = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[5]));
    const int nItalic = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[6]));
    if (nNotation < 0 || nText < 0 || nItalic < 0) {
        std::fprintf(stderr, "ResourceGen: cannot load the faces\n");
        return 1;
    }
    g_notationFamily = QFontDatabase::applicationFontFamilies(nNotation).value(0);
    g_textFamily = QFontDatabase::applicationFontFamilies(nText).value(0);
    g_italicFamily = QFontDatabase::applicationFontFamilies(nItalic).value(0);

    g_themeFolder = QString::fromLocal8Bit(argv[7]);
    const QDir out(QString::fromLocal8Bit(argv[8]));
    QStringList files;
    if (!WriteCursors(QString::fromLocal8Bit(argv[1]), out, files)
        || !WriteImages(QString::fromLocal8Bit(argv[2]), out, files)
        || !WriteStateImages(QString::fromLocal8Bit(argv[3]), out, files) || !WriteStartupPictures(out, files))
        return 1;
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const QString& strFile : files)
        qrc += "    <file>" + strFile.toHtmlEscaped().toUtf8() + "</file>\n";
    qrc += "  </qresource>\n</RCC>\n";
    return WriteFile(out.filePath("icons.qrc"), qrc) ? 0 : 1;
}
