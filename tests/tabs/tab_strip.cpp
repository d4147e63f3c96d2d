/*
 * Runs tab strips without a window and records what happens to them, so that tests can compare it.
 * The strip passes layout to its paint manager with a memory DC, and the look notes item indexes
 * and texts before the property-page code draws them. Strip and look share the widths map, keyed
 * by item address: AddItems fills it and the strip's destructor clears its entries, so the paint
 * manager must outlive the strip.
 */
#include "tab_strip.h"

#include <sstream>

int TestLook::GetItemWidth(CDC* pDC, CKTKTabManagerItem* pItem)
{
    auto found = widths.find(pItem);
    return found != widths.end() ? found->second : CAppearanceSetPropertyPage::GetItemWidth(pDC, pItem);
}

void TestLook::DrawSingleButton(CDC* pDC, CKTKTabManagerItem* pItem)
{
    drawnItems.push_back(pItem->GetIndex());
    CAppearanceSetPropertyPage::DrawSingleButton(pDC, pItem);
}

void TestLook::DrawText(CDC* pDC, CKTKTabManager* pManager, const CString& strText, LPRECT lpRect, UINT nFormat)
{
    drawnTexts.push_back({strText, nFormat, CRect(*lpRect)});
    CAppearanceSetPropertyPage::DrawText(pDC, pManager, strText, lpRect, nFormat);
}

TestStrip::TestStrip(CKTKTabPaintManager& paintManager, CRect rcArea)
    : area(rcArea)
    , m_pPaintManager(&paintManager)
{
    m_dc.Attach(::CreateCompatibleDC(nullptr));
}

TestStrip::~TestStrip()
{
    // A later item may take a gone item's address.
    if (TestLook* pLook = Look()) {
        for (int i = 0; i < GetItemCount(); ++i)
            pLook->widths.erase(GetItem(i));
    }
    m_dc.DeleteDC();
}

void TestStrip::Reposition()
{
    ++repositions;
    m_pPaintManager->RepositionTabControl(this, &m_dc, area);
}

void TestStrip::Scroll(BOOL bForward)
{
    scrolls.push_back(::GetTickCount());
    CKTKTabManager::Scroll(bForward);
}

void TestStrip::OnItemClick(CKTKTabManagerItem* pItem)
{
    // Logged before the base class handles the click, so the line shows the selection as it was
    // until then, such as "click 2 while 0 selected".
    std::ostringstream line;
    line << "click " << pItem->GetIndex() << " while " << GetCurSel() << " selected";
    log.push_back(line.str());
    CKTKTabManager::OnItemClick(pItem);
    // A copy: the handler may delete the strip, and this member with it.
    if (const auto handler = onItemClick)
        handler(pItem);
}

BOOL TestStrip::OnBeforeItemClick(CKTKTabManagerItem* pItem)
{
    // A handler's answer replaces that of the base class, which is then not asked.
    if (const auto handler = onBeforeItemClick)
        return handler(pItem);
    return CKTKTabManager::OnBeforeItemClick(pItem);
}

void TestStrip::OnItemSwapped(CKTKTabManagerItem* pItem, CKTKTabManagerItem* pOtherItem)
{
    std::ostringstream line;
    line << "swap to " << pItem->GetIndex() << " past " << pOtherItem->GetIndex() << " while " << GetCurSel()
         << " selected";
    log.push_back(line.str());
    if (const auto handler = onItemSwapped)
        handler(pItem);
}

void TestStrip::OnItemReordered(CKTKTabManagerItem*, int nOldIndex, int nNewIndex)
{
    std::ostringstream line;
    line << "reorder " << nOldIndex << " to " << nNewIndex;
    log.push_back(line.str());
}

void TestStrip::OnNavigateButtonCommand(UINT nID)
{
    log.push_back("command " + std::to_string(nID));
}

void TestStrip::AddItems(std::initializer_list<const wchar_t*> captions, std::initializer_list<int> widths)
{
    auto width = widths.begin();
    for (const wchar_t* caption : captions) {
        CKTKTabManagerItem* pItem = InsertItem(-1);
        pItem->SetCaption(caption);
        // Widths pair with captions by position, and a shorter list leaves the rest measured. A 0
        // uses up its place without fixing a width: {200, 0} fixes the first item and measures the
        // second.
        if (width != widths.end()) {
            if (*width > 0 && Look())
                Look()->widths[pItem] = *width;
            ++width;
        }
    }
    Reposition();
}

TestLook* TestStrip::Look() const
{
    // Null whenever another look is installed, so callers have to check.
    return dynamic_cast<TestLook*>(m_pPaintManager->GetAppearanceSet());
}

HostWindow::HostWindow(DWORD dwExStyle, bool bForeground)
{
    const CRect rc(40, 40, 340, 340);
    static const wchar_t kClass[] = L"QuadrelleTabHost";
    // Each host window registers the class again. After the first time that fails because the name
    // exists, and creation simply uses the class already there.
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ::RegisterClassW(&wc);
    // Together with SW_SHOWNOACTIVATE this keeps the window from taking the activation, both when
    // shown and when clicked.
    if (!bForeground)
        dwExStyle |= WS_EX_NOACTIVATE;
    m_hWnd = ::CreateWindowExW(dwExStyle | WS_EX_TOOLWINDOW, kClass, L"", WS_POPUP, rc.left, rc.top, rc.Width(),
                               rc.Height(), nullptr, nullptr, wc.hInstance, nullptr);
    ::ShowWindow(m_hWnd, bForeground ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (bForeground)
        ::SetForegroundWindow(m_hWnd);
}

HostWindow::~HostWindow()
{
    ::DestroyWindow(m_hWnd);
}

void HostWindow::PointAt(CPoint pt) const
{
    ::ClientToScreen(m_hWnd, &pt);
    ::SetCursorPos(pt.x, pt.y);
}
