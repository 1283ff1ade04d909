#pragma once
// The chord-label fields both chord dialogs share, by their control ids: root and bass lists
// with their sharp and flat buttons, the kind, degree and addition lists and "Long Tonality
// Form". Each takes the dialog's window; fields it does not find are left alone.

class QWidget;

namespace vq {

class CGuitarChordChunk;

namespace guch_label {

constexpr int kIdSharpRoot = 1040;
constexpr int kIdFlatRoot = 1041;
constexpr int kIdSharpBass = 1042;
constexpr int kIdFlatBass = 1043;
constexpr int kIdLongTonality = 1044;
constexpr int kIdRoot = 1136;
constexpr int kIdBass = 1137;
constexpr int kIdTonality = 1138;
constexpr int kIdExtension = 1139;
constexpr int kIdAugmentation = 1140;
// The chord's view-mode bit of the short kind spelling.
constexpr int kShortKindBit = 0x10;

// Shows the chord's label in the fields, the kind spelled as the chord's document asks.
void Fill(QWidget* hDialog, const CGuitarChordChunk& guch);
// Stores the fields' label in the chord; whether anything changed.
bool Read(QWidget* hDialog, CGuitarChordChunk& guch);
// Spells every item of the kind list long or short; the item shown stays selected.
void RespellKinds(QWidget* hDialog, bool bLong);
// A root or bass is sharp or flat, not both: a checked accidental unchecks its partner.
void UncheckPartner(QWidget* hDialog, int nID);
bool IsChecked(QWidget* hDialog, int nID);

} // namespace guch_label
} // namespace vq
