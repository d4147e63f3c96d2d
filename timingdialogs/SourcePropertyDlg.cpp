/*
 * Shows and changes the brightness, contrast, sampling window and phase of one input board through
 * pairs of slider and edit. The value members are the shared state: UpdateData(TRUE) fills them
 * from the edits, scrolling fills them from the sliders, and UpdateData(FALSE) writes them back to
 * the edits. Detect, restore and automatic adjustment take the processor's answer into the members
 * and then into the controls, while apply sends the members. The sampling sliders have no fixed
 * range; theirs moves along with the value.
 */
#include "timingdialogs/SourcePropertyDlg.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "core/QUADRELLEApp.h"
#include "device/CommandHandleToUI.h"
#include "device/CommandSets.h"
#include "device/DeviceValues.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "resources/mainwin_ids.h"
#include "resources/timingdialogs_ids.h"

namespace {

// The same limits serve the slider ranges, the checks on typed values and the clamping of answers,
// so the three stay in step.
constexpr int kLevelMax = 100;
constexpr int kPhaseMax = 32;
constexpr int kFrequencyRange = 20;
constexpr int kColourMax = 255;
// A sampling slider reaches this far either side of its centre.
constexpr int kSamplingReach = 50;

// `reach` from `centre`, held to the int range: the processor may report a
// sampling value near either end of it.
int SamplingRangeEnd(int centre, int reach)
{
    // The sum is made in 64 bits because an int sum could overflow: 2147483640 with a reach of 50
    // is held at 2147483647 instead.
    return static_cast<int>(std::clamp<int64_t>(int64_t{centre} + reach, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max()));
}

// Puts a sampling slider's thumb at `value`, in the middle of its range.
void CentreSamplingSlider(CSliderCtrl& slider, int& centre, int value)
{
    centre = value;
    // The range has to move before the thumb, as a trackbar holds its position to the current
    // range. For 300 the range becomes 250 to 350; with the old range of 0 to 100 still in place,
    // the thumb would stop at 100.
    slider.SetRange(SamplingRangeEnd(value, -kSamplingReach), SamplingRangeEnd(value, kSamplingReach), TRUE);
    slider.SetPos(value);
}

// The first two entries are the program's own words, the others the
// conversions' names.
constexpr UINT kColourSpaceTextIds[] = {IDS_SOURCE_CSC_DEFAULT, IDS_SOURCE_CSC_OFF};
// These follow the two texts above in the list box, so the first name here is entry 2.
// ColourSpaceEntry returns such entry numbers, so the order must match kColourSpaceCodes.
constexpr const wchar_t* kColourSpaceNames[] = {
    L"Rec601(0~255->RGB(0~255)",
    L"Rec701(0~255)->RGB(0~255)",
    L"Rec601(16~235)->RGB(0~255)",
    L"Rec701(16~235)->RGB(0~255)",
    L"RGB(16~235)->RGB(0~255)",
};

// Ties a slider to the edit beside it and gives its first range and tick spacing.
struct SliderSetup {
    int sliderId;
    int editId;
    int low;
    int high;
    int tickSpacing;
};
// The 0 to 100 of the four sampling rows is a starting range; it is replaced around the value once
// a sampling read succeeds.
constexpr SliderSetup kSliderSetups[] = {
    {IDC_SOURCE_BRIGHTNESS_SLIDER, IDC_SOURCE_BRIGHTNESS, 0, kLevelMax, 5},
    {IDC_SOURCE_CONTRAST_SLIDER, IDC_SOURCE_CONTRAST, 0, kLevelMax, 5},
    {IDC_SOURCE_PHASE_SLIDER, IDC_SOURCE_PHASE, 0, kPhaseMax, 1},
    {IDC_SOURCE_FREQUENCY_SLIDER, IDC_SOURCE_FREQUENCY, -kFrequencyRange, kFrequencyRange, 1},
    {IDC_SOURCE_LEFT_SLIDER, IDC_SOURCE_LEFT, 0, 2 * kSamplingReach, 5},
    {IDC_SOURCE_TOP_SLIDER, IDC_SOURCE_TOP, 0, 2 * kSamplingReach, 5},
    {IDC_SOURCE_WIDTH_SLIDER, IDC_SOURCE_WIDTH, 0, 2 * kSamplingReach, 5},
    {IDC_SOURCE_HEIGHT_SLIDER, IDC_SOURCE_HEIGHT, 0, 2 * kSamplingReach, 5},
    {IDC_SOURCE_RED_SLIDER, IDC_SOURCE_RED, 0, kColourMax, 10},
    {IDC_SOURCE_GREEN_SLIDER, IDC_SOURCE_GREEN, 0, kColourMax, 10},
    {IDC_SOURCE_BLUE_SLIDER, IDC_SOURCE_BLUE, 0, kColourMax, 10},
};

CCommandHandleToUI::CVideoPro& VideoPro()
{
    return CCommandHandleToUI::CVideoPro::GetInstance();
}

// Decimal texts in the order given, so 50 and 60 become "50" and "60"; the processor tells the
// values apart by that order.
std::vector<std::string> Numbers(std::initializer_list<int> values)
{
    std::vector<std::string> texts;
    for (int value : values)
        texts.push_back(std::to_string(value));
    return texts;
}

// "RTOK" to the code with the values, on the input board.
bool WriteValues(int board, const char* code, std::initializer_list<int> values)
{
    return CCommandOnlySet::GetInstance().SendExpectOk(Numbers(values), code, device_values::InputAddress(board));
}

} // namespace

IMPLEMENT_DYNAMIC(CSourcePropertyDlg, CDialog)

const CSourcePropertyDlg::SamplingSlider CSourcePropertyDlg::kSamplingSliders[4] = {
    {&CSourcePropertyDlg::m_leftSlider, &CSourcePropertyDlg::m_left, &CSourcePropertyDlg::m_leftCentre},
    {&CSourcePropertyDlg::m_topSlider, &CSourcePropertyDlg::m_top, &CSourcePropertyDlg::m_topCentre},
    {&CSourcePropertyDlg::m_widthSlider, &CSourcePropertyDlg::m_width, &CSourcePropertyDlg::m_widthCentre},
    {&CSourcePropertyDlg::m_heightSlider, &CSourcePropertyDlg::m_height, &CSourcePropertyDlg::m_heightCentre},
};

BEGIN_MESSAGE_MAP(CSourcePropertyDlg, CDialog)
    ON_BN_CLICKED(IDC_SOURCE_RESTORE_BC, &CSourcePropertyDlg::OnBnClickedRestoreBrightnessContrast)
    ON_BN_CLICKED(IDC_SOURCE_DETECT_BC, &CSourcePropertyDlg::OnBnClickedDetectBrightnessContrast)
    ON_BN_CLICKED(IDC_SOURCE_APPLY_BC, &CSourcePropertyDlg::OnBnClickedApplyBrightnessContrast)
    ON_BN_CLICKED(IDC_SOURCE_RESTORE_SAMPLING, &CSourcePropertyDlg::OnBnClickedRestoreSampling)
    ON_BN_CLICKED(IDC_SOURCE_AUTO_SAMPLING, &CSourcePropertyDlg::OnBnClickedAutoSampling)
    ON_BN_CLICKED(IDC_SOURCE_DETECT_SAMPLING, &CSourcePropertyDlg::OnBnClickedDetectSampling)
    ON_BN_CLICKED(IDC_SOURCE_APPLY_SAMPLING, &CSourcePropertyDlg::OnBnClickedApplySampling)
    ON_BN_CLICKED(IDC_SOURCE_SET_COLOUR_SPACE, &CSourcePropertyDlg::OnBnClickedSetColourSpace)
    ON_BN_CLICKED(IDC_SOURCE_DETECT_PHASE, &CSourcePropertyDlg::OnBnClickedDetectPhase)
    ON_BN_CLICKED(IDC_SOURCE_APPLY_PHASE, &CSourcePropertyDlg::OnBnClickedApplyPhase)
    ON_WM_HSCROLL()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CSourcePropertyDlg::CSourcePropertyDlg(int board, CWnd* pParent)
    : CDialog(IDD_SOURCE_PROPERTY, pParent)
    , m_board(board)
{
}

void CSourcePropertyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SOURCE_BRIGHTNESS_SLIDER, m_brightnessSlider);
    DDX_Control(pDX, IDC_SOURCE_CONTRAST_SLIDER, m_contrastSlider);
    DDX_Control(pDX, IDC_SOURCE_PHASE_SLIDER, m_phaseSlider);
    DDX_Control(pDX, IDC_SOURCE_FREQUENCY_SLIDER, m_frequencySlider);
    DDX_Control(pDX, IDC_SOURCE_LEFT_SLIDER, m_leftSlider);
    DDX_Control(pDX, IDC_SOURCE_TOP_SLIDER, m_topSlider);
    DDX_Control(pDX, IDC_SOURCE_WIDTH_SLIDER, m_widthSlider);
    DDX_Control(pDX, IDC_SOURCE_HEIGHT_SLIDER, m_heightSlider);
    DDX_Control(pDX, IDC_SOURCE_RED_SLIDER, m_redSlider);
    DDX_Control(pDX, IDC_SOURCE_GREEN_SLIDER, m_greenSlider);
    DDX_Control(pDX, IDC_SOURCE_BLUE_SLIDER, m_blueSlider);
    DDX_Control(pDX, IDC_SOURCE_COLOUR_SPACE, m_colourSpaceList);
    DDX_Text(pDX, IDC_SOURCE_BRIGHTNESS, m_brightness);
    // A range check belongs to the edit exchanged just before it, so each DDV line must stay
    // directly below its DDX_Text. Phase, frequency and the sampling values have no range check
    // here; their edits just have to hold a number.
    DDV_MinMaxInt(pDX, m_brightness, 0, kLevelMax);
    DDX_Text(pDX, IDC_SOURCE_CONTRAST, m_contrast);
    DDV_MinMaxInt(pDX, m_contrast, 0, kLevelMax);
    DDX_Text(pDX, IDC_SOURCE_PHASE, m_phase);
    DDX_Text(pDX, IDC_SOURCE_FREQUENCY, m_frequency);
    DDX_Text(pDX, IDC_SOURCE_LEFT, m_left);
    DDX_Text(pDX, IDC_SOURCE_TOP, m_top);
    DDX_Text(pDX, IDC_SOURCE_WIDTH, m_width);
    DDX_Text(pDX, IDC_SOURCE_HEIGHT, m_height);
    DDX_Text(pDX, IDC_SOURCE_RED, m_red);
    DDV_MinMaxInt(pDX, m_red, 0, kColourMax);
    DDX_Text(pDX, IDC_SOURCE_GREEN, m_green);
    DDV_MinMaxInt(pDX, m_green, 0, kColourMax);
    DDX_Text(pDX, IDC_SOURCE_BLUE, m_blue);
    DDV_MinMaxInt(pDX, m_blue, 0, kColourMax);
}

int CSourcePropertyDlg::ColourSpaceEntry(int code)
{
    // The table is searched first, so a listed code wins over its reading as an entry number.
    const auto found = std::find(std::begin(kColourSpaceCodes), std::end(kColourSpaceCodes), code);
    if (found != std::end(kColourSpaceCodes))
        return static_cast<int>(found - std::begin(kColourSpaceCodes));
    // A code that is not listed but lies within the table's size is taken as the entry number
    // itself. Anything else gives -1, which leaves the list box without a selection.
    return code >= 0 && code < static_cast<int>(std::size(kColourSpaceCodes)) ? code : -1;
}

BOOL CSourcePropertyDlg::OnInitDialog()
{
    // The sliders and the list box are attached to their windows in this call, so it has to
    // precede everything below that touches them.
    CDialog::OnInitDialog();
    if (CWinApp* app = AfxGetApp())
        SetIcon(app->LoadIcon(IDR_MAINFRAME), FALSE);
    // Sets the ranges before the reads below place the thumbs, which would otherwise be held to
    // the controls' default range.
    SetupSliders();
    for (UINT id : kColourSpaceTextIds)
        m_colourSpaceList.AddString(CString(MAKEINTRESOURCE(id)));
    for (const wchar_t* name : kColourSpaceNames)
        m_colourSpaceList.AddString(name);
    m_colourSpaceList.SetCurSel(0);
    // ReadRics also fills in the phase on its way, so this line updates more than the list box.
    m_colourSpaceList.SetCurSel(ColourSpaceEntry(ReadRics()));
    // Starts by reading the edits back into the members, so it relies on ReadRics having already
    // written the phase to its edit.
    OnBnClickedDetectBrightnessContrast();
    return TRUE;
}

BOOL CSourcePropertyDlg::PreTranslateMessage(MSG* pMsg)
{
    // Enter would otherwise press the default button and could close the dialog while a value is
    // being typed.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CSourcePropertyDlg::SetupSliders()
{
    for (const SliderSetup& setup : kSliderSetups) {
        auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(setup.sliderId));
        // The buddy is merely placed at the slider's far end; a trackbar does not write its
        // position there, which is why OnHScroll updates the edits.
        slider->SetBuddy(GetDlgItem(setup.editId), FALSE);
        slider->SetRange(setup.low, setup.high, TRUE);
        slider->SetTicFreq(setup.tickSpacing);
    }
    // Thumbs are placed after the loop because the ranges must stand first.
    m_brightnessSlider.SetPos(m_brightness);
    m_contrastSlider.SetPos(m_contrast);
    m_phaseSlider.SetPos(m_phase);
    m_frequencySlider.SetPos(m_frequency);
    for (const SamplingSlider& sampling : kSamplingSliders)
        (this->*sampling.slider).SetPos(this->*sampling.value);
    m_redSlider.SetPos(m_red);
    m_greenSlider.SetPos(m_green);
    m_blueSlider.SetPos(m_blue);
}

void CSourcePropertyDlg::RecentreSamplingSliders()
{
    // Takes the values as the members hold them, so the caller has to set or read those
    // beforehand.
    for (const SamplingSlider& sampling : kSamplingSliders)
        CentreSamplingSlider(this->*sampling.slider, this->*sampling.centre, this->*sampling.value);
}

int CSourcePropertyDlg::ReadRics()
{
    const boost::optional<int> answer = VideoPro().ReadPhase(m_board);
    // No answer is treated as code 0, and the phase keeps the value it had.
    if (!answer)
        return 0;
    // The phase shown is the processor's from the start, as its detect
    // would show it, not a value of the program's own.
    m_phase = std::clamp(*answer, 0, kPhaseMax);
    m_phaseSlider.SetPos(m_phase);
    // The edit is written along with the member: the next UpdateData(TRUE) reads it back and would
    // replace m_phase with the old text.
    SetDlgItemInt(IDC_SOURCE_PHASE, static_cast<UINT>(m_phase), TRUE);
    // Returned as it came, not clamped, since the caller looks the number up as a code.
    return *answer;
}

void CSourcePropertyDlg::ShowText(UINT id)
{
    AfxMessageBox(id, MB_OK);
}

void CSourcePropertyDlg::ShowFailure(UINT id)
{
    // When the link reports its own failure the operator has been told already, so the specific
    // text is shown just for other causes.
    if (!GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        ShowText(id);
}

void CSourcePropertyDlg::ShowDone(UINT id)
{
    AfxMessageBox(id, MB_ICONINFORMATION);
}

void CSourcePropertyDlg::ShowError(UINT text, UINT caption)
{
    if (GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        return;
    MessageBox(CString(MAKEINTRESOURCE(text)), CString(MAKEINTRESOURCE(caption)), MB_ICONERROR);
}

void CSourcePropertyDlg::TakeBrightnessContrast(int brightness, int contrast)
{
    // An answer outside the range is held to it, 120 becoming 100; shown as it came, it would fail
    // the range check the next time the edits are read.
    m_brightness = std::clamp(brightness, 0, kLevelMax);
    m_contrast = std::clamp(contrast, 0, kLevelMax);
    m_brightnessSlider.SetPos(m_brightness);
    m_contrastSlider.SetPos(m_contrast);
    UpdateData(FALSE);
}

void CSourcePropertyDlg::TakeSampling(int left, int top, int width, int height)
{
    // Taken without clamping, unlike brightness and contrast: the sliders move their range to the
    // value. The recentring uses the members, so they are set first.
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    RecentreSamplingSliders();
    UpdateData(FALSE);
}

void CSourcePropertyDlg::OnBnClickedDetectBrightnessContrast()
{
    // Picks up what has been typed in the other edits. The UpdateData(FALSE) after a successful
    // read rewrites the whole dialog from the members and would otherwise discard that text.
    UpdateData(TRUE);
    const boost::optional<IntPair> values = VideoPro().ReadBrightnessContrast(m_board);
    if (!values) {
        ShowFailure(IDS_SOURCE_BC_READ_FAILED);
        return;
    }
    TakeBrightnessContrast(values->get<0>(), values->get<1>());
}

void CSourcePropertyDlg::OnBnClickedRestoreBrightnessContrast()
{
    UpdateData(TRUE);
    const boost::optional<std::vector<int>> values = VideoPro().RestoreBrightnessContrast(m_board);
    // The size is checked along with the answer because the values are taken by index below.
    if (!values || values->size() != 2) {
        ShowFailure(IDS_SOURCE_BC_READ_FAILED);
        return;
    }
    TakeBrightnessContrast((*values)[0], (*values)[1]);
}

void CSourcePropertyDlg::OnBnClickedApplyBrightnessContrast()
{
    UpdateData(TRUE);
    // Brightness goes first, contrast second, both as typed or as last set by the sliders.
    if (!WriteValues(m_board, "WPM2", {m_brightness, m_contrast})) {
        ShowFailure(IDS_SOURCE_BC_SET_FAILED);
        return;
    }
    ShowDone(IDS_SOURCE_BC_SET);
    // The thumbs follow typed values once the write has succeeded; after a failure they stay where
    // they were.
    m_brightnessSlider.SetPos(m_brightness);
    m_contrastSlider.SetPos(m_contrast);
}

void CSourcePropertyDlg::OnBnClickedDetectSampling()
{
    UpdateData(TRUE);
    const boost::optional<IntQuad> values = VideoPro().ReadSampling(m_board);
    // A failed read leaves the members, the edits and the slider ranges as they were.
    if (!values) {
        ShowError(IDS_SOURCE_SAMPLING_READ_FAILED, IDS_SOURCE_SAMPLING_READ_CAPTION);
        return;
    }
    TakeSampling(values->get<0>(), values->get<1>(), values->get<2>(), values->get<3>());
}

void CSourcePropertyDlg::OnBnClickedRestoreSampling()
{
    UpdateData(TRUE);
    const boost::optional<std::vector<int>> values = VideoPro().RestoreSampling(m_board);
    // Four values are needed, in the order left, top, width, height that TakeSampling expects.
    if (!values || values->size() != 4) {
        ShowFailure(IDS_SOURCE_SAMPLING_READ_FAILED);
        return;
    }
    TakeSampling((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
}

void CSourcePropertyDlg::OnBnClickedAutoSampling()
{
    UpdateData(TRUE);
    const boost::optional<std::vector<int>> values = VideoPro().AutoAdjustSampling(m_board);
    if (!values || values->size() != 4) {
        ShowFailure(IDS_SOURCE_AUTO_FAILED);
        return;
    }
    // Shown at once, so that a later Apply sends these values and not the
    // edits' old ones.
    TakeSampling((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
    // Comes after the values are on screen, so the operator sees the adjusted window behind the
    // message.
    ShowDone(IDS_SOURCE_AUTO_DONE);
}

void CSourcePropertyDlg::OnBnClickedApplySampling()
{
    UpdateData(TRUE);
    if (!WriteValues(m_board, "WPM1", {m_left, m_top, m_width, m_height})) {
        ShowFailure(IDS_SOURCE_SAMPLING_SET_FAILED);
        return;
    }
    ShowDone(IDS_SOURCE_SAMPLING_SET);
    // A typed value may lie far outside the slider's present range: 400 typed over 300 moves the
    // range from 250 to 350 to 350 to 450.
    RecentreSamplingSliders();
}

void CSourcePropertyDlg::OnBnClickedSetColourSpace()
{
    UpdateData(TRUE);
    // Nothing is sent to the processor here; the operator gets a message, and the choice in the
    // list box stays as it is.
    ShowText(IDS_SOURCE_NO_COLOUR_SPACE_WRITE);
}

void CSourcePropertyDlg::OnBnClickedDetectPhase()
{
    UpdateData(TRUE);
    const boost::optional<int> phase = VideoPro().ReadPhase(m_board);
    if (!phase) {
        ShowError(IDS_SOURCE_PHASE_READ_FAILED, IDS_SOURCE_PHASE_READ_CAPTION);
        return;
    }
    // Held to 0 to 32 so that the edit and the thumb, which cannot leave its range, show the same
    // number.
    m_phase = std::clamp(*phase, 0, kPhaseMax);
    m_phaseSlider.SetPos(m_phase);
    UpdateData(FALSE);
}

void CSourcePropertyDlg::OnBnClickedApplyPhase()
{
    UpdateData(TRUE);
    if (WriteValues(m_board, "WPM1", {m_phase}))
        ShowDone(IDS_SOURCE_PHASE_SET);
    else
        ShowFailure(IDS_SOURCE_PHASE_SET_FAILED);
}

const CSourcePropertyDlg::SamplingSlider* CSourcePropertyDlg::FindSamplingSlider(HWND slider) const
{
    // Compares window handles, so the scroll bar object passed to OnHScroll need not be the member
    // itself. Null comes back for a slider with a fixed range.
    for (const SamplingSlider& sampling : kSamplingSliders)
        if ((this->*sampling.slider).GetSafeHwnd() == slider)
            return &sampling;
    return nullptr;
}

void CSourcePropertyDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A scroll message without a control gives a null handle, which matches none of the attached
    // sliders; the edits are then just rewritten from the members.
    const HWND moved = pScrollBar ? pScrollBar->GetSafeHwnd() : nullptr;
    struct Direct {
        CMySliderCtrl CSourcePropertyDlg::*slider;
        int CSourcePropertyDlg::*value;
    };
    // Sliders whose position is the value itself, with a range that stays fixed. The four sampling
    // sliders are left out because they also need recentring.
    static constexpr Direct kDirect[] = {
        {&CSourcePropertyDlg::m_brightnessSlider, &CSourcePropertyDlg::m_brightness},
        {&CSourcePropertyDlg::m_contrastSlider, &CSourcePropertyDlg::m_contrast},
        {&CSourcePropertyDlg::m_phaseSlider, &CSourcePropertyDlg::m_phase},
        {&CSourcePropertyDlg::m_frequencySlider, &CSourcePropertyDlg::m_frequency},
        {&CSourcePropertyDlg::m_redSlider, &CSourcePropertyDlg::m_red},
        {&CSourcePropertyDlg::m_greenSlider, &CSourcePropertyDlg::m_green},
        {&CSourcePropertyDlg::m_blueSlider, &CSourcePropertyDlg::m_blue},
    };
    for (const Direct& direct : kDirect)
        if ((this->*direct.slider).GetSafeHwnd() == moved)
            this->*direct.value = (this->*direct.slider).GetPos();
    if (const SamplingSlider* sampling = FindSamplingSlider(moved)) {
        CMySliderCtrl& slider = this->*sampling->slider;
        const int position = slider.GetPos();
        int& value = this->*sampling->value;
        // Near zero the range reaches below it: a centre of 30 gives -20 to 80. Positions under
        // zero are shown and kept as 0.
        value = std::max(position, 0);
        // At either end the range follows the thumb, so that the operator
        // can keep moving beyond it.
        const int64_t fromCentre = int64_t{position} - this->*sampling->centre;
        // The raw position is tested, not the value cut at zero, or the low end could go
        // unnoticed. With centre 300 a thumb at 350 moves the range to 300 to 400; with centre 30
        // a thumb at -20 gives value 0 and the range -50 to 50. Releasing the capture ends the
        // mouse drag, so the next mouse move does not pull the recentred thumb away.
        if (fromCentre <= -kSamplingReach || fromCentre >= kSamplingReach) {
            ::ReleaseCapture();
            CentreSamplingSlider(slider, this->*sampling->centre, value);
        }
    }
    // Runs after the members are set, since it is what brings the slider's new value into its
    // edit.
    UpdateData(FALSE);
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CSourcePropertyDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // Only when it appears: hiding on close must not ask the processor.
    if (bShow)
        RefreshOnShow();
}

void CSourcePropertyDlg::RefreshOnShow()
{
    // Sampling is read when the dialog appears, whereas brightness, contrast and phase are read
    // while it is being set up. Showing it again reads the sampling afresh and replaces sampling
    // values that were not applied.
    OnBnClickedDetectSampling();
}
