#pragma once
// CSplitWindowDlg: the wall layout page. It shows the current sub-screen's
// wall to scale on a canvas, lets the operator open, move, resize, stack,
// zoom, lock and close windows on it and sends every change to the
// processor at once as a window frame; it keeps local scene files and
// recalls and stores device scenes. Two instances exist (outer main window,
// correction window); both work on the shared sub-screens (WallSubScreen.h).

#include <map>
#include <string>
#include <vector>

#include "controls/DragDropTreeCtrl.h"
#include "controls/DragEventListener.h"
#include "controls/MouseDrag.h"
#include "core/ScreenWallRecord.h"
#include "framework/Dialog.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "resources/mainwin_ids.h"
#include "timingdialogs/PortItems.h"
#include "wall/WallGeometry.h"
#include "wall/WallSubScreen.h"
#include "wall/WindowInfo.h"

class CDialogWndPro;

// Posted by the correction window when it lays out its pages.
constexpr UINT WM_WALL_RELAYOUT = 0x470;
// Posted by the page itself when a header button is released on it.
constexpr UINT WM_WALL_HEADER_BUTTON = 0x1B70;
constexpr WPARAM kHeaderBackButton = 7551;
constexpr WPARAM kHeaderSceneButton = 7552;
constexpr WPARAM kHeaderSubScreenButton = 7553;
// The header buttons (back, scene menu, sub-screen menu) in client pixels.
constexpr RECT kHeaderButtonRects[] = {{2, 2, 80, 20}, {88, 2, 178, 20}, {186, 2, 281, 20}};

class CSplitWindowDlg : public CDialog, public CDragEventListener {
public:
    // The page's background, around the drawing area.
    static constexpr COLORREF kPageColor = RGB(25, 202, 173);

    CSplitWindowDlg();
    ~CSplitWindowDlg() override;

    // --- what the main window and the correction window call ---------------
    // Wall sizes and cells from the device state's wall configuration; clears
    // the selections and slot tables and makes sub-screen A current.
    void LoadWallLayout();
    // Each sub-screen's cell map from its device output table.
    void LoadOutputTable();
    // The windows of a device scene (wall pixels) become the current
    // sub-screen's windows; nothing is sent.
    void LoadWallWindows(std::vector<SceneWindowEntry> entries);
    // The signal sources from the device state's inputs: one tree item per
    // input labelled with its type, id and stored name (an input seen for
    // the first time gets its port name stored), with its timing as tip.
    void RefreshSourceTree();
    // Reads the inputs again, labels each source with its current input
    // timing and runs the resolution dialog on the sources.
    afx_msg void OnSetResolution();
    // The present output ports, one item each labelled with its stored name
    // and with its resolution as tip; dragged onto a cell of the wall, an
    // item routes that output to the cell.
    void RefreshOutputTree();
    // "<SOPS,kA|B,output,x0,y0,x1,y1>" for cell `cell` (from 1) of a
    // sub-screen's wall, with the cell's rectangle in wall pixels; false
    // when not sent or not accepted (and always for a wall without columns).
    bool SendOutputPosition(int subScreen, int cell, int output);

    // --- what the fusion layout page calls too -------------------------------
    // One frame to the processor under the device lock. True for "RTOK" and for
    // a data reply (a scene recall's echo replaces the windows); false without
    // a connection, for a refusal ("Command failed!") and for a transport
    // failure ("Communication timeout!", then disconnection and the
    // connection dialog).
    bool SendWallCommand(const char* frame, int length);
    bool SendWallCommand(const std::string& frame);
    // "<SHUT,255x>" for the current sub-screen, then its windows, slots and
    // selection are dropped.
    afx_msg void OnClearWindows();
    // The cell table of a sub-screen: cell index (from 0) to input, below 1
    // none.
    int GetCellInput(int subScreen, int cell) const;
    void SetCellInput(int subScreen, int cell, int input);
    // A sub-screen's grid of processor cells and its wall size in pixels,
    // as a new fusion layout leaves them (0 = A, 1 = B; others are ignored).
    void SetSubScreenGrid(int rows, int columns, int subScreen);
    void SetSubScreenSize(int width, int height, int subScreen);
    // The cell rectangles of the last drawing, in cell order.
    const std::vector<RECT>& GetCellRects() const { return m_cellRects; }

    // --- state the correction window and tests read --------------------------
    // 0 sub-screen A, 1 sub-screen B.
    int m_currentSubScreen = 0;
    // Makes a sub-screen current: its scene address, its selected window's
    // position, a repaint. The screen selector calls it for every page.
    void ShowSubScreen(int subScreen);
    int GetSceneAddress() const { return m_sceneAddress; }
    int GetSelectedWindowId() const { return m_selectedWindow[m_currentSubScreen]; }
    // The canvas of the current sub-screen; empty while its wall has no size.
    RECT GetCanvas();
    // The current sub-screen's canvas offset in scaled coordinates.
    POINT GetCanvasOffset();
    WallSubScreen& CurrentSubScreen() const { return GetWallSubScreen(m_currentSubScreen); }
    char CurrentLetter() const { return static_cast<char>('A' + m_currentSubScreen); }

    // --- frames ------------------------------------------------------------------
    bool SendOpenWindow(const stWindowInfo& window, int portType);
    bool SendResizeWindow(const stWindowInfo& window, int portType);
    bool SendCloseWindow(int windowId);
    bool SendStoreAll();
    bool SendCallScene(int scene);
    bool SendSaveScene(int scene);

    // --- editing commands ------------------------------------------------------------
    // A change the processor does not take is put back on the canvas.
    // False when there is no such window or the processor still shows it.
    bool CloseSelectedWindow(int windowId);
    // False when the processor did not take the fitted window.
    bool SnapWindowToGrid(int windowId);
    void FullWallWindow(int windowId);
    void RestoreWindow(int windowId);
    void ChangeZOrder(UINT command);
    afx_msg void OnWindowProperties();
    afx_msg void OnToggleLock();
    // The sub-screen menu chooses the wall through the correction window's
    // screen selector, so that its buttons and every page follow.
    afx_msg void OnSelectSubScreen(UINT command);
    afx_msg void OnReviseLogicalGrid();
    afx_msg void OnLoadDeviceScene(UINT command);
    afx_msg void OnSaveDeviceScene(UINT command);
    afx_msg void OnLoadLocalScene(UINT command);
    afx_msg void OnSaveLocalScene(UINT command);
    // Saves or loads "Screen<n>.srf" in the program folder; loading reopens
    // the windows on the processor.
    bool SaveLocalScene(int n);
    bool LoadLocalScene(int n);

    // Enter in an edit applies it (the position edits, the logical grid);
    // Escape and Enter elsewhere change nothing.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The header button's text: the way back, the device scenes, the current
    // sub-screen's signal source.
    CString HeaderButtonText(int index) const;

    // A popup menu at a screen point; the command chosen, 0 for none.
    virtual UINT TrackMenu(CMenu& popup, POINT screen);
    virtual INT_PTR RunPropertiesDialog(CDialogWndPro& dialog);
    // The rename, resolution and video properties dialogs of the sources
    // and the outputs.
    virtual INT_PTR RunSourceDialog(CDialog& dialog);

    // Source tree menu and its commands (SourceTree.cpp, SourceCommands.cpp).
    afx_msg void OnSourceTreeRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRefreshSources();
    afx_msg void OnRenameSource();
    afx_msg void OnEdidUpdate();
    afx_msg void OnSwitchInputPort(UINT command);
    afx_msg void OnForceMode(UINT command);
    afx_msg void OnVideoProperties();

    // Output tree menu and its commands (OutputTree.cpp).
    afx_msg void OnOutputTreeRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRenameOutput();
    afx_msg void OnUnmapOutput();
    afx_msg void OnOutputResolution();

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHeaderButton(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnStackCommand(UINT command);

    DECLARE_MESSAGE_MAP()

    CDragDropTreeCtrl m_sourceTree;
    CDragDropTreeCtrl m_outputTree;

private:
    // CDragEventListener of the output tree: a drop on a cell of the canvas
    // routes the tree's selected output to that cell.
    void OnDragMove(int, int) override {}
    void OnDrop(int x, int y, HTREEITEM hitItem) override;
    void OnDragBegin() override {}

    enum class SendResult { Sent, Failed };
    // Sent, or failed (no connection, refused, garbled or a transport
    // failure, each already reported). A reply that echoes a scene recall
    // replaces the windows, whatever the frame, and leaves none selected: an
    // edit then writes nothing more (ListStamp tells), and a window held
    // across a frame is found again by its id.
    SendResult SendWallFrame(const char* frame, int length);
    SendResult SendWallFrame(const std::string& frame);
    // Whether a failed frame was told by the link: the operation lost it
    // (the reconnect question) or no connection is open ("Device not
    // connected!"); the operation then says nothing more.
    bool LinkFailureTold() const;

    // Layout and drawing (SplitWindowPaint.cpp).
    // The canvas of the current sub-screen for the client area; the records
    // are moved onto it. Empty while the wall has no size.
    RECT LayoutCanvas();
    void PaintPage(HDC dc, const RECT& client);
    void DrawCanvas(HDC dc, const RECT& client);
    void DrawCellLabels(HDC dc, const RECT& canvas, const WallSubScreen& cells);
    void DrawWindow(HDC dc, stWindowInfo& window);
    void DrawHeaderButton(HDC dc, int index);
    // The source tree over the left column, the output tree under it.
    void PlaceTrees();

    // The sub-screen the correction window's screen selector names, else
    // the current one.
    int SelectorSubScreen() const;
    // The output of the output tree's selected item; 0 without one.
    int SelectedOutput() const;

    // Editing helpers (SplitWindowEditing.cpp).
    // The top-most window whose canvas rectangle holds the point (stacking
    // number from the window count down to 0); it becomes the selected one
    // and the position edits show it.
    stWindowInfo* HitTest(POINT point);
    int SelectedSource();
    int WindowLimit() const;
    int SmallestFreeWindowId(int limit);
    // Adds or updates a window; the frame's result.
    bool AddOrUpdateWindow(int windowId, const RECT& canvasRect, const RECT& scaledRect, const char* name);
    void ApplyKeyEdit(int action);
    void ApplyEditOnEnter(HWND edit);
    bool ReadPositionEdits(RECT* wallRect);
    void ShowWindowPosition(const stWindowInfo& window);
    // The position of the window with this id, when the sub-screen has it.
    void ShowWindowPositionOf(int windowId);
    // The selected window's position, or empty edits when the current
    // sub-screen has no selected window.
    void ShowSelectedPosition();
    void SelectSourceOf(int source);
    void SelectNextSource();
    // False when the processor did not take the change, which is put back.
    bool FullWall(int windowId);
    bool Restore(int windowId);
    bool PressHeaderButton(POINT point);
    bool ReleaseHeaderButton(POINT point);
    // A new window from the anchor to the point; one the processor does not
    // open leaves the canvas again.
    void MakeNewWindow(POINT point);
    void FinishMove(int windowId);
    // The moved window back where the press found it.
    void PutBackMovedWindow(stWindowInfo& window);
    // The current sub-screen's list as it is now.
    WindowListStamp ListStamp() const;
    // A window back as it was before a change the processor did not take
    // (found again by its id), unless the list the change was made on
    // (`changed`) was replaced meanwhile.
    void PutBackWindow(const stWindowInfo& before, const WindowListStamp& changed);
    void LoadSceneWindows(const std::vector<SceneWindowEntry>& entries);
    void ParseDeviceWindowList(const char* reply);
    int PortTypeOf(int source) const;
    RECT ToWallPixels(const RECT& scaled);
    void ReopenLocalScene();
    void ReadLogicalGrid();

    // Signal sources (SourceTree.cpp, SourceCommands.cpp).
    void LoadInputNames();
    // Stores the name of an input seen for the first time; false when the
    // statement failed.
    bool InsertInputName(int inputId, const CString& name);
    void RebuildSourceTree();
    CString SourceLabel(const SourcePortItem& source, int inputId) const;
    // The input of the source tree's selected item; 0 without one.
    int SelectedInput() const;
    // The "Manually switch input port" popup of a DP/DVI input; false for
    // any other input or an unanswered port-type question.
    bool BuildPortSwitchMenu(int input, CMenu& popup);
    // "WPM3" with one value to the input; the result word.
    int SendPortMode(int input, int mode);

    std::map<int, SourcePortItem> m_sources;
    std::map<int, CString> m_inputNames;
    // Output port -> its item in tree 1670; port -> stored name.
    std::map<int, OutputPortItem> m_outputPorts;
    std::map<int, CString> m_outputNames;

    int m_sceneAddress = 8;
    int m_selectedWindow[kSubScreenCount] = {kNoWindow, kNoWindow};
    int m_logicalColumns = 3;
    int m_logicalRows = 3;
    SnapLines m_snapLines;
    std::vector<RECT> m_cellRects;

    // Editing state. The drag opens a window or moves one; it ends with its
    // button or the capture.
    CMouseDrag m_drag;
    bool m_moving = false;
    int m_edges = kEdgeNone;
    CPoint m_anchor;
    CPoint m_pressPoint;
    CPoint m_currentPoint;
    bool m_doubleClick = false;
    // The moved window as it was at the press, for a frame the processor
    // refuses.
    stWindowInfo m_beforeMove{};

    // Header buttons: back, scene menu, sub-screen menu; the one pressed
    // while the press holds.
    CMouseDrag m_headerPress;
    int m_pressedHeader = 0;

    CImageList m_sourceImages;
    CImageList m_outputImages;
    HICON m_hIcon = nullptr;
};
