#pragma once
// Clickable content controls. A button base tracks a left-button press
// with the mouse captured and raises "Click" when the button is released
// over it; it looks released while the pointer is outside. Toggle buttons
// cycle "IsChecked" on each click (checked, unchecked and, when three-state,
// indeterminate); a radio button only checks itself and unchecks the radio
// buttons beside it in its visual parent. They draw with the "BUTTON"
// visual style when a theme is active, else with classic edges and frame
// controls.

#include "toolkit/markup/MarkupPanel.h"

#include <memory>

class CKTKMarkupRoutedEvent;
class CKTKMarkupRoutedEventArgs;
class CKTKWinThemeWrapper;

class CKTKMarkupButtonBase : public CKTKMarkupContentControl {
    DECLARE_MARKUPCLASS(CKTKMarkupButtonBase)

public:
    CKTKMarkupButtonBase();
    ~CKTKMarkupButtonBase() override;

    void OnMouseLeave(CKTKMarkupMouseEventArgs* pArgs) override;
    void OnMouseEnter(CKTKMarkupMouseEventArgs* pArgs) override;
    void OnMouseLeftButtonUp(CKTKMarkupMouseButtonEventArgs* pArgs) override;
    void OnMouseLeftButtonDown(CKTKMarkupMouseButtonEventArgs* pArgs) override;
    void OnLostMouseCapture(CKTKMarkupMouseEventArgs* pArgs) override;
    virtual void OnClick();

    BOOL IsPressed() const;
    BOOL IsEnabled() const;

    // A disabled button's content reads the grey text colour as its
    // "Foreground", so that its text looks disabled.
    CKTKMarkupObject* GetLocalValue(const CKTKMarkupDependencyProperty* pProperty) const override;
    void OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                           CKTKMarkupObject* pNewValue) override;

    static void RegisterProperties();
    static CKTKMarkupRoutedEvent* m_pClickEvent;
    static CKTKMarkupDependencyProperty* m_pIsPressedProperty;

protected:
    // The visual style has "BUTTON" open and drawable.
    BOOL IsThemed() const;

    BOOL m_bPushed = FALSE;
    BOOL m_bMouseOver = FALSE;
    std::unique_ptr<CKTKWinThemeWrapper> m_pThemeButton;
    // Made when first read while disabled.
    mutable CKTKMarkupPtr<CKTKMarkupObject> m_disabledForeground;

private:
    void SetPressed(CKTKMarkupMouseEventArgs* pArgs, BOOL bPressed);
    // The pointer of the event lies within the button's render area.
    BOOL IsPointerOver(CKTKMarkupMouseEventArgs* pArgs);
};

class CKTKMarkupButton : public CKTKMarkupButtonBase {
    DECLARE_MARKUPCLASS(CKTKMarkupButton)

public:
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CKTKMarkupDrawingContext* pDC) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;
};

class CKTKMarkupToggleButton : public CKTKMarkupButtonBase {
    DECLARE_MARKUPCLASS(CKTKMarkupToggleButton)

public:
    enum CheckState { checkFalse = 0, checkTrue = 1, checkIndeterminate = 2 };

    void OnClick() override;
    virtual void OnToggle();
    virtual void OnChecked(CKTKMarkupRoutedEventArgs* pArgs);
    virtual void OnUnchecked(CKTKMarkupRoutedEventArgs* pArgs);
    virtual void OnIndeterminate(CKTKMarkupRoutedEventArgs* pArgs);

    // "IsChecked"; unset reads as unchecked.
    int GetChecked() const;
    void SetChecked(int nState);

    static void RegisterProperties();
    static CKTKMarkupRoutedEvent* m_pCheckedEvent;
    static CKTKMarkupRoutedEvent* m_pUncheckedEvent;
    static CKTKMarkupRoutedEvent* m_pIndeterminateEvent;
    static CKTKMarkupDependencyProperty* m_pIsCheckedProperty;
    static CKTKMarkupDependencyProperty* m_pIsThreeStateProperty;

protected:
    // Check boxes and radio buttons: a 13-pixel glyph on the left and the
    // content 16 pixels in.
    SIZE MeasureBesideGlyph(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight,
                            BOOL bGlyphHeightWithoutContent);
    void ArrangeBesideGlyph(int nFinalWidth, int nFinalHeight);
    void RenderGlyphFocusVisual(CKTKMarkupDrawingContext* pDC);
    // The glyph's state offset: 4 disabled, 3 pressed, 2 hot, 1 normal.
    int GetGlyphState() const;
    // The 13-pixel glyph box, centred vertically.
    RECT GetGlyphRect() const;

private:
    static void OnIsCheckedChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* e);
};

class CKTKMarkupCheckBox : public CKTKMarkupToggleButton {
    DECLARE_MARKUPCLASS(CKTKMarkupCheckBox)

public:
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CKTKMarkupDrawingContext* pDC) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;
};

class CKTKMarkupRadioButton : public CKTKMarkupToggleButton {
    DECLARE_MARKUPCLASS(CKTKMarkupRadioButton)

public:
    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    void OnRenderFocusVisual(CKTKMarkupDrawingContext* pDC) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;
    void OnToggle() override;
    void OnChecked(CKTKMarkupRoutedEventArgs* pArgs) override;
};
