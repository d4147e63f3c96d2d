#pragma once
// CDocument and CDocTemplate: a document kind is named by one resource id,
// whose string holds the kind's texts separated by newlines and whose
// menu (for MDI frames) is shown while a document of that kind is
// active. A document knows its template and the views that show it.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/CollectionsList.h"
#include "framework/String.h"

class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument() = default;
    // The views forget the document.
    ~CDocument() override;

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

    // A view shows the document from now on (its GetDocument answers it);
    // a view of another document leaves that one first.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& rPosition) const { return m_viewList.GetNext(rPosition); }

    // The menu of the document's kind (null without template or menu).
    virtual HMENU GetDefaultMenu();

private:
    CDocTemplate* m_pDocTemplate = nullptr;
    CList<CView*, CView*> m_viewList;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)

public:
    // Indexes of the texts in the template's string.
    enum DocStringIndex {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6,
    };

    // The run-time classes are kept for the caller; nothing is created
    // here.
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    // The text at the index of the template's string; FALSE (and empty)
    // when the string or that text is missing.
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    // The template's menu, loaded from its resource id when there is one
    // (null otherwise); the template destroys it.
    HMENU m_hMenuShared = nullptr;
    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

// The template of MDI documents: each kind brings its own menu.
class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)

public:
    using CDocTemplate::CDocTemplate;
};
