// The paint manager's fonts: the command-bar fonts from the system's menu
// font or the application's, and the four fonts with a standard flag.

#include "toolkit/commandbars/PaintManager.h"

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/foundation/FontHelpers.h"
#include "toolkit/foundation/Mnemonics.h"
#include "toolkit/foundation/ResourceManager.h"
#include "toolkit/foundation/WindowsVersion.h"

// Builds the fonts the paint manager draws with and picks one for a control or bar. UpdateFonts
// reads the system's metrics, passes a command-bar font to SetFonts when standard fonts are in
// use, and then refreshes the four flagged fonts. A font set through SetCustomFont loses its
// standard flag and so survives that refresh as long as its handle exists. SetFonts destroys the
// bold icon caption font without creating it again, so the refresh has to come after it. The
// getters return pointers to members, whose GDI handles change with each rebuild.
void CKTKPaintManagerFont::SetStandardFont(const LOGFONT* pLogFont)
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(pLogFont);
    m_bStandardFont = TRUE;
}

void CKTKPaintManagerFont::SetCustomFont(const LOGFONT* pLogFont)
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(pLogFont);
    m_bStandardFont = FALSE;
}

void CKTKPaintManagerFont::SetCustomFont(HFONT hFont)
{
    // With a null handle, or one GetObject can't read, the current font and its flag stay as they
    // are.
    LOGFONT lf{};
    if (hFont && ::GetObjectW(hFont, sizeof(lf), &lf))
        SetCustomFont(&lf);
}

BOOL CKTKPaintManager::UseClearType() const
{
    return m_bClearTypeTextQuality && KTKGetWindowsVersion()->IsClearTypeTextQualitySupported();
}

void CKTKPaintManager::StripMnemonics(CString& str)
{
    KTKStripAmpersands(str);
}

BOOL CKTKPaintManager::FontExists(LPCTSTR pszFace)
{
    return KTKFontExists(pszFace);
}

// A null pLogFont only stores the flag and leaves the existing fonts in place.
void CKTKPaintManager::SetFonts(const LOGFONT* pLogFont, BOOL bUseStandardFont)
{
    m_bUseStandardFont = bUseStandardFont;
    if (!pLogFont)
        return;
    // A copy, because quality, face, weight and angle all change below.
    LOGFONT lf = *pLogFont;
    if (UseClearType())
        lf.lfQuality = CLEARTYPE_QUALITY;

    m_fontRegular.DeleteObject();
    m_fontRegularBold.DeleteObject();
    m_fontVert.DeleteObject();
    m_fontVertBold.DeleteObject();
    m_fontIconBoldCaption.GetFont().DeleteObject();

    // Passing the office font itself switches its use on; nothing in this method switches it off
    // again.
    if (m_strOfficeFont.CompareNoCase(lf.lfFaceName) == 0)
        m_bUseOfficeFont = TRUE;
    // The face is replaced only for standard fonts and only if the office font is installed, so an
    // application's own face is kept.
    if (bUseStandardFont && m_bUseOfficeFont && FontExists(m_strOfficeFont))
        lstrcpynW(lf.lfFaceName, m_strOfficeFont, LF_FACESIZE);

    // Kept because the bold font overwrites the weight and the regular vertical font needs the
    // first one again.
    const LONG nWeight = lf.lfWeight;
    m_fontRegular.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontRegularBold.CreateFontIndirect(&lf);

    // Text running top to bottom.
    lf.lfOrientation = 900;
    // Angles are in tenths of a degree counterclockwise, so 2700 is 270 degrees, which points the
    // line of text downwards.
    lf.lfEscapement = 2700;
    lf.lfWeight = nWeight;
    lstrcpynW(lf.lfFaceName, KTKGetDefaultFontFaceName(m_bUseOfficeFont), LF_FACESIZE);
    m_fontVert.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontVertBold.CreateFontIndirect(&lf);

    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, m_fontRegular.m_hObject);
    SIZE size{};
    ::GetTextExtentPoint32W(hDC, L" ", 1, &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    // Height of a space in the new regular font plus 6, so 15 gives 21. Caption-only labels in
    // popups take this as their height.
    m_nTextHeight = size.cy + 6;
}

// Only the menu font's height, weight, italic, quality and face are carried over. The character
// set comes from the caller, and the remaining fields stay zero.
LOGFONT CKTKPaintManager::GetStandardCommandBarLogFont(const LOGFONT& lfMenu, BYTE nCharSet) const
{
    LOGFONT lf{};
    lf.lfHeight = lfMenu.lfHeight;
    // At least 11 pixels.
    if (lf.lfHeight < 0 && lf.lfHeight > -11)
        lf.lfHeight = -11;
    lf.lfWeight = lfMenu.lfWeight;
    lf.lfItalic = lfMenu.lfItalic;
    lf.lfQuality = lfMenu.lfQuality;
    lstrcpynW(lf.lfFaceName, lfMenu.lfFaceName, LF_FACESIZE);
    lf.lfCharSet = nCharSet;
    // A set font height overrides the menu font's and is scaled by 120 / 96 in whole numbers. 16
    // becomes 20, and anything below 13 counts as 11 and becomes 13. The result is positive, which
    // GDI reads as a cell height, not a character height.
    if (m_nFontHeight > 0)
        lf.lfHeight = (m_nFontHeight >= 13 ? m_nFontHeight : 11) * 120 / 96;
    if (UseClearType())
        lf.lfQuality = CLEARTYPE_QUALITY;
    return lf;
}

void CKTKPaintManager::UpdateFonts()
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    KTKFillNonClientMetrics(&ncm);
    const BYTE nCharSet = KTKGetResourceManager()->GetFontCharset();

    // Without standard fonts the command-bar fonts last given to SetFonts stay in use.
    if (m_bUseStandardFont) {
        LOGFONT lf = GetStandardCommandBarLogFont(ncm.lfMenuFont, nCharSet);
        SetFonts(&lf, TRUE);
    }

    LOGFONT lfIcon{};
    KTKGetIconTitleLogFont(&lfIcon);
    if (UseClearType()) {
        lfIcon.lfQuality = CLEARTYPE_QUALITY;
        ncm.lfSmCaptionFont.lfQuality = CLEARTYPE_QUALITY;
        ncm.lfStatusFont.lfQuality = CLEARTYPE_QUALITY;
    }
    lfIcon.lfCharSet = nCharSet;
    ncm.lfSmCaptionFont.lfCharSet = nCharSet;
    ncm.lfStatusFont.lfCharSet = nCharSet;

    // A font without a handle is created even if it was flagged as custom.
    auto refresh = [](CKTKPaintManagerFont& font, const LOGFONT& lf) {
        if (font.IsStandardFont() || !font.GetFont().m_hObject)
            font.SetStandardFont(&lf);
    };
    refresh(m_fontSmCaption, ncm.lfSmCaptionFont);
    refresh(m_fontIconCaption, lfIcon);
    // Copied after quality and character set are settled, so the bold variant differs in weight
    // only.
    LOGFONT lfBold = lfIcon;
    lfBold.lfWeight = FW_BOLD;
    refresh(m_fontIconBoldCaption, lfBold);
    refresh(m_fontStatus, ncm.lfStatusFont);
}

// The default item of a bar is drawn bold, in whichever direction its text runs.
CFont* CKTKPaintManager::GetControlFont(CKTKControl* pControl)
{
    const BOOL bVertical = GetControlTextOrientation(pControl) == ktkBarTextVertical;
    if (pControl->IsItemDefault())
        return bVertical ? &m_fontVertBold : &m_fontRegularBold;
    return bVertical ? &m_fontVert : &m_fontRegular;
}

// The bar's explicit orientation wins; on automatic, its position decides. The result is not bold
// in either case.
CFont* CKTKPaintManager::GetCommandBarFont(CKTKCommandBar* pBar)
{
    const int nOrientation = pBar->GetTextOrientation();
    if (nOrientation != ktkBarTextAuto)
        return nOrientation == ktkBarTextVertical ? &m_fontVert : &m_fontRegular;
    return pBar->IsVerticalPosition() ? &m_fontVert : &m_fontRegular;
}

// Follows the same rule as GetCommandBarFont, with horizontal text for a control that has no bar.
int CKTKPaintManager::GetControlTextOrientation(CKTKControl* pControl)
{
    CKTKCommandBar* pBar = pControl->GetParent();
    if (!pBar)
        return ktkBarTextHorizontal;
    if (pBar->GetTextOrientation() != ktkBarTextAuto)
        return pBar->GetTextOrientation();
    return pBar->IsVerticalPosition() ? ktkBarTextVertical : ktkBarTextHorizontal;
}
