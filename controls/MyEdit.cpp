#include "controls/MyEdit.h"

namespace {

// Backspace, code 16, the sign, the point and the digits. Everything else,
// including the copy, cut and paste control codes, is dropped.
bool IsNumberCharacter(UINT ch)
{
    return ch == VK_BACK || ch == 16 || ch == L'-' || ch == L'.' || (ch >= L'0' && ch <= L'9');
}

} // namespace

BEGIN_MESSAGE_MAP(CMyEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CMyEdit::OnChar(UINT nChar, UINT, UINT)
{
    if (!IsNumberCharacter(nChar))
        return;

    // Typing over a fully selected text replaces it, so the sign and point
    // rules below see an empty control.
    const int length = GetWindowTextLength();
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (length > 0 && start == 0 && end == length)
        SendMessage(WM_CLEAR);

    CString text;
    GetWindowText(text);
    if (nChar == L'-' && !text.IsEmpty())
        return;
    if (nChar == L'.' && text.Find(L'.') >= 0)
        return;
    Default();
}
