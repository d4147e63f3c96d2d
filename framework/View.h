#pragma once
// CView: a drawing window, hosted as a child of a dialog or as the pane of
// a frame; a view may show a document (CDocument::AddView). WM_PAINT goes through a CPaintDC to OnPrepareDC, then OnDraw. Views
// are made through their run-time class (CreateObject) and Create with the
// first pane id; they delete themselves when their window is destroyed.
// Without a frame there is no active view: mouse activation gets the
// default answer.

#include <windows.h>

#include "framework/Wnd.h"

class CDocument;
struct CPrintInfo;

// Style of a view pane.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// Sent to a view to run OnInitialUpdate.
#define WM_INITIALUPDATE 0x0364

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    // Leaves its document.
    ~CView() override;

    // The view window class (window-coloured background); siblings clip it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    virtual void OnDraw(CDC* pDC) = 0;
    // Sets up the DC before OnDraw (nothing by default).
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // First update after creation: repaints the whole view.
    virtual void OnInitialUpdate();

    // Whether the view has the document's item selected (none by default).
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // The document the view shows, or null.
    CDocument* GetDocument() const { return m_pDocument; }

protected:
    void PostNcDestroy() override;

    afx_msg void OnPaint();
    // A frame's active view is forgotten with it.
    afx_msg void OnDestroy();
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
