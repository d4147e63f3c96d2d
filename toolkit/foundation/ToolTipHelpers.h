#pragma once
// Helpers of the toolkit's tooltips: filling the tool records that tool hit
// tests return, trimming tip texts, and the height of the mouse cursor below
// its hot spot (where a tip without a tool rectangle goes).

#include <windows.h>
#include <commctrl.h>

#include <cstddef>

#include "framework/GeometryTypes.h"
#include "framework/String.h"

class CCmdTarget;
class CKTKImageManager;

// Tool records come in two sizes of the toolkit's own: the short one, and the
// long one whose lParam points to an extra record of the caller. The long
// size lies between the standard sizes that carry lParam, so a standard record
// whose lParam is its caller's own value is never read as a long one.
constexpr UINT KTK_TOOLINFO_SIZE = offsetof(TOOLINFOW, lParam);
constexpr UINT KTK_TOOLINFO_EX_SIZE = (offsetof(TOOLINFOW, lpReserved) + sizeof(TOOLINFOW)) / 2;
static_assert(KTK_TOOLINFO_EX_SIZE > offsetof(TOOLINFOW, lpReserved) && KTK_TOOLINFO_EX_SIZE < sizeof(TOOLINFOW));

// What a long tool record carries beside its text. Both texts are made with
// the C allocator (null when absent); whoever asked the hit test frees them.
struct KTK_TOOLINFO_EXTRA {
    LPTSTR lpszDescription;
    LPTSTR lpszTitle;
    CKTKImageManager* pImageManager;
    // The command-bar control under the point, set by the bar that filled
    // the record.
    CCmdTarget* pControl;
    // The area the tool belongs to (a ribbon group control's group row);
    // empty when the bar gives none. The tip stands at the tool's own
    // rectangle all the same.
    RECT rcReference;
};

// For a record of at least the short size: window, id (the hit value),
// rectangle and a C-allocated copy of the text.
void KTKFillToolInfo(TOOLINFO* pToolInfo, HWND hWnd, const RECT& rcTool, INT_PTR nHit, LPCTSTR lpszText);
// KTKFillToolInfo, then, for a long record with an extra record: copies of
// description and title when both are given, and the image manager.
void KTKFillToolInfoEx(TOOLINFO* pToolInfo, HWND hWnd, const RECT& rcTool, INT_PTR nHit, LPCTSTR lpszText,
                       LPCTSTR lpszTitle, LPCTSTR lpszDescription, CKTKImageManager* pImageManager);

// The extra record a long record's lParam points to; null for any other
// record or a long one without it.
KTK_TOOLINFO_EXTRA* KTKGetToolInfoExtra(const TOOLINFO* pToolInfo);

// A text given as characters: not null, a callback or a resource id.
bool KTKIsTextPointer(LPCTSTR lpszText);

// Whether the left, right or middle mouse button is down.
bool KTKAnyMouseButtonDown();

// Cuts a trailing "..." from a text of four characters or more; a text of
// just three dots stays. Null, callback and resource-id texts are left.
void KTKTrimEllipsis(LPTSTR lpszText);

// Rows of the current cursor below its hot spot, read from its mask; 21 when
// the cursor cannot be read.
int KTKGetCursorHeight();
