#pragma once
// A look for the tests: every slot a look must supply draws or answers a
// flat literal colour, so pixels tell which slot ran.

#include "toolkit/commandbars/PaintManager.h"

class TestLook : public CKTKPaintManager {
public:
    static constexpr COLORREF kRectangle = RGB(10, 200, 30);
    static constexpr COLORREF kRectangleText = RGB(40, 50, 220);
    static constexpr COLORREF kImage = RGB(250, 120, 0);

    // Cleared by the destructor's run, so tests see when the last reference
    // went.
    explicit TestLook(bool* pDestroyed = nullptr)
        : m_pDestroyed(pDestroyed)
    {
    }
    ~TestLook() override;

    void DrawSplitButtonFrame(CDC* pDC, CKTKControl* pControl, CRect rc) override;
    CSize DrawListBoxControl(CDC* pDC, CKTKControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                             CKTKCommandBarsCollection* pCommandBars) override;
    void FillCommandBarEntry(CDC* pDC, CKTKCommandBar* pBar) override;
    COLORREF GetRectangleTextColor(const KTKControlDrawState& state) override;
    void DrawRectangle(CDC* pDC, CRect rc, const KTKControlDrawState& state) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CKTKCommandBar* pBar, CKTKControl* pControl, BOOL bDraw) override;
    void AdjustExcludeRect(CRect& rc, CKTKControl* pControl, BOOL bVertical) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw) override;
    int DrawResizeGripper(CDC* pDC, CRect rc, int nKind) override;
    void DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                   BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage) override;
    // Dialog bars get a caption row of this width and height as their
    // gripper, in every position.
    static constexpr int kDialogCaptionWidth = 6;
    static constexpr int kDialogCaptionHeight = 20;
    CSize DrawCommandBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    CSize DrawDialogBarGripper(CDC* pDC, CKTKCommandBar* pBar, BOOL bDraw) override;
    int GetBaseTheme() override { return 0; }
    // Counts the arrows and draws them as the base does.
    void DrawExpandArrow(CDC* pDC, CKTKControl* pControl, int x, int y, BOOL bSelected, BOOL bPopuped,
                         BOOL bEnabled, BOOL bVertical) override;

    // The label as the base draws it; spin halves and buddy button of an
    // edit in flat colours by their part's state (pressed before hot).
    static constexpr COLORREF kSpin = RGB(200, 200, 200);
    static constexpr COLORREF kSpinHot = RGB(255, 200, 0);
    static constexpr COLORREF kSpinPressed = RGB(200, 0, 120);
    CSize DrawControlEdit(CDC* pDC, CKTKControlEdit* pEdit, BOOL bDraw) override;
    // The label as the base draws it; a combo box's drop-down button in the
    // same colours: hot under the pointer, pressed while the list is open.
    CSize DrawControlComboBox(CDC* pDC, CKTKControlComboBox* pComboBox, BOOL bDraw) override;

    // What the drawing slots saw.
    int m_nArrows = 0;
    int m_nImages = 0;
    BOOL m_bImageDrawnWithAlpha = FALSE;

private:
    bool* m_pDestroyed;
};
