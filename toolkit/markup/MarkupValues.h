#pragma once
// The value classes of markup properties: each value is itself a markup
// object. Each class converts from a markup string (ConvertFrom answers a
// new value or null). Shared values (True, False, enumeration values 0 to
// 7, the empty string, " " and "\n") are made once and live until the
// process ends.

#include "toolkit/markup/MarkupObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

// The largest length a markup text can give, in pixels either way: far
// beyond any screen, yet small enough that the few lengths one element adds
// up (margins, borders, paddings) stay inside 32 bits. Lengths, thicknesses
// and font sizes beyond it are clamped to it, in every unit.
constexpr int kMarkupMaxLength = 1 << 24;

// The largest path coordinate either way. The drawing back ends flatten
// curves into line segments, and fail on curves far beyond this.
constexpr int kMarkupMaxPathCoordinate = 1 << 15;

inline int KTKClampMarkupLength(double dPixels)
{
    if (std::isnan(dPixels))
        return 0;
    if (dPixels >= kMarkupMaxLength)
        return kMarkupMaxLength;
    if (dPixels <= -kMarkupMaxLength)
        return -kMarkupMaxLength;
    return static_cast<int>(dPixels);
}

// A layout sum made in 64 bits (offsets and edges of many large items)
// stops at the ends of the 32-bit range instead of wrapping.
inline int KTKClampToInt(long long n)
{
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

class CKTKMarkupBool : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupBool)

public:
    explicit CKTKMarkupBool(BOOL bValue = FALSE) : m_bValue(bValue ? 1 : 0) {}

    static CKTKMarkupBool* CreateTrueValue();
    static CKTKMarkupBool* CreateFalseValue();
    static CKTKMarkupBool* CreateValue(BOOL bValue) { return bValue ? CreateTrueValue() : CreateFalseValue(); }

    operator BOOL() const { return m_bValue; }

    UINT GetHashCode() const override { return static_cast<UINT>(m_bValue); }
    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;
    // "True" or "False", in any letter case.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

private:
    BOOL m_bValue;
};

class CKTKMarkupInt : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupInt)

public:
    explicit CKTKMarkupInt(int nValue = 0) : m_nValue(nValue) {}

    operator int() const { return m_nValue; }

    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;
    // The text's leading decimal integer; 0 without digits. Never null for
    // a string.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

private:
    int m_nValue;
};

class CKTKMarkupDouble : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupDouble)

public:
    explicit CKTKMarkupDouble(double dValue = 0.0) : m_dValue(dValue) {}

    operator double() const { return m_dValue; }

    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

    // Reads one number at lpszText: blanks, a sign, digits with at most one
    // '.', no exponent. The number ends at a blank, the separator (when not
    // 0) or the end; following blanks and one separator are consumed and
    // lpszText moves past them. In strict mode nothing may follow. FALSE,
    // with lpszText unchanged, when no number is read.
    static BOOL ParseDouble(LPCWSTR& lpszText, double& dResult, WCHAR chSeparator = 0, BOOL bStrict = FALSE);

private:
    double m_dValue;
};

class CKTKMarkupEnum : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupEnum)

public:
    explicit CKTKMarkupEnum(int nValue = 0) : m_nValue(nValue) {}

    // Values 0 to 7 are shared objects; any other value is a new one.
    static CKTKMarkupEnum* CreateValue(int nValue);

    operator int() const { return m_nValue; }

    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;

private:
    int m_nValue;
};

class CKTKMarkupString : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupString)

public:
    CKTKMarkupString() : CKTKMarkupString(L"", 0) {}
    CKTKMarkupString(LPCWSTR lpszText, int nLength);
    ~CKTKMarkupString() override;

    // nLength -1 takes the text up to its terminator. Empty texts, " " and
    // "\n" are shared objects.
    static CKTKMarkupString* CreateValue(LPCWSTR lpszText, int nLength = -1);

    operator LPCWSTR() const { return m_lpszValue; }
    int GetLength() const { return m_nLength; }

    UINT GetHashCode() const override;
    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;

private:
    LPWSTR m_lpszValue;
    int m_nLength;
};

// A colour as 0xAABBGGRR: alpha in the top byte, red in the low byte.
class CKTKMarkupColor : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupColor)

public:
    CKTKMarkupColor() : m_dwValue(0xFF000000) {}
    // An opaque colour.
    explicit CKTKMarkupColor(COLORREF clr) : CKTKMarkupColor(0xFF, clr) {}
    CKTKMarkupColor(BYTE bAlpha, COLORREF clr) : m_dwValue((static_cast<DWORD>(bAlpha) << 24) | (clr & 0xFFFFFF)) {}

    operator COLORREF() const { return m_dwValue; }

    // "#RRGGBB", "#AARRGGBB" or a colour name; FALSE for anything else.
    static BOOL ConvertFromString(LPCWSTR lpszText, COLORREF& clr);

    BOOL IsEqual(const CKTKMarkupObject* pOther) const override;
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;
    // Colour text written as content replaces the value.
    void SetContentObject(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pContent) override;

private:
    DWORD m_dwValue;
};

class CKTKMarkupDoubleCollection : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupDoubleCollection)

public:
    int GetCount() const { return static_cast<int>(m_values.size()); }
    float GetAt(int nIndex) const { return m_values[nIndex]; }
    void Add(float fValue) { m_values.push_back(fValue); }

    // Numbers separated by blanks or commas.
    CKTKMarkupObject* ConvertFrom(CKTKMarkupBuilder* pBuilder, CKTKMarkupObject* pObject) override;

    // Reads one number at lpszText: blanks, an optional '-', digits with at
    // most one '.', ended (and consumed) by a blank or ',' or at the end.
    static BOOL ParseFloat(LPCWSTR& lpszText, float& fResult);

private:
    std::vector<float> m_values;
};

// A stored integer or enumeration value, or the default where none is stored.
inline int MarkupIntOf(const CKTKMarkupObject* pValue, int nDefault)
{
    return pValue ? int(*static_cast<const CKTKMarkupInt*>(pValue)) : nDefault;
}

inline int MarkupEnumOf(const CKTKMarkupObject* pValue, int nDefault)
{
    return pValue ? int(*static_cast<const CKTKMarkupEnum*>(pValue)) : nDefault;
}
