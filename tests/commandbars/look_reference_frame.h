#pragma once
// The same frame drawn in any look, so looks can be compared side by side
// and their tests read the same places: a menu bar; a docked tool bar with
// its gripper, an icon button, a split button, a combo box, an edit with
// spin buttons, a checked button and a disabled one; a narrow tool bar
// that wraps to a second row; an open menu with icons, a check mark, a
// sub-menu arrow, a disabled and a rarely used item; a floating bar with
// its caption and a group separator.

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/commandbars/PopupBar.h"
#include "toolkit/commandbars/ToolBar.h"
#include "toolkit/foundation/ImageManager.h"

class CKTKControlComboBox;
class CKTKControlEdit;

class LookReferenceFrame {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 260;

    // The look gets a reference of the frame's bars.
    explicit LookReferenceFrame(CKTKPaintManager* pLook);
    ~LookReferenceFrame();

    LookReferenceFrame(const LookReferenceFrame&) = delete;
    LookReferenceFrame& operator=(const LookReferenceFrame&) = delete;

    // Switches the frame's collection to another look, as an application
    // does; the look gets a reference of the frame's bars.
    void SetLook(CKTKPaintManager* pLook);

    // Lays the bars out and draws the frame, kWidth by kHeight, at the
    // DC's origin.
    void Draw(CDC* pDC);

    // Where each bar's client area starts in the frame.
    CPoint GetOrigin(const CKTKCommandBar* pBar) const;
    // A rectangle of a bar's client area in frame coordinates.
    CRect ToFrame(const CKTKCommandBar* pBar, CRect rc) const;

    CKTKCommandBar* GetMenuBar() { return &m_menuBar; }
    CKTKToolBar* GetToolBar() { return &m_toolBar; }
    CKTKToolBar* GetWrappedBar() { return &m_wrappedBar; }
    CKTKPopupBar* GetPopupBar() { return &m_popupBar; }
    CKTKToolBar* GetFloatingBar() { return &m_floatingBar; }

    CKTKControlComboBox* GetComboBox() const { return m_pComboBox; }
    CKTKControlEdit* GetEdit() const { return m_pEdit; }
    CKTKControl* GetDisabledButton() const { return m_pDisabledButton; }
    CKTKControl* GetRarelyUsedItem() const { return m_pRarelyUsedItem; }
    CKTKControl* GetCheckedItem() const { return m_pCheckedItem; }
    CKTKControl* GetSubMenuItem() const { return m_pSubMenuItem; }
    // The floating bar's second group, after its separator.
    CKTKControl* GetFloatingGroup() const { return m_pFloatingGroup; }
    // The colour of the icons' outer part; their middle is white.
    static COLORREF GetIconColor();

private:
    void AddIcons();
    void FillMenuBar();
    void FillToolBar();
    void FillWrappedBar();
    void FillPopupBar();
    void FillFloatingBar();
    void Layout(CDC* pDC);
    // The bar drawn on its own bitmap, as its window would, then copied in.
    void DrawBar(CDC* pDC, CKTKCommandBar* pBar);

    CKTKPaintManager* m_pLook;
    CKTKImageManager m_images;
    CKTKCommandBarsCollection m_commandBars;
    CKTKCommandBar m_menuBar{ktkBarTypeMenuBar, &m_commandBars};
    CKTKToolBar m_toolBar{&m_commandBars};
    CKTKToolBar m_wrappedBar{&m_commandBars};
    CKTKPopupBar m_popupBar{&m_commandBars};
    CKTKToolBar m_floatingBar{&m_commandBars};
    CPoint m_ptToolBar;
    CPoint m_ptWrappedBar;
    CPoint m_ptPopupBar;
    CPoint m_ptFloatingBar;
    CKTKControlComboBox* m_pComboBox = nullptr;
    CKTKControlEdit* m_pEdit = nullptr;
    CKTKControl* m_pHotButton = nullptr;
    CKTKControl* m_pHotItem = nullptr;
    CKTKControl* m_pDisabledButton = nullptr;
    CKTKControl* m_pRarelyUsedItem = nullptr;
    CKTKControl* m_pCheckedItem = nullptr;
    CKTKControl* m_pSubMenuItem = nullptr;
    CKTKControl* m_pFloatingGroup = nullptr;
};
