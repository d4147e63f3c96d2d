/*
 * Lays out, fills and paints the elements that hold children. Content from the builder arrives in
 * SetContentObject: a content control stores it as its single "Content" value, and a panel passes
 * it to its collection. Both then offer their children through GetVisualChildrenCount and
 * GetVisualChild, which the control's measure and arrange steps use to reach the first child.
 * Changes to a panel's collection travel back through its logical parent to invalidate the layout.
 */
#include "toolkit/markup/MarkupPanel.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDecorator.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupInline.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

CKTKMarkupDependencyProperty* CKTKMarkupControl::m_pPaddingProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupControl::m_pBackgroundProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupControl::m_pForegroundProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupContentControl::m_pContentProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupPanel::m_pBackgroundProperty = nullptr;

// Each owner's type must register first, because its static property pointer is null until then
// and AddOwner is called through it.
void CKTKMarkupControl::RegisterProperties()
{
    // One record and one value with the border's "Padding" and the panel's
    // "Background", so either name reaches a control.
    CKTKMarkupBorder::type->EnsurePropertiesRegistered();
    m_pPaddingProperty = CKTKMarkupBorder::m_pPaddingProperty->AddOwner(type);
    CKTKMarkupPanel::type->EnsurePropertiesRegistered();
    m_pBackgroundProperty = CKTKMarkupPanel::m_pBackgroundProperty->AddOwner(type);
    // Text inside a control takes the control's "Foreground".
    CKTKMarkupTextElement::type->EnsurePropertiesRegistered();
    m_pForegroundProperty = CKTKMarkupTextElement::m_pForegroundProperty->AddOwner(type);
}

// Asks for as much room as the first visual child wants, or none when there is no child or it is
// not a UI element. Further children are not measured.
SIZE CKTKMarkupControl::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    CKTKMarkupVisual* pChild = GetVisualChildrenCount() > 0 ? GetVisualChild(0) : nullptr;
    if (!pChild || !pChild->IsKindOf(CKTKMarkupUIElement::type))
        return {0, 0};
    CKTKMarkupUIElement* pElement = static_cast<CKTKMarkupUIElement*>(pChild);
    pElement->Measure(pDC, nAvailableWidth, nAvailableHeight);
    return pElement->GetDesiredSize();
}

// Gives the first child the whole area, starting at 0,0, and reports that area as used even when
// there is no child.
SIZE CKTKMarkupControl::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    CKTKMarkupVisual* pChild = GetVisualChildrenCount() > 0 ? GetVisualChild(0) : nullptr;
    if (pChild && pChild->IsKindOf(CKTKMarkupUIElement::type))
        static_cast<CKTKMarkupUIElement*>(pChild)->Arrange({0, 0, nFinalWidth, nFinalHeight});
    return {nFinalWidth, nFinalHeight};
}

void CKTKMarkupContentControl::RegisterProperties()
{
    // Content must be a UI element, so a string set as a property value needs ConvertContent to
    // make an element of it. A new value can change the size, hence the measure flag.
    m_pContentProperty = CKTKMarkupDependencyProperty::Register(L"Content", CKTKMarkupUIElement::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, &CKTKMarkupBuilder::ConvertContent,
                                       CKTKMarkupPropertyMetadata::flagAffectsMeasure));
}

void CKTKMarkupContentControl::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    LPCWSTR lpszClass = GetType()->GetClassName();
    // Tested before anything is converted or stored, since SetValue would silently replace the
    // first child.
    if (HasContentObject()) {
        pBuilder->ThrowBuilderException(L"'%ls' already has a child and cannot add '%ls'. '%ls' can accept only one child.",
                                        lpszClass, pContent->GetType()->GetClassName(), lpszClass);
    }
    if (pContent->IsKindOf(CKTKMarkupString::type)) {
        CKTKMarkupPtr<CKTKMarkupObject> text(CKTKMarkupBuilder::ConvertContent(pBuilder, pContent));
        if (text) {
            // SetValue takes over the new text element. The source string was handed to this
            // method too and is not stored, so it is released here. If the conversion gives null,
            // the string falls through to the type check and is refused with an error, still owned
            // by the caller.
            SetValue(m_pContentProperty, text.Detach());
            pContent->Release();
            return;
        }
    }
    // SetValue would drop an object of another type without a word; this check turns that into an
    // error the markup's writer can see.
    if (!pContent->IsKindOf(CKTKMarkupUIElement::type)) {
        pBuilder->ThrowBuilderException(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CKTKMarkupUIElement'",
            pContent->GetType()->GetClassName(), lpszClass);
    }
    SetValue(m_pContentProperty, pContent);
}

BOOL CKTKMarkupContentControl::HasContentObject() const
{
    return GetValue(m_pContentProperty) != nullptr;
}

int CKTKMarkupContentControl::GetVisualChildrenCount() const
{
    return HasContentObject() ? 1 : 0;
}

CKTKMarkupVisual* CKTKMarkupContentControl::GetVisualChild(int nIndex) const
{
    // The unchecked cast holds because SetValue stores only values of the property's type,
    // CKTKMarkupUIElement.
    return nIndex == 0 ? static_cast<CKTKMarkupVisual*>(GetValue(m_pContentProperty)) : nullptr;
}

CKTKMarkupUIElementCollection::CKTKMarkupUIElementCollection()
{
    // GetChild casts the items to this type without a check of its own.
    m_pElementType = CKTKMarkupUIElement::type;
}

void CKTKMarkupUIElementCollection::OnChanged()
{
    // The parent is null before the panel has set it and after the panel has let go, and a change
    // then has no layout to invalidate.
    if (m_pLogicalParent && m_pLogicalParent->IsKindOf(CKTKMarkupUIElement::type))
        static_cast<CKTKMarkupUIElement*>(m_pLogicalParent)->InvalidateMeasure();
}

void CKTKMarkupPanel::RegisterProperties()
{
    // The default is null, so a panel without a background of its own paints nothing and is not
    // hit. A change of brush affects painting, not size.
    m_pBackgroundProperty = CKTKMarkupDependencyProperty::Register(L"Background", CKTKMarkupBrush::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, CKTKMarkupPropertyMetadata::flagAffectsRender));
}

CKTKMarkupPanel::CKTKMarkupPanel() : m_pChildren(new CKTKMarkupUIElementCollection)
{
    // The link back to the panel holds no reference, so panel and collection do not keep each
    // other alive.
    m_pChildren->SetLogicalParent(this);
}

CKTKMarkupPanel::~CKTKMarkupPanel()
{
    // Someone else may hold a reference to the collection; clearing the parent first keeps a later
    // OnChanged from reaching a destroyed panel.
    m_pChildren->SetLogicalParent(nullptr);
    m_pChildren->Release();
}

void CKTKMarkupPanel::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    m_pChildren->SetContentObject(pBuilder, pContent);
}

BOOL CKTKMarkupPanel::HasContentObject() const
{
    return m_pChildren->HasContentObject();
}

int CKTKMarkupPanel::GetVisualChildrenCount() const
{
    return m_pChildren->GetCount();
}

CKTKMarkupVisual* CKTKMarkupPanel::GetVisualChild(int nIndex) const
{
    return GetChild(nIndex);
}

CKTKMarkupUIElement* CKTKMarkupPanel::GetChild(int nIndex) const
{
    // The bounds are checked here, so GetVisualChild can pass its index on as it is.
    if (nIndex < 0 || nIndex >= m_pChildren->GetCount())
        return nullptr;
    return static_cast<CKTKMarkupUIElement*>(m_pChildren->GetItem(nIndex));
}

void CKTKMarkupPanel::OnRender(CKTKMarkupDrawingContext* pDC)
{
    CKTKMarkupObject* pBackground = GetValue(m_pBackgroundProperty);
    // The rectangle is in the panel's own coordinates, and a panel with no width or no height
    // skips the fill.
    if (pBackground && m_szRenderSize.cx > 0 && m_szRenderSize.cy > 0)
        pDC->FillRectangle({0, 0, m_szRenderSize.cx, m_szRenderSize.cy}, static_cast<CKTKMarkupBrush*>(pBackground));
}

CKTKMarkupInputElement* CKTKMarkupPanel::InputHitTestOverride(int /*x*/, int /*y*/)
{
    // Only the presence of a brush counts, not its colour, so a panel with a fully transparent
    // brush is still hit. The point is ignored here.
    return GetValue(m_pBackgroundProperty) ? this : nullptr;
}
