/*
 * Holds four full-size pages in one tabbed window and shows one of them at a time, together with
 * its menu strip. Set-up creates every page at once, then starts the warp generation thread; from
 * then on a tab change goes through ShowTab, which only shows and hides windows. The pages share
 * one frame rectangle that is applied again when the window is resized. RunOuterMainWindow owns
 * the window and publishes it through the application's m_pMainDlg, and both ways of closing pass
 * through StopPendingWork.
 */
#include "connection/T610MainDlg.h"

#include "blend/BlendSetDlg.h"
#include "connection/QUADRELLEDlg.h"
#include "connection/ResetDeviceDlg.h"
#include "connection/WindowMessages.h"
#include "controls/PageKeys.h"
#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "geometrypages/WarpGeneration.h"
#include "resources/mainwin_ids.h"
#include "wall/SplitWindowDlg.h"

namespace {

// These values are tab positions and also row numbers of the table in ShowTab, so the two must be
// reordered together.
enum MainTab : int { kTabMainFunction = 0, kTabImageFusion = 1, kTabOutputSettings = 2, kTabOtherSettings = 3 };
constexpr UINT kFirstTabTextId = 151; // "Main function" .. "Other settings" (151 to 154)
constexpr int kTabCount = 4;
// Wide enough for the longest English tab text, "Image fusion settings".
constexpr int kTabItemWidth = 140;
constexpr int kTabItemHeight = 40;
// No minimum width; the client area keeps at least 9 pixels of height.
constexpr int kMinimumClientHeight = 9;

// The automatic connect is asked for once per process.
bool s_autoConnectPending = true;

} // namespace

BEGIN_MESSAGE_MAP(CT610MainDlg, CKTKResizeDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_NOTIFY(TCN_SELCHANGE, IDC_MAIN_TAB, &CT610MainDlg::OnTabSelChange)
END_MESSAGE_MAP()

CT610MainDlg::CT610MainDlg(CWnd* pParent)
    : CKTKDialogBase<CKTKResizeDialog>(IDD_T610_MAIN, pParent, 0)
{
}

void CT610MainDlg::DoDataExchange(CDataExchange* pDX)
{
    CKTKResizeDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAIN_TAB, m_tab);
}

BOOL CT610MainDlg::OnInitDialog()
{
    CKTKResizeDialog::OnInitDialog();
    // Not SPIF_SENDCHANGE or SPIF_UPDATEINIFILE: the user's profile keeps its setting.
    ::SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    SetIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME), TRUE);

    // Tabs come before the menu strips, whose position is measured from the first tab, and both
    // need m_tab, which the base call above attaches through DoDataExchange.
    InsertTabs();
    CreateMenuStrips();
    SetMinSize(CSize(0, kMinimumClientHeight));
    SetControlAnchors(IDC_PAGE_FRAME, CKTKResizeAnchor(0, 0), CKTKResizeAnchor(1, 1));
    SetControlAnchors(IDC_MAIN_TAB, CKTKResizeAnchor(0, 0), CKTKResizeAnchor(1, 0));

    CreatePages();
    PlacePages();
    m_pSplitWindowDlg->ShowWindow(SW_SHOW);
    m_pCorrectionDlg->ShowWindow(SW_HIDE);
    m_pBlendSetDlg->ShowWindow(SW_HIDE);
    m_pResetDeviceDlg->ShowWindow(SW_HIDE);

    StartCorrectionThread();
    // The application's main window becomes the correction page and not this outer window, so it
    // can be set only after CreatePages.
    GetQuadrelleApp()->m_pMainWnd = m_pCorrectionDlg;
    m_pSplitWindowDlg->SetFocus();
    return TRUE;
}

void CT610MainDlg::OnOK()
{
    // Pending work is stopped before the base call ends the modal loop; OnCancel keeps the same
    // order.
    StopPendingWork();
    CKTKDialogBase<CKTKResizeDialog>::OnOK();
}

void CT610MainDlg::OnCancel()
{
    StopPendingWork();
    CKTKDialogBase<CKTKResizeDialog>::OnCancel();
}

BOOL CT610MainDlg::PreTranslateMessage(MSG* pMsg)
{
    if (PageKeyOf(*pMsg) != PageKey::Other)
        return TRUE;
    return CKTKDialogBase<CKTKResizeDialog>::PreTranslateMessage(pMsg);
}

void CT610MainDlg::StopPendingWork()
{
    // Written first: once message boxes end, a grid file that cannot be
    // written could no longer be told.
    m_pCorrectionDlg->SaveGridBeforeClosing();
    // The handler that is running (and whatever waits behind its message
    // boxes) unwinds at once; the window's modal loop then ends.
    GetQuadrelleApp()->m_deviceLink.StopExchanges();
    AfxEndMessageBoxes();
}

void CT610MainDlg::InsertTabs()
{
    for (int i = 0; i < kTabCount; ++i) {
        CString text;
        // The text ids follow the tab order: tab 2 loads string 153.
        text.LoadString(kFirstTabTextId + i);
        m_tab.InsertItem(i, text);
    }
    m_tab.SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(kTabItemWidth, kTabItemHeight));
}

void CT610MainDlg::CreateMenuStrips()
{
    m_mainFuncMenu.Create(IDD_MAIN_FUNC_MENU, &m_tab);
    m_outputSetMenu.Create(IDD_OUTPUT_SET_MENU, &m_tab);
    m_otherMenu.Create(IDD_OTHER_MENU, &m_tab);
    m_fusionMenu.Create(IDD_FUSION_MENU, &m_tab);
    LayoutMenuStrips();
    m_mainFuncMenu.ShowWindow(SW_SHOW);
    m_outputSetMenu.ShowWindow(SW_HIDE);
    m_otherMenu.ShowWindow(SW_HIDE);
    m_fusionMenu.ShowWindow(SW_HIDE);
}

void CT610MainDlg::LayoutMenuStrips()
{
    CRect client;
    m_tab.GetClientRect(&client);
    CRect tab;
    m_tab.GetItemRect(0, &tab);
    for (CDialog* strip : {static_cast<CDialog*>(&m_mainFuncMenu), static_cast<CDialog*>(&m_outputSetMenu),
                           static_cast<CDialog*>(&m_otherMenu), &m_fusionMenu}) {
        // The strips are children of the tab control, so these are its client coordinates. With a
        // client bottom of 100 and a tab bottom of 42, a strip starts at 43, is 53 high and ends
        // at 96, four pixels above the edge.
        strip->SetWindowPos(&CWnd::wndTop, tab.left, tab.bottom + 1, client.right - 4,
                            client.bottom - tab.bottom - 5, 0);
    }
}

void CT610MainDlg::CreatePages()
{
    m_pCorrectionDlg = new CQUADRELLEDlg;
    m_pCorrectionDlg->Create(IDD_QUADRELLE_DIALOG, this);
    m_pSplitWindowDlg = new CSplitWindowDlg;
    m_pSplitWindowDlg->Create(IDD_SPLIT_WINDOW, this);
    m_pBlendSetDlg = new CBlendSetDlg;
    m_pBlendSetDlg->Create(IDD_BLEND_SET, this);
    m_pBlendSetDlg->SetHost(this);
    m_pResetDeviceDlg = new CResetDeviceDlg;
    m_pResetDeviceDlg->Create(IDD_RESET_DEVICE, this);
}

void CT610MainDlg::ReselectChannel()
{
    m_pCorrectionDlg->SelectChannel(GetQuadrelleApp()->m_currentChannel);
}

void CT610MainDlg::Reconnect()
{
    // The old connection is closed first, then the connect page's own handler runs, so
    // reconnecting follows the same path as connecting.
    m_pCorrectionDlg->Disconnect();
    m_pCorrectionDlg->m_connectDlg.OnConnect();
}

void CT610MainDlg::PlacePages()
{
    CRect frame;
    GetDlgItem(IDC_PAGE_FRAME)->GetWindowRect(&frame);
    // The frame is measured in screen coordinates, but the pages are children of this window and
    // are placed in its client coordinates.
    ScreenToClient(&frame);
    for (CWnd* page : {static_cast<CWnd*>(m_pSplitWindowDlg), static_cast<CWnd*>(m_pResetDeviceDlg),
                       static_cast<CWnd*>(m_pBlendSetDlg), static_cast<CWnd*>(m_pCorrectionDlg)})
        page->MoveWindow(&frame, TRUE);
}

void CT610MainDlg::StartCorrectionThread()
{
    // The thread receives a bare pointer to the correction page, so the page must outlive the
    // thread.
    CWinThread* thread = AfxBeginThread(WarpGenerationThreadProc, m_pCorrectionDlg);
    GetQuadrelleApp()->m_pCorrectionThread = thread;
    if (thread)
        thread->ResumeThread();
    theCorrectionDlg = m_pCorrectionDlg->GetSafeHwnd();
}

void CT610MainDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CKTKResizeDialog::OnShowWindow(bShow, nStatus);
    if (!s_autoConnectPending)
        return;
    HANDLE thread = ::CreateThread(nullptr, 0, AutoConnectThreadProc, m_pCorrectionDlg, 0, nullptr);
    // Closing the handle does not stop the thread; it only gives up the means to wait for it. The
    // flag below is cleared even if no thread could be made, so a later show does not try again.
    if (thread)
        ::CloseHandle(thread);
    s_autoConnectPending = false;
}

DWORD WINAPI AutoConnectThreadProc(LPVOID pCorrectionDlg)
{
    // The message is posted, not sent: its handler runs on the thread that owns the connect
    // window, and this thread ends without waiting for it.
    auto* correction = static_cast<CQUADRELLEDlg*>(pCorrectionDlg);
    ::PostMessage(correction->m_connectDlg.GetSafeHwnd(), WM_AUTO_CONNECT, 0, 0);
    return 0;
}

void CT610MainDlg::OnSize(UINT nType, int cx, int cy)
{
    CKTKResizeDialog::OnSize(nType, cx, cy);
    // Size messages can arrive before CreatePages has run. One page pointer stands for all four
    // here, so the four must go on being created together.
    if (!m_pSplitWindowDlg || !GetDlgItem(IDC_PAGE_FRAME))
        return;
    PlacePages();
    LayoutMenuStrips();
    ::OutputDebugStringW(L"CT610MainDlg::OnSize\n");
}

void CT610MainDlg::ShowTab(int index)
{
    struct Visibility {
        bool wall, fusion, correction, reset, mainStrip, outputStrip, otherStrip, fusionStrip;
    };
    // Rows follow the tab order and columns the fields of Visibility. Row 2, for output settings,
    // shows the correction page and the output strip and hides the rest.
    static constexpr Visibility kTable[kTabCount] = {
        {true, false, false, false, true, false, false, false},
        {false, true, false, false, false, false, false, true},
        {false, false, true, false, false, true, false, false},
        {false, false, false, true, false, false, true, false},
    };
    // This also covers -1, which the tab control reports when no tab is selected.
    if (index < 0 || index >= kTabCount)
        return;
    const Visibility& v = kTable[index];
    auto show = [](CWnd* window, bool visible) { window->ShowWindow(visible ? SW_SHOW : SW_HIDE); };
    show(m_pSplitWindowDlg, v.wall);
    show(m_pBlendSetDlg, v.fusion);
    show(m_pCorrectionDlg, v.correction);
    show(m_pResetDeviceDlg, v.reset);
    show(&m_mainFuncMenu, v.mainStrip);
    show(&m_outputSetMenu, v.outputStrip);
    show(&m_otherMenu, v.otherStrip);
    show(&m_fusionMenu, v.fusionStrip);
    if (index == kTabMainFunction)
        m_pSplitWindowDlg->SetFocus();
}

void CT610MainDlg::ReleaseUnselectedTabs()
{
    const int selected = m_tab.GetCurSel();
    for (int i = 0; i < m_tab.GetItemCount(); ++i) {
        if (i == selected)
            continue;
        TCITEMW item{};
        item.mask = TCIF_STATE;
        // Only the pressed bit is named in the mask, and the zeroed item gives it the value 0, so
        // the tab's other state bits are left alone.
        item.dwStateMask = TCIS_BUTTONPRESSED;
        m_tab.SendMessage(TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

void CT610MainDlg::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    ReleaseUnselectedTabs();
    const int index = m_tab.GetCurSel();
    // This test has to come before ShowTab hides the page, because afterwards a fusion page being
    // left could no longer be recognised.
    if (m_pBlendSetDlg->IsWindowVisible())
        m_pBlendSetDlg->SetModified(false);
    ShowTab(index);
    *pResult = 0;
}

void RunOuterMainWindow(CQUADRELLEApp& app)
{
    auto* mainDlg = new CT610MainDlg;
    // The pointer is set before the modal loop because handlers running inside it reach the window
    // through the application, for instance in GetSplitWindowDlg.
    app.m_pMainDlg = mainDlg;
    mainDlg->DoModal();
    delete mainDlg;
    app.m_pMainDlg = nullptr;
}

CSplitWindowDlg* CQUADRELLEApp::GetSplitWindowDlg()
{
    // Gives null while no outer window is registered, so callers must be ready for that.
    return m_pMainDlg ? m_pMainDlg->GetSplitWindowDlg() : nullptr;
}
