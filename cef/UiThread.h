#pragma once
// The library's UI thread: a message-only window on the thread that called
// CefInitialize runs posted work from whatever message loop that thread runs.

#include <functional>

bool BindUiThread();
void UnbindUiThread();
bool IsUiThread();
// False when no UI thread is bound; the work is then dropped.
bool PostToUiThread(std::function<void()> work);
