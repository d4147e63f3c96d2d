#pragma once
// CKTKControlAction: one command's shared description (id, texts, icon,
// enabled, checked, visible) that every control with that id can be bound
// to, so that changing the action changes all of them. The actions of a
// collection form a CKTKControlActionList sorted by id.

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/String.h"

class CKTKCommandBarsCollection;
class CKTKControl;
class CKTKControlActionList;
class CKTKGalleryItems;

class CKTKControlAction : public CCmdTarget {
public:
    CKTKControlAction(CKTKControlActionList* pList, int nId);
    ~CKTKControlAction() override;

    int GetID() const { return m_nId; }
    int GetIconId() const { return m_nIconId; }
    int GetHelpId() const { return m_nHelpId; }
    void SetHelpId(int nHelpId) { m_nHelpId = nHelpId; }
    void SetIconId(int nIconId) { m_nIconId = nIconId; }
    BOOL GetEnabled() const { return m_bEnabled; }
    void SetEnabled(BOOL bEnabled);
    int GetChecked() const { return m_nChecked; }
    void SetChecked(int nChecked);
    BOOL IsVisible() const { return m_bVisible; }
    // The bound controls are told and lay out again.
    void SetVisible(BOOL bVisible);
    // The grey prompt of bound edit and combo boxes that have none of
    // their own.
    CString GetEditHint() const { return m_strEditHint; }
    void SetEditHint(const CString& strEditHint);

    CString GetCaption() const { return m_strCaption; }
    // Cut at a tab (the rest is dropped); the bound controls are told and
    // lay out again.
    void SetCaption(const CString& strCaption);
    // Description and tooltip, then an empty caption and keyboard tip,
    // from newline-separated parts.
    void SetPrompt(const CString& strPrompt);

    CString m_strTooltipText;
    CString m_strDescriptionText;
    CString m_strCategory;
    CString m_strShortcutText;
    CString m_strShortcutTextAuto;
    CString m_strKeyboardTip;

    void AddControl(CKTKControl* pControl);
    void RemoveControl(CKTKControl* pControl);
    int GetControlCount() const { return static_cast<int>(m_arrControls.GetSize()); }
    CKTKCommandBarsCollection* GetCollection() const;

    // The items the galleries bound to the action show; the action holds
    // one reference. Setting them, or their change, resets the galleries.
    CKTKGalleryItems* GetGalleryItems() const { return m_pGalleryItems; }
    void SetGalleryItems(CKTKGalleryItems* pItems);
    void OnGalleryItemsChanged();

private:
    void NotifyChanging(int nProperty);
    void NotifyChanged(int nProperty);
    void DelayLayoutControls();

    CKTKControlActionList* m_pList;
    int m_nId;
    int m_nIconId = 0;
    int m_nHelpId = 0;
    BOOL m_bEnabled = TRUE;
    int m_nChecked = 0;
    BOOL m_bVisible = TRUE;
    CString m_strCaption;
    CString m_strEditHint;
    CArray<CKTKControl*, CKTKControl*> m_arrControls;
    CKTKGalleryItems* m_pGalleryItems = nullptr;
};

class CKTKControlActionList {
public:
    explicit CKTKControlActionList(CKTKCommandBarsCollection* pCollection);
    ~CKTKControlActionList();

    CKTKControlActionList(const CKTKControlActionList&) = delete;
    CKTKControlActionList& operator=(const CKTKControlActionList&) = delete;

    // A new action for the id, or the one that has it.
    CKTKControlAction* Add(int nId);
    // Keeps the ascending id order; an action of an id already present
    // replaces nothing and is released, and so is one whose own id is not
    // nId (null then), which would break the order.
    CKTKControlAction* Insert(int nId, CKTKControlAction* pAction);
    // Null for an id outside 1 to 0xFFFFFFE.
    CKTKControlAction* FindAction(int nId) const;
    CKTKControlAction* GetAt(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_arrActions.GetSize()); }
    void RemoveAll();
    CKTKCommandBarsCollection* GetCollection() const { return m_pCollection; }

private:
    // The index of the first action whose id is not below nId.
    int LowerBound(int nId) const;

    CArray<CKTKControlAction*, CKTKControlAction*> m_arrActions;
    CKTKCommandBarsCollection* m_pCollection;
};
