#pragma once
// An owner-drawn menu: every item of a loaded menu carries its own record,
// so that items can show a 16 x 15 image from an image list shared by all
// such menus, a check mark drawn here, and label and accelerator texts in
// two aligned columns. Loading makes a menu bar of text items whose popups
// are owner-drawn BCMenu objects this menu owns.
//
// A window that shows such a menu forwards WM_MEASUREITEM and WM_MENUCHAR
// for the menus registered here (IsOwnMenu); WM_DRAWITEM reaches the menu
// object through the framework.

#include <memory>
#include <vector>

#include "framework/Gdi.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"

// The record of one item, kept as the item's data.
class BCMenuData {
public:
    CString text; // label and accelerator, separated by a tab
    int sharedImageIndex = -1; // the item's image in the shared list, -1 for none
    UINT flags = 0; // the MF_* flags the item was made with
    UINT_PTR commandId = 0; // the command, the popup's menu handle, or 0 for a separator
};

class BCMenu : public CMenu {
    DECLARE_DYNAMIC(BCMenu)

public:
    static constexpr int kImageWidth = 16;
    static constexpr int kImageHeight = 15;
    // Room between the image column and the text in a flat menu.
    static constexpr int kFlatGap = 7;

    BCMenu() = default;
    ~BCMenu() override;
    BCMenu(const BCMenu&) = delete;
    BCMenu& operator=(const BCMenu&) = delete;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // A menu resource (in the UI language): FALSE when it is missing or no
    // menu could be made.
    virtual BOOL LoadFromResource(UINT nIDResource);
    virtual BOOL LoadFromResource(LPCTSTR lpszResourceName);
    // Frees the records and the popups this menu made, and the menu itself.
    virtual void DestroyAll();

    // An owner-drawn item; id 0 makes a separator whatever the flags. With
    // an image resource (a toolbar and a bitmap of that id) the command's
    // toolbar image becomes the item's image.
    BOOL AppendItem(LPCWSTR lpszText, UINT nFlags = MF_OWNERDRAW, UINT_PTR nID = 0, int nImageResource = -1);
    // A new record for the item at a position, which takes it as data when
    // the flags are owner-drawn. The caller keeps the record.
    std::unique_ptr<BCMenuData> ReplaceItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCWSTR lpszText);
    // The record text by position (MF_BYPOSITION) or by command id, found in
    // this menu or its owner-drawn popups.
    BOOL GetItemText(UINT nIDOrPosition, CString& rText, UINT nFlags) const;

    // Pads each label with spaces so the accelerators line up.
    void AlignAccelerators();
    // Rebuilds the records from the live menu after items were added or
    // removed past this class.
    void Synchronise();
    // Puts the record texts back on the popup items of a loaded menu bar.
    void RefreshPopupTexts();

    static BOOL IsOwnMenu(HMENU hMenu);
    // The item of an open popup whose mnemonic is the character: MNC_EXECUTE
    // with its position, or 0 for none (and for other menus).
    static LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);

    // The shared images: an id owns the image added for it (and, in the flat
    // style, a faded and a shadow copy right after it).
    static int AddToSharedImages(CImageList* pList, int nIndex, UINT_PTR nID);
    static int FindSharedImage(UINT_PTR nID);
    static BOOL HasImageVariants(int nIndex);

    // Parts of item painting.
    static void PaintRadioDot(CDC* pDC, int x, int y, COLORREF color);
    static void PaintTick(CDC* pDC, int x, int y, COLORREF color);
    // The shape of an image in COLOR_BTNSHADOW with a COLOR_BTNHIGHLIGHT
    // edge one pixel right and down, on the background colour.
    static void PaintEmbossed(CDC* pDC, int x, int y, int width, int height, CBitmap& image, int xSource,
                              int ySource, COLORREF background);

protected:
    void PaintClassic(LPDRAWITEMSTRUCT lpDrawItemStruct);
    void PaintFlat(LPDRAWITEMSTRUCT lpDrawItemStruct);
    static void PaintCheckClassic(CDC* pDC, const CRect& box, bool selected, HBITMAP hCheckBitmap);
    static void PaintCheckFlat(CDC* pDC, const CRect& box, HBITMAP hCheckBitmap, COLORREF highlight);

private:
    BCMenu* FindItemMenu(UINT_PTR nID, int& nPosition) const;
    // Moves the first record with this id out of the list; null when none.
    std::unique_ptr<BCMenuData> TakeRecord(UINT_PTR nID);

    std::vector<std::unique_ptr<BCMenuData>> m_items;
    std::vector<HMENU> m_popupHandles;
    bool m_loaded = false;
};

// Menu painting helpers shared by the styles.
namespace bcmenu_detail {

// The system's menu font (from the non-client metrics).
BOOL CreateMenuFont(CFont& font);
// The shared image list, made on first use; null until then.
CImageList* SharedImageList();
// A bitmap of the image size with the image drawn over the button face.
void IconToBitmap(CDC* pDC, CImageList* pList, int nIndex, CBitmap& bitmap);

} // namespace bcmenu_detail
