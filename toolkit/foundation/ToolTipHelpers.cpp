/*
 * Fills tool records for hit tests, trims tip texts and measures the mouse cursor. The fill
 * functions work on the caller's record and go by its cbSize: the long form first does the short
 * fill, then writes the extra record if there is one. Texts are stored as fresh copies, which the
 * receiver of the record must free.
 */
#include "toolkit/foundation/ToolTipHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kDefaultCursorHeight = 21;

// Null becomes an empty string, so a null result here means only that the allocation failed.
LPTSTR DuplicateText(LPCTSTR lpszText)
{
    return ::_wcsdup(lpszText ? lpszText : L"");
}

} // namespace

bool KTKIsTextPointer(LPCTSTR lpszText)
{
    // The callback marker is (LPTSTR)-1, which IS_INTRESOURCE does not catch, so it needs its own
    // test before the pointer may be read.
    return lpszText && lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(lpszText);
}

bool KTKAnyMouseButtonDown()
{
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}

KTK_TOOLINFO_EXTRA* KTKGetToolInfoExtra(const TOOLINFO* pToolInfo)
{
    if (!pToolInfo || pToolInfo->cbSize != KTK_TOOLINFO_EX_SIZE)
        return nullptr;
    return reinterpret_cast<KTK_TOOLINFO_EXTRA*>(pToolInfo->lParam);
}

void KTKFillToolInfo(TOOLINFO* pToolInfo, HWND hWnd, const RECT& rcTool, INT_PTR nHit, LPCTSTR lpszText)
{
    if (!pToolInfo || pToolInfo->cbSize < KTK_TOOLINFO_SIZE)
        return;
    pToolInfo->hwnd = hWnd;
    pToolInfo->uId = static_cast<UINT_PTR>(nHit);
    pToolInfo->rect = rcTool;
    pToolInfo->lpszText = DuplicateText(lpszText);
}

void KTKFillToolInfoEx(TOOLINFO* pToolInfo, HWND hWnd, const RECT& rcTool, INT_PTR nHit, LPCTSTR lpszText,
                       LPCTSTR lpszTitle, LPCTSTR lpszDescription, CKTKImageManager* pImageManager)
{
    KTKFillToolInfo(pToolInfo, hWnd, rcTool, nHit, lpszText);
    KTK_TOOLINFO_EXTRA* pExtra = KTKGetToolInfoExtra(pToolInfo);
    if (!pExtra)
        return;
    // Unless both are given, the two pointers keep what the caller put there; a caller that frees
    // them must null them first.
    if (lpszTitle && *lpszTitle && lpszDescription && *lpszDescription) {
        pExtra->lpszDescription = DuplicateText(lpszDescription);
        pExtra->lpszTitle = DuplicateText(lpszTitle);
    }
    pExtra->pImageManager = pImageManager;
}

void KTKTrimEllipsis(LPTSTR lpszText)
{
    if (!KTKIsTextPointer(lpszText))
        return;
    size_t nLength = std::wcslen(lpszText);
    // Cuts in place, so the text must be writable: "Save..." has 7 characters and gets its
    // terminator at index 4.
    if (nLength >= 4 && std::wcscmp(lpszText + nLength - 3, L"...") == 0)
        lpszText[nLength - 3] = L'\0';
}

int KTKGetCursorHeight()
{
    HCURSOR hCursor = ::GetCursor();
    ICONINFO iconInfo{};
    if (!hCursor || !::GetIconInfo(hCursor, &iconInfo))
        return kDefaultCursorHeight;

    int nHeight = kDefaultCursorHeight;
    BITMAP bmMask{};
    if (iconInfo.hbmMask && ::GetObject(iconInfo.hbmMask, sizeof(bmMask), &bmMask) && bmMask.bmWidth > 0) {
        WORD words[128];
        // Words the bitmap does not fill stay all ones, which the scan below reads as transparent.
        std::memset(words, 0xFF, sizeof(words));
        ::GetBitmapBits(iconInfo.hbmMask, sizeof(words), words);

        // A cursor without colour bitmap keeps its AND mask in the first half
        // of the mask and its XOR mask in the second.
        const bool bMonochrome = iconInfo.hbmColor == nullptr;
        const int nWords = bmMask.bmWidth * bmMask.bmHeight / 16;
        const int nAndWords = bMonochrome ? nWords / 2 : nWords;
        int nAnd = std::min(nAndWords - 1, 126);
        int nXor = std::min(nWords - 1, 127);
        // Walks up from the bottom to the last word that draws something. A 32 by 64 monochrome
        // mask has 128 words, so nAnd starts at 63 and nXor at 127; stopping at nAnd 41 gives 42 *
        // 16 / 32 = 21 rows, less the hot spot's row.
        for (; nAnd >= 0 && words[nAnd] == 0xFFFF; --nAnd, --nXor) {
            if (bMonochrome && nXor >= 0 && words[nXor] != 0)
                break;
        }
        nHeight = (nAnd + 1) * 16 / bmMask.bmWidth - static_cast<int>(iconInfo.yHotspot);
    }
    // GetIconInfo creates both bitmaps for the caller, who has to delete them.
    if (iconInfo.hbmMask)
        ::DeleteObject(iconInfo.hbmMask);
    if (iconInfo.hbmColor)
        ::DeleteObject(iconInfo.hbmColor);
    return nHeight;
}
