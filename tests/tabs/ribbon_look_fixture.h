#pragma once
// What the ribbon look's tests share: the look over one of the test
// program's image sets, and control states in short.

#include <windows.h>

#include "toolkit/commandbars/CommandBarTypes.h"
#include "toolkit/foundation/ResourceImages.h"
#include "toolkit/ribbon/RibbonTheme.h"

// The ribbon look over the test set, the set with flat groups and without
// its menu mark and popup frame, or no set; its metrics read.
class RibbonLook {
public:
    enum Set { kFull, kSparse, kNone };

    explicit RibbonLook(Set set = kFull)
    {
        const HMODULE hModule = ::GetModuleHandleW(nullptr);
        KTKGetResourceImages()->SetHandle(set == kNone ? nullptr : hModule,
                                          set == kSparse ? L"RIBBON_LOOK_SPARSE_INI" : nullptr);
        m_pLook = new CKTKRibbonTheme;
        m_pLook->RefreshMetrics();
    }
    ~RibbonLook()
    {
        m_pLook->InternalRelease();
        KTKGetResourceImages()->SetHandle(::GetModuleHandleW(nullptr), nullptr);
    }

    RibbonLook(const RibbonLook&) = delete;
    RibbonLook& operator=(const RibbonLook&) = delete;

    CKTKRibbonTheme* operator->() const { return m_pLook; }
    CKTKRibbonTheme* Get() const { return m_pLook; }

private:
    CKTKRibbonTheme* m_pLook;
};

inline KTKControlDrawState State(int selected, int pressed, BOOL enabled, int checked, BOOL popuped = FALSE,
                                 int barType = ktkBarTypeNormal, int position = ktkBarTop)
{
    KTKControlDrawState state;
    state.bSelected = selected;
    state.bPressed = pressed;
    state.bEnabled = enabled;
    state.bChecked = checked;
    state.bPopuped = popuped;
    state.barType = barType;
    state.barPosition = position;
    return state;
}

inline KTKControlDrawState MenuState(int selected, BOOL enabled, int checked)
{
    return State(selected, 0, enabled, checked, FALSE, ktkBarTypePopup, ktkBarPopup);
}
