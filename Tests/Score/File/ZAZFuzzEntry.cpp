#include "Score/File/ZAZFuzzEntry.h"

#include "MIDI/Convert/Score2Midi.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/GDI/DC.h"
#include "Score/Drawing/ScoreDC.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Selection/Clipboard.h"
#include "Score/Page/LineDrawState.h"
#include "Score/Page/RecogRect.h"
#include "Score/Page/ZAZPage.h"
#include "Score/Time/PlaybackOrder.h"
#include "Support/MirrorFileCheck.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"
#include "Support/ZAZStreamBuilder.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstring>
#include <vector>

namespace vq::test {

namespace {

// Small pages: a damaged score's page still fits the image in a few hundred pixels.
constexpr double kFuzzDrawZoom = 0.25;

// A stream that loads is written back; that stream must load and write to the same bytes.
bool ReloadIsStable(const Bytes& input)
{
    const std::optional<Bytes> first = ReloadScoreStream(input);
    if (!first)
        return true;
    const std::optional<Bytes> second = ReloadScoreStream(*first);
    return second && *second == *first;
}

// The score a stream opens as, through the whole load (records, parts, connection, finishing,
// renumbering), saves to bytes that open again and save the same.
bool ScoreReloadIsStable(const Bytes& input)
{
    const ScopedQuietScoreLoad quiet;
    const LoadedScore first = LoadScore(input);
    if (!first.bLoaded)
        return true;
    // The load laid out the pages; every line builds its rectangles as a view would.
    for (CZAZPage* pPage : first.score->GetPages())
        pPage->CreateRectangles();
    // Every page draws, with both controller lanes, into a context that draws nothing.
    {
        CScoreDC dc;
        CLineDrawState state;
        state.bVelocityLane = state.bTempoLane = true;
        for (CZAZPage* pPage : first.score->GetPages()) {
            pPage->CalculateSelf(dc);
            pPage->Draw(dc, &state, nullptr);
        }
    }
    // The first page also draws through the real context into a small image, so that damaged
    // values reach the drawers themselves.
    if (!first.score->GetPages().empty()) {
        QImage image(240, 320, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        CDC device(nullptr, new QPainter(&image), nullptr);
        CScoreDC dc(&first.score->GetTextStyles());
        dc.SetZoom(kFuzzDrawZoom);
        dc.BeginCalculations(CScoreDC::kOnePage);
        for (CZAZPage* pPage : first.score->GetPages())
            pPage->CalculateSelf(dc);
        dc.FinishCalculations();
        CLineDrawState state;
        state.bVelocityLane = state.bTempoLane = true;
        dc.BeginPainting(&device, false, false);
        first.score->GetPages().front()->Draw(dc, &state, nullptr);
        dc.EndPainting();
    }
    // Every score that loads converts to a MIDI mirror, which writes a file that reads back.
    if (!MirrorWritesAFileThatReadsBack(*first.document, *first.score))
        return false;
    const std::optional<Bytes> once = first.Save();
    if (!once)
        return true;
    // The load learns the order of the records without writing their contents.
    if (!OrderOnlySaveListsTheWrittenRecords(*first.score, *once))
        return false;
    const LoadedScore second = LoadScore(*once);
    if (!second.bLoaded)
        return false;
    const std::optional<Bytes> twice = second.Save();
    if (!twice)
        return false;
    // One save reaches a fixed point: what it wrote opens and saves to the same bytes.
    return *twice == *once;
}

// The structure editor's road over a damaged score: the first part's first staff, copied whole
// with its multi-measure rests expanded, is pasted as a complete copy into a new part. The score
// keeps a sound grid and saves to bytes that reload to a fixed point.
bool StaffPasteIsSound(const Bytes& input)
{
    const ScopedQuietScoreLoad quiet;
    const LoadedScore loaded = LoadScore(input);
    if (!loaded.bLoaded || loaded.score->GetParts().empty())
        return true;
    CScore& score = *loaded.score;
    CPart* pSource = score.GetParts().front();
    pSource->ToCopy(true);
    CClipboard clipboard;
    clipboard.CopyOneStaff(pSource, false, 0);
    clipboard.ConvertMultiRestsToMeasures();
    auto* pPart = new CPart(score.GetIDGen()->GetNewID());
    pPart->CreatePart(&score);
    score.AddPart(pPart);
    ClipboardData options;
    options.complete = true;
    options.keepSystemWidths = true;
    clipboard.Paste(pPart->GetSystemManager()->GetStaffRef(0), nullptr, &options, 0);
    if (pPart->GetSystemManager()->CheckGrid() != CSystemManager::GridError::None)
        return false;
    const std::optional<Bytes> once = loaded.Save();
    if (!once)
        return true;
    const LoadedScore again = LoadScore(*once);
    if (!again.bLoaded)
        return false;
    const std::optional<Bytes> twice = again.Save();
    return twice && LoadScore(*twice).Save() == twice;
}

// Each field's kind is taken from the byte before it, so inputs reach every reader in any order.
// The version varies with the input's size, across the gates of the encoding and hidden bytes.
bool FieldsStayInsideTheStream(const Bytes& input)
{
    auto loader = MakeLoader(input, CZAZLoader::kFirstVersion + static_cast<int>(input.size() % 75));
    while (!loader->HasFailed() && loader->GetBytesLeft() > 0) {
        uint8_t kind = 0;
        loader->GetNumber(kind);
        switch (kind % 10) {
        case 0: {
            uint16_t v;
            loader->GetNumber(v);
            break;
        }
        case 1: {
            uint32_t v;
            loader->GetNumber(v);
            break;
        }
        case 2: {
            uint64_t v;
            loader->GetNumber(v);
            break;
        }
        case 3:
            loader->GetString(CEncodingConversion::kUtf8);
            break;
        case 4:
            loader->GetStringMFC(CEncodingConversion::kLatin1);
            break;
        case 5: {
            char field[17];
            const size_t size = static_cast<size_t>(kind >> 4) + 1;
            std::memset(field, 'x', sizeof field);
            loader->GetString(field, size, (kind & 0x10) ? CEncodingConversion::kLatin1 : CEncodingConversion::kUtf8);
            if (!std::memchr(field, 0, size) || field[size] != 'x')
                return false;
            break;
        }
        case 6: {
            std::vector<uint32_t> ids;
            loader->LoadIDList(ids);
            break;
        }
        case 7:
            loader->GetBuffer();
            break;
        case 8: {
            uint8_t dest[16];
            loader->GetBuffer(dest, sizeof dest);
            break;
        }
        default: {
            CRecogRect rect;
            rect.Load(*loader);
            break;
        }
        }
        if (loader->GetPosition() > loader->GetLength())
            return false;
    }
    return true;
}

// Repeat counts, ending numbers and jump symbols come from the file: the order of a loaded part
// stays within 32 passes of every section.
bool PlaybackOrderIsBounded(const Bytes& input)
{
    const std::unique_ptr<LoadedGrid> grid = LoadGrid(input);
    if (!grid->IsValid() || !grid->manager)
        return true;
    CPlaybackOrder order;
    CPlaybackOrderGenerator(grid->manager.get()).Generate(order);
    // Far above what 32 passes and jumps followed once each allow, far below an endless walk.
    const size_t systems = grid->manager->GetNumOfSystems();
    return static_cast<size_t>(order.GetCount())
           <= systems * CMeasurePlayData::kMaxPasses * CMeasurePlayData::kMaxPasses;
}

} // namespace

bool FuzzZAZStream(const uint8_t* pData, size_t nSize)
{
    const Bytes input(pData, pData + nSize);
    return ReloadIsStable(input) && ScoreReloadIsStable(input) && FieldsStayInsideTheStream(input)
           && PlaybackOrderIsBounded(input) && StaffPasteIsSound(input);
}

} // namespace vq::test
