#include "demo_edit.h"

#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlProgress.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

constexpr int kZoomCommand = 400;
constexpr int kZoomBuddy = 401;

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

    auto* pProgress = new CKTKControlProgress;
    pProgress->SetPos(60);
    pProgress->SetBeginGroup(TRUE);
    pBar->GetControls()->AddControl(pProgress);
}
