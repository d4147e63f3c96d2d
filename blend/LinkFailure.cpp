/*
 * Asks the device link first; only a failure on a live connection returns false.
 */
#include "blend/LinkFailure.h"

#include "core/QUADRELLEApp.h"

bool TellLinkFailure()
{
    CDeviceLink& link = GetQuadrelleApp()->m_deviceLink;
    if (link.IsConnectionOpen() && !link.OperationLostLink())
        return false;
    link.ShowCommandError(L"ErrorMsg");
    return true;
}
