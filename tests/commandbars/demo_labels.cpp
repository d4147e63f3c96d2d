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
#include "toolkit/foundation/PropExchange.h"

namespace {

constexpr int kFirstCommand = 3500;

// The demo has no command handlers: a check box or radio button checks
// itself when it runs, and its check is kept with the saved layout. Each
// kind is a class of the demo's own, which a saved layout brings back.
template <class Base>
class SelfChecking : public Base {
public:
    SelfChecking() { this->SetFlags(this->GetFlags() | ktkFlagManualUpdate); }
    void OnExecute() override
    {
        this->SetChecked(this->GetChecked() ? 0 : 1);
        Base::OnExecute();
    }
    void DoPropExchange(CKTKPropExchange* pPX) override
    {
        Base::DoPropExchange(pPX);
        int nChecked = this->GetChecked();
        PX_Int(pPX, L"Checked", nChecked, 0);
        if (pPX->m_bLoading)
            this->SetChecked(nChecked);
    }
};

// A stored control is read with the schema its class record carries: the
// demo's classes carry the toolkit's own (38), which their fields follow.
class SelfCheckingBox : public SelfChecking<CKTKControlCheckBox> {
    DECLARE_SERIAL(SelfCheckingBox)
};
IMPLEMENT_SERIAL(SelfCheckingBox, CKTKControlCheckBox, VERSIONABLE_SCHEMA | 38)

class SelfCheckingRadioButton : public SelfChecking<CKTKControlRadioButton> {
    DECLARE_SERIAL(SelfCheckingRadioButton)
};
IMPLEMENT_SERIAL(SelfCheckingRadioButton, CKTKControlRadioButton, VERSIONABLE_SCHEMA | 38)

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
    AddControl(pControls, new SelfCheckingBox, nId++, L"Blend")->SetBeginGroup(TRUE);
    AddControl(pControls, new SelfCheckingBox, nId++, L"Warp")->SetChecked(1);
    AddControl(pControls, new SelfCheckingRadioButton, nId++, L"Grid")->SetBeginGroup(TRUE);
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
