/*
 * Replaces entries of the visual-style function table with plain functions that give fixed
 * answers, so theme queries and drawing don't depend on the system's style. The constructor
 * chooses which entries to fill, the destructor clears them, and both finish with
 * KTKRefreshColors. Those functions have no object to work on, so the colour scheme and the call
 * record are shared statics; two live objects would overwrite each other's, and the first
 * destroyed clears the table for both.
 */
#include "tab_theme_fake.h"

#include <vssym32.h>

#include <cwchar>

#include "toolkit/foundation/ColorManager.h"
#include "toolkit/foundation/WinThemeWrapper.h"

namespace {

using Table = CKTKWinThemeFunctionTable;

const wchar_t* g_colorScheme = L"NormalColor";
// Only compared, never dereferenced; non-null so that opening counts as a success.
HTHEME const kTab = reinterpret_cast<HTHEME>(static_cast<ULONG_PTR>(1));
HTHEME const kToolbar = reinterpret_cast<HTHEME>(static_cast<ULONG_PTR>(2));

Table* SharedTable()
{
    return CKTKWinThemeWrapper(TRUE).GetFunctionTable();
}

BOOL WINAPI Yes()
{
    return TRUE;
}

BOOL WINAPI No()
{
    return FALSE;
}

HTHEME WINAPI OpenNothing(HWND, LPCWSTR)
{
    return nullptr;
}

HRESULT WINAPI ThemeName(LPWSTR file, int nFile, LPWSTR color, int nColor, LPWSTR size, int nSize)
{
    lstrcpynW(file, L"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles", nFile);
    lstrcpynW(color, g_colorScheme, nColor);
    lstrcpynW(size, L"NormalSize", nSize);
    return S_OK;
}

HTHEME WINAPI Open(HWND, LPCWSTR classes)
{
    if (std::wcscmp(classes, L"TAB") == 0)
        return kTab;
    if (std::wcscmp(classes, L"TOOLBAR") == 0)
        return kToolbar;
    return nullptr;
}

HRESULT WINAPI Close(HTHEME)
{
    return S_OK;
}

HRESULT WINAPI Color(HTHEME theme, int part, int state, int prop, COLORREF* color)
{
    if (theme != kTab)
        return E_FAIL;
    if (part == 9 && prop == TMT_FILLCOLORHINT) {
        *color = FakeTheme::kPaneHint;
        return S_OK;
    }
    if (part == 5 && prop == TMT_TEXTCOLOR && state >= 1 && state <= 3) {
        *color = FakeTheme::TextColor(state);
        return S_OK;
    }
    return E_FAIL;
}

HRESULT WINAPI Background(HTHEME theme, HDC hDC, int part, int state, const RECT* rect, const RECT*)
{
    // Every handle other than kTab is recorded as 2. The clip rectangle is ignored: part 5, state
    // 2 fills the whole rectangle with RGB(50, 40, 99).
    FakeTheme::Calls().push_back({theme == kTab ? 1 : 2, part, state, CRect(*rect)});
    HBRUSH brush = ::CreateSolidBrush(FakeTheme::PartColor(part, state));
    ::FillRect(hDC, rect, brush);
    ::DeleteObject(brush);
    return S_OK;
}

const Table::Function kFilled[] = {
    Table::fnIsThemeActive, Table::fnGetCurrentThemeName, Table::fnOpenThemeData, Table::fnCloseThemeData,
    Table::fnIsAppThemed,   Table::fnGetThemeColor,       Table::fnDrawThemeBackground,
};

} // namespace

std::vector<ThemeCall>& FakeTheme::Calls()
{
    static std::vector<ThemeCall> calls;
    return calls;
}

FakeTheme::FakeTheme(const wchar_t* colorScheme, bool bThemeData)
{
    // Keeps the pointer, not a copy, so the string must outlive the object.
    g_colorScheme = colorScheme;
    // The destructor leaves the record alone, so it stays readable until the next object is made.
    Calls().clear();
    Table* table = SharedTable();
    if (!colorScheme) {
        table->SetFunction(Table::fnIsThemeActive, reinterpret_cast<void*>(&No));
        table->SetFunction(Table::fnIsAppThemed, reinterpret_cast<void*>(&No));
        table->SetFunction(Table::fnOpenThemeData, reinterpret_cast<void*>(&OpenNothing));
        KTKRefreshColors();
        return;
    }
    table->SetFunction(Table::fnIsThemeActive, reinterpret_cast<void*>(&Yes));
    table->SetFunction(Table::fnGetCurrentThemeName, reinterpret_cast<void*>(&ThemeName));
    // Without theme data the open, colour and draw entries stay as they were.
    if (bThemeData) {
        table->SetFunction(Table::fnOpenThemeData, reinterpret_cast<void*>(&Open));
        table->SetFunction(Table::fnCloseThemeData, reinterpret_cast<void*>(&Close));
        table->SetFunction(Table::fnIsAppThemed, reinterpret_cast<void*>(&Yes));
        table->SetFunction(Table::fnGetThemeColor, reinterpret_cast<void*>(&Color));
        table->SetFunction(Table::fnDrawThemeBackground, reinterpret_cast<void*>(&Background));
    }
    KTKRefreshColors();
}

FakeTheme::~FakeTheme()
{
    Table* table = SharedTable();
    // Clears all seven entries whichever branch filled them; earlier values are not restored.
    for (Table::Function fn : kFilled)
        table->SetFunction(fn, nullptr);
    KTKRefreshColors();
}
