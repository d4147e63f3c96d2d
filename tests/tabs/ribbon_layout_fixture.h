#pragma once
// Ribbon groups built from short descriptions of their controls, on one
// tab of a ribbon in a frame, with a memory DC to lay them out in. Large
// buttons have a large icon; every button measures by its style alone, so
// the layouts are exact.

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>

#include "framework/Gdi.h"
#include "ribbon_frame.h"
#include "toolkit/commandbars/ControlButton.h"

class CKTKControlGallery;
class CKTKRibbonGroup;
class CKTKRibbonTab;

// Large 40 x 66; small with caption 60 wide, icon only 22 wide, both 22
// high unless the control's width and height say otherwise.
class SizedButton : public CKTKControlButton {
    DECLARE_DYNCREATE(SizedButton)

public:
    static inline const CSize kLarge{40, 66};
    static constexpr int kSmallWidth = 60;
    static constexpr int kIconWidth = 22;
    static constexpr int kSmallHeight = 22;

    CSize GetSize(CDC* pDC) override;
};

enum class Kind { Large, Small, Gallery };

struct ControlSpec {
    Kind kind;
    BOOL bBeginGroup = FALSE;
    // Flags word bits (0x80 a forced break).
    DWORD dwFlags = 0;
    // Small buttons: 0 is the usual height and width.
    int nHeight = 0;
    int nWidth = 0;
};

class RibbonLayoutTest : public testing::Test {
protected:
    // Galleries 100 x 66.
    static inline const CSize kGallery{100, 66};

    void SetUp() override;

    // A group at the end of the tab.
    CKTKRibbonGroup* AddGroup(const wchar_t* pszCaption, std::initializer_list<ControlSpec> controls);
    // Gives the gallery items of the width (a resizable gallery), through
    // an action.
    void AddGalleryItems(CKTKControlGallery* pGallery, int nItems, int nItemWidth);
    // BeginLayout and CalcSize: the group's width.
    int Measure(CKTKRibbonGroup* pGroup);
    // ArrangeControls at the origin and EndLayout.
    void Place(CKTKRibbonGroup* pGroup, int nWidth);

    static inline const CPoint kOrigin{10, 30};

    RibbonFrame frame;
    CKTKRibbonBar* pRibbon = nullptr;
    CKTKRibbonTab* pTab = nullptr;
    CDC dc;
    int m_nNextId = 500;
};

// The control's automatic style (the one its group chose).
int AutoStyle(const CKTKRibbonGroup* pGroup, int nIndex);
