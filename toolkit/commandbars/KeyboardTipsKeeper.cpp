/*
 * Remembers where a bar's controls stand while keyboard tips are shown and, if the layout has
 * changed by the time Restore runs, shows the tips again at the same level with the typed letters
 * applied. The destructor calls Restore, which acts once at most, so it may also be called
 * earlier.
 */
#include "toolkit/commandbars/KeyboardTipsKeeper.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/KeyboardTip.h"

CKTKKeyboardTipsKeeper::CKTKKeyboardTipsKeeper(CKTKCommandBar* pBar)
    : m_pBar(pBar)
    , m_nLevel(pBar->GetKeyboardTipLevel())
{
    // Without tips nothing is recorded, and the destructor has nothing to restore or release.
    if (!m_nLevel)
        return;
    CKTKCommandBarsCollection* pCommandBars = m_pBar->GetCommandBars();
    // Every tip left after typing starts with the letters typed.
    const int nTyped = pCommandBars->GetKeyboardTipsTyped();
    // With one letter typed and a first tip "FA", this keeps "F".
    if (nTyped > 0 && pCommandBars->GetKeyboardTips().GetSize() > 0)
        m_strTyped = pCommandBars->GetKeyboardTips()[0]->m_strTip.Left(nTyped);
    m_ptOrigin = ClientOrigin();
    CKTKControls* pControls = m_pBar->GetControls();
    m_places.reserve(static_cast<size_t>(pControls->GetCount()));
    for (int i = 0; i < pControls->GetCount(); i++) {
        CKTKControl* pControl = pControls->GetAt(i);
        // The reference keeps the address from being reused, so HasChanged can compare pointers.
        pControl->InternalAddRef();
        m_places.push_back({pControl, pControl->GetRect(), pControl->IsVisible()});
    }
}

CKTKKeyboardTipsKeeper::~CKTKKeyboardTipsKeeper()
{
    // Tips standing for a control the layout let go are gone before it.
    Restore();
    for (const CPlace& place : m_places)
        place.pControl->InternalRelease();
}

CPoint CKTKKeyboardTipsKeeper::ClientOrigin() const
{
    CPoint point(0, 0);
    if (m_pBar->GetSafeHwnd())
        m_pBar->ClientToScreen(&point);
    return point;
}

BOOL CKTKKeyboardTipsKeeper::HasChanged() const
{
    CKTKControls* pControls = m_pBar->GetControls();
    // The origin catches a bar that moved as a whole. Equal counts keep the index below within
    // m_places.
    if (ClientOrigin() != m_ptOrigin || pControls->GetCount() != static_cast<int>(m_places.size()))
        return TRUE;
    for (int i = 0; i < pControls->GetCount(); i++) {
        const CPlace& place = m_places[static_cast<size_t>(i)];
        CKTKControl* pControl = pControls->GetAt(i);
        if (pControl != place.pControl || pControl->GetRect() != place.rc || pControl->IsVisible() != place.bVisible)
            return TRUE;
    }
    return FALSE;
}

void CKTKKeyboardTipsKeeper::Restore()
{
    const int nLevel = m_nLevel;
    // Cleared first, so a second call returns at once.
    m_nLevel = 0;
    // Tips someone else took away meanwhile stay away.
    if (!nLevel || m_pBar->GetKeyboardTipLevel() == 0 || !HasChanged())
        return;
    CKTKCommandBarsCollection* pCommandBars = m_pBar->GetCommandBars();
    pCommandBars->ShowKeyboardTips(m_pBar, nLevel);
    // Narrowing works on the tips just shown, so it has to come second.
    if (!m_strTyped.IsEmpty())
        pCommandBars->NarrowKeyboardTips(m_strTyped);
}
