#pragma once
// What the geometry correction pages share around their views: the view made
// over the template's picture frame, and the Reset button's work.

#include <functional>

#include "framework/Wnd.h"

class CDoublePointArray;
class CGeometryView;

// A view of `viewClass` in place of the page's picture frame `frameId` (which
// is hidden), grown by a few pixels on each side so that the handles on the
// frame's edges show whole. The view is the page's last tab stop.
CGeometryView* CreateGeometryPageView(CWnd& page, int frameId, CRuntimeClass* viewClass);

// Runs `resetPlane` under lock A with a recompute request, repaints the page,
// then raises the full request once the lock is free.
void ResetGeometryPage(CWnd& page, const std::function<void()>& resetPlane);

// Runs `edit` under lock A. When it says it changed the plane: the recompute
// request, then, with the lock free, the channel's point file of `planes`
// (WriteChannelPointFile) is written. The caller does not hold the lock.
void ApplyPlaneEdit(CDoublePointArray** planes, int channel, const char* pointFileSuffix,
                    const std::function<bool()>& edit);

// Makes `channel` the current and the warp channel, under lock A.
void MakeGeometryChannelCurrent(int channel);
