#pragma once
// Dialog data exchange: a dialog's DoDataExchange calls the DDX_ functions (moving member
// variables to its Qt controls when loading and back when saving) and the DDV_ functions
// (checking saved values) with one CDataExchange that names the direction. Controls are found
// by control id and kind in the dialog's window widget. A failed check tells the user, focuses
// the control and ends the exchange with a CUserException, which CWnd::UpdateData turns into
// false.

#include <cstdint>

class QDateTime;
class QWidget;

namespace vq {

class CString;
class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* pDialog, bool bSave);

    // Both mark nothing beyond the edit flag and return null: controls are found by kind.
    QWidget* PrepareEditCtrl(int nIDC);
    QWidget* PrepareCtrl(int nIDC);
    // Focuses the last control when saving and throws a new CUserException.
    [[noreturn]] void Fail();

    bool m_bSave;
    CWnd* m_pDialog;
    int m_nLastControlID = 0;
    bool m_bLastIsEdit = false;
};

// Prompt ids of the failure messages.
constexpr unsigned int kIdpParseInt = 61712;
constexpr unsigned int kIdpParseReal = 61713;
constexpr unsigned int kIdpParseIntRange = 61714;
constexpr unsigned int kIdpParseRealRange = 61715;
constexpr unsigned int kIdpParseStringSize = 61716;
constexpr unsigned int kIdpParseRadioButton = 61717;
constexpr unsigned int kIdpParseByte = 61718;
constexpr unsigned int kIdpParseUInt = 61719;

// Exchange.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned char& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, char* value, int nMaxLen);
void DDX_Text(CDataExchange* pDX, int nIDC, QDateTime& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Binds the control object to the control with the id and the object's kind.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Validation; all act only when saving.
void DDV_MinMaxByte(CDataExchange* pDX, unsigned char value, unsigned char minVal, unsigned char maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned int value, unsigned int minVal, unsigned int maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, uint32_t value, uint32_t minVal, uint32_t maxVal);
void DDV_MinMaxLongLong(CDataExchange* pDX, long long value, long long minVal, long long maxVal);
void DDV_MinMaxULongLong(CDataExchange* pDX, unsigned long long value, unsigned long long minVal,
                         unsigned long long maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
// Counts characters, not bytes; also limits the line edit's length when it was prepared as one.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxSlider(CDataExchange* pDX, uint32_t value, uint32_t minVal, uint32_t maxVal);

// Failures: each tells the user (when saving) and fails the exchange.
void _AfxFailMinMaxWithFormat(CDataExchange* pDX, long long minVal, long long maxVal, const char* lpszFormat,
                              unsigned int nIDPrompt);
void _AfxFailMinMaxWithFormat(CDataExchange* pDX, unsigned long long minVal, unsigned long long maxVal,
                              const char* lpszFormat, unsigned int nIDPrompt);
void _AfxFailMinMaxReal(CDataExchange* pDX, double minVal, double maxVal, int precision, unsigned int nIDPrompt);
void AfxFailMaxChars(CDataExchange* pDX, int nChars);
void AfxFailRadio(CDataExchange* pDX);

} // namespace vq
