// The black level page's chart: painting, and the mouse, wheel, keys and
// timer that edit the selected segment's level and the segment points.
#include "blend/KDBlackLevelDialog.h"

#include <cstdlib>

#include "blend/BlackLevelChartPaint.h"
#include "blend/TypedValueFilter.h"
#include "resources/blacklevel_ids.h"

namespace {

// Drives the end of point mode. A tick that finds m_activity set only clears it, and the next idle
// tick ends the mode, so a point stays selected for about 1.5 to 3 seconds after its last move.
constexpr UINT_PTR kPointTimer = 100;
constexpr UINT kPointTimerMs = 1500;
constexpr int kWheelStep = 120;

bool IsLeakWidthEdit(HWND hwnd)
{
    const int id = ::GetDlgCtrlID(hwnd);
    return id >= IDC_BLACK_LEAK_WIDTH_FIRST && id <= IDC_BLACK_LEAK_WIDTH_LAST;
}

} // namespace

// Does nothing before the window exists, so state may be changed early. The FALSE skips the erase,
// since OnPaint covers the chart's frame itself.
void CKDBlackLevelDialog::RepaintChart()
{
    if (!GetSafeHwnd())
        return;
    const RECT area = m_layout.RepaintArea();
    InvalidateRect(&area, FALSE);
}

BOOL CKDBlackLevelDialog::OnEraseBkgnd(CDC* pDC)
{
    // The chart paints all of its frame; erasing it as well would flicker.
    // The erase shares the paint's device context: the frame is left out of
    // its clip for the erase only.
    const int saved = pDC->SaveDC();
    const RECT& frame = m_layout.Frame();
    pDC->ExcludeClipRect(&frame);
    const BOOL erased = CDialog::OnEraseBkgnd(pDC);
    pDC->RestoreDC(saved);
    return erased;
}

void CKDBlackLevelDialog::OnPaint()
{
    CPaintDC dc(this);
    // Built anew from the channel's record at each paint. An edit therefore only has to change the
    // record or the selection and call RepaintChart.
    const BlackLevelChartContent content{Points(), Offsets(), m_selectedSegment, m_selectedPoint,
                                         m_zoneTitles[m_zone]};
    PaintBlackLevelChart(dc, m_layout, content, m_labelFont, m_titleFont);
}

void CKDBlackLevelDialog::SetZoneOffset(int32_t offset)
{
    Record().zoneTable[m_selectedSegment][m_zone] = offset;
}

// Sends the selected segment's offsets for the whole row of zones, then the segment's index, even
// when a single zone changed.
void CKDBlackLevelDialog::SendZoneLevels()
{
    const auto& offsets = Record().zoneTable[m_selectedSegment];
    std::vector<int> values(std::begin(offsets), std::end(offsets));
    values.push_back(m_selectedSegment);
    SendToChannel("WBLV", values);
}

void CKDBlackLevelDialog::SendSegmentPoints()
{
    const auto& points = Record().levelValues;
    SendToChannel("WLVT", std::vector<int>(std::begin(points), std::end(points)));
}

void CKDBlackLevelDialog::StepSegmentLevel(int delta)
{
    if (delta == 0)
        return;
    // An empty result means the step changes nothing: the record stays, and nothing is sent.
    const std::optional<int32_t> offset =
        StepLevelOffset(Points(), Offsets()[m_selectedSegment], m_selectedSegment, delta);
    if (!offset)
        return;
    SetZoneOffset(*offset);
    SendZoneLevels();
    RepaintChart();
}

void CKDBlackLevelDialog::DragSegmentLevel(int startLevel)
{
    const int32_t offset = DragLevelOffset(Points(), m_selectedSegment, startLevel);
    // Many mouse moves map to the same offset. Stopping here keeps a drag from sending the same
    // command again and again.
    if (offset == Offsets()[m_selectedSegment])
        return;
    SetZoneOffset(offset);
    SendZoneLevels();
    RepaintChart();
}

void CKDBlackLevelDialog::MoveSegmentPoint(int value)
{
    // Set before the check, so that even a refused move counts as activity and keeps point mode
    // alive.
    m_activity = 1;
    BlackLevelPoints points = Points();
    if (!IsPointMoveAllowed(points, m_selectedPoint, value) || points[m_selectedPoint] == value)
        return;
    points[m_selectedPoint] = value;
    // The points are the channel's: every zone moves with them.
    StorePointsInRecord(points, Record());
    SendSegmentPoints();
    RepaintChart();
}

void CKDBlackLevelDialog::SelectSegmentAt(int level)
{
    m_selectedSegment = SegmentAtLevel(Points(), level);
}

void CKDBlackLevelDialog::SelectSegment(int segment)
{
    m_selectedSegment = segment;
    // The box is read before UpdateData(FALSE) below, which writes m_testFixed back to it and
    // would otherwise undo the operator's tick. Unless the level is fixed, the test level follows
    // to the segment's midpoint.
    m_testFixed = IsDlgButtonChecked(IDC_BLACK_TEST_FIXED) == BST_CHECKED ? 1 : 0;
    if (!m_testFixed) {
        m_testLevel = SegmentMidpoint(Points(), segment);
        SendTestLevel();
    }
    UpdateData(FALSE);
    RepaintChart();
}

void CKDBlackLevelDialog::SelectNextSegment(int step)
{
    // Adding the count keeps the sum from going negative: from segment 0, a step of -1 gives
    // kBlackLevelSegmentCount - 1.
    SelectSegment((m_selectedSegment + step + kBlackLevelSegmentCount) % kBlackLevelSegmentCount);
}

void CKDBlackLevelDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_drag.Press(*this);
    SetFocus();
    const POINT at = m_layout.ToChart(point);
    // Segments are tested before point handles, so where both lie under the pointer the segment is
    // taken.
    const int segment = m_layout.HitTestSegment(Points(), Offsets(), at);
    if (segment >= 0) {
        SelectSegment(segment);
        m_levelDrag = m_drag.Start() ? 1 : 0;
        return;
    }
    const int handle = m_layout.HitTestPointHandle(Points(), at);
    if (handle < 0)
        return CDialog::OnLButtonDown(nFlags, point);
    m_pointDrag = m_drag.Start() ? 1 : 0;
    m_selectedPoint = handle;
    RepaintChart();
    // SetTimer with an id already in use restarts its interval, which gives a newly pressed handle
    // the full 1.5 seconds.
    if (!m_activity)
        SetTimer(kPointTimer, kPointTimerMs);
    m_pointMode = 1;
}

void CKDBlackLevelDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    const POINT at = m_layout.ToChart(point);
    if (m_levelDrag)
        DragSegmentLevel(m_layout.OutputAtY(at.y));
    else if (m_pointDrag)
        MoveSegmentPoint(m_layout.InputAtX(at.x));
    else
        CDialog::OnMouseMove(nFlags, point);
}

void CKDBlackLevelDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The flags are cleared first, because ReleaseCapture sends WM_CAPTURECHANGED and so enters
    // EndDrags again through OnCaptureChanged.
    EndDrags();
    ::ReleaseCapture();
    CDialog::OnLButtonUp(nFlags, point);
}

// Also ends a drag when another window takes the capture. Otherwise later moves without the button
// would go on editing.
void CKDBlackLevelDialog::OnCaptureChanged(CWnd* pWnd)
{
    EndDrags();
    CDialog::OnCaptureChanged(pWnd);
}

void CKDBlackLevelDialog::EndDrags()
{
    m_drag.End();
    m_levelDrag = 0;
    m_pointDrag = 0;
}

BOOL CKDBlackLevelDialog::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Whole notches only: -240 gives -2, and 60 gives 0, which StepSegmentLevel ignores.
    const int steps = zDelta / kWheelStep;
    // Point 0 is not moved by wheel or arrow keys; with it selected they act on the segment
    // instead.
    if (m_pointMode && m_selectedPoint > 0)
        MoveSegmentPoint(Points()[m_selectedPoint] + steps);
    else
        StepSegmentLevel(steps);
    return TRUE;
}

void CKDBlackLevelDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPointTimer)
        return CDialog::OnTimer(nIDEvent);
    if (!m_activity && m_pointMode) {
        m_pointMode = 0;
        m_selectedPoint = -1;
        KillTimer(kPointTimer);
        RepaintChart();
    }
    m_activity = 0;
}

BOOL CKDBlackLevelDialog::PreTranslateMessage(MSG* pMsg)
{
    // Acts on the press itself. Returning TRUE swallows the message, so the button never sees the
    // click.
    if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == GetDlgItem(IDC_BLACK_ADVANCED)->GetSafeHwnd()) {
        OpenMultiPointPage();
        return TRUE;
    }
    // TRUE drops the character, hence the negation. The parent check leaves alone edits with the
    // same ids in other windows.
    if (pMsg->message == WM_CHAR && IsLeakWidthEdit(pMsg->hwnd) && ::GetParent(pMsg->hwnd) == m_hWnd)
        return !AcceptLeakCharacter(pMsg->hwnd, static_cast<wchar_t>(pMsg->wParam));
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const bool pointMode = m_pointMode && m_selectedPoint > 0;
    switch (pMsg->wParam) {
    case VK_UP:
        StepSegmentLevel(1);
        return TRUE;
    case VK_DOWN:
        StepSegmentLevel(-1);
        return TRUE;
    case VK_RIGHT:
        if (pointMode)
            MoveSegmentPoint(Points()[m_selectedPoint] + 1);
        else
            SelectNextSegment(1);
        return TRUE;
    case VK_LEFT:
        if (pointMode)
            MoveSegmentPoint(Points()[m_selectedPoint] - 1);
        else
            SelectNextSegment(-1);
        return TRUE;
    case VK_RETURN:
        // UpdateData fails on a level outside its range, and then nothing is sent. Enter still
        // goes on to the base class, whose OnOK call ends in the empty override.
        if (::GetFocus() == GetDlgItem(IDC_BLACK_TEST_LEVEL)->GetSafeHwnd() && UpdateData(TRUE)) {
            SendTestLevel();
            CString text;
            GetDlgItemText(IDC_BLACK_TEST_LEVEL, text);
            SelectSegmentAt(static_cast<int>(std::wcstol(static_cast<LPCTSTR>(text), nullptr, 10)));
            RepaintChart();
        }
        return CDialog::PreTranslateMessage(pMsg);
    default:
        return CDialog::PreTranslateMessage(pMsg);
    }
}
