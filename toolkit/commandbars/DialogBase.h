#pragma once
// CKTKDialogBase: a dialog that can host a command-bar collection. With no
// collection attached (the pointer stays null) every hook of the base falls
// through to the dialog class it is instantiated on, so the dialog behaves
// exactly like that class.

#include <windows.h>

class CWnd;
class CKTKCommandBars;

template <class TBase>
class CKTKDialogBase : public TBase {
public:
    CKTKDialogBase(UINT nIDTemplate, CWnd* pParentWnd = nullptr, UINT nFlags = 0)
        : TBase(nIDTemplate, pParentWnd, nFlags)
    {
    }

    // Null while no collection is attached.
    CKTKCommandBars* GetCommandBars() const { return m_pCommandBars; }

protected:
    CKTKCommandBars* m_pCommandBars = nullptr;
};
