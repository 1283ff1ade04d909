/*
 * Keeps an edit and a scale showing one tempo, while the number itself stays with the caller and
 * is passed in by reference or value. Typing is judged as text by IsAcceptedText and then either
 * accepted or refused; ReadTempo turns it into a number later. Scrolled works out a new number and
 * Show writes it to both controls, which also makes it the text that Refuse restores.
 */
#include "UI/MidiDialogs/MidiTempoLine.h"

#include "Mac/MacMFC/Controls/Edit.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/ScrollInfo.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/Window/WinInput.h"

#include <QtCore/QString>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace vq {

namespace {

constexpr uint32_t kErrorBeep = 0x10;

} // namespace

bool CMidiTempoLine::IsAcceptedText(const QString& strText)
{
    bool bNonZero = false;
    for (const QChar c : strText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        bNonZero = bNonZero || c != QLatin1Char('0');
    }
    // So "05" passes, while "0" and "000" do not.
    return strText.isEmpty() || bNonZero;
}

bool CMidiTempoLine::ReadTempo(const QString& strText, int64_t& nTempo)
{
    // isDigit also takes digits of other scripts, which the limit of 0x7F shuts out.
    if (strText.isEmpty() || !strText.front().isDigit() || strText.front().unicode() > 0x7F)
        return false;
    int64_t nValue = 0;
    for (const QChar c : strText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Capping at each digit keeps a very long text from overflowing: once at the limit, the
        // value stays there.
        nValue = std::min<int64_t>(nValue * 10 + (c.unicode() - '0'), kMaxTempo);
    }
    nTempo = std::max<int64_t>(nValue, 1);
    return true;
}

void CMidiTempoLine::InitScale(int64_t nTempo)
{
    m_scale.SetScrollRange(kScaleMin, kScaleMax, false);
    m_scale.SetScrollPos(static_cast<int>(std::clamp<int64_t>(nTempo, 0, kMaxTempo)), true);
    Accept();
}

int64_t CMidiTempoLine::Scrolled(int64_t nTempo, uint32_t nCode, uint32_t nPos) const
{
    int nMin = 0;
    int nMax = 0;
    m_scale.GetScrollRange(&nMin, &nMax);
    switch (nCode) {
    case kSbLineUp:
        --nTempo;
        break;
    case kSbLineDown:
        ++nTempo;
        break;
    case kSbPageUp:
        nTempo -= 10;
        break;
    case kSbPageDown:
        nTempo += 10;
        break;
    case kSbThumbPosition:
    case kSbThumbTrack:
        nTempo = static_cast<int64_t>(nPos);
        break;
    case kSbTop:
        nTempo = nMin;
        break;
    case kSbBottom:
        nTempo = nMax;
        break;
    default:
        return nTempo;
    }
    // A step past an end stops there: at 20 on the opening range, one line up stays at 20.
    return std::clamp<int64_t>(nTempo, nMin, nMax);
}

void CMidiTempoLine::Show(int64_t& nTempo)
{
    nTempo = std::clamp<int64_t>(nTempo, 1, kMaxTempo);
    int nMin = 0;
    int nMax = 0;
    m_scale.GetScrollRange(&nMin, &nMax);
    // The range only grows: a tempo of 400 turns 20 to 300 into 20 to 400, and a later 100 leaves
    // it so.
    if (nTempo < nMin || nTempo > nMax)
        m_scale.SetScrollRange(std::min<int>(nMin, static_cast<int>(nTempo)),
                               std::max<int>(nMax, static_cast<int>(nTempo)), false);
    m_scale.SetScrollPos(static_cast<int>(nTempo), true);
    if (auto* pEdit = qobject_cast<QLineEdit*>(m_edit.m_hWnd)) {
        // Without the block, setText would report the change as if it had been typed.
        const VQQtSignalBlock block{pEdit};
        pEdit->setText(QString::number(nTempo));
    }
    // This has to follow setText, or a later refusal would bring back the previous number.
    Accept();
    m_edit.ClearUndoHistory();
}

void CMidiTempoLine::Accept()
{
    m_strAccepted = Text();
}

void CMidiTempoLine::Refuse()
{
    // The line edit's own undo takes back a whole run of typing, more than the last change.
    if (auto* pEdit = qobject_cast<QLineEdit*>(m_edit.m_hWnd); pEdit != nullptr && pEdit->text() != m_strAccepted) {
        const VQQtSignalBlock block{pEdit};
        pEdit->setText(m_strAccepted);
    }
    MessageBeep(kErrorBeep);
}

void CMidiTempoLine::SelectAll()
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(m_edit.m_hWnd))
        pEdit->selectAll();
}

QString CMidiTempoLine::Text() const
{
    const auto* pEdit = qobject_cast<const QLineEdit*>(m_edit.m_hWnd);
    return pEdit != nullptr ? pEdit->text() : QString();
}

} // namespace vq
