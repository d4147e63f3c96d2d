/*
 * Registers the three attached tab properties and supplies the calls through which a context or an
 * element hands over key messages and focus requests, both of which leave all state as it was.
 */
#include "toolkit/markup/MarkupKeyboardNavigation.h"

#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <climits>

CKTKMarkupDependencyProperty* CKTKMarkupKeyboardNavigation::m_pIsTabStopProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupKeyboardNavigation::m_pTabNavigationProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupKeyboardNavigation::m_pTabIndexProperty = nullptr;

void CKTKMarkupKeyboardNavigation::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    m_pIsTabStopProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"IsTabStop", CKTKMarkupBool::type, type,
        new Metadata(CKTKMarkupBool::CreateTrueValue()));
    // There is no default object here, so a reader of this property must be ready for null.
    m_pTabNavigationProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"TabNavigation",
        CKTKMarkupEnum::type, type, new Metadata(nullptr, &CKTKMarkupBuilder::ConvertTabNavigation));
    // INT_MAX is the largest int, so no index set in markup can be higher than that of an element
    // without one.
    m_pTabIndexProperty = CKTKMarkupDependencyProperty::RegisterAttached(L"TabIndex", CKTKMarkupInt::type, type,
        new Metadata(new CKTKMarkupInt(INT_MAX)));
}

BOOL CKTKMarkupKeyboardNavigation::OnWndMsg(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                                            LRESULT* /*pResult*/)
{
    // The result is not written, so a caller must not read it after FALSE.
    return FALSE;
}

void CKTKMarkupKeyboardNavigation::Focus(CKTKMarkupInputElement* /*pElement*/)
{
}
