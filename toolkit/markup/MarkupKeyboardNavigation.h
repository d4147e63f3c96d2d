#pragma once
// CKTKMarkupKeyboardNavigation: the keyboard-navigation object of a markup
// context. Focus and key messages are offered to it first; it moves no
// focus and declines every message, so the context's own handling runs.
// Markup may still set its three attached properties on any element;
// they are kept without effect.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupContext;
class CKTKMarkupDependencyProperty;
class CKTKMarkupInputElement;

class CKTKMarkupKeyboardNavigation : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupKeyboardNavigation)

public:
    CKTKMarkupKeyboardNavigation() = default;
    explicit CKTKMarkupKeyboardNavigation(CKTKMarkupContext* pOwner) : m_pOwner(pOwner) {}

    // TRUE when the message was handled.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void Focus(CKTKMarkupInputElement* pElement);

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pIsTabStopProperty;
    static CKTKMarkupDependencyProperty* m_pTabNavigationProperty;
    static CKTKMarkupDependencyProperty* m_pTabIndexProperty;

private:
    CKTKMarkupContext* m_pOwner = nullptr;
};
