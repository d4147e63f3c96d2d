#pragma once
// The image element: one picture from a file ("file://"), a resource of
// the program ("res://name", "res://#id") or the context's image manager
// (a numeric id), sized from the picture and its stretch mode.

#include "toolkit/markup/MarkupVisual.h"

class CKTKImageManager;
class CKTKImageManagerIcon;

class CKTKMarkupImage : public CKTKMarkupFrameworkElement {
    DECLARE_MARKUPCLASS(CKTKMarkupImage)

public:
    ~CKTKMarkupImage() override;

    void OnRender(CKTKMarkupDrawingContext* pDC) override;
    SIZE MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight) override;
    SIZE ArrangeOverride(int nFinalWidth, int nFinalHeight) override;

    // The picture held since the last measure, or null.
    CKTKImageManagerIcon* GetIcon() const { return m_pIcon; }

    static void RegisterProperties();
    static CKTKMarkupDependencyProperty* m_pSourceProperty;
    static CKTKMarkupDependencyProperty* m_pStretchProperty;

private:
    void Release();
    void Load(int nWidth);
    SIZE ComputeSize(int nAvailableWidth, int nAvailableHeight) const;

    CKTKImageManager* m_pImageManager = nullptr;
    CKTKImageManagerIcon* m_pIcon = nullptr;
};
