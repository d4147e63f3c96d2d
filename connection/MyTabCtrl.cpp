/*
 * Keeps the page dialogs in one map and ties each tab to its page through the tab's item data. The
 * page objects exist from construction, while their windows are made by CreatePages or when first
 * needed. RebuildTabs makes the tabs of an output from the rule table; ShowPage or
 * SelectPageByName then hides the pages and brings up the chosen one. StoreViewSizes measures
 * controls on the geometry pages, so it needs CreatePages to have run.
 */
#include "connection/MyTabCtrl.h"

#include "blend/KDBlackLevelDialog.h"
#include "blend/KDBlendDialog.h"
#include "blend/KDColorCorrectDialog.h"
#include "blend/PassivationDlg.h"
#include "connection/DevRunningState.h"
#include "connection/ResetDeviceDlg.h"
#include "core/QUADRELLEApp.h"
#include "geometrypages/ImageRotation.h"
#include "geometrypages/ImageTestDlg.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDDensityDialog.h"
#include "timingpages/ScreenTimingSetDlg.h"
#include "timingpages/TimingSetDialog.h"
#include "wall/SplitWindowDlg.h"

namespace {

// Indexed by page number, so the order must follow FeaturePage; a swapped pair would give two
// pages each other's template.
constexpr UINT kTemplates[kFeaturePageCount] = {
    IDD_SPLIT_WINDOW, IDD_TIMING_SET, IDD_IMAGE_ROTATION, IDD_4POINT, IDD_CURVE,
    IDD_DENSITY, IDD_COMPLEX_CURVE, IDD_BLEND, IDD_BLACK_LEVEL, IDD_COLOR_CORRECT,
    IDD_PASSIVATION, IDD_RESET_DEVICE, IDD_RUNNING_STATE, IDD_SCREEN_TIMING_SET, IDD_IMAGE_TEST,
};

// Feature-list positions that offer a tab, with the page and its text.
struct TabRule {
    int feature;
    int page;
    UINT textId;
    enum { Always, GeometryOnly, MultiPointOnly } mode;
};
// Tabs appear in the order of these rows. With every feature set, a geometry output gets seven
// tabs (all but multi-point) and a multi-point output five (multi-point and the four Always rows).
constexpr TabRule kTabRules[] = {
    {kFeatureFourPoint, kPage4Point, 179, TabRule::GeometryOnly},          // "Four-point calibration"
    {kFeatureCurve, kPageCurve, 180, TabRule::GeometryOnly},               // "Surface Correction"
    {kFeatureDensity, kPageDensity, 181, TabRule::GeometryOnly},           // "Density correction"
    {kFeatureMultiPoint, kPageComplexCurve, 182, TabRule::MultiPointOnly}, // "Multi-point calibration"
    {kFeatureBlend, kPageBlend, 183, TabRule::Always},                     // "Fusion band settings"
    {kFeatureColour, kPageColorCorrect, 184, TabRule::Always},             // "Chromatic Aberration Correction"
    {kFeatureFilter, kPagePassivation, 185, TabRule::Always},              // "Image Degradation"
    {kFeatureQuery17, kPageImageTest, 186, TabRule::Always},               // "Grid Settings"
};

// Pages whose windows are made with the control: the geometry views give
// the grid parameters their view sizes, and the timing, rotation and wall
// timing pages act on the processor and the application only through their
// controls.
constexpr int kPagesMadeAtOnce[] = {kPageTimingSet, kPageImageRotation, kPage4Point,      kPageCurve,
                                    kPageDensity,   kPageComplexCurve,  kPageScreenTimingSet};

// Compared with warpModePlusOne, so 2 stands for a warp mode of 1.
constexpr int kMultiPointWarpMode = 2;
// Counts the terminating null, so up to 255 characters of a tab's text are compared.
constexpr int kTabTextCapacity = 256;

struct ViewSize {
    int page;
    UINT control;
    int32_t GridParams::*width;
    int32_t GridParams::*height;
};
constexpr ViewSize kViewSizes[] = {
    {kPage4Point, IDC_4POINT_VIEW, &GridParams::fourPointViewWidth, &GridParams::fourPointViewHeight},
    {kPageCurve, IDC_CURVE_VIEW, &GridParams::curveViewWidth, &GridParams::curveViewHeight},
    {kPageDensity, IDC_DENSITY_VIEW, &GridParams::densityViewWidth, &GridParams::densityViewHeight},
    {kPageComplexCurve, IDC_COMPLEX_CURVE_VIEW, &GridParams::multiPointViewWidth,
     &GridParams::multiPointViewHeight},
};

// A position past the end of a short list counts as not set, as does a value other than 1.
bool FeatureSet(const std::vector<int>& features, int position)
{
    return position < static_cast<int>(features.size()) && features[position] == 1;
}

} // namespace

BEGIN_MESSAGE_MAP(CMyTabCtrl, CTabCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMyTabCtrl::CMyTabCtrl()
{
    // Only the objects are made here, not their windows. Each page number needs its entry, because
    // the lookups use at(), which throws for a missing key.
    m_pages[kPageSplitWindow] = new CSplitWindowDlg;
    m_pages[kPageTimingSet] = new CTimingSetDialog;
    m_pages[kPageImageRotation] = new CImageRotation;
    m_pages[kPage4Point] = new CKD4PointDialog;
    m_pages[kPageCurve] = new CKDCurveDialog;
    m_pages[kPageDensity] = new CKDDensityDialog;
    m_pages[kPageComplexCurve] = new CKDComplexCurveDialog;
    m_pages[kPageBlend] = new CKDBlendDialog;
    m_pages[kPageBlackLevel] = new CKDBlackLevelDialog;
    m_pages[kPageColorCorrect] = new CKDColorCorrectDialog;
    m_pages[kPagePassivation] = new CPassivationDlg;
    m_pages[kPageResetDevice] = new CResetDeviceDlg;
    m_pages[kPageRunningState] = new CDevRunningState;
    m_pages[kPageScreenTimingSet] = new CScreenTimingSetDlg;
    m_pages[kPageImageTest] = new CImageTestDlg;
}

// Each window is destroyed while its object still exists; a page that was never made has only the
// object to delete.
CMyTabCtrl::~CMyTabCtrl()
{
    for (auto& [number, page] : m_pages) {
        if (page->GetSafeHwnd())
            page->DestroyWindow();
        delete page;
    }
}

void CMyTabCtrl::CreatePages()
{
    for (int number : kPagesMadeAtOnce)
        MakePage(number);
}

// Does nothing when the window already exists, so it can be called before every use, or when this
// control has no window yet to be the parent.
void CMyTabCtrl::MakePage(int number)
{
    CDialog* page = m_pages.at(number);
    if (page->GetSafeHwnd() || !GetSafeHwnd())
        return;
    page->Create(kTemplates[number], this);
    page->ShowWindow(SW_HIDE);
    PlacePage(*page);
}

// Tabs hold page pointers, but the template is picked by number, so the number is searched for; a
// pointer that is not in the map does nothing.
void CMyTabCtrl::MakePage(CDialog* page)
{
    for (auto& [number, known] : m_pages)
        if (known == page)
            return MakePage(number);
}

CDialog* CMyTabCtrl::PageWindow(int number)
{
    MakePage(number);
    return m_pages.at(number);
}

// Fills the area below the tab row. With a first tab at left 2 and bottom 22 in a client area of
// 400 by 300, the page starts at (2, 23) and is 396 wide and 273 high. Without tabs the rectangle
// stays zero and the page starts at (0, 1).
void CMyTabCtrl::PlacePage(CDialog& page)
{
    CRect client;
    GetClientRect(&client);
    CRect item(0, 0, 0, 0);
    if (GetItemCount() > 0)
        GetItemRect(0, &item);
    const int top = item.bottom + 1;
    page.SetWindowPos(&CWnd::wndTop, item.left, top, client.right - 4, client.bottom - top - 4, SWP_NOACTIVATE);
}

void CMyTabCtrl::LayoutPages()
{
    for (auto& [number, page] : m_pages) {
        if (page->GetSafeHwnd())
            PlacePage(*page);
    }
}

void CMyTabCtrl::HideAllPages()
{
    for (auto& [number, page] : m_pages)
        if (page->GetSafeHwnd())
            page->ShowWindow(SW_HIDE);
}

// The item data carries the page pointer by which the page is found again. The control copies the
// text, so the local string may end with this call.
void CMyTabCtrl::AddTab(int page, UINT textId)
{
    CString text;
    text.LoadString(textId);
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(text));
    item.lParam = reinterpret_cast<LPARAM>(m_pages.at(page));
    InsertItem(GetItemCount(), &item);
}

// The old tabs go first, so a row outside the feature lists leaves the control without tabs. No
// page is shown or hidden here; that is left to ShowPage or SelectPageByName.
void CMyTabCtrl::RebuildTabs(const DeviceState& state, int selectedRow)
{
    DeleteAllItems();
    if (selectedRow < 0 || selectedRow >= static_cast<int>(state.outputFeatures.size()))
        return;
    const std::vector<int>& features = state.outputFeatures[selectedRow];
    // Output numbers start at 1 and index the channels less one: output 3 reads outputChannels[2].
    // A row past the presence table gets 0, which means no output.
    const int output = selectedRow < kPresenceTableSize ? state.outputList[selectedRow] : 0;
    // A row without a present output counts as geometry correction.
    const bool multiPoint = output > 0 && output <= kChannelRecordCount &&
                            state.outputChannels[output - 1].warpModePlusOne == kMultiPointWarpMode;
    for (const TabRule& rule : kTabRules) {
        if (!FeatureSet(features, rule.feature))
            continue;
        if ((rule.mode == TabRule::GeometryOnly && multiPoint) || (rule.mode == TabRule::MultiPointOnly && !multiPoint))
            continue;
        AddTab(rule.page, rule.textId);
    }
}

void CMyTabCtrl::FocusShownPage(CDialog& page)
{
    // Behind another outer tab (an output chosen by the launcher's refresh
    // or the device initialisation) the page cannot take the keys: the focus
    // stays where the operator has it.
    if (IsWindowVisible())
        page.SetFocus();
}

// An index that matches no tab, such as the -1 of an empty selection, leaves every page hidden.
void CMyTabCtrl::ShowPage(int tabIndex)
{
    HideAllPages();
    for (int i = 0; i < GetItemCount(); ++i) {
        TCITEM item{};
        item.mask = TCIF_PARAM;
        GetItem(i, &item);
        auto* page = reinterpret_cast<CDialog*>(item.lParam);
        if (i == tabIndex) {
            MakePage(page);
            page->ShowWindow(SW_SHOW);
            FocusShownPage(*page);
            page->UpdateWindow();
        } else if (page->GetSafeHwnd()) {
            page->ShowWindow(SW_HIDE);
        }
    }
}

void CMyTabCtrl::SelectPageByName(const CString& name)
{
    HideAllPages();
    bool found = false;
    for (int i = 0; i < GetItemCount(); ++i) {
        wchar_t text[kTabTextCapacity] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = text;
        item.cchTextMax = kTabTextCapacity;
        GetItem(i, &item);
        auto* page = reinterpret_cast<CDialog*>(item.lParam);
        if (name == text) {
            found = true;
            MakePage(page);
            page->ShowWindow(SW_SHOW);
            FocusShownPage(*page);
            // Selecting a tab from code sends no selection notice, so the page is shown here
            // explicitly.
            SetCurSel(i);
            page->UpdateWindow();
        } else if (page->GetSafeHwnd()) {
            page->ShowWindow(SW_HIDE);
        }
    }
    // Without a match every page is hidden by now, so the first tab's page is shown instead, if
    // there is a tab.
    if (!found && GetItemCount() > 0)
        ShowPage(0);
}

// The four pages measured are among those CreatePages makes. A page that lacks its view control
// leaves its two fields as they were.
void CMyTabCtrl::StoreViewSizes()
{
    GridParams& params = GetQuadrelleApp()->m_gridParams;
    for (const ViewSize& view : kViewSizes) {
        CWnd* control = m_pages.at(view.page)->GetDlgItem(view.control);
        if (!control)
            continue;
        CRect rect;
        control->GetWindowRect(&rect);
        params.*view.width = rect.Width();
        params.*view.height = rect.Height();
    }
}

void CMyTabCtrl::RefreshKeyPointValues()
{
    Page<CKD4PointDialog>(kPage4Point)->ShowCornerValues(TRUE);
    Page<CKDCurveDialog>(kPageCurve)->ShowKeyPointValues(TRUE);
}

void CMyTabCtrl::ResetGeometryGrids()
{
    Page<CKD4PointDialog>(kPage4Point)->ResetGrid();
    Page<CKDCurveDialog>(kPageCurve)->ResetGrid();
    Page<CKDDensityDialog>(kPageDensity)->ResetGrid();
    Page<CKDComplexCurveDialog>(kPageComplexCurve)->ResetGrid();
    Invalidate(TRUE);
}

void CMyTabCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class handles the click first, so that GetCurSel below already gives the newly
    // chosen tab.
    CTabCtrl::OnLButtonDown(nFlags, point);
    // The page of the tab the click leaves chosen: rebuilt tabs keep the
    // focus item of the old ones, and a click on the chosen tab moves no
    // focus.
    ShowPage(GetCurSel());
}
