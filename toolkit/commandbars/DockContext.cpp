// The dock context's state; its drag and resize loops come with the dock
// bars.

#include "toolkit/commandbars/DockContext.h"

CKTKDockContext::CKTKDockContext(CKTKToolBar* pBar)
    : m_pBar(pBar)
{
}

CKTKDockContext::~CKTKDockContext() = default;

void CKTKDockContext::BeginMove(CPoint point)
{
    m_nMode = 1;
    m_ptLast = point;
}

void CKTKDockContext::BeginStretch(int nHitTest, CPoint point)
{
    m_nMode = nHitTest;
    m_ptLast = point;
}

void CKTKDockContext::SwitchDockState() {}

void CKTKDockContext::RunDragLoop() {}
