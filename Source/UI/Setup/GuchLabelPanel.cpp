/*
 * Carries a chord's label between a dialog's widgets and a CGuitarChordChunk, looking each widget
 * up by control id on every call and keeping no state of its own. Fill goes from chord to widgets,
 * Read from widgets to chord; both must agree on how list positions map to letters. Whatever is
 * written to a widget is written with its signals blocked, so that the dialog's change handlers do
 * not take it for user input. UncheckPartner belongs before Read, which would otherwise put both
 * accidentals into one byte.
 */
#include "UI/Setup/GuchLabelPanel.h"

#include "Mac/MacMFC/Window/WinWindows.h"
#include "Score/Symbols/Guitar/GuitarChordChunk.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <cstring>
#include <string>

namespace vq::guch_label {

namespace {

QWidget* Item(QWidget* hDialog, int nID)
{
    return hDialog != nullptr ? ::vq::GetDlgItem(hDialog, nID) : nullptr;
}

QComboBox* Combo(QWidget* hDialog, int nID)
{
    // qobject_cast passes null through, so a missing dialog, an unknown id and a widget of another
    // type all end as null for the caller to test.
    return qobject_cast<QComboBox*>(Item(hDialog, nID));
}

// A field filled to its last byte has no terminating zero, so the length is bounded by the field's
// size.
std::string FieldText(const char* pField, size_t nSize)
{
    return std::string(pField, strnlen(pField, nSize));
}

QString Latin(const std::string& str)
{
    return QString::fromLatin1(str.c_str());
}

void CheckButton(QWidget* hDialog, int nID, bool bChecked)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(Item(hDialog, nID))) {
        const QSignalBlocker blocker(pButton);
        pButton->setChecked(bChecked);
    }
}

// The list item of a letter; a letter the list lacks leaves no selection.
void SelectLetter(QComboBox* pCombo, int nIndex)
{
    if (pCombo == nullptr)
        return;
    const QSignalBlocker blocker(pCombo);
    pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

// The item is selected first and the text set after it, because selecting an item replaces the
// edit text. In an editable list a text that matches no item is still shown this way.
void SetComboText(QComboBox* pCombo, const std::string& str)
{
    if (pCombo == nullptr)
        return;
    const QSignalBlocker blocker(pCombo);
    const int nIndex = pCombo->findText(Latin(str), Qt::MatchExactly);
    if (nIndex >= 0)
        pCombo->setCurrentIndex(nIndex);
    pCombo->setEditText(Latin(str));
}

} // namespace

bool IsChecked(QWidget* hDialog, int nID)
{
    auto* pButton = qobject_cast<QAbstractButton*>(Item(hDialog, nID));
    return pButton != nullptr && pButton->isChecked();
}

void Fill(QWidget* hDialog, const CGuitarChordChunk& guch)
{
    const CGuitarChunkData& data = guch.GetData();
    // The root list starts with the first letter, while the bass list has an entry for no bass at
    // index 0. Letter 3 is therefore item 2 for the root and item 3 for the bass, and a root of 0
    // gives -1, which clears the selection.
    SelectLetter(Combo(hDialog, kIdRoot), (data.root & CGuitarChunkData::kLetterMask) - 1);
    CheckButton(hDialog, kIdSharpRoot, (data.root & CGuitarChunkData::kSharp) != 0);
    CheckButton(hDialog, kIdFlatRoot, (data.root & CGuitarChunkData::kFlat) != 0);
    SelectLetter(Combo(hDialog, kIdBass), data.bass & CGuitarChunkData::kLetterMask);
    CheckButton(hDialog, kIdSharpBass, (data.bass & CGuitarChunkData::kSharp) != 0);
    CheckButton(hDialog, kIdFlatBass, (data.bass & CGuitarChunkData::kFlat) != 0);
    SetComboText(
        Combo(hDialog, kIdTonality),
        CGuitarChunkData::GetNormTonality(FieldText(data.kind, sizeof(data.kind)).c_str(), guch.GetLongStyle()));
    SetComboText(Combo(hDialog, kIdExtension), FieldText(data.degree, sizeof(data.degree)));
    SetComboText(Combo(hDialog, kIdAugmentation), FieldText(data.addition, sizeof(data.addition)));
    // The bit marks the short spelling and the button the long one, so the button is checked while
    // the bit is clear.
    CheckButton(hDialog, kIdLongTonality, (guch.GetViewMode() & kShortKindBit) == 0);
}

bool Read(QWidget* hDialog, CGuitarChordChunk& guch)
{
    if (hDialog == nullptr)
        return false;
    // A letter index with the accidentals checked beside it; 0 for no note.
    const auto letter = [hDialog](int nSharp, int nFlat, int nIndex) -> unsigned char {
        // Without a letter the accidentals are dropped, so "no note" is stored as exactly 0.
        if (nIndex <= 0)
            return 0;
        int nByte = nIndex;
        if (IsChecked(hDialog, nSharp))
            nByte |= CGuitarChunkData::kSharp;
        if (IsChecked(hDialog, nFlat))
            nByte |= CGuitarChunkData::kFlat;
        return static_cast<unsigned char>(nByte);
    };
    QComboBox* pRoot = Combo(hDialog, kIdRoot);
    QComboBox* pBass = Combo(hDialog, kIdBass);
    // Reverses the offset used in Fill: item 2 gives letter 3, and no selection gives 0. The bass
    // index is the letter itself, and its -1 for no selection becomes 0 in the lambda.
    const int nRootIndex = pRoot != nullptr && pRoot->currentIndex() >= 0 ? pRoot->currentIndex() + 1 : 0;
    const int nBassIndex = pBass != nullptr ? pBass->currentIndex() : 0;
    const unsigned char nRoot = letter(kIdSharpRoot, kIdFlatRoot, nRootIndex);
    const unsigned char nBass = letter(kIdSharpBass, kIdFlatBass, nBassIndex);
    const auto text = [hDialog](int nID) {
        QComboBox* pCombo = Combo(hDialog, nID);
        return pCombo != nullptr ? pCombo->currentText().toLatin1().toStdString() : std::string();
    };
    const std::string strKind = text(kIdTonality);
    const std::string strDegree = text(kIdExtension);
    const std::string strAddition = text(kIdAugmentation);
    return guch.GetData().SetChordData(nRoot, nBass, strKind.c_str(), strDegree.c_str(), strAddition.c_str());
}

void RespellKinds(QWidget* hDialog, bool bLong)
{
    QComboBox* pKinds = Combo(hDialog, kIdTonality);
    if (pKinds == nullptr)
        return;
    const QSignalBlocker blocker(pKinds);
    // Taken before the loop, since replacing the current item changes the text the list shows.
    const QString strCurrent = pKinds->currentText();
    int nSelect = -1;
    for (int i = 0; i < pKinds->count(); ++i) {
        const QString strItem = pKinds->itemText(i);
        if (nSelect < 0 && strItem == strCurrent)
            nSelect = i;
        const QString strSpelled =
            Latin(CGuitarChunkData::GetNormTonality(strItem.toLatin1().toStdString().c_str(), bLong));
        if (strSpelled != strItem) {
            // The new spelling goes back to the place of the old one, so the remembered index
            // still points at the same kind after the loop.
            pKinds->removeItem(i);
            pKinds->insertItem(i, strSpelled);
        }
    }
    if (nSelect >= 0)
        pKinds->setCurrentIndex(nSelect);
}

void UncheckPartner(QWidget* hDialog, int nID)
{
    const int nPartner = [nID]() {
        switch (nID) {
        case kIdSharpRoot:
            return kIdFlatRoot;
        case kIdFlatRoot:
            return kIdSharpRoot;
        case kIdSharpBass:
            return kIdFlatBass;
        case kIdFlatBass:
            return kIdSharpBass;
        default:
            return 0;
        }
    }();
    // Unchecking a button leaves its partner alone, and an id without a partner, such as "Long
    // Tonality Form", yields 0 and does nothing.
    if (nPartner != 0 && IsChecked(hDialog, nID))
        CheckButton(hDialog, nPartner, false);
}

} // namespace vq::guch_label
