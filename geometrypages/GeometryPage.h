#pragma once
// What the geometry correction pages share around their views: the view made
// over the template's picture frame, and the Reset button's work.

#include <functional>

#include "framework/Wnd.h"

class CGeometryView;

// A view of `viewClass` in place of the page's picture frame `frameId` (which
// is hidden), grown by a few pixels on each side so that the handles on the
// frame's edges show whole. The view is the page's last tab stop.
CGeometryView* CreateGeometryPageView(CWnd& page, int frameId, CRuntimeClass* viewClass);

// Runs `resetPlane` under lock A with a recompute request, repaints the page,
// then raises the full request once the lock is free.
void ResetGeometryPage(CWnd& page, const std::function<void()>& resetPlane);

// Makes `channel` the current and the warp channel, under lock A.
void MakeGeometryChannelCurrent(int channel);
