#pragma once
// MIDI turned into notation as the convert command does it: a file written by mido
// (Tests/MIDI/write_notes.py) or abc2midi, read by the SMF reader, quantised, split by channel
// and converted into a new score, whose staves the tests read through NotationDump.h.

#include "MIDI/Convert/Midi2Score.h"
#include "MIDI/Convert/NoteSnapping.h"
#include "MIDI/File/MidiFileReader.h"
#include "MIDI/Model/Midi.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Score/Model/Grid/SystemManager.h"
#include "Score/Model/Part/Part.h"
#include "Score/Model/Score/Score.h"
#include "Score/Model/Staff/Staff.h"
#include "Support/MidiPlayDump.h"
#include "Support/MidiTestDocument.h"
#include "Support/NotationDump.h"
#include "Support/TestScoreDocument.h"
#include "TestsDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace vq::test {

inline std::string NotationTempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vq-m2s-" + std::to_string(::getpid()) + '-' + name)).string();
}

// Runs write_notes.py with the tokens into the file; false when it fails.
inline bool WriteNotesFile(const std::string& path, const std::string& tokens)
{
    return RunCommand(std::string(VQ_PYTHON3) + " " VQ_TESTS_DIR "/MIDI/write_notes.py '" + path + "' " + tokens
                      + " && echo done")
           == "done\n";
}

// abc2midi's file of a tune of Tests/MIDI/Abc.
inline bool WriteAbcFile(const std::string& path, const std::string& abcName)
{
    const std::string abc = VQ_TESTS_DIR "/MIDI/Abc/" + abcName + ".abc";
    return RunCommand("abc2midi '" + abc + "' -silent -o '" + path + "' >/dev/null 2>&1 && echo done") == "done\n";
}

struct MidiNotation
{
    MidiTestDocument midiDocument{false};
    TestScoreDocument scoreDocument;
    std::unique_ptr<CScore> score = std::make_unique<CScore>();
    std::unique_ptr<CMidi2Score> converter;

    MidiNotation()
    {
        score->CreateScoreEmpty(&scoreDocument);
        CProgressInterface::sWorkSyncAndDontShowProgress = true;
    }
    ~MidiNotation() { CProgressInterface::sWorkSyncAndDontShowProgress = false; }

    CMidi& Midi() { return midiDocument.Midi(); }

    bool Read(const std::string& path)
    {
        CMidiFileReader reader(CString(path.c_str()));
        const bool bRead = reader.ReadFromDisk(&Midi());
        std::filesystem::remove(path);
        return bRead;
    }
    bool ReadNotes(const std::string& name, const std::string& tokens)
    {
        const std::string path = NotationTempPath(name + ".mid");
        return WriteNotesFile(path, tokens) && Read(path);
    }
    bool ReadAbc(const std::string& abcName)
    {
        const std::string path = NotationTempPath(abcName + ".mid");
        return WriteAbcFile(path, abcName) && Read(path);
    }

    // The command's quantisation: starts and ends on the grid, a third of it as tolerance;
    // overlapping notes cut first for a voice limit below 1.
    void Quantise(int64_t nGrid, bool bTriplets, int nVoiceLimit)
    {
        CNoteSnapping snapping;
        snapping.SetTolerance(std::max<int64_t>(1, nGrid / 3));
        snapping.SetTripletDetection(bTriplets);
        snapping.SnapBeginEnd(&Midi(), nGrid, nGrid);
        if (nVoiceLimit < 1)
            snapping.CutOverlappingNotes(&Midi(), false);
    }
    // A sixteenth of the file's division.
    int64_t Sixteenth() { return std::max<int64_t>(1, Midi().GetDivision() / 4); }

    int Convert(int nVoiceLimit = 3, int nDensity = 0)
    {
        CMidi2Score::PrepareMidi(&Midi(), true, nullptr);
        converter = std::make_unique<CMidi2Score>(&Midi());
        CMidi2Score::m_nVoiceLimit = nVoiceLimit;
        CMidi2Score::m_nDensity = nDensity;
        const int result = converter->CreateDocument(score.get());
        CMidi2Score::m_nVoiceLimit = 3;
        CMidi2Score::m_nDensity = 0;
        return result;
    }
    CStaff* Staff(size_t nPart, int nRow)
    {
        if (nPart >= score->GetParts().size())
            return nullptr;
        return score->GetParts()[nPart]->GetSystemManager()->GetStaffRef(nRow);
    }
    std::string Notation(size_t nPart = 0, int nRow = 0)
    {
        const CStaff* pStaff = Staff(nPart, nRow);
        return pStaff ? DumpStaffNotation(*pStaff) : "no staff";
    }
};

} // namespace vq::test
