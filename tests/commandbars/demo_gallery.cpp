/*
 * Fills a command bar with a scrolling gallery of colour swatches and a combo box that drops a
 * second one, and times a much larger gallery on a bar of its own. AddGallery serves all three: it
 * takes a list from MakeSwatches and hangs it on the action of the control's command, which is why
 * the two demo galleries have different command ids. ChooseDemoSwatch finds the combo box by type
 * and id, so it needs no pointer kept from AddDemoGallery.
 */
#include "demo_gallery.h"

#include <cstdio>

#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/commandbars/PaintManager.h"

namespace {

constexpr UINT kGalleryCommand = 3950;
// The combo box whose drop-down is a gallery of swatches, and its gallery.
constexpr UINT kSwatchComboCommand = 3951;
constexpr UINT kSwatchGalleryCommand = 3952;
constexpr int kBenchmarkItems = 1000;
// A group label before every this many items.
constexpr int kGroupSize = 50;

// A tile filled with its colour, framed while highlighted or checked.
class SwatchItem : public CKTKGalleryItem {
public:
    explicit SwatchItem(COLORREF clr)
        : m_clr(clr)
    {
    }
    void Draw(CDC* pDC, CKTKControlGallery*, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
              BOOL bChecked) override
    {
        // The highlight fills the whole tile and the colour then covers all but a 3-pixel rim, 18
        // x 18 of a 24 x 24 tile. In the reverse order the highlight would hide the colour.
        if (bSelected || bChecked)
            pDC->FillSolidRect(rc, bPressed ? RGB(255, 160, 60) : RGB(255, 210, 120));
        rc.DeflateRect(3, 3);
        pDC->FillSolidRect(rc, bEnabled ? m_clr : RGB(200, 200, 200));
    }

private:
    COLORREF m_clr;
};

// The list comes back with its creator's reference, which the caller has to release. Ids and
// captions count from 1 while the loop counts from 0. The colour products wrap at 256: i = 7 gives
// 259, 637 and 371, hence RGB(3, 125, 115).
CKTKGalleryItems* MakeSwatches(int nCount)
{
    auto* pItems = new CKTKGalleryItems;
    pItems->SetItemSize(CSize(24, 24));
    for (int i = 0; i < nCount; i++) {
        if (i % kGroupSize == 0) {
            CString strGroup;
            strGroup.Format(L"Colours %d-%d", i + 1, i + kGroupSize);
            pItems->AddLabel(strGroup);
        }
        auto* pItem = new SwatchItem(RGB((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
        pItem->SetID(i + 1);
        CString strTip;
        strTip.Format(L"Colour %d", i + 1);
        pItem->SetCaption(strTip);
        pItem->SetToolTip(strTip);
        pItems->AddItem(pItem);
    }
    return pItems;
}

// The bar must belong to a collection, since a gallery that has no action yet gets one from there.
CKTKControlGallery* AddGallery(CKTKCommandBar* pBar, int nCount, UINT nCommand = kGalleryCommand)
{
    auto* pGallery = static_cast<CKTKControlGallery*>(pBar->GetControls()->AddByType(ktkControlGallery, nCommand));
    // The items hang on the command's action.
    if (!pGallery->GetAction())
        pGallery->SetAction(pBar->GetCommandBars()->AddAction(nCommand));
    CKTKGalleryItems* pItems = MakeSwatches(nCount);
    pGallery->GetAction()->SetGalleryItems(pItems);
    // Gives up the reference from MakeSwatches; from here on the list is reached through the
    // action.
    pItems->InternalRelease();
    return pGallery;
}

} // namespace

void AddDemoGallery(CKTKCommandBar* pBar)
{
    CKTKControlGallery* pGallery = AddGallery(pBar, 60);
    // Six columns and four rows of 24-pixel tiles. The 60 swatches need at least ten rows, so the
    // rest is reached by scrolling.
    pGallery->SetWidth(24 * 6 + ::GetSystemMetrics(SM_CXVSCROLL) + 2);
    pGallery->SetHeight(24 * 4 + 2);
    pGallery->ShowBorders(TRUE);
    pGallery->SetCheckedItem(5);

    // A combo box choosing one of 24 swatches from a gallery drop-down.
    auto* pCombo =
        static_cast<CKTKControlComboBox*>(pBar->GetControls()->AddByType(ktkControlComboBox, kSwatchComboCommand));
    pCombo->SetCaption(L"Swatch");
    pCombo->SetWidth(140);
    auto* pDropDown = new CKTKControlComboBoxGalleryPopupBar(pBar->GetCommandBars());
    CKTKControlGallery* pSwatches = AddGallery(pDropDown, 24, kSwatchGalleryCommand);
    // Its 24 swatches in four whole rows of six, beside the scroll bar and
    // inside the borders; no group label in a list this short.
    pSwatches->ShowLabels(FALSE);
    pSwatches->SetWidth(24 * 6 + ::GetSystemMetrics(SM_CXVSCROLL) + 2);
    pSwatches->SetHeight(24 * 4 + 2);
    pCombo->SetCommandBar(pDropDown);
}

void ChooseDemoSwatch(CKTKCommandBarsCollection* pCommandBars)
{
    for (int i = 0; i < pCommandBars->GetCount(); i++) {
        auto* pCombo = static_cast<CKTKControlComboBox*>(pCommandBars->GetAt(i)->GetControls()->FindControl(
            ktkControlComboBox, kSwatchComboCommand, FALSE, FALSE));
        // A bar without the combo box yields null here, and a choice already made is kept.
        if (pCombo && pCombo->GetCurSel() == -1)
            pCombo->SetCurSel(2);
    }
}

void BenchmarkGallery(CKTKPaintManager* pLook, int nRuns, const DemoMedian& median)
{
    CWnd site;
    site.CreateEx(0, nullptr, L"gallery benchmark", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr, nullptr);
    auto* pCommandBars = new CKTKCommandBarsCollection;
    // This reference is for the collection, so the caller's own is not used up.
    pLook->InternalAddRef();
    pCommandBars->SetPaintManager(pLook);
    pCommandBars->SetSite(&site);
    {
        // The inner block ends the bar's life before its collection is released and the site
        // window is destroyed.
        CKTKCommandBar bar(ktkBarTypeNormal, pCommandBars);
        bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 420, 320), &site, 1);
        CKTKControlGallery* pGallery = AddGallery(&bar, kBenchmarkItems);
        pGallery->SetRect(CRect(0, 0, 400, 300));
        const double layout = median(nRuns, 1, [&] { pGallery->Reposition(); });
        // From the middle, alternately down and up a notch.
        pGallery->SetScrollPos(pGallery->GetContentHeight() / 2);
        // Even steps send a negative delta, which scrolls down, and odd ones scroll back up. The
        // position so stays near the middle and does not run into an end, where a step would move
        // nothing.
        int nStep = 0;
        const double wheel = median(nRuns, 1, [&] {
            // The delta sits in the high word, as in WM_MOUSEWHEEL. UpdateWindow then paints at
            // once, so that the repaint falls inside the measured time.
            pGallery->OnHookMouseWheel(MAKEWPARAM(0, (nStep++ % 2) ? WHEEL_DELTA : -WHEEL_DELTA), 0);
            bar.UpdateWindow();
        });
        std::printf("gallery of %d items in groups of %d: layout median %.1f us, wheel step to repaint median "
                    "%.1f us over %d runs\n",
                    kBenchmarkItems, kGroupSize, layout, wheel, nRuns);
        bar.DestroyWindow();
    }
    pCommandBars->InternalRelease();
    site.DestroyWindow();
}
