#include "demo_live_bar.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarAnimation.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/PaintManager.h"

class LiveBarDemo::Bar : public CKTKCommandBar {
public:
    BOOL IsBarVisible() const override { return m_hWnd && IsWindowVisible(); }
    void FillCommandBarEntry(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc, RGB(236, 233, 216));
    }
};

LiveBarDemo::LiveBarDemo()
    : m_pBar(new Bar)
{
}

LiveBarDemo::~LiveBarDemo()
{
    m_pBar->InternalRelease();
}

void LiveBarDemo::Create(HWND hParent, POINT ptTopLeft, CKTKPaintManager* pLook)
{
    pLook->InternalAddRef();
    m_pBar->SetPaintManager(pLook);
    m_pBar->GetAnimation()->SetAnimationEnabled(TRUE);
    const wchar_t* captions[] = {L"New", L"Open", L"Save", L"Print", L"Help"};
    CDC dc;
    dc.Attach(::GetDC(hParent));
    int x = 3;
    int nHeight = 0;
    for (int i = 0; i < 5; i++) {
        CKTKControl* pControl = m_pBar->GetControls()->AddByType(ktkControlButton, 200 + i);
        pControl->SetCaption(captions[i]);
        pControl->SetBeginGroup(i == 3);
        const CSize size = pControl->GetSize(&dc);
        pControl->SetRect(CRect(CPoint(x, 3), size));
        x += size.cx + (i == 2 ? 8 : 0);
        nHeight = size.cy;
    }
    ::ReleaseDC(hParent, dc.Detach());
    m_pBar->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, ptTopLeft.x, ptTopLeft.y, x + 3, nHeight + 6, hParent,
                     nullptr);
}
