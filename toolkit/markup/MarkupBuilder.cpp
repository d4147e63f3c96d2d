/*
 * Drives a parser token by token and grows an object tree from what it reports. Open elements wait
 * on m_stack, and an element goes to its parent when its end tag arrives, by which time its own
 * attributes and children are set. Text and whitespace are held back until the next tag shows
 * where they belong. Errors travel as thrown exceptions up to Parse, which turns them into the
 * last error text and releases what was still open. After reading, Parse applies the styles to the
 * finished tree and hands the root to the caller.
 */
#include "toolkit/markup/MarkupBuilder.h"

#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupDependencyProperty.h"
#include "toolkit/markup/MarkupVisual.h"
#include "toolkit/markup/MarkupObjectProperty.h"
#include "toolkit/markup/MarkupParser.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <cstdarg>
#include <cwchar>
#include <string>

namespace {

// The ten characters from the start of "encoding" to its value in
// encoding="utf-8" (the parser keeps no whitespace of an instruction).
constexpr size_t kEncodingValueOffset = 10;

} // namespace

CKTKMarkupBuilderException::CKTKMarkupBuilderException(LPCWSTR lpszMessage) : CSimpleException(m_szMessage, TRUE)
{
    // wcsncpy writes no terminator when the source fills the whole count, so the last array
    // element is set by hand. A message of 300 characters is cut to 255.
    wcsncpy(m_szMessage, lpszMessage, kMaxMessage);
    m_szMessage[kMaxMessage] = 0;
}

BOOL CKTKMarkupBuilderException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    // With no room for even a terminator nothing is written. A longer message than the buffer
    // holds is cut and still counts as success.
    if (!lpszError || nMaxError == 0)
        return FALSE;
    wcsncpy(lpszError, m_szMessage, nMaxError - 1);
    lpszError[nMaxError - 1] = 0;
    return TRUE;
}

CKTKMarkupBuilder::CKTKMarkupBuilder(CKTKMarkupContext* pContext) : m_pContext(pContext)
{
}

CKTKMarkupBuilder::~CKTKMarkupBuilder()
{
    // The stack and the system colour cache both hold references of their own. Cache slots stay
    // null until a colour is first asked for, hence the test in the loop.
    ReleaseStack();
    if (m_pSystemColors) {
        for (auto& table : *m_pSystemColors) {
            for (CKTKMarkupObject* pObject : table) {
                if (pObject)
                    pObject->Release();
            }
        }
    }
}

void CKTKMarkupBuilder::ThrowBuilderException(LPCWSTR lpszFormat, ...)
{
    WCHAR szMessage[256];
    va_list args;
    va_start(args, lpszFormat);
    // The count leaves the last character free, because _vsnwprintf does not terminate a message
    // that it has to cut.
    _vsnwprintf(szMessage, _countof(szMessage) - 1, lpszFormat, args);
    va_end(args);
    szMessage[_countof(szMessage) - 1] = 0;
    // Thrown as a pointer, so whoever catches it has to call Delete on it, as Parse does.
    throw new CKTKMarkupBuilderException(szMessage);
}

CKTKMarkupUIElement* CKTKMarkupBuilder::Parse(CKTKMarkupParser* pParser)
{
    // State left by an earlier build is reset here so that one builder can parse again. The stack
    // needs no reset: a successful build ends with it empty and both handlers below empty it.
    m_strLastError.Empty();
    m_starts.clear();
    m_pParser = pParser;
    m_strPendingText.clear();
    m_bPendingWhitespace = FALSE;
    if (!pParser->SkipToRoot()) {
        m_strLastError = L"Data at the root level is invalid";
        return nullptr;
    }

    CKTKMarkupPtr<CKTKMarkupObject> root;
    try {
        ParseTokens(root);
    } catch (CKTKMarkupBuilderException* e) {
        // The position is where the parser stands when the error surfaces. Its line and column
        // count from 0, so the message adds 1 to both.
        const CKTKMarkupParser::Position position = pParser->GetPosition(pParser->GetOffset());
        m_strLastError.Format(L"%ls. Line %i, position %i", e->GetMessage(), position.nLine + 1,
                              position.nColumn + 1);
        e->Delete();
        // This frees the elements still open. A root that was already complete is held by the
        // local pointer instead, so it survives and goes on through the checks below.
        ReleaseStack();
    } catch (...) {
        // Exceptions of other kinds are not turned into a message. The open elements are released
        // and the exception goes on to the caller.
        ReleaseStack();
        throw;
    }
    if (!root)
        return nullptr;
    if (!root->IsKindOf(CKTKMarkupUIElement::type)) {
        m_strLastError = L"Root element have to be 'CKTKMarkupUIElement' type";
        return nullptr;
    }
    // A non-null result is the element at which styling gave up. The tree is still held by root
    // here, so the element's parents can be walked to find its place in the text.
    if (const CKTKMarkupInputElement* pLooping = CKTKMarkupInputElement::ApplyStyles(root.Get())) {
        m_strLastError.Format(L"Style triggers change each other's properties deeper than %i levels", kMaxNesting);
        if (const ElementStart* pStart = FindStart(pLooping)) {
            const CKTKMarkupParser::Position position = pParser->GetPosition(pStart->nOffset);
            CString strPlace;
            strPlace.Format(L". Line %i, position %i", position.nLine + 1, position.nColumn + 1);
            m_strLastError += strPlace;
        }
        return nullptr;
    }
    // The type was checked above, and Detach passes the reference on to the caller.
    return static_cast<CKTKMarkupUIElement*>(root.Detach());
}

// Looks for a recorded start of the object itself, then of its logical parent, and so on upwards.
// Only input elements are recorded, so another kind of object takes the place of an ancestor. With
// null the message simply names no place. Recorded pointers are compared and not followed, since
// their objects may be gone.
const CKTKMarkupBuilder::ElementStart* CKTKMarkupBuilder::FindStart(const CKTKMarkupObject* pObject) const
{
    // Newest first: an object the build let go of may have left its address
    // to a later one.
    for (; pObject; pObject = pObject->GetLogicalParent()) {
        for (auto it = m_starts.rbegin(); it != m_starts.rend(); ++it) {
            if (it->pObject == pObject)
                return &*it;
        }
    }
    return nullptr;
}

void CKTKMarkupBuilder::ParseTokens(CKTKMarkupPtr<CKTKMarkupObject>& root)
{
    for (;;) {
        switch (m_pParser->GetNextToken()) {
        case CKTKMarkupParser::tokenElementStart:
            OnElementStart(root);
            break;
        case CKTKMarkupParser::tokenElementEnd:
            OnElementEnd(root);
            break;
        case CKTKMarkupParser::tokenAttribute:
            OnAttribute();
            break;
        case CKTKMarkupParser::tokenText:
            OnText();
            break;
        case CKTKMarkupParser::tokenWhitespace:
            // Whitespace is just noted, because whether it counts depends on what comes next:
            // text, a child element or the end tag.
            m_bPendingWhitespace = TRUE;
            break;
        case CKTKMarkupParser::tokenProcessingInstructionEnd:
            OnProcessingInstructionEnd();
            break;
        case CKTKMarkupParser::tokenError:
            // ThrowBuilderException does not return, so this case cannot fall into the next one.
            ThrowBuilderException(L"%ls", m_pParser->GetValue());
        case CKTKMarkupParser::tokenEnd:
            // Open elements are tested before the root, since root is still null while the first
            // element is open and the less precise message would win.
            if (!m_stack.empty())
                ThrowBuilderException(
                    L"Unexpected end of file has occurred. The following elements are not closed: '%ls'",
                    m_stack.back()->GetTagName());
            if (!root)
                ThrowBuilderException(L"Root element is missing");
            return;
        default:
            // Comments, CDATA sections and the rest of instructions carry
            // nothing for the tree.
            break;
        }
    }
}

void CKTKMarkupBuilder::OnElementStart(const CKTKMarkupPtr<CKTKMarkupObject>& root)
{
    // An empty stack with a root already set means that the first tree is closed and another one
    // begins.
    if (m_stack.empty() && root)
        ThrowBuilderException(L"There are multiple root elements");
    if (!m_stack.empty()) {
        CKTKMarkupObject* pParent = m_stack.back();
        if (!m_strPendingText.empty()) {
            // Text collected so far goes to the parent before the child does, which keeps the
            // content in order. Whitespace between the text and the child shrinks to one space:
            // "Hello", whitespace, then a child tag hands over "Hello ".
            if (m_bPendingWhitespace)
                m_strPendingText += L' ';
            HandContent(pParent, CKTKMarkupString::CreateValue(m_strPendingText.c_str(),
                                                              static_cast<int>(m_strPendingText.size())));
        } else if (m_bPendingWhitespace && pParent->HasContentObject() && pParent->AllowWhiteSpaceContent()) {
            HandContent(pParent, CKTKMarkupString::CreateValue(L" ", 1));
        }
    }
    m_strPendingText.clear();
    m_bPendingWhitespace = FALSE;
    // Tested before the new object is made: with 1000 elements open, the next start tag is
    // refused.
    if (m_stack.size() >= kMaxNesting)
        ThrowBuilderException(L"Elements are nested deeper than %i levels", kMaxNesting);

    LPCWSTR lpszTag = m_pParser->GetTagName();
    CKTKMarkupObject* pObject;
    // A dot marks a property element such as "Owner.Property". It needs an open element to set the
    // property on, and a placeholder collects its value until the end tag.
    if (wcschr(lpszTag, L'.')) {
        CKTKMarkupDependencyProperty* pProperty = ResolvePropertyName(nullptr, lpszTag);
        if (!pProperty || m_stack.empty())
            ThrowBuilderException(L"The tag '%ls' does not exist in XML namespace", lpszTag);
        pObject = new CKTKMarkupObjectProperty(pProperty);
    } else {
        CKTKMarkupType* pType = CKTKMarkupType::LookupTag(lpszTag);
        if (!pType)
            ThrowBuilderException(L"The tag '%ls' does not exist in XML namespace", lpszTag);
        pObject = m_pContext->CreateObject(pType);
    }
    // From here the stack holds the object's reference, so an error raised later releases it.
    m_stack.push_back(pObject);
    pObject->SetTagName(lpszTag);
    if (pObject->IsKindOf(CKTKMarkupInputElement::type))
        m_starts.push_back({pObject, m_pParser->GetOffset()});
}

void CKTKMarkupBuilder::OnElementEnd(CKTKMarkupPtr<CKTKMarkupObject>& root)
{
    if (m_stack.empty())
        ThrowBuilderException(L"Unexpected end tag");
    // The local pointer takes over the stack's reference, so a mismatched end tag or a failing
    // content call still releases the object.
    CKTKMarkupPtr<CKTKMarkupObject> object(m_stack.back());
    m_stack.pop_back();
    LPCWSTR lpszStartTag = object->GetTagName();
    if (wcscmp(lpszStartTag, m_pParser->GetTagName()) != 0)
        ThrowBuilderException(L"The '%ls' start tag does not match the end tag of '%ls'", lpszStartTag,
                              m_pParser->GetTagName());

    // Trailing whitespace of an element is dropped.
    if (!m_strPendingText.empty())
        HandContent(object.Get(), CKTKMarkupString::CreateValue(m_strPendingText.c_str(),
                                                               static_cast<int>(m_strPendingText.size())));
    m_strPendingText.clear();
    m_bPendingWhitespace = FALSE;

    if (object->IsKindOf(CKTKMarkupObjectProperty::type)) {
        const auto* pPlaceholder = static_cast<CKTKMarkupObjectProperty*>(object.Get());
        CKTKMarkupObject* pValue = pPlaceholder->GetPropertyValue();
        if (!pValue)
            ThrowBuilderException(L"'%ls' property does not have a value", pPlaceholder->GetProperty()->GetName());
        // The placeholder keeps its own reference and drops it when it dies at the end of this
        // method, while HandProperty uses one up, so a second is needed. The stack cannot be empty
        // here, as a property element is refused without an open parent.
        pValue->AddRef();
        HandProperty(m_stack.back(), pPlaceholder->GetProperty(), pValue);
    } else if (!m_stack.empty()) {
        HandContent(m_stack.back(), object.Detach());
    } else {
        root.Reset(object.Detach());
    }
}

void CKTKMarkupBuilder::OnAttribute()
{
    if (m_stack.empty())
        ThrowBuilderException(L"Unexpected error");
    LPCWSTR lpszName = m_pParser->GetAttributeName();
    // Namespace declarations set no property; the test covers "xmlns" itself and names that begin
    // with it, such as "xmlns:x".
    if (wcsncmp(lpszName, L"xmlns", 5) == 0)
        return;
    CKTKMarkupObject* pObject = m_stack.back();
    CKTKMarkupDependencyProperty* pProperty = ResolvePropertyName(pObject->GetType(), lpszName);
    if (!pProperty)
        ThrowBuilderException(L"The property '%ls' does not exist in XML namespace", lpszName);

    LPCWSTR lpszValue = m_pParser->GetValue();
    const int nLength = m_pParser->GetValueLength();
    CKTKMarkupObject* pValue = nullptr;
    // A value that opens with a brace is a markup extension, unless "{}" comes first, which marks
    // the rest as plain text: "{}{0}" has length 5 and gives the 3 characters "{0}". The extension
    // receives the text after its opening brace, closing brace included. If it yields null, the
    // whole value is used as text.
    if (lpszValue[0] != L'{')
        pValue = CKTKMarkupString::CreateValue(lpszValue, nLength);
    else if (lpszValue[1] == L'}')
        pValue = CKTKMarkupString::CreateValue(lpszValue + 2, nLength - 2);
    else if (!(pValue = ResolveMarkupExtension(std::wstring_view(lpszValue + 1, nLength - 1))))
        pValue = CKTKMarkupString::CreateValue(lpszValue, nLength);
    HandProperty(pObject, pProperty, pValue);
}

void CKTKMarkupBuilder::OnText()
{
    if (m_stack.empty())
        ThrowBuilderException(L"Data at the root level is invalid");
    // Whitespace before text becomes one space if text or content precedes it, and is dropped at
    // the start of an element. The tokens "a", whitespace, "b" give "a b".
    if (m_bPendingWhitespace && (!m_strPendingText.empty() || m_stack.back()->HasContentObject()))
        m_strPendingText += L' ';
    m_bPendingWhitespace = FALSE;
    m_strPendingText.append(m_pParser->GetValue(), m_pParser->GetValueLength());
}

void CKTKMarkupBuilder::OnProcessingInstructionEnd()
{
    const std::wstring_view data(m_pParser->GetValue(), m_pParser->GetValueLength());
    const size_t nEncoding = data.find(L"encoding");
    // The length test comes first because substr throws when its start lies past the end. The
    // comparison is case-sensitive, and any other encoding leaves the parser's code page as it is.
    if (nEncoding != std::wstring_view::npos && nEncoding + kEncodingValueOffset <= data.size() &&
        data.substr(nEncoding + kEncodingValueOffset).starts_with(L"utf-8"))
        m_pParser->SetCodePage(CP_UTF8);
}

CKTKMarkupDependencyProperty* CKTKMarkupBuilder::ResolvePropertyName(CKTKMarkupType* pType, LPCWSTR lpszName)
{
    LPCWSTR lpszDot = wcschr(lpszName, L'.');
    if (!lpszDot)
        return CKTKMarkupDependencyProperty::FindProperty(pType, lpszName);
    // The name is split at its first dot and the part before it is looked up as a tag, so pType
    // plays no part for dotted names. That is why OnElementStart can pass null.
    const std::wstring owner(lpszName, lpszDot);
    return CKTKMarkupDependencyProperty::FindProperty(CKTKMarkupType::LookupTag(owner.c_str()), lpszDot + 1);
}

void CKTKMarkupBuilder::HandContent(CKTKMarkupObject* pObject, CKTKMarkupObject* pContent)
{
    // The guard releases the content if SetContentObject throws. Detach runs after a normal
    // return, when the reference belongs to the object; HandProperty works the same way.
    CKTKMarkupPtr<CKTKMarkupObject> content(pContent);
    pObject->SetContentObject(this, pContent);
    content.Detach();
}

void CKTKMarkupBuilder::HandProperty(CKTKMarkupObject* pObject, CKTKMarkupDependencyProperty* pProperty,
                                     CKTKMarkupObject* pValue)
{
    CKTKMarkupPtr<CKTKMarkupObject> value(pValue);
    pObject->SetPropertyObject(this, pProperty, pValue);
    value.Detach();
}

void CKTKMarkupBuilder::ReleaseStack()
{
    while (!m_stack.empty()) {
        CKTKMarkupObject* pObject = m_stack.back();
        // Popped before it is released, so the stack does not hold a pointer to a destroyed
        // object.
        m_stack.pop_back();
        pObject->Release();
    }
}

CKTKMarkupObject* CKTKMarkupBuilder::ConvertValue(CKTKMarkupDependencyProperty* pProperty, CKTKMarkupObject* pValue)
{
    const CKTKMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata && pMetadata->m_pfnConverter) {
        if (CKTKMarkupObject* pConverted = pMetadata->m_pfnConverter(this, pValue))
            return pConverted;
    }
    // An object of the property's type is made just to call its ConvertFrom and is released on
    // leaving. The result is a separate object and may be of a derived type: a brush converter
    // returns a solid colour brush for colour text.
    CKTKMarkupPtr<CKTKMarkupObject> converter(m_pContext->CreateObject(pProperty->GetPropertyType()));
    if (converter) {
        if (CKTKMarkupObject* pConverted = converter->ConvertFrom(this, pValue))
            return pConverted;
    }
    ThrowBuilderException(L"Cannot convert string in attribute '%ls' to object of type '%ls'", pProperty->GetName(),
                          pProperty->GetPropertyType()->GetClassName());
}
