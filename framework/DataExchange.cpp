/*
 * Copies values between dialog controls and variables, in the direction m_bSaveAndValidate gives,
 * and checks their ranges. A DDX_ function that copies a value first has the CDataExchange look up
 * the control, which also records it as the one a later failure focuses. The DDV_ functions take
 * no control id and rely on that record, so a check has to follow the exchange of its own value
 * before another control is prepared. A failed parse or check shows a message, then Fail sets the
 * focus and leaves by exception, skipping the rest of the exchange.
 */
#include "framework/DataExchange.h"

#include <commctrl.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <limits>

#include "framework/MessageBox.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

CUserException::CUserException(BOOL bAutoDelete) : CSimpleException(nullptr, bAutoDelete)
{
}

void AfxThrowUserException()
{
    // Thrown by pointer, so a handler has to catch a pointer to this class or to one of its bases.
    throw new CUserException;
}

namespace {

// The framework's messages for bad fields.
constexpr LPCWSTR kParseInt = L"Please enter an integer.";
constexpr LPCWSTR kParseUInt = L"Please enter a positive integer.";
constexpr LPCWSTR kParseReal = L"Please enter a number.";
// %1 and %2 are placeholders that FailRange replaces as text, not printf conversions; the bounds
// arrive already formatted.
constexpr LPCWSTR kIntRange = L"Please enter an integer between %1 and %2.";
constexpr LPCWSTR kRealRange = L"Please enter a number between %1 and %2.";

CString WindowText(HWND hWnd)
{
    CString text;
    const int length = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, text.GetBuffer(length + 1), length + 1);
    // The length reported beforehand may exceed the text actually copied, so the final length is
    // taken from the terminator.
    text.ReleaseBuffer();
    return text;
}

// Sets the text only when it differs, so that an unchanged field neither
// flickers nor notifies.
void SetWindowTextIfChanged(HWND hWnd, LPCWSTR text)
{
    if (WindowText(hWnd) != text)
        ::SetWindowTextW(hWnd, text);
}

const wchar_t* SkipBlanks(const wchar_t* p)
{
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

// A whole field holding one decimal integer within [minValue, maxValue].
// As the framework always did, a zero must be written with a leading '0'
// ("-0" and "+0" are refused); values out of range are refused too rather
// than clipped.
bool ParseInteger(const CString& text, bool isSigned, long long minValue, long long maxValue, long long& value)
{
    const wchar_t* p = SkipBlanks(text.GetString());
    const wchar_t first = *p;
    // wcstoull accepts a minus sign and wraps: "-1" would come back as 18446744073709551615
    // instead of as an error.
    if (!isSigned && first == L'-')
        return false;
    wchar_t* end = nullptr;
    // The conversion functions set errno on overflow but never clear it, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    long long parsed;
    if (isSigned)
        parsed = std::wcstoll(p, &end, 10);
    else {
        const unsigned long long u = std::wcstoull(p, &end, 10);
        // Clamping keeps a huge value positive through the signed cast; it then exceeds maxValue
        // and is refused below.
        parsed = u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
    }
    // This also catches an empty field and text without digits, such as "abc": both convert to 0
    // without starting with '0'.
    if (parsed == 0 && first != L'0')
        return false;
    if (errno == ERANGE || parsed < minValue || parsed > maxValue)
        return false;
    // Conversion stops at the first character it can't use, so "12 " passes while "12x" and "1 2"
    // are refused.
    if (*SkipBlanks(end) != L'\0')
        return false;
    value = parsed;
    return true;
}

// A whole field holding one finite floating-point number (C-locale syntax)
// that T can hold. As for integers, a zero must be written with a leading
// '0'; infinities, NaN and values too large for T are refused rather than
// stored.
template <typename T>
bool ParseReal(const CString& text, T& value)
{
    const wchar_t* p = SkipBlanks(text.GetString());
    const wchar_t first = *p;
    wchar_t* end = nullptr;
    const double parsed = std::wcstod(p, &end);
    // Refuses empty and non-numeric text as well, and ".0"; "0.0" passes, and so does ".5" because
    // it isn't zero.
    if (parsed == 0.0 && first != L'0')
        return false;
    if (*SkipBlanks(end) != L'\0')
        return false;
    // The limit is tested while the value is still a double: "1e39" is finite here but too large
    // for a float.
    if (!std::isfinite(parsed) || std::fabs(parsed) > std::numeric_limits<T>::max())
        return false;
    value = static_cast<T>(parsed);
    return true;
}

// Never returns, so callers may use the parsed value right after the failure branch. The message
// comes first and the focus moves once the box is closed.
[[noreturn]] void FailWith(CDataExchange* pDX, LPCWSTR message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Range failures only count when reading; values put into controls are
// shown as they are.
void FailRange(CDataExchange* pDX, LPCWSTR format, const CString& minText, const CString& maxText)
{
    if (!pDX->m_bSaveAndValidate)
        return;
    CString prompt(format);
    prompt.Replace(L"%1", minText);
    prompt.Replace(L"%2", maxText);
    FailWith(pDX, prompt);
}

// The format must match T, since the value passes through a variable argument list. When parsing
// fails, value keeps its old contents.
template <typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, LPCWSTR format, LPCWSTR parseMessage)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // For an unsigned T, -1 wraps to its maximum and the test is false. The bounds chosen from
        // it are 32 bits wide, as int, long, UINT and DWORD are on Windows, so the cast back to T
        // loses nothing.
        constexpr bool isSigned = static_cast<T>(-1) < 0;
        long long parsed = 0;
        if (!ParseInteger(WindowText(hWndCtrl), isSigned, isSigned ? static_cast<long long>(INT_MIN) : 0,
                          isSigned ? static_cast<long long>(INT_MAX) : static_cast<long long>(UINT_MAX), parsed))
            FailWith(pDX, parseMessage);
        value = static_cast<T>(parsed);
    } else {
        CString text;
        text.Format(format, value);
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

template <typename T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ParseReal(WindowText(hWndCtrl), value))
            FailWith(pDX, kParseReal);
    } else {
        CString text;
        text.Format(L"%.*g", digits, static_cast<double>(value));
        SetWindowTextIfChanged(hWndCtrl, text);
    }
}

// Both bounds are inclusive. When writing to controls an out-of-range value gets as far as
// FailRange, which then returns quietly.
template <typename T>
void CheckIntegerRange(CDataExchange* pDX, T value, T minVal, T maxVal, LPCWSTR format)
{
    if (value >= minVal && value <= maxVal)
        return;
    CString minText;
    CString maxText;
    minText.Format(format, minVal);
    maxText.Format(format, maxVal);
    FailRange(pDX, kIntRange, minText, maxText);
}

// A NaN fails both comparisons and so counts as out of range.
void CheckRealRange(CDataExchange* pDX, double value, double minVal, double maxVal, int digits)
{
    if (value >= minVal && value <= maxVal)
        return;
    CString minText;
    CString maxText;
    minText.Format(L"%.*g", digits, minVal);
    maxText.Format(L"%.*g", digits, maxVal);
    FailRange(pDX, kRealRange, minText, maxText);
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!hWndCtrl)
        AfxThrowNotSupportedException();
    m_idLastControl = static_cast<UINT>(nIDC);
    // Cleared for each control, so a failure after a check box or list doesn't send an edit's
    // selection message; PrepareEditCtrl therefore sets it only after this call.
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // When writing, or before a control has been prepared, the exchange ends without moving the
    // focus.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        HWND hWndLastControl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), static_cast<int>(m_idLastControl));
        ::SetFocus(hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Returning before PrepareCtrl also leaves the recorded last control unchanged.
    if (rControl.m_hWnd)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, L"%d", kParseInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, L"%u", kParseUInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, L"%ld", kParseInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    ExchangeInteger(pDX, nIDC, value, L"%lu", kParseUInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_DIG);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    // Six digits hide the float's rounding: 0.1f shows as 0.1, where 15 digits would give
    // 0.100000001490116.
    ExchangeReal(pDX, nIDC, value, FLT_DIG);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        SetWindowTextIfChanged(hWndCtrl, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    } else {
        // An out-of-range state is corrected in the caller's variable too, not just in the
        // control.
        if (value < 0 || value > 2)
            value = 0;
        ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int button = 0;
    // The body runs before the WS_GROUP test because the first button normally carries that style
    // itself; the next control with it ends the group.
    do {
        // Other controls in the group are passed over without being counted: with a radio button,
        // a label and a second radio button, the second one has index 1.
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) != BST_UNCHECKED && value == -1)
                    value = button;
            } else {
                ::SendMessageW(hWndCtrl, BM_SETCHECK, button == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++button;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl && !(::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // TBM_SETPOS takes the position in lParam; the TRUE in wParam asks for a redraw.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWndCtrl, TBM_GETPOS, 0, 0));
    else
        ::SendMessageW(hWndCtrl, TBM_SETPOS, TRUE, value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckIntegerRange(pDX, value, minVal, maxVal, L"%d");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckIntegerRange(pDX, value, minVal, maxVal, L"%u");
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckIntegerRange(pDX, value, minVal, maxVal, L"%ld");
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckIntegerRange(pDX, value, minVal, maxVal, L"%lu");
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    // Widening float to double is exact, so a bound compares equal to the same number read by
    // DDX_Text: "0.1" passes a minimum of 0.1f.
    CheckRealRange(pDX, value, minVal, maxVal, FLT_DIG);
}
