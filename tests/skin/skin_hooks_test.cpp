// The module list and the import-table hooks, with the real hooks installed
// in this process: colours, brushes, sizes and fonts asked by any module
// answer from the skin; later libraries are patched as they load; removing
// the hooks restores every slot.

#include <gtest/gtest.h>

#include <windows.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "skin_hook_support.h"
#include "toolkit/foundation/WinThemeWrapper.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerSchema.h"
#include "toolkit/skin/SkinModuleList.h"

namespace {

using skin_test::HookedSkinTest;

// The button face colour of NormalBlue, the value by which the tests below recognise an answer
// from the skin.
constexpr COLORREF kSkinFace = RGB(196, 213, 233);
// Part and state of a push button in the visual-styles schema.
constexpr int kPushButton = 1;
constexpr int kPushButtonNormal = 1;

// The import slot of a function in a module's table, or null.
FARPROC* ImportSlot(HMODULE hModule, const char* library, const char* function)
{
    // A module handle is the address its image is mapped at, and the offsets in the headers count
    // from there.
    auto base = reinterpret_cast<BYTE*>(hModule);
    auto nt = reinterpret_cast<PIMAGE_NT_HEADERS>(base + reinterpret_cast<PIMAGE_DOS_HEADER>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The descriptors end with one whose Name is zero. Several may name the same library, so the
    // search goes on when one lacks the function.
    for (auto desc = reinterpret_cast<PIMAGE_IMPORT_DESCRIPTOR>(base + dir.VirtualAddress); desc->Name; desc++) {
        // Library names are compared without regard to case, function names further down exactly.
        if (lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), library) != 0)
            continue;
        // Two parallel arrays: the first keeps the names, while the loader has overwritten the
        // second with addresses. Entry i of one belongs to entry i of the other.
        auto names = reinterpret_cast<PIMAGE_THUNK_DATA>(base + desc->OriginalFirstThunk);
        auto slots = reinterpret_cast<FARPROC*>(base + desc->FirstThunk);
        for (int i = 0; names[i].u1.AddressOfData; i++) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
                continue;
            auto byName = reinterpret_cast<PIMAGE_IMPORT_BY_NAME>(base + names[i].u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return &slots[i];
        }
    }
    return nullptr;
}

// The system's own address of a function. It goes through the skin's helper because GetProcAddress
// is itself answered by the hooks; a plain call could return a replacement and make the
// comparisons meaningless.
FARPROC SystemExport(const char* module, const char* function)
{
    return KTKSkinSystemGetProcAddress(::GetModuleHandleA(module), function);
}

std::wstring TestFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the final backslash, so a file name can be appended directly. Without any backslash
    // rfind gives npos, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

// Walks the module list once and then checks three known modules against what their own image
// headers say.
TEST(SkinModuleList, ListsTheProgramAndTheSystemModulesWithTheirRanges)
{
    CKTKSkinManagerModuleList modules(::GetCurrentProcessId());
    std::vector<HMODULE> listed;
    for (HMODULE h = modules.GetFirstModule(); h; h = modules.GetNextModule())
        listed.push_back(h);
    EXPECT_TRUE(CKTKSkinManagerModuleList::IsAvailable());

    // The null name makes GetModuleHandleA return the program. The cast gives all three elements
    // one type, which the list needs.
    for (const char* name : {static_cast<const char*>(nullptr), "USER32.DLL", "COMCTL32.DLL"}) {
        HMODULE h = ::GetModuleHandleA(name);
        ASSERT_NE(h, nullptr);
        EXPECT_NE(std::find(listed.begin(), listed.end(), h), listed.end()) << (name ? name : "program");
        MODULEINFO info{};
        ASSERT_TRUE(modules.GetModuleInformation(h, &info));
        EXPECT_EQ(info.lpBaseOfDll, h);
        auto nt = reinterpret_cast<PIMAGE_NT_HEADERS>(reinterpret_cast<BYTE*>(h)
                                                      + reinterpret_cast<PIMAGE_DOS_HEADER>(h)->e_lfanew);
        // The size in the image's header is a source independent of the list.
        EXPECT_EQ(info.SizeOfImage, nt->OptionalHeader.SizeOfImage);
    }

    // Filled with recognisable values, so that a failed lookup that still wrote to the buffer
    // would show.
    MODULEINFO untouched{reinterpret_cast<void*>(0x1234), 77, nullptr};
    EXPECT_FALSE(modules.GetModuleInformation(reinterpret_cast<HMODULE>(0x7A0000), &untouched));
    EXPECT_EQ(untouched.SizeOfImage, 77u);
    EXPECT_FALSE(modules.GetModuleInformation(nullptr, &untouched));
}

TEST(SkinModuleList, SystemProceduresAreThoseOfTheSystemImagesOrProcedureHandles)
{
    EXPECT_TRUE(KTKSkinIsSystemProc(reinterpret_cast<void*>(SystemExport("USER32.DLL", "DefWindowProcW"))));
    // Has FFFF in its high word, the form of a window procedure handle rather than of a code
    // address.
    EXPECT_TRUE(KTKSkinIsSystemProc(reinterpret_cast<void*>(static_cast<ULONG_PTR>(0xFFFF0012))));
    // A function of the test program itself, which is code but not in a system image.
    EXPECT_FALSE(KTKSkinIsSystemProc(reinterpret_cast<void*>(&ImportSlot)));
    // Just above the 32-bit range: neither a handle of the form above nor an address in a system
    // image.
    EXPECT_FALSE(KTKSkinIsSystemProc(reinterpret_cast<void*>(static_cast<ULONG_PTR>(0x100000000))));
}

class SkinHooks : public HookedSkinTest {};

TEST_F(SkinHooks, ColoursAndBrushesComeFromTheSkin)
{
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), kSkinFace);
    auto systemGetSysColor = KTKSkinFunctionCast<DWORD(WINAPI*)(int)>(SystemExport("USER32.DLL", "GetSysColor"));
    // Index 31 lies past the last named system colour, and the answer has to be the system's own.
    EXPECT_EQ(::GetSysColor(31), systemGetSysColor(31));
    CKTKSkinManagerMetrics* metrics = manager->GetMetrics();
    EXPECT_EQ(::GetSysColorBrush(COLOR_BTNFACE), metrics->m_brTheme[COLOR_BTNFACE]);
    // Index 0 is an exception: the brush returned is not the one the metrics hold.
    EXPECT_NE(::GetSysColorBrush(0), metrics->m_brTheme[0]);

    // Starts in a colour the skin does not use here, so an omitted fill would be noticed.
    Canvas canvas(8, 8, RGB(1, 2, 3));
    RECT rc = {0, 0, 8, 8};
    ::FillRect(canvas.Handle(), &rc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(canvas.At(4, 4), kSkinFace);

    // The metrics' own brushes are refused; a reload frees the old ones.
    HBRUSH face = metrics->m_brTheme[COLOR_BTNFACE];
    // DeleteObject is hooked. Code that deletes a brush it got from GetSysColorBrush must not take
    // it away from the skin, and the next line confirms that the handle still works.
    EXPECT_FALSE(::DeleteObject(face));
    EXPECT_EQ(::GetObjectType(face), static_cast<DWORD>(OBJ_BRUSH));
    ASSERT_TRUE(manager->LoadSkin(nullptr, L"NormalBlue.ini"));
    // GetObjectType returns 0 for a handle that no longer names an object.
    EXPECT_EQ(::GetObjectType(face), 0u);
}

TEST_F(SkinHooks, SizesFontsAndFramesComeFromTheSkin)
{
    EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION), 26);

    // The A and W versions are separate imports with structures of different size, so each needs
    // its own check.
    NONCLIENTMETRICSA ncmA{};
    ncmA.cbSize = sizeof(ncmA);
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncmA), &ncmA, 0));
    EXPECT_EQ(lstrcmpiA(ncmA.lfMenuFont.lfFaceName, "Tahoma"), 0) << ncmA.lfMenuFont.lfFaceName;
    NONCLIENTMETRICSW ncmW{};
    ncmW.cbSize = sizeof(ncmW);
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncmW), &ncmW, 0));
    EXPECT_EQ(lstrcmpiW(ncmW.lfMenuFont.lfFaceName, L"Tahoma"), 0);

    CRect borders;
    // Gives the thickness of each side, not a rectangle on the screen.
    manager->GetSchema()->CalcFrameBorders(&borders, WS_OVERLAPPEDWINDOW, 0);
    CRect rc(100, 100, 300, 200);
    ASSERT_TRUE(::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0));
    // Left and top move outwards by subtraction, right and bottom by addition: borders of 4 on the
    // left and 30 at the top would turn (100, 100) into (96, 70).
    EXPECT_EQ(rc, CRect(100 - borders.left, 100 - borders.top, 300 + borders.right, 200 + borders.bottom));
}

TEST_F(SkinHooks, VisualStyleCallsOfTheThemeWrapperDrawFromTheSkin)
{
    // The mixed case shows that the name is matched without regard to case. The result is the
    // skin's marker handle instead of the real module.
    EXPECT_EQ(::GetModuleHandleA("uXtHeMe.dll"), KTK_SKIN_UXTHEME_HANDLE);
    auto isThemeActive = reinterpret_cast<BOOL(WINAPI*)()>(
        reinterpret_cast<void*>(::GetProcAddress(KTK_SKIN_UXTHEME_HANDLE, "IsThemeActive")));
    ASSERT_NE(isThemeActive, nullptr);
    EXPECT_TRUE(isThemeActive());
    // An ordinal in place of a name gets null, not a function of the real library.
    EXPECT_EQ(::GetProcAddress(KTK_SKIN_UXTHEME_HANDLE, MAKEINTRESOURCEA(12)), nullptr);

    // A wrapper with its own table resolves the functions now.
    CKTKWinThemeWrapper wrapper(FALSE, new CKTKWinThemeFunctionTable(::LoadLibraryA("UXTHEME.DLL"), 0x60000));
    wrapper.OpenThemeData(nullptr, L"BUTTON");
    Canvas skinned(60, 24, RGB(1, 2, 3));
    RECT rc = {0, 0, 60, 24};
    EXPECT_EQ(wrapper.DrawThemeBackground(skinned.Handle(), kPushButton, kPushButtonNormal, &rc, nullptr), S_OK);
    // The reference picture: same size and same starting colour, drawn by the skin class without
    // the theme functions in between.
    Canvas direct(60, 24, RGB(1, 2, 3));
    CDC* dc = &direct.Dc();
    manager->GetSkinClass(L"BUTTON")->DrawThemeBackground(dc, kPushButton, kPushButtonNormal, &rc);
    // The centre and a point near each of two opposite corners, so both the fill and the edges are
    // compared.
    for (POINT p : {POINT{30, 12}, POINT{1, 1}, POINT{58, 22}})
        EXPECT_EQ(skinned.At(p.x, p.y), direct.At(p.x, p.y)) << p.x << "," << p.y;
    // Two untouched canvases would match as well; this shows that something was drawn.
    EXPECT_NE(skinned.At(30, 12), RGB(1, 2, 3));
}

TEST_F(SkinHooks, ThemeReplacementsTakeSystemColourIndexesAndFillEveryBuffer)
{
    auto getThemeSysColor = reinterpret_cast<COLORREF(WINAPI*)(HTHEME, int)>(
        reinterpret_cast<void*>(::GetProcAddress(KTK_SKIN_UXTHEME_HANDLE, "GetThemeSysColor")));
    ASSERT_NE(getThemeSysColor, nullptr);
    EXPECT_EQ(getThemeSysColor(nullptr, COLOR_BTNFACE), kSkinFace);
    // The index is accepted in two forms, plain or with 1601 added: 15 and 1616 both mean the
    // button face.
    EXPECT_EQ(getThemeSysColor(nullptr, 1601 + COLOR_BTNFACE), kSkinFace);
    // Unlike GetSysColor, which leaves index 31 to the system, this function answers with -1.
    EXPECT_EQ(getThemeSysColor(nullptr, 31), static_cast<COLORREF>(-1));

    auto getCurrentThemeName = reinterpret_cast<HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int)>(
        reinterpret_cast<void*>(::GetProcAddress(KTK_SKIN_UXTHEME_HANDLE, "GetCurrentThemeName")));
    ASSERT_NE(getCurrentThemeName, nullptr);
    // Each buffer starts with a letter, so one that the call did not write would be found out.
    wchar_t file[MAX_PATH] = L"x";
    wchar_t color[32] = L"x";
    wchar_t size[8] = L"x";
    EXPECT_EQ(getCurrentThemeName(file, MAX_PATH, color, 32, size, 8), S_OK);
    EXPECT_STREQ(color, L"normalcolor");
    EXPECT_STREQ(size, L"");
    // "normalcolor" takes 12 characters with its terminator and only 4 are offered. The call has
    // to fail and leave an empty string, not a shortened name or the old text.
    wchar_t tiny[4] = L"xyz";
    EXPECT_TRUE(FAILED(getCurrentThemeName(nullptr, 0, tiny, 4, nullptr, 0)));
    EXPECT_STREQ(tiny, L"");
}

// Follows one import through three modules: a system library loaded before the hooks, a library
// loaded after them, and a copy mapped only as data.
TEST_F(SkinHooks, OtherModulesAreCalledThroughTheirOwnPatchedSlots)
{
    FARPROC system = SystemExport("USER32.DLL", "GetSysColor");
    // The address of the slot rather than its content, so the same place can be read again after
    // the hooks are gone.
    FARPROC* comctlSlot = ImportSlot(::GetModuleHandleA("COMCTL32.DLL"), "USER32.DLL", "GetSysColor");
    ASSERT_NE(comctlSlot, nullptr);
    const CKTKSkinManagerApiFunction* entry = KTKGetSkinApiHook()->GetEntry(ktkHookGetSysColor);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*comctlSlot, entry->m_pfnReplacement);

    // A library loaded now is patched; one loaded as a data file is not.
    std::wstring dll = TestFolder() + L"skin_colors.dll";
    HMODULE library = ::LoadLibraryW(dll.c_str());
    ASSERT_NE(library, nullptr);
    auto getColor = reinterpret_cast<DWORD(WINAPI*)(int)>(
        reinterpret_cast<void*>(::GetProcAddress(library, "SkinTestGetSysColor")));
    ASSERT_NE(getColor, nullptr);
    // The call is made inside the library, so the skin's colour can only come through that
    // library's own import slot.
    EXPECT_EQ(getColor(COLOR_BTNFACE), kSkinFace);

    // A copy under another name, because the original is already loaded as a running library.
    std::wstring copy = TestFolder() + L"skin_colors_data.dll";
    ASSERT_TRUE(::CopyFileW(dll.c_str(), copy.c_str(), FALSE));
    HMODULE data = ::LoadLibraryExW(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(data, nullptr);
    HANDLE file = ::CreateFileW(copy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<BYTE> bytes(::GetFileSize(file, nullptr));
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    // A handle from LOAD_LIBRARY_AS_DATAFILE carries flags in its low bits; clearing the lowest
    // two gives the address of the mapping.
    auto view = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(data) & ~static_cast<ULONG_PTR>(3));
    // A data file is mapped as it lies on the disk, so a single patched slot would make the
    // contents differ.
    EXPECT_EQ(memcmp(view, bytes.data(), bytes.size()), 0);
    ::FreeLibrary(data);

    // Called early to look at the state after the removal. TearDown calls it again, so a second
    // removal must do nothing.
    skin_test::UnhookSkin();
    EXPECT_EQ(*comctlSlot, system);
    // The library was patched after the first installation, and its slot has to be restored as
    // well.
    EXPECT_EQ(*ImportSlot(library, "USER32.DLL", "GetSysColor"), system);
    EXPECT_EQ(getColor(COLOR_BTNFACE), KTKSkinFunctionCast<DWORD(WINAPI*)(int)>(system)(COLOR_BTNFACE));
    ::FreeLibrary(library);
    ::DeleteFileW(copy.c_str());
}

TEST_F(SkinHooks, RemovingTheHooksRestoresEverySlotOfTheProgram)
{
    HMODULE program = ::GetModuleHandleW(nullptr);
    // A sample from three libraries, covering colours, sizes, window procedures, object deletion
    // and library loading.
    const struct {
        const char* library;
        const char* function;
    } rows[] = {{"USER32.DLL", "GetSysColor"}, {"USER32.DLL", "DefWindowProcW"}, {"USER32.DLL", "CallWindowProcW"},
                {"USER32.DLL", "GetSystemMetrics"}, {"GDI32.DLL", "DeleteObject"}, {"KERNEL32.DLL", "LoadLibraryW"}};
    std::vector<FARPROC*> slots;
    for (const auto& row : rows) {
        FARPROC* slot = ImportSlot(program, row.library, row.function);
        ASSERT_NE(slot, nullptr) << row.function;
        // Without this check a slot that had never been patched would pass the comparison after
        // the removal.
        EXPECT_NE(*slot, SystemExport(row.library, row.function)) << row.function;
        slots.push_back(slot);
    }
    skin_test::UnhookSkin();
    for (size_t i = 0; i < slots.size(); i++)
        EXPECT_EQ(*slots[i], SystemExport(rows[i].library, rows[i].function)) << rows[i].function;
}

TEST_F(SkinHooks, AClassRegisteredWithTheDefaultProcedureWorksUnhooked)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = &::DefWindowProcA; // read from the patched import table
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = "SkinTestDefaultProcClass";
    // The class stores the address it was given and keeps it after the hooks are gone, so that
    // function has to go on working without them.
    ASSERT_NE(::RegisterClassA(&wc), 0);
    skin_test::UnhookSkin();

    HWND hWnd = ::CreateWindowExA(0, "SkinTestDefaultProcClass", "text", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(hWnd, nullptr);
    char text[16] = {};
    // The title is stored and handed back by default processing, so four characters returned mean
    // that the messages still reach the system's procedure.
    EXPECT_EQ(::GetWindowTextA(hWnd, text, 16), 4);
    EXPECT_STREQ(text, "text");
    ::DestroyWindow(hWnd);
    ::UnregisterClassA("SkinTestDefaultProcClass", wc.hInstance);
}

// A replacement on another thread may hold a row while the skin's thread
// removes the hooks: the row stays readable after the removal, whatever
// the heap is used for meanwhile, and the next installation takes it up.
TEST_F(SkinHooks, ARowHeldDuringTheRemovalStaysReadable)
{
    // The pointer to a row together with copies of its contents. The name is a string of its own,
    // since comparing the row with itself would prove nothing.
    struct Held {
        int index;
        const CKTKSkinManagerApiFunction* row;
        FARPROC system;
        std::string function;
    };
    std::vector<Held> held;
    // Functions that are not hooked at present have no row and are left out.
    for (int i = 0; i < ktkHookCount; i++)
        if (const CKTKSkinManagerApiFunction* row = KTKGetSkinApiHook()->GetEntry(i))
            held.push_back({i, row, row->m_pfnSystem, row->m_szFunction});
    // With no rows the loops below would pass without checking anything.
    ASSERT_FALSE(held.empty());

    skin_test::UnhookSkin();
    std::vector<std::unique_ptr<char[]>> churn;
    // Takes four blocks of a row's size for each hook and overwrites them. Had the rows been
    // freed, their memory would probably be handed out again here and the comparison below would
    // read 0xCD bytes.
    for (int i = 0; i < 4 * ktkHookCount; i++) {
        churn.emplace_back(new char[sizeof(CKTKSkinManagerApiFunction)]);
        std::memset(churn.back().get(), 0xCD, sizeof(CKTKSkinManagerApiFunction));
    }
    for (const Held& h : held) {
        EXPECT_EQ(h.system, h.row->m_pfnSystem) << h.function;
        EXPECT_EQ(h.function, h.row->m_szFunction);
    }

    ASSERT_TRUE(manager->LoadSkin(nullptr, L"NormalBlue.ini"));
    // Compares addresses, not contents: a pointer taken before the removal must denote the same
    // row after the new installation.
    for (const Held& h : held)
        EXPECT_EQ(h.row, KTKGetSkinApiHook()->GetEntry(h.index)) << h.function;
}

DWORD WINAPI CreateWindowOnThread(LPVOID result)
{
    // ScrollBar is a class of the system, so the thread needs neither a registration nor an
    // instance handle.
    HWND hWnd = ::CreateWindowExW(0, L"ScrollBar", L"", WS_POPUP, 0, 0, 100, 17, nullptr, nullptr, nullptr, nullptr);
    *static_cast<BOOL*>(result) = hWnd && KTKGetSkinManager()->FindSkinObject(hWnd) != nullptr;
    ::DestroyWindow(hWnd);
    return 0;
}

TEST_F(SkinHooks, AThreadStartedWhileSkinnedHasItsWindowsSkinned)
{
    BOOL skinned = FALSE;
    // Started after the hooks are in place, so the new thread has to be covered without any call
    // of its own.
    HANDLE thread = ::CreateThread(nullptr, 0, &CreateWindowOnThread, &skinned, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(::WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    ::CloseHandle(thread);
    // The thread writes to this local variable, so it is read only once the wait has shown that
    // the thread ended.
    EXPECT_TRUE(skinned);
}

// The compiler may keep an import's address for the length of a function:
// each call through the import table that must see a change of hooks is a
// function of its own.
__attribute__((noinline)) DWORD ImportedGetSysColor(int index)
{
    return ::GetSysColor(index);
}

__attribute__((noinline)) int ImportedGetSystemMetrics(int index)
{
    return ::GetSystemMetrics(index);
}

TEST_F(SkinHooks, ApplyOptionsAndAFailedReloadChangeTheHooks)
{
    // Both system functions are fetched directly and serve as the unhooked reference throughout
    // the test.
    auto systemGetSysColor = KTKSkinFunctionCast<DWORD(WINAPI*)(int)>(SystemExport("USER32.DLL", "GetSysColor"));
    auto systemMetrics = KTKSkinFunctionCast<int(WINAPI*)(int)>(SystemExport("USER32.DLL", "GetSystemMetrics"));
    manager->SetApplyOptions(SKIN_APPLY_METRICS | SKIN_APPLY_FRAME);
    // Without SKIN_APPLY_COLORS the function has no row at all, rather than one that passes calls
    // on.
    EXPECT_EQ(KTKGetSkinApiHook()->GetEntry(ktkHookGetSysColor), nullptr);
    EXPECT_EQ(ImportedGetSysColor(COLOR_BTNFACE), systemGetSysColor(COLOR_BTNFACE));
    // Sizes need colours as well.
    EXPECT_EQ(ImportedGetSystemMetrics(SM_CYCAPTION), systemMetrics(SM_CYCAPTION));
    // Restoring the options brings the hooks back at once; the skin is not loaded again.
    manager->SetApplyOptions(SKIN_APPLY_METRICS | SKIN_APPLY_FRAME | SKIN_APPLY_COLORS | SKIN_APPLY_MENUS);
    EXPECT_EQ(ImportedGetSysColor(COLOR_BTNFACE), kSkinFace);
    EXPECT_EQ(ImportedGetSystemMetrics(SM_CYCAPTION), 26);

    // A failed load does not keep the former skin: the hooks are removed and the colours come from
    // the system again.
    EXPECT_FALSE(manager->LoadSkin(nullptr, L"Missing.ini"));
    EXPECT_FALSE(KTKGetSkinApiHook()->IsInstalled());
    EXPECT_EQ(ImportedGetSysColor(COLOR_BTNFACE), systemGetSysColor(COLOR_BTNFACE));
}

} // namespace
