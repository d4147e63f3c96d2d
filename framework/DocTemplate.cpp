/*
 * Links documents to their views and lets a template supply the texts and menu of a document kind.
 * AddView and RemoveView keep the document's list and the view's back pointer in step. The
 * template loads its string and menu once, at construction; documents only borrow the menu through
 * GetDefaultMenu.
 */
#include "framework/DocTemplate.h"

#include "framework/ModuleState.h"
#include "framework/StringResource.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocument::~CDocument()
{
    // The views are not deleted, only detached, so that none keeps a pointer to the dead document.
    while (!m_viewList.IsEmpty())
        m_viewList.RemoveHead()->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView)
{
    if (pView->m_pDocument == this)
        return;
    if (pView->m_pDocument)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    if (POSITION pos = m_viewList.Find(pView)) {
        m_viewList.RemoveAt(pos);
        pView->m_pDocument = nullptr;
    }
}

HMENU CDocument::GetDefaultMenu()
{
    return m_pDocTemplate ? m_pDocTemplate->m_hMenuShared : nullptr;
}

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    if (!nIDResource)
        return;
    m_strDocStrings.LoadString(nIDResource);
    LPCTSTR lpszName = MAKEINTRESOURCEW(nIDResource);
    if (HINSTANCE hModule = AfxFindResourceHandle(lpszName, RT_MENU))
        m_hMenuShared = ::LoadMenuW(hModule, lpszName);
}

CDocTemplate::~CDocTemplate()
{
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

// Skips one newline per index, then takes the text up to the next newline or the end. With
// "A\nB\n\nC", index 1 gives "B"; index 2 is empty and index 4 is absent, so both return FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < index; ++i) {
        nStart = m_strDocStrings.Find(L'\n', nStart);
        if (nStart < 0)
            return FALSE;
        ++nStart;
    }
    int nEnd = m_strDocStrings.Find(L'\n', nStart);
    if (nEnd < 0)
        nEnd = m_strDocStrings.GetLength();
    rString = m_strDocStrings.Mid(nStart, nEnd - nStart);
    return !rString.IsEmpty();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_templateList.AddTail(pTemplate);
}
