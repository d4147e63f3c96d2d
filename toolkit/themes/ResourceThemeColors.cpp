// Where the image-set look keeps each colour of the set's INI text. A key
// the set lacks keeps the gradient look's colour, or takes a system
// colour where that look has none, so that a look without an image set
// still draws in the system's colours.

#include "toolkit/themes/ResourceTheme.h"

#include "toolkit/foundation/ResourceImages.h"

namespace {

using Look = CKTKResourceTheme;

// A key whose colour is the default of a colour-table entry.
struct IndexRow {
    LPCTSTR lpszSection;
    LPCTSTR lpszKey;
    int nIndex;
};

const IndexRow kIndexRows[] = {
    {L"Toolbar", L"MenuPopupBorder", 43},
    {L"Toolbar", L"ToolbarGripper", 38},
    {L"Window", L"WindowFrame", 54},
    {L"Toolbar", L"FloatingBarBorder", 61},
    {L"Workspace", L"AppWorkspace", 12},
    {L"Window", L"ButtonFace", 51},
    {L"Toolbar", L"ToolbarFace", 30},
    {L"Toolbar", L"ToolbarSeparator", 39},
    {L"Toolbar", L"ControlDisabledIcon", 40},
    {L"Window", L"HighlightSelected", 31},
    {L"Window", L"HighlightSelectedBorder", 32},
    {L"Window", L"HighlightPressed", 33},
    {L"Window", L"HighlightPressedBorder", 50},
    {L"Window", L"HighlightChecked", 36},
    {L"Window", L"HighlightCheckedBorder", 37},
    {L"Toolbar", L"ControlLabel", 56},
    {L"Toolbar", L"ControlEditBorder", 53},
};

// A key whose colour is a plain colour of the look, with the system
// colour it takes when the set lacks the key.
struct ValueRow {
    LPCTSTR lpszSection;
    LPCTSTR lpszKey;
    COLORREF Look::*pColor;
    int nSystemColor;
};

const ValueRow kValueRows[] = {
    {L"StatusBar", L"StatusBarText", &Look::m_clrText, COLOR_BTNTEXT},
    {L"StatusBar", L"StatusBarTextGray", &Look::m_clrDisabledText, COLOR_GRAYTEXT},
    {L"StatusBar", L"StatusBarShadow", &Look::m_clrStatusBarShadow, COLOR_3DSHADOW},
    {L"Toolbar", L"MenuBarText", &Look::m_clrMenuBarText, COLOR_MENUTEXT},
    {L"Workspace", L"WorkspaceClientTop", &Look::m_clrWorkspaceTop, COLOR_APPWORKSPACE},
    {L"Workspace", L"WorkspaceClientMiddle", &Look::m_clrWorkspaceMiddle, COLOR_APPWORKSPACE},
    {L"Workspace", L"WorkspaceClientBottom", &Look::m_clrWorkspaceBottom, COLOR_APPWORKSPACE},
    {L"MessageBar", L"MessageBarFrame", &Look::m_clrMessageBarFrame, COLOR_3DSHADOW},
    {L"MessageBar", L"MessageBarText", &Look::m_clrInfoText, COLOR_INFOTEXT},
    {L"MessageBar", L"MessageBar", &Look::m_clrMessageBar, COLOR_INFOBK},
};

// A key whose colour is the default of a colour entry of the look.
struct EntryRow {
    LPCTSTR lpszSection;
    LPCTSTR lpszKey;
    CKTKPaintManagerColor Look::*pColor;
};

const EntryRow kEntryRows[] = {
    {L"Toolbar", L"ToolbarFaceShadow", &Look::m_clrToolBarShadow},
    {L"Toolbar", L"MenuPopupTearOffGripper", &Look::m_clrTearOff},
    {L"Toolbar", L"FloatingBarGripper", &Look::m_clrFloatingCaption},
    {L"Toolbar", L"FloatingBarGripperText", &Look::m_clrFloatingCaptionText},
};

// Two keys, dark then light, of one gradient; without a light key the
// dark key's colour is both.
struct GradientRow {
    LPCTSTR lpszSection;
    LPCTSTR lpszDarkKey;
    LPCTSTR lpszLightKey;
    float fFactor;
    CKTKPaintManagerColorGradient Look::*pGradient;
};

const GradientRow kGradientRows[] = {
    {L"StatusBar", L"StatusBarFaceTopDark", L"StatusBarFaceTopLight", 0.5f, &Look::m_grcStatusBarTop},
    {L"StatusBar", L"StatusBarFaceBottomDark", L"StatusBarFaceBottomLight", 0.5f, &Look::m_grcStatusBarBottom},
    {L"Toolbar", L"DockBarFace", nullptr, 0.5f, &Look::m_grcDockBar},
    {L"Toolbar", L"ToolbarFaceDark", L"ToolbarFaceLight", 0.75f, &Look::m_grcToolBar},
    {L"Toolbar", L"ControlToolbarExpandDark", L"ControlToolbarExpandLight", 0.75f, &Look::m_grcExpandButton},
    {L"Toolbar", L"ControlHighlightPopupedDark", L"ControlHighlightPopupedLight", 0.5f, &Look::m_grcOpenButton},
    {L"Toolbar", L"MenuPopupGripperDark", L"MenuPopupGripperLight", 0.5f, &Look::m_grcIconColumn},
    {L"Toolbar", L"MenuPopupExpandedGripperDark", L"MenuPopupExpandedGripperLight", 0.5f,
     &Look::m_grcExpandedIconColumn},
    {L"Window", L"HighlightSelectedDark", L"HighlightSelectedLight", 0.5f, &Look::m_grcHot},
    {L"Window", L"HighlightCheckedDark", L"HighlightCheckedLight", 0.5f, &Look::m_grcChecked},
    {L"Window", L"HighlightPressedDark", L"HighlightPressedLight", 0.5f, &Look::m_grcPressed},
    {L"Toolbar", L"ControlDisabledIconDark", L"ControlDisabledIconLight", 0.5f, &Look::m_clrBackground},
    {L"MessageBar", L"MessageBarDark", L"MessageBarLight", 0.5f, &Look::m_grcMessageBar},
};

} // namespace

void CKTKResourceTheme::ReadImageColors()
{
    const auto read = [this](LPCTSTR lpszSection, LPCTSTR lpszKey) {
        return m_pImages->GetImageColor(lpszSection, lpszKey, kNoColor);
    };
    // The look's own gradients have no colours from the gradient look.
    m_grcStatusBarTop.SetDefaultColors(GetColor(COLOR_3DFACE));
    m_grcStatusBarBottom.SetDefaultColors(GetColor(COLOR_3DFACE));
    m_grcMessageBar.SetDefaultColors(GetColor(COLOR_INFOBK));
    for (const IndexRow& row : kIndexRows) {
        const COLORREF clr = read(row.lpszSection, row.lpszKey);
        if (clr != kNoColor)
            GetColorEntry(row.nIndex).SetStandardValue(clr);
    }
    for (const ValueRow& row : kValueRows) {
        const COLORREF clr = read(row.lpszSection, row.lpszKey);
        this->*row.pColor = clr != kNoColor ? clr : GetColor(row.nSystemColor);
    }
    for (const EntryRow& row : kEntryRows) {
        const COLORREF clr = read(row.lpszSection, row.lpszKey);
        if (clr != kNoColor)
            (this->*row.pColor).SetStandardValue(clr);
    }
    for (const GradientRow& row : kGradientRows) {
        const COLORREF clrDark = read(row.lpszSection, row.lpszDarkKey);
        const COLORREF clrLight = row.lpszLightKey ? read(row.lpszSection, row.lpszLightKey) : clrDark;
        if (clrDark == kNoColor && clrLight == kNoColor)
            continue;
        (this->*row.pGradient)
            .SetDefaultColors(clrLight != kNoColor ? clrLight : clrDark, clrDark != kNoColor ? clrDark : clrLight,
                              row.fFactor);
    }
}
