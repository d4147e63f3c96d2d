#include "demo_ribbon.h"

#include "demo_ribbon_backstage.h"
#include "demo_ribbon_system_menu.h"

#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/CommandBarMessages.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/foundation/AlphaBitmaps.h"
#include "toolkit/foundation/ImageManager.h"
#include "toolkit/foundation/PropExchangeIniFile.h"
#include "toolkit/ribbon/RibbonBackstageView.h"
#include "toolkit/ribbon/RibbonSystemButton.h"
#include "toolkit/ribbon/RibbonSystemPopupBar.h"
#include "toolkit/ribbon/RibbonBar.h"
#include "toolkit/ribbon/RibbonControlTab.h"
#include "toolkit/ribbon/RibbonControls.h"
#include "toolkit/ribbon/RibbonGroup.h"
#include "toolkit/ribbon/RibbonGroupButtons.h"
#include "toolkit/ribbon/RibbonGroups.h"
#include "toolkit/ribbon/RibbonTab.h"
#include "toolkit/ribbon/RibbonTheme.h"
#include "toolkit/ribbon/RibbonTypes.h"
#include "toolkit/themes/ThemeFactory.h"

[[gnu::used]] static const int* const s_pRibbonThemeFactory = &KTKThemeFactoryRegistration;
[[gnu::used]] static const int* const s_pRibbonTheme = &KTKRibbonThemeRegistration;

namespace {

// The command-bar looks behind the two ribbon looks: the ribbon look (an
// image-set look) draws the ribbon from the image set, any other in
// system colours.
constexpr int kImageLook = 6;
constexpr int kSystemLook = 2;
constexpr wchar_t kStoreFile[] = L"tabs_demo_ribbon.ini";
constexpr wchar_t kStoreSection[] = L"Ribbon";
// The system menu's Backstage View entry opens the view once the menu has
// closed; the button goes back to its menu once the view has closed.
constexpr UINT kOpenBackstage = WM_APP + 1;
constexpr UINT kBackstageClosed = WM_APP + 2;
constexpr int kExitId = 57665;

struct DemoGroup {
    const wchar_t* pszCaption;
    BOOL bOptionButton;
    std::initializer_list<const wchar_t*> buttons;
};

struct DemoTab {
    const wchar_t* pszCaption;
    // A contextual tab names its context and colour.
    const wchar_t* pszContext;
    int nContextColor;
    std::initializer_list<DemoGroup> groups;
};

const DemoTab kTabs[] = {
    {L"Home", nullptr, ktkRibbonTabContextColorNone,
     {{L"Clipboard", TRUE, {L"Paste", L"Cut", L"Copy"}},
      {L"Font", TRUE, {L"Bold", L"Italic", L"Underline", L"Grow", L"Shrink"}},
      {L"Paragraph", FALSE, {L"Left", L"Centre", L"Right", L"Bullets"}},
      {L"Styles", TRUE, {L"Normal", L"No spacing", L"Heading 1", L"Heading 2", L"Title", L"Subtitle"}},
      {L"Editing", FALSE, {L"Find", L"Replace", L"Select"}}}},
    {L"Insert", nullptr, ktkRibbonTabContextColorNone,
     {{L"Pages", FALSE, {L"Cover", L"Blank", L"Break"}},
      {L"Tables", FALSE, {L"Table"}},
      {L"Illustrations", FALSE, {L"Picture", L"Shapes", L"Chart"}}}},
    {L"View", nullptr, ktkRibbonTabContextColorNone,
     {{L"Views", FALSE, {L"Print", L"Web", L"Outline"}}, {L"Zoom", TRUE, {L"Zoom", L"100%", L"Page width"}}}},
    {L"Design", L"Table tools", ktkRibbonTabContextColorOrange,
     {{L"Styles", FALSE, {L"Header row", L"Banded rows"}}, {L"Borders", FALSE, {L"Shading", L"Borders"}}}},
};

struct QuickCommand {
    const wchar_t* pszCaption;
    int nId;
};

// The standard file and edit command ids.
const QuickCommand kQuickAccess[] = {{L"Save", 57603}, {L"Undo", 57643}, {L"Redo", 57644}};
// What the quick-access drop-down offers: those and two more.
const QuickCommand kOffered[] = {{L"New", 57600}, {L"Open", 57601}, {L"Save", 57603},
                                 {L"Undo", 57643}, {L"Redo", 57644}, {L"Print", 57607}};

// A copy of a button of that caption and id.
template <class List>
void AddButton(List* pList, const wchar_t* pszCaption, int nId)
{
    CKTKControlButton button;
    button.SetCaption(pszCaption);
    button.SetID(nId);
    pList->AddCopy(&button);
}

// A square of the size in a colour of the id, framed dark: enough to tell
// large, small and icon-only buttons apart as the ribbon narrows.
void SetDemoIcon(CKTKImageManager* pImages, int nId, int nSize)
{
    void* pBits = nullptr;
    HBITMAP hBitmap = KTKCreateDIBSection32(nullptr, nSize, nSize, &pBits);
    if (!hBitmap)
        return;
    const DWORD dwFace = 0xFF000000 | static_cast<DWORD>((nId * 97) % 160 + 60) << 16 |
                         static_cast<DWORD>((nId * 57) % 160 + 60) << 8 | static_cast<DWORD>((nId * 31) % 160 + 60);
    auto* pPixels = static_cast<DWORD*>(pBits);
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
            pPixels[y * nSize + x] = x == 0 || y == 0 || x == nSize - 1 || y == nSize - 1 ? 0xFF303030 : dwFace;
    CKTKImageManagerIconImage image;
    image.SetBitmap(hBitmap);
    pImages->SetIcon(image, static_cast<UINT>(nId));
}

// Tab t (from 1), group g, button n: group id 100 t + g, button id
// 1000 t + 10 g + n. Every button has a small icon, the first of each
// group a large one too; every group has a large icon, which its button
// shows while the group is collapsed (the button's action is the group's
// id).
void FillRibbon(CKTKRibbonBar* pRibbon)
{
    CKTKImageManager* pImages = pRibbon->GetImageManager();
    auto* pSystemButton = new CKTKRibbonControlSystemButton;
    pSystemButton->SetCaption(L"File");
    pRibbon->SetSystemButton(pSystemButton);
    int t = 0;
    for (const DemoTab& tab : kTabs) {
        ++t;
        CKTKRibbonTab* pTab = pRibbon->AddTab(tab.pszCaption, t);
        if (tab.pszContext) {
            pTab->SetContextCaption(tab.pszContext);
            pTab->SetContextColor(tab.nContextColor);
        }
        int g = 0;
        for (const DemoGroup& group : tab.groups) {
            ++g;
            CKTKRibbonGroup* pGroup = pTab->AddGroup(group.pszCaption, 100 * t + g);
            pGroup->ShowOptionButton(group.bOptionButton);
            SetDemoIcon(pImages, 100 * t + g, 32);
            int n = 0;
            for (const wchar_t* pszButton : group.buttons) {
                const int nId = 1000 * t + 10 * g + ++n;
                AddButton(pGroup, pszButton, nId);
                SetDemoIcon(pImages, nId, 16);
                if (n == 1)
                    SetDemoIcon(pImages, nId, 32);
            }
        }
    }
    // The quick-access commands show their icons alone, as on any ribbon.
    for (const QuickCommand& command : kOffered)
        SetDemoIcon(pImages, command.nId, 16);
    for (const QuickCommand& command : kQuickAccess)
        AddButton(pRibbon->GetQuickAccessControls(), command.pszCaption, command.nId);
    auto* pOffered = new CKTKOriginalControls;
    for (const QuickCommand& command : kOffered)
        AddButton(pOffered, command.pszCaption, command.nId);
    pRibbon->GetQuickAccessControls()->SetOriginalControls(pOffered);
    pRibbon->GetControlTab()->SetCurSel(0);
}

// A collapsed group's button has the group's name as its tip (with actions
// it would share the option button's) and the group's icon. Without
// actions it has no id: the icon id names its tip and icon.
void SetCollapsedGroupTips(CKTKRibbonBar* pRibbon)
{
    for (int t = 0; t < pRibbon->GetTabCount(); ++t) {
        CKTKRibbonGroups* pGroups = pRibbon->GetTab(t)->GetGroups();
        for (int g = 0; g < pGroups->GetCount(); ++g) {
            CKTKRibbonGroup* pGroup = pGroups->GetAt(g);
            CKTKControl* pButton = pGroup->GetControlGroupPopup();
            pButton->SetTooltip(pGroup->GetCaption());
            pButton->SetIconId(pGroup->GetID());
        }
    }
}

CString StorePath()
{
    wchar_t szPath[MAX_PATH];
    const DWORD nLength = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    CString strPath(szPath, static_cast<int>(nLength));
    return strPath.Left(strPath.ReverseFind(L'\\') + 1) + kStoreFile;
}

class DemoRibbonFrame : public CFrameWnd {
public:
    ~DemoRibbonFrame() override
    {
        if (m_hWnd)
            DestroyWindow();
        if (m_pCommandBars)
            m_pCommandBars->InternalRelease();
        if (m_backstage.pView)
            m_backstage.pView->InternalRelease();
    }

    BOOL CreateFrame(int nLook, int nWidth, BOOL bActions)
    {
        if (!Create(nullptr, L"Ribbon demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 860, 560)))
            return FALSE;
        m_pCommandBars = new CKTKCommandBarsCollection;
        m_pCommandBars->SetPaintManager(KTKCreateTheme(nLook));
        m_pCommandBars->SetSite(this);
        m_pCommandBars->CreateDockBars();
        m_pCommandBars->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
        // A group's collapsed button takes its icon through the group's
        // action.
        m_pCommandBars->EnableActions(bActions);
        m_pRibbon = new CKTKRibbonBar(m_pCommandBars);
        m_pRibbon->SetCustomizable(TRUE);
        m_pCommandBars->AddCommandBar(m_pRibbon);
        if (!m_pCommandBars->DockCommandBar(m_pRibbon, ktkBarTop))
            return FALSE;
        FillRibbon(m_pRibbon);
        Exchange(TRUE);
        SetCollapsedGroupTips(m_pRibbon);
        // A loaded system button comes without its menu and view.
        m_backstage = MakeDemoBackstage(m_pCommandBars, this);
        if (CKTKRibbonControlSystemButton* pButton = GetSystemButton())
            pButton->SetCommandBar(MakeDemoSystemMenu(m_pCommandBars));
        // The frame hook takes the ribbon it finds when it is switched on:
        // with none yet the frame would keep its own caption.
        m_pCommandBars->EnableFrameTheme();
        m_pCommandBars->RecalcFrameLayout();
        if (nWidth > 0)
            SetClientWidth(nWidth);
        return TRUE;
    }

    // Alt with a key and the wheel reach the command bars first.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return m_pCommandBars && m_pCommandBars->PreTranslateFrameMessage(pMsg);
    }

protected:
    DECLARE_MESSAGE_MAP()

    // The demo's ribbon and file commands run and do nothing: without a
    // handler the command bars would show them disabled.
    void OnDemoCommand(UINT) {}

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_CLOSE && m_pRibbon)
            Exchange(FALSE);
        if (OnSystemMenuMessage(message, wParam, lParam)) {
            *pResult = 0;
            return TRUE;
        }
        if (m_pCommandBars && m_pCommandBars->OnFrameWndMsg(message, wParam, lParam, pResult))
            return TRUE;
        return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
    }

private:
    CKTKRibbonControlSystemButton* GetSystemButton() const
    {
        CKTKControl* pButton = m_pRibbon ? m_pRibbon->GetSystemButton() : nullptr;
        return pButton && pButton->IsKindOf(RUNTIME_CLASS(CKTKRibbonControlSystemButton))
                   ? static_cast<CKTKRibbonControlSystemButton*>(pButton)
                   : nullptr;
    }

    // The system menu's commands that the demo carries out.
    BOOL OnSystemMenuMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        CKTKRibbonControlSystemButton* pButton = GetSystemButton();
        if (message == WM_COMMAND && LOWORD(wParam) == kExitId) {
            PostMessage(WM_CLOSE);
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == kDemoBackstageCommand) {
            PostMessage(kOpenBackstage);
            return TRUE;
        }
        if (message == kOpenBackstage && pButton && m_backstage.pView) {
            pButton->SetBackstageView(m_backstage.pView);
            m_pRibbon->SetTrackingMode(TRUE, FALSE);
            m_pRibbon->SetPopupedControl(pButton->GetIndex());
            return TRUE;
        }
        if (message == WM_KTK_POPUPCLOSED && m_backstage.pView &&
            lParam == reinterpret_cast<LPARAM>(static_cast<CKTKCommandBar*>(m_backstage.pView))) {
            PostMessage(kBackstageClosed);
            return FALSE;
        }
        if (message == kBackstageClosed && pButton) {
            pButton->SetBackstageView(nullptr);
            return TRUE;
        }
        return FALSE;
    }

    // The frame widened or narrowed until the ribbon, which spans the
    // client area, is that wide.
    void SetClientWidth(int nWidth)
    {
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        CRect rcClient;
        GetClientRect(&rcClient);
        SetWindowPos(nullptr, 0, 0, rcWindow.Width() + nWidth - rcClient.Width(), rcWindow.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Loading reads only a file that is there, so a first start keeps the
    // ribbon FillRibbon made.
    void Exchange(BOOL bLoading)
    {
        const CString strPath = StorePath();
        if (bLoading && ::GetFileAttributesW(strPath) == INVALID_FILE_ATTRIBUTES)
            return;
        if (!bLoading)
            ::DeleteFileW(strPath);
        KTK_BARSTATE_EXCHANGE_PARAM param;
        param.pCommandBars = m_pCommandBars;
        CKTKPropExchangeIniFile px(bLoading, nullptr, kStoreSection);
        px.SetFileName(strPath);
        px.m_pContext = &param;
        m_pRibbon->DoPropExchange(&px);
    }

    CKTKCommandBarsCollection* m_pCommandBars = nullptr;
    CKTKRibbonBar* m_pRibbon = nullptr;
    DemoBackstage m_backstage;
};

BEGIN_MESSAGE_MAP(DemoRibbonFrame, CFrameWnd)
    // The groups' dialog launchers (the group ids) and the buttons.
    ON_COMMAND_RANGE(100, 4999, &DemoRibbonFrame::OnDemoCommand)
    // The standard file, recent-file, edit and exit command ids.
    ON_COMMAND_RANGE(57600, kExitId, &DemoRibbonFrame::OnDemoCommand)
END_MESSAGE_MAP()

} // namespace

int RunRibbonDemo(const char* pszLook, int nWidth, BOOL bActions)
{
    CWinApp app(L"Ribbon demo");
    InstallDemoRecentFiles(app);
    const int nLook = pszLook && std::strcmp(pszLook, "image") == 0 ? kImageLook : kSystemLook;
    DemoRibbonFrame frame;
    if (!frame.CreateFrame(nLook, nWidth, bActions))
        return 1;
    MSG msg;
    while (::IsWindow(frame.m_hWnd) && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (frame.PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
