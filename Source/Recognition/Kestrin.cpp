/*
 * Holds the source page and the nets, and answers questions about a rectangle from the first
 * source image only. Single classifications all end in classify, which passes the rectangle to the
 * net its caller names. Text goes a longer way: the scanner splits the clipped area into objects,
 * then the recognizer reads them with m_allNet and appends to the caller's list. Nets are loaded
 * by the constructors or by loadNets and outlast a change of page. Without the net or the image it
 * needs, an operation gives an empty answer and no error.
 */
#include "Recognition/Kestrin.h"

#include "Recognition/Image.h"
#include "Recognition/TextSymbolRecognizer.h"
#include "Recognition/VerScanner.h"

#include <algorithm>

namespace kestrin {

// The member order of the nets is the order the engine front holds them in.
#define KESTRIN_NETS(load, lazy)                                                                                       \
    m_allNet(lazy), m_dotNet(load), m_flagNet(load), m_musicalSymbolsNet(load), m_noteheadsNet(lazy),                  \
        m_netDigits(lazy), m_timeSignNumbersNet(load), m_trillNet(load), m_restsNet(load),                             \
        m_semicircleTimeSignNet(load), m_shortTieNet(load), m_simileMarkNet(load), m_singleDigitsNet(load),            \
        m_solidNoteheadsNet(load), m_stemMiddlesNet(load), m_stemNotesLinesNet(load), m_stemNotesSpacesNet(load),      \
        m_pedalsNet(load), m_wholeNotesOnLineNet(load), m_wholeNotesOnSpaceNet(load), m_wholeNotesNet(load)

// Classifications give the zero result until loadNets has run and setSourceImage has supplied a
// page.
Kestrin::Kestrin() : KESTRIN_NETS(false, false) {}

Kestrin::Kestrin(const std::shared_ptr<Image>& image, ProgressReporter* reporter)
    : m_progressReporter(reporter), KESTRIN_NETS(true, true)
{
    m_sourceImages.push_back(image);
}

// Until loadNets has run, recognizeTextSymbols appends nothing, and recognizeTextSymbol,
// recognizeNotehead and recognizeDigit give the zero result.
Kestrin::Kestrin(const std::vector<std::shared_ptr<Image>>& images, ProgressReporter* reporter)
    : m_sourceImages(images), m_progressReporter(reporter), KESTRIN_NETS(true, false)
{}

#undef KESTRIN_NETS

Kestrin::~Kestrin() = default;

// Follows the order of the table, which differs from the member order. Nets already loaded are
// skipped, so a call repeated after a failure resumes at the net that threw.
void Kestrin::loadNets()
{
    LearnedNet* const order[] = {
        &m_allNet,
        &m_musicalSymbolsNet,
        &m_noteheadsNet,
        &m_dotNet,
        &m_netDigits,
        &m_timeSignNumbersNet,
        &m_flagNet,
        &m_trillNet,
        &m_restsNet,
        &m_shortTieNet,
        &m_simileMarkNet,
        &m_singleDigitsNet,
        &m_solidNoteheadsNet,
        &m_stemMiddlesNet,
        &m_stemNotesLinesNet,
        &m_stemNotesSpacesNet,
        &m_pedalsNet,
        &m_semicircleTimeSignNet,
        &m_wholeNotesOnLineNet,
        &m_wholeNotesOnSpaceNet,
        &m_wholeNotesNet,
    };
    for (LearnedNet* net : order)
        if (!net->isLoaded())
            net->load();
}

// The nets stay loaded, so the next page needs no loading.
void Kestrin::clear()
{
    m_sourceImages.clear();
    m_progressReporter = nullptr;
}

void Kestrin::setSourceImage(const std::shared_ptr<Image>& image)
{
    // Cleared first so that the new image becomes the front one, which the operations read.
    clear();
    m_sourceImages.push_back(image);
}

namespace {

// The part of the rectangle inside the image; empty when they do not meet.
Rect clippedTo(const Image& image, const Rect& rect)
{
    // The sums are 64-bit, since rect.x + rect.width may exceed an int. In an image 100 wide, x =
    // -10 and width = 30 give x0 = 0, x1 = 20 and a width of 20.
    const long long x0 = std::max(0LL, static_cast<long long>(rect.x));
    const long long y0 = std::max(0LL, static_cast<long long>(rect.y));
    const long long x1 =
        std::min(static_cast<long long>(image.getWidth()), static_cast<long long>(rect.x) + rect.width);
    const long long y1 =
        std::min(static_cast<long long>(image.getHeight()), static_cast<long long>(rect.y) + rect.height);
    // Also catches a negative width or height, so callers need not test for one.
    if (x1 <= x0 || y1 <= y0)
        return Rect{};
    return Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

} // namespace

int Kestrin::countBlackPixels(const Rect& rect) const
{
    if (m_sourceImages.empty() || !m_sourceImages.front() || m_sourceImages.front()->isNull())
        return 0;
    const Image& image = *m_sourceImages.front();
    // Clipped to the image: a rectangle reaching outside it counts what lies inside.
    const Rect area = clippedTo(image, rect);
    const unsigned char* bits = image.constBits();
    int count = 0;
    // An empty area runs no iteration and gives 0. The 64-bit y keeps the index into the plane
    // from overflowing an int.
    for (long long y = area.y; y < static_cast<long long>(area.y) + area.height; ++y)
        for (long long x = area.x; x < static_cast<long long>(area.x) + area.width; ++x)
            count += bits[y * image.getWidth() + x] < 171 ? 1 : 0;
    return count;
}

void Kestrin::recognizeTextSymbols(const Rect& rect, std::vector<std::shared_ptr<ComplexSymbolData>>& output,
                                   unsigned candidateCount) const
{
    if (!m_allNet.isLoaded() || m_sourceImages.empty() || !m_sourceImages.front() || m_sourceImages.front()->isNull())
        return;
    const std::shared_ptr<Image>& image = m_sourceImages.front();
    // The scanner sizes its columns from the area, so it never gets more than the image; an
    // empty area would make it scan the whole page.
    const Rect area = clippedTo(*image, rect);
    if (area.width <= 0 || area.height <= 0)
        return;
    VerScanner scanner(image, area);
    // The scan has to run before its objects are taken. They stay in this scope until the
    // recognizer, which works on them, has finished.
    scanner.run();
    const std::unique_ptr<VerScanner::Objects> objects = scanner.takeObjects();
    if (!objects)
        return;
    TextSymbolRecognizer recognizer(image, area, m_allNet, *objects, output, candidateCount, m_progressReporter);
    recognizer.run();
}

// The result starts out as the zero result and stays so unless both net and image are there;
// forward then sets rectangle, type and confidence.
SymbolData Kestrin::classify(const LearnedNet& net, const Rect& rect) const
{
    SymbolData data;
    // Without a source image there is nothing to classify: the zero result, as for a net not loaded.
    if (net.isLoaded() && !m_sourceImages.empty() && m_sourceImages.front())
        net.forward(*m_sourceImages.front(), rect, data);
    return data;
}

// The pointer is never null: a missing net or image shows as the zero result inside it. The
// rectangle is taken as one symbol, without the scanning of recognizeTextSymbols.
std::shared_ptr<SymbolData> Kestrin::recognizeTextSymbol(const Rect& rect) const
{
    return std::make_shared<SymbolData>(classify(m_allNet, rect));
}

std::shared_ptr<SymbolData> Kestrin::recognizeSymbol(const Rect& rect) const
{
    return std::make_shared<SymbolData>(classify(m_musicalSymbolsNet, rect));
}

// Uses m_netDigits, which may still wait for loadNets, whereas recognizeSingleDigit uses
// m_singleDigitsNet, which both image constructors load.
std::shared_ptr<SymbolData> Kestrin::recognizeDigit(const Rect& rect) const
{
    return std::make_shared<SymbolData>(classify(m_netDigits, rect));
}

// Each use defines one member function that hands its net to classify; a new one also needs a
// declaration with this signature in the class.
#define KESTRIN_CLASSIFICATION(Operation, net)                                                                         \
    SymbolData Kestrin::Operation(const Rect& rect) const                                                              \
    {                                                                                                                  \
        return classify(net, rect);                                                                                    \
    }

KESTRIN_CLASSIFICATION(recognizeTimeSignNumber, m_timeSignNumbersNet)
KESTRIN_CLASSIFICATION(recognizeFlag, m_flagNet)
KESTRIN_CLASSIFICATION(recognizeTrill, m_trillNet)
KESTRIN_CLASSIFICATION(recognizeNotehead, m_noteheadsNet)
KESTRIN_CLASSIFICATION(recognizeRest, m_restsNet)
KESTRIN_CLASSIFICATION(recognizeShortTie, m_shortTieNet)
KESTRIN_CLASSIFICATION(recognizeSimileMark, m_simileMarkNet)
KESTRIN_CLASSIFICATION(recognizeSingleDigit, m_singleDigitsNet)
KESTRIN_CLASSIFICATION(recognizeSolidNotehead, m_solidNoteheadsNet)
KESTRIN_CLASSIFICATION(recognizeStemMiddle, m_stemMiddlesNet)
KESTRIN_CLASSIFICATION(recognizeDot, m_dotNet)
KESTRIN_CLASSIFICATION(recognizePedal, m_pedalsNet)
KESTRIN_CLASSIFICATION(recognizeStemNoteOnLine, m_stemNotesLinesNet)
KESTRIN_CLASSIFICATION(recognizeStemNoteOnSpace, m_stemNotesSpacesNet)
KESTRIN_CLASSIFICATION(recognizeWholeNoteOnLine, m_wholeNotesOnLineNet)
KESTRIN_CLASSIFICATION(recognizeWholeNoteOnSpace, m_wholeNotesOnSpaceNet)
KESTRIN_CLASSIFICATION(recognizeWholeNote, m_wholeNotesNet)
KESTRIN_CLASSIFICATION(recognizeSemicircleTimeSign, m_semicircleTimeSignNet)

#undef KESTRIN_CLASSIFICATION

} // namespace kestrin
