#pragma once
// The tab demo ribbon's backstage view: commands Save and Close and five
// pages (Info, Recent, New, Print, Share), each a small dialog naming
// itself; Info opens first.

#include <memory>
#include <vector>

#include "framework/Dialog.h"

class CKTKCommandBarsCollection;
class CKTKRibbonBackstageView;

struct DemoBackstage {
    // The view (one reference, the caller's) and the page dialogs it shows.
    CKTKRibbonBackstageView* pView = nullptr;
    std::vector<std::unique_ptr<CDialog>> pages;
};

// The pages are owned by the site window.
DemoBackstage MakeDemoBackstage(CKTKCommandBarsCollection* pCommandBars, CWnd* pSite);
