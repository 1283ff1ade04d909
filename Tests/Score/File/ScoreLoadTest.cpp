#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Symbols/Dynamics/TempoMarkChunk.h"
#include "Score/Symbols/Midi/MidiChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"

#include "Support/FileFixture.h"
#include "Support/OperationTestDocument.h"
#include "Support/ScoreBuilder.h"

#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <cstring>
#include <string>

namespace {

using namespace vq;
using vq::test::Bytes;
using vq::test::LoadedScore;
using vq::test::LoadScore;
using vq::test::ScoreBuilder;
using vq::test::WholeScoreBuilder;

// Records the message boxes shown while it lives.
class MessageBoxes
{
public:
    struct Box
    {
        std::string text;
        unsigned int type;
    };
    MessageBoxes()
    {
        List().clear();
        AfxSetMessageBoxPresenter([](const char* lpszText, const char*, unsigned int nType) {
            List().push_back({lpszText ? lpszText : "", nType});
            return 1;
        });
    }
    ~MessageBoxes() { AfxSetMessageBoxPresenter(nullptr); }
    const std::vector<Box>& Boxes() const { return List(); }

private:
    static std::vector<Box>& List()
    {
        static std::vector<Box> boxes;
        return boxes;
    }
};

// The load job runs on the calling thread and shows no dialog.
class ScoreLoadTest : public ::testing::Test
{
protected:
    void SetUp() override { CProgressInterface::sWorkSyncAndDontShowProgress = true; }
    void TearDown() override { CProgressInterface::sWorkSyncAndDontShowProgress = false; }
    MessageBoxes boxes;
};

// Two parts with what a score commonly holds.
Bytes FullScore()
{
    WholeScoreBuilder whole;
    whole.WithNameEvents();
    ScoreBuilder& first = whole.AddPart(2, 3, "Piano");
    first.Time(0, 3, 4).Clef(0, 0, 1).Key(0, 0, 2).Key(1, 0, 2);
    first.Chord(0, 0, 0, 0, CDurationChunk::kQuarter, 1, {0x100, 0x104});
    first.Rest(1, 1, 0, 0, CDurationChunk::kHalf);
    first.Lyric(0, 0, 0, 0, "la");
    first.Barline(2, BARLINE_DOUBLE);
    ScoreBuilder& second = whole.AddPart(1, 2, "Drums");
    second.Time(1, 2, 2);
    CScore& score = whole.Finish();
    score.SetTitle(CString("Title"));
    score.SetComposer(CString("Composer"));
    score.SetDefaultTempoDirect(3, 1, 72);
    score.SetScoreParamDirect(0, 1);
    score.SetVolumes(3, 90, 91);
    score.SetPercussion(20, 110);
    const int voice = score.GetVoices().AddVoice();
    score.GetVoices().GetVoice(voice).percussion = 1;
    score.GetTextStyles().AddRecogStyle(12, true);
    score.GetDrumPatternList().Add("Rock", 2, 5);
    score.SetDrumPart(&whole.Part(1));
    CPart& part = whole.Part(0);
    part.SetParamDirect(CPart::kShowTitle, 1);
    part.SetParamDirect(CPart::kTitlePosition, -40);
    part.GetPageTemplates().SetMode(CPageInfoManager::kFacingWithHeader);
    part.GetPageTemplates().AppendRecognizedPageInfo(CPageInfo());
    part.AssociateImage(1, "/nonexistent/scan.tif", 2, CString());
    return whole.Save();
}

uint32_t Read(const Bytes& bytes, size_t at, int n)
{
    uint32_t value = 0;
    for (int i = 0; i < n; ++i)
        value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

// The ids of the records after the score record, in stream order.
std::vector<uint32_t> RecordIds(const Bytes& stream)
{
    std::vector<uint32_t> ids;
    for (size_t at = 6 + Read(stream, 10, 2); at + 10 <= stream.size(); at += Read(stream, at + 4, 2))
        ids.push_back(Read(stream, at + 6, 4));
    return ids;
}

// The bytes of a stream without the records of the given tags (the score record is kept).
Bytes WithoutRecords(const Bytes& stream, std::initializer_list<uint32_t> tags)
{
    Bytes out(stream.begin(), stream.begin() + 6);
    for (size_t at = 6; at + 10 <= stream.size();) {
        const size_t length = (size_t(stream[at + 4]) << 8) | stream[at + 5];
        if (std::find(tags.begin(), tags.end(), Read(stream, at, 4)) == tags.end())
            out.insert(out.end(), stream.begin() + static_cast<ptrdiff_t>(at),
                       stream.begin() + static_cast<ptrdiff_t>(at + length));
        at += length;
    }
    return out;
}

TEST_F(ScoreLoadTest, AWholeScoreSavesLoadsAndSavesByteIdenticalWithIdsInStreamOrder)
{
    const Bytes saved = FullScore();
    ASSERT_FALSE(saved.empty());
    LoadedScore loaded = LoadScore(saved);
    ASSERT_TRUE(loaded.bLoaded) << static_cast<int>(loaded.score->GetLoadError());
    EXPECT_TRUE(boxes.Boxes().empty());

    const CScore& score = *loaded.score;
    ASSERT_EQ(score.GetParts().size(), 2u);
    EXPECT_EQ(score.GetParts()[1]->GetNumber(), 1);
    EXPECT_EQ(score.GetDrumPart(), score.GetParts()[1]);
    EXPECT_STREQ(score.GetTitle().GetString(), "Title");
    EXPECT_EQ(loaded.score->GetRVol(3), 91);
    EXPECT_EQ(loaded.score->GetLVol(4), CScore::kUnsetVolume);
    EXPECT_EQ(score.GetPercussionPan(), 20);
    EXPECT_EQ(score.GetScoreParam(0), 1);
    EXPECT_EQ(loaded.score->GetVoices().GetVoice(loaded.score->GetVoices().GetCount() - 1).percussion, 1);
    EXPECT_EQ(loaded.score->GetTextStyles().FindRecogStyle(12, true), 6);
    CString path;
    int page = 0;
    EXPECT_TRUE(score.GetParts()[0]->GetImages().GetImageData(1, path, page));
    EXPECT_STREQ(path.GetString(), "/nonexistent/scan.tif");
    EXPECT_EQ(page, 1);
    EXPECT_FALSE(score.GetParts()[0]->ValidateImages());

    const std::optional<Bytes> again = loaded.Save();
    ASSERT_TRUE(again);
    const std::vector<uint32_t> ids = RecordIds(*again);
    for (size_t i = 0; i < ids.size(); ++i)
        ASSERT_EQ(ids[i], i + 1) << "record " << i;
    EXPECT_EQ(loaded.document->GetIDGen()->GetCounter(), ids.size());
    EXPECT_EQ(*again, saved);

    // The same bytes under the other magic load alike.
    Bytes duvi = saved;
    std::memcpy(duvi.data(), "DUVI", 4);
    LoadedScore fromDuvi = LoadScore(duvi);
    ASSERT_TRUE(fromDuvi.bLoaded);
    EXPECT_EQ(*fromDuvi.Save(), saved);
}

TEST_F(ScoreLoadTest, ACloneOfAScoreWritesTheSameStream)
{
    const Bytes saved = FullScore();
    LoadedScore loaded = LoadScore(saved);
    ASSERT_TRUE(loaded.bLoaded);
    vq::test::TestScoreDocument other;
    std::unique_ptr<CScore> copy(loaded.score->Clone(&other, nullptr));
    ASSERT_EQ(copy->GetParts().size(), 2u);
    EXPECT_EQ(copy->GetDrumPart(), copy->GetParts()[1]);
    // The copy numbers its objects by hierarchy; read back, it writes the original parts (the
    // channel volumes stay with the original).
    CZAZSaver saver(CString(""));
    copy->Save(saver, false);
    LoadedScore reloaded = LoadScore(saver.CopyBuffer());
    ASSERT_TRUE(reloaded.bLoaded);
    const Bytes again = *reloaded.Save();
    auto parts = [](const Bytes& stream) { return Bytes(stream.begin() + 6 + Read(stream, 10, 2), stream.end()); };
    EXPECT_EQ(parts(again), parts(saved));
}

// A pan edit on the part's first staff records an undo step, which finds the part and takes the
// edit back.
void ExpectPanEditUndoes(test::OperationTestDocument& doc, int nPart)
{
    CScoreOperator& op = doc.Operator();
    op.BeginOperation(0);
    doc.Staff(0, nPart)->SetPan(&op, 64);
    op.FinishOperation();
    ASSERT_EQ(doc.UndoManager().GetUndoStackLength(), 1) << "the edit found its part";
    EXPECT_NE(doc.Find<CControlEvChunk>(doc.Measure(0, 0, nPart)), nullptr);
    ASSERT_TRUE(doc.UndoManager().Undo());
    EXPECT_EQ(doc.Find<CControlEvChunk>(doc.Measure(0, 0, nPart)), nullptr);
}

// A part cloned into a score whose ids run on takes new ids; its undo steps name the part by
// its new id and find it, before anything (a save) has looked at the part again.
TEST_F(ScoreLoadTest, APartClonedUnderNewIdsRecordsItsEditsAsUndoSteps)
{
    test::OperationTestDocument doc;
    doc.Builder().AddPart(1, 1, "Solo");
    CScore& score = doc.Finish();
    CPart* pCopy = doc.Part(0)->Clone(&score);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pCopy->GetID(), doc.Part(0)->GetID());
    score.AddPart(pCopy);
    ExpectPanEditUndoes(doc, 1);
}

// Numbered as a load numbers, a part after one whose tie has pieces (never written, so numbered
// last) records its edits under its own id, before any save has looked at it.
TEST_F(ScoreLoadTest, APartAfterOneWithATieRecordsItsEditsAsUndoSteps)
{
    test::OperationTestDocument doc;
    ScoreBuilder& tied = doc.Builder().AddPart(1, 2, "Tied");
    CStemChunk* pBefore = tied.Chord(0, 0, 24576, 0, 4, 0, {0x88004});
    CStemChunk* pAfter = tied.Chord(0, 1, 0, 0, 4, 0, {0x88004});
    tied.Tie(0, pBefore->GetFirstNote(), pAfter->GetFirstNote());
    doc.Builder().AddPart(1, 2, "Plain");
    doc.Finish();
    ExpectPanEditUndoes(doc, 1);
}

TEST_F(ScoreLoadTest, PartsInsertedAndDeletedKeepTheirNumbersAndTheDrumPart)
{
    WholeScoreBuilder whole;
    whole.AddPart(1, 1, "A");
    whole.AddPart(1, 1, "B");
    CScore& score = whole.Finish();
    score.SetDrumPatternList(nullptr, score.GetParts()[1]);
    score.InsertPart(1, 100, 101, 102, 103, 104, 105);
    ASSERT_EQ(score.GetParts().size(), 3u);
    EXPECT_EQ(score.GetParts()[1]->GetID(), 100u);
    EXPECT_EQ(score.GetParts()[1]->GetSystemManager()->GetStaffRef(0)->GetID(), 101u);
    EXPECT_EQ(score.GetParts()[2]->GetNumber(), 2);
    score.DeletePart(2);
    EXPECT_EQ(score.GetDrumPart(), nullptr);
    EXPECT_EQ(score.FindPartByID(100), score.GetParts()[1]);
    EXPECT_EQ(score.GetPartNum(score.GetParts()[1]), 1);
}

TEST_F(ScoreLoadTest, PartsTakeTheOrderOfTheScoreRecord)
{
    Bytes stream = FullScore();
    // The score record lists its two parts after its header: swap them.
    const size_t ids = 6 + 10 + 2;
    std::swap_ranges(stream.begin() + ids, stream.begin() + ids + 4, stream.begin() + ids + 4);
    LoadedScore loaded = LoadScore(stream);
    ASSERT_TRUE(loaded.bLoaded);
    ASSERT_EQ(loaded.score->GetParts().size(), 2u);
    EXPECT_STREQ(loaded.score->GetParts()[0]->GetName().GetString(), "Drums");
    EXPECT_STREQ(loaded.score->GetParts()[1]->GetName().GetString(), "Piano");
    EXPECT_EQ(loaded.score->GetParts()[0]->GetNumber(), 0);
}

// Staves whose clef and key records are gone get them while loading; they are numbered where
// a save writes them, so a second round trip gives the bytes of the first.
TEST_F(ScoreLoadTest, StavesWithoutClefOrKeyRoundTripStably)
{
    const Bytes damaged = WithoutRecords(FullScore(), {ZAZTag("clef"), ZAZTag("kysg")});
    LoadedScore first = LoadScore(damaged);
    ASSERT_TRUE(first.bLoaded);
    const Bytes once = *first.Save();
    LoadedScore second = LoadScore(once);
    ASSERT_TRUE(second.bLoaded);
    EXPECT_EQ(*second.Save(), once);
}

// A staff read without its name event gets one holding its name, the template's for a staff
// without a name of its own, and one whose event names something else gets its own name; an
// ossia staff keeps none. A second round trip changes nothing more.
TEST_F(ScoreLoadTest, EveryStaffReadsBackWithItsNameEventAndOssiasWithout)
{
    WholeScoreBuilder whole;
    ScoreBuilder& grid = whole.AddPart(2, 2, "Duo");
    grid.OssiaStaff(1, false);
    grid.Staff(0)->SetNameDirect(CString("Violin"));
    const auto nameEvent = [&grid](int nRow, const char* pszText) {
        CMetaEvChunk::CreateText(nullptr, grid.Measure(nRow, 0), grid.Generator().GetNewID(), CMetaEvChunk::kTrackName,
                                 0, CString(pszText));
    };
    nameEvent(0, "Old name");
    nameEvent(2, "Ossia");
    const Bytes saved = whole.Save();
    ASSERT_EQ(whole.Part(0).GetSystemManager()->GetStaffRef(1)->GetNameChunk(), nullptr);

    LoadedScore first = LoadScore(saved);
    ASSERT_TRUE(first.bLoaded);
    const CSystemManager* pManager = first.score->GetParts()[0]->GetSystemManager();
    ASSERT_EQ(pManager->GetNumOfStaffs(), 3);
    const CStaff* pNameless = pManager->GetStaffRef(1);
    ASSERT_TRUE(pNameless->GetInstrumentTemplate().has_value());
    const CString templateName = pNameless->GetInstrumentTemplate()->strName;
    ASSERT_FALSE(templateName.IsEmpty());
    struct Case
    {
        int row;
        CString name;
    };
    for (const Case& c : {Case{0, CString("Violin")}, Case{1, templateName}}) {
        SCOPED_TRACE(c.row);
        const CStaff* pStaff = pManager->GetStaffRef(c.row);
        const CMetaEvChunk* pName = pStaff->GetNameChunk();
        ASSERT_NE(pName, nullptr);
        EXPECT_EQ(pName->GetTextData(), c.name);
        EXPECT_EQ(pName->GetTextData(), pStaff->GetName());
        EXPECT_EQ(pName->GetMeasure(), pStaff->GetMeasureRef(0));
        EXPECT_EQ(pName->GetData().timePos, 0u);
        EXPECT_EQ(pName->GetData().voice, -1);
    }
    EXPECT_TRUE(pManager->GetStaffRef(2)->IsOssia());
    EXPECT_EQ(pManager->GetStaffRef(2)->GetNameChunk(), nullptr);

    const Bytes once = *first.Save();
    EXPECT_NE(once, saved);
    LoadedScore second = LoadScore(once);
    ASSERT_TRUE(second.bLoaded);
    EXPECT_EQ(*second.Save(), once);
}

// The load learns the order of the records from a save that writes no contents: it lists the
// records of a full save, tags and ids, one for one (the corpus replay checks every input too).
TEST_F(ScoreLoadTest, AnOrderOnlySaveListsTheRecordsOfAFullSave)
{
    WholeScoreBuilder whole;
    ScoreBuilder& grid = whole.AddPart(2, 2, "Spans");
    grid.Time(0, 4, 4).Clef(0, 0, 1).Key(1, 0, 2).Barline(1, BARLINE_LEFT_REPEAT).Jump(1, REPEAT_SEGNO);
    constexpr ZAZ_DURATION kEighth = CDurationChunk::kQuarter + 1;
    CStemChunk* pFirst = grid.Chord(0, 0, 0, 0, kEighth, 0, {0x88000, 0x88004});
    CStemChunk* pSecond = grid.Chord(0, 0, CDurationChunk::kTicksPerWhole / 8, 0, kEighth, 0, {0x88000});
    grid.Beam(0, {pFirst, pSecond});
    grid.Tie(0, pFirst->GetFirstNote(), pSecond->GetFirstNote());
    grid.Slur(1, 0, 0, 1, 0);
    const Bytes built = whole.Save();
    for (const Bytes& saved : {FullScore(), WithoutRecords(FullScore(), {ZAZTag("clef")}), built}) {
        LoadedScore loaded = LoadScore(saved);
        ASSERT_TRUE(loaded.bLoaded);
        const std::optional<Bytes> again = loaded.Save();
        ASSERT_TRUE(again);
        EXPECT_GT(vq::test::RecordTagsAndIds(*again).size(), 10u);
        EXPECT_TRUE(vq::test::OrderOnlySaveListsTheWrittenRecords(*loaded.score, *again));
    }
    EXPECT_TRUE(vq::test::OrderOnlySaveListsTheWrittenRecords(whole.Score(), built));
}

TEST_F(ScoreLoadTest, DamagedOrForeignStreamsFailWithTheirMessage)
{
    const Bytes good = FullScore();
    auto withVersion = [&good](uint16_t version) {
        Bytes bytes = good;
        bytes[4] = static_cast<uint8_t>(version >> 8);
        bytes[5] = static_cast<uint8_t>(version);
        return bytes;
    };
    Bytes zeroLength = good;
    const size_t firstPart = 6 + ((size_t(good[10]) << 8) | good[11]);
    zeroLength[firstPart + 4] = 0;
    zeroLength[firstPart + 5] = 0;
    Bytes foreign = good;
    std::memcpy(foreign.data(), "ABCD", 4);

    struct Case
    {
        const char* name;
        Bytes bytes;
        CScore::LoadError error;
        const char* message;
    };
    const Case cases[] = {
        {"version 587", withVersion(587), CScore::LoadError::IncorrectVersion, "Incorrect file version"},
        // A current file under an older version number reads as an older-generation file, which
        // it is not.
        {"version 511", withVersion(511), CScore::LoadError::Corrupted, "File corrupted"},
        {"zero-length record", zeroLength, CScore::LoadError::Corrupted, "File corrupted"},
        {"cut in the score record", Bytes(good.begin(), good.begin() + 40), CScore::LoadError::Corrupted,
         "File corrupted"},
        {"cut in the middle", Bytes(good.begin(), good.begin() + static_cast<ptrdiff_t>(good.size() / 2)),
         CScore::LoadError::Corrupted, "File corrupted"},
        {"other magic", foreign, CScore::LoadError::NotAScore, nullptr},
        {"empty", Bytes(), CScore::LoadError::NotAScore, nullptr},
    };
    for (const Case& c : cases) {
        MessageBoxes responder;
        LoadedScore loaded = LoadScore(c.bytes);
        EXPECT_FALSE(loaded.bLoaded) << c.name;
        EXPECT_EQ(loaded.score->GetLoadError(), c.error) << c.name;
        EXPECT_TRUE(loaded.score->GetParts().empty()) << c.name;
        if (c.message) {
            ASSERT_EQ(responder.Boxes().size(), 1u) << c.name;
            EXPECT_EQ(responder.Boxes()[0].text, c.message) << c.name;
            EXPECT_EQ(responder.Boxes()[0].type, CScore::kMbIconStop) << c.name;
        } else {
            EXPECT_TRUE(responder.Boxes().empty()) << c.name;
        }
    }
}

// A score file larger than the reader's window opens as the same bytes in memory do: the same
// score (its save is byte for byte the same), or the same refusal when it is damaged past the
// first window.
TEST_F(ScoreLoadTest, AFileReadInWindowsOpensAsTheSameBytesInMemory)
{
    WholeScoreBuilder whole;
    ScoreBuilder& grid = whole.AddPart(4, 200, "Large");
    grid.Time(0, 4, 4);
    for (int row = 0; row < 4; ++row) {
        grid.Clef(row, 0, 1).Key(row, 0, 1);
        for (int column = 0; column < 200; ++column) {
            for (int beat = 0; beat < 4; ++beat)
                grid.Chord(row, column, beat * CDurationChunk::kTicksPerWhole / 4, 0, CDurationChunk::kQuarter, 0,
                           {static_cast<uint32_t>(0x100 + beat + row)});
        }
    }
    const Bytes good = whole.Save();
    ASSERT_GT(good.size(), 2u * 256 * 1024);
    // A record near the end that claims no length.
    Bytes zeroLength = good;
    size_t at = 6;
    while (at + 10 <= good.size() && at < good.size() * 3 / 4)
        at += Read(good, at + 4, 2);
    ASSERT_LT(at + 10, good.size());
    zeroLength[at + 4] = 0;
    zeroLength[at + 5] = 0;

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool bLoads;
    };
    const Case cases[] = {
        {"whole", good, true},
        {"cut after two windows", Bytes(good.begin(), good.begin() + 2 * 256 * 1024 + 7), false},
        {"a record of no length late in the file", zeroLength, false},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.path().toStdString() + "/score.zaz";
        ASSERT_TRUE(
            test::WriteFile(QString::fromStdString(path), QByteArray(reinterpret_cast<const char*>(c.bytes.data()),
                                                                     static_cast<qsizetype>(c.bytes.size()))));
        const LoadedScore fromMemory = LoadScore(c.bytes);
        test::TestScoreDocument document;
        CScore fromFile;
        CZAZLoader loader(CString(path.c_str()), nullptr);
        ASSERT_TRUE(loader.LoadFromDisk()) << c.name;
        EXPECT_EQ(fromFile.CreateScore(&document, loader), c.bLoads) << c.name;
        EXPECT_EQ(fromMemory.bLoaded, c.bLoads) << c.name;
        EXPECT_EQ(fromFile.GetLoadError(), fromMemory.score->GetLoadError()) << c.name;
        if (!c.bLoads) {
            EXPECT_TRUE(fromFile.GetParts().empty()) << c.name;
            continue;
        }
        CZAZSaver saver(CString(""));
        fromFile.Save(saver, false);
        ASSERT_TRUE(saver.IsValid()) << c.name;
        EXPECT_EQ(saver.CopyBuffer(), fromMemory.Save()) << c.name;
    }
}

TEST_F(ScoreLoadTest, ATremoloRecordCutShortRefusesTheFileAsCorrupted)
{
    // Every tag of the table has its class now: a short record is damage, not a symbol kept
    // as bytes.
    Bytes stream = FullScore();
    const Bytes tremolo = {'t', 'r', 'e', '-', 0, 12, 0, 0, 0, 99, 1, 2};
    stream.insert(stream.end(), tremolo.begin(), tremolo.end());
    LoadedScore loaded = LoadScore(stream);
    EXPECT_FALSE(loaded.bLoaded);
    EXPECT_EQ(loaded.score->GetLoadError(), CScore::LoadError::Corrupted);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(ScoreLoadTest, APartThatListsAStaffTwiceIsRefused)
{
    WholeScoreBuilder whole;
    whole.AddPart(1, 1);
    Bytes stream = whole.Save();
    // The part record's staff list: one id after the page templates. Point a second system
    // slot at nothing by listing the staff twice is done by rewriting the count and id.
    CPart& part = whole.Part(0);
    const uint32_t staffId = part.GetSystemManager()->GetStaffRef(0)->GetID();
    CZAZSaver saver(CString(""));
    part.GetSystemManager()->SaveStaffIDs(saver, false);
    const Bytes list = saver.CopyBuffer();
    const auto at = std::search(stream.begin(), stream.end(), list.begin(), list.end());
    ASSERT_NE(at, stream.end());
    const Bytes twice = {0,
                         2,
                         uint8_t(staffId >> 24),
                         uint8_t(staffId >> 16),
                         uint8_t(staffId >> 8),
                         uint8_t(staffId),
                         uint8_t(staffId >> 24),
                         uint8_t(staffId >> 16),
                         uint8_t(staffId >> 8),
                         uint8_t(staffId)};
    const size_t offset = static_cast<size_t>(at - stream.begin());
    stream.erase(at, at + static_cast<ptrdiff_t>(list.size()));
    stream.insert(stream.begin() + static_cast<ptrdiff_t>(offset), twice.begin(), twice.end());
    // The part record grew by four bytes.
    const size_t partRecord = 6 + ((size_t(stream[10]) << 8) | stream[11]);
    const size_t length = ((size_t(stream[partRecord + 4]) << 8) | stream[partRecord + 5]) + 4;
    stream[partRecord + 4] = uint8_t(length >> 8);
    stream[partRecord + 5] = uint8_t(length);
    LoadedScore loaded = LoadScore(stream);
    EXPECT_FALSE(loaded.bLoaded);
    EXPECT_EQ(loaded.score->GetLoadError(), CScore::LoadError::Corrupted);
}

// The first chunk of a tag in the first measure of the first part.
template <class Chunk>
Chunk* FirstOf(const CScore& score)
{
    const CMeasure* pMeasure = score.GetParts()[0]->GetSystemManager()->GetSystemRef(0)->GetMeasureRef(0);
    for (CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (pChunk->GetTag() == Chunk::kTag)
            return static_cast<Chunk*>(pChunk);
    }
    return nullptr;
}

TEST_F(ScoreLoadTest, SymbolsReadTheTempoAndTextStylesOfTheirScore)
{
    WholeScoreBuilder whole;
    ScoreBuilder& grid = whole.AddPart(1, 1);
    CTempoSymbolChunk* pTempo = grid.Place<CTempoSymbolChunk>(0, 0, 0, CTempoSymbolChunk::kMaxKind);
    pTempo->SetValue(0);
    CTextChunk* pText = grid.Place<CTextChunk>(0, 0, 8192);
    // Outside a score a symbol plays what a new score starts with and has no styles.
    EXPECT_EQ(pTempo->GetBPM(), CSystem::kDefaultTempo);
    EXPECT_EQ(FindTextStyles(*pText), nullptr);

    CScore& score = whole.Finish();
    score.SetDefaultTempoDirect(3, 1, 60); // Dotted halves: three quarters each.
    EXPECT_EQ(pTempo->GetBPM(), 180);
    EXPECT_EQ(FindTextStyles(*pText), &score.GetTextStyles());

    LoadedScore loaded = LoadScore(whole.Save());
    ASSERT_TRUE(loaded.bLoaded);
    const auto* pLoadedTempo = FirstOf<CTempoSymbolChunk>(*loaded.score);
    const auto* pLoadedText = FirstOf<CTextChunk>(*loaded.score);
    ASSERT_TRUE(pLoadedTempo && pLoadedText);
    EXPECT_EQ(pLoadedTempo->GetBPM(), 180);
    EXPECT_EQ(FindTextStyles(*pLoadedText), &loaded.score->GetTextStyles());
}

} // namespace
