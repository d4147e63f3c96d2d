#pragma once
// CMyResizeDlg: the base of dialogs whose page is a local HTML document in
// an embedded browser. It starts the browser on the page (CreateBrowser),
// pushes state into the page once it has loaded (LoadEndCallBack,
// ExecuteJavaScript) and receives the page's calls (JsCallCPP). The dialog
// moves by its client area, resizes by its edges and keeps its children the
// size of its client area.

#include <string>
#include <vector>

#include "browser/SimpleHandler.h"
#include "cef/CefBrowser.h"
#include "framework/Dialog.h"

class CMyResizeDlg : public CDialog {
public:
    // The browser client that hands load ends and page calls to its dialog.
    class NewSimpleHandle : public SimpleHandler {
    public:
        explicit NewSimpleHandle(CMyResizeDlg* owner)
            : m_pOwner(owner)
        {
        }
        // In place of the whole load-end behaviour of SimpleHandler.
        void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int httpStatusCode) override;
        void JsCallCPP(std::string name, std::vector<std::string> args) override;
        // The dialog is gone; the client may live on in the browser.
        void ForgetOwner() { m_pOwner = nullptr; }

    private:
        CMyResizeDlg* m_pOwner;
    };

    CMyResizeDlg(UINT templateId, CWnd* parent);
    ~CMyResizeDlg() override;

    // Creates the browser as a child filling the client area and starts
    // loading the URL; the browser appears asynchronously.
    virtual void CreateBrowser(std::string url);
    // Script for the client's pending list.
    virtual void QueueJavaScript(std::string code);
    // Runs the script now in the main frame of the client's first browser.
    virtual void ExecuteJavaScript(std::string code);
    virtual void JsCallCPP(std::string name, std::vector<std::string> args);
    virtual void LoadEndCallBack();

    CefRefPtr<SimpleHandler> GetHandler() const { return m_handler; }

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg LRESULT OnNcHitTest(CPoint point);

    CefRefPtr<SimpleHandler> m_handler;
    CefWindowInfo m_windowInfo;

    DECLARE_MESSAGE_MAP()
};
