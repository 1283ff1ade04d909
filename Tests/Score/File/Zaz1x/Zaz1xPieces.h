/*
 * Builds 1.x files from sample records and turns what the reader makes of them into text that
 * tests can compare. Sample fills single records, EveryTagBlock and MakePiece arrange them in
 * blocks and pages, and Write makes the bytes. ImportBytes reads such bytes through the importer
 * into an Imported, while a RecordingVisitor writes a line for each part, page, line, block and
 * record it is handed. A version mask runs through the describing side: what an older version does
 * not store is left out, so that the lines of two versions can be equal.
 */
#pragma once
// The pieces the 1.x reader's tests write at every version, a reader of such files that keeps
// what the reader hands on, and a description of a read record through its getters.

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/Zaz1x/ZAZ1xChunk.h"
#include "Score/File/Zaz1x/ZAZ1xImporter.h"
#include "Score/Model/Score/Score.h"
#include "Score/Symbols/Notes/StemChunk.h"
#include "Support/Zaz1xBuilder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vq::test::zaz1x {

// The versions at which the one logical piece is written.
inline const std::vector<int>& PieceVersions()
{
    // Several entries are neighbours, such as 272 and 273 or 298 and 299, so that a field is seen
    // on both sides of the version that brings it in. The corpus has a file for each version and
    // kind of music, so a new entry here needs the corpus written again.
    static const std::vector<int> versions = {265, 272, 273, 275, 276, 283, 285, 291, 294, 296, 298, 299, 511};
    return versions;
}

inline std::string TagText(uint32_t tag)
{
    // The highest byte is the first character: 0x74657874 gives "text".
    return {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
            static_cast<char>(tag)};
}

// A record of every tag with distinct values that fit the narrowest width any version stores.
inline Rec Sample(const std::string& tag, int n = 0)
{
    // n shifts some of the values so that two records of one tag can be told apart. With n = 3 the
    // count is 6, left 33, right 93, type 4, id 43 and step 10.
    Rec r;
    r.tag = tag;
    // Stays from 3 to 52 for any n that is not negative, so a sample never has the count 0 that
    // the damaged files use.
    r.count = static_cast<uint8_t>(3 + n % 50);
    r.left = static_cast<int16_t>(30 + n);
    r.top = 60;
    r.right = static_cast<int16_t>(90 + n);
    r.bottom = 120;
    // The remainders keep the small fields in range however large n grows: type from 1 to 6, id2
    // from 2 to 6 and step from 7 to 15.
    r.type = 1 + n % 6;
    r.id = 40 + n;
    r.id2 = 2 + n % 5;
    r.kind = 16;
    r.accidentals = 3;
    r.secondCount = 4;
    r.step = 7 + n % 9;
    r.duration = 4;
    r.dots = 1;
    r.voice = 6;
    r.first = 3;
    r.second = 2;
    r.third = 5;
    r.stemFlags = 0x08;
    r.art1 = 0xC9;
    r.art2 = 0x80;
    r.art3 = 0xC0;
    r.art4 = 0x40;
    r.stemFlags2 = 0x43;
    r.tremolo = 0x0B;
    // 0 means no words. A caller that has a text block sets the reference itself.
    r.textRef = 0;
    r.arpeggioProperty = 7;
    r.accidentalKind = 32;
    // The points are the same for every n, unlike the left and right edges above.
    const int16_t xs[4] = {30, 45, 75, 90};
    const int16_t ys[4] = {60, 50, 50, 60};
    for (int i = 0; i < 4; ++i) {
        r.x[i] = xs[i];
        r.y[i] = ys[i];
    }
    r.chord.root = 0x43;
    r.chord.bass = 0x85;
    r.chord.kind = "m";
    r.chord.degree = "7";
    r.chord.addition = "b5";
    r.chord.layout = 0x65;
    r.chord.position = 0x83;
    r.chord.strings = {1, 2, 3, 0x12, 0x20, 5};
    return r;
}

// One block holding every tag of the record format, then its line end.
inline StaffBlock EveryTagBlock()
{
    StaffBlock block;
    int n = 0;
    for (const std::string& tag : AllTags()) {
        // The send record ends the block, so it is skipped where it comes up among the tags and
        // added once after the loop. n moves on only for records that are added.
        if (tag != "send")
            block.records.push_back(Sample(tag, n++));
    }
    block.records.push_back(Tagged("send"));
    return block;
}

// One logical piece of two staves on two pages: real music as the old program stored it.
inline Piece MakePiece()
{
    // Two pages of two lines with two staves each make eight staff blocks, all with the same 19
    // records in the same order; only the clef, the text and the position depend on the place.
    Piece p;
    p.title = "Evening Song";
    p.composer = "Anna Vell";
    p.styles = {{"Body"}, {"Words"}, {"Heading"}, {"Small"}};
    // One style differs in height from the others, so that mixed-up styles can show.
    p.styles[2].height = 32;
    p.staffSizes = {{5, 80}, {5, 60}};
    p.voices = {{0, "Piano", "Pno.", 0, 0, 0}, {1, "Violin", "Vln.", 40, 0, 0x00FF00}};
    p.drums = {{0, 8, "Rock"}};
    p.tempoBuffer = {1, 2, 3};
    Part part;
    part.name = "Duet";
    part.unused = "D";
    part.staves = {{{40, 40, 40, 40}, 1, -1, "Violin", "Vln."}, {{0, 0, 0, 0}, 2, -1, "Piano", "Pno."}};
    for (int nPage = 0; nPage < 2; ++nPage) {
        Page page;
        page.imagePath = nPage == 0 ? "scans/page1.tif" : "page2.tif";
        page.imageNumber = static_cast<uint16_t>(nPage + 1);
        for (int nLine = 0; nLine < 2; ++nLine) {
            Line line;
            // One entry for each staff, in the order in which the blocks are pushed below. The 240
            // of the second is also the step between the tops of the two staves.
            line.entries = {{0, 0, 0}, {1, 1, 240}};
            for (int nStaff = 0; nStaff < 2; ++nStaff) {
                StaffBlock block;
                // The second staff of the second line starts at 300 + 600 + 240 = 1140 and ends at
                // 1220.
                block.top = static_cast<uint16_t>(300 + 600 * nLine + 240 * nStaff);
                block.bottom = static_cast<uint16_t>(block.top + 80);
                // Both entries are added before a reference is asked for: references count from
                // the end of the block, so they hold only for the finished one.
                TextBlock words;
                const int nLyric = words.AddLyric({{0x0E, "Lo"}, {0x0E, "ve"}});
                const int nText = words.AddText(nStaff == 0 ? "dolce" : "legato", 2);
                Rec clef = Sample("clef");
                clef.type = nStaff == 0 ? 0 : 2;
                Rec key = Sample("kysg");
                key.kind = 0;
                key.accidentals = 1;
                Rec time = Sample("tmsg");
                time.accidentals = 3;
                time.secondCount = 4;
                Rec event = Sample("vrte", 1);
                // This record stands twice in the block, so two events name the same lyric. The
                // later vrte sample keeps reference 0 and has no words.
                event.textRef = words.Reference(nLyric);
                Rec stem = Sample("stem", 2);
                Rec note = Sample("not~", 3);
                Rec bar = Sample("barl", 4);
                bar.type = 131;
                Rec text = Sample("text", 5);
                text.textRef = words.Reference(nText);
                Rec tie = Sample("tieb", 6);
                Rec slur = Sample("slur", 7);
                Rec hairpin = Sample("dyna", 8);
                Rec arpeggio = Sample("arpg", 9);
                Rec rest = Sample("stem", 10);
                // The rest is a stem record as well, with stemFlags 0 in place of the sample's
                // 0x08.
                rest.stemFlags = 0;
                Rec ending = Sample("barl", 11);
                ending.type = 134;
                ending.accidentals = 18;
                ending.secondCount = 2;
                // The order matters: the block opens with sbeg and closes with send, and the
                // damaged files rely on send being the last record when they take it away.
                block.records = {Tagged("sbeg"), clef, key,  time,    event, stem,           note, tie,      bar,
                                 event,          rest, text, hairpin, slur,  Sample("vrte"), stem, arpeggio, ending,
                                 Tagged("send")};
                block.dropped = {Sample("brth", 12)};
                block.text = words.Get();
                line.blocks.push_back(block);
            }
            page.lines.push_back(line);
        }
        part.pages.push_back(page);
    }
    p.parts.push_back(part);
    return p;
}

// One part of one staff on one page whose one line holds this block.
inline Piece OneBlockPiece(const StaffBlock& block)
{
    // Staves, entries and blocks all have one element, so the given block is the only music in the
    // file and damage to it is the only thing a reader can stumble over.
    Piece p;
    p.title = "Study";
    Part part;
    part.name = "Solo";
    part.staves = {{{0, 0, 0, 0}, 0, -1, "Flute", "Fl."}};
    Page page;
    page.imagePath = "scan.tif";
    Line line;
    line.entries = {{0, 0, 0}};
    line.blocks = {block};
    page.lines = {line};
    part.pages = {page};
    p.parts = {part};
    return p;
}

// Files the reader cannot read to their end, by what is wrong with them.
inline std::vector<std::pair<std::string, Bytes>> DamagedFiles()
{
    std::vector<std::pair<std::string, Bytes>> files;
    // Each call starts from a new block, so one change never carries over into the next file.
    const auto blockFile = [](std::function<void(StaffBlock&)> change) {
        StaffBlock block = EveryTagBlock();
        change(block);
        return Write(OneBlockPiece(block), 300);
    };
    const auto zeroCounts = [](int nBudget) {
        // The budget is captured by value because the inner function is called after zeroCounts
        // has returned.
        return [nBudget](StaffBlock& b) {
            for (Rec& r : b.records)
                r.count = 0;
            b.budget = nBudget;
        };
    };
    files.push_back({"count bytes 0, budget 0", blockFile(zeroCounts(0))});
    files.push_back({"count bytes 0, budget 65535", blockFile(zeroCounts(65535))});
    // EveryTagBlock puts send last, so this takes away the line end and nothing else.
    files.push_back({"no line end", blockFile([](StaffBlock& b) { b.records.pop_back(); })});
    Piece zeroDpi = MakePiece();
    // The second page is damaged, so the reader has already taken in a whole page when it fails.
    zeroDpi.parts[0].pages[1].resolution = 0;
    files.push_back({"resolution 0", Write(zeroDpi, 300)});
    Piece wide = MakePiece();
    // Only the stored count changes; the part still has its two staves.
    wide.parts[0].staffCount = 101;
    files.push_back({"101 staves", Write(wide, 300)});
    Piece styles = MakePiece();
    styles.styles.resize(400);
    Bytes cutStyles = Write(styles, 300);
    // With 400 styles announced, 1000 bytes leave less than three bytes for each, so the data ends
    // inside the table.
    cutStyles.resize(1000);
    files.push_back({"more styles than the file holds", cutStyles});
    return files;
}

// The piece at 300 whose first staff block's text record names its words through this
// reference (-1: just past the block), its entries closed or not.
inline Bytes WithTextReference(int nReference, bool bCloseEntry = true)
{
    Piece piece = MakePiece();
    // Only the first block changes. The other seven keep their good references and show whether
    // the reader carries on after a bad one.
    StaffBlock& block = piece.parts[0].pages[0].lines[0].blocks[0];
    for (Rec& r : block.records) {
        if (r.tag == "text")
            r.textRef = nReference < 0 ? static_cast<int>(block.text.size()) + 1 : nReference;
    }
    // Replaces each zero byte of the block, wherever it stands. The size stays the same, so a
    // reference worked out above still fits.
    if (!bCloseEntry)
        std::replace(block.text.begin(), block.text.end(), uint8_t{0}, uint8_t{'z'});
    return Write(piece, 300);
}

// What a record reads as, through its getters; fields a version below nMask does not store are
// left out, so that one piece read at two versions compares equal.
inline std::string Describe(const CZAZ1xChunk& c, int nMask)
{
    // nMask is meant to be the lower of the two versions compared. A field is printed or left out
    // by the mask and the tag, never by its value, so a field that was lost in reading shows as a
    // difference.
    std::ostringstream out;
    const std::string tag = TagText(c.GetTag());
    out << tag << " count " << c.GetCount() << " offset " << c.GetOffset();
    if (nMask >= version::kFullHeader)
        out << " flags " << c.GetFlags();
    const CRect& rect = c.GetRect();
    out << " rect " << rect.left << ',' << rect.top << ',' << rect.right << ',' << rect.bottom;
    out << " type " << c.GetType() << " id " << c.GetSymbolID() << " id2 " << c.GetSecondID() << " acc "
        << c.GetAccidental() << " accs " << c.GetNumAccidentals() << " second " << c.GetSecondCount() << " pitch "
        << c.GetPitch() << " dur " << c.GetDuration() << " dots " << c.GetNumDots();
    const bool bSpanVoice = tag == "slur" || tag == "slu-" || tag == "dyna" || tag == "dyn-" || tag == "tril"
                            || tag == "tri-" || tag == "cres" || tag == "all8" || tag == "cre^" || tag == "all^";
    const bool bTie = tag == "tieb" || tag == "tie-";
    // The voice of the span tags counts from 291 and that of ties from 294; for other tags it is
    // always printed. At a mask of 291 a slur shows its voice and a tieb does not.
    if ((!bSpanVoice || nMask >= 291) && (!bTie || nMask >= 294))
        out << " voice " << c.GetVoice();
    // A beam has its first two values only from 280 on. The third is printed at every mask.
    if (tag != "beam" || nMask >= 280)
        out << " values " << c.GetFirstValue() << ',' << c.GetSecondValue();
    out << ',' << c.GetThirdValue();
    if (nMask >= 299)
        out << " arpeggio " << c.GetArpeggioProperty();
    if (nMask >= 266)
        out << " text " << c.GetTextReference();
    // Ties and slurs of the older versions have no four points to compare, so they are left out up
    // to that version. Other tags always show theirs.
    if ((!bTie && tag != "slur" && tag != "slu-") || nMask > CZAZ1xChunk::kArcEndsOnlyLastVersion) {
        for (int i = 0; i < 4; ++i)
            out << " p" << i << ' ' << c.GetPoint(i).x << ',' << c.GetPoint(i).y;
    }
    out << " rest " << c.IsRest() << " up " << c.IsStemUp() << " clef " << c.GetClefType() << c.IsClefChange()
        << " bar " << static_cast<int>(c.GetBarlineType()) << " endings " << c.GetBarlineAltEndSheme();
    if (nMask >= 273) {
        out << " fermata " << c.GetFermata() << " articulation";
        // Widened to int so that the stream prints a number and not a character. The bytes are
        // signed: 0xC9 shows as -55.
        for (int8_t b : c.GetStemArticulation().bytes)
            out << ' ' << static_cast<int>(b);
    }
    const CGuitarChunkData& g = c.GetGuitarData();
    // The braces turn the small fields into int, which keeps them from being printed as
    // characters. The three texts are streamed up to their zero byte.
    out << " chord " << int{g.root} << ',' << int{g.bass} << ',' << g.kind << ',' << g.degree << ',' << g.addition
        << ',' << int{g.layout} << ',' << int{g.position};
    for (uint16_t s : g.strings)
        out << ',' << s;
    return out.str();
}

// A record read alone, as the reader reads it at nVersion and 300 dpi.
inline std::string DescribeAlone(const Rec& rec, int nVersion)
{
    Writer w;
    WriteRecord(w, rec, nVersion);
    const Bytes bytes = w.Get();
    CZAZLoader loader(CZAZLoader::InPlace{}, bytes, nullptr);
    // The record is written without a file header, so the loader has to be told the version before
    // the chunk is read.
    loader.SetVersion(nVersion);
    CZAZ1xChunk chunk(loader);
    chunk.LoadChunk(300);
    // The full mask also prints fields that nVersion does not store, so a test can see what they
    // are left at.
    return Describe(chunk, version::kLast);
}

// Keeps what the reader hands on, as text: parts, pages, lines and blocks with their words.
class RecordingVisitor : public IZAZ1xVisitor
{
public:
    // The default mask leaves nothing out. Two recordings are comparable only when both were made
    // with the same mask.
    explicit RecordingVisitor(int nMask = version::kLast) : m_nMask(nMask) {}

    void OnPart(int nPart, const ZAZ1xPartInfo& part) override
    {
        std::ostringstream out;
        out << "part " << nPart << ' ' << part.strName.GetString() << " pages " << part.nPageCount;
        for (const ZAZ1xStaffRecord& s : part.staves) {
            out << " | " << s.strName.GetString() << '/' << s.strShortName.GetString() << " bracket " << s.nBracketing
                << " programs " << s.nProgram[0] << ',' << s.nProgram[1] << ',' << s.nProgram[2] << ','
                << s.nProgram[3];
            // The template index is left out below the version that stores it, like the masked
            // fields of a record.
            if (m_nMask >= version::kStaffTemplates)
                out << " template " << s.nTemplateIndex;
        }
        lines.push_back(out.str());
    }
    void OnPage(int nPart, int nPage, const ZAZ1xPageInfo& page) override
    {
        std::ostringstream out;
        out << "page " << nPart << '.' << nPage << ' ' << page.info.width << 'x' << page.info.height << " margins "
            << page.info.topMargin << ',' << page.info.bottomMargin << ',' << page.info.leftMargin << ','
            << page.info.rightMargin << " orientation " << page.info.orientation << " dpi " << page.nResolution << ' '
            << page.strImagePath.GetString() << " #" << page.nImageNumber << " lines " << page.nLineCount;
        lines.push_back(out.str());
        // The page is kept whole besides its line, for tests that need the values and not the
        // text.
        pages.push_back(page);
    }
    void OnLine(int nPart, int nPage, int nLine, const std::vector<ZAZ1xStaffEntry>& entries) override
    {
        std::ostringstream out;
        out << "line " << nPart << '.' << nPage << '.' << nLine;
        for (const ZAZ1xStaffEntry& e : entries)
            out << " | row " << e.nRow << " size " << e.nSizeIndex << " distance " << e.nDistance;
        lines.push_back(out.str());
    }
    void OnStaffBlock(const ZAZ1xStaffBlock& block) override
    {
        std::ostringstream out;
        out << (block.bStructure ? "structure " : "block ") << block.nPart << '.' << block.nPage << '.' << block.nLine
            << '.' << block.nEntry << " rect " << block.rect.left << ',' << block.rect.top << ',' << block.rect.right
            << ',' << block.rect.bottom << " records " << block.pRecords->size();
        lines.push_back(out.str());
        for (const auto& pRecord : *block.pRecords) {
            lines.push_back("  " + Describe(*pRecord, m_nMask));
            // Below this mask the words are skipped, but the record itself has already been
            // described.
            if (m_nMask < version::kTextBlockLength)
                continue;
            if (pRecord->GetTag() == ZAZTag("text")) {
                CString text;
                int nStyle = 0;
                // The style index that comes back depends on the version passed, so m_nVersion has
                // to match the file. For a file at 297 a stored 2 reads as 5, but as 2 if 298 is
                // passed.
                block.pTexts->GetText(m_nVersion, pRecord->GetTextReference(), text, nStyle);
                // The style by its name: its index differs where the table's layout does.
                std::string line = std::string("  words ") + text.GetString();
                // The stored index is first translated to the index of the imported table, and
                // only then looked up there. An index past the end of the table is written as
                // "none" and not read.
                const int nImported = CZAZ1xImporter::GetImportedTextStyle(nStyle);
                if (m_nMask >= version::kTextStyles && pStyles)
                    line += " style "
                            + (nImported < pStyles->GetSize() ? std::string(pStyles->GetAt(nImported).name) : "none");
                // A record's words get a line of their own, right after the record's description.
                lines.push_back(line);
            } else if (pRecord->GetTag() == ZAZTag("vrte") && pRecord->GetTextReference() != 0) {
                // Reference 0 means that the event has no lyric, so it gets no line. The lyric of
                // MakePiece comes out as "  lyric Lo- ve-".
                std::vector<CString> syllables;
                std::vector<char> separators;
                block.pTexts->GetLyric(pRecord->GetTextReference(), syllables, separators);
                std::string line = "  lyric";
                for (size_t i = 0; i < syllables.size(); ++i)
                    line += std::string(" ") + syllables[i].GetString() + separators[i];
                lines.push_back(line);
            }
        }
        // Structure blocks are counted here, but their sizes are not kept in records, so blocks
        // can be larger than the number of sizes.
        ++blocks;
        if (!block.bStructure)
            records.push_back(block.pRecords->size());
    }

    // To be set by the caller before the import when the file is older; ImportBytes does not set
    // it.
    int m_nVersion = version::kLast;
    // Not owned. While it is null, the words are recorded without a style name.
    const CETextStyleMgr* pStyles = nullptr;
    std::vector<std::string> lines;
    std::vector<ZAZ1xPageInfo> pages;
    std::vector<size_t> records;
    int blocks = 0;

private:
    int m_nMask;
};

// A file read through the importer into a new score.
struct Imported
{
    Imported() = default;
    // Declaring the destructor keeps the compiler from making the moves by itself, so they are
    // asked for here. The unique_ptr members rule out copies.
    Imported(Imported&&) = default;
    Imported& operator=(Imported&&) = default;
    // The objects the import made belong to no score yet.
    ~Imported()
    {
        // A moved-from Imported has no list any more, hence the check. This body runs before the
        // members are destroyed, so the score still exists while the objects are deleted.
        if (pObjects)
            pObjects->DeleteUnclaimed();
    }
    std::unique_ptr<CScore> pScore = std::make_unique<CScore>();
    std::unique_ptr<CScoreObjectList> pObjects = std::make_unique<CScoreObjectList>();
    std::vector<uint32_t> partIds;
    bool bOk = false;
    ZAZ1xImportError error = ZAZ1xImportError::None;
    bool bLoaderFailed = false;
    // How far the loader got and how much there was, kept so that a test can check that the cursor
    // stayed inside the data.
    size_t nPosition = 0;
    size_t nLength = 0;
};

inline Imported ImportBytes(const Bytes& bytes, RecordingVisitor* pVisitor = nullptr)
{
    Imported result;
    // Set before the import because the visitor looks up style names while it runs. The table
    // belongs to the score on the heap, so the pointer survives a move of the result but not its
    // destruction.
    if (pVisitor)
        pVisitor->pStyles = &result.pScore->GetTextStyles();
    CZAZLoader loader(CZAZLoader::InPlace{}, bytes, nullptr);
    // These bytes are a whole file, so the version comes from its header and not from a SetVersion
    // call as in DescribeAlone.
    loader.LoadHeader();
    CZAZ1xImporter importer(loader, *result.pScore, *result.pObjects, result.partIds);
    importer.SetVisitor(pVisitor);
    result.bOk = importer.Import();
    // The importer and the loader end with this function, so their final state is copied into the
    // result, whether the import succeeded or not.
    result.error = importer.GetError();
    result.bLoaderFailed = loader.HasFailed();
    result.nPosition = loader.GetPosition();
    result.nLength = loader.GetLength();
    return result;
}

} // namespace vq::test::zaz1x
