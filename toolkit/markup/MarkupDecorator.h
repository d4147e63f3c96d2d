#pragma once
// Elements around a single child: a decorator (the base of the border), a
// page that its child fills, the border with background, frame, corner
// radii and padding, a canvas that places children by attached offsets, and
// a window container that keeps a real child window of the host over its
// area.

#include "toolkit/markup/MarkupPanel.h"

class CKTKMarkupDecorator : public CKTKMarkupFrameworkElement {
public:
    ~CKTKMarkupDecorator() override;

    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_pChild != nullptr; }
    int GetVisualChildrenCount() const override { return m_pChild ? 1 : 0; }
    CKTKMarkupVisual* GetVisualChild(int nIndex) const override { return nIndex == 0 ? m_pChild : nullptr; }

    CKTKMarkupUIElement* GetChild() const { return m_pChild; }
    // Takes the child's reference.
    void SetChild(CKTKMarkupUIElement* pChild);

protected:
    CKTKMarkupUIElement* m_pChild = nullptr;
};

class CKTKMarkupPage : public CKTKMarkupDecorator {
    DECLARE_MARKUPCLASS(CKTKMarkupPage)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;
};

class CKTKMarkupBorder : public CKTKMarkupDecorator {
    DECLARE_MARKUPCLASS(CKTKMarkupBorder)

public:
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    CKTKMarkupInputElement* InputHitTestOverride(int x, int y) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pBackgroundProperty;
    static CKTKMarkupDependencyProperty* m_pPaddingProperty;
    static CKTKMarkupDependencyProperty* m_pBorderThicknessProperty;
    static CKTKMarkupDependencyProperty* m_pBorderBrushProperty;
    static CKTKMarkupDependencyProperty* m_pCornerRadiusProperty;
};

class CKTKMarkupCanvas : public CKTKMarkupPanel {
    DECLARE_MARKUPCLASS(CKTKMarkupCanvas)

public:
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pTopProperty;
    static CKTKMarkupDependencyProperty* m_pRightProperty;
    static CKTKMarkupDependencyProperty* m_pLeftProperty;
    static CKTKMarkupDependencyProperty* m_pBottomProperty;
};

class CKTKMarkupWindowContainer : public CKTKMarkupFrameworkElement {
    DECLARE_MARKUPCLASS(CKTKMarkupWindowContainer)

public:
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    void OnRenderSkipped(CKTKMarkupDrawingContext* pDC) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;

    // The host's window and the size it asks for; the container never
    // creates or destroys the window.
    void SetWindow(HWND hWnd, int nDesiredWidth, int nDesiredHeight);
    HWND GetWindow() const { return m_hWnd; }

private:
    // TRUE when the element lies outside its ancestors' layout clips or
    // the host's client area, that is, scrolled or clipped out rather than
    // merely outside the area being repainted.
    BOOL IsClippedOut() const;

    HWND m_hWnd = nullptr;
    int m_nDesiredWidth = 0;
    int m_nDesiredHeight = 0;
};
