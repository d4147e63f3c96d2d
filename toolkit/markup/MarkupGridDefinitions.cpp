/*
 * Turns size text into grid lengths, registers the size and limit properties of columns and rows,
 * and reads them back for layout. One base class serves both axes: its getters pick the column or
 * row property by m_bIsColumn and supply a fallback when nothing is set. A changed definition
 * looks up its collection and a changed collection reports for itself, so both paths end in
 * InvalidateMeasure on the owning grid. The static property pointers are null until
 * RegisterProperties has run, so that must come before the getters.
 */
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupGrid.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

// Does nothing unless the collection's logical parent is a grid, so a collection not yet attached
// to one can change without effect.
void InvalidateGridOf(const CKTKMarkupObject* pCollection)
{
    CKTKMarkupObject* pGrid = pCollection ? pCollection->GetLogicalParent() : nullptr;
    if (pGrid && pGrid->IsKindOf(CKTKMarkupGrid::type))
        static_cast<CKTKMarkupGrid*>(pGrid)->InvalidateMeasure();
}

// A definition's sizes changed: its grid lays out again.
void OnDefinitionChanged(CKTKMarkupObject* pObject, CKTKMarkupPropertyChangedEventArgs* /*e*/)
{
    // Markup may set an owner-qualified definition size on any object.
    if (!pObject->IsKindOf(CKTKMarkupDefinitionBase::type))
        return;
    // Two steps up: the definition's parent is the collection, whose parent is the grid. A
    // definition outside a collection passes null, which ends there.
    InvalidateGridOf(pObject->GetLogicalParent());
}

BOOL ReadNumber(const std::wstring& strText, double& dValue)
{
    LPCWSTR lpsz = strText.c_str();
    return CKTKMarkupDouble::ParseDouble(lpsz, dValue, 0, TRUE);
}

// The default is one star, so a definition without a size takes one share of the space left.
CKTKMarkupDependencyProperty* RegisterLength(LPCWSTR lpszName, CKTKMarkupType* pOwner)
{
    return CKTKMarkupDependencyProperty::Register(lpszName, CKTKMarkupGridLength::type, pOwner,
        new CKTKMarkupPropertyMetadata(new CKTKMarkupGridLength(1.0, CKTKMarkupGridLength::unitStar),
                                       &OnDefinitionChanged));
}

// The null default keeps "unset" distinct from a written 0: HasUserMaxSize tests for null, and the
// getters turn it into 0 or INT_MAX.
CKTKMarkupDependencyProperty* RegisterLimit(LPCWSTR lpszName, CKTKMarkupType* pOwner)
{
    return CKTKMarkupDependencyProperty::Register(lpszName, CKTKMarkupInt::type, pOwner,
        new CKTKMarkupPropertyMetadata(nullptr, &OnDefinitionChanged));
}

} // namespace

CKTKMarkupDependencyProperty* CKTKMarkupColumnDefinition::m_pWidthProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupColumnDefinition::m_pMinWidthProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupColumnDefinition::m_pMaxWidthProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupRowDefinition::m_pHeightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupRowDefinition::m_pMinHeightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupRowDefinition::m_pMaxHeightProperty = nullptr;

// Unit and value must both match: Auto is stored with the value 1.0, so only the unit tells it
// from one star.
BOOL CKTKMarkupGridLength::IsEqual(const CKTKMarkupObject* pOther) const
{
    if (!pOther || pOther->GetType() != type)
        return FALSE;
    const auto* p = static_cast<const CKTKMarkupGridLength*>(pOther);
    return p->m_dValue == m_dValue && p->m_unitType == m_unitType;
}

CKTKMarkupObject* CKTKMarkupGridLength::ConvertFrom(CKTKMarkupBuilder* /*pBuilder*/, CKTKMarkupObject* pObject)
{
    if (!pObject || !pObject->IsKindOf(CKTKMarkupString::type))
        return nullptr;
    const auto* pString = static_cast<const CKTKMarkupString*>(pObject);
    std::wstring strText(static_cast<LPCWSTR>(*pString), pString->GetLength());
    if (strText.empty())
        return nullptr;
    // The whole text must be these four letters, in upper or lower case: "auto" matches, while
    // "Auto " with a space goes on to the number parsing.
    if (strText.size() == 4 && ::CompareStringOrdinal(strText.c_str(), 4, L"Auto", 4, TRUE) == CSTR_EQUAL)
        return new CKTKMarkupGridLength(1.0, unitAuto);
    double dValue = 0.0;
    // Trailing spaces are skipped to find the star, and the cut at its position drops both: "2* "
    // has its star at index 1, leaves "2" and gives 2.0 stars. A lone "*" leaves nothing and
    // counts as one star.
    const size_t nLast = strText.find_last_not_of(L' ');
    if (nLast != std::wstring::npos && strText[nLast] == L'*') {
        strText.resize(nLast);
        if (strText.empty())
            return new CKTKMarkupGridLength(1.0, unitStar);
        // A share below nothing, or too large to add up, is no share.
        if (!ReadNumber(strText, dValue) || !(dValue >= 0.0) || !std::isfinite(dValue))
            return nullptr;
        return new CKTKMarkupGridLength(dValue, unitStar);
    }
    if (!ReadNumber(strText, dValue))
        return nullptr;
    // Clamped as every other markup length is.
    return new CKTKMarkupGridLength(std::clamp(dValue, double(-kMarkupMaxLength), double(kMarkupMaxLength)), unitPixel);
}

void CKTKMarkupDefinitionCollection::OnChanged()
{
    InvalidateGridOf(this);
}

const CKTKMarkupGridLength* CKTKMarkupDefinitionBase::GetUserSize() const
{
    // Static, so the returned address stays valid after the call. It is used when the property
    // holds null or an object of another type.
    static const CKTKMarkupGridLength oneStar(1.0, CKTKMarkupGridLength::unitStar);
    const CKTKMarkupObject* pValue = GetValue(m_bIsColumn ? CKTKMarkupColumnDefinition::m_pWidthProperty
                                                          : CKTKMarkupRowDefinition::m_pHeightProperty);
    return pValue && pValue->IsKindOf(CKTKMarkupGridLength::type) ? static_cast<const CKTKMarkupGridLength*>(pValue)
                                                                   : &oneStar;
}

int CKTKMarkupDefinitionBase::GetUserMinSize() const
{
    const CKTKMarkupObject* pValue = GetValue(m_bIsColumn ? CKTKMarkupColumnDefinition::m_pMinWidthProperty
                                                          : CKTKMarkupRowDefinition::m_pMinHeightProperty);
    return pValue ? int(*static_cast<const CKTKMarkupInt*>(pValue)) : 0;
}

BOOL CKTKMarkupDefinitionBase::HasUserMaxSize() const
{
    return GetValue(m_bIsColumn ? CKTKMarkupColumnDefinition::m_pMaxWidthProperty
                                : CKTKMarkupRowDefinition::m_pMaxHeightProperty) != nullptr;
}

int CKTKMarkupDefinitionBase::GetUserMaxSize() const
{
    const CKTKMarkupObject* pValue = GetValue(m_bIsColumn ? CKTKMarkupColumnDefinition::m_pMaxWidthProperty
                                                          : CKTKMarkupRowDefinition::m_pMaxHeightProperty);
    return pValue ? int(*static_cast<const CKTKMarkupInt*>(pValue)) : INT_MAX;
}

// Clamping comes first because converting a double outside the range of int is undefined. With a
// minimum of 10, a size of 24.9 raises it to 24; a later 8.0 leaves it at 24.
void CKTKMarkupDefinitionBase::UpdateMinSize(double dSize)
{
    const double dClamped = std::clamp(dSize, double(INT_MIN), double(INT_MAX));
    m_nMinSize = std::max(m_nMinSize, static_cast<int>(dClamped));
}

void CKTKMarkupColumnDefinition::RegisterProperties()
{
    m_pWidthProperty = RegisterLength(L"Width", type);
    m_pMinWidthProperty = RegisterLimit(L"MinWidth", type);
    m_pMaxWidthProperty = RegisterLimit(L"MaxWidth", type);
}

void CKTKMarkupRowDefinition::RegisterProperties()
{
    m_pHeightProperty = RegisterLength(L"Height", type);
    m_pMinHeightProperty = RegisterLimit(L"MinHeight", type);
    m_pMaxHeightProperty = RegisterLimit(L"MaxHeight", type);
}
