/*
 * Turns arbitrary bytes into a 1.x file and checks what the reader promises about it. FuzzZaz1x
 * first runs the importer alone, with a CheckingVisitor that looks at each staff block during the
 * import, then compares the importer's answer with the state of the loader. Only when that holds
 * does it pass the same bytes to FuzzZaz1xLoad, which opens them as a whole score and saves,
 * reopens and saves again. Zaz1xFuzzInput goes the other way and makes such an input from a whole
 * file.
 */
#include "Score/File/Zaz1x/Zaz1xFuzzEntry.h"

#include "Score/File/ScoreObjectList.h"
#include "Score/File/ZAZLoader.h"
#include "Score/File/Zaz1x/ZAZ1xImporter.h"
#include "Score/Model/Score/Score.h"
#include "Support/QuietScoreLoad.h"
#include "Support/ScoreBuilder.h"

#include <cstring>
#include <span>

namespace vq::test {

namespace {

constexpr int kFirstVersion = 265;
// 511 - 265 + 1 = 247 versions, both ends included.
constexpr int kVersions = 511 - kFirstVersion + 1;
// The four magic bytes and the two version bytes that FuzzZaz1xLoad puts back in front of the
// data.
constexpr size_t kHeaderBytes = 6;

// Looks only inside the field, so it stays in bounds when there is no zero byte.
bool Terminated(const char* pField, size_t nSize)
{
    return std::memchr(pField, 0, nSize) != nullptr;
}

// Asks every record's words of the block, as the importer will.
class CheckingVisitor : public IZAZ1xVisitor
{
public:
    explicit CheckingVisitor(int nVersion) : m_nVersion(nVersion) {}

    void OnStaffBlock(const ZAZ1xStaffBlock& block) override
    {
        // The tag is not looked at: any record's reference, whatever it holds, has to be answered
        // within bounds.
        for (const auto& pRecord : *block.pRecords) {
            CString text;
            int nStyle = 0;
            block.pTexts->GetText(m_nVersion, pRecord->GetTextReference(), text, nStyle);
            if (text.GetLength() > block.pTexts->GetLength())
                bBroken = true;
            std::vector<CString> syllables;
            std::vector<char> separators;
            block.pTexts->GetLyric(pRecord->GetTextReference(), syllables, separators);
            if (syllables.size() != separators.size())
                bBroken = true;
            // The syllables are cut from one entry, so together they cannot have more characters
            // than the block has bytes.
            int nLetters = 0;
            for (const CString& syllable : syllables)
                nLetters += syllable.GetLength();
            if (nLetters > block.pTexts->GetLength())
                bBroken = true;
            const CGuitarChunkData& chord = pRecord->GetGuitarData();
            if (!Terminated(chord.kind, sizeof chord.kind) || !Terminated(chord.degree, sizeof chord.degree)
                || !Terminated(chord.addition, sizeof chord.addition))
                bBroken = true;
        }
    }

    // Only ever set to true, so one bad record anywhere in the import still shows at its end.
    bool bBroken = false;

private:
    int m_nVersion;
};

} // namespace

bool FuzzZaz1x(const uint8_t* pData, size_t nSize)
{
    if (nSize < 2)
        return true;
    // The high byte comes first. The bytes 0, 35 give 265 + 35 % 247 = 300; 0, 246 give 511, and
    // 0, 247 start again at 265.
    const int nVersion = kFirstVersion + ((pData[0] << 8) | pData[1]) % kVersions;
    CZAZLoader loader(CZAZLoader::InPlace{}, std::span<const uint8_t>(pData + 2, nSize - 2), nullptr);
    // The data has no header to read a version from, so it is set by hand before the import.
    loader.SetVersion(nVersion);
    CScore score;
    CScoreObjectList objects;
    std::vector<uint32_t> partIds;
    CZAZ1xImporter importer(loader, score, objects, partIds);
    CheckingVisitor visitor(nVersion);
    importer.SetVisitor(&visitor);
    const bool bRead = importer.Import();
    // Nothing took the objects the import made.
    objects.DeleteUnclaimed();
    // The answer has to agree with the state both ways: true with no error anywhere, and false
    // only with an error that names the reason.
    if (bRead && (loader.HasFailed() || importer.GetError() != ZAZ1xImportError::None))
        return false;
    if (!bRead && importer.GetError() == ZAZ1xImportError::None)
        return false;
    if (loader.GetPosition() > loader.GetLength())
        return false;
    if (visitor.bBroken)
        return false;
    return FuzzZaz1xLoad(pData, nSize);
}

namespace {

// The whole load of the file a program's document makes, without the layout only a view needs.
LoadedScore LoadWithoutLayout(const std::vector<uint8_t>& file)
{
    LoadedScore result{std::make_unique<TestScoreDocument>(), std::make_unique<CScore>(), false};
    CZAZLoader loader(CZAZLoader::InPlace{}, file, nullptr);
    result.bLoaded = result.score->CreateScore(result.document.get(), loader, false);
    return result;
}

} // namespace

bool FuzzZaz1xLoad(const uint8_t* pData, size_t nSize)
{
    if (nSize < 2)
        return true;
    const ScopedQuietScoreLoad quiet;
    const int nVersion = kFirstVersion + ((pData[0] << 8) | pData[1]) % kVersions;
    // The header is rebuilt with the version's high byte first, as 0x01, 0x2C for 300, because
    // this load reads the version from the file itself.
    std::vector<uint8_t> file = {
        'Z', 'A', 'Z', ' ', static_cast<uint8_t>(nVersion >> 8), static_cast<uint8_t>(nVersion)};
    file.insert(file.end(), pData + 2, pData + nSize);
    const LoadedScore imported = LoadWithoutLayout(file);
    // A refused file is a good outcome as long as no half-read part is left in the score.
    if (!imported.bLoaded)
        return imported.score->GetParts().empty();
    // Saved in the current format, the score opens and saves to the same bytes.
    const std::optional<Bytes> once = imported.Save();
    if (!once)
        return false;
    const LoadedScore reloaded = LoadWithoutLayout(*once);
    if (!reloaded.bLoaded)
        return false;
    const std::optional<Bytes> twice = reloaded.Save();
    // The two saves are compared with each other, not with the input, which is in the older
    // format.
    return twice && *twice == *once;
}

std::vector<uint8_t> Zaz1xFuzzInput(const std::vector<uint8_t>& file, int nVersion)
{
    // For 300 this is 35, stored as 0, 35, and FuzzZaz1x adds 265 again. The version has to lie
    // from 265 to 511 for the way back to give the same one.
    const int nFolded = nVersion - kFirstVersion;
    std::vector<uint8_t> input = {static_cast<uint8_t>(nFolded >> 8), static_cast<uint8_t>(nFolded)};
    // A file no longer than its header gives an input of the two version bytes alone.
    if (file.size() > kHeaderBytes)
        input.insert(input.end(), file.begin() + kHeaderBytes, file.end());
    return input;
}

} // namespace vq::test
