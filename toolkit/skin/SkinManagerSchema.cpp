/*
 * Turns the INI text of a skin into typed properties and answers lookups on them. ReadProperties
 * pulls lines from the resource file, maps each section heading to a key and stores every
 * recognised "name=value" under that key plus the property code. GetProperty rebuilds such keys
 * and widens the search step by step until something matches; the typed getters add a kind check.
 * The schema owns its properties, classes, frame regions and metrics, and RefreshMetrics should
 * follow ReadProperties, because the metrics copy their values from the properties.
 */
#include "toolkit/skin/SkinManagerSchema.h"

#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerResourceFile.h"

#include <cwchar>

namespace {

constexpr int kDocumentationClassCode = 2;
constexpr int kAlphaLevelProperty = 2402;

// A font value "Face, points, Style": the face fills at most the LOGFONT's
// face field and the style word a buffer of its own, whatever their length
// in the text. Bold gives weight 700, any other word 400.
void ParseFont(LPCTSTR lpszValue, LOGFONT& lf)
{
    lf = LOGFONT{};
    HWND hDesktop = ::GetDesktopWindow();
    HDC hDC = ::GetDC(hDesktop);
    lf.lfCharSet = static_cast<BYTE>(::GetTextCharsetInfo(hDC, nullptr, 0));
    int nPixelsPerInch = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::ReleaseDC(hDesktop, hDC);

    long nPoints = 0;
    WCHAR szStyle[50] = {};
    // The width of 31 leaves room for the NUL in the 32-character face field. In "Tahoma, 8, Bold"
    // this takes "Tahoma", and the scan below starts at the first comma to read 8 and "Bold".
    // Without a comma the points stay 0 and the weight is normal.
    swscanf(lpszValue, L"%31l[^,]", lf.lfFaceName);
    if (const WCHAR* lpRest = wcschr(lpszValue, L','))
        swscanf(lpRest, L", %ld, %49ls", &nPoints, szStyle);
    lf.lfWeight = _wcsicmp(szStyle, L"BOLD") == 0 ? FW_BOLD : FW_NORMAL;
    // A negative height asks GDI for character height rather than cell height. 8 points at 96
    // pixels per inch is 10.67, rounded to -11.
    lf.lfHeight = -::MulDiv(nPoints, nPixelsPerInch, 72);
}

} // namespace

CKTKSkinManagerSchema::CKTKSkinManagerSchema(CKTKSkinManagerResourceFile* pResourceFile)
    : m_mapProperties(10)
    , m_pManager(pResourceFile->GetSkinManager())
    , m_pResourceFile(pResourceFile)
    , m_nGlobalsClassCode(GetClassCode(L"GLOBALS"))
    , m_nWindowClassCode(GetClassCode(L"WINDOW"))
    , m_mapClasses(10)
{
    // The reference keeps the reader alive as long as the schema; the destructor gives it back
    // last. The reader must not be null, as the initialisers already use it.
    m_pResourceFile->InternalAddRef();
    m_mapProperties.InitHashTable(199, FALSE);
    m_pMetrics = new CKTKSkinManagerMetrics(this);
}

CKTKSkinManagerSchema::~CKTKSkinManagerSchema()
{
    RemoveAllProperties();
    RemoveFrameRegions();

    POSITION pos = m_mapClasses.GetStartPosition();
    while (pos) {
        CString strName;
        void* pClass = nullptr;
        m_mapClasses.GetNextAssoc(pos, strName, pClass);
        // The map stores void pointers, so the cast is needed for the class's destructor to run
        // and free its images. That destructor does not touch the cached properties, which are
        // already deleted by now.
        delete static_cast<CKTKSkinManagerClass*>(pClass);
    }
    m_mapClasses.RemoveAll();

    delete m_pMetrics;
    m_pResourceFile->InternalRelease();
}

UINT CKTKSkinManagerSchema::MakePropertyKey(int nClassCode, int nPart, int nState, int nPropertyCode)
{
    // Class 2, part 1, state 3 and property 100 give a base of 2 + 12288 + 64 = 12354 and a key of
    // 12354 * 16384 + 100 = 202408036. The property code is simply added at the end, which lets
    // ReadProperties add it to a section key made with code 0.
    UINT nBase = (static_cast<UINT>(nClassCode) & 0xFFFFFFu) + (static_cast<UINT>(nState) & 0xFFu) * 4096u
                 + (static_cast<UINT>(nPart) & 0xFFFFu) * 64u;
    return nBase * 16384u + static_cast<UINT>(nPropertyCode);
}

UINT CKTKSkinManagerSchema::GetSectionKey(CString strSection)
{
    // "BUTTON.PUSHBUTTON(HOT)" is taken apart from the right: state "HOT", then class "BUTTON" and
    // part "PUSHBUTTON". A result of 0 means the section is to be ignored, as for a heading with a
    // colon or with any name that has no code.
    if (strSection.Find(L':') >= 0)
        return 0;
    strSection.Remove(L' ');

    CString strState;
    int nParenthesis = strSection.Find(L'(');
    if (nParenthesis >= 0) {
        strState = strSection.Mid(nParenthesis + 1);
        strState = strState.Left(strState.GetLength() - 1);
        strSection = strSection.Left(nParenthesis);
    }

    CString strClass = strSection;
    CString strPart;
    int nDot = strSection.Find(L'.');
    if (nDot >= 0) {
        strClass = strSection.Left(nDot);
        strPart = strSection.Mid(nDot + 1);
    }

    int nPart = 0;
    if (nDot >= 0) {
        nPart = GetPartCode(strClass, strPart);
        if (nPart == 0)
            return 0;
    }
    int nState = 0;
    if (nParenthesis >= 0) {
        // State names are looked up under the part when there is one, otherwise under the class,
        // so the same word can have different codes.
        nState = GetStateCode(nDot >= 0 ? strPart : strClass, strState);
        if (nState == 0)
            return 0;
    }
    int nClassCode = GetClassCode(strClass);
    if (nClassCode == 0)
        return 0;
    return MakePropertyKey(nClassCode, nPart, nState, 0);
}

CKTKSkinManagerSchemaProperty* CKTKSkinManagerSchema::CreateProperty(LPCTSTR lpszPropertyName, int nKind,
                                                                     LPCTSTR lpszValue)
{
    // ReadProperties stores nothing when it gets null, so a refused kind looks like an absent
    // property.
    if (nKind < ktkSkinPropertyString || nKind > ktkSkinPropertyPosition || nKind == ktkSkinPropertyIntList)
        return nullptr;

    auto pProperty = new CKTKSkinManagerSchemaProperty;
    pProperty->m_nPropertyKind = nKind;
    switch (nKind) {
    case ktkSkinPropertyString:
        pProperty->m_strValue = lpszValue;
        break;
    case ktkSkinPropertyInt:
        pProperty->m_nValue = _wtoi(lpszValue);
        break;
    case ktkSkinPropertyBool:
        pProperty->m_nValue = _wcsicmp(lpszValue, L"TRUE") == 0;
        break;
    case ktkSkinPropertyColor: {
        int nRed = 0, nGreen = 0, nBlue = 0;
        // The numbers are separated by blanks, and %i also takes hexadecimal: "0x10 32 300" gives
        // 16, 32 and, after the mask, 44. Components that are missing stay 0.
        swscanf(lpszValue, L"%i %i %i", &nRed, &nGreen, &nBlue);
        pProperty->m_clrValue = RGB(nRed & 0xFF, nGreen & 0xFF, nBlue & 0xFF);
        break;
    }
    case ktkSkinPropertyRect: {
        // Written left, right, top, bottom.
        long nLeft = 0, nRight = 0, nTop = 0, nBottom = 0;
        swscanf(lpszValue, L"%ld,%ld,%ld,%ld", &nLeft, &nRight, &nTop, &nBottom);
        // The text "3,5,2,4" becomes left 3, top 2, right 5, bottom 4.
        pProperty->m_rcValue.SetRect(nLeft, nTop, nRight, nBottom);
        break;
    }
    case ktkSkinPropertyFont:
        ParseFont(lpszValue, pProperty->m_lfValue);
        break;
    case ktkSkinPropertyEnum:
        pProperty->m_nValue = GetEnumValue(lpszPropertyName, lpszValue);
        break;
    case ktkSkinPropertyPosition: {
        int nX = 0, nY = 0;
        swscanf(lpszValue, L"%i,%i", &nX, &nY);
        pProperty->m_ptValue = CPoint(nX, nY);
        break;
    }
    }
    return pProperty;
}

void CKTKSkinManagerSchema::RemoveAllProperties()
{
    POSITION pos = m_mapProperties.GetStartPosition();
    while (pos) {
        UINT nKey = 0;
        CKTKSkinManagerSchemaProperty* pProperty = nullptr;
        m_mapProperties.GetNextAssoc(pos, nKey, pProperty);
        delete pProperty;
    }
    m_mapProperties.RemoveAll();
}

HRESULT CKTKSkinManagerSchema::ReadProperties()
{
    // The old properties go before anything is read, so the reader must be freshly opened: on a
    // reader already at its end, this leaves the schema empty.
    RemoveAllProperties();
    UINT nSectionKey = 0;

    CString strLine;
    while (m_pResourceFile->ReadString(strLine)) {
        strLine.TrimLeft();
        int nComment = strLine.Find(L';');
        if (nComment == 0)
            continue;
        if (nComment > 0)
            strLine = strLine.Left(nComment);
        // Names are matched in upper case. Values are converted too, so string properties come out
        // in upper case.
        strLine.MakeUpper();

        if (!strLine.IsEmpty() && strLine[0] == L'[') {
            // An ignored section sets the key to 0, which makes the lines under it be skipped
            // instead of landing in the section before.
            nSectionKey = GetSectionKey(strLine.Mid(1, strLine.GetLength() - 2));
            continue;
        }
        int nEquals = strLine.Find(L'=');
        if (nSectionKey == 0 || nEquals <= 0)
            continue;

        CString strName = strLine.Left(nEquals);
        strName.TrimRight();
        int nKind = 0;
        int nPropertyCode = GetPropertyCode(strName, &nKind);
        if (nPropertyCode == 0 || nKind == 0)
            continue;
        CString strValue = strLine.Mid(nEquals + 1);
        strValue.Trim();

        UINT nKey = nSectionKey + static_cast<UINT>(nPropertyCode);
        CKTKSkinManagerSchemaProperty* pOld = nullptr;
        // The last of several equal entries wins. The old one leaves the map before it is deleted,
        // so the map does not hold a dead pointer.
        if (m_mapProperties.Lookup(nKey, pOld)) {
            m_mapProperties.RemoveKey(nKey);
            delete pOld;
        }
        if (CKTKSkinManagerSchemaProperty* pProperty = CreateProperty(strName, nKind, strValue)) {
            pProperty->m_nPropertyCode = nPropertyCode;
            m_mapProperties.SetAt(nKey, pProperty);
        }
    }

    int nAlphaLevel = 0;
    // Only a level of exactly 255 clears the flag; with any other level, or none, it keeps its
    // value.
    if (SUCCEEDED(GetIntProperty(kDocumentationClassCode, 0, 0, kAlphaLevelProperty, nAlphaLevel))
        && nAlphaLevel == 255)
        m_bPreMultiplyImages = FALSE;
    return S_OK;
}

CKTKSkinManagerSchemaProperty* CKTKSkinManagerSchema::GetProperty(int nClassCode, int nPart, int nState,
                                                                  int nPropertyCode) const
{
    auto find = [&](int nClass, int nAtPart, int nAtState) {
        CKTKSkinManagerSchemaProperty* pProperty = nullptr;
        m_mapProperties.Lookup(MakePropertyKey(nClass, nAtPart, nAtState, nPropertyCode), pProperty);
        return pProperty;
    };

    CKTKSkinManagerSchemaProperty* pProperty = nullptr;
    // For part 4 in state 2 the order is part 4 state 2, part 4 state 0, the class itself in state
    // 2, the class in state 0, and last the GLOBALS section. A part's plain value thus beats the
    // class's value for the state. The kind is not looked at, so a near match of the wrong kind
    // hides a fitting one further out.
    if (nState != 0 && (pProperty = find(nClassCode, nPart, nState)))
        return pProperty;
    if ((pProperty = find(nClassCode, nPart, 0)))
        return pProperty;
    if (nPart != 0) {
        if (nState != 0 && (pProperty = find(nClassCode, 0, nState)))
            return pProperty;
        if ((pProperty = find(nClassCode, 0, 0)))
            return pProperty;
    }
    return find(m_nGlobalsClassCode, 0, 0);
}

HRESULT CKTKSkinManagerSchema::GetIntProperty(int nClassCode, int nPart, int nState, int nPropertyCode,
                                              int& nValue) const
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(nClassCode, nPart, nState, nPropertyCode);
    if (!pProperty)
        return E_FAIL;
    // E_FAIL means nothing was found at any level, E_INVALIDARG that the match has another kind.
    // Both leave the caller's variable untouched, which RefreshSkinMetrics relies on to keep
    // system sizes.
    if (pProperty->m_nPropertyKind != ktkSkinPropertyInt)
        return E_INVALIDARG;
    nValue = pProperty->m_nValue;
    return S_OK;
}

HRESULT CKTKSkinManagerSchema::GetBoolProperty(int nClassCode, int nPart, int nState, int nPropertyCode,
                                               BOOL& bValue) const
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(nClassCode, nPart, nState, nPropertyCode);
    if (!pProperty)
        return E_FAIL;
    if (pProperty->m_nPropertyKind != ktkSkinPropertyBool)
        return E_INVALIDARG;
    bValue = pProperty->m_nValue;
    return S_OK;
}

HRESULT CKTKSkinManagerSchema::GetColorProperty(int nClassCode, int nPart, int nState, int nPropertyCode,
                                                COLORREF& clrValue) const
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(nClassCode, nPart, nState, nPropertyCode);
    if (!pProperty)
        return E_FAIL;
    if (pProperty->m_nPropertyKind != ktkSkinPropertyColor)
        return E_INVALIDARG;
    clrValue = pProperty->m_clrValue;
    // The filter runs on the caller's copy, so the stored colour stays as written and a changed
    // filter takes effect at the next call.
    if (m_pManager)
        m_pManager->ApplyColorFilter(clrValue);
    return S_OK;
}

HRESULT CKTKSkinManagerSchema::GetFontProperty(int nClassCode, int nPart, int nState, int nPropertyCode,
                                               LOGFONT& lfValue) const
{
    CKTKSkinManagerSchemaProperty* pProperty = GetProperty(nClassCode, nPart, nState, nPropertyCode);
    if (!pProperty)
        return E_FAIL;
    if (pProperty->m_nPropertyKind != ktkSkinPropertyFont)
        return E_INVALIDARG;
    lfValue = pProperty->m_lfValue;
    return S_OK;
}

COLORREF CKTKSkinManagerSchema::GetColor(int nIndex) const
{
    // This is the colour stored at the last RefreshMetrics, so unlike GetColorProperty it does not
    // follow a changed filter until the next refresh.
    return m_pMetrics->GetColor(nIndex);
}

COLORREF CKTKSkinManagerSchema::GetFaceColor() const
{
    return GetColor(COLOR_BTNFACE);
}

void CKTKSkinManagerSchema::RefreshMetrics()
{
    RemoveFrameRegions();
    m_pMetrics->RefreshMetrics();
}

void CKTKSkinManagerSchema::RemoveFrameRegions()
{
    // The array holds plain pointers, so the regions are deleted one by one before it is emptied.
    for (INT_PTR i = 0; i < m_arrFrameRegions.GetSize(); i++)
        delete m_arrFrameRegions[i];
    m_arrFrameRegions.RemoveAll();
}
