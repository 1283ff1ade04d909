/*
 * Turns rows of the render table into grey images of symbols, each with the rectangle of its ink.
 * LoadFaces must run first, as it fills the family names that the drawing helpers share.
 * RenderTable::Read then checks the rows and resolves the pools, so that RenderSample finds at
 * least one recipe for every output. A sample starts as a vector path, is turned and painted, gets
 * its strokes changed and its ink measured, and only then receives staff lines, blur and noise.
 * All chance comes from one generator passed down by reference, so the number and order of draws
 * decide what a seed gives.
 */
#include "Renderer.h"

#include "Recognition/Nets/NetTable.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPainterPathStroker>
#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace vq::nettrain {

namespace {

// Family names as Qt reports them, empty until LoadFaces has run; glyph, text and RenderTextLine
// read them.
QString g_notation;
QString g_serif;
QString g_sans;

// RecipesOf returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<Recipe> kNoRecipes;

// The text styles' variants: upright, bold, italic and bold italic of both families.
struct TextStyle
{
    bool serif;
    bool bold;
    bool italic;
};

// Registers the font file with the application and returns its first family name. The name is
// empty when the file does not load, which LoadFaces tests for.
QString familyOf(const QString& file)
{
    const int id = QFontDatabase::addApplicationFont(file);
    return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

double uniform(std::mt19937& generator, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(generator);
}

// Both ends of the distribution are inclusive, hence count - 1; count must be at least 1.
int pick(std::mt19937& generator, int count)
{
    return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

// The notation face's glyph of a font code; its codes sit in the private use area at 0xF000.
QPainterPath glyph(unsigned code, double space)
{
    QFont font(g_notation);
    // The font's pixel size follows from the staff space: a space of 15 gives 88 pixels. Qt
    // refuses a size of 0, so 1 is the least.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(space * 440.0 / 75.0))));
    // Without merging, Qt does not borrow a glyph from another face when this one lacks the code.
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath path;
    path.addText(0, 0, font, QString(QChar(static_cast<char16_t>(0xF000 + code))));
    return path;
}

QPainterPath text(const QString& chars, const TextStyle& style, double pixels)
{
    QFont font(style.serif ? g_serif : g_sans);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath path;
    path.addText(0, 0, font, chars);
    return path;
}

QPainterPath bar(double x, double y, double w, double h)
{
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

// A path moved so that its ink's edge lands at (x, y): left or right, top or bottom.
QPainterPath placed(const QPainterPath& path, double x, double y, bool byRight, bool byBottom)
{
    // Works on the ink's box, not on the font's origin or advance. Ink from 3 to 13 placed by its
    // right edge at 20 moves by 7 and then spans 10 to 20.
    const QRectF r = path.boundingRect();
    return path.translated(x - (byRight ? r.right() : r.left()), y - (byBottom ? r.bottom() : r.top()));
}

unsigned hex(const QString& s)
{
    return s.toUInt(nullptr, 16);
}

// A head with its stem, and flags at the stem's end.
QPainterPath note(const QStringList& args, double s)
{
    // The arguments are the head's code in hex, the number of flags and the direction, where
    // anything but "up" means down.
    const QPainterPath head = glyph(hex(args.value(0)), s);
    const int flags = args.value(1).toInt();
    const bool up = args.value(2) == QLatin1String("up");
    const QRectF h = head.boundingRect();
    const double t = std::max(1.5, 0.12 * s);
    const double length = 3.5 * s;
    // The stem lies inside the head's box, at the right edge when it goes up and at the left when
    // it goes down, and starts at the head's middle so that the two join. At a space of 20 it is
    // 2.4 wide and 70 long.
    const double x = up ? h.right() - t : h.left();
    const double y0 = up ? h.center().y() - length : h.center().y();
    QPainterPath path = head.united(bar(x, y0, t, length));
    if (flags > 0) {
        // The flag codes run on from one flag: two flags up are 0x47, two down 0x55. An upward
        // stem takes the flag by its top left corner, a downward one by its bottom left, so it
        // hangs from the free end.
        const QPainterPath flag = glyph((up ? 0x46u : 0x54u) + static_cast<unsigned>(flags - 1), s);
        path = path.united(up ? placed(flag, x, y0, false, false) : placed(flag, x, y0 + length, false, true));
    }
    return path;
}

QPainterPath digits(const QString& number, double s)
{
    QPainterPath path;
    double x = 0;
    for (const QChar c : number) {
        const QPainterPath d = glyph(0x30u + static_cast<unsigned>(c.digitValue()), s);
        // Every digit is set by its ink, with its bottom at 0 and its left edge at x, so the gap
        // is 0.08 of a space whatever the face's own spacing is.
        path.addPath(placed(d, x, 0, false, true));
        x += d.boundingRect().width() + 0.08 * s;
    }
    return path;
}

QPainterPath timeSignature(const QStringList& args, double s)
{
    const QPainterPath top = digits(args.value(0), s);
    const QPainterPath bottom = digits(args.value(1), s);
    const double width = std::max(top.boundingRect().width(), bottom.boundingRect().width());
    // The narrower number is centred over or under the wider one: widths of 20 and 30 move the top
    // one by 5.
    QPainterPath path = placed(top, (width - top.boundingRect().width()) / 2, 0, false, false);
    path.addPath(placed(bottom, (width - bottom.boundingRect().width()) / 2, top.boundingRect().height() + 0.1 * s,
                        false, false));
    return path;
}

QPainterPath tie(bool up, double s, std::mt19937& generator)
{
    const double w = uniform(generator, 1.4, 3.0) * s;
    const double h = w * uniform(generator, 0.18, 0.3);
    const double thick = uniform(generator, 0.14, 0.22) * s;
    QPainterPath path(QPointF(0, 0));
    // A quadratic curve rises half as high as its control point, so -2 * h peaks at h. The way
    // back peaks lower by thick, which makes the tie thickest in the middle and pointed at its
    // ends. With h = 8 and thick = 4 the edges peak at 8 and 4.
    path.quadTo(w / 2, -2 * h, w, 0);
    path.quadTo(w / 2, -2 * h + 2 * thick, 0, 0);
    path.closeSubpath();
    if (!up)
        path = QTransform::fromScale(1, -1).map(path);
    return path;
}

QPainterPath hairpin(bool opening, double s, std::mt19937& generator)
{
    const double length = uniform(generator, 3.0, 6.0) * s;
    const double open = uniform(generator, 0.6, 1.2) * s;
    // An opening hairpin has its point at the left and its mouth at the right; a closing one has
    // them swapped.
    const double apex = opening ? 0 : length;
    const double end = opening ? length : 0;
    QPainterPath lines(QPointF(end, -open / 2));
    lines.lineTo(apex, 0);
    lines.lineTo(end, open / 2);
    // paint only fills paths, so the two lines have to become an outline with a width of their
    // own.
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(1.5, 0.1 * s));
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(lines).united(QPainterPath());
}

QPainterPath specks(double s, std::mt19937& generator)
{
    QPainterPath path;
    const int count = 1 + pick(generator, 4);
    for (int i = 0; i < count; ++i) {
        // The radii are in pixels and do not grow with the staff space, unlike the area the specks
        // are spread over.
        const double r = uniform(generator, 0.5, 1.6);
        path.addEllipse(QPointF(uniform(generator, 0, s), uniform(generator, 0, s)), r,
                        r * uniform(generator, 0.5, 1.5));
    }
    return path;
}

QPainterPath staffFragment(double s, std::mt19937& generator)
{
    QPainterPath path;
    const int lines = 1 + pick(generator, 5);
    const double length = uniform(generator, 0.8, 4.0) * s;
    const double t = std::max(1.0, uniform(generator, 0.08, 0.14) * s);
    for (int i = 0; i < lines; ++i)
        path.addRect(0, i * s, length, t);
    // One fragment in three gets a bar line, from the top of the first line to the bottom of the
    // last.
    if (pick(generator, 3) == 0)
        path.addRect(uniform(generator, 0, length), 0, std::max(1.5, 0.15 * s), (lines - 1) * s + t);
    // Paths fill by the odd-even rule, so the crossings of bar line and staff lines would come out
    // white if the shapes were not merged.
    return path.simplified();
}

TextStyle anyStyle(std::mt19937& generator)
{
    // The three bits choose family, bold and italic independently: 5 is serif, not bold, italic.
    const int v = pick(generator, 8);
    return TextStyle{(v & 1) != 0, (v & 2) != 0, (v & 4) != 0};
}

// The symbol of a recipe, drawn at staff space s; pixels, y growing downwards.
QPainterPath symbol(const Recipe& recipe, double s, std::mt19937& generator)
{
    const QString& kind = recipe.kind;
    const QStringList& a = recipe.args;
    if (kind == QLatin1String("glyph"))
        return glyph(hex(a.value(0)), s);
    if (kind == QLatin1String("text")) {
        // The style is drawn even for a dynamic, which replaces it; skipping the draw would change
        // everything the seed gives afterwards.
        TextStyle style = anyStyle(generator);
        if (a.value(1) == QLatin1String("dynamic"))
            style = TextStyle{true, true, true};
        const double size =
            (a.value(1) == QLatin1String("dynamic") ? uniform(generator, 2.4, 3.2) : uniform(generator, 1.8, 2.6)) * s;
        return text(a.value(0), style, size);
    }
    if (kind == QLatin1String("note"))
        return note(a, s);
    if (kind == QLatin1String("timesig"))
        return timeSignature(a, s);
    if (kind == QLatin1String("digits"))
        return digits(a.value(0), s);
    if (kind == QLatin1String("flag")) {
        const bool up = a.value(1) == QLatin1String("up");
        // The flag gets a piece of stem along its left edge, as tall as the flag itself.
        const QPainterPath flag = glyph((up ? 0x46u : 0x54u) + static_cast<unsigned>(a.value(0).toInt() - 1), s);
        const QRectF r = flag.boundingRect();
        return flag.united(bar(r.left(), r.top(), std::max(1.5, 0.12 * s), r.height()));
    }
    if (kind == QLatin1String("stem")) {
        const double length = uniform(generator, 1.0, 3.0) * s;
        return bar(0, 0, std::max(1.5, uniform(generator, 0.1, 0.15) * s), length);
    }
    if (kind == QLatin1String("tie"))
        return tie(a.value(0) == QLatin1String("up"), s, generator);
    if (kind == QLatin1String("hairpin"))
        return hairpin(a.value(0) == QLatin1String("open"), s, generator);
    if (kind == QLatin1String("part")) {
        const QPainterPath g = glyph(hex(a.value(0)), s);
        // Halves the ink's box, so "upper" and its counterpart meet at the middle of the glyph and
        // not at the baseline.
        QRectF r = g.boundingRect();
        const bool upper = a.value(1) == QLatin1String("upper");
        r.setHeight(r.height() / 2);
        if (!upper)
            r.translate(0, r.height());
        QPainterPath clip;
        clip.addRect(r);
        return g.intersected(clip);
    }
    // Mirroring moves the glyph to negative x, which does no harm because RenderSample centres the
    // shape by its box.
    if (kind == QLatin1String("mirror"))
        return QTransform::fromScale(-1, 1).map(glyph(hex(a.value(0)), s));
    if (kind == QLatin1String("clip")) {
        const QPainterPath g = glyph(hex(a.value(0)), s);
        QRectF r = g.boundingRect();
        // Keeps the left share of the glyph: 0.6 leaves the left 60 percent of its width.
        r.setWidth(r.width() * a.value(1).toDouble());
        QPainterPath clip;
        clip.addRect(r);
        return g.intersected(clip);
    }
    if (kind == QLatin1String("speck"))
        return specks(s, generator);
    if (kind == QLatin1String("staff"))
        return staffFragment(s, generator);
    // "pool" rows do not get here, as ResolvePools replaces them with the rows they stand for.
    return QPainterPath();
}

// Staff lines behind a symbol: one through its middle, or its middle between two.
QPainterPath staffLines(const QString& context, const QRectF& r, double s, std::mt19937& generator)
{
    QString where = context;
    if (context == QLatin1String("staff")) {
        // "staff" chooses none, "line" or "space" with equal chance.
        const int v = pick(generator, 3);
        where = v == 0 ? QStringLiteral("-") : (v == 1 ? QStringLiteral("line") : QStringLiteral("space"));
    }
    QPainterPath path;
    if (where != QLatin1String("line") && where != QLatin1String("space"))
        return path;
    const double t = std::max(1.0, uniform(generator, 0.07, 0.13) * s);
    const double middle = r.center().y() + uniform(generator, -0.06, 0.06) * s;
    // With the middle at 100 and a space of 20, "line" gives five lines from 60 to 140, the third
    // through the middle. "space" gives six from 50 to 150, with the middle halfway between the
    // third and fourth.
    const double first = where == QLatin1String("line") ? middle - 2 * s : middle - 2.5 * s;
    const int count = where == QLatin1String("line") ? 5 : 6;
    for (int i = 0; i < count; ++i)
        path.addRect(r.left() - 3 * s, first + i * s - t / 2, r.width() + 6 * s, t);
    return path;
}

QImage paint(const QPainterPath& path, const QTransform& transform, QSize size)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(path);
    return image;
}

// Strokes one pixel thicker (darkest of a 2 x 2 neighbourhood) or thinner (lightest).
void changeStrokes(QImage& image, int change)
{
    if (change == 0)
        return;
    const QImage source = image;
    // The last row and column have no neighbour below or to the right and stay as they are. Ink
    // grows or shrinks at one side only: a black column at 5 becomes 4 and 5 when thickened, and
    // columns 5 and 6 become 5 alone when thinned.
    for (int y = 0; y + 1 < image.height(); ++y) {
        uchar* out = image.scanLine(y);
        const uchar* a = source.constScanLine(y);
        const uchar* b = source.constScanLine(y + 1);
        for (int x = 0; x + 1 < image.width(); ++x) {
            const uchar v[4] = {a[x], a[x + 1], b[x], b[x + 1]};
            out[x] = change > 0 ? *std::min_element(v, v + 4) : *std::max_element(v, v + 4);
        }
    }
}

void blur(QImage& image, double sigma)
{
    // So small a sigma would change nothing visible, and at 0 the middle weight would be 0 / 0.
    if (sigma < 0.05)
        return;
    double k[5];
    double total = 0;
    for (int i = -2; i <= 2; ++i)
        total += k[i + 2] = std::exp(-(i * i) / (2 * sigma * sigma));
    // Weights that add up to 1 keep white paper white. At a sigma of 0.8 they are about 0.02,
    // 0.23, 0.50, 0.23 and 0.02.
    for (double& v : k)
        v /= total;
    const int w = image.width();
    const int h = image.height();
    // The blur runs along the rows first and down the columns after. The result in between stays
    // in doubles, so rounding happens once.
    std::vector<double> row(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            // Past the edge the outermost pixel is repeated, so no dark or light rim appears.
            for (int i = -2; i <= 2; ++i)
                sum += k[i + 2] * image.constScanLine(y)[std::clamp(x + i, 0, w - 1)];
            row[static_cast<size_t>(y) * w + x] = sum;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            for (int i = -2; i <= 2; ++i)
                sum += k[i + 2] * row[static_cast<size_t>(std::clamp(y + i, 0, h - 1)) * w + x];
            image.scanLine(y)[x] = static_cast<uchar>(std::clamp(std::lround(sum), 0L, 255L));
        }
}

void noise(QImage& image, double sigma, std::mt19937& generator)
{
    std::normal_distribution<double> gauss(0.0, sigma);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            double v = line[x] + gauss(generator);
            // About one pixel in a hundred is replaced, half of them by black and half by white.
            const double u = share(generator);
            if (u < 0.005)
                v = 0;
            else if (u < 0.01)
                v = 255;
            // Without the clamp a bright pixel would wrap round to dark: 250 plus 20 would be
            // stored as 14.
            line[x] = static_cast<uchar>(std::clamp(std::lround(v), 0L, 255L));
        }
    }
}

kestrin::Image engineImage(const QImage& image)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(image.width()) * image.height());
    // QImage pads each line to a multiple of four bytes, so a line of 30 pixels takes 32. The rows
    // are copied one by one to leave the padding out.
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), image.width(),
                    bytes.begin() + static_cast<std::ptrdiff_t>(y) * image.width());
    return kestrin::Image(bytes.data(), image.width(), image.height(), kestrin::Image::Grayscale);
}

kestrin::Rect darkBounds(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    // With no dark pixel the whole image is the rectangle, so the result is not empty or inverted.
    if (right < 0)
        return kestrin::Rect{0, 0, image.width(), image.height()};
    // Both edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return kestrin::Rect{left, top, right - left + 1, bottom - top + 1};
}

const kestrin::nettable::Entry* entryOf(const QString& net)
{
    return kestrin::nettable::findNet(net.toStdString());
}

bool sameDrawing(const Recipe& a, const Recipe& b)
{
    // Net and output are left out on purpose, as the rows compared belong to different nets.
    return a.kind == b.kind && a.args == b.args && a.context == b.context;
}

} // namespace

bool LoadFaces(const QString& notationFace, const QString& liberationDir, QString* pError)
{
    g_notation = familyOf(notationFace);
    g_serif = familyOf(liberationDir + QStringLiteral("/LiberationSerif-Regular.ttf"));
    // These files add their styles to the family just loaded, so that setBold and setItalic in
    // text find real cuts. The family name is already known from the regular face.
    for (const char* style : {"Bold", "Italic", "BoldItalic"})
        familyOf(liberationDir + QStringLiteral("/LiberationSerif-%1.ttf").arg(QLatin1String(style)));
    g_sans = familyOf(liberationDir + QStringLiteral("/LiberationSans-Regular.ttf"));
    for (const char* style : {"Bold", "Italic", "BoldItalic"})
        familyOf(liberationDir + QStringLiteral("/LiberationSans-%1.ttf").arg(QLatin1String(style)));
    if (g_notation.isEmpty() || g_serif.isEmpty() || g_sans.isEmpty()) {
        if (pError)
            *pError = QStringLiteral("cannot load %1 or the Liberation faces in %2").arg(notationFace, liberationDir);
        return false;
    }
    return true;
}

bool RenderTable::Read(const QString& path, QString* pError)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (pError)
            *pError = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    m_rows.clear();
    QTextStream in(&file);
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Comments and empty lines count too, so the number in an error is the line in the file.
        ++number;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        const kestrin::nettable::Entry* entry = cells.size() == 5 ? entryOf(cells[0]) : nullptr;
        bool ok = false;
        // value gives an empty string for a missing cell, so a short row can be unpacked before it
        // is refused below. The arguments are split at spaces, so a single argument cannot contain
        // one.
        Recipe recipe{cells.value(0), cells.value(1).toInt(&ok), cells.value(2),
                      cells.value(3).split(QLatin1Char(' '), Qt::SkipEmptyParts), cells.value(4)};
        if (!entry || !ok || recipe.output < 0 || recipe.output >= entry->outputCount) {
            if (pError)
                *pError =
                    QStringLiteral("%1:%2: not a row of net, output, kind, arguments, context").arg(path).arg(number);
            return false;
        }
        m_rows.push_back(recipe);
    }
    // The pools come before the check that every output is drawn, since an output may have nothing
    // but a pool row. After that check RecipesOf is not empty for any output of the family, which
    // RenderSample relies on.
    ResolvePools();
    for (const auto& e : kestrin::nettable::kFamily) {
        const QString net = QLatin1String(e.fileName);
        for (int k = 0; k < e.outputCount; ++k)
            if (RecipesOf(net, k).empty()) {
                if (pError)
                    *pError = QStringLiteral("%1: no row draws output %2 of %3").arg(path).arg(k).arg(net);
                return false;
            }
    }
    return true;
}

// A "pool" row stands for every row of the nets it names, but for their rejects, the rows whose
// symbol type is one of this net's outputs and the drawings this net's outputs are made of.
void RenderTable::ResolvePools()
{
    // All direct rows are filed before any pool is resolved, so a pool sees the net's own drawings
    // wherever they stand in the table.
    m_byNet.clear();
    for (const Recipe& r : m_rows)
        if (r.kind != QLatin1String("pool"))
            m_byNet[r.net][r.output].push_back(r);
    for (const Recipe& r : m_rows) {
        if (r.kind != QLatin1String("pool"))
            continue;
        // Not null, because Read refuses rows whose net is unknown.
        const kestrin::nettable::Entry* self = entryOf(r.net);
        std::set<int> types(self->symbols, self->symbols + self->outputCount);
        types.erase(171);
        std::vector<Recipe>& into = m_byNet[r.net][r.output];
        for (const QString& source : r.args.value(0).split(QLatin1Char(','))) {
            const kestrin::nettable::Entry* from = entryOf(source);
            if (!from)
                continue;
            // Candidates come from the rows as read, not from the resolved lists, so one pool does
            // not take in what another has collected.
            for (const Recipe& candidate : m_rows) {
                if (candidate.net != source || candidate.kind == QLatin1String("pool")
                    || from->symbols[candidate.output] == 171 || types.count(from->symbols[candidate.output]))
                    continue;
                bool drawnHere = false;
                for (const auto& [output, recipes] : m_byNet[r.net])
                    if (self->symbols[output] != 171)
                        for (const Recipe& own : recipes)
                            drawnHere = drawnHere || sameDrawing(own, candidate);
                // The copy keeps its own net and output; drawing uses only its kind, arguments and
                // context.
                if (!drawnHere)
                    into.push_back(candidate);
            }
        }
    }
}

// The reference points into the table and holds until the next Read clears it.
const std::vector<Recipe>& RenderTable::RecipesOf(const QString& net, int output) const
{
    const auto n = m_byNet.find(net);
    if (n == m_byNet.end())
        return kNoRecipes;
    const auto o = n->second.find(output);
    return o == n->second.end() ? kNoRecipes : o->second;
}

bool RenderTable::HasNet(const QString& net) const
{
    return m_byNet.count(net) != 0;
}

Sample RenderSample(const RenderTable& table, const QString& net, int output, uint32_t seed, bool noisy)
{
    std::mt19937 generator(seed);
    const std::vector<Recipe>& recipes = table.RecipesOf(net, output);
    // Every recipe has the same chance, so each row a pool brought in weighs as much as a direct
    // one. The list must not be empty.
    const Recipe& recipe = recipes[static_cast<size_t>(pick(generator, static_cast<int>(recipes.size())))];

    const double s = uniform(generator, 14.0, 26.0);
    const QPainterPath shape = symbol(recipe, s, generator);
    const QPainterPath lines = staffLines(recipe.context, shape.boundingRect(), s, generator);

    const double scale = uniform(generator, 0.8, 1.2);
    const double angle = uniform(generator, -3.0, 3.0);
    const QRectF box = shape.boundingRect();
    QTransform turn;
    // Qt applies the last operation first: the ink's middle moves to the origin, then the shape
    // turns, then it is scaled. In another order it would turn about the font's origin and drift
    // off the page.
    turn.scale(scale, scale);
    turn.rotate(angle);
    turn.translate(-box.center().x(), -box.center().y());
    const QRectF turned = turn.mapRect(box);
    const double margin = std::max(8.0, s);
    // The page is sized from the box after turning, so a tilted symbol still has its margin on
    // every side.
    const QSize size(static_cast<int>(std::ceil(turned.width() + 2 * margin)),
                     static_cast<int>(std::ceil(turned.height() + 2 * margin)));
    QTransform transform = turn * QTransform::fromTranslate(size.width() / 2.0, size.height() / 2.0);

    QImage image = paint(shape, transform, size);
    // A quarter of the samples get thinner strokes. A third of the other three quarters, again a
    // quarter of all, get thicker ones, and half stay as they are.
    changeStrokes(image, pick(generator, 4) == 0 ? -1 : (pick(generator, 3) == 0 ? 1 : 0));
    // Measured before staff lines and noise are added, or the lines would stretch the rectangle
    // across the page and single dark pixels would widen it.
    const kestrin::Rect rect = darkBounds(image);
    if (!lines.isEmpty()) {
        // The same transform keeps the lines where staffLines put them around the symbol. Taking
        // the darker of the two pixels then lays them over it without wiping out ink.
        const QImage staff = paint(lines, transform, size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.scanLine(y)[x] = std::min(image.scanLine(y)[x], staff.constScanLine(y)[x]);
    }
    // The extra draws come last, so one seed gives the same symbol, size and angle with noise or
    // without.
    if (noisy) {
        blur(image, uniform(generator, 0.0, 0.8));
        noise(image, uniform(generator, 0.0, 20.0), generator);
    }
    return Sample{engineImage(image), rect};
}

kestrin::Image RenderTextLine(const QString& chars, bool serif, double pixels)
{
    // Drawn as text, not as a path: the face's hinting places the strokes as a printed page has them.
    QFont font(serif ? g_serif : g_sans);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setStyleStrategy(QFont::NoFontMerging);
    // The box is relative to the baseline's start, so its top is usually negative. With left 1,
    // top -20 and a margin of 24 the text starts at (23, 44), which puts the box's corner at (24,
    // 24).
    const QRect bounds = QFontMetrics(font).boundingRect(chars);
    const int margin = static_cast<int>(std::lround(pixels));
    QImage image(bounds.width() + 2 * margin, bounds.height() + 2 * margin, QImage::Format_Grayscale8);
    image.fill(255);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(margin - bounds.left(), margin - bounds.top(), chars);
    }
    return engineImage(image);
}

} // namespace vq::nettrain
