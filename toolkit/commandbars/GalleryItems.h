#pragma once
// The tiles a gallery control shows: a collection of items of one size,
// some of them group labels that start a new row. The collection hangs on
// the gallery's action, so every gallery bound to the same command shows
// the same items; adding or removing items resets those galleries.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/Gdi.h"
#include "framework/String.h"

class CKTKControlAction;
class CKTKControlGallery;
class CKTKGalleryItems;
class CKTKImageManager;

class CKTKGalleryItem : public CCmdTarget {
public:
    CKTKGalleryItem() = default;

    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    // The tool id of the item's tip; the item id while negative.
    int GetToolId() const { return m_nToolId < 0 ? m_nId : m_nToolId; }
    void SetToolId(int nToolId) { m_nToolId = nToolId; }
    virtual CString GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& strCaption) { m_strCaption = strCaption; }
    virtual CString GetToolTip() const { return m_strToolTip; }
    void SetToolTip(const CString& strToolTip) { m_strToolTip = strToolTip; }
    BOOL GetEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled) { m_bEnabled = bEnabled; }
    BOOL IsLabel() const { return m_bLabel; }
    void SetLabel(BOOL bLabel) { m_bLabel = bLabel; }
    // Icon id in the collection's image manager; 0 shows the caption.
    int GetImageId() const { return m_nImageId; }
    void SetImageId(int nImageId) { m_nImageId = nImageId; }

    // Its own size when set, else the collection's item size; a label is
    // as wide as the row (width 0) and kLabelHeight high.
    virtual CSize GetSize() const;
    void SetSize(CSize size) { m_szItem = size; }
    // Face by the bar's look (highlighted, pressed, checked), then the
    // image or the caption centred.
    virtual void Draw(CDC* pDC, CKTKControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected,
                      BOOL bPressed, BOOL bChecked);
    // Non-zero when the item ran its choice itself; the gallery's
    // command runs otherwise.
    virtual int OnClick() { return 0; }

    static constexpr int kLabelHeight = 20;

private:
    friend class CKTKGalleryItems;
    CKTKGalleryItems* m_pItems = nullptr;
    int m_nId = 0;
    int m_nToolId = -1;
    CString m_strCaption;
    CString m_strToolTip;
    BOOL m_bEnabled = TRUE;
    BOOL m_bLabel = FALSE;
    int m_nImageId = 0;
    CSize m_szItem{0, 0};
};

class CKTKGalleryItems : public CCmdTarget {
public:
    CKTKGalleryItems() = default;
    ~CKTKGalleryItems() override;
    CKTKGalleryItems(const CKTKGalleryItems&) = delete;
    CKTKGalleryItems& operator=(const CKTKGalleryItems&) = delete;

    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    // Null outside the list.
    CKTKGalleryItem* GetItem(int nIndex) const;
    // Appended items are the collection's (one reference each).
    CKTKGalleryItem* AddItem(int nId, const CString& strCaption, const CString& strToolTip = CString());
    CKTKGalleryItem* AddLabel(const CString& strCaption);
    CKTKGalleryItem* AddItem(CKTKGalleryItem* pItem);
    void RemoveAll();

    CSize GetItemSize() const { return m_szItem; }
    void SetItemSize(CSize size) { m_szItem = size; }
    // When FALSE every highlight change redraws the whole gallery.
    BOOL IsRedrawChangedItemsOnly() const { return m_bRedrawChangedOnly; }
    void SetRedrawChangedItemsOnly(BOOL bOnly) { m_bRedrawChangedOnly = bOnly; }
    // Passed on in the galleries' tool-tip records: the images the tips
    // show by tool id (not owned).
    CKTKImageManager* GetToolTipData() const { return m_pToolTipData; }
    void SetToolTipData(CKTKImageManager* pImageManager) { m_pToolTipData = pImageManager; }

    // Non-zero when it drew the item itself.
    virtual BOOL PreDrawItem(CDC* /*pDC*/, CKTKControlGallery* /*pGallery*/, CKTKGalleryItem* /*pItem*/,
                             CRect /*rc*/, BOOL /*bEnabled*/, BOOL /*bSelected*/, BOOL /*bPressed*/,
                             BOOL /*bChecked*/)
    {
        return FALSE;
    }

private:
    friend class CKTKControlAction;
    // The galleries keep the items' places: each action holding the
    // collection resets its galleries.
    void NotifyChanged();

    CArray<CKTKGalleryItem*, CKTKGalleryItem*> m_arrItems;
    // The actions holding the collection (each with one reference).
    CArray<CKTKControlAction*, CKTKControlAction*> m_arrActions;
    CSize m_szItem{20, 20};
    BOOL m_bRedrawChangedOnly = TRUE;
    CKTKImageManager* m_pToolTipData = nullptr;
};
