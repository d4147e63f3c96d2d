#pragma once
// CKTKDockBar: one of the four bars along the site's edges that docked
// command bars sit in, as far as its drawing reads it.

#include <windows.h>

#include "framework/Wnd.h"

class CKTKCommandBarsCollection;

class CKTKDockBar : public CWnd {
public:
    explicit CKTKDockBar(CKTKCommandBarsCollection* pCommandBars = nullptr)
        : m_pCommandBars(pCommandBars)
    {
    }

    CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }

private:
    CKTKCommandBarsCollection* m_pCommandBars;
};
