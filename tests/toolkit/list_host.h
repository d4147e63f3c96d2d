/*
 * Gives a test a real list window to work on: the constructor makes a parent and a child list of
 * the same size, Fill adds predictable columns and texts, and the destructor takes both windows
 * down.
 */
#pragma once
// A popup window on the virtual display holding one list control of the
// given class, with columns and rows filled on request.

#include <windows.h>
#include <commctrl.h>

#include "UiTestSupport.h"
#include "framework/Wnd.h"

template <class List>
class ListHost {
public:
    // The parent stays hidden unless visible is set; then it is shown without taking the focus,
    // and waiting messages are handled before the test goes on.
    explicit ListHost(DWORD dwStyle = LVS_REPORT, bool visible = false, int width = 320, int height = 220)
    {
        m_parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"",
                          WS_POPUP | WS_CLIPCHILDREN, 40, 40, width, height, nullptr, nullptr);
        m_list.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(0, 0, width, height), &m_parent, 1001);
        if (visible) {
            m_parent.ShowWindow(SW_SHOWNOACTIVATE);
            ui_test::PumpPending();
        }
    }
    ~ListHost()
    {
        // The list goes before its parent, and is skipped if it has no window any more.
        if (m_list.GetSafeHwnd())
            m_list.DestroyWindow();
        m_parent.DestroyWindow();
    }

    ListHost(const ListHost&) = delete;
    ListHost& operator=(const ListHost&) = delete;

    // Columns "Col0".. of the width, rows "r<row>c<column>".
    void Fill(int columns, int rows, int width = 60)
    {
        for (int c = 0; c < columns; ++c) {
            CString heading;
            heading.Format(L"Col%d", c);
            m_list.InsertColumn(c, heading, LVCFMT_LEFT, width, c);
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                CString text;
                text.Format(L"r%dc%d", r, c);
                // The text of column 0 creates the row, so it must come before the other cells.
                if (c == 0)
                    m_list.InsertItem(r, text);
                else
                    m_list.SetItemText(r, c, text);
            }
        }
    }

    CWnd m_parent;
    List m_list;
};
