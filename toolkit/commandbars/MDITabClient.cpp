/*
 * Answers null unless the permanent window object is also a tab client.
 */
#include "toolkit/commandbars/MDITabClient.h"

#include "framework/Wnd.h"

CKTKMDITabClient* CKTKMDITabClient::FromMDIClient(HWND hWndMDIClient)
{
    return dynamic_cast<CKTKMDITabClient*>(CWnd::FromHandlePermanent(hWndMDIClient));
}
