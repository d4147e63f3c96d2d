// The icons of the owner-drawn button, and their grey and darker copies.
#include "controls/ButtonST.h"

#include "framework/ModuleState.h"

namespace {

// The size an icon is drawn at: twice its hot spot, which is its centre.
bool IconSize(HICON hIcon, int& width, int& height)
{
    ICONINFO info{};
    if (!::GetIconInfo(hIcon, &info))
        return false;
    width = static_cast<int>(info.xHotspot * 2);
    height = static_cast<int>(info.yHotspot * 2);
    // GetIconInfo creates new bitmaps for the caller, so each call would leak them if they were
    // not deleted here. The icon itself is unaffected.
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    return true;
}

HICON LoadIconResource(int nId)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(nId), RT_GROUP_ICON);
    if (!module)
        return nullptr;
    // Zero sizes without LR_DEFAULTSIZE load the icon at the size stored in the resource.
    return static_cast<HICON>(::LoadImageW(module, MAKEINTRESOURCEW(nId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

// A new icon on the source's mask whose pixels are the source's passed
// through `change`; black pixels stay black.
template <class Change>
HICON RecolouredIcon(HICON hSource, Change change)
{
    ICONINFO info{};
    // A null source gives a null copy, so a failed load passes through GrayCopy and DarkerCopy
    // without a check of its own.
    if (!hSource || !::GetIconInfo(hSource, &info))
        return nullptr;
    const int width = static_cast<int>(info.xHotspot * 2);
    const int height = static_cast<int>(info.yHotspot * 2);
    HICON result = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC source = ::CreateCompatibleDC(screen);
    HDC target = ::CreateCompatibleDC(screen);
    HBITMAP colour = ::CreateCompatibleBitmap(screen, width, height);
    // A monochrome icon has no colour bitmap, so it gets no copy and the result stays null.
    if (source && target && colour && info.hbmColor) {
        HGDIOBJ oldSource = ::SelectObject(source, info.hbmColor);
        HGDIOBJ oldTarget = ::SelectObject(target, colour);
        ::BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY);
        // Works on the copied pixels. Black is skipped because transparent areas are black in the
        // colour bitmap, and any other value there would show against the background.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const COLORREF pixel = ::GetPixel(target, x, y); pixel != RGB(0, 0, 0))
                    ::SetPixel(target, x, y, change(pixel));
        ::SelectObject(target, oldTarget);
        ::SelectObject(source, oldSource);
        // CreateIconIndirect copies both bitmaps, so they are still deleted below. The zero hot
        // spot is ignored for icons; the system uses the centre, which IconSize relies on.
        ICONINFO copy{TRUE, 0, 0, info.hbmMask, colour};
        result = ::CreateIconIndirect(&copy);
    }
    if (colour)
        ::DeleteObject(colour);
    if (target)
        ::DeleteDC(target);
    if (source)
        ::DeleteDC(source);
    ::ReleaseDC(nullptr, screen);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    return result;
}

HICON GrayCopy(HICON hSource)
{
    return RecolouredIcon(hSource, [](COLORREF pixel) {
        // The weights add up to 1, so the level stays within a byte: pure red, 255, becomes 76.
        const auto level =
            static_cast<int>(0.299 * GetRValue(pixel) + 0.587 * GetGValue(pixel) + 0.114 * GetBValue(pixel));
        return RGB(level, level, level);
    });
}

HICON DarkerCopy(HICON hSource)
{
    return RecolouredIcon(hSource, [](COLORREF pixel) {
        // Takes a quarter off and drops the fraction: 200 becomes 150 and 255 becomes 191.
        const auto darker = [](int channel) { return static_cast<int>(channel - channel * 0.25); };
        return RGB(darker(GetRValue(pixel)), darker(GetGValue(pixel)), darker(GetBValue(pixel)));
    });
}

} // namespace

DWORD CButtonST::SetIcons(int nIconIn, int nIconOut)
{
    // Loaded first, because the grey and darker copies are made from it. Both handles then pass to
    // the other overload, which owns them from there on.
    HICON hIn = LoadIconResource(nIconIn);
    HICON hOut = nullptr;
    switch (nIconOut) {
    case kNoIcon:
        break;
    case kGrayIcon:
        hOut = GrayCopy(hIn);
        break;
    case kDarkerIcon:
        hOut = DarkerCopy(hIn);
        break;
    default:
        hOut = LoadIconResource(nIconOut);
        break;
    }
    return SetIcons(hIn, hOut);
}

// Takes over both handles and releases the previous pair. A null handle is allowed and leaves its
// slot empty with size 0.
DWORD CButtonST::SetIcons(HICON hIconIn, HICON hIconOut)
{
    FreeIcons();
    // Stored before they are measured, so that if one fails, FreeIcons destroys both new icons and
    // the button is left with none.
    m_icons[0].hIcon = hIconIn;
    m_icons[1].hIcon = hIconOut;
    for (Icon& icon : m_icons) {
        if (icon.hIcon && !IconSize(icon.hIcon, icon.width, icon.height)) {
            FreeIcons();
            return kInvalidResource;
        }
    }
    Repaint();
    return kOk;
}

void CButtonST::FreeIcons()
{
    for (Icon& icon : m_icons) {
        if (icon.hIcon)
            ::DestroyIcon(icon.hIcon);
        // Clearing the slot lets this run again, from the destructor or the next SetIcons, without
        // destroying a handle twice.
        icon = Icon{};
    }
}
