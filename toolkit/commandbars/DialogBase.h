#pragma once
// CKTKDialogBase: a dialog that can host a command-bar collection. The
// collection sees the dialog's window messages and pre-translated messages
// first. With no collection attached (the pointer stays null) every hook of
// the base falls through to the dialog class it is instantiated on, so the
// dialog behaves exactly like that class.

#include <windows.h>

#include "framework/Object.h"
#include "framework/Wnd.h"
#include "toolkit/commandbars/CommandBarEditCtrl.h"
#include "toolkit/commandbars/CommandBarsCollection.h"

// A site's options, bar layout and shortcuts under one profile name, in
// that order; nothing without a collection.
void KTKLoadCommandBars(CKTKCommandBarsCollection* pCommandBars, LPCTSTR lpszProfileName, BOOL bSilent);
void KTKSaveCommandBars(CKTKCommandBarsCollection* pCommandBars, LPCTSTR lpszProfileName);

template <class TBase>
class CKTKDialogBase : public TBase {
public:
    CKTKDialogBase(UINT nIDTemplate, CWnd* pParentWnd = nullptr, UINT nFlags = 0)
        : TBase(nIDTemplate, pParentWnd, nFlags)
    {
    }
    ~CKTKDialogBase() override { ReleaseCommandBars(); }

    // Null while no collection is attached.
    CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }

    // Replaces any collection by a new one of the run-time class (a
    // CKTKCommandBarsCollection or a subclass) sited on this dialog, with
    // its dock bars now or, before the dialog has a window, when the
    // window is created.
    virtual BOOL InitCommandBars(CRuntimeClass* pCommandBarsClass = RUNTIME_CLASS(CKTKCommandBarsCollection))
    {
        ReleaseCommandBars();
        CObject* pObject = pCommandBarsClass ? pCommandBarsClass->CreateObject() : nullptr;
        if (!pObject)
            return FALSE;
        if (!pObject->IsKindOf(RUNTIME_CLASS(CKTKCommandBarsCollection))) {
            delete pObject;
            return FALSE;
        }
        m_pCommandBars = static_cast<CKTKCommandBarsCollection*>(pObject);
        m_pCommandBars->SetSite(this);
        if (this->GetSafeHwnd())
            m_pCommandBars->CreateDockBars();
        return TRUE;
    }

    // Options, bar layout and shortcuts from the profile under the name
    // (silent: no questions about changed tool bars), and back.
    virtual void LoadCommandBars(LPCTSTR lpszProfileName, BOOL bSilent = FALSE)
    {
        KTKLoadCommandBars(m_pCommandBars, lpszProfileName, bSilent);
    }
    virtual void SaveCommandBars(LPCTSTR lpszProfileName) { KTKSaveCommandBars(m_pCommandBars, lpszProfileName); }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (m_pCommandBars) {
            // Keys typed into a bar's edit window reach it as they are
            // (Enter, Tab and Escape still work the dialog).
            if (pMsg->message >= 0x0100 && pMsg->message <= 0x0109 && !IsDialogKey(pMsg)) {
                CWnd* pFocus = CWnd::FromHandlePermanent(::GetFocus());
                if (pFocus && pFocus->IsKindOf(RUNTIME_CLASS(CKTKCommandBarEditCtrl)))
                    return FALSE;
            }
            if (m_pCommandBars->PreTranslateFrameMessage(pMsg))
                return TRUE;
        }
        return TBase::PreTranslateMessage(pMsg);
    }

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // A collection made before the window is sited again on the new
        // window and gets its dock bars, before the dialog's own creation
        // code places bars.
        if (message == WM_CREATE && m_pCommandBars) {
            m_pCommandBars->SetSite(this);
            m_pCommandBars->CreateDockBars();
        }
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return TBase::OnWndMsg(message, wParam, lParam, pResult);
    }

    void ReleaseCommandBars()
    {
        if (m_pCommandBars) {
            m_pCommandBars->InternalRelease();
            m_pCommandBars = nullptr;
        }
    }

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;

private:
    static BOOL IsDialogKey(const MSG* pMsg)
    {
        return pMsg->wParam == VK_RETURN || pMsg->wParam == VK_TAB || pMsg->wParam == VK_ESCAPE;
    }
};
