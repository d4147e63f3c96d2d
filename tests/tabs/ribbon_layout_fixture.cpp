/*
 * Builds ribbon groups from lists of ControlSpec on one tab of a framed ribbon and steps through
 * their layout by hand. SetUp comes first, since it makes the tab, the image manager and the
 * memory DC that the other methods use. A test then adds a group, may fill its galleries, and
 * calls Measure before Place, because Measure begins the layout that Place ends.
 */
#include "ribbon_layout_fixture.h"

#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/GalleryItems.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"

IMPLEMENT_DYNCREATE(SizedButton, CKTKControlButton)

CSize SizedButton::GetSize(CDC*)
{
    // The DC is ignored, so no font or icon can change a size. A height of 30 with no width set
    // gives 60 x 30 with a caption and 22 x 30 as an icon, while a large button ignores both
    // values.
    const int nHeight = m_nHeight > 0 ? m_nHeight : kSmallHeight;
    switch (GetStyle()) {
    case ktkButtonIconAndCaptionBelow:
        return kLarge;
    case ktkButtonIcon:
        return CSize(kIconWidth, nHeight);
    default:
        return CSize(m_nWidth > 0 ? m_nWidth : kSmallWidth, nHeight);
    }
}

void RibbonLayoutTest::SetUp()
{
    ASSERT_TRUE(frame.CreateFrame());
    pRibbon = frame.m_pRibbon;
    // The large icons of this test only.
    pRibbon->SetImageManager(new CKTKImageManager);
    pTab = pRibbon->AddTab(L"Layout", 1);
    pRibbon->GetControlTab()->SetCurSel(0);
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
}

CKTKRibbonGroup* RibbonLayoutTest::AddGroup(const wchar_t* pszCaption, std::initializer_list<ControlSpec> controls)
{
    // Group ids follow the number of groups already on the tab: the first gets 100, the second
    // 101.
    CKTKRibbonGroup* pGroup = pTab->AddGroup(pszCaption, 100 + pTab->GetGroups()->GetCount());
    const int nLargeWidth = pRibbon->GetLargeIconSize(TRUE).cx;
    for (const ControlSpec& spec : controls) {
        const int nId = m_nNextId++;
        CKTKControl* pControl = nullptr;
        if (spec.kind == Kind::Gallery) {
            CKTKControlGallery gallery;
            gallery.SetID(nId);
            gallery.SetWidth(kGallery.cx);
            gallery.SetHeight(kGallery.cy);
            // The local gallery is only a pattern that dies with this block, so all later settings
            // go to the control that AddCopy returns.
            pControl = pGroup->AddCopy(&gallery);
        } else {
            SizedButton button;
            button.SetID(nId);
            button.SetWidth(spec.nWidth);
            button.SetHeight(spec.nHeight);
            pControl = pGroup->AddCopy(&button);
        }
        pControl->SetBeginGroup(spec.bBeginGroup);
        pControl->SetFlags(pControl->GetFlags() | spec.dwFlags);
        if (spec.kind == Kind::Large) {
            void* pBits = nullptr;
            CKTKImageManagerIconImage image;
            image.SetBitmap(KTKCreateDIBSection32(nullptr, nLargeWidth, nLargeWidth, &pBits));
            // The icon is filed under the control's own id, which is why ids must not repeat
            // between groups.
            pControl->GetImageManager()->SetIcon(image, static_cast<UINT>(nId));
        }
    }
    return pGroup;
}

void RibbonLayoutTest::AddGalleryItems(CKTKControlGallery* pGallery, int nItems, int nItemWidth)
{
    CKTKCommandBarsCollection* pCommandBars = frame.m_pCommandBars;
    CKTKControlAction* pAction = pCommandBars->FindAction(pGallery->GetID());
    // An action that already exists for this id is used again rather than added twice.
    if (!pAction)
        pAction = pCommandBars->AddAction(pGallery->GetID());
    auto* pItems = new CKTKGalleryItems;
    pItems->SetItemSize(CSize(nItemWidth, 20));
    for (int i = 0; i < nItems; ++i)
        pItems->AddItem(i + 1, L"item");
    pAction->SetGalleryItems(pItems);
    pItems->InternalRelease();
    pGallery->SetAction(pAction);
    pGallery->ShowScrollBar(FALSE);
    pGallery->SetResizable(TRUE);
}

int RibbonLayoutTest::Measure(CKTKRibbonGroup* pGroup)
{
    pGroup->BeginLayout(&dc);
    return pGroup->CalcSize(&dc);
}

void RibbonLayoutTest::Place(CKTKRibbonGroup* pGroup, int nWidth)
{
    // Only the top left corner of the rectangle counts as input here; the width travels
    // separately.
    pGroup->ArrangeControls(nWidth, CRect(kOrigin.x, kOrigin.y, 0, 0));
    pGroup->EndLayout();
}

int AutoStyle(const CKTKRibbonGroup* pGroup, int nIndex)
{
    return pGroup->GetAt(nIndex)->GetParentStyle();
}
