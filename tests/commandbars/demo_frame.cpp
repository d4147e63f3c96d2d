/*
 * Builds the demo's main window with its docked and floating bars, and times a second frame full
 * of tool bars against the system's. The inner frame class owns the command bars collection and
 * shows it messages before the base class sees them. Creation runs in a fixed order: frame,
 * collection, pane, bars, and only then the stored layout, which needs the bars to be there.
 * Closing goes the other way: the layout is stored on WM_CLOSE, the bars are deleted on
 * WM_DESTROY, and the collection is released with the frame object.
 */
#include "demo_frame.h"
#include "demo_shortcuts.h"

#include "demo_menu_bar.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "demo_combo.h"
#include "demo_edit.h"
#include "demo_frame_look.h"
#include "demo_gallery.h"
#include "demo_labels.h"
#include "demo_system_toolbars.h"
#include "demo_walk_probe.h"
#include "framework/FrameWnd.h"
#include "framework/WndMessageMap.h"
#include "resources/toolkit/commandbars_ids.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/DockBar.h"
#include "toolkit/commandbars/DockContext.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/ToolBar.h"

namespace {

// The site answers the customize command, so Alt+drag moves buttons.
constexpr UINT kCustomizeCommand = 35001;
// Buttons are numbered upwards from here in the order they are added. The menu bar and the
// shortcuts get the same base, so adding or moving a button shifts the ids of those after it. The
// combo box uses 3900, which the count must stay below.
constexpr UINT kFirstCommand = 3000;

// Holds bare pointers, so the strings must outlive it, as literals do. With no captions the bar
// starts empty and the caller fills it.
struct BarSpec {
    const wchar_t* title;
    KTKBarPosition position;
    std::vector<const wchar_t*> captions;
    // A caption of "" begins a group at the next button.
};

} // namespace

// The frame window and the reference that keeps its collection alive. The collection pointer is
// null until CreateFrame has made the window, so code that can run earlier, such as the message
// handlers, checks it first.
class DemoFrame::Frame : public CFrameWnd {
public:
    // The pointer is still null here when CreateFrame failed.
    ~Frame() override
    {
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
    }

    BOOL CreateFrame(CKTKPaintManager* pLook, const CRect& rc, DWORD dwStyle)
    {
        if (!Create(nullptr, L"Command bars", dwStyle, rc))
            return FALSE;
        // The window comes first because the collection takes it as its site. When Create fails
        // there is no collection yet, and nothing to undo but the Frame object, which the caller
        // deletes.
        m_pCommandBars = new CKTKCommandBarsCollection;
        // The look belongs to the caller and serves several collections, so a reference is added
        // for this one before it is handed over.
        pLook->InternalAddRef();
        m_pCommandBars->SetPaintManager(pLook);
        // The message map has entries for two commands only; the buttons numbered from
        // kFirstCommand have no handler there.
        m_pCommandBars->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        m_pCommandBars->SetSite(this);
        m_pCommandBars->CreateDockBars();
        return TRUE;
    }

    // The layout is stored under this name when the frame is closed.
    void KeepLayoutUnder(LPCWSTR lpszProfileName) { m_strProfileName = lpszProfileName; }

    CKTKCommandBarsCollection* GetCommandBars() const { return m_pCommandBars; }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Whatever the collection takes stops here, so the base class never sees that message.
        if (m_pCommandBars && m_pCommandBars->PreTranslateFrameMessage(pMsg))
            return TRUE;
        return CFrameWnd::PreTranslateMessage(pMsg);
    }

    // A tool bar of buttons, docked at its side or floating at pt.
    CKTKToolBar* AddToolBar(const BarSpec& spec, UINT nBarID, CPoint ptFloat = CPoint(0, 0))
    {
        auto* pBar = new CKTKToolBar(m_pCommandBars);
        pBar->SetTitle(spec.title);
        pBar->SetBarID(nBarID);
        m_pCommandBars->AddCommandBar(pBar);
        // Remembers a "" until the next button. In {"Save", "", "Cut"} the "" adds no control and
        // uses up no id, Cut begins a group, and the flag is cleared for the button after it. Two
        // "" in a row count as one, and one at the end has no effect.
        BOOL bBeginGroup = FALSE;
        for (const wchar_t* caption : spec.captions) {
            if (!*caption) {
                bBeginGroup = TRUE;
                continue;
            }
            CKTKControl* pControl = pBar->GetControls()->AddByType(ktkControlButton, static_cast<int>(m_nNextCommand++));
            pControl->SetCaption(caption);
            // The demo's commands have no string resources to give a tip.
            pControl->SetTooltip(caption);
            pControl->SetBeginGroup(bBeginGroup);
            bBeginGroup = FALSE;
        }
        // Placed last, when the bar already has its buttons to be measured by.
        Place(pBar, spec.position, ptFloat);
        return pBar;
    }

    // A dialog bar of the client size, docked or floating at pt.
    CKTKDialogBar* AddDialogBar(const wchar_t* title, UINT nBarID, KTKBarPosition position, CSize szClient,
                                CPoint ptFloat = CPoint(0, 0))
    {
        auto* pBar = new CKTKDialogBar(m_pCommandBars);
        pBar->SetTitle(title);
        pBar->SetBarID(nBarID);
        // Docked and floating sizes start out equal, so the hosted window has the same room either
        // way.
        pBar->SetDockingClientSize(szClient);
        pBar->SetFloatingClientSize(szClient);
        m_pCommandBars->AddCommandBar(pBar);
        Place(pBar, position, ptFloat);
        return pBar;
    }

    // Serves tool bars and dialog bars alike. ptFloat counts only for a floating bar; a docked one
    // gets its place from the dock bar on that side.
    void Place(CKTKToolBar* pBar, KTKBarPosition position, CPoint ptFloat)
    {
        if (position != ktkBarFloating) {
            m_pCommandBars->DockCommandBar(pBar, position);
            return;
        }
        m_pCommandBars->FloatCommandBar(pBar);
        // SWP_NOSIZE makes the two zeros meaningless: the bar moves and keeps its size, and
        // SWP_NOACTIVATE leaves the activation where it is.
        pBar->SetWindowPos(nullptr, ptFloat.x, ptFloat.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pBar->RepositionBar();
    }

protected:
    // The order matters: the probe is answered first, even with no collection, then the collection
    // may take the message, and the base class gets the rest. Windows sends messages while Create
    // is still running, before the collection exists, hence the null check.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == demo_walk::ProbeMessage()) {
            *pResult = demo_walk::AnswerProbe(wParam, lParam);
            return TRUE;
        }
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    afx_msg void OnCustomize() {}
    // The pane is the frame's view: the keyboard goes on to it, so that
    // Shift+F10 asks it for its context menu.
    afx_msg void OnSetFocus(CWnd* pOldWnd)
    {
        // The frame exists before its pane does, so the focus can arrive when there is nothing to
        // pass it to; the base class handles it then.
        if (const HWND hWndPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
            ::SetFocus(hWndPane);
        else
            CFrameWnd::OnSetFocus(pOldWnd);
    }
    // Posted, so that the command is finished before the window starts to close. Going through
    // WM_CLOSE also means that the layout is stored.
    afx_msg void OnExit() { PostMessage(WM_CLOSE); }
    // Stored while the floating bars still have their windows: they go
    // before the frame's own WM_DESTROY.
    afx_msg void OnClose()
    {
        // The name is empty until DemoFrame::Create has finished, and stays empty in the
        // benchmark's frame, which therefore never overwrites the stored layout.
        if (m_pCommandBars && !m_strProfileName.IsEmpty())
            m_pCommandBars->SaveBarState(m_strProfileName);
        CFrameWnd::OnClose();
    }
    afx_msg void OnDestroy()
    {
        if (m_pCommandBars) {
            // Takes the first bar each time, because the list gets shorter with every deletion;
            // counting an index up would skip every other bar.
            while (m_pCommandBars->GetCount() > 0)
                m_pCommandBars->DeleteCommandBar(m_pCommandBars->GetAt(0));
        }
        CFrameWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()

private:
    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    // Shared by all the bars of this frame, so no two buttons from AddToolBar get the same id.
    UINT m_nNextCommand = kFirstCommand;
    CString m_strProfileName;
};

BEGIN_MESSAGE_MAP(DemoFrame::Frame, CFrameWnd)
    ON_COMMAND(kCustomizeCommand, &DemoFrame::Frame::OnCustomize)
    ON_COMMAND(MenuBarDemo::kExitCommand, &DemoFrame::Frame::OnExit)
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The dialog bar's form: labels, edit boxes and a button.
HWND CreateForm(HWND hParent)
{
    // The children are placed in the form's own coordinates. The furthest edges are 180 to the
    // right and 118 down, within the 190 x 130 client size that Create gives the dialog bar; a
    // longer form needs a larger size there too.
    HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    HWND hForm = ::CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                   10, 10, hParent, nullptr, hInstance, nullptr);
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    struct Item {
        const wchar_t* cls;
        const wchar_t* text;
        DWORD dwStyle;
        RECT rc;
    } items[] = {
        {L"STATIC", L"Name:", 0, {4, 8, 60, 24}},
        {L"EDIT", L"Output 1", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {64, 6, 180, 26}},
        {L"STATIC", L"Width:", 0, {4, 36, 60, 52}},
        {L"EDIT", L"1920", WS_BORDER | WS_TABSTOP | ES_NUMBER, {64, 34, 180, 54}},
        {L"STATIC", L"Height:", 0, {4, 64, 60, 80}},
        {L"EDIT", L"1080", WS_BORDER | WS_TABSTOP | ES_NUMBER, {64, 62, 180, 82}},
        {L"BUTTON", L"Apply", WS_TABSTOP | BS_PUSHBUTTON, {64, 94, 140, 118}},
    };
    // The table holds edges while CreateWindowEx wants a size: the first edit box, 64 to 180 and 6
    // to 26, becomes 116 x 20.
    for (const Item& item : items) {
        HWND hItem = ::CreateWindowExW(0, item.cls, item.text, WS_CHILD | WS_VISIBLE | item.dwStyle, item.rc.left,
                                       item.rc.top, item.rc.right - item.rc.left, item.rc.bottom - item.rc.top, hForm,
                                       nullptr, hInstance, nullptr);
        ::SendMessageW(hItem, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    return hForm;
}

// The header bar shows icons only; the tips name its buttons.
void NameHeaderButtons(CKTKToolBar* pBar)
{
    const struct {
        int nId;
        const wchar_t* tip;
    } tips[] = {
        {ID_KTK_HEADER_SORT_ASCENDING, L"Sort Ascending"},
        {ID_KTK_HEADER_SORT_DESCENDING, L"Sort Descending"},
        {ID_KTK_HEADER_ALIGN_LEFT, L"Align Left"},
        {ID_KTK_HEADER_ALIGN_CENTER, L"Centre"},
        {ID_KTK_HEADER_ALIGN_RIGHT, L"Align Right"},
    };
    // An id the loaded bar does not have is passed over.
    for (const auto& tip : tips)
        if (CKTKControl* pControl = pBar->GetControls()->FindControl(tip.nId))
            pControl->SetTooltip(tip.tip);
}

} // namespace

DemoFrame::DemoFrame()
    : m_pFrame(new Frame)
{
}

// The user may have closed the window already, and then only the object is left to delete.
// DestroyWindow sends no WM_CLOSE, so a frame that ends here does not store its layout.
DemoFrame::~DemoFrame()
{
    if (m_pFrame->GetSafeHwnd())
        m_pFrame->DestroyWindow();
    delete m_pFrame;
}

// Returns FALSE only when the frame itself cannot be made, and then neither pane nor bars exist.
BOOL DemoFrame::Create(CKTKPaintManager* pLook, LPCWSTR lpszPaneClass, LPCWSTR lpszProfileName)
{
    if (!m_pFrame->CreateFrame(pLook, CRect(40, 40, 1040, 720), WS_OVERLAPPEDWINDOW))
        return FALSE;
    // AFX_IDW_PANE_FIRST marks the window that RecalcLayout fits into the space the bars leave, so
    // the 10 x 10 size is only provisional. OnSetFocus finds the pane by the same id.
    m_hWndPane = ::CreateWindowExW(WS_EX_CLIENTEDGE, lpszPaneClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                                   m_pFrame->m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(AFX_IDW_PANE_FIRST)),
                                   ::GetModuleHandleW(nullptr), nullptr);
    DemoFrameLook::Enable(pLook, m_pFrame->GetCommandBars());
    // Shown first, so that its floating bars come above it.
    m_pFrame->ShowWindow(SW_SHOW);
    MenuBarDemo::AddMenuBar(m_pFrame, m_pFrame->GetCommandBars(), kFirstCommand);

    // The order of the AddToolBar calls below fixes the command ids: New to Preview are 3000 to
    // 3009, Bold to Right 3010 to 3015, Line to Fill 3016 to 3020, and Red is 3021. The header,
    // Controls and Tiles bars have no captions and take no number from the count.
    const BarSpec standard{L"Standard", ktkBarTop, {L"New", L"Open", L"Save", L"", L"Cut", L"Copy", L"Paste", L"",
                                                    L"Undo", L"Redo", L"", L"Print", L"Preview"}};
    const BarSpec format{L"Format", ktkBarTop, {L"Bold", L"Italic", L"Underline", L"", L"Left", L"Centre", L"Right"}};
    const BarSpec drawing{L"Drawing", ktkBarLeft, {L"Line", L"Box", L"Oval", L"", L"Text", L"Fill"}};
    const BarSpec palette{L"Palette", ktkBarFloating, {L"Red", L"Green", L"Blue", L"", L"Grey"}};
    // The standard bar hides what does not fit behind its expand button;
    // the format bar wraps.
    CKTKToolBar* pStandard = m_pFrame->AddToolBar(standard, 100);
    pStandard->SetFlags(ktkBarFlagHideWrap);
    CKTKToolBar* pFormat = m_pFrame->AddToolBar(format, 101);
    // The format bar joins the standard bar's row, after it.
    m_pFrame->RecalcLayout();
    CRect rcFormat;
    pStandard->GetWindowRect(&rcFormat);
    // The layout has just been brought up to date, so the standard bar's rectangle is its real
    // place. Moved right by its own width it names the spot behind it: a bar from 0 to 300 gives
    // 300 to 600 at the same height, which is where the format bar is docked.
    rcFormat.OffsetRect(rcFormat.Width(), 0);
    CKTKCommandBarsCollection* pCommandBars = m_pFrame->GetCommandBars();
    pCommandBars->DockCommandBar(pFormat, rcFormat, pCommandBars->GetDockBar(ktkBarTop));
    CKTKToolBar* pHeader = m_pFrame->AddToolBar(BarSpec{L"Sort and align", ktkBarTop, {}}, 102);
    pHeader->LoadToolBar(IDR_KTK_HEADER_ICONS);
    // The tips can be set only now, since the buttons come with the resource.
    NameHeaderButtons(pHeader);
    // The bar was docked while empty and has to be laid out again for its new buttons.
    pHeader->RepositionBar();
    // Edit, combo, label and progress controls share one bar.
    CKTKToolBar* pControls = m_pFrame->AddToolBar(BarSpec{L"Controls", ktkBarTop, {}}, 107);
    DemoAddEditControls(pControls);
    AddDemoComboBox(pControls);
    AddDemoLabels(pControls);
    pControls->RepositionBar();
    m_pFrame->AddToolBar(drawing, 103);
    m_pFrame->AddToolBar(palette, 104, CPoint(700, 160));
    CKTKToolBar* pTiles = m_pFrame->AddToolBar(BarSpec{L"Tiles", ktkBarFloating, {}}, 108, CPoint(700, 240));
    AddDemoGallery(pTiles);
    pTiles->RepositionBar();
    DemoShortcuts::Install(pCommandBars, kFirstCommand);

    CKTKDialogBar* pProperties = m_pFrame->AddDialogBar(L"Properties", 105, ktkBarRight, CSize(190, 130));
    // The form is created as a child of the bar, so the bar must have its window by now;
    // AddDialogBar has added and placed it.
    pProperties->SetChildWindow(CreateForm(pProperties->m_hWnd));
    // Its caption drops down the bars list.
    pProperties->GetCaptionPopupBar()->GetControls()->AddByType(ktkControlButton, AFX_IDW_TOOLBAR);
    CKTKDialogBar* pNotes = m_pFrame->AddDialogBar(L"Notes", 106, ktkBarFloating, CSize(220, 90), CPoint(640, 420));
    HWND hNotes = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"Wall 2 needs a new blend curve.",
                                    WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 0, 0, 10, 10,
                                    pNotes->m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(hNotes, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    pNotes->SetChildWindow(hNotes);

    // Comes after the last bar is made, so that each one is there to take its stored place. The
    // bar ids 100 to 108 are fixed numbers, the same in every run.
    pCommandBars->LoadBarState(lpszProfileName);
    ChooseDemoSwatch(pCommandBars);
    // Set after loading: a frame closed before this point would store nothing over the saved
    // layout.
    m_pFrame->KeepLayoutUnder(lpszProfileName);
    m_pFrame->RecalcLayout();
    m_pFrame->UpdateWindow();
    return TRUE;
}

// FALSE once the window is gone, so the caller's message loop can go on calling it.
BOOL DemoFrame::PreTranslateMessage(MSG* pMsg)
{
    return m_pFrame->GetSafeHwnd() && m_pFrame->PreTranslateMessage(pMsg);
}

void DemoFrame::OnIdle()
{
    if (!m_pFrame->GetSafeHwnd())
        return;
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    // The call above reaches the frame alone; this one goes down through all levels of child
    // windows, to those with a permanent CWnd object.
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

// Times four operations on a frame with 48 bars of five buttons each, then has the same four timed
// with the system's tool bars at the same size, captions, font and run counts. Prints nothing when
// the frame cannot be created.
void DemoFrame::Benchmark(CKTKPaintManager* pLook, int nRuns, const Median& median)
{
    constexpr int kBarsPerSide = 12;
    constexpr int kWidth = 1400;
    constexpr int kHeight = 1000;
    constexpr int kSteps = 20;
    const wchar_t* const captions[] = {L"One", L"Two", L"", L"Three", L"Four", L"Five"};
    Frame* pFrame = new Frame;
    if (!pFrame->CreateFrame(pLook, CRect(0, 0, kWidth, kHeight), WS_OVERLAPPEDWINDOW | WS_VISIBLE)) {
        delete pFrame;
        return;
    }
    const KTKBarPosition sides[] = {ktkBarTop, ktkBarBottom, ktkBarLeft, ktkBarRight};
    UINT nBarID = 200;
    for (KTKBarPosition side : sides)
        for (int i = 0; i < kBarsPerSide; i++)
            pFrame->AddToolBar(BarSpec{L"Bar", side, {std::begin(captions), std::end(captions)}}, nBarID++);
    pFrame->RecalcLayout();
    pFrame->UpdateWindow();

    int nWidth = kWidth;
    const double resize = median(nRuns, 1, [&] {
        // Switches between 1400 and 1300 so that each run really changes the size; setting the
        // same width twice would leave nothing to lay out.
        nWidth = nWidth == kWidth ? kWidth - 100 : kWidth;
        pFrame->SetWindowPos(nullptr, 0, 0, nWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    const double layout = median(nRuns, 1, [&] { pFrame->RecalcLayout(); });
    const double repaint = median(nRuns, 1, [&] {
        // RDW_UPDATENOW paints before the call returns, which keeps the painting inside the timed
        // run.
        pFrame->RedrawWindow(nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });

    // Drag steps: the first bar of the top dock bar goes back and forth
    // between that dock bar's first two rows, one posted move per step.
    auto* pDragged = static_cast<CKTKToolBar*>(pFrame->GetCommandBars()->GetAt(0));
    CRect rcTop;
    pFrame->GetCommandBars()->GetDockBar(0)->GetWindowRect(&rcTop);
    // Mouse messages carry client coordinates, so the dock bar's rectangle is converted before the
    // points are made from it.
    pFrame->ScreenToClient(&rcTop);
    CRect rcBar;
    pDragged->GetWindowRect(&rcBar);
    const int nRow = rcBar.Height();
    // The points lie in the middle of each row: with rows 26 high and the dock bar at 0, y is 13
    // and 39.
    const CPoint ptRows[2] = {CPoint(rcTop.left + 300, rcTop.top + nRow / 2),
                              CPoint(rcTop.left + 300, rcTop.top + nRow + nRow / 2)};
    const double drag = median(nRuns, kSteps, [&] {
        // The whole drag is queued before BeginMove, whose loop then reads it. Odd steps go to the
        // second row and even ones to the first, so step 20 ends at ptRows[0], where the button is
        // released and the next run starts. An odd kSteps would break that.
        for (int i = 1; i <= kSteps; i++)
            pFrame->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptRows[i % 2].x, ptRows[i % 2].y));
        pFrame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptRows[0].x, ptRows[0].y));
        CPoint ptStart = ptRows[0];
        pFrame->ClientToScreen(&ptStart);
        pDragged->GetDockContext()->BeginMove(ptStart);
    });
    // Read while the dragged bar still exists; DestroyWindow below deletes the bars.
    const HFONT hFont = static_cast<HFONT>(pLook->GetCommandBarFont(pDragged)->GetSafeHandle());
    pFrame->DestroyWindow();
    delete pFrame;

    const SystemToolBarsDemo::Figures system = SystemToolBarsDemo::Benchmark(
        hFont, kWidth, kHeight, kBarsPerSide, captions, static_cast<int>(std::size(captions)), nRuns, kSteps, median);
    std::printf("frame %d x %d with %d docked tool bars, median of %d runs: command bars, the system's tool bars"
                " (ratio)\n",
                kWidth, kHeight, 4 * kBarsPerSide, nRuns);
    const struct {
        const char* name;
        double ours;
        double theirs;
    } rows[] = {{"resize with its layout", resize, system.resize},
                {"layout at an unchanged size", layout, system.layout},
                {"full repaint", repaint, system.repaint},
                {"one drag step between two rows", drag, system.drag}};
    // A ratio below 1 means that the command bars are faster: 30 us against 20 us prints 1.50x. A
    // figure of zero from the system prints 0.00x instead of dividing by it.
    for (const auto& row : rows)
        std::printf("  %-31s %10.1f us %10.1f us (%.2fx)\n", row.name, row.ours, row.theirs,
                    row.theirs > 0 ? row.ours / row.theirs : 0.0);
}
