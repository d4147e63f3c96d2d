/*
 * Holds the bars of a layout with one counted reference on each, and treats them as a graph whose
 * links are the bars that controls open. LinkedBars gives the links of one bar, HasPopupCycle
 * searches them for a ring, and UnlinkPopups cuts them. Bars in a ring also hold each other, so
 * the links have to be dropped before the destructor's release can free them.
 */
#include "toolkit/commandbars/CommandBarList.h"

#include <map>
#include <utility>
#include <vector>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/Controls.h"

namespace {

// The bars the popup controls of a bar open, in every list of the bar.
std::vector<CKTKCommandBar*> LinkedBars(const CKTKCommandBar* pBar)
{
    // A bar opened by two controls appears twice, which the search below tolerates. The pointers
    // carry no reference of their own.
    std::vector<CKTKCommandBar*> linked;
    for (CKTKControls* pControls = pBar->GetControls(); pControls; pControls = pControls->GetOriginalControls())
        for (int i = 0; i < pControls->GetCount(); i++)
            if (CKTKCommandBar* pLinked = pControls->GetAt(i)->GetCommandBar())
                linked.push_back(pLinked);
    return linked;
}

} // namespace

CKTKCommandBarList::~CKTKCommandBarList()
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        m_arrBars[i]->InternalRelease();
}

BOOL CKTKCommandBarList::Contains(const CKTKCommandBar* pBar) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (m_arrBars[i] == pBar)
            return TRUE;
    return FALSE;
}

CKTKCommandBar* CKTKCommandBarList::FindBar(UINT nBarID) const
{
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
        if (m_arrBars[i]->GetBarID() == nBarID)
            return m_arrBars[i];
    return nullptr;
}

BOOL CKTKCommandBarList::HasPopupCycle() const
{
    // Depth-first with an explicit stack: a long chain of loaded popups must
    // not exhaust the thread's stack.
    enum { kOnPath = 1, kDone = 2 };
    // A bar not met yet reads as 0, because the map's index operator inserts a zero value.
    std::map<const CKTKCommandBar*, int> state;
    // Every bar serves as a root unless already done, since a ring need not be reachable from the
    // first one.
    for (INT_PTR nRoot = 0; nRoot < m_arrBars.GetSize(); nRoot++) {
        if (state[m_arrBars[nRoot]] == kDone)
            continue;
        std::vector<std::pair<const CKTKCommandBar*, std::vector<CKTKCommandBar*>>> path;
        state[m_arrBars[nRoot]] = kOnPath;
        path.emplace_back(m_arrBars[nRoot], LinkedBars(m_arrBars[nRoot]));
        while (!path.empty()) {
            // This refers into path, so the next bar is taken out of it before path grows and may
            // move its entries.
            std::vector<CKTKCommandBar*>& pending = path.back().second;
            if (pending.empty()) {
                state[path.back().first] = kDone;
                path.pop_back();
                continue;
            }
            CKTKCommandBar* pNext = pending.back();
            pending.pop_back();
            int& nState = state[pNext];
            // A link to a bar still on the path closes a ring: A opens B, B opens A. If B and C
            // both open D, the second visit finds D done, which is no ring.
            if (nState == kOnPath)
                return TRUE;
            if (nState == kDone)
                continue;
            nState = kOnPath;
            path.emplace_back(pNext, LinkedBars(pNext));
        }
    }
    return FALSE;
}

void CKTKCommandBarList::UnlinkPopups()
{
    // The list's own references keep the bars alive while their links go, so the loop can keep
    // reading them.
    for (INT_PTR n = 0; n < m_arrBars.GetSize(); n++)
        for (CKTKControls* pControls = m_arrBars[n]->GetControls(); pControls;
             pControls = pControls->GetOriginalControls())
            for (int i = 0; i < pControls->GetCount(); i++)
                if (auto* pPopup = dynamic_cast<CKTKControlPopup*>(pControls->GetAt(i)))
                    pPopup->SetCommandBar(nullptr);
}
