// The generated new-score template scores: every entry of the template list opens through the
// new-score road with its staves, clefs, keys, brackets and instrument templates; each file is
// canonical; the drum template receives its instruction.

#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/File/ScoreIdGenerator.h"
#include "Score/Model/Grid/System.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Measure/Measure.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Score/ScoreDocument.h"
#include "Score/Model/Staff/Staff.h"
#include "Score/Setup/NewScoreTemplates.h"
#include "Score/Setup/ScoreSetup.h"
#include "Score/Setup/SystemSetup.h"
#include "Score/Symbols/Signatures/ClefChunk.h"
#include "Score/Symbols/Signatures/KeySignatureChunk.h"
#include "Score/Symbols/Texts/TextChunk.h"
#include "Support/NewScore.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <cstdlib>

namespace vq {
namespace {

// Compared with both the entry's m_nClef and, through it, the loaded clef type, so all three must
// use the same numbering.
constexpr int kTabulatureClef = 11;
constexpr int kTabulatureStrings = 6;

// The document the templates are written in: property sets without items, so a load and a
// save in it give a template's bytes back.
class EmptyPropertiesDocument : public IScoreDocument, public IPropertiesOwner
{
public:
    // Both property sets must be set up before a score is loaded into this document, since
    // GetDocProperties hands out the document itself as their owner.
    EmptyPropertiesDocument()
    {
        InitializeProperties(false);
        InitializeHiddenProperties(false);
    }
    IPropertiesOwner* GetDocProperties() override { return this; }
    // The generator belongs to the document, so the pointer is good only while the document lives.
    CScoreIdGenerator* GetIDGen() override { return &m_generator; }
    CInstrumentList* GetInstrumentList() override { return nullptr; }
    bool HasView() const override { return false; }

private:
    CScoreIdGenerator m_generator;
};

class TemplateScoresTest : public ::testing::Test
{
protected:
    void SetUp() override { CProgressInterface::sWorkSyncAndDontShowProgress = true; }
    void TearDown() override { CProgressInterface::sWorkSyncAndDontShowProgress = false; }

    // A file that cannot be opened gives an empty result, the same as an empty file, so the caller
    // must check for emptiness before comparing.
    static test::Bytes ReadTemplate(const CNewScoreTemplates::TemplateInfo& entry)
    {
        QFile file(QString(CScore::kTemplateFolder) + QString::fromUtf8(entry.m_strFile.GetString()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        return test::Bytes(bytes.begin(), bytes.end());
    }

    // A new score of template nType as the new-score dialog hands it over.
    static bool Create(CScore& score, IScoreDocument& document, const CNewScoreTemplates& templates, int nType)
    {
        return test::CreateNewScore(score, document, templates, nType);
    }

    // The fixture is constructed anew for each test, so no test sees a template list that another
    // one has used.
    CNewScoreTemplates m_templates;
};

TEST_F(TemplateScoresTest, EveryTemplateOpensWithTheStavesOfItsEntry)
{
    // The last entry is the custom type, which has no file.
    ASSERT_EQ(m_templates.GetCount(), 18);
    int tablatureTypes = 0;
    // The bound leaves out the custom type at the end: with 18 entries, types 0 to 16 are opened.
    for (int nType = 0; nType < m_templates.GetCount() - 1; ++nType) {
        const CNewScoreTemplates::TemplateInfo& entry = m_templates.GetTemplate(nType);
        SCOPED_TRACE(entry.m_strId.GetString());
        // A fresh document and score for each type keep ids and settings from carrying over. The
        // document is declared first so that it is destroyed after the score that uses it.
        test::TestScoreDocument document;
        CScore score;
        ASSERT_TRUE(Create(score, document, m_templates, nType));
        ASSERT_EQ(score.GetParts().size(), 1u);
        EXPECT_EQ(score.GetTitle(), CString("Title"));
        CSystemManager* pManager = score.GetParts()[0]->GetSystemManager();
        ASSERT_EQ(pManager->GetNumOfStaffs(), entry.m_nStaves);
        // The count is a product: an entry with m_nSystems[0] of 8 and m_nMeasures of 4 must give
        // 32.
        EXPECT_EQ(pManager->GetNumOfSystems(), static_cast<size_t>(entry.m_nSystems[0] * entry.m_nMeasures));
        bool bTablature = false;
        for (int k = 0; k < entry.m_nStaves; ++k) {
            SCOPED_TRACE(k);
            const CNewScoreTemplates::StaffInfo& line = entry.m_staves[k];
            CStaff* pStaff = pManager->GetStaffRef(k);
            EXPECT_EQ(static_cast<int>(pStaff->GetBracketing()), line.m_nBrackets);
            EXPECT_EQ(pStaff->GetTemplateIndex(), line.m_nTemplateIndex);
            CMeasure* pFirst = pStaff->GetMeasureRef(0);
            ASSERT_NE(pFirst->GetBeginingClef(), nullptr);
            EXPECT_EQ(pFirst->GetBeginingClef()->GetClefType(), line.m_nClef);
            // A measure may have no key signature object at all, which counts as zero accidentals.
            const int keys = pFirst->GetKeySignature() ? pFirst->GetKeySignature()->GetCount() : 0;
            // Only the number of accidentals is compared here: an entry of -3 and one of 3 both
            // expect 3.
            EXPECT_EQ(keys, std::abs(line.m_nKeySignature));
            // Checked in both directions, so a staff with another clef must not report itself as
            // tablature either.
            EXPECT_EQ(pStaff->IsTabulature(), line.m_nClef == kTabulatureClef);
            if (line.m_nClef == kTabulatureClef) {
                bTablature = true;
                EXPECT_EQ(pFirst->GetFavouriteMeasureParam(CMeasure::kLineCount), kTabulatureStrings);
            }
        }
        // The entry's own flag has to agree with its staves: it is set exactly when at least one
        // of them has the tablature clef.
        EXPECT_EQ(bTablature, entry.m_bTablature);
        tablatureTypes += bTablature ? 1 : 0;
    }
    EXPECT_EQ(tablatureTypes, 2);
}

// Opened and saved in a document like the one that wrote it, a template gives its bytes back.
TEST_F(TemplateScoresTest, EveryTemplateIsCanonical)
{
    for (int nType = 0; nType < m_templates.GetCount() - 1; ++nType) {
        const CNewScoreTemplates::TemplateInfo& entry = m_templates.GetTemplate(nType);
        SCOPED_TRACE(entry.m_strId.GetString());
        const test::Bytes bytes = ReadTemplate(entry);
        ASSERT_FALSE(bytes.empty());
        EmptyPropertiesDocument document;
        CScore score;
        // The raw bytes are loaded directly rather than through Create, because the comparison
        // needs the stored score without the changes a new score receives.
        auto loader = test::MakeLoader(bytes);
        ASSERT_TRUE(score.CreateScore(&document, *loader));
        CZAZSaver saver(CString(""));
        score.Save(saver, false);
        ASSERT_TRUE(saver.IsValid());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both byte buffers in full.
        EXPECT_TRUE(saver.CopyBuffer() == bytes);
    }
}

// Returns the first text in chunk order, or null if the measure has none; the callers rely on null
// to tell that no instruction was inserted.
const CTextChunk* FindText(const CMeasure* pMeasure)
{
    for (const CMeasureChunk* pChunk : pMeasure->GetChunks()) {
        if (const auto* pText = dynamic_cast<const CTextChunk*>(pChunk))
            return pText;
    }
    return nullptr;
}

TEST_F(TemplateScoresTest, OnlyTheDrumTemplateReceivesTheInstruction)
{
    const int nDrum = m_templates.FindTemplateById(CString(CScore::kDrumTemplateId));
    ASSERT_GE(nDrum, 0);
    // Type 0 is the counterexample that must stay without text, which works as long as the drum
    // entry is not the first in the list.
    for (int nType : {nDrum, 0}) {
        SCOPED_TRACE(nType);
        test::TestScoreDocument document;
        CScore score;
        ASSERT_TRUE(Create(score, document, m_templates, nType));
        const CMeasure* pFirst = score.GetParts()[0]->GetSystemManager()->GetFirstMeasure(false);
        const CTextChunk* pText = FindText(pFirst);
        if (nType != nDrum) {
            EXPECT_EQ(pText, nullptr);
            continue;
        }
        ASSERT_NE(pText, nullptr);
        const auto& lines = pText->GetData().GetLines();
        ASSERT_EQ(lines.size(), 6u);
        // The fifth of the six lines is an intentional blank one, so empty lines must survive the
        // insertion.
        EXPECT_TRUE(lines[4].empty());
        EXPECT_EQ(CTextData::ToUtf8(lines[0]), "To create a new drum accompaniment style:");
        EXPECT_EQ(pText->GetBasePitchEx(), 0x8803800);
        // Left of the measure's start, by the begin zone and 4000 units more.
        EXPECT_LT(pText->GetLogicalPos(), 0);
    }
}

// The position shares the offset out over the inside width; a measure without one puts the
// text at 0 instead of dividing by nothing.
TEST(DrumInstructionTest, PositionFollowsTheInsideWidthAndZeroWidthGivesZero)
{
    struct Case
    {
        const char* name;
        bool bInside;
        int32_t position;
    };
    // The begin zone of 1000 and the 4000 units more make an offset of 5000 to the left. With an
    // inside width of 32768 each unit of offset is one unit of position, hence -5000.
    const Case cases[] = {{"begin zone 1000, inside 32768", true, -5000}, {"no inside width", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WholeScoreBuilder whole;
        test::ScoreBuilder& grid = whole.AddPart(1, 1);
        grid.LaidOut(0, 0, 200, 1000);
        // A current width equal to the begin zone leaves 1000 - 1000 = 0 inside, the divisor that
        // the zero case is about. It has to be set before the instruction is inserted, as the
        // position is worked out then.
        if (!c.bInside)
            grid.System(0)->SetCurrentWidth(1000);
        CScore& score = whole.Finish();
        score.InsertDrumInstruction();
        const CTextChunk* pText = FindText(whole.Part(0).GetSystemManager()->GetFirstMeasure(false));
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->GetLogicalPos(), c.position);
        // The zero-width case still gets its full text; only the position falls back to 0.
        EXPECT_EQ(pText->GetData().GetLines().size(), 6u);
    }
}

} // namespace
} // namespace vq
