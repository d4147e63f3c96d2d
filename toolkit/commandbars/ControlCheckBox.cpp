// Check boxes and radio buttons: the button's behaviour plus Space.

#include "toolkit/commandbars/ControlCheckBox.h"

namespace {

int ClickOnSpace(CKTKControl* pControl, UINT nChar)
{
    if (nChar != VK_SPACE)
        return 0;
    // The keyboard flag makes the button execute at once; a mouse click on a tool-bar button would
    // only press it. The return value 1 then tells the bar that the key is used up.
    pControl->OnClick(TRUE);
    return 1;
}

} // namespace

CKTKControlCheckBox::CKTKControlCheckBox()
{
    m_controlType = ktkControlCheckBox;
}

int CKTKControlCheckBox::OnHookKeyDown(UINT nChar, LPARAM)
{
    return ClickOnSpace(this, nChar);
}

CKTKControlRadioButton::CKTKControlRadioButton()
{
    m_controlType = ktkControlRadioButton;
}

int CKTKControlRadioButton::OnHookKeyDown(UINT nChar, LPARAM)
{
    return ClickOnSpace(this, nChar);
}
