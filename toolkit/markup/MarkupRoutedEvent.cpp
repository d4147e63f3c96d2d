/*
 * Registers routed events as string-valued property records and gives delegates a default handler
 * that does nothing.
 */
#include "toolkit/markup/MarkupRoutedEvent.h"

#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

CKTKMarkupRoutedEvent* CKTKMarkupRoutedEvent::RegisterRoutedEvent(LPCWSTR lpszName, DWORD dwRoutingFlags,
                                                                  CKTKMarkupType* pOwnerType)
{
    // Only an event with routing flags gets metadata, since the flags are all it would carry; a
    // direct event is registered with null.
    CKTKMarkupPropertyMetadata* pMetadata =
        dwRoutingFlags ? new CKTKMarkupPropertyMetadata(nullptr, dwRoutingFlags) : nullptr;
    return static_cast<CKTKMarkupRoutedEvent*>(
        RegisterCommon(new CKTKMarkupRoutedEvent, lpszName, CKTKMarkupString::type, pOwnerType, pMetadata, FALSE));
}

void CKTKMarkupDelegate::Execute(CKTKMarkupObject* /*pSender*/, CKTKMarkupRoutedEventArgs* /*pArgs*/)
{
}
