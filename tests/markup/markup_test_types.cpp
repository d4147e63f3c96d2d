/*
 * Gives the tests markup elements of their own and a delegate that records its calls. The panel
 * logs property changes, the text and bold elements hold strings, and the box places children at
 * fixed offsets while counting its layout and render passes. Content takes the same path in each
 * element: SetContentObject stores the kinds it knows in a CChildren list, which links child to
 * parent, and hands the rest to the base class. The property pointers stay null until the
 * RegisterProperties functions have run, so nothing may use them earlier.
 */
#include "markup_test_types.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>

namespace markup_test {

int g_nLiveObjects = 0;

CKTKMarkupDependencyProperty* CTestPanel::m_pBackgroundProperty = nullptr;
CKTKMarkupDependencyProperty* CTestPanel::m_pTitleProperty = nullptr;
CKTKMarkupDependencyProperty* CTestPanel::m_pCountProperty = nullptr;
CKTKMarkupDependencyProperty* CTestPanel::m_pInheritedProperty = nullptr;

CChildren::~CChildren()
{
    // The parent link is cleared before the release, because a child that someone else still holds
    // would otherwise point to a destroyed parent.
    for (CKTKMarkupObject* pChild : m_children) {
        pChild->SetLogicalParent(nullptr);
        pChild->Release();
    }
}

// Takes over the caller's reference: none is added here, and the destructor releases one for each
// entry.
void CChildren::Add(CKTKMarkupObject* pOwner, CKTKMarkupObject* pChild)
{
    pChild->SetLogicalParent(pOwner);
    m_children.push_back(pChild);
}

void CTestPanel::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (!pContent || !pContent->IsKindOf(CKTKMarkupUIElement::type))
        return CKTKMarkupObject::SetContentObject(pBuilder, pContent);
    m_children.Add(this, pContent);
}

void CTestPanel::OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                                   CKTKMarkupObject* pNewValue)
{
    // Logged before the base class reacts, so any change it sets off in turn would come later in
    // the list.
    m_changes.push_back({pProperty->GetName(), pOldValue, pNewValue});
    CKTKMarkupFrameworkElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}

void CTestPanel::RegisterProperties()
{
    m_pBackgroundProperty = CKTKMarkupDependencyProperty::Register(L"Background", CKTKMarkupBrush::type, type);
    m_pTitleProperty = CKTKMarkupDependencyProperty::Register(L"Title", CKTKMarkupString::type, type);
    m_pCountProperty = CKTKMarkupDependencyProperty::Register(L"Count", CKTKMarkupInt::type, type);
    // The only panel property with the inherit flag; the other three are registered without
    // metadata.
    m_pInheritedProperty = CKTKMarkupDependencyProperty::Register(L"Inherited", CKTKMarkupString::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, CKTKMarkupPropertyMetadata::flagInherits));
}

void CTestText::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    if (!pContent || !(pContent->IsKindOf(CKTKMarkupString::type) || pContent->IsKindOf(CTestBold::type)))
        return CKTKMarkupObject::SetContentObject(pBuilder, pContent);
    m_content.Add(this, pContent);
}

void CTestBold::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    // Narrower than CTestText, which also accepts bold: a bold element cannot be nested in
    // another.
    if (!pContent || !pContent->IsKindOf(CKTKMarkupString::type))
        return CKTKMarkupObject::SetContentObject(pBuilder, pContent);
    m_content.Add(this, pContent);
}

CKTKMarkupDependencyProperty* CTestBox::m_pFillProperty = nullptr;
CKTKMarkupDependencyProperty* CTestBox::m_pForegroundProperty = nullptr;
CKTKMarkupDependencyProperty* CTestBox::m_pLeftProperty = nullptr;
CKTKMarkupDependencyProperty* CTestBox::m_pTopProperty = nullptr;
CKTKMarkupDependencyProperty* CTestBox::m_pBoxWidthProperty = nullptr;
CKTKMarkupDependencyProperty* CTestBox::m_pBoxHeightProperty = nullptr;
CKTKMarkupRoutedEvent* CTestBox::m_pTestClickEvent = nullptr;

void CTestBox::RegisterProperties()
{
    // Left and Top need this flag as much as the two sizes do, since a parent box adds a child's
    // offset to its extent in MeasureCore. Fill changes only the drawing and has the render flag
    // instead.
    const DWORD dwMeasure = CKTKMarkupPropertyMetadata::flagAffectsMeasure;
    m_pFillProperty = CKTKMarkupDependencyProperty::Register(L"Fill", CKTKMarkupBrush::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, CKTKMarkupPropertyMetadata::flagAffectsRender));
    m_pForegroundProperty = CKTKMarkupDependencyProperty::Register(L"Foreground", CKTKMarkupBrush::type, type);
    m_pLeftProperty = CKTKMarkupDependencyProperty::Register(L"Left", CKTKMarkupInt::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, dwMeasure));
    m_pTopProperty = CKTKMarkupDependencyProperty::Register(L"Top", CKTKMarkupInt::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, dwMeasure));
    m_pBoxWidthProperty = CKTKMarkupDependencyProperty::Register(L"BoxWidth", CKTKMarkupInt::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, dwMeasure));
    m_pBoxHeightProperty = CKTKMarkupDependencyProperty::Register(L"BoxHeight", CKTKMarkupInt::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, dwMeasure));
    m_pTestClickEvent =
        CKTKMarkupRoutedEvent::RegisterRoutedEvent(L"TestClick", CKTKMarkupRoutedEvent::routingBubble, type);
}

void CTestBox::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    // Letting in UI elements only is what makes the unchecked casts in MeasureCore and ArrangeCore
    // valid.
    if (!pContent || !pContent->IsKindOf(CKTKMarkupUIElement::type))
        return CKTKMarkupObject::SetContentObject(pBuilder, pContent);
    m_children.Add(this, pContent);
}

int CTestBox::GetInt(CKTKMarkupDependencyProperty* pProperty, int nDefault) const
{
    // A null value means the property is unset and selects the default. The cast is unchecked, so
    // only integer properties may be passed.
    const CKTKMarkupObject* pValue = GetValue(pProperty);
    return pValue ? int(*static_cast<const CKTKMarkupInt*>(pValue)) : nDefault;
}

POINT CTestBox::PositionOf(const CKTKMarkupUIElement* pChild)
{
    // Left and Top belong to boxes, so a child of another kind sits at the origin.
    if (!pChild->IsKindOf(type))
        return {0, 0};
    const auto* pBox = static_cast<const CTestBox*>(pChild);
    return {pBox->GetInt(m_pLeftProperty, 0), pBox->GetInt(m_pTopProperty, 0)};
}

SIZE CTestBox::MeasureCore(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int nAvailableHeight)
{
    ++m_nMeasureCount;
    m_szLastAvailable = {nAvailableWidth, nAvailableHeight};
    SIZE size{0, 0};
    for (int i = 0; i < m_children.GetCount(); ++i) {
        auto* pChild = static_cast<CKTKMarkupUIElement*>(m_children.GetAt(i));
        // The largest int stands for no limit: children are measured at their natural size
        // whatever this box was offered.
        pChild->Measure(pDC, 2147483647, 2147483647);
        const POINT pt = PositionOf(pChild);
        // The size is the farthest edge, not a sum. Children at Left 10 with width 30 and at Left
        // 25 with width 20 reach 40 and 45, so cx becomes 45.
        size.cx = std::max<LONG>(size.cx, pt.x + pChild->GetDesiredSize().cx);
        size.cy = std::max<LONG>(size.cy, pt.y + pChild->GetDesiredSize().cy);
    }
    // An explicit BoxWidth or BoxHeight replaces the measured extent, each on its own axis. With
    // BoxWidth 20 the result is 20 even if the children reach 45.
    return {GetInt(m_pBoxWidthProperty, size.cx), GetInt(m_pBoxHeightProperty, size.cy)};
}

void CTestBox::ArrangeCore(const RECT& rcFinal)
{
    ++m_nArrangeCount;
    CKTKMarkupFrameworkElement::ArrangeCore(rcFinal);
    // The box's own position is kept here, so the child rectangles below are relative to the box
    // and do not add rcFinal.
    m_ptVisualOffset = {rcFinal.left, rcFinal.top};
    for (int i = 0; i < m_children.GetCount(); ++i) {
        auto* pChild = static_cast<CKTKMarkupUIElement*>(m_children.GetAt(i));
        const POINT pt = PositionOf(pChild);
        // This size comes from the last Measure, so measuring has to happen before arranging. A
        // child at (10, 5) that wants 30 by 20 gets {10, 5, 40, 25}.
        const SIZE size = pChild->GetDesiredSize();
        pChild->Arrange({pt.x, pt.y, pt.x + size.cx, pt.y + size.cy});
    }
}

void CTestBox::OnRender(CKTKMarkupDrawingContext* pDC)
{
    ++m_nRenderCount;
    // Without a Fill nothing is drawn, but the pass has already been counted.
    if (auto* pFill = static_cast<CKTKMarkupBrush*>(GetValue(m_pFillProperty)))
        pDC->FillRectangle({0, 0, m_szRenderSize.cx, m_szRenderSize.cy}, pFill);
}

void CTestBox::OnRenderSkipped(CKTKMarkupDrawingContext* pDC)
{
    ++m_nSkippedCount;
    CKTKMarkupFrameworkElement::OnRenderSkipped(pDC);
}

void CTestBox::OnMouseWheel(CKTKMarkupMouseWheelEventArgs* pArgs)
{
    // Deltas add up, so equal turns in opposite directions cancel out.
    m_nWheelDelta += pArgs->m_nDelta;
    // Assigned either way, so a false setting also clears an earlier mark, whereas CTestDelegate
    // only ever sets it.
    pArgs->m_bHandled = m_bHandleWheel;
}

void CTestDelegate::Execute(CKTKMarkupObject* pSender, CKTKMarkupRoutedEventArgs* pArgs)
{
    // The call is logged whether or not it is then marked handled. The list is not checked for
    // null and must outlive the delegate.
    m_pCalls->push_back({pSender, pArgs->m_pEvent});
    if (m_bHandle)
        pArgs->m_bHandled = TRUE;
}

LPCWSTR TextOf(const CKTKMarkupObject* pObject)
{
    // Null and non-string objects both give null, so a string comparison in a test fails cleanly
    // instead of reading through a wrong cast.
    return pObject && pObject->IsKindOf(CKTKMarkupString::type)
               ? static_cast<LPCWSTR>(*static_cast<const CKTKMarkupString*>(pObject))
               : nullptr;
}

// Ties each markup name to its class, base and registration function. The text and bold types add
// no properties, so they pass the empty one.
IMPLEMENT_MARKUPCLASS(L"TestPanel", CTestPanel, CKTKMarkupFrameworkElement, &CTestPanel::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"TestText", CTestText, CKTKMarkupFrameworkElement, &KTKRegisterNoMarkupProperties)
IMPLEMENT_MARKUPCLASS(L"TestBox", CTestBox, CKTKMarkupFrameworkElement, &CTestBox::RegisterProperties)
IMPLEMENT_MARKUPCLASS(L"TestBold", CTestBold, CKTKMarkupFrameworkContentElement, &KTKRegisterNoMarkupProperties)

} // namespace markup_test
