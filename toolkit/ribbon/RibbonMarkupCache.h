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
//
// Drawing a wide text is slow (the renderer works over its whole area for
// every shape), which a window being sized meets at every new width. A text
// whose middle columns all draw alike (gradients from top to bottom only,
// nothing placed across its width) may say so. It is then drawn narrow: its
// ends over the pixels under its ends, its few middle columns over the
// different pixels each row of its middle holds. A drawn pixel depends only
// on the text and the pixel under it, so each middle pixel of the wide area
// comes out as the narrow middle pixel of its row over the same pixel did,
// and the ends as the narrow ends: the same pixels as drawing it wide. The
// narrow drawing is kept like any other, so the next width draws nothing.

#include <windows.h>

#include <memory>
#include <vector>

#include "framework/Gdi.h"

class CKTKMarkupUIElement;

class CKTKRibbonMarkupCache {
public:
    CKTKRibbonMarkupCache() = default;
    ~CKTKRibbonMarkupCache() = default;

    CKTKRibbonMarkupCache(const CKTKRibbonMarkupCache&) = delete;
    CKTKRibbonMarkupCache& operator=(const CKTKRibbonMarkupCache&) = delete;

    // Draws the element (known by its key) into the rectangle; bAlikeAcross:
    // the element's middle columns draw alike at every width.
    void Render(CDC* pDC, const CRect& rc, CKTKMarkupUIElement* pElement, int nKey, BOOL bAlikeAcross = FALSE);
    // Forgets every drawing (the elements were parsed again).
    void Clear() { m_entries.clear(); }
    // Off, every element is drawn straight onto the DC (to compare with).
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    // The bytes of pixels the kept drawings hold.
    size_t GetBytesKept() const;
    // The bytes of the bitmaps the drawings are made in.
    size_t GetScratchBytes() const { return m_area.GetBytes() + m_narrow.GetBytes(); }

    // Drawings kept: enough for a ribbon's row, its groups and their
    // strips (over their own backgrounds), tabs and buttons, at a few
    // widths.
    static constexpr size_t kMaxEntries = 64;
    // A full-width row holds 1-2 MB, so entries alone would let a window
    // drag keep over 100 MB; this still holds one paint's rows and parts.
    static constexpr size_t kMaxBytes = 8 * 1024 * 1024;
    // A bitmap drawings are made in holds no more than the largest area
    // the drawings kept may hold (an area's background and result).
    static constexpr size_t kMaxScratchBytes = kMaxBytes / 2;
    // How far past its rectangle a text may draw (a tab's border reaches
    // 3 pixels below its own).
    static constexpr int kReach = 4;
    // The columns at each end of an area drawn narrow that are kept as
    // drawn: its reach, margins, rounded corners and their smoothing.
    static constexpr int kEnd = 16;
    // The middle columns of an area drawn narrow.
    static constexpr int kMiddle = 12;
    // The different pixels a row's middle may hold to be drawn narrow:
    // fewer than the middle columns, so that columns over the same pixel
    // show that the text draws alike across.
    static constexpr int kMaxMiddlePixels = kMiddle / 2;

private:
    // A 32-bit bitmap in a memory DC that drawings are made in.
    class Scratch {
    public:
        Scratch() = default;
        ~Scratch();
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;

        // At least cx by cy; FALSE when it cannot be made.
        BOOL Ensure(int cx, int cy);
        HDC GetDC() const { return m_hDC; }
        // Row y of the top-left cx by cy pixels, from the top.
        DWORD* Row(int y) const;
        void Read(DWORD* pPixels, int cx, int cy) const;
        void Write(const DWORD* pPixels, int cx, int cy);
        BOOL Holds(const DWORD* pPixels, int cx, int cy) const;
        size_t GetBytes() const { return static_cast<size_t>(m_size.cx) * m_size.cy * sizeof(DWORD); }

    private:
        HDC m_hDC = nullptr;
        HBITMAP m_hBitmap = nullptr;
        HGDIOBJ m_hOld = nullptr;
        DWORD* m_pBits = nullptr;
        CSize m_size{0, 0};
    };

    // A kept drawing: its background and then its result, cx by cy each,
    // at an offset in the pixel store.
    struct Entry {
        int nKey = 0;
        CSize size;
        size_t nOffset = 0;
    };

    // The pixels the store holds (every drawing kept lies in it).
    static constexpr size_t kStorePixels = kMaxBytes / sizeof(DWORD);

    // The bytes an entry of an area cx by cy holds.
    static size_t EntryBytes(int cx, int cy);
    const DWORD* Background(const Entry& entry) const { return m_pStore.get() + entry.nOffset; }
    DWORD* Result(const Entry& entry) const
    {
        return m_pStore.get() + entry.nOffset + static_cast<size_t>(entry.size.cx) * entry.size.cy;
    }

    // The kept drawing of the key over the scratch's top-left cx by cy
    // pixels, made the most recent; null when there is none.
    const Entry* Find(const Scratch& scratch, int nKey, int cx, int cy);
    // A new drawing kept with the scratch's top-left cx by cy pixels as its
    // background, the oldest ones forgotten to make room; null when the
    // store cannot be made.
    const Entry* Keep(const Scratch& scratch, int nKey, int cx, int cy);
    // Where in the store a run of pixels fits between the kept drawings.
    size_t FindRoom(size_t nPixels) const;
    // Draws the element into the scratch's cx by cy area.
    static void Draw(Scratch& scratch, CKTKMarkupUIElement* pElement, int cx, int cy);
    // Draws the element narrow (or finds it kept) and widens the drawing
    // into the area's cx by cy pixels, keeping both; FALSE, with the area
    // untouched, when a row's middle holds too many different pixels or the
    // narrow drawing's middle is not alike across.
    BOOL RenderNarrow(CKTKMarkupUIElement* pElement, int nKey, int cx, int cy);

    BOOL m_bEnabled = TRUE;
    // The most recent first.
    std::vector<Entry> m_entries;
    std::unique_ptr<DWORD[]> m_pStore;
    // The area drawn, and the narrow drawing of a wide one.
    Scratch m_area;
    Scratch m_narrow;
};
