/*
 * Fills four sample bars from constant tables, lays their controls out and draws them with one
 * paint manager. Each table row becomes a control through AddSample, and m_bars records where each
 * bar starts and whether its controls run down or across. Layout must run after the controls
 * change and before Draw or the bounds are used, because those read the rectangles it stores in
 * the controls. The fill methods replace the samples with larger sets for measurements.
 */
#include "demo_bars.h"

#include <algorithm>

#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/AlphaBitmaps.h"

namespace {

// Command ids with icons.
constexpr int kIconFirst = 200;
// Icon numbers wrap around this count, so the ids in use are 200 to 203.
constexpr int kIconCount = 4;

// One control of a sample: kind, caption, icon, style and state.
struct Sample {
    // The kind the control is painted as; the object behind it can be a plain button.
    KTKControlType type;
    // An ampersand marks the access key, and a tab separates the caption from the shortcut text.
    const wchar_t* caption;
    // False gives the control command id 0, for which no icon is registered.
    bool icon;
    KTKButtonStyle style;
    int selected;
    BOOL enabled;
    int checked;
};

// The rows vary kind, style and state so that selected, disabled and checked controls all occur in
// one bar. FillMixed and FillBenchmarkBars cycle through this table, so adding a row changes their
// mix too.
constexpr Sample kToolBar[] = {
    {ktkControlButton, L"&Open", false, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlButton, L"Save", true, ktkButtonAutomatic, 1, TRUE, 0},
    {ktkControlButton, L"&Print", true, ktkButtonIconAndCaption, 0, TRUE, 0},
    {ktkControlButton, L"&Undo", false, ktkButtonAutomatic, 0, FALSE, 0},
    {ktkControlPopup, L"&View", false, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlSplitButtonPopup, L"Zoom", true, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlCheckBox, L"&Grid", false, ktkButtonAutomatic, 2, TRUE, 1},
    {ktkControlRadioButton, L"Snap", false, ktkButtonAutomatic, 0, TRUE, 1},
    {ktkControlEdit, L"&Find", true, ktkButtonIconAndCaption, 0, TRUE, 0},
    {ktkControlComboBox, L"&Layer", false, ktkButtonCaption, 0, TRUE, 0},
    {ktkControlButton, L"Large Icon Button", true, ktkButtonIconAndCaptionBelow, 0, TRUE, 0},
};

constexpr Sample kMenuBar[] = {
    {ktkControlPopup, L"&File", false, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlPopup, L"&Edit", false, ktkButtonAutomatic, 1, TRUE, 0},
    {ktkControlPopup, L"&Window", false, ktkButtonAutomatic, 0, TRUE, 0},
};

constexpr Sample kPopupBar[] = {
    {ktkControlButton, L"&Open...\tCtrl+O", true, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlButton, L"&Save\tCtrl+S", true, ktkButtonAutomatic, 1, TRUE, 0},
    {ktkControlButton, L"&Close", false, ktkButtonAutomatic, 0, FALSE, 0},
    {ktkControlPopup, L"&Recent", false, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlLabel, L"Layouts", false, ktkButtonCaption, 0, TRUE, 0},
    {ktkControlButton, L"&Import", false, ktkButtonCaptionAndDescription, 0, TRUE, 0},
    {ktkControlEdit, L"&Name", false, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlComboBox, L"&Wall", false, ktkButtonAutomatic, 0, TRUE, 0},
};

constexpr Sample kVerticalBar[] = {
    {ktkControlButton, L"&Left", false, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlButton, L"Top", true, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlPopup, L"&More", false, ktkButtonAutomatic, 0, TRUE, 0},
    {ktkControlPopup, L"Two Lines", true, ktkButtonIconAndCaptionBelow, 0, TRUE, 0},
};

// Creates the control in the bar, which holds it from then on, and copies the sample's state into
// it. The returned pointer is valid until the bar's controls are removed.
CKTKControl* AddSample(CKTKCommandBar& bar, const Sample& sample, int nIcon)
{
    // Kinds without their own class are drawn from a button.
    const bool bOwnClass = sample.type <= ktkControlEdit;
    // The choice of class rests on the order of the enum: kinds after ktkControlEdit are created
    // as buttons. With an icon, nIcon 5 gives id 200 + 5 % 4 = 201.
    CKTKControl* pControl = bar.GetControls()->AddByType(bOwnClass ? sample.type : ktkControlButton,
                                                         sample.icon ? kIconFirst + nIcon % kIconCount : 0);
    // Needed for the kinds created as buttons, which would otherwise keep the button type.
    pControl->SetType(sample.type);
    pControl->SetCaption(sample.caption);
    pControl->SetStyle(sample.style);
    pControl->SetSelected(sample.selected);
    pControl->SetEnabled(sample.enabled);
    pControl->SetChecked(sample.checked);
    if (sample.style == ktkButtonCaptionAndDescription)
        pControl->SetDescription(L"Reads a layout another controller saved");
    // A combo box shows its chosen item.
    if (auto* pCombo = dynamic_cast<CKTKControlComboBox*>(pControl)) {
        for (const wchar_t* pszWall : {L"Wall 1", L"Wall 2", L"Wall 3"})
            pCombo->AddString(pszWall);
        // The index counts from zero, so this chooses "Wall 2".
        pCombo->SetCurSel(1);
    }
    return pControl;
}

// The row index doubles as the icon number, so neighbouring rows with icons get different colours.
void AddSamples(CKTKCommandBar& bar, const Sample* pSamples, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        AddSample(bar, pSamples[i], i);
}

} // namespace

DemoBars::DemoBars(CKTKPaintManager* pLook)
    : m_pLook(pLook)
{
    // Taken on behalf of m_commandBars, so the caller's reference stays its own.
    pLook->InternalAddRef();
    m_commandBars.SetPaintManager(pLook);
    const DWORD colors[kIconCount] = {0xFF3060C0, 0xFF30A050, 0xFFC04040, 0xFF808020};
    for (int i = 0; i < kIconCount; ++i) {
        void* pBits = nullptr;
        HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 16, 16, &pBits);
        // Rows of 32-bit pixels need no padding, so the bitmap is one run of 256 values. The
        // colours are ARGB with full alpha, which makes the icons opaque squares.
        std::fill_n(static_cast<DWORD*>(pBits), 16 * 16, colors[i]);
        CKTKImageManagerIconImage image;
        image.SetBitmap(hBitmap);
        m_images.SetIcon(image, kIconFirst + i);
    }
    // m_images is a member and must not be deleted through its reference count. The extra
    // reference keeps a release by the collection from being the last one.
    m_images.InternalAddRef();
    m_commandBars.SetImageManager(&m_images);
    m_verticalBar.SetPosition(ktkBarLeft);
    AddSampleControls();
}

DemoBars::~DemoBars()
{
    // The controls are removed while the bars, images and paint manager still exist. The cast
    // gives the list a single element type, as the popup bar is of another class.
    for (CKTKCommandBar* pBar : {&m_toolBar, &m_menuBar, &m_verticalBar, static_cast<CKTKCommandBar*>(&m_popupBar)})
        pBar->GetControls()->RemoveAll();
}

void DemoBars::AddSampleControls()
{
    AddSamples(m_menuBar, kMenuBar, static_cast<int>(std::size(kMenuBar)));
    AddSamples(m_toolBar, kToolBar, static_cast<int>(std::size(kToolBar)));
    AddSamples(m_popupBar, kPopupBar, static_cast<int>(std::size(kPopupBar)));
    AddSamples(m_verticalBar, kVerticalBar, static_cast<int>(std::size(kVerticalBar)));
    // Each entry holds the bar, its top left corner and whether its controls run downwards. The
    // order here is also the order of drawing and of AllControls.
    m_bars = {{&m_menuBar, CPoint(0, 0), FALSE},
              {&m_toolBar, CPoint(0, 30), FALSE},
              {&m_popupBar, CPoint(100, 120), TRUE},
              {&m_verticalBar, CPoint(0, 120), TRUE}};
}

// Replaces all samples with nCount controls that run through the tool bar table and then the popup
// table, over and over. The menu and vertical bars stay empty. The new controls have no rectangles
// until Layout is called.
void DemoBars::FillMixed(int nCount)
{
    for (CKTKCommandBar* pBar : {&m_toolBar, &m_menuBar, &m_verticalBar, static_cast<CKTKCommandBar*>(&m_popupBar)})
        pBar->GetControls()->RemoveAll();
    const int nToolBar = static_cast<int>(std::size(kToolBar));
    const int nPopupBar = static_cast<int>(std::size(kPopupBar));
    for (int i = 0; i < nCount; ++i) {
        // With 11 and 8 rows the cycle is 19 long: i = 12 takes popup row 1, and i = 19 starts
        // again at tool bar row 0.
        const int k = i % (nToolBar + nPopupBar);
        if (k < nToolBar)
            AddSample(m_toolBar, kToolBar[k], i);
        else
            AddSample(m_popupBar, kPopupBar[k - nToolBar], i);
    }
}

// Unlike FillMixed, this gives fixed counts of 30 and 20, lays the bars out and sets their client
// sizes, so the bars can be drawn as a whole.
void DemoBars::FillBenchmarkBars(CDC* pDC)
{
    for (CKTKCommandBar* pBar : {&m_toolBar, &m_menuBar, &m_verticalBar, static_cast<CKTKCommandBar*>(&m_popupBar)})
        pBar->GetControls()->RemoveAll();
    const int nToolBar = static_cast<int>(std::size(kToolBar));
    const int nPopupBar = static_cast<int>(std::size(kPopupBar));
    for (int i = 0; i < 30; ++i)
        AddSample(m_toolBar, kToolBar[i % nToolBar], i);
    for (int i = 0; i < 20; ++i)
        AddSample(m_popupBar, kPopupBar[i % nPopupBar], i);
    // The sizes below come from the control rectangles, so the layout has to be done first.
    Layout(pDC);
    for (CKTKCommandBar* pBar : {&m_toolBar, static_cast<CKTKCommandBar*>(&m_popupBar)}) {
        CRect rcBounds(0, 0, 0, 0);
        CKTKControls* pControls = pBar->GetControls();
        for (int i = 0; i < pControls->GetCount(); ++i)
            rcBounds.UnionRect(rcBounds, pControls->GetAt(i)->GetRect());
        // Uses the right and bottom edges, not width and height, so the client area starts at (0,
        // 0) and includes the bar's offset. Edges at 500 and 90 give 502 by 92.
        pBar->SetClientSize(CSize(rcBounds.right + 2, rcBounds.bottom + 2));
    }
}

// The pointers still belong to the bars and dangle once a fill method removes the controls.
std::vector<CKTKControl*> DemoBars::AllControls() const
{
    std::vector<CKTKControl*> controls;
    for (const PlacedBar& placed : m_bars) {
        CKTKControls* pControls = placed.pBar->GetControls();
        for (int i = 0; i < pControls->GetCount(); ++i)
            controls.push_back(pControls->GetAt(i));
    }
    return controls;
}

// Places the controls of each bar one after another from its origin, without wrapping. The device
// context is needed to measure them.
void DemoBars::Layout(CDC* pDC)
{
    for (const PlacedBar& placed : m_bars) {
        CPoint pt = placed.ptOrigin;
        CKTKControls* pControls = placed.pBar->GetControls();
        // A popup bar's rows share its widest width.
        int nWidest = 0;
        // Measured in a pass of its own, because the first row must already know the widest one.
        // Widths of 60, 110 and 90 make each popup row 110 wide.
        for (int i = 0; i < pControls->GetCount(); ++i)
            nWidest = std::max<int>(nWidest, pControls->GetAt(i)->GetSize(pDC).cx);
        for (int i = 0; i < pControls->GetCount(); ++i) {
            CKTKControl* pControl = pControls->GetAt(i);
            CSize sz = pControl->GetSize(pDC);
            if (placed.pBar->GetType() == ktkBarTypePopup)
                sz.cx = nWidest;
            pControl->SetRect(CRect(pt, sz));
            if (placed.bVertical)
                pt.y += sz.cy;
            else
                pt.x += sz.cx;
        }
    }
}

// Joins the control rectangles and adds one pixel on each side for the border. A control at (0,
// 30) to (50, 52) gives (-1, 29) to (51, 53). A bar without controls still yields a 2 by 2
// rectangle around its origin.
CRect DemoBars::GetBarRect(const PlacedBar& placed)
{
    CKTKControls* pControls = placed.pBar->GetControls();
    CRect rcBar(placed.ptOrigin, CSize(0, 0));
    for (int i = 0; i < pControls->GetCount(); ++i)
        rcBar.UnionRect(rcBar, pControls->GetAt(i)->GetRect());
    rcBar.InflateRect(1, 1);
    return rcBar;
}

// Because of the border pixel the result starts at (-1, -1), not at (0, 0).
CRect DemoBars::GetBounds() const
{
    CRect rcBounds(0, 0, 0, 0);
    for (const PlacedBar& placed : m_bars)
        rcBounds.UnionRect(rcBounds, GetBarRect(placed));
    return rcBounds;
}

// Finds how far right the bars reach among those that extend below y, so that other content can be
// placed beside them. A bar whose bottom equals y does not count, and 0 means that none reaches
// lower.
int DemoBars::GetRightBelow(int y) const
{
    int nRight = 0;
    for (const PlacedBar& placed : m_bars) {
        const CRect rcBar = GetBarRect(placed);
        if (rcBar.bottom > y)
            nRight = std::max<int>(nRight, rcBar.right);
    }
    return nRight;
}

void DemoBars::Draw(CDC* pDC)
{
    for (const PlacedBar& placed : m_bars) {
        CKTKControls* pControls = placed.pBar->GetControls();
        const CRect rcBar = GetBarRect(placed);
        // The background has to be painted before the controls, as it covers the whole bar.
        m_pLook->FillRectAndBorder(pDC, rcBar, COLOR_3DSHADOW,
                                   placed.pBar->GetType() == ktkBarTypePopup ? COLOR_WINDOW : COLOR_3DFACE);
        // The boxes first: the controls draw their text into them.
        for (int i = 0; i < pControls->GetCount(); ++i) {
            DrawEditBoxes(pDC, pControls->GetAt(i));
            pControls->GetAt(i)->Draw(pDC);
        }
    }
}

// Paints the frame of an edit or combo box, and for a combo box its drop-down button. The casts
// test the real class, so a control of any other class is left alone.
void DemoBars::DrawEditBoxes(CDC* pDC, CKTKControl* pControl)
{
    int nLabelWidth = 0;
    int nThumbWidth = 0;
    if (auto* pEdit = dynamic_cast<CKTKControlEdit*>(pControl)) {
        nLabelWidth = pEdit->GetLabelWidth();
    } else if (auto* pCombo = dynamic_cast<CKTKControlComboBox*>(pControl)) {
        nLabelWidth = pCombo->GetLabelWidth();
        nThumbWidth = pCombo->GetThumbWidth();
    } else {
        return;
    }
    CRect rcBox = pControl->GetRect();
    // The box begins 2 pixels after the label: a control from 0 to 120 with a 40 pixel label gets
    // a box from 42 to 120.
    rcBox.left += nLabelWidth + 2;
    rcBox.DeflateRect(0, 2);
    m_pLook->FillRectAndBorder(pDC, rcBox, COLOR_3DSHADOW, COLOR_WINDOW);
    // Stays 0 for an edit box, which has no drop-down button.
    if (nThumbWidth > 0) {
        // Lies one pixel inside the box so that its border stays visible. With the box ending at
        // 120 and a thumb width of 16, the button spans 104 to 119.
        const CRect rcThumb(rcBox.right - nThumbWidth, rcBox.top + 1, rcBox.right - 1, rcBox.bottom - 1);
        m_pLook->FillRectAndBorder(pDC, rcThumb, COLOR_3DSHADOW, COLOR_3DFACE);
        m_pLook->DrawDropDownGlyph(pDC, rcThumb, COLOR_BTNTEXT);
    }
}
