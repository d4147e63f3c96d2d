/*
 * Fills a combo box with generated output names for the demo's bar, and times a second combo box
 * of the same kind in a window of its own. Both take their strings from one generator, so what the
 * benchmark types is the start of a real list item. The benchmark builds window, collection, bar
 * and combo box in that order, sends keys by way of the combo box's key hook, and takes it all
 * down before it returns.
 */
#include "demo_combo.h"

#include <cstdio>
#include <cwctype>

#include "framework/String.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

constexpr UINT kComboCommand = 3900;
constexpr int kBenchmarkItems = 2000;
constexpr int kTypedCharacters = 50;

// Index 1999 gives wall 1999 % 17 = 10 and channel 1999 % 320 = 79, so "Projector 1999 on wall 10,
// output channel 079, blend band", 57 characters.
CString OutputName(int nIndex)
{
    CString strName;
    strName.Format(L"Projector %04d on wall %02d, output channel %03d, blend band", nIndex, nIndex % 17,
                   nIndex % 320);
    return strName;
}

// A key as the bar hands it to the focused combo box, then its character.
void TypeKey(CKTKControlComboBox* pCombo, wchar_t ch)
{
    // The character is sent only when the hook returns 2; after any other result the key ends
    // here. Capital letters and digits are their own virtual key codes, hence towupper.
    if (pCombo->OnHookKeyDown(static_cast<UINT>(std::towupper(ch)), 1) == 2)
        ::SendMessageW(pCombo->GetEditHwnd(), WM_CHAR, ch, 1);
}

} // namespace

void AddDemoComboBox(CKTKCommandBar* pBar)
{
    auto* pCombo =
        static_cast<CKTKControlComboBox*>(pBar->GetControls()->AddByType(ktkControlComboBox, kComboCommand));
    pCombo->SetCaption(L"Output");
    pCombo->SetWidth(220);
    pCombo->SetDropDown(TRUE);
    pCombo->SetAutoComplete(TRUE);
    pCombo->SetEditHint(L"Find an output");
    for (int i = 1; i <= 24; i++)
        pCombo->AddString(OutputName(i));
}

void BenchmarkComboBox(CKTKPaintManager* pLook, int nRuns, const DemoMedian& median)
{
    CWnd site;
    site.CreateEx(0, nullptr, L"combo benchmark", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    ::SetForegroundWindow(site.m_hWnd);
    auto* pCommandBars = new CKTKCommandBarsCollection;
    pLook->InternalAddRef();
    pCommandBars->SetPaintManager(pLook);
    pCommandBars->SetSite(&site);
    {
        // The inner block ends the bar's life before the site window is destroyed and the
        // collection is released.
        CKTKCommandBar bar(ktkBarTypeNormal, pCommandBars);
        bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 30), &site, 1);
        auto* pCombo =
            static_cast<CKTKControlComboBox*>(bar.GetControls()->AddByType(ktkControlComboBox, kComboCommand));
        pCombo->SetDropDown(TRUE);
        pCombo->SetAutoComplete(TRUE);
        for (int i = 0; i < kBenchmarkItems; i++)
            pCombo->AddString(OutputName(i));
        pCombo->SetRect(CRect(2, 2, 352, 24));
        // Of the last item's 57 characters 50 are typed, which leaves "nd band" to complete.
        const CString strTyped = OutputName(kBenchmarkItems - 1).Left(kTypedCharacters);

        const double typing = median(nRuns, kTypedCharacters, [&] {
            // Each run starts from an empty text; handing the focus back to the site at its end
            // makes the next SetFocus a real change again.
            pCombo->SetText(CString());
            ::SetFocus(pCombo->GetEditHwnd());
            for (int i = 0; i < strTyped.GetLength(); i++)
                TypeKey(pCombo, strTyped[i]);
            ::SetFocus(site.m_hWnd);
        });
        const double opening = median(nRuns, 1, [&] {
            bar.SetPopupedControl(0);
            // Paints the drop-down inside the timed run instead of at some later message.
            pCombo->GetCommandBar()->UpdateWindow();
            bar.SetPopupedControl(-1);
        });
        // The medians are in microseconds, so 1500 prints as 1.500 ms.
        std::printf("auto-completing combo box of %d items: typing %d characters %.3f ms per key, opening the "
                    "drop-down %.3f ms (medians of %d runs)\n",
                    kBenchmarkItems, kTypedCharacters, typing / 1000.0, opening / 1000.0, nRuns);
        KTKGetMouseManager()->SendTrackLost();
        bar.DestroyWindow();
    }
    site.DestroyWindow();
    pCommandBars->InternalRelease();
}
