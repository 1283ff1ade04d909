#pragma once
// What the new-score dialog collects before a score or part exists: titles, the chosen
// new-score template, layout numbers, the initial tempo and per-staff clefs and key signatures.

#include "Mac/MacMFC/String.h"

#include <cstdint>

namespace vq {

class CScoreSetup
{
public:
    static constexpr int kMaxStaves = 64;
    // The new-score template that the user lays out himself.
    static constexpr int kCustomSystemType = 17;
    static constexpr uint32_t kUntitledStringID = 24613;
    // The title keeps at most this many bytes of "Untitled" (or its translation).
    static constexpr int kMaxDefaultTitleBytes = 15;
    static constexpr int kTrebleClef = 1;
    static constexpr int kQuarterDuration = 4;

    CScoreSetup();

    // Every staff gets the treble clef and no key signature.
    void ZeroClefsAndSignatures();

    CString m_strTitle;
    CString m_strComposer;
    int32_t m_nSystemType = 0;
    int32_t m_bInsertClefs = 1;
    // Tenths of a point; the new-score dialog sets this and the numbers below.
    int32_t m_nLineSpacing = 0;
    CString m_strPartName;
    int32_t m_bShowTitle = 1;
    int32_t m_bShowComposer = 1;
    int32_t m_nStavesPerSystem = 0;
    int32_t m_nNumberOfSystems = 0;
    int32_t m_nMeasuresInSystem = 0;
    int32_t m_nStaffSpacing = 0;
    int32_t m_nSystemSpacing = 0;
    int32_t m_nTempoNoteValue = kQuarterDuration;
    int32_t m_nTempoDots = 0;
    int32_t m_nTempo = 120;
    // Clef type and key signature (sharps positive, flats negative) of staff i.
    int32_t m_clefs[kMaxStaves] = {};
    int32_t m_keySignatures[kMaxStaves] = {};
};

} // namespace vq
