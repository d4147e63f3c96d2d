/*
 * Builds the colours, brushes, fonts and sizes that a skin draws with. RefreshMetrics takes the
 * system's values first, lays the skin's sizes and fonts over them when the manager's options ask
 * for it, and then rebuilds colours and brushes. A size or font the skin lacks therefore keeps the
 * system's value, while a missing colour comes from a fixed table. The object owns its fonts and
 * brushes. Without a schema, a refresh copies the system colours, drops the theme brushes and
 * leaves sizes and fonts alone.
 */
#include "toolkit/skin/SkinManagerMetrics.h"

#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerSchema.h"

namespace {

// Property identifiers of the SysMetrics section.
constexpr int kCaptionFont = 801;
constexpr int kSmallCaptionFont = 802;
constexpr int kMenuFont = 803;
constexpr int kScrollbarWidth = 1202;
constexpr int kScrollbarHeight = 1203;
constexpr int kCaptionBarHeight = 1205;
constexpr int kSmCaptionBarHeight = 1207;
// Colour codes run on from here in system-colour order: index i is property 1601 + i, so
// COLOR_BTNFACE (15) is 1616 and the last, index 30, is 1631. The table below must keep the same
// order.
constexpr int kFirstSysColor = 1601;

// The skin's colour for a system colour its SysMetrics section omits.
constexpr COLORREF kDefaultColors[CKTKSkinManagerMetrics::kColorCount] = {
    RGB(192, 192, 192), // scroll bar
    RGB(58, 110, 165), // background
    RGB(0, 0, 128), // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0), // window frame
    RGB(0, 0, 0), // menu text
    RGB(0, 0, 0), // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128), // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // gray text
    RGB(0, 0, 0), // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0), // 3-D dark shadow
    RGB(223, 223, 223), // 3-D light
    RGB(0, 0, 0), // info text
    RGB(255, 255, 225), // info background
    RGB(180, 180, 180), // button alternate face
    RGB(0, 0, 255), // hot tracking
    RGB(16, 132, 208), // gradient active caption
    RGB(181, 181, 181), // gradient inactive caption
    RGB(0, 0, 128), // menu highlight
    RGB(192, 192, 192), // menu bar
};

void RecreateFont(CFont& font, const LOGFONT& lf)
{
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

} // namespace

CKTKSkinManagerMetrics::CKTKSkinManagerMetrics(CKTKSkinManagerSchema* pSchema)
    : m_pSchema(pSchema)
{
    for (COLORREF& clr : m_clrTheme)
        clr = static_cast<COLORREF>(-1);
}

CKTKSkinManagerMetrics::~CKTKSkinManagerMetrics()
{
    DeleteMetrics();
}

COLORREF CKTKSkinManagerMetrics::GetDefaultColor(int nIndex)
{
    return nIndex >= 0 && nIndex < kColorCount ? kDefaultColors[nIndex] : 0;
}

COLORREF CKTKSkinManagerMetrics::GetColor(int nIndex) const
{
    // Before the first refresh a valid index gives the constructor's -1, not a usable colour.
    return nIndex >= 0 && nIndex < kColorCount ? m_clrTheme[nIndex] : 0;
}

BOOL CKTKSkinManagerMetrics::IsMetricObject(HGDIOBJ hObject) const
{
    // Only brushes are recognised; the metrics' fonts give FALSE. Null is turned away first
    // because unset brush slots are null and would compare equal below.
    if (!hObject || ::GetObjectType(hObject) != OBJ_BRUSH)
        return FALSE;
    if (hObject == m_brushWindow || hObject == m_brushDialog || hObject == m_brushTabControl)
        return TRUE;
    for (HBRUSH hBrush : m_brTheme) {
        if (hObject == hBrush)
            return TRUE;
    }
    return FALSE;
}

void CKTKSkinManagerMetrics::DeleteSystemObject(HGDIOBJ hObject)
{
    KTKSkinSystemDeleteObject(hObject);
}

void CKTKSkinManagerMetrics::DeleteMetrics()
{
    // Brush slots are nulled as they are freed, so a second call finds nothing to delete in them.
    // The colours stay, and the next RefreshColors makes new brushes because it finds the slots
    // empty.
    m_fntCaption.DeleteObject();
    m_fntMenu.DeleteObject();
    m_fntSmCaption.DeleteObject();
    for (HBRUSH& hBrush : m_brTheme)
        DeleteGdiHandle(hBrush);
    DeleteGdiHandle(m_brushDialog);
    DeleteGdiHandle(m_brushTabControl);
    DeleteGdiHandle(m_brushWindow);
}

void CKTKSkinManagerMetrics::RefreshMetrics()
{
    if (!m_pSchema) {
        for (int i = 0; i < kColorCount; i++) {
            m_clrTheme[i] = ::GetSysColor(i);
            DeleteGdiHandle(m_brTheme[i]);
        }
        return;
    }

    // The flag has to be up before the first system read and stay up until the colours are done,
    // since system-metric answers depend on it; otherwise a refresh could read back this object's
    // own earlier sizes.
    m_bRefreshMetrics = TRUE;
    RefreshSystemMetrics();
    CKTKSkinManager* pManager = m_pSchema->GetSkinManager();
    if (pManager && (pManager->GetApplyOptions() & SKIN_APPLY_METRICS))
        RefreshSkinMetrics();
    RefreshColors();
    m_bRefreshMetrics = FALSE;
}

void CKTKSkinManagerMetrics::RefreshSystemMetrics()
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof(ncm);
    // The call checks cbSize, so it is set beforehand. If the call fails, the fonts of the
    // previous refresh stay in place.
    if (::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0)) {
        RecreateFont(m_fntCaption, ncm.lfCaptionFont);
        RecreateFont(m_fntSmCaption, ncm.lfSmCaptionFont);
        RecreateFont(m_fntMenu, ncm.lfMenuFont);
    }
    m_nBorderSize = 1;
    ::SystemParametersInfo(SPI_GETBORDER, 0, &m_nBorderSize, 0);

    m_cxBorder = ::GetSystemMetrics(SM_CXBORDER);
    m_cyBorder = ::GetSystemMetrics(SM_CYBORDER);
    m_cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    m_cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    // RefreshSkinMetrics leaves the Os members alone, so the system's figures remain available
    // after the skin has replaced the others.
    m_cxOsVScroll = m_cxVScroll;
    m_cyCaption = m_cyOsCaption = ::GetSystemMetrics(SM_CYCAPTION);
    m_cySmallCaption = m_cyOsSmallCaption = ::GetSystemMetrics(SM_CYSMCAPTION);
}

void CKTKSkinManagerMetrics::RefreshSkinMetrics()
{
    auto skinInt = [this](int nPropertyCode, int& nValue) {
        return SUCCEEDED(m_pSchema->GetIntProperty(CKTKSkinManagerSchema::kSysMetricsClassCode, 0, 0, nPropertyCode, nValue));
    };
    // A failed lookup leaves its target unchanged, so the system height from RefreshSystemMetrics
    // stands in. One is added in either case: a skin value of 25 ends as 26, and a missing one
    // with a system height of 22 ends as 23. Running this twice without a system refresh between
    // would add one again.
    skinInt(kCaptionBarHeight, m_cyCaption);
    m_cyCaption++;
    skinInt(kSmCaptionBarHeight, m_cySmallCaption);
    m_cySmallCaption++;

    int nSize = 0;
    // The width goes to both kinds of scroll bar, as the height does below. Zero and negative
    // values are ignored and the system's sizes stay.
    if (skinInt(kScrollbarWidth, nSize) && nSize > 0)
        m_cxVScroll = m_cxHScroll = nSize;
    if (skinInt(kScrollbarHeight, nSize) && nSize > 0)
        m_cyVScroll = m_cyHScroll = nSize;

    const struct {
        int nPropertyCode;
        CFont& font;
    } fonts[] = {{kCaptionFont, m_fntCaption}, {kSmallCaptionFont, m_fntSmCaption}, {kMenuFont, m_fntMenu}};
    for (const auto& entry : fonts) {
        LOGFONT lf{};
        if (SUCCEEDED(m_pSchema->GetFontProperty(CKTKSkinManagerSchema::kSysMetricsClassCode, 0, 0, entry.nPropertyCode, lf)))
            RecreateFont(entry.font, lf);
    }
}

void CKTKSkinManagerMetrics::RefreshColors()
{
    CKTKSkinManager* pManager = m_pSchema->GetSkinManager();
    for (int i = 0; i < kColorCount; i++) {
        COLORREF clr = 0;
        // GetColorProperty has already passed a colour it found through the filters, so only the
        // table's default is filtered here; filtering after the branch would treat the skin's own
        // colours twice.
        if (FAILED(m_pSchema->GetColorProperty(CKTKSkinManagerSchema::kSysMetricsClassCode, 0, 0, kFirstSysColor + i, clr))) {
            clr = kDefaultColors[i];
            if (pManager)
                pManager->ApplyColorFilter(clr);
        }
        // An unchanged colour keeps its brush, and with it the handle others may have taken. The
        // second test covers the first refresh and a refresh after DeleteMetrics.
        if (clr != m_clrTheme[i] || !m_brTheme[i]) {
            DeleteGdiHandle(m_brTheme[i]);
            m_brTheme[i] = ::CreateSolidBrush(clr);
        }
        m_clrTheme[i] = clr;
    }

    m_clrEdgeLight = m_clrTheme[COLOR_3DLIGHT];
    m_clrEdgeHighLight = m_clrTheme[COLOR_BTNHIGHLIGHT];
    m_clrEdgeShadow = m_clrTheme[COLOR_BTNSHADOW];
    m_clrEdgeDkShadow = m_clrTheme[COLOR_3DDKSHADOW];

    DeleteGdiHandle(m_brushDialog);
    m_brushDialog = ::CreateSolidBrush(m_clrTheme[COLOR_BTNFACE]);
    DeleteGdiHandle(m_brushTabControl);
    DeleteGdiHandle(m_brushWindow);
    m_brushWindow = ::CreateSolidBrush(m_clrTheme[COLOR_WINDOW]);
}
