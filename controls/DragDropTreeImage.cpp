// The drag image of a drag-and-drop tree.
#include "controls/DragDropTreeCtrl.h"

#include <algorithm>

#include "framework/Gdi.h"

namespace {

// The canvas is filled with this colour and the image list masks it out, so anything else drawn in
// pure white vanishes too.
constexpr COLORREF kTransparent = RGB(255, 255, 255);
constexpr int kIconSize = 16;
// Tree lines of one row: down from the row's top (to the next row, or half
// way for the last), and across to the icon at mid-height.
constexpr int kLineToNextRow = 18;
constexpr int kLineMid = 8;
constexpr int kBranchLength = 5;
constexpr int kIconLeft = 3;

} // namespace

// Goes over the selection twice: once to measure the texts and size the bitmap, once to draw the
// rows. BeginDrag checks CanStartDrag first, so the selection is not empty here.
CImageList* CDragDropTreeCtrl::BuildDragImage()
{
    CClientDC windowDC(this);
    if (!windowDC.GetSafeHdc())
        return nullptr;
    // Without a normal image list the rows have no icons.
    CImageList* pIcons = GetImageList(TVSIL_NORMAL);
    // The width stays 0 without an image list, which moves the text frames left into the icons'
    // place.
    int iconWidth = 0;
    int iconHeight = 0;
    if (pIcons && pIcons->GetSafeHandle())
        ::ImageList_GetIconSize(*pIcons, &iconWidth, &iconHeight);
    else
        pIcons = nullptr;

    // Texts are measured and drawn in the tree's font.
    CFont* pFont = GetFont();
    CFont* pPreviousFont = windowDC.SelectObject(pFont);
    int widestText = 0;
    int lineHeight = 0;
    for (HTREEITEM hItem : m_selection) {
        CRect measured;
        windowDC.DrawText(GetItemText(hItem), &measured, DT_CALCRECT);
        widestText = std::max(widestText, static_cast<int>(measured.Width()));
        // The first selected item sets the height of all rows; the widest text sets the width.
        if (hItem == m_selection.front())
            lineHeight = measured.Height();
    }
    windowDC.SelectObject(pPreviousFont);

    const int count = static_cast<int>(m_selection.size());
    const int width = widestText + iconWidth;
    const int imageWidth = width + 2;
    // Each row has two pixels of spacing. With a line height of 16, three rows need 54 pixels and
    // start at 1, 19 and 37, a step equal to kLineToNextRow.
    const int imageHeight = (lineHeight + 2) * count;

    CDC memory;
    CBitmap canvas;
    if (!memory.CreateCompatibleDC(&windowDC) || !canvas.CreateCompatibleBitmap(&windowDC, imageWidth, imageHeight))
        return nullptr;
    CBitmap* pPreviousBitmap = memory.SelectObject(&canvas);
    memory.FillSolidRect(0, 0, imageWidth, imageHeight, kTransparent);
    CFont* pPreviousMemoryFont = memory.SelectObject(pFont);
    memory.SetTextColor(RGB(0, 0, 0));
    memory.SetBkMode(TRANSPARENT);
    memory.SelectStockObject(BLACK_PEN);
    // Rectangle fills with this brush, so the inside of each text frame is masked out and only its
    // outline and letters remain.
    memory.SelectStockObject(WHITE_BRUSH);

    for (int i = 0; i < count; ++i) {
        HTREEITEM hItem = m_selection[static_cast<size_t>(i)];
        const int top = 1 + i * (lineHeight + 2);
        const int left = 1;
        memory.MoveTo(left, top);
        memory.LineTo(left, top + (i == count - 1 ? kLineMid : kLineToNextRow));
        memory.MoveTo(left, top + kLineMid);
        memory.LineTo(left + kBranchLength, top + kLineMid);
        if (pIcons) {
            int image = 0;
            int selectedImage = 0;
            // The call returns both icon indexes; the rows use the normal one, although the items
            // are selected.
            GetItemImage(hItem, image, selectedImage);
            ::ImageList_DrawEx(*pIcons, image, memory, left + kIconLeft, top, kIconSize, kIconSize, CLR_NONE,
                               CLR_NONE, ILD_NORMAL);
        }
        CRect frame(left + kIconLeft + iconWidth, top, width, top + lineHeight);
        memory.Rectangle(&frame);
        memory.DrawText(GetItemText(hItem), &frame, DT_SINGLELINE | DT_NOPREFIX);
    }
    // The canvas must leave the memory DC before Add, because an image list cannot reliably take a
    // bitmap that is still selected. The font goes back too, as it belongs to the tree.
    memory.SelectObject(pPreviousMemoryFont);
    memory.SelectObject(pPreviousBitmap);

    auto* pImage = new CImageList;
    // Add copies the pixels, so the canvas may be destroyed on return. It gives -1 on failure, and
    // the list is then freed here instead of passing to the caller.
    if (!pImage->Create(imageWidth, imageHeight, ILC_MASK, 0, 1) || pImage->Add(&canvas, kTransparent) < 0) {
        delete pImage;
        return nullptr;
    }
    return pImage;
}
