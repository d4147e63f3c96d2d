#pragma once
// Keys that name a system colour in resource look-ups: a colour key stands
// for the colour, a brush key for the solid brush. One builder hands out
// one key object per index, and keys compare by identity.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupColorKey : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupColorKey)

public:
    explicit CKTKMarkupColorKey(int nIndex = 0) : m_nIndex(nIndex) {}
    int GetIndex() const { return m_nIndex; }

private:
    int m_nIndex;
};

class CKTKMarkupBrushKey : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupBrushKey)

public:
    explicit CKTKMarkupBrushKey(int nIndex = 0) : m_nIndex(nIndex) {}
    int GetIndex() const { return m_nIndex; }

private:
    int m_nIndex;
};
