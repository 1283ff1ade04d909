/*
 * Moves values between a dialog's variables and its Qt widgets, and checks them. The direction
 * comes from m_bSave: true reads the widgets into the variables, false writes the variables out.
 * FindFirst looks a control up by id and kind and records the id; Fail and some of the checks use
 * that id later, so a check has to follow the exchange of its own control. Fail ends the whole
 * exchange by throwing, usually after a message has been shown. An exchange whose control is
 * missing returns quietly and leaves the variable as it was.
 */
#include "Mac/MacMFC/Dialog/DataExchange.h"

#include "Mac/MacMFC/Controls/ControlID.h"
#include "Mac/MacMFC/Controls/ScrollBar.h"
#include "Mac/MacMFC/Controls/VQQtRadioButtonG.h"
#include "Mac/MacMFC/Exception.h"
#include "Mac/MacMFC/GDI/VQQtSignalBlock.h"
#include "Mac/MacMFC/GlobalFunctions.h"
#include "Mac/MacMFC/String.h"
#include "Mac/MacMFC/WinApi/WinStubs.h"
#include "Mac/MacMFC/Window/WinWindows.h"
#include "Mac/MacMFC/Window/Wnd.h"

#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <cerrno>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace vq {

namespace {

constexpr int kSbCtl = 2;
constexpr uint32_t kMsgTbmSetRange = 0x0406;

// The dialog widget the controls are searched in; null when there is none.
QWidget* DialogWidget(const CDataExchange* pDX)
{
    // A pseudo handle is not a real widget and must not be searched, so it counts as no dialog.
    if (pDX == nullptr || pDX->m_pDialog == nullptr || IsPseudoWindowHandle(pDX->m_pDialog->m_hWnd))
        return nullptr;
    return pDX->m_pDialog->m_hWnd;
}

QWidget* FindControl(const CDataExchange* pDX, int nIDC, uint32_t nKind)
{
    QWidget* pParent = DialogWidget(pDX);
    if (pParent == nullptr)
        return nullptr;
    QWidget* pControl = nullptr;
    // GetControlByID answers 0 on success; with any other status the pointer is not used.
    return GetControlByID(pParent, ControlID{nIDC, nKind}, &pControl) == 0 ? pControl : nullptr;
}

// The first control with the id among the kinds, with the kind it was found as.
struct Found
{
    QWidget* pWidget = nullptr;
    uint32_t nKind = 0;
};

// The order of the kinds is the order of preference, and the first match wins. With no match the
// result holds a null widget, which callers test before anything else.
Found FindFirst(CDataExchange* pDX, int nIDC, std::initializer_list<uint32_t> kinds)
{
    // Recorded before the search, so the id is set even when no control is found.
    pDX->m_nLastControlID = nIDC;
    for (uint32_t nKind : kinds)
        if (QWidget* pWidget = FindControl(pDX, nIDC, nKind))
            return {pWidget, nKind};
    return {};
}

// The text of a line edit or a label; null when the control is neither.
bool ReadText(QWidget* pWidget, QString& text)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget)) {
        text = pEdit->text();
        return true;
    }
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget)) {
        text = pLabel->text();
        return true;
    }
    // For any other widget the caller's text stays untouched.
    return false;
}

// The text of the first line edit or label with the id, as "Edit" then "STTC".
bool ReadNumberText(CDataExchange* pDX, int nIDC, std::string& text)
{
    const Found found = FindFirst(pDX, nIDC, {kControlKindEdit, kControlKindStatic});
    QString qText;
    if (found.pWidget == nullptr || !ReadText(found.pWidget, qText))
        return false;
    text = qText.toStdString();
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An optional leading minus sign and ASCII digits only; empty passes.
bool IsIntegerText(const std::string& text)
{
    // The minus sign counts only at index 0: "-12" passes, "1-2" and "+12" do not.
    for (size_t i = 0; i < text.size(); ++i)
        if (!IsDigit(text[i]) && !(i == 0 && text[i] == '-'))
            return false;
    return true;
}

// Admits digits, commas, full stops and a leading minus sign. Exponents and words are refused, so
// "1e5", "inf" and "nan" never reach the number parser, which would accept them.
bool IsRealText(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsDigit(c) && c != ',' && c != '.' && !(i == 0 && c == '-'))
            return false;
    }
    return true;
}

// The text's value, exact; false when it does not fit 64 bits. An empty text or a lone minus
// sign is 0.
bool ParseInteger(const std::string& text, long long& value)
{
    value = 0;
    if (text.empty() || text == "-")
        return true;
    // Expects text that IsIntegerText has passed: from_chars stops at the first foreign character
    // and still reports success, so "12ab" would read as 12. On overflow the value stays 0 and
    // only the false result tells.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc();
}

// Fills the prompt's first two printf conversions (%d, %u, %ld ...) with the texts, "%%" with a
// percent sign; the prompt is never used as a format, so its text cannot reach the arguments.
std::string FillPrintfPlaceholders(const std::string& prompt, const std::string& first, const std::string& second)
{
    // With the bounds 1 and 10, "From %ld to %ld." becomes "From 1 to 10." A third conversion
    // stays as it is written.
    std::string out;
    int nFilled = 0;
    for (size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] != '%') {
            out += prompt[i];
            continue;
        }
        if (i + 1 < prompt.size() && prompt[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Steps over flags, width and length letters to reach the conversion letter: for "%5ld", j
        // passes "5" and "l" and stops at "d". A precision is not stepped over.
        size_t j = i + 1;
        while (j < prompt.size() && std::string("-+ #0").find(prompt[j]) != std::string::npos)
            ++j;
        while (j < prompt.size() && IsDigit(prompt[j]))
            ++j;
        while (j < prompt.size() && std::string("hlqjzt").find(prompt[j]) != std::string::npos)
            ++j;
        if (j < prompt.size() && std::string("diuxXs").find(prompt[j]) != std::string::npos && nFilled < 2) {
            out += nFilled == 0 ? first : second;
            ++nFilled;
            // Jumps to the conversion letter; the loop's own increment then moves past it.
            i = j;
            continue;
        }
        // Not a conversion to fill: just the percent sign is copied and the scan goes on with the
        // next character. This keeps "%1" whole for RangePrompt.
        out += prompt[i];
    }
    return out;
}

// The range prompt with the two bounds in place of its placeholders: printf conversions when
// it has them, else %1 and %2.
CString RangePrompt(unsigned int nIDPrompt, const std::string& minText, const std::string& maxText)
{
    CString prompt;
    prompt.LoadStringA(nIDPrompt);
    const std::string text = static_cast<const char*>(prompt);
    std::string filled = FillPrintfPlaceholders(text, minText, maxText);
    // A changed text means that the prompt was in printf form and is finished. An unchanged one,
    // such as "From %1 to %2.", is loaded again by its id and filled by AfxFormatString2.
    if (filled != text)
        return CString(filled.c_str());
    CString result;
    AfxFormatString2(result, nIDPrompt, minText.c_str(), maxText.c_str());
    return result;
}

// The format must match the type of the value, since the compiler cannot check a format passed as
// a variable. The result is cut at 63 characters; a 64-bit integer needs at most 20.
template <class T>
std::string FormatValue(const char* lpszFormat, T value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, lpszFormat, value);
    return buffer;
}

// Saving an integer field: the parsed value when it is a number within [minVal, maxVal];
// a message and Fail otherwise. False when there is no such control.
bool SaveInteger(CDataExchange* pDX, int nIDC, unsigned int nIDPrompt, long long minVal, long long maxVal,
                 long long& value)
{
    // The caller's variable is assigned only after a true result. Fail throws, so a refused text
    // leaves the variable as it was, and the code after each failure is not reached.
    std::string text;
    if (!ReadNumberText(pDX, nIDC, text))
        return false;
    // The form is tested before the size because the two have different messages: "abc" gets the
    // prompt of the caller, while a number out of range gets the range prompt with the bounds
    // filled in.
    if (!IsIntegerText(text)) {
        AfxMessageBox(nIDPrompt, 0, static_cast<unsigned int>(-1));
        pDX->Fail();
    }
    // Digits that do not fit the variable are out of its range, not a wrapped number.
    if (!ParseInteger(text, value) || value < minVal || value > maxVal)
        _AfxFailMinMaxWithFormat(pDX, minVal, maxVal, "%lld", kIdpParseIntRange);
    // Reached only with a value inside the bounds, so the callers can narrow it to their own type
    // without loss.
    return true;
}

// Writes the text into a line edit, a label, a push button or a group box, signals blocked.
void LoadText(const Found& found, const QString& text)
{
    QWidget* pWidget = found.pWidget;
    if (pWidget == nullptr)
        return;
    // Blocked until the function returns, so that filling the dialog does not look like typing by
    // the user to connected handlers.
    VQQtSignalBlock block{pWidget};
    if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget)) {
        pEdit->setText(text);
    } else if (auto* pLabel = qobject_cast<QLabel*>(pWidget)) {
        pLabel->setText(text);
    } else if (found.nKind == kControlKindGroupBox || found.nKind == kControlKindButton) {
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
            pButton->setText(text);
        else if (auto* pBox = qobject_cast<QGroupBox*>(pWidget))
            pBox->setTitle(text);
    }
}

// Goes through the CString exchange, so a number can also be shown on a button or as a group box
// title, although saving reads numbers from line edits and labels alone.
void LoadNumber(CDataExchange* pDX, int nIDC, const std::string& text)
{
    CString value(text.c_str());
    DDX_Text(pDX, nIDC, value);
}

// Loads or saves a real field; precision 6 stores a float, 15 a double.
template <class T>
void TextFloatFormat(CDataExchange* pDX, int nIDC, T& value)
{
    const Found found = FindFirst(pDX, nIDC, {kControlKindEdit, kControlKindStatic});
    if (found.pWidget == nullptr)
        return;
    if (!pDX->m_bSave) {
        // Shows two decimals for both types: 3.14159 is written as "3.14".
        LoadNumber(pDX, nIDC, FormatValue("%0.2f", static_cast<double>(value)));
        return;
    }
    QString qText;
    if (!ReadText(found.pWidget, qText))
        return;
    const std::string text = qText.toStdString();
    // Needed before parsing, because from_chars would take the 12 out of "12abc" without
    // complaint.
    if (!IsRealText(text)) {
        AfxMessageBox(kIdpParseReal, 0, static_cast<unsigned int>(-1));
        pDX->Fail();
    }
    // Independent of the process locale: the full stop is the decimal point and the number
    // ends at the first comma.
    double parsed = 0.0;
    // "1.5" gives 1.5 and "1,234.5" gives 1. A text without a number at its start, such as an
    // empty one, leaves the 0 set above.
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    value = static_cast<T>(parsed);
}

} // namespace

// CDataExchange

CDataExchange::CDataExchange(CWnd* pDialog, bool bSave) : m_bSave(bSave), m_pDialog(pDialog) {}

// Sets the mark that DDV_MaxChars wants before it limits the length of a line edit; no widget is
// returned.
QWidget* CDataExchange::PrepareEditCtrl(int)
{
    m_bLastIsEdit = true;
    return nullptr;
}

QWidget* CDataExchange::PrepareCtrl(int)
{
    return nullptr;
}

// Does not return: it throws, so callers need no return after it and the remaining exchanges of
// the dialog are skipped.
void CDataExchange::Fail()
{
    // The focus moves only while saving, when the user has to correct a field. An id of 0 means
    // that no control has been exchanged yet.
    if (m_bSave && m_nLastControlID != 0 && m_pDialog != nullptr) {
        QWidget* pControl = nullptr;
        m_pDialog->GetDlgItem(m_nLastControlID, &pControl);
        if (pControl != nullptr)
            SetFocus(pControl);
    }
    // Thrown as a pointer, so a handler has to catch a CUserException pointer, not a reference.
    throw new CUserException();
}

// Exchange

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    // The text kinds come first; a group box or a button is taken only when no line edit or label
    // has the id.
    const Found found =
        FindFirst(pDX, nIDC, {kControlKindEdit, kControlKindStatic, kControlKindGroupBox, kControlKindButton});
    if (found.pWidget == nullptr)
        return;
    if (pDX->m_bSave) {
        QString text;
        // Buttons and group boxes are written but not read back: ReadText refuses them and the
        // variable keeps its value.
        if (ReadText(found.pWidget, text))
            value = CString(text);
        return;
    }
    LoadText(found, QString::fromUtf8(static_cast<const char*>(value)));
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (!pDX->m_bSave) {
        LoadNumber(pDX, nIDC, FormatValue("%d", value));
        return;
    }
    long long parsed = 0;
    // The text is parsed in 64 bits and held against the limits of int, so 2147483648 is refused
    // instead of wrapping to a negative number.
    if (SaveInteger(pDX, nIDC, kIdpParseInt, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), parsed))
        value = static_cast<int>(parsed);
}

void DDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value)
{
    if (!pDX->m_bSave) {
        LoadNumber(pDX, nIDC, FormatValue("%u", value));
        return;
    }
    // A negative text is below the range rather than a huge number.
    long long parsed = 0;
    // The bounds are 0 and 4294967295; both fit the signed 64-bit value that SaveInteger works
    // with.
    if (SaveInteger(pDX, nIDC, kIdpParseUInt, 0, std::numeric_limits<unsigned int>::max(), parsed))
        value = static_cast<unsigned int>(parsed);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    if (!pDX->m_bSave) {
        LoadNumber(pDX, nIDC, FormatValue("%ld", value));
        return;
    }
    long long parsed = 0;
    // Where long has 64 bits the bounds refuse nothing themselves; a number that is too large is
    // caught by the failed parse.
    if (SaveInteger(pDX, nIDC, kIdpParseInt, std::numeric_limits<long>::min(), std::numeric_limits<long>::max(),
                    parsed))
        value = static_cast<long>(parsed);
}

void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    if (!pDX->m_bSave) {
        LoadNumber(pDX, nIDC, FormatValue("%hd", value));
        return;
    }
    long long parsed = 0;
    // 40000 fits 64 bits but not the bounds, so the user sees the range message with -32768 and
    // 32767.
    if (SaveInteger(pDX, nIDC, kIdpParseInt, std::numeric_limits<short>::min(), std::numeric_limits<short>::max(),
                    parsed))
        value = static_cast<short>(parsed);
}

// Does not use SaveInteger: a byte has its own prompt for both a malformed text and a value above
// 255, in place of the general range prompt.
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned char& value)
{
    if (!pDX->m_bSave) {
        // Widened so that the argument has the type %u asks for; a plain unsigned char would be
        // passed as an int.
        LoadNumber(pDX, nIDC, FormatValue("%u", static_cast<unsigned int>(value)));
        return;
    }
    std::string text;
    if (!ReadNumberText(pDX, nIDC, text))
        return;
    long long parsed = 0;
    if (!IsIntegerText(text)) {
        AfxMessageBox(kIdpParseByte, 0, static_cast<unsigned int>(-1));
        pDX->Fail();
    }
    // Digits beyond 64 bits are as much above 255 as any other large number.
    if (!ParseInteger(text, parsed) || parsed > 255) {
        AfxMessageBox(kIdpParseByte, kMbIconExclamation, kIdpParseByte);
        pDX->Fail();
    }
    value = static_cast<unsigned char>(parsed);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    TextFloatFormat(pDX, nIDC, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    TextFloatFormat(pDX, nIDC, value);
}

// Moves no text in either direction; it only marks the last control as an edit field.
void DDX_Text(CDataExchange* pDX, int nIDC, char*, int)
{
    pDX->PrepareEditCtrl(nIDC);
}

void DDX_Text(CDataExchange*, int, QDateTime&) {}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    const Found found = FindFirst(pDX, nIDC, {kControlKindCheckBox, kControlKindRadio});
    if (found.pWidget == nullptr)
        return;
    if (pDX->m_bSave) {
        if (auto* pCheck = qobject_cast<QCheckBox*>(found.pWidget)) {
            const Qt::CheckState state = pCheck->checkState();
            // The variable has three states: 0 is unchecked, 1 checked and 2 partly checked. A
            // radio button knows only 0 and 1.
            value = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
        } else if (auto* pRadio = qobject_cast<QAbstractButton*>(found.pWidget)) {
            value = pRadio->isChecked() ? 1 : 0;
        }
        return;
    }
    // The variable is a reference, so a value outside 0 to 2 is corrected in the caller too, not
    // just on screen.
    if (value < 0 || value > 2)
        value = 0;
    VQQtSignalBlock block{found.pWidget};
    if (auto* pCheck = qobject_cast<QCheckBox*>(found.pWidget)) {
        pCheck->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (auto* pRadio = qobject_cast<QAbstractButton*>(found.pWidget)) {
        pRadio->setChecked(value != 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    const Found found = FindFirst(pDX, nIDC, {kControlKindRadio, kControlKindRadioGroup});
    if (found.pWidget == nullptr)
        return;
    // A group carries the index of its checked button, while a single button carries 0 or 1. The
    // kind it was found as is tested along with the class, so the index form is used only for a
    // control found as a group.
    if (auto* pGroup = qobject_cast<VQQtRadioButtonG*>(found.pWidget);
        pGroup != nullptr && found.nKind == kControlKindRadioGroup) {
        if (pDX->m_bSave) {
            // Saving takes the index as the group reports it. When loading, a negative value
            // leaves the group's choice alone.
            value = pGroup->checkedIndex();
        } else if (value >= 0) {
            pGroup->blockSignals(true);
            pGroup->setCheckedIndex(value);
            pGroup->blockSignals(false);
        }
        return;
    }
    auto* pRadio = qobject_cast<QAbstractButton*>(found.pWidget);
    if (pRadio == nullptr)
        return;
    if (pDX->m_bSave) {
        value = pRadio->isChecked() ? 1 : 0;
        return;
    }
    // As for a check box, a value outside 0 to 2 becomes 0 in the caller as well; 2 then checks
    // the button just as 1 does.
    if (value < 0 || value > 2)
        value = 0;
    VQQtSignalBlock block{pRadio};
    pRadio->setChecked(value != 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    const Found found = FindFirst(pDX, nIDC, {kControlKindCombo, kControlKindEditCombo});
    // The cast of a null widget is null too, so this one test covers both a missing control and
    // one of another class.
    auto* pCombo = qobject_cast<QComboBox*>(found.pWidget);
    if (pCombo == nullptr)
        return;
    if (pDX->m_bSave) {
        value = CString(pCombo->currentText());
        return;
    }
    VQQtSignalBlock block{pCombo};
    // An editable box takes the text as it is. One that is not editable selects the item with that
    // text and keeps its choice when there is none.
    pCombo->setCurrentText(QString::fromUtf8(static_cast<const char*>(value)));
}

// Saving is the same as DDX_CBString; loading leaves the combo box as it is.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bSave)
        DDX_CBString(pDX, nIDC, value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    const Found found = FindFirst(pDX, nIDC, {kControlKindCombo});
    auto* pCombo = qobject_cast<QComboBox*>(found.pWidget);
    if (pCombo == nullptr)
        return;
    if (pDX->m_bSave) {
        index = pCombo->currentIndex();
        return;
    }
    // An index that names no item and is not -1 (no choice) leaves the choice as it was.
    if (index < -1 || index >= pCombo->count())
        return;
    // Here -1 is a valid value and clears the choice; with three items the accepted indexes are -1
    // to 2.
    VQQtSignalBlock block{pCombo};
    pCombo->setCurrentIndex(index);
}

namespace {

// A list-box control with the id; its strings travel by list messages, which do nothing here.
bool HasListControl(CDataExchange* pDX, int nIDC)
{
    QWidget* pParent = DialogWidget(pDX);
    if (pParent == nullptr)
        return false;
    QWidget* pControl = nullptr;
    pDX->m_pDialog->GetDlgItem(nIDC, &pControl);
    return pControl != nullptr;
}

} // namespace

// With the control present, saving leaves the string empty. Loading, or a missing control, changes
// nothing.
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bSave && HasListControl(pDX, nIDC))
        value.Empty();
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    DDX_LBString(pDX, nIDC, value);
}

// Follows the string version: saving with the control present gives index 0, and anything else
// leaves the variable alone.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    if (pDX->m_bSave && HasListControl(pDX, nIDC))
        index = 0;
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value)
{
    if (DialogWidget(pDX) == nullptr)
        return;
    QWidget* pControl = nullptr;
    pDX->m_pDialog->GetDlgItem(nIDC, &pControl);
    if (pControl == nullptr)
        return;
    // The position is read and set through the scroll bar calls of the window layer rather than on
    // a Qt class, so the widget needs no cast here.
    if (pDX->m_bSave)
        value = GetScrollPos(pControl, kSbCtl);
    else
        SetScrollPos(pControl, kSbCtl, value, 1);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    const Found found = FindFirst(pDX, nIDC, {kControlKindSlider});
    auto* pSlider = qobject_cast<QAbstractSlider*>(found.pWidget);
    if (pSlider == nullptr)
        return;
    if (pDX->m_bSave) {
        value = pSlider->value();
        return;
    }
    VQQtSignalBlock block{pSlider};
    // Qt keeps the value within the slider's current range: 150 on a slider from 0 to 100 is shown
    // as 100.
    pSlider->setValue(value);
}

// Binds the caller's window object to the widget with the id. It does not look at m_bSave, so
// loading and saving both bind. The dialog is given the address of the object, which therefore has
// to live as long as the dialog may use it.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    QWidget* pParent = DialogWidget(pDX);
    if (pParent == nullptr || !IsValidWindowPtr(pParent))
        return;
    pDX->m_nLastControlID = nIDC;
    // The kind stored in the object decides what is looked for, so an id shared by controls of
    // different kinds still finds the right one.
    QWidget* pWidget = FindControl(pDX, nIDC, rControl.m_nControlKind);
    if (pWidget == nullptr && rControl.m_nControlKind == kControlKindButton) {
        // A button object stands for every kind of button: a form's check box or radio
        // button binds to it as a push button does, and the object takes the kind it found.
        const Found found = FindFirst(pDX, nIDC, {kControlKindCheckBox, kControlKindRadio, kControlKindRadioGroup});
        pWidget = found.pWidget;
        // The new kind is kept in the object, so the next exchange finds the control with the
        // first lookup.
        if (pWidget != nullptr)
            rControl.m_nControlKind = found.nKind;
    }
    if (pWidget == nullptr)
        return;
    CWnd* pDialog = pDX->m_pDialog;
    // Reached only when a widget was found; before this point a failed lookup leaves the object's
    // handles and parent untouched.
    rControl.m_hWnd = pWidget;
    rControl.m_hControlWidget = pWidget;
    rControl.RememberPtrToProperty();
    rControl.m_pParentWnd = pDialog;
    rControl.m_hWindowWidget = pDialog->m_hWindowWidget;
    rControl.InstallHandlers();
    rControl.SetControlAction();
    // Scroll bars need this extra step to report their actions to the parent. The test is on the
    // object's class because its control kind may not tell.
    if (auto* pScrollBar = dynamic_cast<CScrollBar*>(&rControl))
        pScrollBar->MacNotifyParentOfActions();
    pDialog->MacSetChild(nIDC, &rControl);
}

// Validation

void _AfxFailMinMaxWithFormat(CDataExchange* pDX, long long minVal, long long maxVal, const char* lpszFormat,
                              unsigned int nIDPrompt)
{
    // A failure belongs to saving; while a dialog is being filled, the call does nothing.
    if (!pDX->m_bSave)
        return;
    const CString prompt = RangePrompt(nIDPrompt, FormatValue(lpszFormat, minVal), FormatValue(lpszFormat, maxVal));
    AfxMessageBox(prompt, kMbIconExclamation, nIDPrompt);
    pDX->Fail();
}

// Separate from the signed form because large bounds would not survive it: 18446744073709551615
// taken as a long long is -1.
void _AfxFailMinMaxWithFormat(CDataExchange* pDX, unsigned long long minVal, unsigned long long maxVal,
                              const char* lpszFormat, unsigned int nIDPrompt)
{
    if (!pDX->m_bSave)
        return;
    const CString prompt = RangePrompt(nIDPrompt, FormatValue(lpszFormat, minVal), FormatValue(lpszFormat, maxVal));
    AfxMessageBox(prompt, kMbIconExclamation, nIDPrompt);
    pDX->Fail();
}

void _AfxFailMinMaxReal(CDataExchange* pDX, double minVal, double maxVal, int precision, unsigned int nIDPrompt)
{
    if (!pDX->m_bSave)
        return;
    char minText[64];
    char maxText[64];
    // The precision counts significant digits, not decimals: with 6, the bound 0.5 is shown as
    // "0.5" and 1234567 as "1.23457e+06".
    std::snprintf(minText, sizeof minText, "%.*g", precision, minVal);
    std::snprintf(maxText, sizeof maxText, "%.*g", precision, maxVal);
    const CString prompt = RangePrompt(nIDPrompt, minText, maxText);
    AfxMessageBox(prompt, kMbIconExclamation, nIDPrompt);
    pDX->Fail();
}

// Does not test m_bSave itself, so it must be called only when a save has found the text too long;
// it shows the limit and then throws.
void AfxFailMaxChars(CDataExchange* pDX, int nChars)
{
    CString prompt;
    AfxFormatString1(prompt, kIdpParseStringSize, FormatValue("%d", nChars).c_str());
    AfxMessageBox(prompt, kMbIconExclamation, kIdpParseStringSize);
    pDX->Fail();
}

void AfxFailRadio(CDataExchange* pDX)
{
    CString prompt;
    AfxFormatStrings(prompt, kIdpParseRadioButton, nullptr, 0);
    AfxMessageBox(prompt, kMbIconExclamation, kIdpParseRadioButton);
    pDX->Fail();
}

namespace {

// The comparison is made in the caller's own type; the bounds are widened only for the message, so
// one "%lld" serves all signed types.
template <class T>
void MinMaxSigned(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (pDX->m_bSave && (value < minVal || value > maxVal))
        _AfxFailMinMaxWithFormat(pDX, static_cast<long long>(minVal), static_cast<long long>(maxVal), "%lld",
                                 kIdpParseIntRange);
}

// The unsigned twin, which widens to unsigned long long and prints with "%llu", so that no bound
// is shown as negative.
template <class T>
void MinMaxUnsigned(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (pDX->m_bSave && (value < minVal || value > maxVal))
        _AfxFailMinMaxWithFormat(pDX, static_cast<unsigned long long>(minVal), static_cast<unsigned long long>(maxVal),
                                 "%llu", kIdpParseIntRange);
}

} // namespace

void DDV_MinMaxByte(CDataExchange* pDX, unsigned char value, unsigned char minVal, unsigned char maxVal)
{
    MinMaxUnsigned(pDX, value, minVal, maxVal);
}

void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    MinMaxSigned(pDX, value, minVal, maxVal);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    MinMaxSigned(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    MinMaxSigned(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned int value, unsigned int minVal, unsigned int maxVal)
{
    MinMaxUnsigned(pDX, value, minVal, maxVal);
}

void DDV_MinMaxDWord(CDataExchange* pDX, uint32_t value, uint32_t minVal, uint32_t maxVal)
{
    MinMaxUnsigned(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLongLong(CDataExchange* pDX, long long value, long long minVal, long long maxVal)
{
    MinMaxSigned(pDX, value, minVal, maxVal);
}

void DDV_MinMaxULongLong(CDataExchange* pDX, unsigned long long value, unsigned long long minVal,
                         unsigned long long maxVal)
{
    MinMaxUnsigned(pDX, value, minVal, maxVal);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    // Both bounds are allowed values. The 6 is the number of significant digits a float holds
    // reliably, so the message shows no noise digits.
    if (pDX->m_bSave && (value < minVal || value > maxVal))
        _AfxFailMinMaxReal(pDX, minVal, maxVal, 6, kIdpParseRealRange);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    // A double holds 15 significant digits reliably, so its bounds are shown with that many.
    if (pDX->m_bSave && (value < minVal || value > maxVal))
        _AfxFailMinMaxReal(pDX, minVal, maxVal, 15, kIdpParseRealRange);
}

// Takes its control from the id recorded by the exchange just before it, so it must directly
// follow the DDX_Text call of the same field.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    QWidget* pControl = FindControl(pDX, pDX->m_nLastControlID, kControlKindEdit);
    const bool bEdit = pControl != nullptr;
    if (pControl == nullptr)
        pControl = FindControl(pDX, pDX->m_nLastControlID, kControlKindStatic);
    if (pControl == nullptr)
        return;
    // Counts whole characters, not bytes or UTF-16 units: an emoji of 4 UTF-8 bytes and 2 UTF-16
    // units counts as 1. A text of exactly nChars passes.
    if (pDX->m_bSave && QString::fromUtf8(static_cast<const char*>(value)).toUcs4().size() > nChars)
        AfxFailMaxChars(pDX, nChars);
    if (pDX->m_nLastControlID != 0 && bEdit && pDX->m_bLastIsEdit) {
        if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
            // Shortening the limit can cut the text already in the field, so the signals are
            // blocked here too.
            VQQtSignalBlock block{pEdit};
            pEdit->setMaxLength(nChars);
        }
    }
}

// Unlike the other range checks this one does not call Fail; it passes the bounds on to the
// slider.
void DDV_MinMaxSlider(CDataExchange* pDX, uint32_t value, uint32_t minVal, uint32_t maxVal)
{
    // While loading, a value outside the bounds leaves the slider's range as it is.
    if (!pDX->m_bSave && (value < minVal || value > maxVal))
        return;
    QWidget* pControl = nullptr;
    if (DialogWidget(pDX) != nullptr && pDX->m_nLastControlID != 0)
        pDX->m_pDialog->GetDlgItem(pDX->m_nLastControlID, &pControl);
    // Both bounds travel in one number, the upper in the high 16 bits: 10 to 100 becomes
    // 0x0064000A. Bounds above 65535 lose their upper bits, so they have to stay within 16 bits.
    SendMessage(pControl, kMsgTbmSetRange, 0,
                static_cast<int64_t>((static_cast<uint64_t>(maxVal & 0xFFFF) << 16) | (minVal & 0xFFFF)));
}

} // namespace vq
