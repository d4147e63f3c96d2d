// Runs, line breaks and inline UI containers: the leaf inlines that the
// text block asks for positions, sizes and drawing.

#include "toolkit/markup/MarkupInline.h"

#include "toolkit/foundation/WindowsVersion.h"
#include "toolkit/markup/MarkupBuilder.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupDrawingContext.h"
#include "toolkit/markup/MarkupFont.h"
#include "toolkit/markup/MarkupPoint.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"
#include "toolkit/markup/MarkupVisual.h"

#include <algorithm>
#include <climits>

namespace {

// "Auto" as a font size: the default font keeps its height.
constexpr int kAutoFontSize = INT_MAX;
// Child elements of a line are measured against this much room.
constexpr int kInlineElementRoom = 32000;

} // namespace

CKTKMarkupDependencyProperty* CKTKMarkupRun::m_pTextProperty = nullptr;

void CKTKMarkupRun::RegisterProperties()
{
    // There is no default value, so an unset Text reads as null and the getters below turn that
    // into an empty string or length 0. The flag marks a text change as one that affects
    // measuring.
    m_pTextProperty = CKTKMarkupDependencyProperty::Register(L"Text", CKTKMarkupString::type, type,
        new CKTKMarkupPropertyMetadata(nullptr, CKTKMarkupPropertyMetadata::flagAffectsMeasure));
}

LPCWSTR CKTKMarkupRun::GetText() const
{
    const CKTKMarkupObject* pValue = GetValue(m_pTextProperty);
    return pValue ? static_cast<LPCWSTR>(*static_cast<const CKTKMarkupString*>(pValue)) : L"";
}

// Cuts both ends down to the text length in place, but returns the start of the whole text, so
// callers add nFrom themselves. With 5 characters, 3 to 9 becomes 3 to 5, and 7 to 9 becomes the
// empty range 5 to 5. Negative ends pass through unchanged; MeasureRange and RenderRange reject
// them beforehand.
LPCWSTR CKTKMarkupRun::GetTextRange(int& nFrom, int& nTo) const
{
    const auto* pValue = static_cast<const CKTKMarkupString*>(GetValue(m_pTextProperty));
    const int nLength = pValue ? pValue->GetLength() : 0;
    nFrom = std::min(nFrom, nLength);
    nTo = std::min(nTo, nLength);
    return pValue ? static_cast<LPCWSTR>(*pValue) : L"";
}

int CKTKMarkupRun::GetTextLength() const
{
    const CKTKMarkupObject* pValue = GetValue(m_pTextProperty);
    return pValue ? static_cast<const CKTKMarkupString*>(pValue)->GetLength() : 0;
}

// Yields 0 outside the text, so the position tests below are simply false there, also at the end
// position that GetNextPosition reaches.
WCHAR CKTKMarkupRun::GetCharAt(int nPos) const
{
    return nPos >= 0 && nPos < GetTextLength() ? GetText()[nPos] : 0;
}

int CKTKMarkupRun::GetFirstPosition() const
{
    // -1 stands for no position; an empty run has none to start from.
    return GetTextLength() > 0 ? 0 : -1;
}

// Steps through the characters and then the end position, which equals the length: a run of 2
// characters gives 0, 1, 2 and then -1. Once at -1 it stays there.
void CKTKMarkupRun::GetNextPosition(int* pPos) const
{
    if (!pPos || *pPos == -1)
        return;
    *pPos = *pPos < GetTextLength() ? *pPos + 1 : -1;
}

BOOL CKTKMarkupRun::IsWordBreakPosition(int nPos) const
{
    const WCHAR ch = GetCharAt(nPos);
    return ch == L'\t' || ch == L'\n' || ch == L' ';
}

BOOL CKTKMarkupRun::IsLineBreakPosition(int nPos) const
{
    return GetCharAt(nPos) == L'\n';
}

BOOL CKTKMarkupRun::IsCarriageReturnPosition(int nPos) const
{
    return GetCharAt(nPos) == L'\r';
}

BOOL CKTKMarkupRun::IsWhiteSpacePosition(int nPos) const
{
    const WCHAR ch = GetCharAt(nPos);
    return ch == L' ' || ch == L'\t';
}

// Starts from the context's default font and replaces only what the run's properties set, so an
// unset property keeps the default font's value.
void CKTKMarkupRun::GetLogFont(LOGFONTW* pLogFont, CKTKMarkupRenderTransform* pTransform) const
{
    *pLogFont = m_pMarkupContext ? m_pMarkupContext->GetDefaultFont() : LOGFONTW{};
    const int nSize = MarkupIntOf(GetValue(m_pFontSizeProperty), kAutoFontSize);
    // A negative lfHeight asks GDI for a character height; a positive one would be a cell height,
    // which includes internal leading.
    if (nSize != kAutoFontSize)
        pLogFont->lfHeight = -nSize;
    if (const CKTKMarkupObject* pWeight = GetValue(m_pFontWeightProperty))
        pLogFont->lfWeight = MarkupEnumOf(pWeight, FW_NORMAL);
    // Italic is only ever switched on here: a style value of 0 leaves an italic default font
    // italic.
    if (MarkupEnumOf(GetValue(m_pFontStyleProperty), 0) != 0)
        pLogFont->lfItalic = 1;
    if (const CKTKMarkupObject* pQuality = GetValue(m_pFontQualityProperty)) {
        // Where the system lacks this support, the quality of the default font stays in place.
        if (KTKGetWindowsVersion()->IsClearTypeTextQualitySupported())
            pLogFont->lfQuality = static_cast<BYTE>(MarkupEnumOf(pQuality, DEFAULT_QUALITY));
    }
    if (const CKTKMarkupObject* pCharset = GetValue(m_pFontCharsetProperty))
        pLogFont->lfCharSet = static_cast<BYTE>(MarkupIntOf(pCharset, DEFAULT_CHARSET));
    // Escapement counts tenths of a degree counterclockwise, hence the subtraction from a full
    // turn: an angle of 90 or of 450 gives 2700. A transform without a rotation leaves the default
    // font's values alone.
    if (!pTransform) {
        pLogFont->lfEscapement = pLogFont->lfOrientation = 0;
    } else if (const CKTKMarkupRotateTransform* pRotate = pTransform->GetRotateTransform()) {
        // Taken round the circle first: any int is an angle, and the tenths
        // of degrees of one beyond a turn would not fit.
        pLogFont->lfEscapement = pLogFont->lfOrientation = 10 * (360 - pRotate->GetAngle() % 360);
    }
    if (const CKTKMarkupObject* pFamily = GetValue(m_pFontFamilyProperty)) {
        // A face name longer than the field is cut, never run past it.
        lstrcpynW(pLogFont->lfFaceName, *static_cast<const CKTKMarkupString*>(pFamily), LF_FACESIZE);
    }
}

// Selects the run's font and refreshes its descent. MeasureRange and RenderRange use the m_pFont
// left here and do not look at the font properties again, so this has to run first, and again
// after a font property or the transform changes.
void CKTKMarkupRun::PrepareRange(CKTKMarkupDrawingContext* pDC, CKTKMarkupRenderTransform* pTransform)
{
    if (!m_pMarkupContext)
        return;
    LOGFONTW logFont{};
    GetLogFont(&logFont, pTransform);
    // The cached font is kept while its description still matches, so repeated passes over an
    // unchanged run do not ask the context again.
    if (!m_pFont || !CKTKMarkupContext::IsSameFont(m_pFont->GetLogFont(), logFont)) {
        CKTKMarkupFont* pFont = m_pMarkupContext->GetFont(logFont);
        if (m_pFont)
            m_pFont->Release();
        m_pFont = pFont;
    }
    pDC->SetFont(m_pFont);
    HDC hDC = pDC->GetDC();
    TEXTMETRICW metrics{};
    // Without a device context or metrics the descent keeps its previous value.
    if (hDC && ::GetTextMetricsW(hDC, &metrics))
        m_nDescent = metrics.tmDescent;
    pDC->ReleaseDC(hDC);
}

SIZE CKTKMarkupRun::MeasureRange(CKTKMarkupDrawingContext* pDC, int nFrom, int nTo)
{
    // A negative end, such as the -1 of a finished position walk, takes no room at all.
    if (nFrom < 0 || nTo < 0)
        return {0, 0};
    const LPCWSTR lpszText = GetTextRange(nFrom, nTo);
    if (m_pFont)
        pDC->SetFont(m_pFont);
    // Compared after the cut to the text length, so a range wholly past the end counts as empty
    // too. It has no width but the height of a space, which keeps an empty line from collapsing.
    if (nFrom == nTo)
        return {0, pDC->GetTextExtent(L" ", 1).cy};
    return pDC->GetTextExtent(lpszText + nFrom, nTo - nFrom);
}

void CKTKMarkupRun::RenderRange(CKTKMarkupDrawingContext* pDC, const RECT& rc, int nFrom, int nTo)
{
    if (nFrom < 0 || nTo < 0)
        return;
    const LPCWSTR lpszText = GetTextRange(nFrom, nTo);
    if (nFrom == nTo)
        return;
    if (m_pFont)
        pDC->SetFont(m_pFont);
    pDC->DrawTextLine(lpszText + nFrom, nTo - nFrom, &rc);
}

void CKTKMarkupRun::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    // A string becomes the run's text; any other content is left to the base class to accept or
    // refuse.
    if (pContent && pContent->IsKindOf(CKTKMarkupString::type)) {
        SetValue(m_pTextProperty, pContent);
        return;
    }
    CKTKMarkupTextElement::SetContentObject(pBuilder, pContent);
}

void CKTKMarkupRun::OnFinalRelease()
{
    // The font reference taken in PrepareRange is given back here, and the pointer is cleared
    // before the base class goes on with the release.
    if (m_pFont) {
        m_pFont->Release();
        m_pFont = nullptr;
    }
    CKTKMarkupTextElement::OnFinalRelease();
}

CKTKMarkupLineBreak::CKTKMarkupLineBreak()
{
    // A line break is a run whose whole text is one newline, so IsLineBreakPosition is true at 0
    // without any special case. The Text property must be registered before one is created.
    SetValue(m_pTextProperty, CKTKMarkupString::CreateValue(L"\n", 1));
}

CKTKMarkupInlineUIContainer::~CKTKMarkupInlineUIContainer()
{
    // Goes through SetChild so that a child still referenced elsewhere does not keep a parent
    // pointer to the dead container.
    SetChild(nullptr);
}

CKTKMarkupObject* CKTKMarkupInlineUIContainer::GetLogicalChild(int nIndex) const
{
    return nIndex == 0 ? m_pChild : nullptr;
}

void CKTKMarkupInlineUIContainer::SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent)
{
    // The cast below is valid only because the builder's exception leaves the method here. Null
    // content is refused as well, with an empty class name in the message.
    if (!pContent || !pContent->IsKindOf(CKTKMarkupUIElement::type)) {
        pBuilder->ThrowBuilderException(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type 'CKTKMarkupUIElement'",
            pContent ? pContent->GetType()->GetClassName() : L"", GetType()->GetClassName());
    }
    SetChild(static_cast<CKTKMarkupUIElement*>(pContent));
}

// Takes over the caller's reference to the new child, so none is added. The old child is unlinked
// from this parent before its reference is dropped.
void CKTKMarkupInlineUIContainer::SetChild(CKTKMarkupUIElement* pChild)
{
    if (m_pChild) {
        m_pChild->SetLogicalParent(nullptr);
        m_pChild->Release();
    }
    m_pChild = pChild;
    if (m_pChild)
        m_pChild->SetLogicalParent(this);
}

CKTKMarkupInputElement* CKTKMarkupInlineUIContainer::InputHitTest(int x, int y)
{
    CKTKMarkupInputElement* pHit = m_pChild ? m_pChild->InputHitTest(x, y) : nullptr;
    // A point that misses the child, or a container without one, still yields the container
    // itself.
    return pHit ? pHit : this;
}

// The child counts as a single character: position 0 is followed by the end position 1, and
// anything else by -1.
void CKTKMarkupInlineUIContainer::GetNextPosition(int* pPos) const
{
    if (pPos)
        *pPos = *pPos == 0 ? 1 : -1;
}

SIZE CKTKMarkupInlineUIContainer::MeasureRange(CKTKMarkupDrawingContext* pDC, int nFrom, int /*nTo*/)
{
    // The child belongs to position 0 alone; a range from the end position 1 must not count its
    // size a second time.
    if (!m_pChild || nFrom != 0)
        return {0, 0};
    // The desired size is a result of measuring, so the order of these two calls matters.
    m_pChild->Measure(pDC, kInlineElementRoom, kInlineElementRoom);
    return m_pChild->GetDesiredSize();
}

void CKTKMarkupInlineUIContainer::ArrangeRange(const RECT& rc, int nFrom, int /*nTo*/)
{
    if (m_pChild && nFrom == 0)
        m_pChild->Arrange(rc);
}

// The rectangle is ignored because the child draws where ArrangeRange last put it, so arranging
// has to come before drawing.
void CKTKMarkupInlineUIContainer::RenderRange(CKTKMarkupDrawingContext* pDC, const RECT& /*rc*/, int nFrom,
                                              int /*nTo*/)
{
    if (m_pChild && nFrom == 0)
        m_pChild->Render(pDC);
}
