// Loading a menu resource into owner-drawn menus, measuring items and
// aligning accelerators.
#include "controls/BCMenu.h"

#include <algorithm>
#include <cwchar>

#include "controls/MenuStyle.h"
#include "framework/ModuleState.h"
#include "framework/WinThread.h"
#include "framework/Wnd.h"

namespace {

constexpr int kClassicGap = 4;
constexpr int kMenuStringLimit = 1024;

// The DC of the main window (the desktop when there is none) with the menu
// font selected (always, or only where menus are three-dimensional).
class MenuTextDC {
public:
    // The window is kept along with its DC because ReleaseDC needs the same one.
    explicit MenuTextDC(bool selectFont)
    {
        m_pWnd = AfxGetMainWnd();
        if (!m_pWnd || !m_pWnd->GetSafeHwnd())
            m_pWnd = CWnd::GetDesktopWindow();
        m_pDC = m_pWnd->GetDC();
        bcmenu_detail::CreateMenuFont(m_font);
        if (m_pDC && selectFont)
            m_pPrevious = m_pDC->SelectObject(&m_font);
    }
    ~MenuTextDC()
    {
        if (!m_pDC)
            return;
        // The old font goes back first: the DC is released next, and m_font must not be selected
        // anywhere when it is destroyed after this body.
        if (m_pPrevious)
            m_pDC->SelectObject(m_pPrevious);
        m_pWnd->ReleaseDC(m_pDC);
    }
    MenuTextDC(const MenuTextDC&) = delete;
    MenuTextDC& operator=(const MenuTextDC&) = delete;

    int Width(const CString& text) const
    {
        SIZE size{};
        if (m_pDC)
            ::GetTextExtentPoint32W(*m_pDC, text, text.GetLength(), &size);
        return size.cx;
    }

private:
    CWnd* m_pWnd = nullptr;
    CDC* m_pDC = nullptr;
    CFont m_font;
    CFont* m_pPrevious = nullptr;
};

// Reads a menu template: a flags word, a command id unless the item is a
// popup, and the zero-terminated text.
class TemplateReader {
public:
    TemplateReader(const BYTE* data, size_t size) : m_data(data), m_end(data + size) {}

    bool Skip(size_t bytes)
    {
        // Compares against the bytes left instead of moving the pointer first, so m_data does not
        // pass m_end.
        if (static_cast<size_t>(m_end - m_data) < bytes)
            return false;
        m_data += bytes;
        return true;
    }
    bool Word(WORD& value)
    {
        if (m_end - m_data < 2)
            return false;
        // Built byte by byte, low byte first, so the data needs no alignment: 0x10 0x80 reads as
        // 0x8010.
        value = static_cast<WORD>(m_data[0] | (m_data[1] << 8));
        m_data += 2;
        return true;
    }
    bool Text(CString& text)
    {
        text.Empty();
        for (WORD ch = 0;;) {
            if (!Word(ch))
                return false;
            if (ch == 0)
                return true;
            text += static_cast<wchar_t>(ch);
        }
    }

private:
    const BYTE* m_data;
    const BYTE* m_end;
};

} // namespace

BOOL bcmenu_detail::CreateMenuFont(CFont& font)
{
    NONCLIENTMETRICSW metrics{};
    // The call fails unless the structure states its size.
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        return FALSE;
    return font.CreateFontIndirect(&metrics.lfMenuFont);
}

BOOL BCMenu::LoadFromResource(UINT nIDResource)
{
    return LoadFromResource(MAKEINTRESOURCEW(nIDResource));
}

BOOL BCMenu::LoadFromResource(LPCTSTR lpszResourceName)
{
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    HRSRC resource = module ? AfxFindUIResource(module, lpszResourceName, RT_MENU) : nullptr;
    HGLOBAL block = resource ? ::LoadResource(module, resource) : nullptr;
    const auto* data = block ? static_cast<const BYTE*>(::LockResource(block)) : nullptr;
    if (!data)
        return FALSE;
    // Comes only after the resource was found, so a missing one leaves the current menu as it is.
    DestroyAll();
    if (!CreateMenu())
        return FALSE;

    // The header: version and the offset of the first item after it.
    TemplateReader reader(data, ::SizeofResource(module, resource));
    WORD version = 0;
    WORD offset = 0;
    if (!reader.Word(version) || !reader.Word(offset) || !reader.Skip(offset))
        return FALSE;

    // Menus being filled, each marked once its last item has been read.
    std::vector<BCMenu*> menus{this};
    // A popup that is the last item marks its parent at once, but the parent stays on the stack
    // until the popup is read. A bar whose only item is File, with Exit as its last item, goes
    // {true, false}, then {true, true}, and the inner loop below pops both.
    std::vector<bool> closing{false};
    while (!menus.empty()) {
        WORD flags = 0;
        WORD id = 0;
        CString text;
        if (!reader.Word(flags))
            return FALSE;
        const bool popup = (flags & MF_POPUP) != 0;
        if (!popup && !reader.Word(id))
            return FALSE;
        if (!reader.Text(text))
            return FALSE;
        const bool last = (flags & MF_END) != 0;
        // MF_END belongs to the template only and shares its value with MF_HILITE (0x80); left in,
        // it would reach AppendMenu as that flag.
        flags &= static_cast<WORD>(~MF_END);

        if (popup) {
            if (last)
                closing.back() = true;
            auto* pPopup = new BCMenu;
            pPopup->CreatePopupMenu();
            // Hands the popup over: from here DestroyAll of the parent finds the object by its
            // handle and deletes it, also after a load that stops half way.
            menus.back()->AppendItem(text, flags, reinterpret_cast<UINT_PTR>(pPopup->m_hMenu), -1);
            menus.push_back(pPopup);
            closing.push_back(false);
            continue;
        }
        menus.back()->AppendItem(text, flags, id, -1);
        if (last)
            closing.back() = true;
        while (!menus.empty() && closing.back()) {
            // Aligned only now because the widest label is known once all items are in. Only the
            // records change; owner-drawn items point to them, so ModifyMenu is not needed.
            menus.back()->AlignAccelerators();
            menus.pop_back();
            closing.pop_back();
        }
    }

    // A menu bar shows its own items as text.
    for (size_t i = 0; i < m_items.size(); ++i) {
        BCMenuData& record = *m_items[i];
        const auto position = static_cast<UINT>(i);
        // Without MF_OWNERDRAW the item shows its own string; the record stays for lookups, and
        // its flags are set to match the live item.
        if (record.flags & MF_POPUP) {
            record.flags = MF_BYPOSITION | MF_POPUP;
            ModifyMenu(position, MF_BYPOSITION | MF_POPUP, record.commandId, record.text);
        } else {
            record.flags = MF_BYPOSITION;
            ModifyMenu(position, MF_BYPOSITION, record.commandId, record.text);
        }
    }
    // Set last, so that the AppendItem calls during loading skip RefreshPopupTexts.
    m_loaded = true;
    return TRUE;
}

void BCMenu::AlignAccelerators()
{
    MenuTextDC dc(true);
    int widest = 0;
    for (const auto& record : m_items) {
        const int tab = record->text.Find(L'\t');
        // The extra space keeps at least one space between the widest label and its accelerator;
        // labels without an accelerator count too.
        const CString label = (tab >= 0 ? record->text.Left(tab) : record->text) + L" ";
        widest = std::max(widest, dc.Width(label));
    }
    for (const auto& record : m_items) {
        const int tab = record->text.Find(L'\t');
        if (tab < 0)
            continue;
        CString label = record->text.Left(tab);
        const CString accelerator = record->text.Mid(tab + 1);
        // With a 5 pixel space and labels of 40 and 62 pixels, widest is 67: the first grows to
        // 70, the second to 67. The break ends the loop when a space adds no width.
        for (int width = dc.Width(label); width < widest;) {
            label += L' ';
            const int wider = dc.Width(label);
            if (wider <= width)
                break;
            width = wider;
        }
        record->text = label + L"\t" + accelerator;
    }
}

void BCMenu::RefreshPopupTexts()
{
    if (!m_loaded)
        return;
    const int count = GetMenuItemCount();
    // Where the records start among the menu's items.
    int offset = 0;
    for (int position = 0; position < count; ++position) {
        wchar_t buffer[kMenuStringLimit + 1] = {};
        GetMenuString(static_cast<UINT>(position), buffer, kMenuStringLimit + 1, MF_BYPOSITION);
        const CString text(buffer);
        if (text.IsEmpty())
            continue;
        const auto found = std::find_if(m_items.begin(), m_items.end(),
                                        [&](const auto& record) { return record->text == text; });
        if (found == m_items.end())
            continue;
        // The first text found in both gives the shift: record 0 at position 1 means one item
        // without a record stands in front, so offset is 1. Without a match it stays 0.
        offset = std::max(0, position - static_cast<int>(found - m_items.begin()));
        break;
    }
    for (int position = offset, i = 0; position < count && static_cast<size_t>(i) < m_items.size(); ++position, ++i) {
        BCMenuData& record = *m_items[static_cast<size_t>(i)];
        if (!(record.flags & MF_POPUP))
            continue;
        // AppendItem makes popups owner-drawn; this turns them back into the text items a menu bar
        // shows.
        record.flags = MF_BYPOSITION | MF_POPUP;
        ModifyMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP, record.commandId, record.text);
    }
}

void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    const bool flat = UseFlatStyle();
    const int gap = flat ? BCMenu::kFlatGap : kClassicGap;
    const auto* record = reinterpret_cast<const BCMenuData*>(lpMeasureItemStruct->itemData);
    if (!record)
        return;
    if (record->flags & MF_SEPARATOR) {
        lpMeasureItemStruct->itemWidth = 0;
        // About half an item's height: with SM_CYMENU at 20, flat is max(10, 22 / 2) = 11 and
        // classic max(10, 19 / 2) = 10.
        lpMeasureItemStruct->itemHeight =
            static_cast<UINT>(std::max(::GetSystemMetrics(SM_CYMENU) / 2, (kImageHeight + gap) / 2));
        return;
    }
    const MenuTextDC dc(HasThreeDimensionalMenus());
    const int textWidth = dc.Width(record->text);
    // For text 50 pixels wide: flat 16 + 7 + 50 + 8 = 81, classic 50 + 32 + 1 = 83.
    lpMeasureItemStruct->itemWidth =
        static_cast<UINT>(flat ? kImageWidth + gap + textWidth + 8 : textWidth + 2 * kImageWidth + 1);
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(std::max(::GetSystemMetrics(SM_CYMENU), kImageHeight + gap));
}
