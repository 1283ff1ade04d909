#pragma once
// The system's file-open, file-save and folder choosers: Qt's own file dialogs over one table of
// file-type filters chosen by bit flags. A test installs a responder that answers in place of
// the dialogs.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace vq {

class VQQtFileDialog
{
public:
    // The filter bits, in the table's order of the filter list.
    enum Filter : uint32_t
    {
        kMidi = 0x4,
        kGuitarChordLibrary = 0x40,
        kCustomInstrument = 0x80,
        kTiffUncompressed = 0x400,
        kTiffPackbits = 0x800,
        kTiffCcittG4 = 0x1000,
        kTiff = 0x2000,
        kBitmap = 0x4000,
        kAiff = 0x10000,
        kMp3 = 0x20000,
        kPdf = 0x40000,
        kSoundfont = 0x80000,
        kAllFiles = 0x1,
    };

    // What a chooser would be asked, and what the user gave.
    struct Request
    {
        enum Kind
        {
            kSave,
            kOpen,
            kOpenMany,
            kOpenDir,
        };
        Kind kind;
        QString caption;
        QString startPath;
        QString filters;
        QString selectedFilter;
    };
    struct Answer
    {
        QStringList paths; // empty when cancelled
        QString selectedFilter;
    };
    using Responder = std::function<Answer(const Request&)>;

    // The path to save to; empty when cancelled. *pSelectedFilter gets the bit of the filter
    // chosen, or kAllFiles when it matches none.
    static QString SaveAs(uint32_t nFilters, uint32_t nSelectedFilters, const QString& strStartPath,
                          uint32_t* pSelectedFilter = nullptr);
    static QString Open(uint32_t nFilters, uint32_t nSelectedFilters, const QString& strStartPath);
    static QStringList OpenMany(uint32_t nFilters, uint32_t nSelectedFilters, const QString& strStartPath);
    static QString OpenDir(const QString& strCaption, const QString& strStartPath);

    // The descriptions of the table entries whose bits are set, in table order, joined by ";;".
    static QString FilterList(uint32_t nFilters);

    // Installs a responder (an empty one shows the real dialogs again); returns the previous one.
    static Responder SetResponder(Responder responder);

    // The window a chooser, form or message box opened now stands over: the active window while
    // it shows, else the nearest shown window it stands over. A dialog that has just ended is
    // still the active window, hidden, until the window system says otherwise, and its widget
    // goes in the next event loop, the new window's own, taking its children with it: the new
    // window, owned by its caller, must not be one of them.
    static QWidget* PromptParent();

private:
    static Answer Ask(const Request& request);
};

} // namespace vq
