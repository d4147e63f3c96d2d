/*
 * Converts text to points and keeps a rotation angle in a property chain: the render transform
 * holds a rotate transform, which holds the angle. Both property pointers are null until
 * RegisterProperties has run for their class.
 */
#include "toolkit/markup/MarkupPoint.h"

#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

CKTKMarkupDependencyProperty* CKTKMarkupRotateTransform::m_pAngleProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupRenderTransform::m_pRotateTransformProperty = nullptr;

CKTKMarkupObject* CKTKMarkupPoint::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type))
        return nullptr;
    LPCWSTR lpszText = *static_cast<CKTKMarkupString*>(pObject);
    double dx = 0.0;
    double dy = 0.0;
    // Both calls work on the same lpszText, so x must be read before y; the || keeps that order
    // and leaves y unread when x fails. A null result tells the caller that the text is no point.
    if (!CKTKMarkupDouble::ParseDouble(lpszText, dx, L',') || !CKTKMarkupDouble::ParseDouble(lpszText, dy, 0, TRUE))
        return nullptr;
    return new CKTKMarkupPoint(dx, dy);
}

int CKTKMarkupRotateTransform::GetAngle() const
{
    const CKTKMarkupObject* pAngle = GetValue(m_pAngleProperty);
    return pAngle ? static_cast<int>(*static_cast<const CKTKMarkupInt*>(pAngle)) : 0;
}

void CKTKMarkupRotateTransform::RegisterProperties()
{
    m_pAngleProperty = CKTKMarkupDependencyProperty::Register(L"Angle", CKTKMarkupInt::type, type);
}

void CKTKMarkupRenderTransform::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    // Only a rotate transform is taken as content here; null and other kinds go to the base class.
    if (pContent && pContent->IsKindOf(CKTKMarkupRotateTransform::type))
        SetValue(m_pRotateTransformProperty, pContent);
    else
        CKTKMarkupObject::SetContentObject(pBuilder, pContent);
}

CKTKMarkupRotateTransform* CKTKMarkupRenderTransform::GetRotateTransform() const
{
    return static_cast<CKTKMarkupRotateTransform*>(GetValue(m_pRotateTransformProperty));
}

void CKTKMarkupRenderTransform::RegisterProperties()
{
    m_pRotateTransformProperty =
        CKTKMarkupDependencyProperty::Register(L"RotateTransform", CKTKMarkupRotateTransform::type, type);
}
