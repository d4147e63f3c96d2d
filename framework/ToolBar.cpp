/*
 * Fills a toolbar control from an RT_TOOLBAR layout and a bitmap of the same name. CreateEx makes
 * an empty control; LoadToolBar checks the layout, builds the buttons in memory and loads the
 * bitmap before it touches the control, so a missing resource leaves the current buttons alone.
 * m_imageWell takes over the bitmap once the control has accepted it.
 */
#include "framework/ToolBar.h"

#include <vector>

#include "framework/CommonControlsInit.h"
#include "framework/ModuleState.h"

IMPLEMENT_DYNAMIC(CToolBar, CWnd)

namespace {

// The leading words of a toolbar resource; the command ids follow.
struct ToolBarData {
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};

// The resource's bytes, or null when the module lacks it.
const void* LockToolBarResource(LPCTSTR lpszResourceName, DWORD* size)
{
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC resource = module ? ::FindResourceW(module, lpszResourceName, RT_TOOLBAR) : nullptr;
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    if (!loaded)
        return nullptr;
    *size = ::SizeofResource(module, resource);
    return ::LockResource(loaded);
}

} // namespace

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    // The toolbar window class must be registered before a window of it can be created.
    AfxInitCommonControlClasses(ICC_BAR_CLASSES);
    // The low word holds control-bar bits; the toolbar gets its own styles
    // and, laid out by its owner, neither a divider nor self-sizing.
    const DWORD windowStyle = (dwStyle & 0xFFFF0000) | (dwCtrlStyle & 0xFFFF) | CCS_NODIVIDER | CCS_NORESIZE;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, windowStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    // Tells the control which TBBUTTON layout the caller uses; it has to arrive before any button
    // is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    DWORD size = 0;
    const auto* data = static_cast<const ToolBarData*>(LockToolBarResource(lpszResourceName, &size));
    // The header takes 8 bytes and each id 2, so a layout of 5 items needs at least 18 bytes.
    if (!data || size < sizeof(ToolBarData) || data->wVersion != 1 ||
        size < sizeof(ToolBarData) + data->wItemCount * sizeof(WORD))
        return FALSE;
    const auto* items = reinterpret_cast<const WORD*>(data + 1);

    // Separators take no image; buttons take the bitmap's images in order.
    std::vector<TBBUTTON> buttons(data->wItemCount);
    // Ids 100, 0, 101 give the buttons images 0 and 1, and leave the count at 2 for TB_ADDBITMAP.
    int image = 0;
    for (WORD i = 0; i < data->wItemCount; ++i) {
        TBBUTTON& button = buttons[i];
        button.idCommand = items[i];
        button.fsState = TBSTATE_ENABLED;
        if (items[i] == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            button.fsStyle = BTNS_BUTTON;
            button.iBitmap = image++;
        }
    }

    CBitmap imageWell;
    if (!imageWell.LoadBitmap(lpszResourceName))
        return FALSE;

    // Deleting index 0 moves the rest down, so the loop ends with an empty bar.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(data->wWidth, data->wHeight));
    // The button is 7 pixels larger than its image each way: a 16x15 image gets a 23x22 button.
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(data->wWidth + 7, data->wHeight + 7));
    TBADDBITMAP images{nullptr, reinterpret_cast<UINT_PTR>(imageWell.m_hObject)};
    if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(image), reinterpret_cast<LPARAM>(&images)) == -1)
        return FALSE;
    m_imageWell.DeleteObject();
    // Detach empties the local object, whose destructor would otherwise delete the bitmap.
    m_imageWell.Attach(imageWell.Detach());
    return static_cast<BOOL>(
        SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())));
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    return LoadToolBar(MAKEINTRESOURCEW(nIDResource));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind));
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    // Zeroed, so an index without a button yields zeros instead of stack contents.
    TBBUTTON button{};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
    nID = static_cast<UINT>(button.idCommand);
    // A plain enabled button has style 0 and state 4, which gives 0x00040000.
    nStyle = MAKELONG(button.fsStyle, button.fsState);
    iImage = button.iBitmap;
}
