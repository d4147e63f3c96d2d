/*
 * Turns colour text into a solid colour brush and gives back its plain RGB colour. The colour
 * lives as a property value under the shared m_pColorProperty, which is null until
 * RegisterProperties has run, so registration has to come before the first brush is built with a
 * colour or asked for one.
 */
#include "toolkit/markup/MarkupBrush.h"

#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

CKTKMarkupDependencyProperty* CKTKMarkupSolidColorBrush::m_pColorProperty = nullptr;

CKTKMarkupObject* CKTKMarkupBrush::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    COLORREF clr = 0;
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type) ||
        !CKTKMarkupColor::ConvertFromString(*static_cast<CKTKMarkupString*>(pObject), clr))
        return nullptr;
    // The top byte of the parsed colour is the alpha: 0x80FF0000 gives alpha 0x80.
    return new CKTKMarkupSolidColorBrush(static_cast<BYTE>(clr >> 24), clr);
}

CKTKMarkupSolidColorBrush::CKTKMarkupSolidColorBrush(COLORREF clr) : CKTKMarkupSolidColorBrush(0xFF, clr)
{
}

CKTKMarkupSolidColorBrush::CKTKMarkupSolidColorBrush(BYTE bAlpha, COLORREF clr)
{
    SetValue(m_pColorProperty, new CKTKMarkupColor(bAlpha, clr));
}

void CKTKMarkupSolidColorBrush::RegisterProperties()
{
    m_pColorProperty = CKTKMarkupDependencyProperty::Register(L"Color", CKTKMarkupColor::type, type);
}

COLORREF CKTKMarkupSolidColorBrush::GetBrushColor() const
{
    const CKTKMarkupObject* pColor = GetValue(m_pColorProperty);
    return pColor ? static_cast<COLORREF>(*static_cast<const CKTKMarkupColor*>(pColor)) & 0xFFFFFF : 0;
}

BOOL CKTKMarkupSolidColorBrush::IsEqual(const CKTKMarkupObject* pOther) const
{
    // The type must match exactly, which makes the downcast valid.
    return pOther && pOther->GetType() == type &&
           static_cast<const CKTKMarkupSolidColorBrush*>(pOther)->GetBrushColor() == GetBrushColor();
}
