#pragma once
// How a page tells an exchange that failed inside an operation: once. With
// no connection open that is "Device not connected!"; after the reconnect
// question nothing more is shown. Only a failure the processor answered is
// left to the page's own message.

// True when the failure was the link's and has been told (or was told
// already by the question); false when the processor answered and the
// caller says what it refused.
bool TellLinkFailure();
