#pragma once
// The tempo line of the file and measure dialogs: an edit of whole quarter notes a minute beside
// a horizontal scale. The edit takes digits only and never a tempo of 0; the scale spans 20 to
// 300 and widens to a tempo typed beyond it.

#include <QtCore/QString>

#include <cstdint>

namespace vq {

class CEdit;
class CScrollBar;

class CMidiTempoLine
{
public:
    static constexpr int kScaleMin = 20;
    static constexpr int kScaleMax = 300;
    // The slowest tempo a MIDI file can hold: one microsecond a quarter note.
    static constexpr int64_t kMaxTempo = 60000000;

    CMidiTempoLine(CEdit& edit, CScrollBar& scale) : m_edit(edit), m_scale(scale) {}

    // Empty, or ASCII digits of which one at least is not "0".
    static bool IsAcceptedText(const QString& strText);
    // A text that does not start with a digit reads as nothing; a value is held to 1 to kMaxTempo.
    static bool ReadTempo(const QString& strText, int64_t& nTempo);
    // The scale at 20 to 300 and at the tempo.
    void InitScale(int64_t nTempo);
    // The tempo after a scroll code of the scale, within its range; codes 8 and above keep it.
    int64_t Scrolled(int64_t nTempo, uint32_t nCode, uint32_t nPos) const;
    // Holds the tempo to 1 to kMaxTempo, widens the scale to it and shows it on both.
    void Show(int64_t& nTempo);
    // A scroll of the scale: the tempo after it, shown.
    void OnScroll(int64_t& nTempo, uint32_t nCode, uint32_t nPos)
    {
        nTempo = Scrolled(nTempo, nCode, nPos);
        Show(nTempo);
    }
    // The text an edit check took, to which a refused change returns.
    void Accept();
    // Takes back the change to the last accepted text and beeps.
    void Refuse();
    void SelectAll();
    QString Text() const;

private:
    CEdit& m_edit;
    CScrollBar& m_scale;
    QString m_strAccepted;
};

} // namespace vq
