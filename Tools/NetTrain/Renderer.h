#pragma once
// Symbol images for the classifier nets, drawn from the faces the program draws scores with:
// every output of every net from the rows of the render table (Renders.tsv), in seeded
// variations of size, scale, rotation, stroke, blur and noise. The trainer learns from them and
// the tests measure the trained nets on them with other seeds.

#include "Recognition/Image.h"
#include "Recognition/Rect.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <vector>

namespace vq::nettrain {

// One way to draw an output of a net: a row of the render table.
struct Recipe
{
    QString net;
    int output = 0;
    QString kind;
    QStringList args;
    // "-", or "line" / "space" (a staff line through the symbol's middle or its middle between
    // two lines), or "staff" (either, or none).
    QString context;
};

// The faces the symbols are drawn in; false with a reason when one does not load.
bool LoadFaces(const QString& notationFace, const QString& liberationDir, QString* pError);

class RenderTable
{
public:
    // False with a reason (file and line) when the table cannot be read or a row is malformed.
    bool Read(const QString& path, QString* pError);
    // The rows of one net's output, the pools resolved.
    const std::vector<Recipe>& RecipesOf(const QString& net, int output) const;
    bool HasNet(const QString& net) const;

private:
    void ResolvePools();

    std::vector<Recipe> m_rows;
    std::map<QString, std::map<int, std::vector<Recipe>>> m_byNet;
};

struct Sample
{
    kestrin::Image page;
    kestrin::Rect rect;
};

// Draws one sample of a net's output; the same seed gives the same pixels. Noisy samples add
// blur, Gaussian noise and salt and pepper to the clean variation.
Sample RenderSample(const RenderTable& table, const QString& net, int output, uint32_t seed, bool noisy);

// A line of text in upright Liberation Serif or Sans at the pixel size, drawn as text (hinted, as
// a page is printed), black on white, with a margin of the size all round (LoadFaces first).
kestrin::Image RenderTextLine(const QString& text, bool serif, double pixels);

} // namespace vq::nettrain
