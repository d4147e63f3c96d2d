#include "ribbon_frame.h"

#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTypes.h"
#include "toolkit/themes/DefaultTheme.h"

TestRibbonPainter::TestRibbonPainter()
{
    m_nGroupCaptionHeight = kGroupCaptionHeight;
    m_nTabsHeight = kTabsHeight;
}

RibbonFrame::RibbonFrame() = default;

RibbonFrame::~RibbonFrame()
{
    if (m_hWnd)
        DestroyWindow();
    if (m_pCommandBars)
        m_pCommandBars->InternalRelease();
}

BOOL RibbonFrame::CreateFrame()
{
    CRect rc(100, 100, 700, 500);
    ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
    if (!Create(nullptr, L"Ribbon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rc))
        return FALSE;
    m_pCommandBars = new CKTKCommandBarsCollection;
    m_pCommandBars->SetPaintManager(new CKTKDefaultTheme);
    m_pCommandBars->SetSite(this);
    m_pCommandBars->CreateDockBars();
    m_pRibbon = NewRibbon(m_pCommandBars);
    auto* pPainter = new TestRibbonPainter;
    m_pRibbon->SetRibbonPaintManager(pPainter);
    pPainter->InternalRelease();
    m_pCommandBars->AddCommandBar(m_pRibbon);
    return m_pCommandBars->DockCommandBar(m_pRibbon, ktkBarTop) && m_pRibbon->GetSafeHwnd();
}

BOOL RibbonFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_KTK_CONTROLNOTIFY && static_cast<int>(wParam) == ktkIdRibbonTabControl) {
        const UINT nCode = reinterpret_cast<NMHDR*>(lParam)->code;
        m_notifications.push_back(nCode);
        *pResult = nCode == static_cast<UINT>(TCN_SELCHANGING) ? m_nVeto : 0;
        return TRUE;
    }
    if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
        return TRUE;
    return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

CKTKRibbonBar* RibbonFrame::NewRibbon(CKTKCommandBarsCollection* pCommandBars)
{
    return new QuietRibbonBar(pCommandBars);
}

CKTKRibbonBar* NewLooseRibbon(RibbonFrame& frame)
{
    auto* pRibbon = new CKTKRibbonBar(frame.m_pCommandBars);
    auto* pPainter = new TestRibbonPainter;
    pRibbon->SetRibbonPaintManager(pPainter);
    pPainter->InternalRelease();
    return pRibbon;
}

void AddTabs(CKTKRibbonBar* pRibbon, int nTabs, int nGroups, int nControls)
{
    for (int t = 1; t <= nTabs; ++t) {
        CString strTab;
        strTab.Format(L"T%d", t);
        CKTKRibbonTab* pTab = pRibbon->AddTab(strTab, t);
        for (int g = 1; g <= nGroups; ++g) {
            CString strGroup;
            strGroup.Format(L"%s%c", strTab.GetString(), L'a' + g - 1);
            CKTKRibbonGroup* pGroup = pTab->AddGroup(strGroup, 100 * t + g);
            for (int n = 1; n <= nControls; ++n) {
                CKTKControlButton button;
                CString strCaption;
                strCaption.Format(L"%s.%d", strGroup.GetString(), n);
                button.SetCaption(strCaption);
                button.SetID(1000 * t + 10 * g + n);
                pGroup->AddCopy(&button);
            }
        }
    }
}

std::string DescribeControls(const CKTKRibbonBar* pRibbon)
{
    std::string text;
    CKTKControls* pControls = pRibbon->GetControls();
    for (int i = 0; i < pControls->GetCount(); ++i) {
        CKTKControl* pControl = pControls->GetAt(i);
        CString strWord;
        CKTKRibbonGroup* pGroup = pControl->GetRibbonGroup();
        if (pControl == pRibbon->GetScrollButton(TRUE))
            strWord = L"<";
        else if (pControl == pRibbon->GetScrollButton(FALSE))
            strWord = L">";
        else if (pControl == pRibbon->GetControlQuickAccess())
            strWord = L"qat";
        else if (pControl == pRibbon->GetControlQuickAccessMore())
            strWord = L"more";
        else if (pControl == static_cast<CKTKControl*>(pRibbon->GetControlTab()))
            strWord = L"tabs";
        else if (pControl == pRibbon->GetSystemButton())
            strWord = L"sys";
        else if (pGroup && pControl == static_cast<CKTKControl*>(pGroup->GetControlGroupOption()))
            strWord = L"opt:" + pGroup->GetCaption();
        else if (pGroup && pControl == static_cast<CKTKControl*>(pGroup->GetControlGroupPopup()))
            strWord = L"pop:" + pGroup->GetCaption();
        else
            strWord = pControl->GetCaption();
        if (!text.empty())
            text += ' ';
        for (int c = 0; c < strWord.GetLength(); ++c)
            text += static_cast<char>(strWord[c]);
    }
    return text;
}
