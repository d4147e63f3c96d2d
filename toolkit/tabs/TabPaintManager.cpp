// The paint manager's settings, sets, fonts and registered strips.

#include "toolkit/tabs/TabPaintManager.h"

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/foundation/WindowsVersion.h"
#include "toolkit/tabs/TabAppearanceSetExcel.h"
#include "toolkit/tabs/TabAppearanceSetFlat.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPage2003.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPageFlat.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPage2007.h"
#include "toolkit/tabs/TabAppearanceSetPropertyPageSelected.h"
#include "toolkit/tabs/TabAppearanceSetStateButtons.h"
#include "toolkit/tabs/TabAppearanceSetVisio.h"
#include "toolkit/tabs/TabAppearanceSetVisualStudio.h"
#include "toolkit/tabs/TabColorSetDefault.h"
#include "toolkit/tabs/TabColorSetOffice2007.h"
#include "toolkit/tabs/TabColorSetVisualStudio2003.h"
#include "toolkit/tabs/TabColorSetVisualStudio2010.h"
#include "toolkit/tabs/TabColorSetWinNative.h"
#include "toolkit/tabs/TabManager.h"

namespace {

// Vertical fonts are at least this high (a negative LOGFONT height).
constexpr LONG kMinVerticalFontHeight = -11;

// Pairs an id with a maker function, so only the set asked for is allocated and each request gets
// a new one.
struct AppearanceEntry {
    int nId;
    CKTKTabPaintManagerAppearanceSet* (*pfnCreate)();
};

struct ColorEntry {
    int nId;
    CKTKTabPaintManagerColorSet* (*pfnCreate)();
};

// A constructor has no address, so this wrapper gives the table a plain function pointer that
// returns the base type. The caller receives the new set, and the paint manager later deletes it
// through that base pointer.
template <class Set>
CKTKTabPaintManagerAppearanceSet* MakeAppearanceSet()
{
    return new Set;
}

// The looks and colours this paint manager can make; any other id gives
// the first entry.
const AppearanceEntry kAppearances[] = {
    {CKTKTabPaintManager::kAppearancePropertyPage, MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetPropertyPage>},
    {CKTKTabPaintManager::kAppearancePropertyPageSelected,
     MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetPropertyPageSelected>},
    {CKTKTabPaintManager::kAppearancePropertyPageFlat,
     MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetPropertyPageFlat>},
    {CKTKTabPaintManager::kAppearancePropertyPage2003,
     MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetPropertyPage2003>},
    {CKTKTabPaintManager::kAppearanceStateButtons, MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetStateButtons>},
    {CKTKTabPaintManager::kAppearanceVisualStudio, MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetVisualStudio>},
    {CKTKTabPaintManager::kAppearanceFlat, MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetFlat>},
    {CKTKTabPaintManager::kAppearanceExcel, MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetExcel>},
    {CKTKTabPaintManager::kAppearanceVisio, MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetVisio>},
    {CKTKTabPaintManager::kAppearanceVisualStudio2005,
     MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetVisualStudio2005>},
    {CKTKTabPaintManager::kAppearancePropertyPage2007,
     MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetPropertyPage2007>},
    {CKTKTabPaintManager::kAppearancePropertyPageAccess2007,
     MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetPropertyPageAccess2007>},
    {CKTKTabPaintManager::kAppearanceVisualStudio2010,
     MakeAppearanceSet<CKTKTabPaintManager::CAppearanceSetVisualStudio2010>},
};

template <class Set>
CKTKTabPaintManagerColorSet* MakeColorSet()
{
    return new Set;
}

// The default entry has to stay first, since FindEntry falls back to it. Ids are compared whole,
// not bit by bit: 3, which is 1 and 2 together, matches nothing and gives kColorDefault.
const ColorEntry kColors[] = {
    {CKTKTabPaintManager::kColorDefault, MakeColorSet<CKTKTabPaintManager::CColorSetDefault>},
    {CKTKTabPaintManager::kColorVisualStudio2003, MakeColorSet<CKTKTabPaintManager::CColorSetVisualStudio2003>},
    {CKTKTabPaintManager::kColorOffice2003, MakeColorSet<CKTKTabPaintManager::CColorSetOffice2003>},
    {CKTKTabPaintManager::kColorWinNative, MakeColorSet<CKTKTabPaintManager::CColorSetWinNative>},
    {CKTKTabPaintManager::kColorVisualStudio2005, MakeColorSet<CKTKTabPaintManager::CColorSetVisualStudio2005>},
    {CKTKTabPaintManager::kColorOffice2007, MakeColorSet<CKTKTabPaintManager::CColorSetOffice2007>},
    {CKTKTabPaintManager::kColorVisualStudio2008, MakeColorSet<CKTKTabPaintManager::CColorSetVisualStudio2008>},
    {CKTKTabPaintManager::kColorOffice2007Access, MakeColorSet<CKTKTabPaintManager::CColorSetOffice2007Access>},
    {CKTKTabPaintManager::kColorVisualStudio2010, MakeColorSet<CKTKTabPaintManager::CColorSetVisualStudio2010>},
};

// The reference points into the table itself, so it stays valid after the call. An array has at
// least one element, so the fallback entry exists.
template <class Entry, size_t N>
const Entry& FindEntry(const Entry (&entries)[N], int nId)
{
    for (const Entry& entry : entries) {
        if (entry.nId == nId)
            return entry;
    }
    return entries[0];
}

} // namespace

CKTKTabPaintManager::CKTKTabPaintManager()
{
    // The order matters: SetAppearance creates the appearance set and, through its default colour,
    // the colour set, and RefreshMetrics needs both. The first text height is measured before the
    // fonts are made, so RefreshMetrics measures again once they are.
    SetAppearance(kAppearancePropertyPage);
    RefreshMetrics();
}

CKTKTabPaintManager::~CKTKTabPaintManager()
{
    delete m_pColorSet;
    delete m_pAppearanceSet;
}

void CKTKTabPaintManager::DrawTabControl(CKTKTabManager* pManager, CDC* pDC, CRect rcControl)
{
    m_pAppearanceSet->DrawTabControl(pManager, pDC, rcControl);
}

void CKTKTabPaintManager::RefreshMetrics()
{
    // Fonts come first because the appearance set measures its text height with the normal font.
    // If the system query fails, the present fonts stay. Passing TRUE keeps the flag set, so the
    // next refresh follows the system again.
    if (m_bUseSystemFont) {
        LOGFONT lf{};
        if (KTKGetIconTitleLogFont(&lf))
            SetFontIndirect(&lf, TRUE);
    }
    m_pColorSet->RefreshMetrics();
    m_pAppearanceSet->RefreshMetrics();
}

// Strips are told in the order they registered. Only raw pointers are held, so a strip has to be
// removed before it is destroyed.
void CKTKTabPaintManager::OnPropertyChanged()
{
    for (INT_PTR i = 0; i < m_arrAtoms.GetSize(); ++i)
        m_arrAtoms[i]->Refresh();
}

void CKTKTabPaintManager::DrawFocusRect(CDC* pDC, CKTKTabManagerItem*, CRect rcItem)
{
    if (!m_bDrawFocusRect)
        return;
    // An item of 60 by 20 gets a focus rectangle of 54 by 14. GDI draws it by XOR with a pattern
    // that depends on the text and background colours, so both are set first; they remain set in
    // the DC on return.
    rcItem.DeflateRect(3, 3);
    pDC->SetTextColor(0);
    pDC->SetBkColor(0xFFFFFF);
    pDC->DrawFocusRect(rcItem);
}

CKTKTabPaintManagerAppearanceSet* CKTKTabPaintManager::SetAppearance(int nAppearance)
{
    const AppearanceEntry& entry = FindEntry(kAppearances, nAppearance);
    // The id of the entry found is stored, not the one asked for: after a request for 99,
    // GetAppearance returns 0.
    m_nAppearance = entry.nId;
    return SetAppearanceSet(entry.pfnCreate());
}

// A set passed in directly leaves m_nAppearance at the last id that SetAppearance stored.
CKTKTabPaintManagerAppearanceSet* CKTKTabPaintManager::SetAppearanceSet(
    CKTKTabPaintManagerAppearanceSet* pAppearanceSet)
{
    if (!pAppearanceSet) {
        OnPropertyChanged();
        return m_pAppearanceSet;
    }
    // The set already in use may be passed again. It must then survive, and it is attached and
    // measured afresh like a new one.
    if (pAppearanceSet != m_pAppearanceSet)
        delete m_pAppearanceSet;
    m_pAppearanceSet = pAppearanceSet;
    // The set reaches the fonts and settings through its paint manager, so it is attached before
    // it measures.
    m_pAppearanceSet->SetPaintManager(this);
    m_pAppearanceSet->RefreshMetrics();
    // This replaces any colour set chosen earlier, so a caller that wants other colours with a
    // look calls SetColor after SetAppearance.
    SetColor(m_pAppearanceSet->GetDefaultColor());
    OnPropertyChanged();
    return m_pAppearanceSet;
}

CKTKTabPaintManagerColorSet* CKTKTabPaintManager::SetColor(int nColor)
{
    const ColorEntry& entry = FindEntry(kColors, nColor);
    m_nColor = entry.nId;
    return SetColorSet(entry.pfnCreate());
}

CKTKTabPaintManagerColorSet* CKTKTabPaintManager::SetColorSet(CKTKTabPaintManagerColorSet* pColorSet)
{
    if (!pColorSet) {
        OnPropertyChanged();
        return m_pColorSet;
    }
    // As with the appearance set, passing the current pointer must not free it. The old set goes
    // only now, after the null case has returned, so there is a colour set to draw with at all
    // times between calls.
    if (pColorSet != m_pColorSet)
        delete m_pColorSet;
    m_pColorSet = pColorSet;
    m_pColorSet->SetPaintManager(this);
    m_pColorSet->RefreshMetrics();
    OnPropertyChanged();
    return m_pColorSet;
}

void CKTKTabPaintManager::SetPosition(TabPosition tabPosition)
{
    m_tabPosition = tabPosition;
    OnPropertyChanged();
}

void CKTKTabPaintManager::SetLayout(TabLayoutMode tabLayout)
{
    m_tabLayout = tabLayout;
    OnPropertyChanged();
}

void CKTKTabPaintManager::SetFontIndirect(const LOGFONT* pLogFont, BOOL bUseSystemFont)
{
    m_bUseSystemFont = bUseSystemFont;
    if (!pLogFont)
        return;
    LOGFONT lf = *pLogFont;
    if (m_bClearType && KTKGetWindowsVersion()->IsClearTypeTextQualitySupported())
        lf.lfQuality = CLEARTYPE_QUALITY;

    // The old handles are released before the members take new fonts. A CFont pointer from GetFont
    // still points at the same member afterwards, but a raw handle read from it earlier is gone.
    m_fntNormal.DeleteObject();
    m_fntBold.DeleteObject();
    m_fntVerticalNormal.DeleteObject();
    m_fntVerticalBold.DeleteObject();

    // One LOGFONT serves all four fonts, so each step changes only what differs, and the weight is
    // set back before the vertical normal font. With m_bBoldText both weights are bold. The flags
    // are built into the fonts, so changing one has no effect on them until this method runs again
    // with a font.
    LONG nNormalWeight = m_bBoldText ? FW_BOLD : FW_NORMAL;
    lf.lfWeight = nNormalWeight;
    m_fntNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&lf);

    CString strFace = KTKGetDefaultFontFaceName(FALSE);
    lstrcpyn(lf.lfFaceName, strFace, LF_FACESIZE);
    lf.lfOrientation = 900;
    // Angles are in tenths of a degree, counter-clockwise: 2700 makes text read downwards, 900
    // upwards.
    lf.lfEscapement = m_bVerticalTextTopDown ? 2700 : 900;
    // Character heights are negative, so a greater value is a smaller font: -9 becomes -11 and -15
    // stays. A positive cell height is replaced by -11 as well.
    if (lf.lfHeight > kMinVerticalFontHeight)
        lf.lfHeight = kMinVerticalFontHeight;
    lf.lfWeight = nNormalWeight;
    m_fntVerticalNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntVerticalBold.CreateFontIndirect(&lf);
}

CFont* CKTKTabPaintManager::GetFont(BOOL bBold, BOOL bVertical)
{
    if (bVertical)
        return bBold ? &m_fntVerticalBold : &m_fntVerticalNormal;
    return bBold ? &m_fntBold : &m_fntNormal;
}

CFont* CKTKTabPaintManager::GetItemFont(const CKTKTabManager* pManager, const CKTKTabManagerItem* pItem)
{
    // Bold marks the selected item only while its strip is active.
    BOOL bBold = m_bBoldSelected && pItem == pManager->GetSelectedItem() && pManager->IsActive();
    BOOL bVertical = !pManager->IsHorizontal();
    // Rotated layout turns the text against the strip: a horizontal strip takes the vertical font
    // and a vertical strip the horizontal one.
    if (m_tabLayout == ktkTabLayoutRotated)
        bVertical = !bVertical;
    CFont* pFont = GetFont(bBold, bVertical);
    // Null tells the caller that the font was never created or its creation failed.
    return pFont->GetSafeHandle() ? pFont : nullptr;
}

BOOL CKTKTabPaintManager::IsLunaColorsDisabled() const
{
    return m_bDisableLunaColors || KTKGetColorManager()->IsLunaColorsDisabled();
}

int CKTKTabPaintManager::GetTextWidth(CDC* pDC, const CString& strText, UINT uFormat) const
{
    if (uFormat & DT_NOPREFIX)
        return pDC->GetTextExtent(strText).cx;
    // The caption is const, so a copy is stripped: "&File" is measured as "File".
    CString strShown = strText;
    StripMnemonics(strShown);
    return pDC->GetTextExtent(strShown).cx;
}

void CKTKTabPaintManager::StripMnemonics(CString& strCaption)
{
    KTKStripAmpersands(strCaption);
}

// A strip is listed once however often it registers, so it is refreshed once per change and one
// RemoveAtom is enough.
void CKTKTabPaintManager::AddAtom(CKTKTabManagerAtom* pAtom)
{
    for (INT_PTR i = 0; i < m_arrAtoms.GetSize(); ++i) {
        if (m_arrAtoms[i] == pAtom)
            return;
    }
    m_arrAtoms.Add(pAtom);
}

// Stopping at the first match suffices because AddAtom admits no duplicates. A strip that is not
// listed is ignored.
void CKTKTabPaintManager::RemoveAtom(CKTKTabManagerAtom* pAtom)
{
    for (INT_PTR i = 0; i < m_arrAtoms.GetSize(); ++i) {
        if (m_arrAtoms[i] == pAtom) {
            m_arrAtoms.RemoveAt(i);
            return;
        }
    }
}
