/*
 * Builds the tree of text inlines and walks it in reading order. A span owns a collection and is
 * its logical parent; through that link the collection finds the markup context when content is
 * added, and GetNextInline climbs out of a finished span. Content enters through SetContentObject,
 * which wraps strings and UI elements so that they become inlines. GetFirstInline goes down to the
 * first leaf, and GetNextInline continues from there. The font and colour properties inherit, so a
 * value set on a bold or italic span reaches the text inside.
 */
#include "toolkit/markup/MarkupInline.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"
#include "toolkit/markup/MarkupVisual.h"

CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pBackgroundProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pForegroundProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pFontSizeProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pFontWeightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pFontFamilyProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pFontStyleProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pTextDecorationsProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pFontQualityProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextElement::m_pFontCharsetProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupInline::m_pBaselineAlignmentProperty = nullptr;

void CKTKMarkupTextElement::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    // Each row of the table uses one of these two sets, so all of its properties inherit; they
    // differ in whether a change calls for a new measure or only for new drawing.
    constexpr DWORD kMeasure = Metadata::flagInherits | Metadata::flagAffectsMeasure;
    constexpr DWORD kRender = Metadata::flagInherits | Metadata::flagAffectsRender;
    const struct {
        CKTKMarkupDependencyProperty** ppProperty;
        LPCWSTR lpszName;
        CKTKMarkupType* pValueType;
        Metadata::PropertyConverter pfnConverter;
        DWORD dwFlags;
    } properties[] = {
        {&m_pBackgroundProperty, L"Background", CKTKMarkupBrush::type, nullptr, kRender},
        {&m_pForegroundProperty, L"Foreground", CKTKMarkupBrush::type, nullptr, kRender},
        {&m_pFontSizeProperty, L"FontSize", CKTKMarkupInt::type, &CKTKMarkupBuilder::ConvertFontSize, kMeasure},
        {&m_pFontWeightProperty, L"FontWeight", CKTKMarkupEnum::type, &CKTKMarkupBuilder::ConvertFontWeight, kMeasure},
        {&m_pFontFamilyProperty, L"FontFamily", CKTKMarkupString::type, nullptr, kMeasure},
        {&m_pFontStyleProperty, L"FontStyle", CKTKMarkupEnum::type, &CKTKMarkupBuilder::ConvertFontStyle, kMeasure},
        {&m_pTextDecorationsProperty, L"TextDecorations", CKTKMarkupEnum::type,
         &CKTKMarkupBuilder::ConvertTextDecorations, kRender},
        {&m_pFontQualityProperty, L"FontQuality", CKTKMarkupEnum::type, &CKTKMarkupBuilder::ConvertFontQuality, kRender},
        {&m_pFontCharsetProperty, L"FontCharset", CKTKMarkupInt::type, nullptr, kRender},
    };
    for (const auto& property : properties) {
        *property.ppProperty = CKTKMarkupDependencyProperty::RegisterAttached(property.lpszName, property.pValueType,
            type, new Metadata(nullptr, property.pfnConverter, property.dwFlags));
    }
}

void CKTKMarkupInline::RegisterProperties()
{
    // No inherit flag here, unlike the text properties: the alignment of a span does not pass to
    // the inlines inside it.
    m_pBaselineAlignmentProperty = CKTKMarkupDependencyProperty::Register(L"BaselineAlignment", CKTKMarkupEnum::type,
        type, new CKTKMarkupPropertyMetadata(nullptr, &CKTKMarkupBuilder::ConvertBaselineAlignment,
                                             CKTKMarkupPropertyMetadata::flagAffectsArrange));
}

CKTKMarkupInline* CKTKMarkupInline::GetFirstInline()
{
    return this;
}

// An unset alignment reads as null, because the registered default is null, and becomes
// baselineBaseline.
int CKTKMarkupInline::GetBaselineAlignment() const
{
    const CKTKMarkupObject* pValue = GetValue(m_pBaselineAlignmentProperty);
    return pValue ? int(*static_cast<const CKTKMarkupEnum*>(pValue)) : baselineBaseline;
}

// Walks the leaves depth first. For a collection of run A, a span holding B and C, and run D: A
// finds the span at the next index and goes down to B; B leads to C; C is last, so the span's own
// successor, D, is returned. After D, an owner that is no span ends the walk with null.
CKTKMarkupInline* CKTKMarkupInline::GetNextInline() const
{
    CKTKMarkupObject* pParent = m_pLogicalParent;
    if (!pParent || !pParent->IsKindOf(CKTKMarkupInlineCollection::type))
        return nullptr;
    auto* pCollection = static_cast<CKTKMarkupInlineCollection*>(pParent);
    // The stored index goes stale when items are inserted in front.
    int nIndex = m_nIndex;
    // The stored index is used only if this item is still found there. Otherwise a linear search
    // looks for it, and -1 means that the collection does not hold it.
    if (nIndex < 0 || nIndex >= pCollection->GetCount() || pCollection->GetItem(nIndex) != this) {
        nIndex = -1;
        for (int i = 0; i < pCollection->GetCount() && nIndex < 0; ++i)
            nIndex = pCollection->GetItem(i) == this ? i : -1;
    }
    if (nIndex < 0)
        return nullptr;
    if (nIndex + 1 < pCollection->GetCount())
        return pCollection->GetInline(nIndex + 1)->GetFirstInline();
    // After the last item a span continues with its own successor, which may climb further.
    CKTKMarkupObject* pOwner = pCollection->GetLogicalParent();
    return pOwner && pOwner->IsKindOf(CKTKMarkupSpan::type) ? static_cast<CKTKMarkupSpan*>(pOwner)->GetNextInline()
                                                             : nullptr;
}

CKTKMarkupInlineCollection::CKTKMarkupInlineCollection()
{
    m_pElementType = CKTKMarkupInline::type;
}

void CKTKMarkupInlineCollection::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    // The context comes from the owner, so a collection whose parent is not an input element
    // refuses all content, even ready-made inlines.
    CKTKMarkupObject* pOwner = m_pLogicalParent;
    CKTKMarkupContext* pContext = pOwner && pOwner->IsKindOf(CKTKMarkupInputElement::type)
                                      ? static_cast<CKTKMarkupInputElement*>(pOwner)->GetMarkupContext()
                                      : nullptr;
    if (!pContext || !pContent) {
        // This call must not return: the code below uses the context and the content without
        // testing them again.
        pBuilder->ThrowBuilderException(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CKTKMarkupInline'",
            pContent ? pContent->GetType()->GetClassName() : L"", GetType()->GetClassName());
    }
    if (pContent->IsKindOf(CKTKMarkupString::type)) {
        auto* pRun = static_cast<CKTKMarkupRun*>(pContext->CreateObject(CKTKMarkupRun::type));
        pRun->SetValue(CKTKMarkupRun::m_pTextProperty, pContent);
        Add(pRun);
        return;
    }
    if (pContent->IsKindOf(CKTKMarkupInline::type)) {
        Add(pContent);
        return;
    }
    if (pContent->IsKindOf(CKTKMarkupUIElement::type)) {
        auto* pContainer =
            static_cast<CKTKMarkupInlineUIContainer*>(pContext->CreateObject(CKTKMarkupInlineUIContainer::type));
        pContainer->SetChild(static_cast<CKTKMarkupUIElement*>(pContent));
        Add(pContainer);
        return;
    }
    pBuilder->ThrowBuilderException(
        L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CKTKMarkupInline'",
        pContent->GetType()->GetClassName(), GetType()->GetClassName());
}

// Only the added item gets an index here; items behind an insertion keep their old ones, which is
// why GetNextInline checks before use.
void CKTKMarkupInlineCollection::OnItemAdded(CKTKMarkupObject* pItem, int nIndex)
{
    static_cast<CKTKMarkupInline*>(pItem)->SetIndex(nIndex);
}

CKTKMarkupSpan::CKTKMarkupSpan() : m_pInlines(new CKTKMarkupInlineCollection)
{
    m_pInlines->SetLogicalParent(this);
}

CKTKMarkupSpan::~CKTKMarkupSpan()
{
    // The collection outlives the span if something else holds a reference, so the link back is
    // cut before this reference is dropped.
    m_pInlines->SetLogicalParent(nullptr);
    m_pInlines->Release();
}

CKTKMarkupObject* CKTKMarkupSpan::GetLogicalChild(int nIndex) const
{
    return nIndex == 0 ? m_pInlines : nullptr;
}

void CKTKMarkupSpan::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    m_pInlines->SetContentObject(pBuilder, pContent);
}

BOOL CKTKMarkupSpan::HasContentObject() const
{
    return m_pInlines->HasContentObject();
}

// An empty span returns itself, so the walk stops at it and then moves on to its successor; nested
// spans are followed down to their first leaf.
CKTKMarkupInline* CKTKMarkupSpan::GetFirstInline()
{
    return m_pInlines->GetCount() > 0 ? m_pInlines->GetInline(0)->GetFirstInline() : this;
}

// The text element properties must be registered before the first such object is built, as the
// constructor uses their pointers.
CKTKMarkupBold::CKTKMarkupBold()
{
    SetValue(m_pFontWeightProperty, new CKTKMarkupEnum(FW_BOLD));
}

CKTKMarkupItalic::CKTKMarkupItalic()
{
    SetValue(m_pFontStyleProperty, CKTKMarkupEnum::CreateValue(1));
}

// The same value as in the hyperlink style, but set on the object itself instead of through a
// style.
CKTKMarkupUnderline::CKTKMarkupUnderline()
{
    SetValue(m_pTextDecorationsProperty, CKTKMarkupEnum::CreateValue(1));
}
