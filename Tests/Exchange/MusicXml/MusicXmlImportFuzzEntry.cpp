/*
 * Drives one input through import, save and load, and gives false at the first step that breaks
 * its rule. The number of parts tells the outcomes apart: none after input that cannot be read,
 * exactly one after anything else.
 */
#include "Exchange/MusicXml/MusicXmlImportFuzzEntry.h"

#include "Exchange/MusicXml/Import/MusicXMLImport.h"
#include "Score/File/ZAZSaver.h"
#include "Score/Model/Score/Score.h"
#include "Score/Operations/Core/ScoreOperator.h"
#include "Support/ScoreBuilder.h"
#include "Support/TestScoreDocument.h"

namespace vq::test {

bool FuzzMusicXmlImport(const uint8_t* pData, size_t nSize)
{
    TestScoreDocument document;
    CScore score;
    score.CreateScoreEmpty(&document);
    CMusicXMLImport importer(&score, nullptr);
    CScoreOperator op(nullptr, nullptr, document.GetIDGen());
    const bool bImported = importer.ImportBytes(&op, pData, nSize);
    // A failure with a named reason other than NotRead goes on: it too must leave one part that
    // saves and loads.
    if (!bImported && importer.GetError() == MusicXmlImportError::None)
        return false;
    // XML that cannot be read leaves the score as it was.
    if (importer.GetError() == MusicXmlImportError::NotRead)
        return score.GetParts().empty();
    if (score.GetParts().size() != 1)
        return false;
    CZAZSaver saver(CString(""));
    score.Save(saver, false);
    if (!saver.IsValid())
        return false;
    const LoadedScore loaded = LoadScore(saver.CopyBuffer());
    return loaded.bLoaded;
}

} // namespace vq::test
