#pragma once
// IKTKSkinFrame: what the schema's frame and scroll-bar drawing read of a
// skinned window: the window, the thickness of its skinned borders, whether
// its caption is active, its caption buttons, its background brush and its
// scroll-bar tracking. The skin object of a framed window implements it.

#include <windows.h>

#include "framework/Gdi.h"
#include "framework/GeometryTypes.h"
#include "framework/String.h"

struct KTK_SKINSCROLLBAR_TRACKINFO;

class IKTKSkinFrame {
public:
    // A button of the caption: the frame drawing lays it out in window
    // coordinates, then the button draws itself.
    class CCaptionButton {
    public:
        virtual ~CCaptionButton() = default;
        virtual void Draw(CDC* pDC, BOOL bActive) = 0;

        CRect m_rcButton;
    };

    virtual ~IKTKSkinFrame() = default;

    virtual HWND GetFrameHwnd() const = 0;
    // Left, top (caption included), right and bottom thickness of the
    // skinned frame, as last computed for the window.
    virtual CRect GetFrameBorders() const = 0;
    virtual BOOL IsFrameActive() const = 0;
    virtual int GetCaptionButtonCount() const = 0;
    virtual CCaptionButton* GetCaptionButton(int nIndex) const = 0;
    // The brush the window's background is filled with.
    virtual HBRUSH GetClientBrush(CDC* pDC) = 0;
    // The skin class the window is drawn with ("WINDOW" for a frame).
    virtual CString GetSkinClassName() const = 0;
    // The tracking of a mouse button held on one of the window's scroll
    // bars, or null.
    virtual KTK_SKINSCROLLBAR_TRACKINFO* GetScrollBarTrackInfo() const = 0;
};
