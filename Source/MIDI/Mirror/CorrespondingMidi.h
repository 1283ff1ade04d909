#pragma once
// The steps by which structural edits of the score reach its MIDI mirror: a part, staff,
// system or measure that comes gets its MIDI object made by conversion, one that goes takes
// its MIDI object along. Each does nothing while the score has no mirror.

namespace vq {

class CMeasure;
class CPart;
class CScore;
class CStaff;
class CSystem;

void MirrorInsertedPart(CPart* pPart);
void MirrorDeletedPart(CPart* pPart);
void MirrorInsertedStaff(CStaff* pStaff);
void MirrorRemovedStaff(CStaff* pStaff);
void MirrorInsertedSystem(CSystem* pSystem);
void MirrorRemovedSystem(CSystem* pSystem);
void MirrorCreatedMeasure(CMeasure* pMeasure);
void MirrorRemovedMeasure(CMeasure* pMeasure);
// Two measures that changed cells play from their new cells.
void MirrorSwappedMeasures(CMeasure* pFirst, CMeasure* pSecond);
// The tempo measure of a system merged into another goes over to the other's.
void MirrorMergedSystem(CSystem* pFrom, CSystem* pInto);
// The drum part's MIDI part plays the score's drum patterns, when they play anything.
void MirrorDrumTrack(CScore* pScore);

} // namespace vq
