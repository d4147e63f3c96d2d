#pragma once
// Colours and two-colour gradients of the paint managers: a built-in
// default (the standard colour) that a custom colour may override.

#include <windows.h>

class CArchive;

class CKTKPaintManagerColor {
public:
    // Neither colour set (both -1).
    CKTKPaintManagerColor() = default;
    explicit CKTKPaintManagerColor(COLORREF clrStandard)
        : m_clrStandardValue(clrStandard)
    {
    }
    virtual ~CKTKPaintManagerColor() = default;

    // The custom colour when one is set, else the standard colour.
    operator COLORREF() const { return IsCustomValue() ? m_clrCustomValue : m_clrStandardValue; }

    void SetStandardValue(COLORREF clr) { m_clrStandardValue = clr; }
    void SetCustomValue(COLORREF clr) { m_clrCustomValue = clr; }
    COLORREF GetStandardColor() const { return m_clrStandardValue; }
    BOOL IsCustomValue() const { return m_clrCustomValue != static_cast<COLORREF>(-1); }

    // The standard colour, then the custom colour, 32 bits each.
    virtual void Serialize(CArchive& ar);

private:
    COLORREF m_clrStandardValue = static_cast<COLORREF>(-1);
    COLORREF m_clrCustomValue = static_cast<COLORREF>(-1);
};

class CKTKPaintManagerColorGradient {
public:
    CKTKPaintManagerColorGradient() = default;
    virtual ~CKTKPaintManagerColorGradient() = default;

    // Each form sets standard colours only, never the custom ones.
    void SetDefaultColors(COLORREF clrLight, COLORREF clrDark, float fGradientFactor = 0.5f);
    // Light and dark both clr, factor 0.5.
    void SetDefaultColors(COLORREF clr);
    // The effective colours and the factor of another gradient.
    void SetDefaultColors(const CKTKPaintManagerColorGradient& src);

    // The light colour, the dark colour, then the factor (32-bit float).
    virtual void Serialize(CArchive& ar);

    CKTKPaintManagerColor clrLight;
    CKTKPaintManagerColor clrDark;
    // 0.5 is one plain gradient; any other value goes through a middle
    // colour of light * factor + dark * (1 - factor).
    float fGradientFactor = 0.5f;
};
