#pragma once
// CKTKTabManagerItem: one tab of a strip. Reference counted: it starts with
// one reference, the strip that holds it keeps that one, and it is released,
// never deleted. Derived tabs (the ribbon's) are stored by their run-time
// class.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Gdi.h"
#include "framework/String.h"
#include "toolkit/tabs/TabManagerNavigateButton.h"

class CKTKImageManagerIcon;
class CKTKImageManagerIconImage;
class CKTKMarkupUIElement;
class CKTKTabManager;

class CKTKTabManagerItem : public CCmdTarget {
    DECLARE_DYNCREATE(CKTKTabManagerItem)

public:
    CKTKTabManagerItem();
    ~CKTKTabManagerItem() override;

    // Stores the value; a change repositions the owner.
    virtual void SetVisible(BOOL bVisible);
    // The item left its strip: its own navigate buttons go.
    virtual void OnRemoved();

    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    BOOL IsClosable() const { return m_bClosable; }
    void SetClosable(BOOL bClosable) { m_bClosable = bClosable; }

    // The owner's text and colour for the item (GetItemCaption,
    // GetItemColor); the stored ones without an owner.
    CString GetCaption() const;
    COLORREF GetColor() const;
    // In a strip with a markup context the caption is also parsed as markup.
    void SetCaption(const CString& strCaption);
    // The caption's markup tree (borrowed), measured and drawn instead of
    // the text; null for a plain caption.
    CKTKMarkupUIElement* GetMarkupElement() const { return m_pMarkupElement; }
    // The same, to be laid out in the font: a tree laid out in another font
    // (the bold selected item's, new metrics) is parsed again, so that it
    // lays out anew.
    CKTKMarkupUIElement* GetMarkupElement(const LOGFONTW& logFont);
    void SetColor(COLORREF clr) { m_clrItem = clr; }
    // The colour value as set, before the owner maps it.
    COLORREF GetStoredColor() const { return m_clrItem; }
    CString GetTooltip() const { return m_strToolTip; }
    void SetTooltip(const CString& strToolTip) { m_strToolTip = strToolTip; }

    int GetImageIndex() const { return m_nImage; }
    void SetImageIndex(int nImage) { m_nImage = nImage; }
    HICON GetIcon() const { return m_hIcon; }
    void SetIcon(HICON hIcon) { m_hIcon = hIcon; }
    // An owner-defined word, wide enough for a window handle.
    DWORD_PTR GetData() const { return m_dwData; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }

    int GetIndex() const { return m_nIndex; }
    // The strip the item is in; null once it is out of it.
    CKTKTabManager* GetTabManager() const { return m_pManager; }
    BOOL IsSelected() const;
    BOOL IsHighlighted() const;
    BOOL IsPressed() const;

    // The owner's DeleteItem of this item; nothing without an owner.
    void Remove();
    // The owner's OnItemClick of this item.
    void Select();

    // What the last layout gave the item.
    CRect GetRect() const { return m_rcItem; }
    // Also empties the rectangles of the item's own buttons (the drawing
    // places them).
    void SetRect(const CRect& rc);
    // The extent along the strip, and what the item asked for when measured.
    int GetButtonLength() const { return m_nButtonLength; }
    int GetContentLength() const { return m_nContentLength; }
    void SetButtonLength(int nLength) { m_nButtonLength = nLength; }
    void SetContentLength(int nLength) { m_nContentLength = nLength; }
    int GetItemRow() const { return m_nItemRow; }
    void SetItemRow(int nRow) { m_nItemRow = nRow; }

    CKTKTabManagerNavigateButtons& GetNavigateButtons() { return m_arrNavigateButtons; }

    // The icon in the state of the item (hot, selected, disabled), turned on
    // a vertical strip when the paint manager turns square images.
    void DrawImage(CDC* pDC, CPoint pt, CSize sz, CKTKImageManagerIcon* pImage);

private:
    friend class CKTKTabManager;

    // Parses the stored caption in the strip's markup context.
    void UpdateMarkupElement();
    CKTKImageManagerIconImage& GetStateImage(CKTKImageManagerIcon* pImage) const;
    BOOL DrawRotatedImage(CDC* pDC, CPoint pt, int nSize, CKTKImageManagerIcon* pImage);

    int m_nButtonLength = 0;
    int m_nContentLength = 0;
    int m_nImage = -1;
    int m_nIndex = -1;
    BOOL m_bEnabled = TRUE;
    BOOL m_bVisible = TRUE;
    DWORD_PTR m_dwData = 0;
    HICON m_hIcon = nullptr;
    CRect m_rcItem;
    CString m_strCaption;
    CString m_strToolTip;
    COLORREF m_clrItem = 0;
    CKTKTabManager* m_pManager = nullptr;
    int m_nItemRow = 0;
    BOOL m_bClosable = TRUE;
    CKTKTabManagerNavigateButtons m_arrNavigateButtons;
    CKTKMarkupUIElement* m_pMarkupElement = nullptr;
    // The font the tree was laid out in, once it was.
    LOGFONTW m_markupFont{};
    BOOL m_bMarkupLaidOut = FALSE;
};
