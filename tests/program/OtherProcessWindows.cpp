/*
 * Reads and operates windows that belong to another process. Plain texts come from the system
 * directly, while tab and tree items need a record and a text buffer inside the other process:
 * these are allocated there, filled, named in a control message and read back. Messages are sent
 * with a time limit, so a program that hangs yields empty or false results instead of blocking the
 * caller. The record layouts are this program's own, so they must match those of the process being
 * read.
 */
#include "OtherProcessWindows.h"

#include <commctrl.h>

#include <algorithm>

namespace program_test {

namespace {

constexpr UINT kAnswerWaitMs = 5000;
constexpr int kTextRoom = 512;
// The static that holds a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

// Returns 0 when no answer comes within the limit, which looks the same as a real answer of 0.
// Callers that must tell the two apart pass answered. A receiver the system considers hung ends
// the wait early.
LRESULT SendWithin(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* answered = nullptr)
{
    DWORD_PTR result = 0;
    const bool ok = ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerWaitMs, &result) != 0;
    if (answered)
        *answered = ok;
    return ok ? static_cast<LRESULT>(result) : 0;
}

// Memory in the other process for one control message: a record followed
// by room for a text.
class RemoteBlock {
public:
    // The process handle is borrowed: it must allow memory operations, reading and writing, and
    // stay open until the destructor has run. A failed allocation leaves the address null, so
    // Valid has to be asked before any other use.
    RemoteBlock(HANDLE process, std::size_t size)
        : m_process(process),
          m_address(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
    {
    }
    ~RemoteBlock()
    {
        // MEM_RELEASE requires a size of 0 and frees the whole allocation.
        if (m_address)
            ::VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    bool Valid() const { return m_address != nullptr; }
    // The address is meaningful in the other process only. Here it may be passed on in messages
    // and records but never dereferenced.
    char* At(std::size_t offset) const { return static_cast<char*>(m_address) + offset; }
    bool Write(std::size_t offset, const void* data, std::size_t size) const
    {
        return ::WriteProcessMemory(m_process, At(offset), data, size, nullptr) != 0;
    }
    bool Read(std::size_t offset, void* data, std::size_t size) const
    {
        return ::ReadProcessMemory(m_process, At(offset), data, size, nullptr) != 0;
    }
    // Copies the full 512 characters, 1024 bytes, so the block must reach that far beyond the
    // offset. The text is then cut at its first null character; a failed read gives an empty text.
    std::wstring ReadText(std::size_t offset) const
    {
        std::wstring text(kTextRoom, L'\0');
        if (!Read(offset, text.data(), kTextRoom * sizeof(wchar_t)))
            return {};
        text.resize(std::find(text.begin(), text.end(), L'\0') - text.begin());
        return text;
    }

private:
    HANDLE m_process;
    void* m_address;
};

BOOL CALLBACK CollectChild(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// Adds an item, then its children through recursion, then moves to the next sibling, which gives
// the depth-first order. The levels can share one block because an item's text is copied out
// before its children are visited.
void AddTreeLevel(HWND tree, const RemoteBlock& block, HTREEITEM first, int depth, std::vector<std::wstring>& texts)
{
    // A bound far above any real tree keeps a broken one from looping.
    for (HTREEITEM item = first; item && texts.size() < 10000;
         item = reinterpret_cast<HTREEITEM>(SendWithin(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        TVITEMW record{};
        record.mask = TVIF_TEXT | TVIF_HANDLE;
        record.hItem = item;
        // The control follows this pointer in its own process, so it must be the remote address,
        // just behind the record.
        record.pszText = reinterpret_cast<LPWSTR>(block.At(sizeof(TVITEMW)));
        record.cchTextMax = kTextRoom;
        const wchar_t none = L'\0';
        // Empties the remote text first, so that an item that cannot be read gives an empty text
        // and not that of the item before it.
        block.Write(sizeof(TVITEMW), &none, sizeof none);
        block.Write(0, &record, sizeof record);
        SendWithin(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(block.At(0)));
        // Two blanks for each level: an item at depth 2 is indented by four.
        texts.push_back(std::wstring(2 * depth, L' ') + block.ReadText(sizeof(TVITEMW)));
        const auto child = reinterpret_cast<HTREEITEM>(
            SendWithin(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        AddTreeLevel(tree, block, child, depth + 1, texts);
    }
}

} // namespace

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

std::wstring TextOf(HWND window)
{
    // The text the window keeps, read without a message: a program busy
    // with a long exchange still shows its texts.
    std::wstring text(kTextRoom, L'\0');
    const int length = ::InternalGetWindowText(window, text.data(), kTextRoom);
    // The count excludes the terminator, so cutting to it drops the unused rest of the buffer. At
    // most 511 characters are returned; longer texts are cut.
    text.resize(static_cast<std::size_t>(std::clamp(length, 0, kTextRoom - 1)));
    return text;
}

std::wstring AnsweredText(HWND window)
{
    // The system carries the text across the processes.
    std::wstring text(kTextRoom, L'\0');
    // Without an answer the length is 0 and the result is an empty text.
    const auto length = SendWithin(window, WM_GETTEXT, kTextRoom, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(length, 0, kTextRoom - 1)));
    return text;
}

std::wstring WithoutMnemonic(std::wstring text)
{
    // Removes each ampersand, so "&File" becomes "File"; a doubled one, which would display as a
    // single ampersand, vanishes as well.
    text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
    return text;
}

std::vector<HWND> Descendants(HWND parent)
{
    std::vector<HWND> windows;
    ::EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&windows));
    // The enumeration has finished when the call returns, so passing the address of a local vector
    // works. A null parent would list the top-level windows instead.
    return windows;
}

HWND FindDescendant(HWND parent, const std::function<bool(HWND)>& match)
{
    // The list is complete before the first match call, so windows created meanwhile are not seen.
    // The first match in enumeration order wins.
    for (HWND window : Descendants(parent))
        if (match(window))
            return window;
    return nullptr;
}

std::vector<std::wstring> TabTexts(HANDLE process, HWND tab)
{
    std::vector<std::wstring> texts;
    RemoteBlock block(process, sizeof(TCITEMW) + kTextRoom * sizeof(wchar_t));
    if (!block.Valid())
        return texts;
    // No answer counts as no tabs, so an empty result can also mean that the control did not
    // respond.
    const int count = static_cast<int>(SendWithin(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<LPWSTR>(block.At(sizeof(TCITEMW)));
        item.cchTextMax = kTextRoom;
        const wchar_t none = L'\0';
        // Clears the text left by the previous tab, in case the control does not fill in this one.
        block.Write(sizeof(TCITEMW), &none, sizeof none);
        block.Write(0, &item, sizeof item);
        SendWithin(tab, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(block.At(0)));
        texts.push_back(block.ReadText(sizeof(TCITEMW)));
    }
    return texts;
}

std::vector<std::wstring> TreeTexts(HANDLE process, HWND tree)
{
    std::vector<std::wstring> texts;
    RemoteBlock block(process, sizeof(TVITEMW) + kTextRoom * sizeof(wchar_t));
    if (!block.Valid())
        return texts;
    const auto root = reinterpret_cast<HTREEITEM>(SendWithin(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    AddTreeLevel(tree, block, root, 0, texts);
    return texts;
}

bool TabItemRect(HANDLE process, HWND tab, int index, RECT* rect)
{
    RemoteBlock block(process, sizeof(RECT));
    // The steps depend on each other and stop at the first failure, so the rectangle is read only
    // after the control has confirmed filling it.
    return block.Valid() && SendWithin(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(block.At(0))) &&
           block.Read(0, rect, sizeof *rect);
}

bool TreeRootItemRect(HANDLE process, HWND tree, int index, RECT* rect)
{
    auto item = reinterpret_cast<HTREEITEM>(SendWithin(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    // Root items are reached only by walking from sibling to sibling: index 0 takes no step, and
    // an index past the end leaves item null, which makes the result false.
    for (int i = 0; item && i < index; ++i)
        item = reinterpret_cast<HTREEITEM>(SendWithin(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    // The message takes the item in the rectangle it fills.
    RemoteBlock block(process, sizeof(RECT));
    // The handle goes into the first bytes of the rectangle, where a 64-bit handle takes 8 of its
    // 16 bytes. TRUE asks for the text's rectangle instead of the whole line's.
    return item && block.Valid() && block.Write(0, &item, sizeof item) &&
           SendWithin(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(block.At(0))) &&
           block.Read(0, rect, sizeof *rect);
}

bool ClickTab(HANDLE process, HWND tab, int index)
{
    RECT rect{};
    if (!TabItemRect(process, tab, index, &rect))
        return false;
    // Mouse messages carry client coordinates, which is what the tab rectangle uses. A tab from 60
    // to 120 is clicked at x = 90.
    const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // Posting only queues the click. True means both messages were queued, not that the tab has
    // changed yet, so a caller has to wait for the effect.
    return ::PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, point) && ::PostMessageW(tab, WM_LBUTTONUP, 0, point);
}

bool ClickButton(HWND button)
{
    bool answered = false;
    // BM_CLICK returns only after the button's owner has handled the click. If that opens a modal
    // box, the answer is missing until the box closes, so false can follow a click that did take
    // effect.
    SendWithin(button, BM_CLICK, 0, 0, &answered);
    return answered;
}

bool IsMessageBox(HWND window)
{
    // Dialogs in general share the class #32770, so the control with the message text's id is what
    // tells a message box apart.
    return ClassOf(window) == L"#32770" && ::GetDlgItem(window, kMessageBoxTextId) != nullptr;
}

std::wstring MessageBoxText(HWND box)
{
    // TextOf sends no message, so the box's thread need not respond; the text is limited to 511
    // characters.
    return TextOf(::GetDlgItem(box, kMessageBoxTextId));
}

HWND MessageBoxButton(HWND box, int id)
{
    return ::GetDlgItem(box, id);
}

} // namespace program_test
