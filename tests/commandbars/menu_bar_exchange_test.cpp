// The menu bar's saved layout: its menu resource and the document menus
// whose controls were changed, read back into the store without replacing
// a menu it already holds; data older than schema 5 has none.
#include <gtest/gtest.h>

#include <windows.h>

#include "TempFolder.h"
#include "test_look.h"
#include "tests/commandbars/menu_bar_test_resources.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/MenuBar.h"
#include "toolkit/foundation/PropExchangeIniFile.h"

namespace {

constexpr UINT kNotesMenu = 4490;

class MenuBarExchangeTest : public testing::Test {
protected:
    MenuBarExchangeTest()
    {
        // SetPaintManager is handed a reference. The look is a member of the fixture, so the
        // collection's release must not be the one that ends its life.
        m_look.InternalAddRef();
        m_commandBars.SetPaintManager(&m_look);
        m_param.pCommandBars = &m_commandBars;
    }

    // A menu bar over the frame menu resource (no window).
    CKTKMenuBar* NewMenuBar()
    {
        // The caller holds the bar's reference and gives it back with InternalRelease.
        auto* pMenuBar = new CKTKMenuBar(&m_commandBars);
        pMenuBar->LoadMenuBar(IDR_MB_FRAME);
        return pMenuBar;
    }

    // A stored document menu of captions; unchanged when it keeps them as
    // its default list.
    static CKTKMenuBarMDIMenuInfo* AddDocumentMenu(CKTKMenuBar* pMenuBar, UINT nId,
                                                  std::initializer_list<const wchar_t*> captions, BOOL bChanged)
    {
        // Commands are numbered from 100 on, so two captions get 100 and 101. The store holds the
        // info after SetAt; the tests do not delete it.
        auto* pInfo = new CKTKMenuBarMDIMenuInfo(pMenuBar->GetCommandBars(), nId);
        int nCommand = 100;
        for (const wchar_t* caption : captions)
            pInfo->m_pControls->AddByType(ktkControlButton, nCommand++)->SetCaption(caption);
        if (!bChanged)
            pInfo->m_pControls->CreateOriginalControls();
        pMenuBar->GetMDIMenus()->SetAt(nId, pInfo);
        return pInfo;
    }

    // Saving and loading go through the same file in the temporary folder, so a test saves one bar
    // and then loads another from it. The schema is set for loading alone: with 4, the loader
    // treats the file just written as data from that older schema.
    void Exchange(CKTKMenuBar* pMenuBar, BOOL bLoading, DWORD dwSchema = 38)
    {
        CKTKPropExchangeIniFile px(bLoading, nullptr, L"MenuBar");
        px.SetFileName(m_folder.Path() + L"\\layout.ini");
        px.m_pContext = &m_param;
        if (bLoading)
            px.m_dwSchema = dwSchema;
        pMenuBar->DoPropExchange(&px);
    }

    static CString Captions(CKTKControls* pControls)
    {
        CString strCaptions;
        for (int i = 0; i < pControls->GetCount(); i++)
            strCaptions += pControls->GetAt(i)->GetCaption() + L";";
        return strCaptions;
    }

    test_support::TempFolder m_folder;
    // Declared before the collection, so it is destroyed after it and outlives the collection's
    // use of it.
    TestLook m_look;
    CKTKCommandBarsCollection m_commandBars;
    KTK_BARSTATE_EXCHANGE_PARAM m_param;
};

TEST_F(MenuBarExchangeTest, ChangedDocumentMenusAreKept)
{
    CKTKMenuBar* pSaved = NewMenuBar();
    AddDocumentMenu(pSaved, IDR_MB_DRAWING, {L"&File", L"&Draw"}, TRUE);
    AddDocumentMenu(pSaved, kNotesMenu, {L"&Notes"}, FALSE);
    // The drawing menu has no default list and counts as changed; the notes menu equals its
    // default and does not. This check comes before the exchange because it settles which document
    // menus are written.
    EXPECT_TRUE(pSaved->CheckMDIMenusChanged());
    Exchange(pSaved, FALSE);

    struct Case {
        DWORD dwSchema;
        BOOL bHeld;
        const wchar_t* drawing;
    };
    // The loading bar starts either empty or with a menu of its own under the same id. In the
    // second case &Held must survive, though the file has &File and &Draw for that id. Schema 4 is
    // below 5, so no document menu is read at all.
    const Case cases[] = {
        {38, FALSE, L"&File;&Draw;"},
        // A menu the bar holds already stays as it is.
        {38, TRUE, L"&Held;"},
        {4, FALSE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwSchema);
        CKTKMenuBar* pLoaded = new CKTKMenuBar(&m_commandBars);
        if (c.bHeld)
            AddDocumentMenu(pLoaded, IDR_MB_DRAWING, {L"&Held"}, TRUE);
        Exchange(pLoaded, TRUE, c.dwSchema);
        // This bar was never given a resource by the test, so both the id and the captions come
        // from the saved layout.
        EXPECT_EQ(pLoaded->GetResourceId(), static_cast<UINT>(IDR_MB_FRAME));
        EXPECT_STREQ(Captions(pLoaded->GetControls()), L"&File;&Window;");
        CKTKMenuBarMDIMenuInfo* pDrawing = pLoaded->GetMDIMenus()->Lookup(IDR_MB_DRAWING);
        if (c.drawing) {
            ASSERT_NE(pDrawing, nullptr);
            EXPECT_STREQ(Captions(pDrawing->m_pControls), c.drawing);
        } else {
            EXPECT_EQ(pDrawing, nullptr);
        }
        // The unchanged menu was not saved.
        EXPECT_EQ(pLoaded->GetMDIMenus()->Lookup(kNotesMenu), nullptr);
        pLoaded->InternalRelease();
    }
    pSaved->InternalRelease();
}

TEST_F(MenuBarExchangeTest, CountBeyondTheSectionsStopsAtTheFirstGap)
{
    CKTKMenuBar* pSaved = NewMenuBar();
    AddDocumentMenu(pSaved, IDR_MB_DRAWING, {L"&Draw"}, TRUE);
    pSaved->CheckMDIMenusChanged();
    Exchange(pSaved, FALSE);
    ::WritePrivateProfileStringW(L"MenuBar", L"Count", L"2000000000", m_folder.Path() + L"\\layout.ini");
    CKTKMenuBar* pLoaded = new CKTKMenuBar(&m_commandBars);
    Exchange(pLoaded, TRUE);
    // One menu was saved, but the file now claims two billion. The loader has to stop at the first
    // section that is not there; trusting the number would keep it looping through missing
    // sections.
    EXPECT_EQ(pLoaded->GetMDIMenus()->GetCount(), 1);
    pLoaded->InternalRelease();
    pSaved->InternalRelease();
}

TEST_F(MenuBarExchangeTest, BarListReachesThePopupsOfDocumentMenus)
{
    CKTKMenuBar* pMenuBar = NewMenuBar();
    CKTKMenuBarMDIMenuInfo* pInfo = AddDocumentMenu(pMenuBar, IDR_MB_DRAWING, {}, TRUE);
    // The popup is put in the stored document menu and not among the bar's own controls. Finding
    // its bar in the list therefore shows that the stored menus are walked as well.
    CKTKControl* pPopup = pInfo->m_pControls->AddByType(ktkControlPopup, 0);
    CKTKCommandBar* pPopupBar = pPopup->GetCommandBar();
    ASSERT_NE(pPopupBar, nullptr);
    CKTKCommandBarList list;
    DWORD nCounter = 0x1000000;
    pMenuBar->GenerateBarList(nCounter, &list, &m_param);
    EXPECT_TRUE(list.Contains(pMenuBar));
    EXPECT_TRUE(list.Contains(pPopupBar));
    pMenuBar->InternalRelease();
}

} // namespace
