#pragma once
// The entry object of the symbol recognition engine: the source page, the 21 classifier nets it
// owns, and one classification a kind of symbol. The caller has found a symbol candidate on the
// page; the engine answers the best type of the net for it, reject included, with the net's
// confidence, and leaves the decision to the caller.

#include "Recognition/Nets/ComplexSymbolData.h"
#include "Recognition/Nets/NetFamily.h"
#include "Recognition/Rect.h"
#include "Recognition/SymbolData.h"

#include <memory>
#include <vector>

namespace kestrin {

class Image;
class ProgressReporter;

class Kestrin
{
public:
    // No image, no reporter, no net loaded.
    Kestrin();
    // All 21 nets loaded; a load failure propagates (FileReadException).
    Kestrin(const std::shared_ptr<Image>& image, ProgressReporter* reporter);
    // All nets loaded but AllNet, NoteheadsNet and NetDigits, which wait for loadNets.
    Kestrin(const std::vector<std::shared_ptr<Image>>& images, ProgressReporter* reporter);
    virtual ~Kestrin();
    Kestrin(const Kestrin&) = delete;
    Kestrin& operator=(const Kestrin&) = delete;

    // Loads every net not loaded yet; a failure propagates and leaves the later ones unloaded.
    void loadNets();
    // Releases the source images and forgets the reporter.
    void clear();
    // The image becomes the only source image; the reporter is forgotten.
    void setSourceImage(const std::shared_ptr<Image>& image);
    // Pixels of the first source image in the rectangle darker than 171, in its first channel
    // plane; the rectangle is clipped to the image, and nothing is counted without one.
    int countBlackPixels(const Rect& rect) const;

    // Finds, reads and orders the text symbols inside the rectangle and appends them, each with
    // the candidate count of readings (brought into 1 ... 93). Nothing without AllNet loaded or
    // without a source image; the rectangle is clipped to the first source image first.
    void recognizeTextSymbols(const Rect& rect, std::vector<std::shared_ptr<ComplexSymbolData>>& output,
                              unsigned candidateCount) const;

    // Each classifies the rectangle of the first source image with its net. A net that is not
    // loaded, or no source image, gives the zero result (empty rectangle, type none, 0).
    std::shared_ptr<SymbolData> recognizeTextSymbol(const Rect& rect) const;
    std::shared_ptr<SymbolData> recognizeSymbol(const Rect& rect) const;
    std::shared_ptr<SymbolData> recognizeDigit(const Rect& rect) const;
    SymbolData recognizeTimeSignNumber(const Rect& rect) const;
    SymbolData recognizeFlag(const Rect& rect) const;
    SymbolData recognizeTrill(const Rect& rect) const;
    SymbolData recognizeNotehead(const Rect& rect) const;
    SymbolData recognizeRest(const Rect& rect) const;
    SymbolData recognizeShortTie(const Rect& rect) const;
    SymbolData recognizeSimileMark(const Rect& rect) const;
    SymbolData recognizeSingleDigit(const Rect& rect) const;
    SymbolData recognizeSolidNotehead(const Rect& rect) const;
    SymbolData recognizeStemMiddle(const Rect& rect) const;
    SymbolData recognizeDot(const Rect& rect) const;
    SymbolData recognizePedal(const Rect& rect) const;
    SymbolData recognizeStemNoteOnLine(const Rect& rect) const;
    SymbolData recognizeStemNoteOnSpace(const Rect& rect) const;
    SymbolData recognizeWholeNoteOnLine(const Rect& rect) const;
    SymbolData recognizeWholeNoteOnSpace(const Rect& rect) const;
    SymbolData recognizeWholeNote(const Rect& rect) const;
    SymbolData recognizeSemicircleTimeSign(const Rect& rect) const;

    ProgressReporter* getProgressReporter() const { return m_progressReporter; }
    const std::vector<std::shared_ptr<Image>>& getSourceImages() const { return m_sourceImages; }

private:
    SymbolData classify(const LearnedNet& net, const Rect& rect) const;

    std::vector<std::shared_ptr<Image>> m_sourceImages;
    ProgressReporter* m_progressReporter = nullptr;
    AllNet m_allNet;
    DotNet m_dotNet;
    FlagNet m_flagNet;
    MusicalSymbolsNet m_musicalSymbolsNet;
    NoteheadsNet m_noteheadsNet;
    NetDigits m_netDigits;
    TimeSignNumbersNet m_timeSignNumbersNet;
    TrillNet m_trillNet;
    RestsNet m_restsNet;
    SemicircleTimeSignNet m_semicircleTimeSignNet;
    ShortTieNet m_shortTieNet;
    SimileMarkNet m_simileMarkNet;
    SingleDigitsNet m_singleDigitsNet;
    SolidNoteheadsNet m_solidNoteheadsNet;
    StemMiddlesNet m_stemMiddlesNet;
    StemNotesLinesNet m_stemNotesLinesNet;
    StemNotesSpacesNet m_stemNotesSpacesNet;
    PedalsNet m_pedalsNet;
    WholeNotesOnLineNet m_wholeNotesOnLineNet;
    WholeNotesOnSpaceNet m_wholeNotesOnSpaceNet;
    WholeNotesNet m_wholeNotesNet;
};

} // namespace kestrin
