/*
 * Asks the user for files or a folder through Qt's ready-made choosers. SaveAs, Open, OpenMany and
 * OpenDir each pack a Request for Ask, which passes it to an installed responder or, without one,
 * opens the chooser for its kind. Callers name filters by bits, Qt by text; one table translates
 * both ways. The table and the responder are shared by all calls, and no lock guards the
 * responder.
 */
#include "Mac/MacMFC/Dialog/VQQtFileDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

namespace vq {

namespace {

struct FilterEntry
{
    uint32_t nBit;
    QString description;
};

// Built on the first call and kept, so translators must be installed before then; a later change
// of language does not reach it. Its order is the order of the filters in the chooser.
const std::vector<FilterEntry>& FilterTable()
{
    static const std::vector<FilterEntry> table = [] {
        const auto tr = [](const char* pszText) { return QCoreApplication::translate("VQQtFileDialog", pszText); };
        return std::vector<FilterEntry>{
            {VQQtFileDialog::kMidi, tr("MIDI Files (*.rmi *.mid)")},
            {VQQtFileDialog::kGuitarChordLibrary, tr("Guitar Chord Library (*.gcl *.GCL)")},
            {VQQtFileDialog::kCustomInstrument, tr("Custom Instrument Files (*.cif *.CIF)")},
            {VQQtFileDialog::kTiffUncompressed, tr("Tiff Uncompressed (*.tif *.tiff)")},
            {VQQtFileDialog::kTiffPackbits, tr("Tiff Packbits (*.tif *.tiff)")},
            {VQQtFileDialog::kTiffCcittG4, tr("Tiff CCITT G4 (*.tif *.tiff)")},
            {VQQtFileDialog::kTiff, tr("Tiff files (*.tif *.tiff)")},
            {VQQtFileDialog::kBitmap, tr("Bitmap (*.bmp)")},
            {VQQtFileDialog::kAiff, tr("Audio Interchange File Format (*.aiff)")},
            {VQQtFileDialog::kMp3, tr("MPEG Audio Layer 3 (*.mp3)")},
            {VQQtFileDialog::kPdf, tr("Portable Document Format (*.pdf)")},
            {VQQtFileDialog::kSoundfont, tr("Soundfont (*.sf2)")},
            {VQQtFileDialog::kAllFiles, tr("All Files (*.*, *)")},
        };
    }();
    return table;
}

// Starts out empty, which means that the real choosers are used.
VQQtFileDialog::Responder& CurrentResponder()
{
    static VQQtFileDialog::Responder responder;
    return responder;
}

QString Translate(const char* pszText)
{
    return QCoreApplication::translate("VQQtFileDialog", pszText);
}

} // namespace

QString VQQtFileDialog::FilterList(uint32_t nFilters)
{
    // Bits without an entry are skipped and a mask of 0 gives an empty list. Untranslated, kMidi |
    // kPdf gives "MIDI Files (*.rmi *.mid);;Portable Document Format (*.pdf)", with the separator
    // Qt expects.
    QStringList parts;
    for (const FilterEntry& entry : FilterTable())
        if ((nFilters & entry.nBit) != 0)
            parts.append(entry.description);
    return parts.join(QStringLiteral(";;"));
}

VQQtFileDialog::Responder VQQtFileDialog::SetResponder(Responder responder)
{
    // Answers the previous responder so that the caller can put it back; an empty one brings the
    // choosers back.
    return std::exchange(CurrentResponder(), std::move(responder));
}

QWidget* VQQtFileDialog::PromptParent()
{
    // Climbs from the active window to the nearest visible one, since a hidden window is no use as
    // a parent. Null, when there is none, opens the chooser without a parent.
    QWidget* pWindow = QApplication::activeWindow();
    while (pWindow != nullptr && !pWindow->isVisible())
        pWindow = pWindow->parentWidget() != nullptr ? pWindow->parentWidget()->window() : nullptr;
    return pWindow;
}

namespace {

// A start folder that is not there (a documents folder never made) would open the folder above
// with its name typed as the file to choose: the choosers start in the nearest folder that is.
QString ExistingStartFolder(const QString& strStartPath)
{
    if (strStartPath.isEmpty())
        return strStartPath;
    QString strFolder = QDir::cleanPath(strStartPath);
    // With only /a present, /a/Docs/New is tried, then /a/Docs, then /a, which is the answer. The
    // path of an existing file ends up as its folder. A path that is its own parent ends the climb
    // with an empty answer.
    while (!QFileInfo(strFolder).isDir()) {
        const QString strParent = QFileInfo(strFolder).path();
        if (strParent == strFolder)
            return QString();
        strFolder = strParent;
    }
    return strFolder;
}

} // namespace

VQQtFileDialog::Answer VQQtFileDialog::Ask(const Request& given)
{
    // The responder gets the request as the caller made it, before the start folder is adjusted.
    if (CurrentResponder())
        return CurrentResponder()(given);
    Request request = given;
    // Saving is left out because its start path may end in a proposed file name that does not
    // exist yet; the climb would drop that name.
    if (request.kind != Request::kSave)
        request.startPath = ExistingStartFolder(request.startPath);
    QWidget* pParent = PromptParent();
    Answer answer;
    // Works both ways: Qt preselects this filter and writes the user's choice back through the
    // pointer.
    answer.selectedFilter = request.selectedFilter;
    switch (request.kind) {
    case Request::kSave:
        answer.paths.append(QFileDialog::getSaveFileName(pParent, request.caption, request.startPath, request.filters,
                                                         &answer.selectedFilter));
        break;
    case Request::kOpen:
        answer.paths.append(QFileDialog::getOpenFileName(pParent, request.caption, request.startPath, request.filters,
                                                         &answer.selectedFilter));
        break;
    case Request::kOpenMany:
        answer.paths = QFileDialog::getOpenFileNames(pParent, request.caption, request.startPath, request.filters,
                                                     &answer.selectedFilter);
        break;
    case Request::kOpenDir:
        answer.paths.append(
            QFileDialog::getExistingDirectory(pParent, request.caption, request.startPath, QFileDialog::ShowDirsOnly));
        break;
    }
    // A cancelled chooser gives a null string, which would otherwise count as one path. Empty
    // strings compare equal to it and go too, so cancelling leaves an empty list.
    answer.paths.removeAll(QString());
    return answer;
}

QString VQQtFileDialog::SaveAs(uint32_t nFilters, uint32_t nSelectedFilters, const QString& strStartPath,
                               uint32_t* pSelectedFilter)
{
    // nSelectedFilters should hold a single bit: the joined text of two matches no entry in the
    // table.
    const Answer answer =
        Ask({Request::kSave, Translate("Save as"), strStartPath, FilterList(nFilters), FilterList(nSelectedFilters)});
    if (pSelectedFilter != nullptr) {
        *pSelectedFilter = kAllFiles;
        // Finds the bit by comparing the whole translated description, so the text must be exactly
        // the table's; with no match kAllFiles stays.
        for (const FilterEntry& entry : FilterTable()) {
            if (entry.description == answer.selectedFilter) {
                *pSelectedFilter = entry.nBit;
                break;
            }
        }
    }
    // Gives a null string for an empty list, so a cancelled chooser needs no extra check here.
    return answer.paths.value(0);
}

QString VQQtFileDialog::Open(uint32_t nFilters, uint32_t nSelectedFilters, const QString& strStartPath)
{
    return Ask({Request::kOpen, Translate("Open"), strStartPath, FilterList(nFilters), FilterList(nSelectedFilters)})
        .paths.value(0);
}

QStringList VQQtFileDialog::OpenMany(uint32_t nFilters, uint32_t nSelectedFilters, const QString& strStartPath)
{
    return Ask({Request::kOpenMany, Translate("Select one or more files to open"), strStartPath, FilterList(nFilters),
                FilterList(nSelectedFilters)})
        .paths;
}

QString VQQtFileDialog::OpenDir(const QString& strCaption, const QString& strStartPath)
{
    // The folder chooser takes no filters, so both filter texts stay empty.
    return Ask({Request::kOpenDir, strCaption, strStartPath, QString(), QString()}).paths.value(0);
}

} // namespace vq
