#pragma once
// A view made in place of a page's frame control: the template's frame only
// marks the place and is hidden (left visible, it would paint over the
// view), and the view is grown by a few pixels on each side so that what it
// draws on the frame's edges shows whole.

#include <windows.h>

class CRuntimeClass;
class CView;
class CWnd;

CView* CreateViewOverFrame(CWnd& page, int frameId, CRuntimeClass* viewClass, DWORD extraStyle = 0);
