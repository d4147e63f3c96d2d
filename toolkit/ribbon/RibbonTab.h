#pragma once
// CKTKRibbonTab: one tab of the ribbon's tab strip, owning the groups shown
// under it. A tab with a context colour and a context caption belongs to a
// context: adjacent tabs of one context share a coloured header.

#include "framework/String.h"
#include "toolkit/tabs/TabManagerItem.h"

class CKTKCommandBar;
class CKTKPropExchange;
class CKTKRibbonBar;
class CKTKRibbonGroup;
class CKTKRibbonGroups;
class CKTKRibbonTabContextHeader;

// Context colours of a tab; 0 is an ordinary tab.
enum KTKRibbonTabContextColor {
    ktkRibbonTabContextColorNone = 0,
    ktkRibbonTabContextColorBlue = 1,
    ktkRibbonTabContextColorYellow = 2,
    ktkRibbonTabContextColorGreen = 3,
    ktkRibbonTabContextColorRed = 4,
    ktkRibbonTabContextColorPurple = 5,
    ktkRibbonTabContextColorCyan = 6,
    ktkRibbonTabContextColorOrange = 7,
};

class CKTKRibbonTab : public CKTKTabManagerItem {
    DECLARE_SERIAL(CKTKRibbonTab)

public:
    CKTKRibbonTab();
    ~CKTKRibbonTab() override;

    // Hiding the selected tab selects the first visible, enabled one.
    void SetVisible(BOOL bVisible) override;
    // The groups leave the bar; the item's own navigate buttons stay.
    void OnRemoved() override;
    // Texts, context, id and visibility, the selection, then the groups.
    virtual void Copy(const CKTKRibbonTab* pSource);
    virtual void DoPropExchange(CKTKPropExchange* pPX);

    // The event with id 1 redraws the ribbon.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CKTKRibbonGroups* GetGroups() const { return m_pGroups; }
    CKTKRibbonBar* GetRibbonBar() const { return m_pRibbonBar; }
    CKTKCommandBar* GetParentBar() const { return m_pParentBar; }
    // Set by the strip before the tab enters it.
    void SetOwners(CKTKRibbonBar* pRibbonBar, CKTKCommandBar* pParentBar)
    {
        m_pRibbonBar = pRibbonBar;
        m_pParentBar = pParentBar;
    }
    int GetID() const { return m_nId; }
    void SetID(int nId) { m_nId = nId; }
    int GetContextColor() const { return m_nContextColor; }
    void SetContextColor(int nColor) { m_nContextColor = nColor; }
    CString GetContextCaption() const { return m_strContextCaption; }
    void SetContextCaption(const CString& strCaption) { m_strContextCaption = strCaption; }
    // A colour and a caption: an empty caption makes an ordinary tab.
    BOOL IsContextTab() const { return m_nContextColor != 0 && !m_strContextCaption.IsEmpty(); }
    CKTKRibbonTabContextHeader* GetContextHeader() const { return m_pContextHeader; }
    void SetContextHeader(CKTKRibbonTabContextHeader* pHeader) { m_pContextHeader = pHeader; }
    CString GetKeyboardTip() const { return m_strKeyboardTip; }
    void SetKeyboardTip(const CString& strKeyboardTip) { m_strKeyboardTip = strKeyboardTip; }
    // The first group of the id, else null.
    CKTKRibbonGroup* FindGroup(int nId) const;
    // A new group at the end of the tab.
    CKTKRibbonGroup* AddGroup(const CString& strCaption, int nId = -1);

private:
    CKTKRibbonGroups* m_pGroups;
    CKTKRibbonBar* m_pRibbonBar = nullptr;
    CKTKCommandBar* m_pParentBar = nullptr;
    int m_nId = 0;
    int m_nContextColor = ktkRibbonTabContextColorNone;
    CString m_strContextCaption;
    CKTKRibbonTabContextHeader* m_pContextHeader = nullptr;
    CString m_strKeyboardTip;
};
