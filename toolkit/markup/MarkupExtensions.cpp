// Markup extensions ("{x:Static SystemColors.WindowBrush}",
// "{StaticResource key}", "{x:Type Border}") and the builder's cache of
// system colour objects.

#include "toolkit/markup/MarkupBuilder.h"

#include "toolkit/markup/MarkupBrush.h"
#include "toolkit/markup/MarkupVisual.h"
#include "toolkit/markup/MarkupObjectProperty.h"
#include "toolkit/markup/MarkupResourceDictionary.h"
#include "toolkit/markup/MarkupStyle.h"
#include "toolkit/markup/MarkupSystemColorKeys.h"
#include "toolkit/markup/MarkupType.h"
#include "toolkit/markup/MarkupValues.h"

#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>

namespace {

struct SystemColorName {
    LPCWSTR lpszName;
    int nIndex;
};

// Searched in this order: the first name that starts with the key wins.
const SystemColorName kSystemColorNames[] = {
    {L"ActiveBorder", COLOR_ACTIVEBORDER},
    {L"ActiveCaption", COLOR_ACTIVECAPTION},
    {L"ActiveCaptionText", COLOR_CAPTIONTEXT},
    {L"AppWorkspace", COLOR_APPWORKSPACE},
    {L"Control", COLOR_BTNFACE},
    {L"ControlDark", COLOR_BTNSHADOW},
    {L"ControlDarkDark", COLOR_3DDKSHADOW},
    {L"ControlLight", COLOR_3DLIGHT},
    {L"ControlLightLight", COLOR_BTNHIGHLIGHT},
    {L"ControlText", COLOR_BTNTEXT},
    {L"Desktop", COLOR_DESKTOP},
    {L"GradientActiveCaption", COLOR_GRADIENTACTIVECAPTION},
    {L"GradientInactiveCaption", COLOR_GRADIENTINACTIVECAPTION},
    {L"GrayText", COLOR_GRAYTEXT},
    {L"Highlight", COLOR_HIGHLIGHT},
    {L"HighlightText", COLOR_HIGHLIGHTTEXT},
    {L"HotTrack", COLOR_HOTLIGHT},
    {L"InactiveBorder", COLOR_INACTIVEBORDER},
    {L"InactiveCaption", COLOR_INACTIVECAPTION},
    {L"InactiveCaptionText", COLOR_INACTIVECAPTIONTEXT},
    {L"Info", COLOR_INFOBK},
    {L"InfoText", COLOR_INFOTEXT},
    {L"Menu", COLOR_MENU},
    {L"MenuBar", COLOR_MENUBAR},
    {L"MenuHighlight", COLOR_MENUHILIGHT},
    {L"MenuText", COLOR_MENUTEXT},
    {L"ScrollBar", COLOR_SCROLLBAR},
    {L"Window", COLOR_WINDOW},
    {L"WindowFrame", COLOR_WINDOWFRAME},
    {L"WindowText", COLOR_WINDOWTEXT},
};

constexpr std::wstring_view kSystemColors = L"SystemColors.";
constexpr size_t kMinStaticMember = 20;

bool IsResourceScope(const CKTKMarkupObject* pObject)
{
    return pObject->IsKindOf(CKTKMarkupFrameworkElement::type) ||
           pObject->IsKindOf(CKTKMarkupFrameworkContentElement::type) || pObject->IsKindOf(CKTKMarkupStyle::type);
}

} // namespace

CKTKMarkupObject* CKTKMarkupBuilder::ResolveMarkupExtension(LPCWSTR lpszText)
{
    std::wstring_view text(lpszText);
    if (!text.ends_with(L'}'))
        ThrowBuilderException(L"Markup extension expressions must end with '}'");
    text.remove_suffix(1);
    const std::wstring extension(text);

    struct Prefix {
        std::wstring_view prefix;
        CKTKMarkupObject* (CKTKMarkupBuilder::*pfnResolve)(LPCWSTR);
    };
    static const Prefix kPrefixes[] = {
        {L"x:Static ", &CKTKMarkupBuilder::GetStaticMember},
        {L"StaticResource ", &CKTKMarkupBuilder::FindResource},
        // Looked up once while building, as a static resource is.
        {L"DynamicResource ", &CKTKMarkupBuilder::FindResource},
    };
    for (const Prefix& prefix : kPrefixes) {
        if (text.starts_with(prefix.prefix))
            return (this->*prefix.pfnResolve)(extension.c_str() + prefix.prefix.size());
    }
    constexpr std::wstring_view kType = L"x:Type ";
    if (text.starts_with(kType)) {
        LPCWSTR lpszTag = extension.c_str() + kType.size();
        CKTKMarkupType* pType = CKTKMarkupType::LookupTag(lpszTag);
        if (!pType)
            ThrowBuilderException(L"Cannot find type '%ls'", lpszTag);
        pType->AddRef();
        return pType;
    }
    ThrowBuilderException(L"The tag '%ls' does not exist in XML namespace", extension.c_str());
}

CKTKMarkupObject* CKTKMarkupBuilder::GetStaticMember(LPCWSTR lpszName)
{
    const std::wstring_view name(lpszName);
    if (name.size() >= kMinStaticMember && name.starts_with(kSystemColors)) {
        static const struct {
            std::wstring_view suffix;
            SystemColorTable table;
        } kForms[] = {
            {L"Color", tableColor}, {L"Brush", tableBrush}, {L"ColorKey", tableColorKey}, {L"BrushKey", tableBrushKey}};
        for (const auto& form : kForms) {
            if (!name.ends_with(form.suffix))
                continue;
            const std::wstring_view key = name.substr(kSystemColors.size(),
                                                      name.size() - kSystemColors.size() - form.suffix.size());
            const int nIndex = GetSystemColorIndex(key.data(), static_cast<int>(key.size()));
            if (nIndex < 0)
                continue;
            CKTKMarkupObject* pObject = GetSystemColorObject(form.table, nIndex);
            pObject->AddRef();
            return pObject;
        }
    }
    ThrowBuilderException(L"Cannot find the static member  '%ls'", lpszName);
}

int CKTKMarkupBuilder::GetSystemColorIndex(LPCWSTR lpszName, int nLength)
{
    // An empty key would name the first colour of all.
    if (nLength <= 0)
        return -1;
    for (const SystemColorName& color : kSystemColorNames) {
        if (wcsncmp(color.lpszName, lpszName, nLength) == 0 && static_cast<int>(wcslen(color.lpszName)) >= nLength)
            return color.nIndex;
    }
    return -1;
}

CKTKMarkupObject* CKTKMarkupBuilder::GetSystemColorObject(SystemColorTable table, int nIndex)
{
    if (nIndex < 0 || nIndex >= kSystemColorCount)
        return nullptr;
    if (!m_pSystemColors)
        m_pSystemColors = std::make_unique<SystemColorCache>();
    CKTKMarkupObject*& pObject = (*m_pSystemColors)[table][nIndex];
    if (!pObject) {
        switch (table) {
        case tableColor:
            pObject = new CKTKMarkupColor(::GetSysColor(nIndex));
            break;
        case tableBrush:
            pObject = new CKTKMarkupSolidColorBrush(::GetSysColor(nIndex));
            break;
        case tableColorKey:
            pObject = new CKTKMarkupColorKey(nIndex);
            break;
        default:
            pObject = new CKTKMarkupBrushKey(nIndex);
            break;
        }
    }
    return pObject;
}

CKTKMarkupObject* CKTKMarkupBuilder::FindResource(LPCWSTR lpszKey)
{
    while (*lpszKey == L'\r' || *lpszKey == L'\n' || *lpszKey == L' ')
        ++lpszKey;
    CKTKMarkupPtr<CKTKMarkupObject> key;
    if (lpszKey[0] == L'{' && lpszKey[1] != L'}')
        key.Reset(ResolveMarkupExtension(lpszKey + 1));
    else if (lpszKey[0] == L'{')
        key.Reset(CKTKMarkupString::CreateValue(lpszKey + 2));
    else
        key.Reset(CKTKMarkupString::CreateValue(lpszKey));
    if (!key)
        return nullptr;

    for (auto open = m_stack.rbegin(); open != m_stack.rend(); ++open) {
        const CKTKMarkupObject* pScope = *open;
        if (pScope->IsKindOf(CKTKMarkupObjectProperty::type))
            pScope = static_cast<const CKTKMarkupObjectProperty*>(pScope)->GetPropertyValue();
        else if (!IsResourceScope(pScope))
            continue;
        if (CKTKMarkupObject* pFound = CKTKMarkupResourceDictionary::FindResource(pScope, key.Get())) {
            pFound->AddRef();
            return pFound;
        }
    }

    // A system colour key that names no resource stands for the system colour.
    CKTKMarkupObject* pFallback = nullptr;
    if (key->IsKindOf(CKTKMarkupColorKey::type))
        pFallback = GetSystemColorObject(tableColor, static_cast<CKTKMarkupColorKey*>(key.Get())->GetIndex());
    else if (key->IsKindOf(CKTKMarkupBrushKey::type))
        pFallback = GetSystemColorObject(tableBrush, static_cast<CKTKMarkupBrushKey*>(key.Get())->GetIndex());
    if (!pFallback)
        ThrowBuilderException(L"Cannot find resource named '%ls'. Resource names are case sensitive", lpszKey);
    pFallback->AddRef();
    return pFallback;
}
