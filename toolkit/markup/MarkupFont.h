#pragma once
// CKTKMarkupFont: one GDI font of a markup context's cache. Runs and
// drawing contexts hold references; the last release unlinks the font from
// its context's cache and deletes the GDI font.

#include "toolkit/markup/MarkupObject.h"

class CKTKMarkupContext;

class CKTKMarkupFont : public CKTKMarkupObject {
    DECLARE_MARKUPCLASS(CKTKMarkupFont)

public:
    CKTKMarkupFont() = default;
    ~CKTKMarkupFont() override;

    HFONT GetHandle() const { return m_hFont; }
    const LOGFONTW& GetLogFont() const { return m_logFont; }

private:
    HFONT m_hFont = nullptr;
    LOGFONTW m_logFont{};
    CKTKMarkupFont* m_pNextFont = nullptr;
    CKTKMarkupContext* m_pMarkupContext = nullptr;

    friend class CKTKMarkupContext;
};
