/*
 * Puts the process into a skinned state for one test and takes it out again. SetUp switches
 * automatic skinning on and loads the skin, after which new windows get skin objects that ObjectOf
 * finds; TearDown removes the hooks before it detaches those objects. A global environment turns
 * skinning and theming off before the first test runs. The helper classes undo in their
 * destructors what their constructors did.
 */
#include "skin_hook_support.h"

#include "skin_draw_support.h"
#include "toolkit/skin/SkinApiHook.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinObject.h"

#include <algorithm>
#include <cstring>

namespace skin_test {

namespace {

LRESULT CALLBACK PlainWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

const wchar_t kPlainClass[] = L"SkinTestPlainWindow";

// Runs for every PlainWindow. From the second call on the registration fails because the name is
// taken, and the first one stays in use.
void RegisterPlainClass()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PlainWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kPlainClass;
    ::RegisterClassW(&wc);
}

// Theming of this process is pinned off, whatever the prefix says, so that
// the common controls draw the same way on every machine. New windows get
// skin objects only inside the tests that ask for them.
class SkinTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (HMODULE hUxTheme = ::LoadLibraryW(L"uxtheme.dll")) {
            using SetThemeAppPropertiesFn = void(WINAPI*)(DWORD);
            auto pfn = reinterpret_cast<SetThemeAppPropertiesFn>(
                reinterpret_cast<void*>(::GetProcAddress(hUxTheme, "SetThemeAppProperties")));
            // The argument 0 clears every theming flag.
            if (pfn)
                pfn(0);
        }
        KTKGetSkinManager()->SetAutoApplyWindows(FALSE);
    }
};

// Registered during static initialisation, before main runs the tests; gtest owns and deletes the
// object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new SkinTestEnvironment);

} // namespace

void UnhookSkin()
{
    KTKGetSkinApiHook()->RemoveHooks();
    KTKGetSkinManager()->SetAutoApplyWindows(FALSE);
}

void HookedSkinTest::SetUp()
{
    manager = KTKGetSkinManager();
    // Set before LoadSkin, so that the hooks it brings in already work with these options.
    manager->SetAutoApplyWindows(TRUE);
    manager->GetResourceFile()->SetModuleHandle(::GetModuleHandleW(nullptr));
    manager->SetApplyOptions(SKIN_APPLY_METRICS | SKIN_APPLY_FRAME | SKIN_APPLY_COLORS | SKIN_APPLY_MENUS);
    ASSERT_TRUE(manager->LoadSkin(nullptr, L"NormalBlue.ini"));
    ASSERT_TRUE(KTKGetSkinApiHook()->IsInstalled());
}

void HookedSkinTest::TearDown()
{
    // Hooks go first, so no new window can be skinned while the existing ones are detached.
    UnhookSkin();
    KTKGetSkinManager()->DetachAll(TRUE);
}

CKTKSkinObject* HookedSkinTest::ObjectOf(HWND hWnd)
{
    return KTKGetSkinManager()->FindSkinObject(hWnd);
}

LeftButtonHeld::LeftButtonHeld()
{
    ::GetKeyboardState(m_saved);
    BYTE keys[256];
    memcpy(keys, m_saved, sizeof(keys));
    // The high bit marks a key as down; the other 255 entries keep their state.
    keys[VK_LBUTTON] = 0x80;
    ::SetKeyboardState(keys);
}

LeftButtonHeld::~LeftButtonHeld()
{
    ::SetKeyboardState(m_saved);
}

namespace {

OwnProcedureSpy* g_spy = nullptr;

} // namespace

OwnProcedureSpy::OwnProcedureSpy(CKTKSkinObject* object)
    : m_object(object)
    , m_ownProc(object->m_pfnSavedProc)
{
    // Set before the procedure is swapped, since Proc reads it on its first message.
    g_spy = this;
    object->m_pfnSavedProc = &Proc;
}

OwnProcedureSpy::~OwnProcedureSpy()
{
    // The reverse order: Proc must be out of use before g_spy becomes null.
    m_object->m_pfnSavedProc = m_ownProc;
    g_spy = nullptr;
}

bool OwnProcedureSpy::Saw(UINT message) const
{
    return std::find(m_messages.begin(), m_messages.end(), message) != m_messages.end();
}

LRESULT CALLBACK OwnProcedureSpy::Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Noted before forwarding, so messages sent from inside the call come later in the list.
    g_spy->m_messages.push_back(message);
    return ::CallWindowProcW(g_spy->m_ownProc, hWnd, message, wParam, lParam);
}

PlainWindow::PlainWindow(DWORD style, DWORD exStyle, int width, int height, LPCWSTR text)
{
    RegisterPlainClass();
    m_hWnd = ::CreateWindowExW(exStyle, kPlainClass, text, style, 40, 40, width, height, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
}

PlainWindow::~PlainWindow()
{
    // A test may already have destroyed the window itself.
    if (::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

} // namespace skin_test
