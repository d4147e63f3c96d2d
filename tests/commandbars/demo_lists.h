#pragma once
// The demo's run-time lists: an MDI frame whose menu bar lists the open
// windows in its Window menu and the recently used files in its File menu.

#include <windows.h>

class CKTKPaintManager;

class ListsDemo {
public:
    ListsDemo();
    ~ListsDemo();
    ListsDemo(const ListsDemo&) = delete;
    ListsDemo& operator=(const ListsDemo&) = delete;

    // The frame at the screen point with four children (one with an
    // ampersand in its title) and three recent files.
    BOOL Create(CKTKPaintManager* pLook, POINT ptTopLeft);
    // The frame's share of each message: its collection first.
    BOOL PreTranslateMessage(MSG* pMsg);

private:
    class Frame;
    Frame* m_pFrame;
};
