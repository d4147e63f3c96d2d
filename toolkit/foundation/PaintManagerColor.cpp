/*
 * Exchanges a colour pair or a gradient with an archive in a fixed order that loading and storing
 * must share, and funnels the simpler default setters into the one with three arguments.
 */
#include "toolkit/foundation/PaintManagerColor.h"

#include "framework/Archive.h"

void CKTKPaintManagerColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_clrStandardValue) << static_cast<DWORD>(m_clrCustomValue);
    } else {
        DWORD dwStandard = 0;
        DWORD dwCustom = 0;
        ar >> dwStandard >> dwCustom;
        m_clrStandardValue = dwStandard;
        m_clrCustomValue = dwCustom;
    }
}

void CKTKPaintManagerColorGradient::SetDefaultColors(COLORREF clrLightColor, COLORREF clrDarkColor,
                                                     float fFactor)
{
    clrLight.SetStandardValue(clrLightColor);
    clrDark.SetStandardValue(clrDarkColor);
    fGradientFactor = fFactor;
}

void CKTKPaintManagerColorGradient::SetDefaultColors(COLORREF clr)
{
    SetDefaultColors(clr, clr, 0.5f);
}

void CKTKPaintManagerColorGradient::SetDefaultColors(const CKTKPaintManagerColorGradient& src)
{
    // The conversions yield the source's custom colour when it has one, so that colour arrives
    // here as a standard colour, and a custom colour already set on this gradient still wins.
    SetDefaultColors(static_cast<COLORREF>(src.clrLight), static_cast<COLORREF>(src.clrDark), src.fGradientFactor);
}

void CKTKPaintManagerColorGradient::Serialize(CArchive& ar)
{
    clrLight.Serialize(ar);
    clrDark.Serialize(ar);
    if (ar.IsStoring())
        ar << fGradientFactor;
    else
        ar >> fGradientFactor;
}
