#include "MIDI/File/MidiFileFuzzEntry.h"

#include "MIDI/File/MidiFileReader.h"
#include "MIDI/File/MidiFileWriter.h"
#include "MIDI/Model/Midi.h"
#include "Support/FileMidiDocument.h"
#include "Support/MidiModelDump.h"
#include "Support/MidiPlayDump.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

namespace vq::test {

namespace {

// The first line where two dumps part, with its number, for a failure that stays readable.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    size_t nStart = 0;
    int nLine = 1;
    for (size_t i = 0; i < std::min(a.size(), b.size()) && a[i] == b[i]; ++i) {
        if (a[i] == '\n') {
            nStart = i + 1;
            ++nLine;
        }
    }
    const auto line = [nStart](const std::string& s) { return s.substr(nStart, s.find('\n', nStart) - nStart); };
    return "line " + std::to_string(nLine) + ": \"" + line(a).substr(0, 300) + "\" against \"" + line(b).substr(0, 300)
           + "\"";
}

} // namespace

std::string CheckMidiFileRoundTrip(const uint8_t* pData, size_t nSize)
{
    if (nSize > size_t(INT_MAX))
        return {};
    FileMidiDocument first;
    CMidiFileReader reader(static_cast<int>(nSize), pData);
    if (!reader.ReadFromMemory(&first.Midi()))
        return first.Midi().GetNumParts() == 0 ? std::string() : "a failed read left parts";
    // The source written as a file and that file read into the target; what broke, or nothing.
    // bCut tells whether the target's read dropped a track or cut a note short.
    bool bCut = reader.HasWarning();
    // The bytes written last: a file written again to the same bytes reads as the reading it
    // was written from, which then needs no third reading to compare with.
    std::vector<uint8_t> written;
    bool bSameBytes = false;
    const auto saveAndReadBack = [&bCut, &written, &bSameBytes](FileMidiDocument& source, FileMidiDocument& target,
                                                                const char* pszWhich) {
        CMidiFileWriter writer(&source.Midi());
        if (!writer.WriteToMemory(kMidiPlayTime, false))
            return std::string(pszWhich) + " reading does not write";
        const uint8_t* pBytes = writer.GetData();
        const size_t nBytes = static_cast<size_t>(writer.GetLength());
        bSameBytes = !written.empty() && std::equal(written.begin(), written.end(), pBytes, pBytes + nBytes);
        written.assign(pBytes, pBytes + nBytes);
        if (bSameBytes)
            return std::string();
        CMidiFileReader again(writer.GetLength(), writer.GetData());
        if (!again.ReadFromMemory(&target.Midi()))
            return std::string("the file written from the ") + pszWhich + " reading does not read";
        bCut = again.HasWarning();
        return std::string();
    };
    // A reading cut short by the grid's cap or the read's work is bounded, not kept: only what
    // follows a whole reading is compared.
    const bool bFirstCut = bCut;
    FileMidiDocument second;
    if (std::string why = saveAndReadBack(first, second, "first"); !why.empty())
        return why;
    const std::string firstPlay = bFirstCut ? std::string() : DumpMidiPlayOrder(first.Midi(), false);
    const std::string secondPlay = bFirstCut ? std::string() : DumpMidiPlayOrder(second.Midi(), false);
    if (firstPlay != secondPlay)
        return "the written file plays otherwise, " + FirstDifference(firstPlay, secondPlay);
    const bool bSecondCut = bCut;
    FileMidiDocument third;
    if (std::string why = saveAndReadBack(second, third, "second"); !why.empty())
        return why;
    // The second save wrote the bytes of the first: the third reading would be the second.
    if (bSecondCut || bSameBytes)
        return {};
    const std::string secondModel = DumpMidiModel(second.Midi());
    const std::string thirdModel = DumpMidiModel(third.Midi());
    if (secondModel != thirdModel)
        return "a second save changes the model, " + FirstDifference(secondModel, thirdModel);
    return {};
}

bool FuzzMidiFile(const uint8_t* pData, size_t nSize)
{
    const std::string why = CheckMidiFileRoundTrip(pData, nSize);
    if (!why.empty())
        std::fprintf(stderr, "%s\n", why.c_str());
    return why.empty();
}

} // namespace vq::test
