// The wall layout page: mouse and keyboard editing, the title-bar buttons
// and zoom cycle, the window menu (stacking, properties, lock) and the
// header buttons.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "controls/PageKeys.h"
#include "core/ScreenWallManager.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "resources/wall_ids.h"
#include "wall/DialogWndPro.h"
#include "wall/SplitWindowDlg.h"
#include "wall/WallFrames.h"
#include "wall/WallGeometry.h"
#include "wall/WallStrings.h"

namespace {

// Key actions.
constexpr int kKeyLeft = 0;
constexpr int kKeyUp = 1;
constexpr int kKeyRight = 2;
constexpr int kKeyDown = 3;
constexpr int kKeyEnter = 4;

// The canvas area a new window may start in: the client area less the tree
// column and the header strip.
constexpr int kHeaderStrip = 20;
// A new window needs a drag of more than this towards the lower right.
constexpr int kMinimumDrag = 5;

// True for a point on one of the four title-bar buttons of a window. The mouse handlers use it to
// hold a moved window still while the pointer is on a button and to tell a button release from a
// plain click.
bool InAnyButton(const stWindowInfo& w, POINT p)
{
    return RectContains(w.rcBtnClose, p) || RectContains(w.rcBtnRestore, p) || RectContains(w.rcBtnFull, p) ||
           RectContains(w.rcBtnSnap, p);
}

// A null instance loads a shared system cursor, which must not be destroyed. The shape holds only
// until the next cursor change, so OnMouseMove sets it again at each move.
void SetCursorShape(LPCWSTR shape)
{
    ::SetCursor(::LoadCursorW(nullptr, shape));
}

} // namespace

// Hitting a window also selects it: the edits, the window menu and the arrow keys act on it
// afterwards. A miss leaves the old selection in place. The pointer returned points into the
// sub-screen's list and does not outlive an added, erased or replaced window.
stWindowInfo* CSplitWindowDlg::HitTest(POINT point)
{
    WallSubScreen& sub = CurrentSubScreen();
    // Stacking numbers run from 1 to the window count, so the search starts at the count and the
    // first match is the top-most. With three windows it tries 3, 2, 1, 0; a window numbered
    // outside this range would not be found.
    for (int z = static_cast<int>(sub.windows.size()); z >= 0; --z)
        for (stWindowInfo& window : sub.windows)
            if (window.nZOrder == z && RectContains(window.rcCanvas, point)) {
                m_selectedWindow[m_currentSubScreen] = window.nWindowId;
                ShowWindowPosition(window);
                return &window;
            }
    return nullptr;
}

// Returns the item data of the selected tree item, or -1 without a tree or without items. When
// nothing is selected it selects the first item, so asking for the source can change the tree.
int CSplitWindowDlg::SelectedSource()
{
    if (!m_sourceTree.GetSafeHwnd())
        return -1;
    HTREEITEM item = m_sourceTree.GetSelectedItem();
    if (!item) {
        item = m_sourceTree.GetRootItem();
        if (!item)
            return -1;
        m_sourceTree.SelectItem(item);
    }
    return static_cast<int>(m_sourceTree.GetItemData(item));
}

// Searches the top-level items only. A source that is not in the tree leaves the selection as it
// is.
void CSplitWindowDlg::SelectSourceOf(int source)
{
    for (HTREEITEM item = m_sourceTree.GetRootItem(); item; item = m_sourceTree.GetNextSiblingItem(item))
        if (static_cast<int>(m_sourceTree.GetItemData(item)) == source) {
            m_sourceTree.SelectItem(item);
            return;
        }
}

// Steps to the following item and wraps from the last one to the first, so that successive new
// windows go through the sources in tree order. An empty tree ends with no selection.
void CSplitWindowDlg::SelectNextSource()
{
    const HTREEITEM selected = m_sourceTree.GetSelectedItem();
    HTREEITEM next = selected ? m_sourceTree.GetNextSiblingItem(selected) : nullptr;
    if (!next)
        next = m_sourceTree.GetRootItem();
    m_sourceTree.SelectItem(next);
}

// The manager counts sub-screens from 1, this page from 0. The result serves both as the most
// windows a sub-screen may hold and as the highest window id that is given out.
int CSplitWindowDlg::WindowLimit() const
{
    return CScreenWallManager::GetInstance()->GetCurrentScene(m_currentSubScreen + 1);
}

int CSplitWindowDlg::SmallestFreeWindowId(int limit)
{
    // Ids start at 1 and gaps are filled first: with windows 1, 2 and 4 open the next id is 3.
    for (int id = 1; id <= limit; ++id)
        if (!CurrentSubScreen().Find(id))
            return id;
    // With the ids up to the limit all taken, 1 is returned although it is in use. MakeNewWindow
    // checks for this before the call that would then resize window 1 instead of opening one.
    return 1;
}

void CSplitWindowDlg::ShowWindowPosition(const stWindowInfo& window)
{
    // rcWall includes the canvas offset, which the operator does not see; the edits show positions
    // counted from the wall's own corner. ApplyKeyEdit adds the offset again when it reads them
    // back.
    const RECT wall = ToWallPixels(window.rcWall);
    SetDlgItemInt(IDC_WALL_X, static_cast<UINT>(wall.left), TRUE);
    SetDlgItemInt(IDC_WALL_Y, static_cast<UINT>(wall.top), TRUE);
    // The record keeps the right and bottom pixels; W and H are the sizes,
    // as the properties dialog shows them.
    SetDlgItemInt(IDC_WALL_W, static_cast<UINT>(RectWidth(wall) + 1), TRUE);
    SetDlgItemInt(IDC_WALL_H, static_cast<UINT>(RectHeight(wall) + 1), TRUE);
}

void CSplitWindowDlg::ShowWindowPositionOf(int windowId)
{
    if (const stWindowInfo* window = CurrentSubScreen().Find(windowId))
        ShowWindowPosition(*window);
}

// The selected id may belong to a window that is gone, for example just after a close. The lookup
// then finds nothing and the edits are emptied rather than showing a stale position.
void CSplitWindowDlg::ShowSelectedPosition()
{
    if (const stWindowInfo* window = CurrentSubScreen().Find(GetSelectedWindowId())) {
        ShowWindowPosition(*window);
        return;
    }
    for (int id : {IDC_WALL_X, IDC_WALL_Y, IDC_WALL_W, IDC_WALL_H})
        SetDlgItemText(id, L"");
}

// --- mouse -----------------------------------------------------------------------

bool CSplitWindowDlg::PressHeaderButton(POINT point)
{
    for (int i = 0; i < static_cast<int>(std::size(kHeaderButtonRects)); ++i)
        if (RectContains(kHeaderButtonRects[i], point)) {
            m_pressedHeader = i;
            m_headerPress.Press(*this);
            m_headerPress.Start();
            Invalidate(FALSE);
            return true;
        }
    return false;
}

// Returns true for a release that ends a header press, even one outside the button, so that
// OnLButtonUp does not treat it as the end of a canvas drag. Leaving the button before the release
// cancels its action.
bool CSplitWindowDlg::ReleaseHeaderButton(POINT point)
{
    if (!m_headerPress.IsDragging())
        return false;
    // The index is kept and the press ended before the capture is released, because ReleaseCapture
    // calls OnCaptureChanged at once, and that handler abandons a press still in progress.
    const int pressed = m_pressedHeader;
    m_headerPress.End();
    ::ReleaseCapture();
    const RECT& rect = kHeaderButtonRects[pressed];
    if (RectContains(rect, point)) {
        if (pressed == 0)
            PostMessage(WM_WALL_HEADER_BUTTON, kHeaderBackButton);
        else if (pressed == 1 && point.x >= rect.right - 20)
            PostMessage(WM_WALL_HEADER_BUTTON, kHeaderSceneButton);
        else if (pressed == 2)
            PostMessage(WM_WALL_HEADER_BUTTON, kHeaderSubScreenButton);
    }
    Invalidate(FALSE);
    return true;
}

// Reached through a posted message, so the menu's own message loop starts only after the release
// handler has returned. The chosen command then goes through WM_COMMAND to its handler like any
// menu command.
LRESULT CSplitWindowDlg::OnHeaderButton(WPARAM wParam, LPARAM)
{
    UINT menuId = 0;
    if (wParam == kHeaderSceneButton)
        menuId = IDR_WALL_SCENE_MENU;
    else if (wParam == kHeaderSubScreenButton)
        menuId = IDR_WALL_SUBSCREEN_MENU;
    if (menuId == 0)
        return 0;
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return 0;
    POINT cursor;
    ::GetCursorPos(&cursor);
    if (CMenu* popup = menu.GetSubMenu(0))
        if (const UINT command = TrackMenu(*popup, cursor))
            SendMessage(WM_COMMAND, command);
    return 0;
}

UINT CSplitWindowDlg::TrackMenu(CMenu& popup, POINT screen)
{
    // TPM_RETURNCMD makes the call wait and return the chosen id, or 0 when the menu is dismissed,
    // instead of posting WM_COMMAND. The callers therefore send the command themselves.
    return static_cast<UINT>(::TrackPopupMenu(popup.GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                              screen.x, screen.y, 0, GetSafeHwnd(), nullptr));
}

void CSplitWindowDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The release a double click waits for went elsewhere (to the question
    // of a frame that timed out): this press is a new one.
    m_doubleClick = false;
    if (PressHeaderButton(point))
        return;
    SetFocus();
    // Read before the tests below, so a press on the page selects the first source when none is
    // selected, whatever else the press does.
    const int source = SelectedSource();
    if (GetQuadrelleApp()->m_deviceState.wallScenes[m_currentSubScreen] == 0)
        return;
    m_drag.Press(*this);
    // m_pressPoint stays at the press and tells a click from a drag at the release. m_anchor
    // starts there too, but follows the pointer while a window is moved; for a new window it stays
    // as the upper left corner.
    m_anchor = m_pressPoint = point;

    WallSubScreen& sub = CurrentSubScreen();
    if (stWindowInfo* hit = HitTest(point)) {
        Invalidate(FALSE);
        // A locked window is not moved or resized. Its press goes on to the new-window test below,
        // so a drag that begins on it can open another window over it.
        if (!hit->bLocked) {
            const EdgeZone zone = FindEdgeZone(hit->rcCanvas, point);
            m_edges = zone.edges;
            SetCursorShape(zone.cursor);
            // The whole record is kept before the first mouse move changes it. FinishMove and
            // OnCaptureChanged take the old position from here when the change does not reach the
            // processor.
            m_beforeMove = *hit;
            m_moving = m_drag.Start();
            return;
        }
    } else {
        RECT client;
        GetClientRect(&client);
        client.left += kSourceTreeColumnWidth;
        client.top += kHeaderStrip;
        if (!RectContains(client, point))
            return;
        if (source < 1) {
            AfxMessageBox(kStringSelectChannelType);
            return;
        }
        SetCursorShape(IDC_CROSS);
    }
    // A new window needs room below the limit and a source the sub-screen does not show yet.
    // Otherwise no drag starts and the release opens nothing.
    if (static_cast<int>(sub.windows.size()) < WindowLimit() && !sub.Shows(source)) {
        // The first empty slot is remembered for the release, where MakeNewWindow fills it. Slots
        // holding 1, none, 3 give index 1; a full table gives kNoWindow, and OnLButtonUp then
        // opens nothing.
        const auto freeSlot = std::find(sub.slots.begin(), sub.slots.end(), kNoWindow);
        sub.nextFreeSlot = freeSlot == sub.slots.end() ? kNoWindow : static_cast<int>(freeSlot - sub.slots.begin());
        m_drag.Start();
        CDialog::OnLButtonDown(nFlags, point);
    }
}

void CSplitWindowDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    WallSubScreen& sub = CurrentSubScreen();
    if (m_drag.IsDragging()) {
        m_currentPoint = point;
        if (!m_moving) {
            // While a new window is being drawn only m_currentPoint changes; the list is touched
            // at the release.
            Invalidate(FALSE);
        } else if (stWindowInfo* window = sub.Find(GetSelectedWindowId()); window && !InAnyButton(*window, point)) {
            const RECT canvas = GetCanvas();
            // Windows stay on the wall: an edge reaches no further than the
            // canvas, a moved window stops at its border.
            RECT r;
            if (m_edges == kEdgeNone)
                r = KeepRectInside(DragWindowRect(window->rcCanvas, m_edges, point, m_anchor), canvas);
            else
                r = DragWindowRect(window->rcCanvas, m_edges,
                                   ::IsRectEmpty(&canvas) ? POINT(point) : ClampPointToRect(point, canvas), m_anchor);
            window->rcCanvas = r;
            // Canvas pixels times wall width over canvas width give wall pixels, and the same
            // ratio serves both axes. On a canvas 960 wide for a wall of 3840 the factor is 4, so
            // canvas x 100 becomes 400.
            RECT d = ScaleRect(r, sub.wallWidth, RectWidth(canvas));
            if (RectWidth(r) == RectWidth(canvas))
                d.right = d.left + sub.wallWidth;
            if (RectHeight(r) == RectHeight(canvas))
                d.bottom = d.top + sub.wallHeight;
            RECT& wall = window->rcWall;
            // Dragging one edge writes only the axis it moves. The other axis keeps its exact wall
            // pixels, which would be lost if they were scaled back from the coarser canvas.
            if (m_edges == kEdgeLeft || m_edges == kEdgeRight) {
                wall.left = d.left;
                wall.right = d.right;
            } else if (m_edges == kEdgeTop || m_edges == kEdgeBottom) {
                wall.top = d.top;
                wall.bottom = d.bottom;
            } else if (m_edges == kEdgeNone) {
                // A moved window keeps its exact wall size; only its corner comes from the canvas.
                // Without movement the corner is left alone too, since scaling it back could shift
                // it by some wall pixels.
                if (point != m_anchor) {
                    const POINT o = sub.CanvasOffset(canvas);
                    // Records hold last pixels, so the limit ends one before the wall size: a wall
                    // of 1920 x 1080 at offset 0, 0 gives 0, 0, 1919, 1079.
                    const RECT lastPixels{o.x, o.y, o.x + sub.wallWidth - 1, o.y + sub.wallHeight - 1};
                    wall = KeepRectInside(MoveRectTo(wall, {d.left, d.top}), lastPixels);
                }
            } else {
                wall = d;
            }
            // A window changed by hand no longer counts as filling the wall, so the full-wall
            // button works on it again and the restore button does nothing.
            window->nFullWall = 0;
            // Each step is measured from the previous one, because the rectangle has already taken
            // the movement up to here.
            m_anchor = point;
            Invalidate(FALSE);
            ShowWindowPosition(*window);
        }
    }
    // The same top-down search as HitTest, but without selecting: moving the pointer over a window
    // must not change the selection or the position edits.
    const stWindowInfo* under = nullptr;
    for (int z = static_cast<int>(sub.windows.size()); z >= 0 && !under; --z)
        for (const stWindowInfo& window : sub.windows)
            if (window.nZOrder == z && RectContains(window.rcCanvas, point)) {
                under = &window;
                break;
            }
    if (under) {
        SetCursorShape(FindEdgeZone(under->rcCanvas, point).cursor);
        Invalidate(FALSE);
    } else {
        SetCursorShape(IDC_ARROW);
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CSplitWindowDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (ReleaseHeaderButton(point))
        return;
    // The drag is taken before the capture goes, whose loss would abandon it.
    const bool dragging = m_drag.IsDragging();
    m_drag.End();
    ::ReleaseCapture();
    WallSubScreen& sub = CurrentSubScreen();
    const bool onButton = std::any_of(sub.windows.begin(), sub.windows.end(),
                                      [&](const stWindowInfo& w) { return InAnyButton(w, point); });
    const auto clearFlags = [this] {
        m_moving = false;
        m_edges = kEdgeNone;
    };
    // A press and release at one point is a plain click: the press has already selected the
    // window, and no frame is sent. On a button the release goes on, since that is where the
    // button acts.
    if (!onButton && point == m_pressPoint) {
        clearFlags();
        m_doubleClick = false;
        CDialog::OnLButtonUp(nFlags, point);
        return;
    }
    if (onButton)
        m_doubleClick = false;
    // The second press of a double click arrives as OnLButtonDblClk and does not renew
    // m_pressPoint, so its release may seem to have moved. The flag ends it here, after the zoom
    // step has already been done.
    if (m_doubleClick) {
        m_doubleClick = false;
        clearFlags();
        return;
    }

    m_currentPoint = point;
    // A press on an unlocked window, its buttons included, starts as a move, and the place of the
    // release decides which action runs. The buttons of a locked window do nothing because
    // m_moving was not set.
    if (m_moving) {
        if (stWindowInfo* window = sub.Find(GetSelectedWindowId())) {
            // The id is copied because the calls below send frames, and a reply may replace the
            // list that this pointer points into.
            const int id = window->nWindowId;
            if (RectContains(window->rcBtnClose, point)) {
                // The closed window's source is offered for the next window;
                // a close the processor refuses leaves the tree as it was.
                // Its box may stay open over a reconnection, which fills the
                // tree anew: the source is found again by its id, and a list
                // read meanwhile keeps the selection the reading left.
                const HTREEITEM selectedItem = m_sourceTree.GetSelectedItem();
                const int selectedSource = selectedItem ? static_cast<int>(m_sourceTree.GetItemData(selectedItem)) : 0;
                const WindowListStamp closing = ListStamp();
                SelectSourceOf(window->nSource);
                if (!CloseSelectedWindow(id) && ListStamp() == closing) {
                    if (selectedItem)
                        SelectSourceOf(selectedSource);
                    else
                        m_sourceTree.SelectItem(nullptr);
                }
                Invalidate(FALSE);
            } else if (RectContains(window->rcBtnSnap, point)) {
                SnapWindowToGrid(id);
            } else if (RectContains(window->rcBtnFull, point)) {
                FullWallWindow(id);
            } else if (RectContains(window->rcBtnRestore, point)) {
                RestoreWindow(id);
            } else {
                FinishMove(id);
            }
        }
    }
    // Both directions must exceed the minimum: from 100, 100 a release at 106, 106 opens a window,
    // one at 105, 200 does not. A drag up or to the left gives a negative distance and opens
    // nothing.
    if (dragging && sub.nextFreeSlot != kNoWindow && point.x - m_anchor.x > kMinimumDrag &&
        point.y - m_anchor.y > kMinimumDrag)
        MakeNewWindow(point);
    Invalidate(FALSE);
    clearFlags();
    CDialog::OnLButtonUp(nFlags, point);
}

void CSplitWindowDlg::FinishMove(int windowId)
{
    stWindowInfo* window = CurrentSubScreen().Find(windowId);
    if (!window)
        return;
    // The mouse moves have already put the window at its new place, so this copy holds the new
    // rectangles together with the restore rectangles from before the move. The old position
    // itself is in m_beforeMove.
    const stWindowInfo before = *window;
    const WindowListStamp moved = ListStamp();
    // A completed move becomes the place that a later restore returns to.
    window->rcWallRestore = window->rcWall;
    window->rcCanvasRestore = window->rcCanvas;
    if (SendWallFrame(SizeWindowFrame(windowId, CurrentLetter(), before.nSource, PortTypeOf(before.nSource),
                                      ToWallPixels(before.rcWall))) != SendResult::Failed)
        return;
    // The processor kept the window where it was.
    window = ListStamp() == moved ? CurrentSubScreen().Find(windowId) : nullptr;
    if (!window)
        return;
    window->rcCanvasRestore = before.rcCanvasRestore;
    window->rcWallRestore = before.rcWallRestore;
    PutBackMovedWindow(*window);
}

// Puts back just the fields that OnMouseMove changes; stacking, lock and zoom state stay as they
// are. The restore rectangles are the business of FinishMove, which alone alters them.
void CSplitWindowDlg::PutBackMovedWindow(stWindowInfo& window)
{
    window.rcCanvas = m_beforeMove.rcCanvas;
    window.rcWall = m_beforeMove.rcWall;
    window.nFullWall = m_beforeMove.nFullWall;
    ShowWindowPosition(window);
    Invalidate(FALSE);
}

// Two equal stamps mean that the same sub-screen is current and its list was not replaced in
// between. Adding and erasing windows in the editing code leaves the stamp equal, so it detects
// replacement, not every change. Take it before the frame and compare afterwards.
WindowListStamp CSplitWindowDlg::ListStamp() const
{
    return {m_currentSubScreen, CurrentSubScreen().replacements};
}

void CSplitWindowDlg::PutBackWindow(const stWindowInfo& before, const WindowListStamp& changed)
{
    stWindowInfo* window = ListStamp() == changed ? CurrentSubScreen().Find(before.nWindowId) : nullptr;
    if (window) {
        *window = before;
        ShowWindowPosition(*window);
    }
    Invalidate(FALSE);
}

// Also called from within ReleaseCapture in the page's own release handlers. They have ended their
// drag by then, so the tests below find nothing to undo.
void CSplitWindowDlg::OnCaptureChanged(CWnd* pWnd)
{
    // The release will not come here (Alt+Tab, a message box, a menu): the
    // drag ends with nothing sent, a moved window back where the processor
    // has it, and the pressed header button does not run.
    if (m_drag.IsDragging()) {
        if (stWindowInfo* window = m_moving ? CurrentSubScreen().Find(m_beforeMove.nWindowId) : nullptr)
            PutBackMovedWindow(*window);
        m_moving = false;
        m_edges = kEdgeNone;
    }
    if (m_drag.IsDragging() || m_headerPress.IsDragging())
        Invalidate(FALSE);
    m_drag.End();
    m_headerPress.End();
    CDialog::OnCaptureChanged(pWnd);
}

void CSplitWindowDlg::MakeNewWindow(POINT point)
{
    WallSubScreen& sub = CurrentSubScreen();
    // Slots and selection are saved before anything changes, because a refused window has to leave
    // both as they were.
    const auto slotsBefore = sub.slots;
    const int selectedBefore = GetSelectedWindowId();
    const int slot = sub.nextFreeSlot;
    // Slot index i holds the number i + 1, so index 2 gets 3. CloseSelectedWindow frees a slot by
    // looking for the closed window's id, which relies on slot numbers and ids staying in step.
    if (sub.slots[slot] == kNoWindow)
        sub.slots[slot] = slot + 1;
    stWindowInfo named;
    SetWindowName(named, SelectedSource());
    const RECT canvasRect{m_anchor.x, m_anchor.y, point.x, point.y};
    // With a wall of 3840 on a canvas of 960, a drag from x 100 to 340 scales to 400 and 1360. The
    // decrement below makes the right edge 1359, a width of 960 wall pixels.
    RECT scaled = ScaleRect(canvasRect, sub.wallWidth, RectWidth(GetCanvas()));
    // The record keeps each edge's last pixel; the drawn rectangle ends
    // before the pointer.
    --scaled.right;
    --scaled.bottom;
    const int id = SmallestFreeWindowId(WindowLimit());
    const bool added = sub.Find(id) == nullptr;
    const WindowListStamp drawn = ListStamp();
    if (AddOrUpdateWindow(id, canvasRect, scaled, named.szName)) {
        // The next source is offered at once, so that the following drag opens another input; the
        // one just used would be turned away as already shown.
        SelectNextSource();
        return;
    }
    // The processor has no such window (refused, not sent, the link lost;
    // the frame told why): it leaves the canvas and frees its slot and id.
    // A list read meanwhile is the processor's own.
    if (!added || ListStamp() != drawn)
        return;
    // The window is removed by id, as the list may have been changed by the time the frame has
    // failed. The other windows keep their numbers, since the new one was added on top.
    std::erase_if(sub.windows, [id](const stWindowInfo& w) { return w.nWindowId == id; });
    sub.slots = slotsBefore;
    m_selectedWindow[m_currentSubScreen] = selectedBefore;
    ShowSelectedPosition();
}

// Changes the record first and sends afterwards, and does not undo anything on failure; that is
// left to MakeNewWindow. The name is copied into the record, so the caller's buffer need not last.
bool CSplitWindowDlg::AddOrUpdateWindow(int windowId, const RECT& canvasRect, const RECT& scaledRect, const char* name)
{
    WallSubScreen& sub = CurrentSubScreen();
    stWindowInfo* window = sub.Find(windowId);
    const bool existing = window != nullptr;
    if (!existing) {
        stWindowInfo added;
        added.nWindowId = windowId;
        added.nSource = SelectedSource();
        // The size is read before the window is added: with three windows open the new one gets 4
        // and lies on top.
        added.nZOrder = static_cast<int32_t>(sub.windows.size() + 1);
        sub.windows.push_back(added);
        // Taken after the insertion, because push_back may move the whole list and leave earlier
        // pointers invalid.
        window = &sub.windows.back();
    }
    window->rcCanvas = window->rcCanvasRestore = canvasRect;
    window->rcWall = window->rcWallRestore = scaledRect;
    window->nFullWall = 0;
    // At most kWindowNameSize - 1 bytes are copied, with zeros after a shorter name. The last byte
    // is left as it was, and a name that fills the buffer relies on it being zero.
    std::strncpy(window->szName, name, kWindowNameSize - 1);
    m_selectedWindow[m_currentSubScreen] = windowId;
    const int portType = PortTypeOf(window->nSource);
    const WindowListStamp sent = ListStamp();
    const bool ok = existing ? SendResizeWindow(*window, portType) : SendOpenWindow(*window, portType);
    // A reply that replaced the list leaves the recalled windows unselected.
    if (ok && ListStamp() == sent)
        ShowWindowPositionOf(windowId);
    return ok;
}

void CSplitWindowDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    WallSubScreen& sub = CurrentSubScreen();
    stWindowInfo* found = nullptr;
    for (int z = static_cast<int>(sub.windows.size()); z >= 0 && !found; --z)
        for (stWindowInfo& w : sub.windows)
            if (w.nZOrder == z && RectContains(w.rcCanvas, point) && !RectContains(w.rcBtnClose, point) &&
                !RectContains(w.rcBtnRestore, point) && !RectContains(w.rcBtnSnap, point)) {
                found = &w;
                break;
            }
    m_doubleClick = true;
    if (!found) {
        CDialog::OnLButtonDblClk(nFlags, point);
        return;
    }
    if (found->bLocked)
        return;
    const int id = found->nWindowId;
    // The edges are last pixels, hence the + 1: 0 to 3839 spans a wall of 3840.
    const bool spansWall =
        RectWidth(found->rcWall) + 1 == sub.wallWidth && RectHeight(found->rcWall) + 1 == sub.wallHeight;
    // A step the processor does not take leaves the window in its state.
    int next = 0;
    bool taken = false;
    const WindowListStamp zooming = ListStamp();
    // Successive double clicks fit the window to the grid, spread it over the wall and restore it.
    // FullWall saves the fitted rectangle as the one to restore, so the last step returns to the
    // fitted place, not to the one before the fitting.
    switch (found->nZoomState) {
    case 0:
        // Also true when there is nothing to fit, for example without a logical grid. The cycle
        // then still advances, and the next double click fills the wall.
        taken = SnapWindowToGrid(id);
        next = 1;
        break;
    case 1:
        // When the fitted window already covers the wall, a full-wall step would change nothing
        // visible, so the cycle goes straight back to the rectangle from before the fitting.
        taken = spansWall ? Restore(id) : FullWall(id);
        next = spansWall ? 0 : 2;
        break;
    default:
        taken = Restore(id);
        next = 0;
        break;
    }
    // A reply that replaced the list gave the windows their own state.
    if (stWindowInfo* window = sub.Find(id); taken && window && ListStamp() == zooming)
        window->nZoomState = next;
}

void CSplitWindowDlg::OnRButtonDown(UINT nFlags, CPoint point)
{
    // HitTest selects the window under the pointer, which is how the menu's commands know their
    // target: they work on the selected window.
    if (stWindowInfo* hit = HitTest(point)) {
        Invalidate(FALSE);
        CMenu menu;
        if (menu.LoadMenu(IDR_WALL_WINDOW_MENU))
            if (CMenu* popup = menu.GetSubMenu(0)) {
                popup->CheckMenuItem(ID_WINDOW_LOCK, MF_BYCOMMAND | (hit->bLocked ? MF_CHECKED : MF_UNCHECKED));
                POINT cursor;
                ::GetCursorPos(&cursor);
                if (const UINT command = TrackMenu(*popup, cursor))
                    SendMessage(WM_COMMAND, command);
            }
    }
    CDialog::OnRButtonDown(nFlags, point);
}

// --- title-bar buttons and zoom ---------------------------------------------------------

bool CSplitWindowDlg::CloseSelectedWindow(int windowId)
{
    WallSubScreen& sub = CurrentSubScreen();
    stWindowInfo* window = sub.Find(windowId);
    if (!window)
        return false;
    // The whole list is copied, since a refused close must bring back the window, its position in
    // the list and the swapped stacking numbers.
    const std::vector<stWindowInfo> windowsBefore = sub.windows;
    const auto slotsBefore = sub.slots;
    const WindowListStamp closed = ListStamp();
    if (sub.windows.size() > 1) {
        stWindowInfo& highest = *std::max_element(sub.windows.begin(), sub.windows.end(),
                                                  [](const stWindowInfo& a, const stWindowInfo& b) {
                                                      return a.nZOrder < b.nZOrder;
                                                  });
        // The closing window takes the highest number before it goes, so the rest keep numbers
        // without a gap. Closing number 2 of 4 gives the former top window number 2, and 1, 2 and
        // 3 remain.
        std::swap(window->nZOrder, highest.nZOrder);
    }
    // The pointer gives the index directly. This holds only because nothing was added or erased
    // since Find; after the erase the pointer must not be used.
    sub.windows.erase(sub.windows.begin() + (window - sub.windows.data()));
    std::replace(sub.slots.begin(), sub.slots.end(), windowId, kNoWindow);
    ShowSelectedPosition();
    if (SendCloseWindow(windowId))
        return true;
    // The processor still shows the window, in its place in the stack; a
    // list read meanwhile is the processor's own.
    if (ListStamp() != closed)
        return false;
    sub.windows = windowsBefore;
    sub.slots = slotsBefore;
    ShowSelectedPosition();
    return false;
}

bool CSplitWindowDlg::SnapWindowToGrid(int windowId)
{
    WallSubScreen& sub = CurrentSubScreen();
    stWindowInfo* window = sub.Find(windowId);
    // A missing window or an unset grid counts as success, since nothing was refused. The caller
    // reads false only as a change the processor did not take.
    if (!window || sub.logicalColumns <= 0 || sub.logicalRows <= 0)
        return true;
    const std::optional<RECT> fitted = SnapRectToLines(window->rcWall, m_snapLines);
    if (!fitted)
        return true;
    const stWindowInfo before = *window;
    const WindowListStamp fitting = ListStamp();
    window->rcCanvasRestore = window->rcCanvas;
    window->rcWallRestore = window->rcWall;
    window->rcWall = *fitted;
    // The reverse of the scaling in OnMouseMove: wall pixels times canvas width over wall width.
    // The fitted wall rectangle is the exact one, the canvas rectangle only its picture.
    window->rcCanvas = ScaleRect(*fitted, RectWidth(GetCanvas()), sub.wallWidth);
    ShowWindowPosition(*window);
    if (!SendResizeWindow(*window, PortTypeOf(window->nSource))) {
        PutBackWindow(before, fitting);
        return false;
    }
    Invalidate(FALSE);
    return true;
}

void CSplitWindowDlg::FullWallWindow(int windowId)
{
    const stWindowInfo* window = CurrentSubScreen().Find(windowId);
    // A second full-wall step would save the full wall as the rectangle to restore, and the way
    // back to the earlier size would be lost.
    if (window && window->nFullWall != 1)
        FullWall(windowId);
}

bool CSplitWindowDlg::FullWall(int windowId)
{
    WallSubScreen& sub = CurrentSubScreen();
    stWindowInfo* window = sub.Find(windowId);
    if (!window)
        return false;
    const RECT canvas = GetCanvas();
    const POINT o = GetCanvasOffset();
    const stWindowInfo before = *window;
    const WindowListStamp zooming = ListStamp();
    window->rcCanvasRestore = window->rcCanvas;
    window->rcWallRestore = window->rcWall;
    window->rcCanvas = canvas;
    // Runs from the canvas offset to the last wall pixel: offset 0, 0 and a wall of 3840 x 2160
    // give 0, 0, 3839, 2159.
    window->rcWall = {o.x, o.y, o.x - 1 + sub.wallWidth, o.y - 1 + sub.wallHeight};
    window->nFullWall = 1;
    if (!SendResizeWindow(*window, 0)) {
        PutBackWindow(before, zooming);
        return false;
    }
    // The position fields follow the window, as after every other change,
    // unless the reply replaced the list.
    if (ListStamp() == zooming)
        ShowWindowPositionOf(windowId);
    Invalidate(FALSE);
    return true;
}

void CSplitWindowDlg::RestoreWindow(int windowId)
{
    const stWindowInfo* window = CurrentSubScreen().Find(windowId);
    // The button acts only on a window that fills the wall. The double-click cycle calls Restore
    // directly, because a fitted window does not have nFullWall set by the fitting.
    if (window && window->nFullWall != 0)
        Restore(windowId);
}

bool CSplitWindowDlg::Restore(int windowId)
{
    stWindowInfo* window = CurrentSubScreen().Find(windowId);
    if (!window)
        return false;
    const stWindowInfo before = *window;
    const WindowListStamp restoring = ListStamp();
    // The restore rectangles themselves stay, so restoring twice leaves the window in the same
    // place.
    window->rcCanvas = window->rcCanvasRestore;
    window->rcWall = window->rcWallRestore;
    window->nFullWall = 0;
    if (!SendResizeWindow(*window, 0)) {
        PutBackWindow(before, restoring);
        return false;
    }
    if (ListStamp() == restoring)
        ShowWindowPositionOf(windowId);
    Invalidate(FALSE);
    return true;
}

// --- window menu -------------------------------------------------------------------------

void CSplitWindowDlg::OnStackCommand(UINT command)
{
    ChangeZOrder(command);
}

void CSplitWindowDlg::ChangeZOrder(UINT command)
{
    WallSubScreen& sub = CurrentSubScreen();
    stWindowInfo* selected = sub.Find(GetSelectedWindowId());
    if (!selected)
        return;
    // Stacking numbers are saved by id, not by pointer, since every window's number may change and
    // the frame may replace the list.
    std::vector<std::pair<int, int32_t>> stackBefore;
    for (const stWindowInfo& w : sub.windows)
        stackBefore.emplace_back(w.nWindowId, w.nZOrder);
    const WindowListStamp stacked = ListStamp();
    const int z = selected->nZOrder;
    int n = z;
    switch (command) {
    case ID_WINDOW_TOP:
        // Windows above move down by one and the selected one takes the highest number. Raising 2
        // of 1 to 4 turns 3 into 2 and 4 into 3, and the window becomes 4. The maximum has to be
        // read before the number is lowered.
        for (stWindowInfo& w : sub.windows)
            if (w.nZOrder > z) {
                n = std::max(n, static_cast<int>(w.nZOrder));
                --w.nZOrder;
            }
        break;
    case ID_WINDOW_BOTTOM:
        // The mirror case: lowering 3 of 1 to 4 turns 1 into 2 and 2 into 3, and the window
        // becomes 1, while 4 stays.
        for (stWindowInfo& w : sub.windows)
            if (w.nZOrder < z) {
                n = std::min(n, static_cast<int>(w.nZOrder));
                ++w.nZOrder;
            }
        break;
    case ID_WINDOW_UP:
    case ID_WINDOW_DOWN: {
        // Only a window next in the stack changes places; the ends stay.
        const int other = command == ID_WINDOW_UP ? z + 1 : z - 1;
        const auto next = std::find_if(sub.windows.begin(), sub.windows.end(),
                                       [&](const stWindowInfo& w) { return w.nZOrder == other; });
        if (next != sub.windows.end()) {
            next->nZOrder = z;
            n = other;
        }
        break;
    }
    default:
        return;
    }
    selected->nZOrder = n;
    if (!SendWallCommand(StackWindowFrame(selected->nWindowId, CurrentLetter(), n)) && ListStamp() == stacked) {
        // The processor keeps its stacking.
        for (const auto& [id, z] : stackBefore)
            if (stWindowInfo* w = sub.Find(id))
                w->nZOrder = z;
    }
    Invalidate(FALSE);
}

void CSplitWindowDlg::OnWindowProperties()
{
    WallSubScreen& sub = CurrentSubScreen();
    stWindowInfo* window = sub.Find(GetSelectedWindowId());
    if (!window)
        return;
    const RECT wall = ToWallPixels(window->rcWall);
    const auto number = [](int value) {
        CString text;
        text.Format(L"%d", value);
        return text;
    };
    CDialogWndPro dialog;
    // The record holds the name in code page 936, so it is converted to wide text for the dialog.
    // The sizes are given with the last pixel counted, as in the position edits.
    dialog.SetValues(Encoding::FromCp936(window->szName), number(wall.left), number(wall.top),
                     number(RectWidth(wall) + 1), number(RectHeight(wall) + 1));
    // The connection dialog stays usable while this one is open: a
    // reconnection may have replaced the list, whose windows are another
    // processor's, or a window may have gone.
    const int id = window->nWindowId;
    const WindowListStamp shown = ListStamp();
    if (RunPropertiesDialog(dialog) != IDOK || ListStamp() != shown)
        return;
    // Looked up again by id: the pointer from before the dialog may be stale even when the stamp
    // has not changed, because a window may have been added or closed meanwhile.
    window = sub.Find(id);
    if (!window)
        return;
    CString x, y, w, h;
    dialog.GetValues(x, y, w, h);
    const POINT offset = GetCanvasOffset();
    const RECT rect = TypedWindowRect(_wtoi(x), _wtoi(y), _wtoi(w), _wtoi(h), offset);
    const stWindowInfo before = *window;
    window->rcWall = window->rcWallRestore = rect;
    window->rcCanvasRestore = before.rcCanvas;
    window->rcCanvas = ScaleRect(rect, RectWidth(GetCanvas()), sub.wallWidth);
    if (SendWallFrame(SizeWindowFrame(before.nWindowId, CurrentLetter(), before.nSource, PortTypeOf(before.nSource),
                                      ToWallPixels(rect))) == SendResult::Failed) {
        PutBackWindow(before, shown);
        return;
    }
    if (ListStamp() == shown)
        ShowWindowPositionOf(before.nWindowId);
    Invalidate(FALSE);
}

INT_PTR CSplitWindowDlg::RunPropertiesDialog(CDialogWndPro& dialog)
{
    return dialog.DoModal();
}

// The lock lives in this record only and nothing is sent. It keeps the mouse from moving or
// resizing the window and the double click from zooming it.
void CSplitWindowDlg::OnToggleLock()
{
    if (stWindowInfo* window = CurrentSubScreen().Find(GetSelectedWindowId())) {
        window->bLocked = window->bLocked ? 0 : 1;
        Invalidate(FALSE);
    }
}

// --- keys -------------------------------------------------------------------------------

BOOL CSplitWindowDlg::PreTranslateMessage(MSG* pMsg)
{
    // The keys reach here before any window's handler: each key's frame is
    // one operation, as a click's is, whose lost link asks once whether to
    // reconnect.
    switch (PageKeyOf(*pMsg)) {
    case PageKey::Enter: {
        CHandlerInvocation operation;
        ApplyEditOnEnter(pMsg->hwnd);
        return TRUE;
    }
    case PageKey::Escape:
        // Swallowed here, because the dialog's default handling of Escape would cancel and close
        // the page. Enter is consumed above for the same reason, even when the focus is not in an
        // edit.
        return TRUE;
    case PageKey::Other:
        break;
    }
    const bool arrow = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP || pMsg->wParam == VK_RIGHT ||
                       pMsg->wParam == VK_DOWN;
    if (pMsg->message == WM_KEYDOWN) {
        // The arrows move the selected window whichever control of the page has the focus, so they
        // do not reach the caret of an edit or the selection of a tree. They are consumed even
        // when no window is selected.
        if (arrow) {
            CHandlerInvocation operation;
            ApplyKeyEdit(pMsg->wParam == VK_LEFT    ? kKeyLeft
                         : pMsg->wParam == VK_UP    ? kKeyUp
                         : pMsg->wParam == VK_RIGHT ? kKeyRight
                                                    : kKeyDown);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSplitWindowDlg::ApplyEditOnEnter(HWND edit)
{
    const int id = ::GetDlgCtrlID(edit);
    // Control ids are unique only within one parent. A child of another control, such as a label
    // being edited in a tree, could carry the same number and must not apply the position.
    if (::GetParent(edit) != GetSafeHwnd())
        return;
    if (id == IDC_WALL_X || id == IDC_WALL_Y || id == IDC_WALL_W || id == IDC_WALL_H)
        ApplyKeyEdit(kKeyEnter);
    else if (id == IDC_WALL_GRID_COLUMNS || id == IDC_WALL_GRID_ROWS)
        OnReviseLogicalGrid();
}

// Reads wall pixels without the canvas offset and writes the rectangle only on success. The first
// value out of range is reported and its text selected for retyping. Text that is not a number
// reads as 0.
bool CSplitWindowDlg::ReadPositionEdits(RECT* wallRect)
{
    const WallSubScreen& sub = CurrentSubScreen();
    const auto read = [this](int id) {
        CString text;
        GetDlgItemText(id, text);
        return _wtoi(text);
    };
    const int x = read(IDC_WALL_X), y = read(IDC_WALL_Y), w = read(IDC_WALL_W), h = read(IDC_WALL_H);
    CString message;
    int offending = 0;
    if (x < 0 || x > sub.wallWidth) {
        message.Format(CString(MAKEINTRESOURCE(kStringHorizontalStartOutOfWall)), 0, sub.wallWidth);
        offending = IDC_WALL_X;
    } else if (y < 0 || y > sub.wallHeight) {
        message.Format(CString(MAKEINTRESOURCE(kStringVerticalStartOutOfWall)), 0, sub.wallHeight);
        offending = IDC_WALL_Y;
    } else if (w < 0 || static_cast<int64_t>(x) + w > sub.wallWidth) {
        message.Format(CString(MAKEINTRESOURCE(kStringWidthOutOfWall)), sub.wallWidth);
        offending = IDC_WALL_W;
    } else if (h < 0 || static_cast<int64_t>(y) + h > sub.wallHeight) {
        message.Format(CString(MAKEINTRESOURCE(kStringHeightOutOfWall)), sub.wallHeight);
        offending = IDC_WALL_H;
    }
    if (offending != 0) {
        AfxShowMessageBox(GetSafeHwnd(), message, CString(MAKEINTRESOURCE(kStringInvalidInput)), MB_OK | MB_ICONERROR);
        if (CWnd* edit = GetDlgItem(offending)) {
            edit->SendMessage(EM_SETSEL, 0, -1);
            edit->SetFocus();
        }
        return false;
    }
    // A window W x H pixels wide ends at its last pixel, as the processor
    // reads the rectangle.
    *wallRect = {x, y, x + w - 1, y + h - 1};
    return true;
}

void CSplitWindowDlg::ApplyKeyEdit(int action)
{
    WallSubScreen& sub = CurrentSubScreen();
    stWindowInfo* window = sub.Find(GetSelectedWindowId());
    if (!window)
        return;
    // Works on a copy: unlike the mouse changes, a key change enters the record only after the
    // processor has taken it, so a failed frame needs no putting back.
    RECT r = window->rcWall;
    if (action == kKeyEnter) {
        if (!ReadPositionEdits(&r))
            return;
        const POINT offset = GetCanvasOffset();
        r = OffsetRectBy(r, offset.x, offset.y);
    } else {
        // An arrow moves by one wall pixel, finer than the mouse can: where one canvas pixel
        // stands for four wall pixels, it takes four presses to shift the drawing by one.
        const int dx = action == kKeyLeft ? -1 : action == kKeyRight ? 1 : 0;
        const int dy = action == kKeyUp ? -1 : action == kKeyDown ? 1 : 0;
        r = OffsetRectBy(r, dx, dy);
    }
    const int id = window->nWindowId;
    const WindowListStamp moved = ListStamp();
    if (SendWallFrame(SizeWindowFrame(id, CurrentLetter(), window->nSource, 0, ToWallPixels(r))) == SendResult::Failed)
        return;
    // A reply that replaced the list keeps the recalled windows where the
    // processor put them, as after a drag.
    window = ListStamp() == moved ? sub.Find(id) : nullptr;
    if (!window) {
        Invalidate(FALSE);
        return;
    }
    // Each accepted step saves the place just left, so after several arrow presses the restore
    // rectangle is only one step behind, not at the start of the series.
    window->rcWallRestore = window->rcWall;
    window->rcWall = r;
    window->rcCanvasRestore = window->rcCanvas;
    window->rcCanvas = ScaleRect(r, RectWidth(GetCanvas()), sub.wallWidth);
    ShowWindowPosition(*window);
    Invalidate(FALSE);
}
