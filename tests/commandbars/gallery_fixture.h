#pragma once
// A gallery on a real bar window, bound to an action that holds its items.

#include <vector>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/ControlAction.h"
#include "toolkit/commandbars/ControlGallery.h"
#include "toolkit/commandbars/GalleryItems.h"

class GalleryTest : public BarSiteTest {
protected:
    static constexpr int kGalleryId = 2000;
    // Label entries in the captions list start with '#'.
    static constexpr wchar_t kLabelMark = L'#';

    GalleryTest() { commandBars.EnableActions(); }

    // Items 40 × 30 (ids 1, 2, ... in order), in a gallery whose scroll
    // area and borders are off unless a test turns them on.
    CKTKControlGallery* AddGallery(const std::vector<const wchar_t*>& captions, CRect rc,
                                   CKTKControls* pControls = nullptr)
    {
        auto* pItems = new CKTKGalleryItems;
        pItems->SetItemSize(CSize(40, 30));
        int nId = 1;
        for (const wchar_t* caption : captions) {
            if (caption[0] == kLabelMark)
                pItems->AddLabel(caption + 1);
            else
                pItems->AddItem(nId, caption);
            nId++;
        }
        if (!pControls)
            pControls = bar.GetControls();
        auto* pGallery = static_cast<CKTKControlGallery*>(pControls->AddByType(ktkControlGallery, kGalleryId));
        pGallery->ShowScrollBar(FALSE);
        pGallery->SetRect(rc);
        pGallery->GetAction()->SetGalleryItems(pItems);
        pItems->InternalRelease();
        return pGallery;
    }

    static CRect ItemRect(CKTKControlGallery* pGallery, int nIndex)
    {
        return pGallery->GetItemPosition(nIndex)->rcItem;
    }
};
