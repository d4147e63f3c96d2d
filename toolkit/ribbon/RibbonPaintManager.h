#pragma once
// CKTKRibbonPaintManager: the metrics the ribbon's parts read (control,
// tab-row, group-caption and caption heights, the gap between groups), the
// tab paint manager of the ribbon's tab strip, and the drawing of what is
// not an ordinary control. This class gives the plain metrics and draws
// nothing; the looks derive their ribbon drawing from it.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Gdi.h"

class CKTKControl;
class CKTKPaintManager;
class CKTKRibbonGroup;
class CKTKTabPaintManager;

class CKTKRibbonPaintManager : public CCmdTarget {
public:
    // The smallest control height of a ribbon.
    static constexpr int kMinControlHeight = 22;

    explicit CKTKRibbonPaintManager(CKTKPaintManager* pOwner = nullptr);
    ~CKTKRibbonPaintManager() override;

    CKTKRibbonPaintManager(const CKTKRibbonPaintManager&) = delete;
    CKTKRibbonPaintManager& operator=(const CKTKRibbonPaintManager&) = delete;

    // Caption height from the system, the fonts, then the tab paint
    // manager's metrics.
    virtual void RefreshMetrics();
    // The group frame and caption.
    virtual void DrawGroup(CDC*, CKTKRibbonGroup*) {}
    // A collapsed group's button: its size, drawn only with bDraw.
    virtual CSize DrawGroupPopupButton(CDC* pDC, CKTKControl* pButton, BOOL bDraw);
    virtual void DrawGroupOptionButton(CDC*, CKTKControl*) {}
    virtual void DrawQuickAccessCustomizeButton(CDC*, CKTKControl*) {}
    virtual void DrawQuickAccessMoreButton(CDC*, CKTKControl*) {}
    virtual void DrawGroupsScrollButton(CDC*, CKTKControl*, BOOL /*bLeft*/) {}

    // At least kMinControlHeight.
    int GetControlHeight() const { return m_nControlHeight; }
    // The tab row: 23 up to a control height of 22, else that height + 2.
    int GetTabsHeight() const { return m_nTabsHeight; }
    int GetGroupCaptionHeight() const { return m_nGroupCaptionHeight; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetGroupSpacing() const { return m_nGroupSpacing; }
    // Room around a tab-like system button on the tab row.
    CRect GetFileButtonMargin() const { return m_rcFileButtonMargin; }
    CFont* GetGroupCaptionFont() { return &m_fontGroupCaption; }
    CKTKTabPaintManager* GetTabPaintManager() const { return m_pTabPaintManager; }
    CKTKPaintManager* GetOwner() const { return m_pOwner; }

protected:
    CKTKPaintManager* m_pOwner;
    CKTKTabPaintManager* m_pTabPaintManager;
    CFont m_fontGroupCaption;
    int m_nControlHeight = kMinControlHeight;
    int m_nTabsHeight = 23;
    int m_nGroupCaptionHeight = 17;
    int m_nCaptionHeight = 18;
    int m_nGroupSpacing = 2;
    CRect m_rcFileButtonMargin{0, 0, 0, 0};
};

// The ribbon paint manager of ribbons that were given none: made on first
// use, released at exit.
CKTKRibbonPaintManager* KTKGetDefaultRibbonPaintManager();
