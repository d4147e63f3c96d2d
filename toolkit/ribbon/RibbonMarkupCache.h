#pragma once
// CKTKRibbonMarkupCache: the system look's markup drawings, kept. Drawing a
// parsed markup text lays it out and renders it every time, which was most
// of the system look's paint; yet a ribbon repaints the same group frames,
// strips and tabs over the same background again and again. The cache
// keeps drawings by text and size: the pixels under the area and the pixels
// that came out. When the pixels under the area are those of a kept
// drawing, its result is copied instead of drawing. What comes out is the
// same as drawing, since drawing depends only on the text, the size and
// the pixels under it. Only memory DCs of 32-bit bitmaps in plain text
// mapping are served; any other DC is drawn on directly. The drawings kept
// are bounded in bytes as well as in number.

#include <windows.h>

#include <vector>

#include "framework/Gdi.h"

class CKTKMarkupUIElement;

class CKTKRibbonMarkupCache {
public:
    CKTKRibbonMarkupCache() = default;
    ~CKTKRibbonMarkupCache();

    CKTKRibbonMarkupCache(const CKTKRibbonMarkupCache&) = delete;
    CKTKRibbonMarkupCache& operator=(const CKTKRibbonMarkupCache&) = delete;

    // Draws the element (known by its key) into the rectangle.
    void Render(CDC* pDC, const CRect& rc, CKTKMarkupUIElement* pElement, int nKey);
    // Forgets every drawing (the elements were parsed again).
    void Clear()
    {
        m_entries.clear();
        m_nBytes = 0;
    }
    // Off, every element is drawn straight onto the DC (to compare with).
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    // The bytes of pixels the kept drawings hold.
    size_t GetBytesKept() const;

    // Drawings kept: enough for a ribbon's row, its groups and their
    // strips (over their own backgrounds), tabs and buttons, at a few
    // widths.
    static constexpr size_t kMaxEntries = 64;
    // A full-width row holds 1-2 MB, so entries alone would let a window
    // drag keep over 100 MB; this still holds one paint's rows and parts.
    static constexpr size_t kMaxBytes = 8 * 1024 * 1024;
    // How far past its rectangle a text may draw (a tab's border reaches
    // 3 pixels below its own).
    static constexpr int kReach = 4;

private:
    struct Entry {
        int nKey = 0;
        CSize size;
        std::vector<DWORD> background;
        std::vector<DWORD> result;
    };

    // The bytes an entry of an area cx by cy holds.
    static size_t EntryBytes(int cx, int cy);

    // A scratch bitmap at least cx by cy in a memory DC; FALSE when it
    // cannot be made.
    BOOL EnsureScratch(int cx, int cy);
    // The scratch's top-left cx by cy pixels, row by row from the top.
    void ReadScratch(std::vector<DWORD>& pixels, int cx, int cy) const;
    void WriteScratch(const std::vector<DWORD>& pixels, int cx, int cy);
    BOOL SameAsScratch(const std::vector<DWORD>& pixels, int cx, int cy) const;
    DWORD* ScratchRow(int y) const;

    BOOL m_bEnabled = TRUE;
    std::vector<Entry> m_entries;
    size_t m_nBytes = 0;
    HDC m_hScratchDC = nullptr;
    HBITMAP m_hScratch = nullptr;
    HGDIOBJ m_hScratchOld = nullptr;
    DWORD* m_pScratchBits = nullptr;
    CSize m_szScratch{0, 0};
};
