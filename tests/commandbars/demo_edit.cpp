/*
 * Appends a zoom text box with spin and buddy buttons, and then a progress bar, to the caller's
 * tool bar. The buddy button and its icon meet through one command id: the edit control is given
 * the id, and the icon is stored under it in the bar's image manager.
 */
#include "demo_edit.h"

#include <algorithm>

#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlProgress.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"

namespace {

constexpr int kZoomCommand = 400;
constexpr int kZoomBuddy = 401;

// The buddy button shows its command's icon: without one it would be an
// empty square until the pointer is over it.
void AddBuddyIcon(CKTKToolBar* pBar)
{
    CKTKImageManager* pImages = pBar->GetImageManager();
    // Without an image manager or a bitmap the icon is left out and the controls are still added.
    if (!pImages)
        return;
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 16, 16, &pBits);
    if (!hBitmap)
        return;
    // All 256 pixels get the same value, so the icon is a plain square.
    std::fill_n(static_cast<DWORD*>(pBits), 16 * 16, 0xFF6040A0);
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    pImages->SetIcon(image, kZoomBuddy);
}

} // namespace

void DemoAddEditControls(CKTKToolBar* pBar)
{
    auto* pEdit =
        static_cast<CKTKControlEdit*>(pBar->GetControls()->AddByType(ktkControlEdit, kZoomCommand));
    pEdit->SetCaption(L"Zoom");
    pEdit->SetHasLabel(TRUE);
    pEdit->SetWidth(150);
    pEdit->SetEditHint(L"percent");
    pEdit->ShowSpinButtons(TRUE);
    pEdit->SetBuddyButtonId(kZoomBuddy);
    AddBuddyIcon(pBar);

    auto* pProgress = new CKTKControlProgress;
    pProgress->SetPos(60);
    pProgress->SetBeginGroup(TRUE);
    pBar->GetControls()->AddControl(pProgress);
}
