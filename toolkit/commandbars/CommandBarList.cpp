#include "toolkit/commandbars/CommandBarList.h"

#include "toolkit/commandbars/CommandBar.h"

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
