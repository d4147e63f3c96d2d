/*
 * Turns mouse and key input into edits of a channel's colour tables and sends them to the output's
 * board. A press on a handle selects it and starts a drag, and each move then runs SetHandleValue:
 * change the table, upload it, and either roll back on failure or repaint and send the test
 * colour. Buttons are armed by the press and run by the release. The selected colour is static
 * while the rest of the selection belongs to the view, and Selection joins the two. Positions are
 * tested against the rectangles left by the latest paint.
 */
#include "blend/ColorChartView.h"

#include <algorithm>
#include <span>
#include <utility>

#include "blend/ChartDrawing.h"
#include "blend/ColourChartTexts.h"
#include "controls/BCMenuMemDC.h"
#include "controls/MsgTipDlg.h"
#include "core/QUADRELLEApp.h"
#include "core/StaticTables.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"
#include "resources/colour_ids.h"
#include "resources/controls_ids.h"

namespace {

constexpr int kClickHalfSide = 5;
constexpr int kTipHalfSide = 3;
// Edits repaint the plot and this much below it, where the lowest handles reach.
constexpr int kPlotRepaintMargin = 5;
constexpr int kTipOffsetX = 15;
constexpr int kTipOffsetY = 20;
constexpr int kTipBottomGap = 5;
constexpr int kTipLeftShift = 30;
constexpr unsigned char kColourTableFrame = 8;
// The number the reset command takes for white, whose table index is different; see ResetCurve.
constexpr int kWhiteResetColour = 7;
constexpr int kFirstModeButton = CColorChartView::kButtonReset;

constexpr COLORREF kColourButtonColours[kChartColourCount] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                                              RGB(200, 240, 220)};
constexpr COLORREF kModeButtonNormal = RGB(223, 211, 240);
constexpr COLORREF kModeButtonHover = RGB(150, 145, 195);
constexpr COLORREF kModeButtonPressed = RGB(80, 80, 150);
// The order must match ButtonId from kButtonReset on, because the constructor pairs the strings
// with the ids by position.
constexpr UINT kModeButtonStrings[] = {IDS_CHART_RESET, IDS_CHART_LINEAR, IDS_CHART_SECTION};

} // namespace

IMPLEMENT_DYNCREATE(CColorChartView, CView)

BEGIN_MESSAGE_MAP(CColorChartView, CView)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

int CColorChartView::s_selectedColour = kChartRed;

CColorChartView::CColorChartView()
    : m_tables(kChannelRecordCount, IdentityTables())
{
    // The selection is shared, so creating a chart puts any other chart back to red too.
    s_selectedColour = kChartRed;
    // Must run before the button loop below, which copies its texts from ColorCurveLabels.
    for (int i = 0; i < static_cast<int>(std::size(kModeButtonStrings)); ++i)
        ColorCurveLabels[kFirstModeButton + i].LoadString(kModeButtonStrings[i]);
    for (int id = 0; id < kButtonCount; ++id) {
        ChartButton& button = m_buttons[id];
        button.id = id;
        if (id < kChartColourCount) {
            // With all three colours equal, a colour button looks the same under the mouse or
            // pressed; its frame alone shows the selection.
            button.normalColour = button.hoverColour = button.pressedColour = kColourButtonColours[id];
        } else {
            button.normalColour = kModeButtonNormal;
            button.hoverColour = kModeButtonHover;
            button.pressedColour = kModeButtonPressed;
        }
        button.text = ColorCurveLabels[id];
    }
    // Linear and Section are checked in turn, never together; RunButton flips both at once.
    m_buttons[kButtonLinear].checked = true;
}

CColorChartView::~CColorChartView()
{
    if (m_pTip) {
        // The window may already be gone while the dialog object still exists, so the two are
        // disposed of separately.
        if (m_pTip->GetSafeHwnd())
            m_pTip->DestroyWindow();
        delete m_pTip;
    }
}

// m_selection.colour is not kept up to date. Helpers that look at the colour must be given this
// result, not m_selection itself.
ChartSelection CColorChartView::Selection() const
{
    ChartSelection selection = m_selection;
    selection.colour = s_selectedColour;
    return selection;
}

void CColorChartView::SetChannel(int channel)
{
    // A channel out of range is ignored, which keeps m_channel a valid index; CurrentTables and
    // ShownTable use it unchecked.
    if (channel >= 0 && channel < static_cast<int>(m_tables.size()))
        m_channel = channel;
}

void CColorChartView::SetCurve(const int32_t* values, int colour, int channel)
{
    if (channel < 0 || channel >= static_cast<int>(m_tables.size()))
        return;
    ColourTableSet& tables = m_tables[channel];
    // White is computed from the tables as they stand now, so a caller loading a whole channel
    // sets red, green and blue first.
    if (colour == kChartWhite)
        tables[kChartWhite] = DerivedWhite(tables);
    else if (colour >= kChartRed && colour < kChartWhite && values)
        std::copy(values, values + kColourLevels, tables[colour].begin());
}

bool CColorChartView::SegmentEditingOffered() const
{
    const CQUADRELLEApp* app = GetQuadrelleApp();
    return app && app->m_deviceState.outputChannels[m_channel].function519Unsupported != 0;
}

// Painting, hovering, pressing and running all ask here, so a button that is not active is neither
// drawn nor clickable. Segment view leaves Reset and the colour buttons.
bool CColorChartView::ButtonActive(int id) const
{
    if (id == kButtonLinear)
        return !m_selection.segmentMode;
    if (id == kButtonSection)
        return !m_selection.segmentMode && SegmentEditingOffered();
    return true;
}

void CColorChartView::RepaintPlot()
{
    if (!GetSafeHwnd())
        return;
    // The selected handle's circle reaches past the plot's edges.
    CRect area = m_plot;
    area.InflateRect(kPlotRepaintMargin, kPlotRepaintMargin);
    InvalidateRect(&area, FALSE);
}

void CColorChartView::RedrawButton(int id)
{
    if (!GetSafeHwnd())
        return;
    InvalidateRect(&m_buttons[id].rect, FALSE);
    // Paints at once instead of waiting for the message queue to empty, so hover and press colours
    // follow the mouse.
    UpdateWindow();
}

void CColorChartView::StepHandleValue(UINT key)
{
    // No limit is applied here: from 255, Up passes 256 on to SetHandleValue, which hands it to
    // ApplyHandleValue.
    const int value = TableEntry(ShownTable(), SelectedPosition(Selection()));
    if (key == VK_UP)
        SetHandleValue(value + 1);
    else if (key == VK_DOWN)
        SetHandleValue(value - 1);
}

void CColorChartView::SetHandleValue(int value)
{
    ColourTableSet& tables = CurrentTables();
    // The whole set is copied, not just the shown table, because ApplyHandleValue is given all of
    // them to change.
    const ColourTableSet held = tables;
    if (!ApplyHandleValue(tables, Selection(), value))
        return;
    // The chart keeps what the processor holds: an edit it did not take is
    // undone and told, and a drag making it goes no further.
    if (!UploadCurve()) {
        tables = held;
        m_drag.End();
        GetQuadrelleApp()->ShowCommandError(L"ErrorMsg");
        return;
    }
    RepaintPlot();
    // Sent only after the upload succeeded, so a refused edit does not reach the output as a test
    // colour.
    SendTestColour(m_channel);
}

bool CColorChartView::UploadCurve()
{
    std::vector<unsigned char> payload = UploadPayload(CurrentTables(), s_selectedColour);
    // Outputs are numbered from one in commands, so channel 0 is sent as 1. The other senders here
    // do the same.
    const int result = GetQuadrelleApp()->SendBinaryCommand(
        kColourTableFrame, static_cast<unsigned>(UploadParameter(s_selectedColour)), payload.data(),
        static_cast<unsigned short>(payload.size()), m_channel + 1);
    return !IsCommandFailure(result);
}

void CColorChartView::SendTestColour(int channel)
{
    if (channel < 0 || channel >= static_cast<int>(m_tables.size()))
        return;
    std::array<int, 7> values = TestColourValues(m_tables[channel], Selection(), m_testMode);
    // The result is not used: a test colour that fails neither undoes the edit before it nor shows
    // a message here.
    GetQuadrelleApp()->SendDeviceCommand("TCLR", std::span<int>(values), static_cast<unsigned>(values.size()),
                                         channel + 1, 0, 0);
}

void CColorChartView::ResetCurve()
{
    // Red, green and blue go out as their own index, 0 to 2, and white as 7.
    int values[1] = {s_selectedColour == kChartWhite ? kWhiteResetColour : s_selectedColour};
    const int result = GetQuadrelleApp()->SendDeviceCommand("RSTC", std::span<int>(values), 1, m_channel + 1, 0, 0);
    if (result != 0) {
        // The chart keeps what the processor holds. Whatever the processor
        // answered in place of its acknowledgement, the reset failed; a lost
        // or missing link is the link's to tell.
        CQUADRELLEApp* app = GetQuadrelleApp();
        if (!app->m_deviceLink.TellLinkFailure())
            app->ShowCommandError(CString(MAKEINTRESOURCE(IDS_CHART_RESET_FAILED)));
        return;
    }
    ResetSelectedTables(CurrentTables(), Selection());
    RepaintPlot();
}

void CColorChartView::SendBlendBandMode()
{
    CQUADRELLEApp* app = GetQuadrelleApp();
    // Every present output gets the mode; the ones that refuse it are named
    // together, and without a connection that is said instead.
    CString failed;
    bool connected = true;
    for (int index = 0; index < kPresenceTableSize; ++index) {
        if (app->m_deviceState.outputPresent[index] == 0)
            continue;
        // A fresh array for each output, because the command takes a writable span and one answer
        // must not become the next output's value.
        int values[1] = {m_blendBandMode};
        const int result = app->SendDeviceCommand("CRBD", std::span<int>(values), 1, index + 1, 0, 0);
        if (result == 0)
            continue;
        // One missing connection is enough to clear this for the rest of the loop, and the list of
        // outputs is then not shown.
        connected = connected && result != CMD_NOT_CONNECTED;
        CString number;
        // The first number goes without a comma: failures at index 0, 2 and 3 read "1, 3, 4".
        number.Format(failed.IsEmpty() ? L"%d" : L", %d", index + 1);
        failed += number;
    }
    if (failed.IsEmpty())
        return;
    CString text = L"ErrorMsg";
    if (connected)
        text.Format(CString(MAKEINTRESOURCE(IDS_CHART_BAND_MODE_FAILED)), static_cast<LPCTSTR>(failed));
    app->ShowCommandError(text);
}

void CColorChartView::RunButton(int id)
{
    if (id < kChartColourCount) {
        s_selectedColour = id;
        // The title, curve, handles and button frames all depend on the colour, so the whole view
        // is repainted.
        Invalidate();
        return;
    }
    if (id == kButtonReset) {
        ResetCurve();
        return;
    }
    const bool sectionOn = id == kButtonSection;
    // Nothing to do when the wanted mode is already on, or in segment view, where neither button
    // applies.
    if (m_selection.segmentMode || m_selection.sectionEditing == sectionOn)
        return;
    m_selection.sectionEditing = sectionOn;
    m_buttons[kButtonSection].checked = sectionOn;
    m_buttons[kButtonLinear].checked = !sectionOn;
    // Redraws the button being switched off. The one clicked is redrawn by OnLButtonUp once this
    // returns.
    RedrawButton(sectionOn ? kButtonLinear : kButtonSection);
    RepaintPlot();
}

BOOL CColorChartView::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, since OnDraw covers the whole client area; erasing first
    // would flicker.
    return TRUE;
}

void CColorChartView::OnLButtonDown(UINT, CPoint point)
{
    m_drag.Press(*this);
    // Needs the hover flag from an earlier mouse move as well as the position. Pressing only arms
    // the button; OnLButtonUp runs it.
    for (ChartButton& button : m_buttons)
        if (ButtonActive(button.id) && button.hover && ::PtInRect(&button.rect, point))
            button.pressed = true;
    for (const ChartButton& button : m_buttons)
        RedrawButton(button.id);
    const int handle = HandleAt(m_plot, ShownTable(), Selection(), point, kClickHalfSide);
    if (handle < 0)
        return;
    m_selection.handle = handle;
    RepaintPlot();
    SendTestColour(m_channel);
    // Reached only when a handle was hit, so moving after a press elsewhere does not edit the
    // curve.
    m_drag.Start();
}

void CColorChartView::OnMouseMove(UINT, CPoint point)
{
    for (ChartButton& button : m_buttons) {
        if (!ButtonActive(button.id))
            continue;
        const bool hover = ::PtInRect(&button.rect, point) != FALSE;
        // Redraws only on a change; otherwise each mouse move would repaint every button.
        if (hover != button.hover) {
            button.hover = hover;
            RedrawButton(button.id);
        }
    }
    if (m_plot.PtInRect(point)) {
        const int handle = HandleAt(m_plot, ShownTable(), Selection(), point, kTipHalfSide);
        if (handle >= 0)
            ShowTip(handle, point);
        else if (m_pTip && m_pTip->GetSafeHwnd())
            m_pTip->ShowWindow(SW_HIDE);
    }
    // Stands outside the plot test, so a drag carries on when the mouse leaves the plot.
    if (m_drag.IsDragging())
        SetHandleValue(LevelAtY(m_plot, point.y));
}

void CColorChartView::OnLButtonUp(UINT, CPoint)
{
    m_drag.End();
    // The pressed buttons are taken before the capture goes, whose loss
    // lets them go without running.
    std::vector<int> pressed;
    for (ChartButton& button : m_buttons)
        if (std::exchange(button.pressed, false))
            pressed.push_back(button.id);
    ReleaseCapture();
    for (int id : pressed) {
        if (ButtonActive(id))
            RunButton(id);
        // Comes after the run, so the button is painted released and with its new checked state.
        RedrawButton(id);
    }
}

void CColorChartView::OnCaptureChanged(CWnd* pWnd)
{
    // The release went elsewhere: nothing the press began goes on.
    m_drag.End();
    // After an ordinary release this finds nothing to do, because OnLButtonUp has cleared the
    // flags before giving up the capture.
    for (ChartButton& button : m_buttons)
        if (std::exchange(button.pressed, false))
            RedrawButton(button.id);
    CView::OnCaptureChanged(pWnd);
}

void CColorChartView::OnLButtonDblClk(UINT, CPoint point)
{
    if (!SegmentEditingOffered() || !m_plot.PtInRect(point))
        return;
    if (!m_selection.segmentMode)
        m_selection.segment = SegmentAt(m_plot, point);
    m_selection.segmentMode = !m_selection.segmentMode;
    // The views have different numbers of handles, so an index from one may not exist in the
    // other; level 20 of a segment has no counterpart among the linear handles.
    m_selection.handle = 0;
    Invalidate();
}

void CColorChartView::ShowTip(int handle, CPoint point)
{
    // The tip is created on first use, then hidden and shown again until the view is destroyed.
    if (!m_pTip) {
        m_pTip = new CMsgTipDlg(this);
        m_pTip->Create(IDD_MSG_TIP, this);
    }
    const ChartSelection selection = Selection();
    const int colour = selection.colour;
    const int level = HandleLevel(selection, handle);
    // The array takes its elements by non-const reference, which is why the loop variable below is
    // one too.
    CArray<_MSG_TIP, _MSG_TIP&> lines;
    for (_MSG_TIP& line : ColourTipLines(colour, TableEntry(ShownTable(), level), level))
        lines.Add(line);
    const CSize size = m_pTip->SetTips(lines);

    CPoint at = point;
    ClientToScreen(&at);
    at.Offset(kTipOffsetX, kTipOffsetY);
    CRect window;
    GetWindowRect(&window);
    // Lifts the tip so that it ends 5 pixels above the window's bottom: at y 580, 60 high, bottom
    // 600, it moves up 45 to 535 and ends at 595.
    if (at.y + size.cy > window.bottom)
        at.y -= at.y + size.cy - window.bottom + kTipBottomGap;
    // Flips the tip to the pointer's other side. For a pointer at 500 and a width of 100, 515
    // becomes 385, so the tip ends 15 pixels left of the pointer.
    if (at.x + size.cx > window.right)
        at.x -= size.cx + kTipLeftShift;
    // Shown without activation, so the keyboard focus stays where it was.
    m_pTip->SetWindowPos(&CWnd::wndTop, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_pTip->Redraw();
}

void CColorChartView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    BCMenuMemDC memory(pDC, client);
    DrawChart(memory, client);
}
