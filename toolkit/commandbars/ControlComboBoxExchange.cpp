// The saved values of a combo box and of its list with the items.

#include <algorithm>
#include <memory>

#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/commandbars/ControlComboBoxList.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/foundation/PropExchangeArchive.h"

namespace {

struct ReleaseComboSection {
    void operator()(CKTKPropExchange* pSection) const { pSection->InternalRelease(); }
};

constexpr int kMaxItems = static_cast<int>(ktkMaxStoredListCount);

} // namespace

void CKTKControlComboBox::DoPropExchange(CKTKPropExchange* pPX)
{
    CKTKControlPopup::DoPropExchange(pPX);
    BOOL bDropDown = GetDropDown();
    PX_Bool(pPX, L"DropDown", bDropDown, TRUE);
    PX_Int(pPX, L"Width", m_nWidth, 0);
    PX_Int(pPX, L"ComboStyle", m_nComboStyle, 0);
    int nFlags = static_cast<int>(m_dwShellAutoCompleteFlags);
    if (pPX->m_dwSchema >= 9) {
        PX_String(pPX, L"EditHint", m_strEditHint, L"");
        PX_Int(pPX, L"ShellAutoCompleteFlags", nFlags, 0);
        PX_Bool(pPX, L"AutoComplete", m_bAutoComplete, FALSE);
        PX_Int(pPX, L"EditIconId", m_nEditIconId, 0);
        PX_Int(pPX, L"DropDownItemCount", m_nDropDownItemCount, 12);
    }
    if (pPX->m_dwSchema >= 17) {
        int nEditStyle = static_cast<int>(m_dwEditStyle);
        PX_Int(pPX, L"EditStyle", nEditStyle, 0);
        m_dwEditStyle = static_cast<DWORD>(nEditStyle);
    }
    if (pPX->m_dwSchema >= 35)
        PX_Int(pPX, L"TextLimit", m_nTextLimit, 0);
    if (pPX->m_bLoading) {
        SetDropDown(bDropDown);
        EnableShellAutoComplete(static_cast<DWORD>(nFlags));
    }
}

void CKTKControlComboBoxList::DoPropExchange(CKTKPropExchange* pPX)
{
    CKTKControlComboBoxPopupBar::DoPropExchange(pPX);
    if (pPX->m_dwSchema >= 24)
        PX_Int(pPX, L"ListIconId", m_nListIconId, -1);
    std::unique_ptr<CKTKPropExchange, ReleaseComboSection> pItems(pPX->GetSection(L"Items"));
    if (!pItems)
        return;
    const BOOL bItemData = pPX->m_dwSchema >= 37;
    CString strName;
    if (pPX->m_bLoading) {
        // Without a list window no item can be kept, but the stored ones
        // are still read below.
        const BOOL bList = CreateListBox();
        int nCount = 0;
        PX_Int(pItems.get(), L"Count", nCount, 0);
        // A count beyond the bound, damaged or stored before stores kept
        // it, loads the items up to the bound instead of every entry it
        // names. An archive holds the stored items one after another: the
        // rest are read and dropped, so that the values after the list
        // are read in step.
        const int nStored = std::max(nCount, 0);
        const int nKept = bList ? std::min(nStored, kMaxItems) : 0;
        const int nRead = pItems->IsKindOf(RUNTIME_CLASS(CKTKPropExchangeArchive)) ? nStored : nKept;
        for (int i = 0; i < nRead; i++) {
            CString strText;
            strName.Format(L"Item%i", i);
            PX_String(pItems.get(), strName, strText, L"");
            int nData = 0;
            if (bItemData) {
                strName.Format(L"ItemData%i", i);
                PX_Int(pItems.get(), strName, nData, 0);
            }
            if (i < nKept)
                AddString(strText, static_cast<DWORD_PTR>(static_cast<UINT>(nData)));
        }
        return;
    }
    // No more than a load takes back.
    int nCount = std::min(GetCount(), kMaxItems);
    PX_Int(pItems.get(), L"Count", nCount, 0);
    for (int i = 0; i < nCount; i++) {
        CString strText;
        GetText(i, strText);
        strName.Format(L"Item%i", i);
        PX_String(pItems.get(), strName, strText, L"");
        if (bItemData) {
            // Item data is kept as the 32-bit value the layout names.
            int nData = static_cast<int>(static_cast<UINT>(GetItemData(i)));
            strName.Format(L"ItemData%i", i);
            PX_Int(pItems.get(), strName, nData, 0);
        }
    }
}
