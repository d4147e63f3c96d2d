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

// Pairs the middle part of a SystemColors member name with the index that GetSysColor takes.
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
// "SystemColors." has 13 characters and the shortest suffix 5, so 20 leaves at least two for the
// key: "SystemColors.InColor" is just long enough, and its key "In" finds InactiveBorder.
constexpr size_t kMinStaticMember = 20;

// These are the open objects whose resources FindResource searches directly; an open object
// property is handled there through its value instead.
bool IsResourceScope(const CKTKMarkupObject* pObject)
{
    return pObject->IsKindOf(CKTKMarkupFrameworkElement::type) ||
           pObject->IsKindOf(CKTKMarkupFrameworkContentElement::type) || pObject->IsKindOf(CKTKMarkupStyle::type);
}

} // namespace

// Takes the text after the opening brace, with the closing brace still on it. An object that comes
// back carries a reference for the caller. In "{StaticResource {x:Static
// SystemColors.WindowBrushKey}}" the outer call strips the last brace, FindResource strips the
// inner opening one and calls back here for the key.
CKTKMarkupObject* CKTKMarkupBuilder::ResolveMarkupExtension(std::wstring_view text)
{
    // A key may be an extension itself; each level recurses, so the depth
    // is bounded as elements are.
    if (m_nExtensionDepth >= kMaxNesting)
        ThrowBuilderException(L"Markup extensions are nested deeper than %i levels", kMaxNesting);
    // The destructor lowers the depth on a throw as well as on a return, so a failed expression
    // does not use up levels for later ones.
    struct DepthScope {
        int& nDepth;
        explicit DepthScope(int& n) : nDepth(++n) {}
        ~DepthScope() { --nDepth; }
    } depth(m_nExtensionDepth);

    // Empty text fails this test too, which keeps remove_suffix from running on an empty view.
    if (!text.ends_with(L'}'))
        ThrowBuilderException(L"Markup extension expressions must end with '}'");
    text.remove_suffix(1);

    struct Prefix {
        std::wstring_view prefix;
        CKTKMarkupObject* (CKTKMarkupBuilder::*pfnResolve)(std::wstring_view);
    };
    // Each prefix includes its trailing space, so a bare "StaticResource" matches none and ends in
    // the exception below.
    static const Prefix kPrefixes[] = {
        {L"x:Static ", &CKTKMarkupBuilder::GetStaticMember},
        {L"StaticResource ", &CKTKMarkupBuilder::FindResource},
        // Looked up once while building, as a static resource is.
        {L"DynamicResource ", &CKTKMarkupBuilder::FindResource},
    };
    for (const Prefix& prefix : kPrefixes) {
        if (text.starts_with(prefix.prefix))
            return (this->*prefix.pfnResolve)(text.substr(prefix.prefix.size()));
    }
    constexpr std::wstring_view kType = L"x:Type ";
    if (text.starts_with(kType)) {
        // The view stops before the brace without a terminator; the copy gives LookupTag a
        // terminated string.
        const std::wstring tag(text.substr(kType.size()));
        CKTKMarkupType* pType = CKTKMarkupType::LookupTag(tag.c_str());
        if (!pType)
            ThrowBuilderException(L"Cannot find type '%ls'", tag.c_str());
        // The looked-up type gets a reference of its own, so the caller can release this result
        // like that of the other extensions.
        pType->AddRef();
        return pType;
    }
    ThrowBuilderException(L"The tag '%.*ls' does not exist in XML namespace", static_cast<int>(text.size()),
                          text.data());
}

// Splits a name into prefix, key and suffix. "SystemColors.WindowBrush" ends with "Brush", which
// leaves "Window", so the result is the cached brush for COLOR_WINDOW. A name that fits no form,
// or whose key is unknown, raises an exception.
CKTKMarkupObject* CKTKMarkupBuilder::GetStaticMember(std::wstring_view name)
{
    if (name.size() >= kMinStaticMember && name.starts_with(kSystemColors)) {
        static const struct {
            std::wstring_view suffix;
            SystemColorTable table;
        } kForms[] = {
            {L"Color", tableColor}, {L"Brush", tableBrush}, {L"ColorKey", tableColorKey}, {L"BrushKey", tableBrushKey}};
        // The order of the forms does not matter: "WindowColorKey" ends with "ColorKey" but not
        // with "Color", so one suffix at most fits a name.
        for (const auto& form : kForms) {
            if (!name.ends_with(form.suffix))
                continue;
            const std::wstring_view key = name.substr(kSystemColors.size(),
                                                      name.size() - kSystemColors.size() - form.suffix.size());
            // The key is a slice inside the name, so its length has to go along with the pointer.
            const int nIndex = GetSystemColorIndex(key.data(), static_cast<int>(key.size()));
            if (nIndex < 0)
                continue;
            CKTKMarkupObject* pObject = GetSystemColorObject(form.table, nIndex);
            // GetSystemColorObject returns the cache's own pointer; the caller's reference is
            // added here.
            pObject->AddRef();
            return pObject;
        }
    }
    ThrowBuilderException(L"Cannot find the static member  '%.*ls'", static_cast<int>(name.size()), name.data());
}

int CKTKMarkupBuilder::GetSystemColorIndex(LPCWSTR lpszName, int nLength)
{
    // An empty key would name the first colour of all.
    if (nLength <= 0)
        return -1;
    // A full name finds its own entry because shorter names stand before the longer ones they
    // begin: "Control" meets Control before ControlDark. A shortened key takes the first fit, so
    // "ControlL" gives ControlLight.
    for (const SystemColorName& color : kSystemColorNames) {
        // wcsncmp stops at a terminator both strings share, so the length test rejects a longer
        // key with a null character inside it.
        if (wcsncmp(color.lpszName, lpszName, nLength) == 0 && static_cast<int>(wcslen(color.lpszName)) >= nLength)
            return color.nIndex;
    }
    return -1;
}

// Creates each object on first request and returns the same one while the cache stands. No
// reference is added for the caller. An index outside the table gives null, which FindResource
// turns into its "cannot find" exception.
CKTKMarkupObject* CKTKMarkupBuilder::GetSystemColorObject(SystemColorTable table, int nIndex)
{
    if (nIndex < 0 || nIndex >= kSystemColorCount)
        return nullptr;
    if (!m_pSystemColors)
        m_pSystemColors = std::make_unique<SystemColorCache>();
    // A reference to the slot itself, so the assignments below fill the cache.
    CKTKMarkupObject*& pObject = (*m_pSystemColors)[table][nIndex];
    if (!pObject) {
        switch (table) {
        case tableColor:
            pObject = new CKTKMarkupColor(::GetSysColor(nIndex));
            break;
        case tableBrush:
            pObject = new CKTKMarkupSolidColorBrush(::GetSysColor(nIndex));
            break;
        // Keys store the index and not a colour, which lets FindResource get back from a key to
        // the system colour.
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

// Turns the key text into a key object, then searches the open elements from the innermost
// outwards, so the nearest definition wins. The result carries a reference for the caller.
CKTKMarkupObject* CKTKMarkupBuilder::FindResource(std::wstring_view key)
{
    while (key.starts_with(L'\r') || key.starts_with(L'\n') || key.starts_with(L' '))
        key.remove_prefix(1);
    CKTKMarkupPtr<CKTKMarkupObject> keyObject;
    // Must be tested before the single brace: "{}" marks the rest as plain text, so "{}{name}"
    // looks up the string "{name}" instead of resolving an extension.
    if (key.starts_with(L"{}"))
        keyObject.Reset(CKTKMarkupString::CreateValue(key.data() + 2, static_cast<int>(key.size() - 2)));
    else if (key.starts_with(L'{'))
        keyObject.Reset(ResolveMarkupExtension(key.substr(1)));
    else
        keyObject.Reset(CKTKMarkupString::CreateValue(key.data(), static_cast<int>(key.size())));
    if (!keyObject)
        return nullptr;

    for (auto open = m_stack.rbegin(); open != m_stack.rend(); ++open) {
        const CKTKMarkupObject* pScope = *open;
        // An open property is no scope itself; the search goes to the value it holds.
        if (pScope->IsKindOf(CKTKMarkupObjectProperty::type))
            pScope = static_cast<const CKTKMarkupObjectProperty*>(pScope)->GetPropertyValue();
        else if (!IsResourceScope(pScope))
            continue;
        if (CKTKMarkupObject* pFound = CKTKMarkupResourceDictionary::FindResource(pScope, keyObject.Get())) {
            pFound->AddRef();
            return pFound;
        }
    }

    // A system colour key that names no resource stands for the system colour.
    CKTKMarkupObject* pFallback = nullptr;
    // With "{x:Static SystemColors.WindowBrushKey}" as key and no resource under it, the index in
    // the key leads to the COLOR_WINDOW brush. A string key has no such fallback and raises the
    // exception.
    if (keyObject->IsKindOf(CKTKMarkupColorKey::type))
        pFallback = GetSystemColorObject(tableColor, static_cast<CKTKMarkupColorKey*>(keyObject.Get())->GetIndex());
    else if (keyObject->IsKindOf(CKTKMarkupBrushKey::type))
        pFallback = GetSystemColorObject(tableBrush, static_cast<CKTKMarkupBrushKey*>(keyObject.Get())->GetIndex());
    if (!pFallback)
        ThrowBuilderException(L"Cannot find resource named '%.*ls'. Resource names are case sensitive",
                              static_cast<int>(key.size()), key.data());
    pFallback->AddRef();
    return pFallback;
}
