/*
 * Walks a live window and its visible descendants and gathers layout faults: controls outside
 * their parent or across each other, text too big for its room, characters the font lacks, Chinese
 * in an English window. CheckWindow builds a Checker over a local list of findings and runs the
 * caption, place and tree checks in that order. CheckTree recurses and hands each control to the
 * check for its class, and Report appends to the list. Sizes are measured through FontDc, while
 * CanDraw compares rendered pixels and keeps its answers for the life of the process.
 */
#include "LayoutCheck.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cwctype>
#include <map>
#include <vector>

namespace layout_check {
namespace {

// Room a control's own drawing takes from its text, in pixels, as the
// skin draws them: a push button's edge and border on each side, the
// 13-pixel check or radio glyph and its 3-pixel gap, a group caption's
// 8-pixel indent with its border and edges, a header item's margins.
constexpr int kPushButtonMargins = 6;
constexpr int kCheckGlyphRoom = 16;
constexpr int kGroupCaptionRoom = 15;
constexpr int kTabItemMargins = 6;
constexpr int kHeaderItemMargins = 12;
// A combo box's text keeps this far from the edges of its item.
constexpr int kComboItemMargins = 4;
// The program's owner-drawn combo box (the colour list) draws each item's
// text from a quarter of the item's width plus this, a swatch before it.
constexpr int kSwatchComboTextStart = 55;
// Overlaps this thin are borders meeting, not one control over another.
constexpr int kBorderSeam = 2;

// Common controls drawn as one piece: their children are their own parts.
const wchar_t* const kCompositeClasses[] = {L"ComboBox", L"ComboBoxEx32", L"SysListView32", L"SysHeader32",
                                            L"SysTreeView32", L"Edit", L"msctls_updown32", L"SysDateTimePick32",
                                            L"SysMonthCal32", L"ScrollBar", L"ListBox"};

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// GetWindowTextLengthW may give more than the real length, so the text is cut at its first NUL
// afterwards. The extra character is room for the terminator.
std::wstring TextOf(HWND window)
{
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(length + 1, L'\0');
    ::GetWindowTextW(window, text.data(), length + 1);
    text.resize(wcslen(text.c_str()));
    return text;
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
}

// Reads the window's own style bit. IsWindowVisible would also ask for visible ancestors, and the
// controls of a window not yet shown would then go unchecked.
bool Visible(HWND window)
{
    return (StyleOf(window) & WS_VISIBLE) != 0;
}

// Compares without regard to case, as window class names are. CheckTree does not go below a match;
// otherwise a combo box's edit field or a list view's header would be checked as a control of its
// own.
bool IsComposite(const std::wstring& cls)
{
    for (const wchar_t* name : kCompositeClasses)
        if (_wcsicmp(cls.c_str(), name) == 0)
            return true;
    return false;
}

// A control that answers WM_GETFONT with null draws in the system font, so that is the one to
// measure with. Callers do not own the handle and must not delete it.
HFONT FontOf(HWND window)
{
    auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

// A memory DC with a font selected, for measuring.
class FontDc {
public:
    explicit FontDc(HFONT font) : m_dc(::CreateCompatibleDC(nullptr)), m_old(::SelectObject(m_dc, font)) {}
    ~FontDc()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
    }
    // A copy would restore and delete the same DC a second time.
    FontDc(const FontDc&) = delete;
    FontDc& operator=(const FontDc&) = delete;

    // The text's size laid out in `width` (wrapping) or on one line.
    SIZE Extent(const std::wstring& text, UINT flags, int width = 0) const
    {
        // With DT_CALCRECT nothing is drawn; DrawTextW rewrites the rectangle instead. Wrapped
        // text keeps the given width as its limit unless a single word is longer: with 40 pixels
        // and a word of 55, cx comes back as 55. That is how callers notice a word that does not
        // fit.
        RECT rect{0, 0, width, 0};
        ::DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &rect, flags | DT_CALCRECT | DT_EXPANDTABS);
        return {rect.right - rect.left, rect.bottom - rect.top};
    }

private:
    // Must stay declared before m_old, whose initialiser selects the font into this DC: members
    // are initialised in the order of declaration.
    HDC m_dc;
    HGDIOBJ m_old;
};

// How a character comes out in a font, font links included.
std::vector<DWORD> Render(HFONT font, wchar_t character)
{
    constexpr int kSize = 64;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kSize;
    // A negative height stores the rows from the top down. At 32 bits a pixel the rows need no
    // padding, so the image is exactly 64 * 64 = 4096 DWORDs.
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT rect{0, 0, kSize, kSize};
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::ExtTextOutW(dc, 4, 4, ETO_OPAQUE, &rect, &character, 1, nullptr);
    ::GdiFlush();
    // GDI may batch its drawing, so the flush has to come before the section's memory is read
    // directly.
    const auto* pixels = static_cast<const DWORD*>(bits);
    // Copied out because the section's memory goes when the bitmap is deleted.
    std::vector<DWORD> image(pixels, pixels + kSize * kSize);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    return image;
}

// Whether the font (or a font it links to) has a glyph for the character:
// a missing one comes out as the same default glyph as a non-character.
bool CanDraw(HFONT font, wchar_t character)
{
    // An answer costs two renders, and the same letters come back in control after control, so
    // results are kept by font and character.
    static std::map<std::wstring, std::map<wchar_t, bool>> known;
    LOGFONTW logFont{};
    ::GetObjectW(font, sizeof(logFont), &logFont);
    // The key is made of the font's properties, not its handle: CheckCaption deletes its font
    // after use, and the system may give the same handle value to another font later.
    std::wstring key = std::wstring(logFont.lfFaceName) + L"/" + std::to_wstring(logFont.lfHeight) + L"/" +
                       std::to_wstring(logFont.lfWeight);
    auto& fontKnown = known[key];
    auto found = fontKnown.find(character);
    if (found != fontKnown.end())
        return found->second;
    const bool drawn = Render(font, character) != Render(font, 0xFFFF);
    fontKnown[character] = drawn;
    return drawn;
}

// Wider than ideographs alone: kana and CJK punctuation lie in the first range, full-width forms
// in the last. U+3002 and U+FF0C therefore count, while Hangul syllables from U+AC00 and
// characters stored as surrogate pairs do not.
bool IsChineseCharacter(wchar_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// " (needs N pixels, has M)"
std::wstring Sizes(int needed, int room)
{
    return L" (needs " + std::to_wstring(needed) + L" pixels, has " + std::to_wstring(room) + L")";
}

// " (at l,t-r,b in w x h)"
std::wstring Places(const RECT& place, const RECT& client)
{
    return L" (at " + std::to_wstring(place.left) + L"," + std::to_wstring(place.top) + L"-" +
           std::to_wstring(place.right) + L"," + std::to_wstring(place.bottom) + L" in " +
           std::to_wstring(client.right) + L" x " + std::to_wstring(client.bottom) + L")";
}

// Keeps references to the options and to the list of findings, so both must outlive it.
class Checker {
public:
    Checker(const Options& options, std::vector<Finding>& findings) : m_options(options), m_findings(findings) {}

    // Hidden children drop out together with everything below them. The name grows by a control id
    // at each level: control 12 inside child 7 of "Settings" is reported under the name
    // "Settings/7" with id 12.
    void CheckTree(HWND window, const std::wstring& name)
    {
        std::vector<HWND> children;
        for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (Visible(child))
                children.push_back(child);
        RECT client{};
        ::GetClientRect(window, &client);
        for (size_t i = 0; i < children.size(); ++i) {
            HWND child = children[i];
            if (!Contains(client, PlaceIn(child, window)))
                Report(name, child, TextOf(child), L"outside its parent's client area" + Places(PlaceIn(child, window), client));
            // A group box draws only its frame and caption; its inside is the
            // parent's background, which a parent that clips its children
            // never paints, so another window's pixels stay there.
            if ((StyleOf(window) & WS_CLIPCHILDREN) && IsGroupBox(child))
                Report(name, child, TextOf(child), L"group box in a window that clips its children");
            // Comparing with earlier siblings only judges each pair once: three children give
            // (0,1), (0,2) and (1,2). The finding goes to the later control and names the id of
            // the earlier one.
            for (size_t j = 0; j < i; ++j)
                CheckPair(name, children[j], child, window);
            CheckControl(name, child);
            const std::wstring cls = ClassOf(child);
            if (!IsComposite(cls) && ::GetWindow(child, GW_CHILD))
                CheckTree(child, name + L"/" + std::to_wstring(::GetDlgCtrlID(child)));
        }
    }

    // A child window fits its parent's client area.
    void CheckPlace(HWND window, const std::wstring& name)
    {
        // For a popup window GetParent gives the owner, which does not confine it, hence the test
        // for WS_CHILD as well.
        HWND parent = ::GetParent(window);
        if (!(StyleOf(window) & WS_CHILD) || !parent)
            return;
        RECT client{};
        ::GetClientRect(parent, &client);
        if (!Contains(client, PlaceIn(window, parent)))
            Report(name, window, TextOf(window), L"outside its parent's client area" + Places(PlaceIn(window, parent), client));
    }

    void CheckCaption(HWND window, const std::wstring& name)
    {
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so a window with a mere
        // border would pass a plain non-zero test.
        if ((StyleOf(window) & WS_CAPTION) != WS_CAPTION)
            return;
        // The title bar is drawn in the system's caption font, not in the one WM_GETFONT returns,
        // so that font is created for the check and deleted after it. Only the characters are
        // checked, not the title's width.
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        HFONT captionFont = ::CreateFontIndirectW(&metrics.lfCaptionFont);
        CheckText(name, window, TextOf(window), captionFont);
        ::DeleteObject(captionFont);
    }

private:
    // Maps both corners from the screen to the parent's client coordinates, where the client area
    // starts at 0,0. A control that sticks out to the left or above gets negative values.
    static RECT PlaceIn(HWND child, HWND parent)
    {
        RECT place{};
        ::GetWindowRect(child, &place);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    static bool IsGroupBox(HWND window)
    {
        return _wcsicmp(ClassOf(window).c_str(), L"Button") == 0 && (StyleOf(window) & BS_TYPEMASK) == BS_GROUPBOX;
    }

    // Group boxes, frames and tab strips hold other controls; a control may
    // lie wholly inside one, never across its edge.
    static bool IsContainer(HWND window)
    {
        const std::wstring cls = ClassOf(window);
        const DWORD style = StyleOf(window);
        if (_wcsicmp(cls.c_str(), L"Button") == 0)
            return IsGroupBox(window);
        if (_wcsicmp(cls.c_str(), L"Static") == 0) {
            // The filled rectangles and plain frames have consecutive values from SS_BLACKRECT to
            // SS_WHITEFRAME. The etched frame lies outside that run and is tested by itself;
            // etched lines hold nothing and are no containers.
            const DWORD type = style & SS_TYPEMASK;
            return (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_ETCHEDFRAME;
        }
        return _wcsicmp(cls.c_str(), WC_TABCONTROLW) == 0;
    }

    // Shared edges count as inside: in a client area of 100 x 20, a control at 0,0-100,20 fits and
    // one at 0,0-101,20 does not.
    static bool Contains(const RECT& outer, const RECT& inner)
    {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    }

    // Frames and rectangles drawn as marks; marks may lie across each other.
    static bool IsMark(HWND window)
    {
        return _wcsicmp(ClassOf(window).c_str(), L"Static") == 0 && IsContainer(window);
    }

    // The shared area must be thicker than the seam both ways. Controls spanning 0-100 and 98-180
    // across share 2 pixels and pass; from 97 they share 3 and are reported, provided they also
    // share more than 2 pixels down.
    void CheckPair(const std::wstring& name, HWND first, HWND second, HWND parent)
    {
        const RECT a = PlaceIn(first, parent);
        const RECT b = PlaceIn(second, parent);
        RECT common{};
        if (!::IntersectRect(&common, &a, &b))
            return;
        // Borders that meet by a pixel or two read as controls side by side.
        if (common.right - common.left <= kBorderSeam || common.bottom - common.top <= kBorderSeam)
            return;
        // Only a container may surround the other control. A button lying over a label is an
        // overlap, and so is a frame whose edge cuts through a text field.
        const bool firstHolds = IsContainer(first) && Contains(a, b);
        const bool secondHolds = IsContainer(second) && Contains(b, a);
        if (firstHolds || secondHolds || (IsMark(first) && IsMark(second)))
            return;
        Report(name, second, TextOf(second), L"overlaps control " + std::to_wstring(::GetDlgCtrlID(first)));
    }

    void CheckControl(const std::wstring& name, HWND control)
    {
        // A class without a branch below gets neither a character nor a size check. An edit field
        // is checked for its characters alone, as it can scroll text wider than itself.
        const std::wstring cls = ClassOf(control);
        const DWORD style = StyleOf(control);
        const HFONT font = FontOf(control);
        if (_wcsicmp(cls.c_str(), L"Static") == 0)
            CheckStatic(name, control, style, font);
        else if (_wcsicmp(cls.c_str(), L"Button") == 0)
            CheckButton(name, control, style, font);
        else if (_wcsicmp(cls.c_str(), WC_TABCONTROLW) == 0)
            CheckTabItems(name, control, font);
        else if (_wcsicmp(cls.c_str(), WC_LISTVIEWW) == 0)
            CheckListView(name, control);
        else if (_wcsicmp(cls.c_str(), WC_COMBOBOXW) == 0)
            CheckComboItems(name, control, style, font);
        else if (_wcsicmp(cls.c_str(), WC_TREEVIEWW) == 0)
            CheckTreeItems(name, control, font);
        else if (_wcsicmp(cls.c_str(), WC_EDITW) == 0)
            CheckText(name, control, TextOf(control), font);
    }

    void CheckStatic(const std::wstring& name, HWND control, DWORD style, HFONT font)
    {
        // Only kinds that lay out plain text go on; icons, bitmaps, frames and owner-drawn statics
        // return here.
        const DWORD type = style & SS_TYPEMASK;
        const bool wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
        if (!wraps && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
            return;
        const std::wstring text = TextOf(control);
        CheckText(name, control, text, font);
        if (text.empty())
            return;
        RECT client{};
        ::GetClientRect(control, &client);
        // Without SS_NOPREFIX an ampersand marks the next letter and takes no room, so the
        // measuring must treat it the same way, or "&Name" would come out too wide.
        UINT flags = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        // SS_CENTERIMAGE has the text measured as one line even for the kinds that otherwise wrap.
        flags |= wraps && !(style & SS_CENTERIMAGE) ? DT_WORDBREAK : DT_SINGLELINE;
        const SIZE size = FontDc(font).Extent(text, flags, client.right);
        // An ellipsis style shortens text that is too wide, so the width is no finding then; the
        // height still counts.
        if (size.cx > client.right && !(style & SS_ELLIPSISMASK))
            Report(name, control, text, L"text wider than its control" + Sizes(size.cx, client.right));
        if (size.cy > client.bottom)
            Report(name, control, text, L"text taller than its control" + Sizes(size.cy, client.bottom));
    }

    void CheckButton(const std::wstring& name, HWND control, DWORD style, HFONT font)
    {
        const DWORD type = style & BS_TYPEMASK;
        if (style & (BS_BITMAP | BS_ICON))
            return;
        if (type == BS_OWNERDRAW) {
            CheckOwnerDrawnButton(name, control, font);
            return;
        }
        const std::wstring text = TextOf(control);
        CheckText(name, control, text, font);
        if (text.empty())
            return;
        RECT client{};
        ::GetClientRect(control, &client);
        // A check box or radio button with BS_PUSHLIKE looks like a push button, so it loses the
        // border margins and not the room for a glyph.
        const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE) ||
                          type == BS_SPLITBUTTON || type == BS_DEFSPLITBUTTON;
        // Starts from the whole client area, from which each kind takes its part: a push button of
        // 75 x 23 leaves 69 x 17 for its text, a check box 100 wide leaves 84 across and its full
        // height.
        int room = client.right;
        int height = client.bottom;
        if (type == BS_GROUPBOX) {
            room -= kGroupCaptionRoom;
            // The caption sits on the frame's top line, so the box's height sets it no limit;
            // INT_MAX keeps the height comparison below from reporting.
            height = INT_MAX;
        } else if (push) {
            room -= kPushButtonMargins;
            height -= kPushButtonMargins;
        } else {
            room -= kCheckGlyphRoom;
        }
        const bool multiLine = (style & BS_MULTILINE) && type != BS_GROUPBOX;
        const SIZE size = FontDc(font).Extent(text, multiLine ? DT_WORDBREAK : DT_SINGLELINE, room);
        if (size.cx > room)
            Report(name, control, text, L"text wider than its control" + Sizes(size.cx, room));
        if (size.cy > height)
            Report(name, control, text, L"text taller than its control" + Sizes(size.cy, height));
    }

    // An owner-drawn button draws its caption itself, wrapped to its width
    // at most: each word must fit across, the lines down.
    void CheckOwnerDrawnButton(const std::wstring& name, HWND control, HFONT font)
    {
        const std::wstring text = TextOf(control);
        CheckText(name, control, text, font);
        if (text.empty())
            return;
        RECT client{};
        ::GetClientRect(control, &client);
        const FontDc dc(font);
        // The whole client area is the room here, without margins. The width is exceeded when a
        // single word is too long, the height when the wrapped lines run out of space.
        const SIZE size = dc.Extent(text, DT_WORDBREAK, client.right);
        if (size.cx > client.right)
            Report(name, control, text, L"text wider than its control" + Sizes(size.cx, client.right));
        if (size.cy > client.bottom)
            Report(name, control, text, L"text taller than its control" + Sizes(size.cy, client.bottom));
    }

    void CheckTabItems(const std::wstring& name, HWND tab, HFONT font)
    {
        const int count = TabCtrl_GetItemCount(tab);
        for (int i = 0; i < count; ++i) {
            // The label is read into this buffer, so at most 255 characters of it are looked at.
            wchar_t buffer[256] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = buffer;
            item.cchTextMax = 256;
            RECT rect{};
            if (!TabCtrl_GetItem(tab, i, &item) || !TabCtrl_GetItemRect(tab, i, &rect))
                continue;
            CheckText(name, tab, buffer, font);
            const SIZE size = FontDc(font).Extent(buffer, DT_SINGLELINE);
            // The limit is the single item, not the whole strip: text of 50 pixels needs an item
            // at least 56 wide. No margin is asked for down.
            if (size.cx + kTabItemMargins > rect.right - rect.left)
                Report(name, tab, buffer, L"tab item text wider than its item");
            if (size.cy > rect.bottom - rect.top)
                Report(name, tab, buffer, L"tab item text taller than its item");
        }
    }

    void CheckListView(const std::wstring& name, HWND list)
    {
        HWND header = ListView_GetHeader(list);
        const HFONT font = FontOf(list);
        // Without a header the count is 0, and the row loop below then reads column 0 alone, the
        // item's own label.
        const int columns = header ? Header_GetItemCount(header) : 0;
        for (int i = 0; i < columns; ++i) {
            wchar_t buffer[256] = {};
            HDITEMW item{};
            item.mask = HDI_TEXT | HDI_WIDTH;
            item.pszText = buffer;
            item.cchTextMax = 256;
            // A column of zero width is hidden, so its heading cannot be too wide for it.
            if (!Header_GetItem(header, i, &item) || item.cxy <= 0)
                continue;
            CheckText(name, list, buffer, FontOf(header));
            const SIZE size = FontDc(FontOf(header)).Extent(buffer, DT_SINGLELINE | DT_NOPREFIX);
            if (size.cx + kHeaderItemMargins > item.cxy)
                Report(name, list, buffer, L"list header text wider than its column");
        }
        const int rows = ListView_GetItemCount(list);
        // Cells are checked for their characters, not their width. The limit of 200 rows bounds
        // the time spent on a long list; later rows go unchecked.
        for (int row = 0; row < rows && row < 200; ++row)
            for (int column = 0; column < (columns ? columns : 1); ++column) {
                wchar_t buffer[256] = {};
                ListView_GetItemText(list, row, column, buffer, 256);
                CheckText(name, list, buffer, font);
            }
    }

    // The room an item of `width` pixels leaves its text.
    static int ComboTextRoom(DWORD style, int width)
    {
        // An item 200 pixels wide leaves 200 - (50 + 55) = 95 for text beside a swatch, and 200 -
        // 4 = 196 in a plain box.
        const bool swatches = (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) && (style & CBS_HASSTRINGS);
        return swatches ? width - (width / 4 + kSwatchComboTextStart) : width - kComboItemMargins;
    }

    // Every item's text; the chosen one must fit the closed box, the others
    // their list.
    void CheckComboItems(const std::wstring& name, HWND combo, DWORD style, HFONT font)
    {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        // If the call fails, the item rectangle stays zero and any text would seem too wide, so
        // the loop then checks characters only.
        const bool measured = ::GetComboBoxInfo(combo, &info) != FALSE;
        // CB_GETCURSEL gives -1 when nothing is chosen, which matches no index in the loop.
        const int chosen = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
        // The scroll bar's width comes off whether or not the list shows one: a list of 150 with a
        // bar of 17 counts as 133.
        const int listWidth = static_cast<int>(::SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0)) -
                              ::GetSystemMetrics(SM_CXVSCROLL);
        const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count && i < 200; ++i) {
            const auto length = static_cast<int>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0));
            // CB_ERR is negative and an empty item has length 0; neither has text to check.
            if (length <= 0)
                continue;
            std::wstring text(length + 1, L'\0');
            ::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
            text.resize(wcslen(text.c_str()));
            CheckText(name, combo, text, font);
            if (!measured)
                continue;
            const int width = FontDc(font).Extent(text, DT_SINGLELINE | DT_NOPREFIX).cx;
            const int boxRoom = ComboTextRoom(style, info.rcItem.right - info.rcItem.left);
            const int listRoom = ComboTextRoom(style, listWidth);
            // A chosen item that fits the box is still tested against the list, where it appears
            // too. One that does not fit is reported for the box alone.
            if (i == chosen && width > boxRoom)
                Report(name, combo, text, L"combo box text wider than its box" + Sizes(width, boxRoom));
            else if (width > listRoom)
                Report(name, combo, text, L"combo list item wider than its list" + Sizes(width, listRoom));
        }
    }

    void CheckTreeItems(const std::wstring& name, HWND tree, HFONT font)
    {
        // Walks the tree with a stack instead of recursion, pushing an item's children once the
        // item itself has been checked. The walk ends after 500 items even if more are pending.
        int seen = 0;
        std::vector<HTREEITEM> pending;
        for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item))
            pending.push_back(item);
        while (!pending.empty() && seen++ < 500) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            wchar_t buffer[256] = {};
            TVITEMW data{};
            data.mask = TVIF_TEXT;
            data.hItem = item;
            data.pszText = buffer;
            data.cchTextMax = 256;
            if (TreeView_GetItem(tree, &data))
                CheckText(name, tree, buffer, font);
            // The label as the tree lays it out (false for an item under a
            // closed parent), within the tree's client area.
            RECT label{};
            RECT client{};
            ::GetClientRect(tree, &client);
            // TRUE asks for the label's rectangle alone. The needed width counts from the left
            // edge of the client area, or from the label's own edge if that is further left: a
            // label from 20 to 150 needs 150, one from -10 to 150 needs 160.
            if (TreeView_GetItemRect(tree, item, &label, TRUE) && (label.right > client.right || label.left < 0))
                Report(name, tree, buffer,
                       L"tree item text wider than its tree" +
                           Sizes(label.right - std::min(label.left, 0L), client.right));
            for (HTREEITEM child = TreeView_GetChild(tree, item); child; child = TreeView_GetNextSibling(tree, child))
                pending.push_back(child);
        }
    }

    // Characters the font cannot draw, Chinese in an English window.
    void CheckText(const std::wstring& name, HWND control, const std::wstring& text, HFONT font)
    {
        if (text.empty())
            return;
        // An allowed text must match as a whole; a longer text that merely contains it is still
        // reported.
        if (m_options.englishUi && HasChinese(text) && !m_options.allowedChinese.count(text))
            Report(name, control, text, L"Chinese text in the English window");
        for (wchar_t c : text) {
            // Blanks and control characters have no visible glyph, and half a surrogate pair
            // cannot be drawn by itself, so the pixel comparison would say nothing useful about
            // them. U+3000 is the ideographic space.
            if (c < 0x21 || std::iswspace(c) || c == 0x3000 || (c >= 0xD800 && c <= 0xDFFF))
                continue;
            // Runs for each position in the text, so a character that occurs twice gives two
            // findings.
            if (!CanDraw(font, c)) {
                wchar_t code[16] = {};
                swprintf(code, 16, L"U+%04X", static_cast<unsigned>(c));
                Report(name, control, text, std::wstring(L"font cannot draw ") + code);
            }
        }
    }

    void Report(const std::wstring& name, HWND control, const std::wstring& text, const std::wstring& fault)
    {
        // The braces fill Finding by position, so its members must stay in this order: window,
        // controlId, text, fault.
        m_findings.push_back({name, ::GetDlgCtrlID(control), text, fault});
    }

    const Options& m_options;
    std::vector<Finding>& m_findings;
};

std::string Utf8(const std::wstring& text)
{
    // This first call only asks for the size. The explicit length keeps a terminator out of the
    // count; for empty text the size is 0 and the result stays empty.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string result(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(), size, nullptr,
                          nullptr);
    return result;
}

} // namespace

bool HasChinese(const std::wstring& text)
{
    for (wchar_t c : text)
        if (IsChineseCharacter(c))
            return true;
    return false;
}

std::string Describe(const Finding& finding)
{
    return Utf8(finding.window) + " control " + std::to_string(finding.controlId) + ": " + Utf8(finding.fault) +
           ": \"" + Utf8(finding.text) + "\"";
}

std::vector<Finding> CheckWindow(HWND window, const std::wstring& name, const Options& options)
{
    std::vector<Finding> findings;
    Checker checker(options, findings);
    // These two calls cover the window itself. CheckTree looks only at what lies below it, so the
    // window's own text gets no size check.
    checker.CheckCaption(window, name);
    checker.CheckPlace(window, name);
    checker.CheckTree(window, name);
    return findings;
}

} // namespace layout_check
