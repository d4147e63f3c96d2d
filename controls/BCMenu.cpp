/*
 * Keeps one heap-allocated record per menu item and hands Windows its raw pointer as the item's
 * data, so a record has to outlive the item that points to it. Popups passed to AppendItem also
 * enter a registry shared by all menus, which IsOwnMenu searches and DestroyAll prunes. Lookups by
 * position index the records directly and so rely on record n describing item n; Synchronise
 * restores that order from the live menu, reusing old records by id where it can.
 */
#include "controls/BCMenu.h"

#include <algorithm>

#include "controls/BCMenuImages.h"

IMPLEMENT_DYNAMIC(BCMenu, CMenu)

namespace {

// Every popup handle made by any owner-drawn menu.
std::vector<HMENU>& RegisteredPopups()
{
    static std::vector<HMENU> handles;
    return handles;
}

void Unregister(HMENU hMenu)
{
    auto& handles = RegisteredPopups();
    handles.erase(std::remove(handles.begin(), handles.end(), hMenu), handles.end());
}

} // namespace

BCMenu::~BCMenu()
{
    DestroyAll();
}

BOOL BCMenu::IsOwnMenu(HMENU hMenu)
{
    const auto& handles = RegisteredPopups();
    return std::find(handles.begin(), handles.end(), hMenu) != handles.end();
}

// Works depth first: deleting a popup runs its destructor, which calls DestroyAll for the popups
// below it.
void BCMenu::DestroyAll()
{
    // This menu may itself be a popup of another one, so its own handle leaves the registry too.
    Unregister(m_hMenu);
    for (HMENU hPopup : m_popupHandles)
        Unregister(hPopup);
    for (HMENU hPopup : m_popupHandles) {
        // Only popups that are BCMenu objects in the permanent handle map are deleted; a plain
        // handle stays attached and goes with DestroyMenu below.
        CMenu* pPopup = CMenu::FromHandlePermanent(hPopup);
        if (pPopup && pPopup->IsKindOf(RUNTIME_CLASS(BCMenu)))
            delete pPopup;
    }
    m_popupHandles.clear();
    m_items.clear();
    DestroyMenu();
    m_loaded = false;
}

BOOL BCMenu::AppendItem(LPCWSTR lpszText, UINT nFlags, UINT_PTR nID, int nImageResource)
{
    // Id 0 drops all flags but MF_BYPOSITION, so MF_POPUP cannot survive and no null handle gets
    // registered.
    if (nID == 0)
        nFlags = (nFlags & MF_BYPOSITION) | MF_SEPARATOR | MF_OWNERDRAW;
    else
        nFlags |= MF_OWNERDRAW;
    if (nFlags & MF_POPUP) {
        RegisteredPopups().push_back(reinterpret_cast<HMENU>(nID));
        m_popupHandles.push_back(reinterpret_cast<HMENU>(nID));
    }

    auto record = std::make_unique<BCMenuData>();
    record->text = lpszText ? lpszText : L"";
    if (nImageResource < 0)
        record->sharedImageIndex = FindSharedImage(nID);
    else
        record->sharedImageIndex = bcmenu_detail::AddResourceImage(nImageResource, nID);
    record->flags = nFlags;
    record->commandId = nID;

    // The pointer is taken before the move; it stays valid because the vector moves only the
    // unique_ptrs when it grows, not the records.
    BCMenuData* pRecord = record.get();
    m_items.push_back(std::move(record));
    const BOOL appended = CMenu::AppendMenu(nFlags, nID, reinterpret_cast<LPCTSTR>(pRecord));
    if (m_loaded)
        RefreshPopupTexts();
    return appended;
}

// The live item is changed before the record is returned, so for owner-drawn flags dropping the
// result would leave the item with a dangling pointer.
std::unique_ptr<BCMenuData> BCMenu::ReplaceItem(UINT nPosition, UINT nFlags, UINT_PTR nID, LPCWSTR lpszText)
{
    auto record = std::make_unique<BCMenuData>();
    record->text = lpszText ? lpszText : L"";
    record->flags = nFlags;
    record->commandId = nID;
    if (nFlags & MF_OWNERDRAW)
        ModifyMenu(nPosition, nFlags | MF_BYPOSITION, nID, reinterpret_cast<LPCTSTR>(record.get()));
    else
        ModifyMenu(nPosition, nFlags | MF_BYPOSITION, nID, record->text);
    return record;
}

BOOL BCMenu::GetItemText(UINT nIDOrPosition, CString& rText, UINT nFlags) const
{
    if (nFlags & MF_BYPOSITION) {
        if (nIDOrPosition >= m_items.size())
            return FALSE;
        rText = m_items[nIDOrPosition]->text;
        return TRUE;
    }
    int position = -1;
    const BCMenu* pMenu = FindItemMenu(nIDOrPosition, position);
    return pMenu ? pMenu->GetItemText(static_cast<UINT>(position), rText, MF_BYPOSITION) : FALSE;
}

// Searches depth first. A popup item is not a match itself, only what lies inside it, and
// nPosition is written only on a hit.
BCMenu* BCMenu::FindItemMenu(UINT_PTR nID, int& nPosition) const
{
    const int count = GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        if (HMENU hPopup = ::GetSubMenu(m_hMenu, i)) {
            CMenu* pPopup = CMenu::FromHandlePermanent(hPopup);
            if (pPopup && pPopup->IsKindOf(RUNTIME_CLASS(BCMenu)))
                if (BCMenu* pFound = static_cast<BCMenu*>(pPopup)->FindItemMenu(nID, nPosition))
                    return pFound;
            continue;
        }
        if (GetMenuItemID(i) == nID) {
            nPosition = i;
            return const_cast<BCMenu*>(this);
        }
    }
    return nullptr;
}

// Leaves a null in the list instead of erasing, so records sharing an id, such as separators with
// 0, are handed out one by one in list order.
std::unique_ptr<BCMenuData> BCMenu::TakeRecord(UINT_PTR nID)
{
    for (auto& record : m_items)
        if (record && record->commandId == nID)
            return std::move(record);
    return nullptr;
}

void BCMenu::Synchronise()
{
    std::vector<std::unique_ptr<BCMenuData>> records;
    const int count = GetMenuItemCount();
    for (int i = 0; i < count; ++i) {
        const auto position = static_cast<UINT>(i);
        const UINT state = GetMenuState(position, MF_BYPOSITION);
        CString text;
        GetMenuString(position, text, MF_BYPOSITION);
        std::unique_ptr<BCMenuData> record;

        // Popups are tested first because for them GetMenuState puts the item count in the high
        // byte: 8 items give 0x08xx, which contains MF_SEPARATOR (0x800). Masking with 0xFF below
        // drops that count.
        if (state & MF_POPUP) {
            const auto hPopup = reinterpret_cast<UINT_PTR>(::GetSubMenu(m_hMenu, i));
            record = TakeRecord(hPopup);
            if (!record)
                record = ReplaceItem(position, (state & 0xFF) | MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW, hPopup, text);
            else if (!text.IsEmpty())
                record->text = text;
        } else if (state & MF_SEPARATOR) {
            record = TakeRecord(0);
            if (record)
                ModifyMenu(position, record->flags | MF_BYPOSITION, 0, reinterpret_cast<LPCTSTR>(record.get()));
            else
                record = ReplaceItem(position, state | MF_SEPARATOR | MF_OWNERDRAW | MF_BYPOSITION, 0, L"");
        } else {
            const UINT_PTR id = GetMenuItemID(i);
            const UINT flags = state | MF_OWNERDRAW | MF_BYPOSITION;
            record = TakeRecord(id);
            if (record) {
                record->flags = flags;
                // Owner-drawn items have no menu string: their text is the record's.
                if (!text.IsEmpty())
                    record->text = text;
                ModifyMenu(position, flags, id, reinterpret_cast<LPCTSTR>(record.get()));
            } else {
                record = ReplaceItem(position, flags, id, text);
            }
        }
        records.push_back(std::move(record));
    }
    // Records no item took are freed with the old list.
    m_items = std::move(records);
}

LRESULT BCMenu::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    if (!pMenu || !pMenu->IsKindOf(RUNTIME_CLASS(BCMenu)) || !(nFlags & MF_POPUP))
        return 0;
    auto* pOwn = static_cast<BCMenu*>(pMenu);
    CString mnemonic(L"&");
    mnemonic += static_cast<wchar_t>(nChar);
    mnemonic.MakeLower();
    if (static_cast<size_t>(pOwn->GetMenuItemCount()) != pOwn->m_items.size())
        pOwn->Synchronise();
    // The first label with the character after an ampersand wins: 'F' becomes "&f", found in
    // "&File" once both are lower case, and the result carries its position in the low word.
    for (size_t i = 0; i < pOwn->m_items.size(); ++i) {
        CString text = pOwn->m_items[i]->text;
        text.MakeLower();
        if (text.Find(mnemonic) >= 0)
            return MAKELRESULT(i, MNC_EXECUTE);
    }
    return 0;
}
