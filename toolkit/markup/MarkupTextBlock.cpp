/*
 * Lays out, draws and hit-tests inline elements as lines made of parts, each part being a range of
 * one inline. Content goes into one inline collection, and a change of the Text property replaces
 * its items with a single run. Measuring calls Layout with the width left inside the padding,
 * arranging then gives each part its alignment offsets, and rendering and hit testing read the
 * resulting rectangles, so they depend on those steps having run. A cached width of -1 marks the
 * lines as out of date. Parts hold references to their inlines, so the lines are cleared before
 * the inlines are dropped.
 */
#include "toolkit/markup/MarkupTextBlock.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupThickness.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <algorithm>

CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pBackgroundProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pForegroundProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pFontSizeProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pFontWeightProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pFontFamilyProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pFontStyleProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pTextDecorationsProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pFontQualityProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pFontCharsetProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pTextWrappingProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pTextTrimmingProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pTextAlignmentProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pPaddingProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pTextProperty = nullptr;
CKTKMarkupDependencyProperty* CKTKMarkupTextBlock::m_pRenderTransformProperty = nullptr;

void CKTKMarkupTextBlock::RegisterProperties()
{
    using Metadata = CKTKMarkupPropertyMetadata;
    // The table below copies the text element's static pointers as it is built, so their
    // registration has to come first. Sharing the properties also lets rendering ask an inline for
    // its brushes through the text block's own pointers.
    CKTKMarkupTextElement::type->EnsurePropertiesRegistered();
    const struct {
        CKTKMarkupDependencyProperty** ppProperty;
        CKTKMarkupDependencyProperty* pShared;
    } shared[] = {
        {&m_pBackgroundProperty, CKTKMarkupTextElement::m_pBackgroundProperty},
        {&m_pForegroundProperty, CKTKMarkupTextElement::m_pForegroundProperty},
        {&m_pFontSizeProperty, CKTKMarkupTextElement::m_pFontSizeProperty},
        {&m_pFontWeightProperty, CKTKMarkupTextElement::m_pFontWeightProperty},
        {&m_pFontFamilyProperty, CKTKMarkupTextElement::m_pFontFamilyProperty},
        {&m_pFontStyleProperty, CKTKMarkupTextElement::m_pFontStyleProperty},
        {&m_pTextDecorationsProperty, CKTKMarkupTextElement::m_pTextDecorationsProperty},
        {&m_pFontQualityProperty, CKTKMarkupTextElement::m_pFontQualityProperty},
        {&m_pFontCharsetProperty, CKTKMarkupTextElement::m_pFontCharsetProperty},
    };
    for (const auto& entry : shared)
        *entry.ppProperty = entry.pShared->AddOwner(type);

    // Wrapping and trimming affect the layout and so need a new measure; alignment is read in
    // ArrangeOverride and not while measuring, so a new arrange is enough.
    const struct {
        CKTKMarkupDependencyProperty** ppProperty;
        LPCWSTR lpszName;
        Metadata::PropertyConverter pfnConverter;
        DWORD dwFlags;
    } enums[] = {
        {&m_pTextWrappingProperty, L"TextWrapping", &CKTKMarkupBuilder::ConvertTextWrapping,
         Metadata::flagAffectsMeasure},
        {&m_pTextTrimmingProperty, L"TextTrimming", &CKTKMarkupBuilder::ConvertTextTrimming,
         Metadata::flagAffectsMeasure},
        {&m_pTextAlignmentProperty, L"TextAlignment", &CKTKMarkupBuilder::ConvertTextAlignment,
         Metadata::flagAffectsArrange},
    };
    for (const auto& entry : enums) {
        *entry.ppProperty = CKTKMarkupDependencyProperty::Register(entry.lpszName, CKTKMarkupEnum::type, type,
            new Metadata(nullptr, entry.pfnConverter, entry.dwFlags));
    }
    m_pPaddingProperty = CKTKMarkupDependencyProperty::Register(L"Padding", CKTKMarkupThickness::type, type,
        new Metadata(CKTKMarkupThickness::CreateZeroValue(), Metadata::flagAffectsMeasure));
    m_pTextProperty = CKTKMarkupDependencyProperty::Register(L"Text", CKTKMarkupString::type, type,
        new Metadata(nullptr, Metadata::flagAffectsMeasure));
    m_pRenderTransformProperty =
        CKTKMarkupDependencyProperty::Register(L"RenderTransform", CKTKMarkupRenderTransform::type, type);
}

// Each part holds its own reference, so its inline stays alive even after leaving the collection.
// An empty part has a null inline.
CKTKMarkupTextBlock::CPart::CPart(CKTKMarkupInline* pInline, int nStart, int nEnd)
    : m_pInline(pInline), m_nStart(nStart), m_nEnd(nEnd)
{
    if (m_pInline)
        m_pInline->AddRef();
}

// Starts from an empty part, so that the assignment finds a null inline and has nothing to
// release.
CKTKMarkupTextBlock::CPart::CPart(const CPart& other) : CPart()
{
    *this = other;
}

CKTKMarkupTextBlock::CPart& CKTKMarkupTextBlock::CPart::operator=(const CPart& other)
{
    if (this == &other)
        return *this;
    // The new inline is referenced before the old one is released, so the count does not dip when
    // both parts hold the same inline.
    if (other.m_pInline)
        other.m_pInline->AddRef();
    if (m_pInline)
        m_pInline->Release();
    m_pInline = other.m_pInline;
    // A field added to the part has to be copied here as well, since the copy constructor also
    // goes through this operator.
    m_nStart = other.m_nStart;
    m_nEnd = other.m_nEnd;
    m_x = other.m_x;
    m_y = other.m_y;
    m_nOffsetX = other.m_nOffsetX;
    m_nOffsetY = other.m_nOffsetY;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    m_nDescent = other.m_nDescent;
    m_bAfterLineBreak = other.m_bAfterLineBreak;
    return *this;
}

CKTKMarkupTextBlock::CPart::~CPart()
{
    if (m_pInline)
        m_pInline->Release();
}

// Adds the offsets set in ArrangeOverride to the part's own position: with m_x 30, an offset of 12
// and a width of 40 it runs from 42 to 82. The coordinates are relative to the text block's top
// left corner.
RECT CKTKMarkupTextBlock::CPart::GetRect() const
{
    const int x = m_x + m_nOffsetX;
    const int y = m_y + m_nOffsetY;
    return {x, y, x + m_nWidth, y + m_nHeight};
}

CKTKMarkupTextBlock::CKTKMarkupTextBlock() : m_pInlines(new CKTKMarkupInlineCollection)
{
    m_pInlines->SetLogicalParent(this);
}

CKTKMarkupTextBlock::~CKTKMarkupTextBlock()
{
    // The parts give up their inlines before the collection does. The collection's parent link is
    // then cut, as someone else may still hold a reference to it.
    m_lines.clear();
    m_pInlines->SetLogicalParent(nullptr);
    m_pInlines->Release();
}

CKTKMarkupObject* CKTKMarkupTextBlock::GetLogicalChild(int nIndex) const
{
    // The whole collection counts as the single child, so the inlines are reached through it and
    // not by index here.
    return nIndex == 0 ? m_pInlines : nullptr;
}

void CKTKMarkupTextBlock::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    m_pInlines->SetContentObject(pBuilder, pContent);
}

BOOL CKTKMarkupTextBlock::HasContentObject() const
{
    return m_pInlines->HasContentObject();
}

CKTKMarkupRun* CKTKMarkupTextBlock::CreateRun(LPCWSTR lpszText)
{
    auto* pRun = static_cast<CKTKMarkupRun*>(m_pMarkupContext ? m_pMarkupContext->CreateObject(CKTKMarkupRun::type)
                                                               : CKTKMarkupRun::type->CreateObject());
    // The run is not put into m_pInlines here, so the block is made its parent directly. The new
    // object's reference passes to the caller.
    pRun->SetLogicalParent(this);
    pRun->SetValue(CKTKMarkupRun::m_pTextProperty, CKTKMarkupString::CreateValue(lpszText));
    return pRun;
}

void CKTKMarkupTextBlock::OnPropertyChanged(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pOldValue,
                                            CKTKMarkupObject* pNewValue)
{
    if (pProperty == m_pTextProperty) {
        // The lines hold the old inlines; they go with them.
        m_lines.clear();
        m_nCachedWidth = -1;
        m_pInlines->RemoveAll();
        auto* pRun = static_cast<CKTKMarkupRun*>(m_pMarkupContext ? m_pMarkupContext->CreateObject(CKTKMarkupRun::type)
                                                                   : CKTKMarkupRun::type->CreateObject());
        // SetValue takes a reference, while pNewValue still belongs to the caller. A null text
        // leaves one run without a text value in the collection.
        if (pNewValue)
            pNewValue->AddRef();
        pRun->SetValue(CKTKMarkupRun::m_pTextProperty, pNewValue);
        m_pInlines->Add(pRun);
    }
    // Called last, so that whatever the base class does in response finds the new run in place.
    CKTKMarkupFrameworkElement::OnPropertyChanged(pProperty, pOldValue, pNewValue);
}

void CKTKMarkupTextBlock::InvalidateMeasureCore(CKTKMarkupDrawingContext* pDC)
{
    // MeasureOverride passes Layout a width of at least 0, so -1 matches none of them.
    m_nCachedWidth = -1;
    CKTKMarkupFrameworkElement::InvalidateMeasureCore(pDC);
}

void CKTKMarkupTextBlock::MarkMeasureDirty()
{
    // A change marked while no DC could be had never reached
    // InvalidateMeasureCore: the next measure lays the lines out again.
    m_nCachedWidth = -1;
    CKTKMarkupFrameworkElement::MarkMeasureDirty();
}

// The available height is ignored, so the result may be taller than the space offered. With 200
// available and padding of 10 left and 15 right, Layout gets 175; a text 120 wide then gives a
// measured width of 145.
SIZE CKTKMarkupTextBlock::MeasureOverride(CKTKMarkupDrawingContext* pDC, int nAvailableWidth, int /*nAvailableHeight*/)
{
    CKTKMarkupPtr<CKTKMarkupThickness> padding(GetThickness(m_pPaddingProperty));
    // In 64 bits: sides set in code may be anywhere in the int range.
    const long long nHorizontal = 0LL + padding->left + padding->right;
    const long long nVertical = 0LL + padding->top + padding->bottom;
    const long long nWidth = nAvailableWidth - nHorizontal;
    // Padding wider than the space gives a layout width of 0, and negative padding cannot push it
    // past the int range.
    Layout(pDC, static_cast<int>(std::clamp<long long>(nWidth, 0, INT_MAX)));
    return {KTKClampToInt(nHorizontal + m_nTextWidth), KTKClampToInt(nVertical + m_nTextHeight)};
}

// Places the parts of the lines made by the last measure. Offsets are assigned and not added to
// earlier ones, so arranging again with another size does not shift the text further.
SIZE CKTKMarkupTextBlock::ArrangeOverride(int nFinalWidth, int nFinalHeight)
{
    CKTKMarkupPtr<CKTKMarkupThickness> padding(GetThickness(m_pPaddingProperty));
    const int nAlignment = GetEnumValue(m_pTextAlignmentProperty, textLeft);
    for (CLine& line : m_lines) {
        // With a final width of 200, a line of 120 and padding of 10 and 15, 55 is free: right
        // alignment starts at 55, centred at 27. A line too wide for the space gives a negative
        // value, which moves right-aligned and centred text to the left.
        int nFree = KTKClampToInt(0LL + nFinalWidth - line.nWidth - padding->right - padding->left);
        int nBase = nAlignment == textRight ? nFree : nAlignment == textCenter ? nFree / 2 : 0;
        // A line that did not end by wrapping, such as the last one of a text, is not stretched
        // and stays at the left.
        const bool bJustify = nAlignment == textJustify && line.bEndedByWrapping && nFinalWidth - line.nWidth > 0;
        // Starts at -1 because n words have n - 1 gaps. Parts flagged m_bAfterLineBreak are not
        // counted and open no gap.
        int nGaps = -1;
        for (const CPart& part : line.parts)
            nGaps += part.m_bAfterLineBreak ? 0 : 1;
        bool bSeenWord = false;
        for (CPart& part : line.parts) {
            if (bJustify && !part.m_bAfterLineBreak) {
                if (bSeenWord && nGaps > 0 && nFree > 0) {
                    // Dividing what is left by the gaps left spreads the remainder: 11 free over 2
                    // gaps gives 5, then 6. With fewer pixels than gaps, the first gaps get 1 each
                    // until none are free.
                    const int nGap = std::max(nFree / nGaps, 1);
                    // The base keeps growing, so each part is moved by the sum of the gaps before
                    // it.
                    nBase += nGap;
                    nFree -= nGap;
                    --nGaps;
                }
                bSeenWord = true;
            }
            part.m_nOffsetX = nBase + padding->left;
            int nOffsetY = line.nHeight + padding->top - part.m_nHeight;
            switch (part.m_pInline->GetBaselineAlignment()) {
            case CKTKMarkupInline::baselineTop:
            case CKTKMarkupInline::baselineTextTop:
                nOffsetY += part.m_nHeight - line.nHeight;
                break;
            case CKTKMarkupInline::baselineCenter:
                nOffsetY += (part.m_nHeight - line.nHeight) / 2;
                break;
            case CKTKMarkupInline::baselineBaseline:
                // Puts the part's baseline on the line's: with heights 20 and 12 and descents 5
                // and 3 the offset becomes 6, so the baseline lies at 6 + 12 - 3 = 15, equal to 20
                // - 5.
                nOffsetY += part.m_nDescent - line.nDescent;
                break;
            case CKTKMarkupInline::baselineSubscript:
                // Lowers the baseline to half the line's descent above the line's bottom; in the
                // same example the offset is 9 and the baseline 18.
                nOffsetY += part.m_nDescent - line.nDescent / 2;
                break;
            case CKTKMarkupInline::baselineSuperscript:
                // Comes down to the top padding plus half the line's descent minus the part's own,
                // which is -1 in that example, so the part may start slightly above the line.
                nOffsetY += line.nDescent / 2 + part.m_nHeight - part.m_nDescent - line.nHeight;
                break;
            default:
                break;
            }
            part.m_nOffsetY = nOffsetY;
            // GetRect uses both offsets, so the inline can be told its rectangle only after they
            // are set.
            part.m_pInline->ArrangeRange(part.GetRect(), part.m_nStart, part.m_nEnd);
        }
    }
    return {nFinalWidth, nFinalHeight};
}

void CKTKMarkupTextBlock::OnRender(CKTKMarkupDrawingContext* pDC)
{
    auto* pBackground = static_cast<CKTKMarkupBrush*>(GetValue(m_pBackgroundProperty));
    // Covers the whole render size, padding included, and comes first so that the parts are drawn
    // over it.
    if (pBackground)
        pDC->FillRectangle({0, 0, m_szRenderSize.cx, m_szRenderSize.cy}, pBackground);
    const COLORREF clrDefault = m_pMarkupContext ? m_pMarkupContext->GetDefaultTextColor() : 0;
    // Stands in for parts without a foreground brush. The smart pointer keeps it alive until every
    // part is drawn.
    CKTKMarkupPtr<CKTKMarkupSolidColorBrush> defaultBrush(new CKTKMarkupSolidColorBrush(clrDefault));
    const RECT rcClip = pDC->GetClipBox();
    CKTKMarkupBrush* pLastBrush = nullptr;
    for (const CLine& line : m_lines) {
        for (const CPart& part : line.parts) {
            const RECT rc = part.GetRect();
            RECT rcVisible{};
            // Parts outside the clip box are skipped, and so are empty ones, for which
            // IntersectRect also returns zero.
            if (!::IntersectRect(&rcVisible, &rc, &rcClip))
                continue;
            auto* pPartBackground = static_cast<CKTKMarkupBrush*>(part.m_pInline->GetValue(m_pBackgroundProperty));
            // An inline that answers with the block's own brush is not filled again, as that area
            // is already painted.
            if (pPartBackground && pPartBackground != pBackground)
                pDC->FillRectangle(rc, pPartBackground);
            auto* pBrush = static_cast<CKTKMarkupBrush*>(part.m_pInline->GetValue(m_pForegroundProperty));
            if (!pBrush)
                pBrush = defaultBrush.Get();
            // Neighbouring parts often share a brush, so the text colour is set only when the
            // brush object changes.
            if (pBrush != pLastBrush) {
                pDC->SetTextColor(pBrush);
                pLastBrush = pBrush;
            }
            part.m_pInline->RenderRange(pDC, rc, part.m_nStart, part.m_nEnd);
            DrawDecoration(pDC, line, part, defaultBrush.Get());
        }
    }
    // Resets the text colour while defaultBrush, which may be the last brush set, still exists.
    pDC->SetTextColor(nullptr);
}

void CKTKMarkupTextBlock::DrawDecoration(CKTKMarkupDrawingContext* pDC, const CLine& line, const CPart& part,
                                         CKTKMarkupBrush* pDefaultBrush)
{
    CKTKMarkupInline* pInline = part.m_pInline;
    const CKTKMarkupObject* pValue = pInline->GetValue(m_pTextDecorationsProperty);
    const int nDecoration = pValue ? int(*static_cast<const CKTKMarkupEnum*>(pValue)) : 0;
    if (nDecoration != decorationUnderline && nDecoration != decorationStrikethrough)
        return;
    const RECT rc = part.GetRect();
    // Taken from the line's descent, not the part's, so bars of one kind are equally thick along a
    // line, and at least one pixel.
    const int nThickness = std::max(line.nDescent / 3, 1);
    const int nBaseline = rc.bottom - part.m_nDescent;
    const int nTop = nDecoration == decorationUnderline
                         ? nBaseline + nThickness
                         : nBaseline + line.nDescent - (line.nHeight - line.nDescent) / 2;
    // The bar takes the colour of the element that asked for it.
    CKTKMarkupObject* pSource = pInline->FindValueSource(m_pTextDecorationsProperty);
    auto* pBrush = pSource ? static_cast<CKTKMarkupBrush*>(pSource->GetValue(m_pForegroundProperty)) : nullptr;
    pDC->FillRectangle({rc.left, nTop, rc.right, nTop + nThickness}, pBrush ? pBrush : pDefaultBrush);
}

CKTKMarkupInputElement* CKTKMarkupTextBlock::InputHitTestOverride(int x, int y)
{
    const POINT pt{x, y};
    for (const CLine& line : m_lines) {
        for (const CPart& part : line.parts) {
            const RECT rc = part.GetRect();
            // PtInRect leaves out the right and bottom edges, so a point on the border between two
            // adjoining parts belongs to one of them. The first part that contains the point
            // decides, and its inline gets the coordinates unchanged.
            if (::PtInRect(&rc, pt))
                return part.m_pInline->InputHitTest(x, y);
        }
    }
    // Padding, gaps between words and the space beside short lines still count as the text block
    // itself.
    return this;
}
