#pragma once
// CKTKAuxData: the toolkit's process-wide holder of shared fonts, made on
// first use: the system menu font in the resource manager's character set,
// normal and bold.

#include <windows.h>

#include "framework/Gdi.h"

class CKTKAuxData {
public:
    // Refreshes the colour manager first, then makes the fonts.
    CKTKAuxData();
    virtual ~CKTKAuxData() = default;

    CKTKAuxData(const CKTKAuxData&) = delete;
    CKTKAuxData& operator=(const CKTKAuxData&) = delete;

    void CreateSystemFonts();

    CFont font;
    CFont fontBold;
};

CKTKAuxData* KTKGetAuxData();
