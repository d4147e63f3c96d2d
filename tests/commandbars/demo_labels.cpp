#include "demo_labels.h"

#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/ControlCheckBox.h"
#include "toolkit/commandbars/ControlCustom.h"
#include "toolkit/commandbars/ControlHyperlink.h"
#include "toolkit/commandbars/ControlMarkupLabel.h"
#include "toolkit/commandbars/ControlSelector.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

constexpr int kFirstCommand = 3500;

// The demo has no command handlers: a check box or radio button checks
// itself when it runs.
template <class Base>
class SelfChecking : public Base {
public:
    SelfChecking() { this->SetFlags(this->GetFlags() | ktkFlagManualUpdate); }
    void OnExecute() override
    {
        this->SetChecked(this->GetChecked() ? 0 : 1);
        Base::OnExecute();
    }
};

template <class T>
T* AddControl(CKTKControls* pControls, T* pControl, int nId, const wchar_t* pszCaption)
{
    pControl->SetID(nId);
    pControl->SetCaption(pszCaption);
    pControls->AddControl(pControl);
    return pControl;
}

} // namespace

void AddDemoLabels(CKTKToolBar* pBar)
{
    CKTKControls* pControls = pBar->GetControls();
    int nId = kFirstCommand;

    AddControl(pControls, new CKTKControlMarkupLabel, nId++,
               L"<TextBlock>Output <Bold>4</Bold> of <Run Foreground='#C00000'>8</Run></TextBlock>")
        ->SetBeginGroup(TRUE);
    AddControl(pControls, new SelfChecking<CKTKControlCheckBox>, nId++, L"Blend")->SetBeginGroup(TRUE);
    AddControl(pControls, new SelfChecking<CKTKControlCheckBox>, nId++, L"Warp")->SetChecked(1);
    AddControl(pControls, new SelfChecking<CKTKControlRadioButton>, nId++, L"Grid")->SetBeginGroup(TRUE);
    AddControl(pControls, new CKTKControlHyperlink, nId++, L"Help")->SetTooltip(L"https://example.com/");

    // A grid selector in the drop-down of a popup button.
    auto* pPopup = static_cast<CKTKControlPopup*>(pControls->AddByType(ktkControlButtonPopup, 0));
    pPopup->SetID(nId++);
    pPopup->SetCaption(L"Wall size");
    pPopup->SetStyle(ktkButtonCaption);
    pPopup->SetBeginGroup(TRUE);
    CKTKControls* pGrid = pPopup->GetCommandBar()->GetControls();
    AddControl(pGrid, new CKTKControlSelector, nId++, L"");
}
