#pragma once
// The demo's gallery of looks: the reference frame drawn in every look id,
// one PNG file per look (look-N.png) in a folder.

// The looks' theme ids run from 0, the classic look, to this one.
constexpr int kLastDemoLook = 9;

// 0 when every file was written; the folder is made when missing.
int WriteLookGallery(const wchar_t* pszFolder);
