/*
 * Draws five command bars with sample controls into one picture, so that a look can be judged on
 * all of them together. The constructor gives the shared collection its look and icons and then
 * fills the bars. Each Draw first runs Layout, which sizes the bars and works out their origins
 * from one another, and then paints them one by one through an off-screen bitmap. The origins are
 * also what ToFrame uses to turn a bar's rectangle into picture coordinates, so its results hold
 * only after a layout, and a new look needs another one.
 */
#include "look_reference_frame.h"

#include <algorithm>

#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/AlphaBitmaps.h"

namespace {

// Command ids with icons.
constexpr int kIconFirst = 300;
constexpr int kIconCount = 4;
// Opaque 32-bit pixels with red in the third byte and blue in the lowest, the layout AddIcons
// writes straight into the bitmap.
constexpr DWORD kIconColors[kIconCount] = {0xFF2060C0, 0xFF30A050, 0xFFC04040, 0xFF808020};

// Room between the bars of the frame.
constexpr int kGap = 8;

// nIcon is an index into the icon colours, not an id: 2 gives the command id 302. Without one the
// id is 0, for which no icon is registered.
CKTKControl* Add(CKTKCommandBar& bar, KTKControlType type, const wchar_t* pszCaption, int nIcon = -1)
{
    CKTKControl* pControl = bar.GetControls()->AddByType(type, nIcon >= 0 ? kIconFirst + nIcon : 0);
    pControl->SetCaption(pszCaption);
    return pControl;
}

CSize ClientSize(const CKTKCommandBar& bar)
{
    CRect rc;
    bar.GetClientRect(rc);
    return rc.Size();
}

} // namespace

// COLORREF keeps red in the lowest byte, so the channels must be swapped and not just masked:
// 0xFF2060C0 becomes RGB(0x20, 0x60, 0xC0), stored as 0x00C06020.
COLORREF LookReferenceFrame::GetIconColor()
{
    const DWORD argb = kIconColors[0];
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

LookReferenceFrame::LookReferenceFrame(CKTKPaintManager* pLook)
    : m_pLook(pLook)
{
    pLook->InternalAddRef();
    m_commandBars.SetPaintManager(pLook);
    AddIcons();
    // m_images is a member, so it gets a further reference before the collection receives it, just
    // as the look does above.
    m_images.InternalAddRef();
    m_commandBars.SetImageManager(&m_images);
    FillMenuBar();
    FillToolBar();
    FillWrappedBar();
    FillPopupBar();
    FillFloatingBar();
}

// The reference is added before the collection changes looks, so passing the look already in use
// cannot drop its last one on the way. Sizes and positions remain those of the old look until the
// next Layout.
void LookReferenceFrame::SetLook(CKTKPaintManager* pLook)
{
    pLook->InternalAddRef();
    m_commandBars.SetPaintManager(pLook);
    m_pLook = pLook;
}

// Empties the bars while all of them and the collection still exist. The casts give the braced
// list a single element type, which a range-based for needs; &m_menuBar already has it.
LookReferenceFrame::~LookReferenceFrame()
{
    for (CKTKCommandBar* pBar : {&m_menuBar, static_cast<CKTKCommandBar*>(&m_toolBar),
                                 static_cast<CKTKCommandBar*>(&m_wrappedBar), static_cast<CKTKCommandBar*>(&m_popupBar),
                                 static_cast<CKTKCommandBar*>(&m_floatingBar)})
        pBar->GetControls()->RemoveAll();
}

void LookReferenceFrame::AddIcons()
{
    // A coloured square with a white middle, so that disabled icons show
    // both of a look's disabled colours.
    for (int i = 0; i < kIconCount; ++i) {
        void* pBits = nullptr;
        HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, 16, 16, &pBits);
        auto* pPixels = static_cast<DWORD*>(pBits);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pPixels[y * 16 + x] = x >= 5 && x < 11 && y >= 5 && y < 11 ? 0xFFFFFFFF : kIconColors[i];
        CKTKImageManagerIconImage image;
        image.SetBitmap(hBitmap);
        m_images.SetIcon(image, kIconFirst + i);
    }
}

void LookReferenceFrame::FillMenuBar()
{
    m_menuBar.SetPosition(ktkBarTop);
    Add(m_menuBar, ktkControlPopup, L"&File")->SetSelected(1);
    Add(m_menuBar, ktkControlPopup, L"&Edit");
    Add(m_menuBar, ktkControlPopup, L"&View");
    Add(m_menuBar, ktkControlPopup, L"&Help");
}

void LookReferenceFrame::FillToolBar()
{
    m_toolBar.SetTitle(L"Standard");
    m_toolBar.SetPosition(ktkBarTop);
    m_toolBar.ShowGripper(TRUE);
    Add(m_toolBar, ktkControlButton, L"New", 0);
    m_pHotButton = Add(m_toolBar, ktkControlButton, L"Open", 1);
    Add(m_toolBar, ktkControlSplitButtonPopup, L"Undo", 2);
    m_pComboBox = static_cast<CKTKControlComboBox*>(Add(m_toolBar, ktkControlComboBox, L"Wall"));
    m_pComboBox->SetBeginGroup(TRUE);
    m_pComboBox->SetWidth(110);
    for (const wchar_t* pszWall : {L"Wall 1", L"Wall 2", L"Wall 3"})
        m_pComboBox->AddString(pszWall);
    // Counts from 0, so Wall 2 is the one shown.
    m_pComboBox->SetCurSel(1);
    m_pEdit = static_cast<CKTKControlEdit*>(Add(m_toolBar, ktkControlEdit, L"Zoom"));
    m_pEdit->SetWidth(120);
    m_pEdit->ShowSpinButtons(TRUE);
    m_pEdit->SetEditIconId(kIconFirst);
    m_pEdit->SetEditText(L"150");
    CKTKControl* pChecked = Add(m_toolBar, ktkControlButton, L"Grid", 3);
    pChecked->SetBeginGroup(TRUE);
    pChecked->SetChecked(1);
    m_pDisabledButton = Add(m_toolBar, ktkControlButton, L"Paste", 0);
    m_pDisabledButton->SetEnabled(FALSE);
}

void LookReferenceFrame::FillWrappedBar()
{
    m_wrappedBar.SetTitle(L"Narrow");
    m_wrappedBar.SetPosition(ktkBarTop);
    m_wrappedBar.ShowGripper(TRUE);
    for (int i = 0; i < 6; ++i) {
        CKTKControl* pControl = Add(m_wrappedBar, ktkControlButton, L"Tool", i % kIconCount);
        // Starts groups at the third and fifth button, which makes three groups of two. The icons
        // run 0, 1, 2, 3, 0, 1.
        pControl->SetBeginGroup(i == 2 || i == 4);
    }
}

void LookReferenceFrame::FillPopupBar()
{
    m_popupBar.SetPosition(ktkBarPopup);
    Add(m_popupBar, ktkControlButton, L"&Cut\tCtrl+X", 2);
    m_pHotItem = Add(m_popupBar, ktkControlButton, L"C&opy\tCtrl+C", 0);
    m_pCheckedItem = Add(m_popupBar, ktkControlButton, L"&Ruler");
    m_pCheckedItem->SetChecked(1);
    m_pSubMenuItem = Add(m_popupBar, ktkControlPopup, L"&Zoom");
    CKTKControl* pDisabled = Add(m_popupBar, ktkControlButton, L"&Paste\tCtrl+V", 1);
    pDisabled->SetEnabled(FALSE);
    pDisabled->SetBeginGroup(TRUE);
    m_pRarelyUsedItem = Add(m_popupBar, ktkControlButton, L"Propert&ies", 3);
    m_pRarelyUsedItem->SetRarelyUsed(TRUE);
}

void LookReferenceFrame::FillFloatingBar()
{
    m_floatingBar.SetTitle(L"Floating");
    m_floatingBar.SetPosition(ktkBarFloating);
    Add(m_floatingBar, ktkControlButton, L"Left", 0);
    Add(m_floatingBar, ktkControlButton, L"Right", 1);
    m_pFloatingGroup = Add(m_floatingBar, ktkControlButton, L"Up", 2);
    m_pFloatingGroup->SetBeginGroup(TRUE);
    Add(m_floatingBar, ktkControlButton, L"Down", 3);
}

void LookReferenceFrame::Layout(CDC* pDC)
{
    // The menu bar is measured directly through its controls on this device context, so the right
    // font must be selected first. The other bars are laid out through their own functions, which
    // are not given the context.
    CFont* pOldFont = pDC->SelectObject(m_pLook->GetCommandBarFont(&m_menuBar));
    DWORD dwMode = LM_HORZ | LM_HORZDOCK | LM_COMMIT;
    const CSize szMenu = m_menuBar.GetControls()->CalcDynamicSize(pDC, kWidth, dwMode, m_menuBar.GetBorders());
    // The bar spans the whole picture however little room its controls need; only the height is
    // taken from the measurement.
    m_menuBar.SetClientSize(CSize(kWidth, szMenu.cy));
    pDC->SelectObject(pOldFont);

    m_ptToolBar = CPoint(0, szMenu.cy);
    m_toolBar.SetClientSize(m_toolBar.CalcDockingLayout(kWidth, LM_HORZ | LM_HORZDOCK | LM_COMMIT, 0));

    // Narrow enough to wrap its third group to a second row.
    m_ptWrappedBar = CPoint(0, m_ptToolBar.y + ClientSize(m_toolBar).cy + kGap);
    m_wrappedBar.SetClientSize(m_wrappedBar.CalcDockingLayout(120, LM_HORZ | LM_HORZDOCK | LM_COMMIT, 0));

    m_ptPopupBar = CPoint(ClientSize(m_wrappedBar).cx + 3 * kGap, m_ptWrappedBar.y);
    m_popupBar.SetClientSize(m_popupBar.CalcDynamicLayout(kHeight, 0));

    m_ptFloatingBar = CPoint(m_ptPopupBar.x + ClientSize(m_popupBar).cx + 3 * kGap, m_ptWrappedBar.y);
    m_floatingBar.SetMRUWidth(200);
    // With -1 as the length and LM_MRUWIDTH, the width comes from the 200 set in the line above.
    m_floatingBar.SetClientSize(m_floatingBar.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH | LM_COMMIT));

    // Hot under the mouse: laying out clears what a bar had selected.
    m_pHotButton->SetSelected(1);
    m_pComboBox->SetSelected(1);
    m_pHotItem->SetSelected(1);
}

CPoint LookReferenceFrame::GetOrigin(const CKTKCommandBar* pBar) const
{
    if (pBar == &m_toolBar)
        return m_ptToolBar;
    if (pBar == &m_wrappedBar)
        return m_ptWrappedBar;
    if (pBar == &m_popupBar)
        return m_ptPopupBar;
    if (pBar == &m_floatingBar)
        return m_ptFloatingBar;
    // The menu bar sits in the top left corner and needs no stored origin. Any other bar not named
    // above gets the same point.
    return CPoint(0, 0);
}

CRect LookReferenceFrame::ToFrame(const CKTKCommandBar* pBar, CRect rc) const
{
    rc.OffsetRect(GetOrigin(pBar));
    return rc;
}

void LookReferenceFrame::DrawBar(CDC* pDC, CKTKCommandBar* pBar)
{
    CRect rcClient;
    pBar->GetClientRect(rcClient);
    // A bar without a size, such as one not laid out yet, has nothing to paint and no bitmap could
    // be made for it.
    if (rcClient.IsRectEmpty())
        return;
    CDC dcBar;
    dcBar.CreateCompatibleDC(pDC);
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(pDC->m_hDC, rcClient.Width(), rcClient.Height(), &pBits);
    // The old bitmap is kept to be selected again at the end, because a bitmap still selected into
    // a device context cannot be deleted.
    HGDIOBJ hOld = ::SelectObject(dcBar.m_hDC, hBitmap);
    // What shows through where a bar leaves its corners undrawn.
    const CPoint pt = GetOrigin(pBar);
    dcBar.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), pDC, pt.x, pt.y, SRCCOPY);
    // The bar paints in its own coordinates from 0, 0; the copy that follows moves the result to
    // its origin.
    pBar->DrawCommandBar(&dcBar, rcClient);
    pDC->BitBlt(pt.x, pt.y, rcClient.Width(), rcClient.Height(), &dcBar, 0, 0, SRCCOPY);
    ::SelectObject(dcBar.m_hDC, hOld);
    ::DeleteObject(hBitmap);
}

void LookReferenceFrame::Draw(CDC* pDC)
{
    Layout(pDC);
    // Must come before the bars, since DrawBar copies this background into each bar's bitmap
    // first.
    pDC->FillSolidRect(0, 0, kWidth, kHeight, m_pLook->GetColor(COLOR_3DFACE));
    for (CKTKCommandBar* pBar : {&m_menuBar, static_cast<CKTKCommandBar*>(&m_toolBar),
                                 static_cast<CKTKCommandBar*>(&m_wrappedBar), static_cast<CKTKCommandBar*>(&m_popupBar),
                                 static_cast<CKTKCommandBar*>(&m_floatingBar)})
        DrawBar(pDC, pBar);
}
