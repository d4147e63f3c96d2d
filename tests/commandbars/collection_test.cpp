// The collection as its site's first listener: setting and colour changes,
// closing popups, help for the selected control, the keyboard order of its
// bars, and a dialog site that forwards to it.

#include "bar_site_fixture.h"

#include "framework/Dialog.h"
#include "toolkit/commandbars/CommandBarEditCtrl.h"
#include "toolkit/commandbars/DialogBase.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/foundation/ImageManager.h"

namespace collection_test {

namespace {

// The input desktop is whatever the test says.
class DesktopCollection : public CKTKCommandBarsCollection {
public:
    // Starts as the name of the desktop on which setting changes are acted on; a test assigns
    // another to stand for a different input desktop.
    CString m_strDesktop = L"Default";

protected:
    CString GetInputDesktopName() const override { return m_strDesktop; }
};

class CollectionTest : public testing::Test {
protected:
    CollectionTest()
    {
        look.RefreshMetrics();
        look.InternalAddRef();
        // The reference added just before is for the collection, since the look is a member of
        // this fixture.
        commandBars.SetPaintManager(&look);
        site.CreateEx(0, nullptr, L"site", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr);
        commandBars.SetSite(&site);
    }
    ~CollectionTest() override
    {
        // The mouse manager is shared by the tests and outlives this fixture, so tracking ends
        // before the bars it may still list are deleted.
        KTKGetMouseManager()->SendTrackLost();
        while (commandBars.GetCount() > 0)
            commandBars.DeleteCommandBar(commandBars.GetAt(0));
        // Last, because the bars are child windows of the site and are to be deleted by the
        // collection while their parent still exists.
        site.DestroyWindow();
    }

    // A bar of the collection, shown or hidden.
    SiteTestBar* AddBar(BOOL bVisible, KTKBarType barType = ktkBarTypeNormal)
    {
        auto* pBar = new SiteTestBar(barType, &commandBars);
        // The count before adding gives each bar its own row and window ID: the third bar has n =
        // 2, lies from y = 60 to 85 and gets ID 12.
        const int n = commandBars.GetCount();
        pBar->Create(nullptr, L"", WS_CHILD | (bVisible ? WS_VISIBLE : 0), CRect(0, 30 * n, 200, 30 * n + 25), &site,
                     10 + n);
        // The bar was made with new and belongs to the collection from here on; the fixture's
        // destructor deletes it through DeleteCommandBar.
        commandBars.AddCommandBar(pBar);
        return pBar;
    }
    // Hands a message straight to the collection's hook, without going through the site window. It
    // returns the result value, and pTaken, when given, tells whether the collection consumed the
    // message.
    LRESULT Filter(UINT message, WPARAM wParam, LPARAM lParam = 0, BOOL* pTaken = nullptr)
    {
        LRESULT lResult = 0;
        const BOOL bTaken = commandBars.OnFrameWndMsg(message, wParam, lParam, &lResult);
        if (pTaken)
            *pTaken = bTaken;
        return lResult;
    }

    // Members are destroyed in reverse order, so the look outlives the collection that draws with
    // it.
    TestLook look;
    DesktopCollection commandBars;
    CommandSite site;
};

TEST_F(CollectionTest, SettingChangesRedrawOnlyOnTheDefaultDesktop)
{
    SiteTestBar* pBar = AddBar(TRUE);
    // The desktop name is compared without regard to case, and an empty name does not count as the
    // default desktop.
    const struct {
        const wchar_t* desktop;
        int nRepositions;
    } cases[] = {{L"Default", 1}, {L"default", 1}, {L"Winlogon", 0}, {L"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop);
        commandBars.m_strDesktop = c.desktop;
        pBar->m_nRepositions = 0;
        // Starts as TRUE so that the check below fails unless the hook really answered FALSE. The
        // collection listens here but leaves the message to the site.
        BOOL bTaken = TRUE;
        Filter(WM_SETTINGCHANGE, 0, 0, &bTaken);
        EXPECT_FALSE(bTaken);
        EXPECT_EQ(pBar->m_nRepositions, c.nRepositions);
    }
    // Colour changes always redraw.
    pBar->m_nRepositions = 0;
    // A desktop that has just been shown to suppress the redraw, so the one repositioning must
    // come from the colour change.
    commandBars.m_strDesktop = L"Winlogon";
    Filter(WM_SYSCOLORCHANGE, 0);
    EXPECT_EQ(pBar->m_nRepositions, 1);
    EXPECT_FALSE(commandBars.IsRedrawInProgress());
}

TEST_F(CollectionTest, LosingActivationAndCancelModeClosePopupsTheKeyMenuDoesNot)
{
    SiteTestBar* pBar = AddBar(TRUE);
    // WM_ACTIVATEAPP with wParam 0 means the application is losing activation, and 1 that it is
    // gaining it. Of the system commands, SC_KEYMENU must leave popups open because it is itself
    // the way into the menus.
    const struct {
        UINT message;
        WPARAM wParam;
        BOOL bCloses;
    } cases[] = {
        {WM_ACTIVATEAPP, 0, TRUE},
        {WM_ACTIVATEAPP, 1, FALSE},
        {WM_CANCELMODE, 0, TRUE},
        {WM_SYSCOMMAND, SC_KEYMENU, FALSE},
        {WM_SYSCOMMAND, SC_MOVE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.message << " " << c.wParam);
        // Tracking is switched on anew for each case, as a closing message has switched it off in
        // the one before.
        pBar->SetTrackingMode(TRUE, FALSE, FALSE);
        BOOL bTaken = TRUE;
        Filter(c.message, c.wParam, 0, &bTaken);
        EXPECT_FALSE(bTaken);
        EXPECT_EQ(pBar->GetTrackingMode() == 0, c.bCloses);
        // Ends the tracking that the cases which close nothing leave behind.
        pBar->SetTrackingMode(FALSE);
    }
}

// Bars of every kind leave the tracked list when they lose tracking.
TEST_F(CollectionTest, ClosePopupsEndsWithEveryBarOffTheTrackedList)
{
    std::vector<SiteTestBar*> bars;
    for (KTKBarType barType : {ktkBarTypeMenuBar, ktkBarTypeNormal, ktkBarTypePopup, ktkBarTypeRibbon}) {
        bars.push_back(AddBar(TRUE, barType));
        bars.back()->SetTrackingMode(TRUE, FALSE, FALSE);
    }
    // All four bars must be tracked first, or the empty list after closing would prove nothing.
    ASSERT_EQ(KTKGetMouseManager()->GetTrackArray().GetSize(), 4);
    commandBars.ClosePopups();
    EXPECT_FALSE(KTKGetMouseManager()->IsTracking());
    for (SiteTestBar* pBar : bars)
        EXPECT_EQ(pBar->GetTrackingMode(), 0);
}

// A site with real handlers for ID_HELP and the customize command; the
// collection only asks about them and must not run either.
class HelpSite : public CommandSite {
public:
    // Both counters must stay 0 to the end: a handler being there is enough for the collection,
    // and running it would be a side effect.
    int m_nHelps = 0;
    int m_nCustomizes = 0;

protected:
    afx_msg void OnHelp() { m_nHelps++; }
    afx_msg void OnCustomize() { m_nCustomizes++; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HelpSite, CommandSite)
    ON_COMMAND(ID_HELP, &HelpSite::OnHelp)
    ON_COMMAND(35001, &HelpSite::OnCustomize)
END_MESSAGE_MAP()

TEST(CollectionHelpTest, HelpIdsReachASiteThatHandlesHelp)
{
    HelpSite site;
    site.CreateEx(0, nullptr, L"help", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    CKTKCommandBarsCollection commandBars;
    commandBars.SetSite(&site);
    // Help ID 0 means there is nothing to show, so the command is not taken. With 42 it is taken,
    // and the site gets WM_COMMANDHELP with 42 + 0x10000 = 0x1002A.
    const struct {
        int nHelpId;
        BOOL bTaken;
    } cases[] = {{0, FALSE}, {42, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nHelpId);
        // Drops what the site recorded while it was created and during the previous case.
        site.m_messages.clear();
        commandBars.SetHelpId(c.nHelpId);
        LRESULT lResult = 0;
        EXPECT_EQ(commandBars.OnFrameWndMsg(WM_COMMAND, ID_HELP, 0, &lResult), c.bTaken);
        std::vector<LPARAM> helps;
        for (const auto& m : site.m_messages)
            if (m.message == WM_COMMANDHELP)
                helps.push_back(m.lParam);
        EXPECT_EQ(helps, c.bTaken ? std::vector<LPARAM>{42 + 0x10000} : std::vector<LPARAM>{});
    }
    EXPECT_TRUE(commandBars.IsSiteCustomizeHandled());
    EXPECT_EQ(site.m_nCustomizes, 0);
    EXPECT_EQ(site.m_nHelps, 0);
    site.DestroyWindow();
}

TEST_F(CollectionTest, TheNextVisibleBarWrapsOnce)
{
    // Bars 0 and 2 are shown.
    AddBar(TRUE);
    AddBar(FALSE);
    AddBar(TRUE);
    AddBar(FALSE);
    // An index of -1 starts outside the list: forward it finds bar 0, backward bar 2. From 2
    // forward the search passes hidden bar 3 and wraps to 0. The start may itself be a hidden bar,
    // as with 1 and 3.
    const struct {
        int nIndex;
        int nDirection;
        int nNext;
    } cases[] = {
        {-1, 1, 0},
        {-1, -1, 2},
        {0, 1, 2},
        {2, 1, 0},
        {0, -1, 2},
        {2, -1, 0},
        {1, 1, 2},
        {3, 1, 0},
        {3, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nIndex << " " << c.nDirection);
        EXPECT_EQ(commandBars.GetNextVisibleBar(c.nIndex, c.nDirection), c.nNext);
    }

    // With one shown bar the search comes back to it, or finds nothing.
    commandBars.GetAt(2)->ShowWindow(SW_HIDE);
    EXPECT_EQ(commandBars.GetNextVisibleBar(0, 1), 0);
    EXPECT_EQ(commandBars.GetNextVisibleBar(-1, -1), 0);
    commandBars.GetAt(0)->ShowWindow(SW_HIDE);
    // With no bar shown the search gives back its own start, -1 or 1. A result of 0 or more is
    // therefore no proof that the bar is visible.
    EXPECT_EQ(commandBars.GetNextVisibleBar(-1, 1), -1);
    EXPECT_EQ(commandBars.GetNextVisibleBar(1, 1), 1);
}

TEST(CollectionEmptyTest, NoBarsNoNextBar)
{
    CKTKCommandBarsCollection commandBars;
    EXPECT_EQ(commandBars.GetNextVisibleBar(-1, 1), -1);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(commandBars.GetAt(0), nullptr);
}

TEST_F(CollectionTest, DeletingAndHidingBars)
{
    SiteTestBar* pShown = AddBar(TRUE);
    SiteTestBar* pHidden = AddBar(FALSE);
    EXPECT_EQ(commandBars.FindIndex(pHidden), 1);

    // pShown is not used after this. The later bar moves up from index 1 to 0.
    commandBars.DeleteCommandBar(pShown);
    EXPECT_EQ(commandBars.GetCount(), 1);
    EXPECT_EQ(commandBars.GetAt(0), pHidden);
    // A bar of no collection is ignored.
    SiteTestBar stranger;
    commandBars.DeleteCommandBar(&stranger);
    EXPECT_EQ(commandBars.GetCount(), 1);

    commandBars.HideCommandBars(TRUE);
    EXPECT_TRUE(commandBars.IsCommandBarsHidden());
    commandBars.HideCommandBars(FALSE);
    EXPECT_FALSE(commandBars.IsCommandBarsHidden());
}

// A dialog class with the dialog base's constructor.
class PlainDialog : public CDialog {
public:
    PlainDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT)
        : CDialog(nIDTemplate, pParentWnd)
    {
    }
};

// The dialog site: a template-free dialog on the dialog base.
class SiteDialog : public CKTKDialogBase<PlainDialog> {
public:
    SiteDialog()
        : CKTKDialogBase<PlainDialog>(0)
    {
    }
};

// Records what the dialog forwards.
class RecordingCollection : public CKTKCommandBarsCollection {
    // Gives the class the runtime information through which InitCommandBars creates the collection
    // from RUNTIME_CLASS.
    DECLARE_DYNCREATE(RecordingCollection)

public:
    // Consumes WM_APP without touching the result, so the dialog's SendMessage returns 0. Other
    // messages go on to the real collection after being recorded.
    BOOL OnFrameWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        m_messages.push_back(message);
        if (message == WM_APP)
            return TRUE;
        return CKTKCommandBarsCollection::OnFrameWndMsg(message, wParam, lParam, pResult);
    }
    // Claims only WM_APP + 1, so the test can see both an answer passed back through the dialog
    // and, for keys, whether the collection was asked at all.
    BOOL PreTranslateFrameMessage(MSG* pMsg) override
    {
        m_pretranslated.push_back(pMsg->message);
        return pMsg->message == WM_APP + 1;
    }
    std::vector<UINT> m_messages;
    std::vector<UINT> m_pretranslated;
};
IMPLEMENT_DYNCREATE(RecordingCollection, CKTKCommandBarsCollection)

TEST(DialogSiteTest, ADialogSiteForwardsToItsCollection)
{
    SiteDialog dialog;
    EXPECT_EQ(dialog.GetCommandBars(), nullptr);
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"dialog", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // Without a collection the dialog answers as before.
    MSG msg{dialog.m_hWnd, WM_APP + 1, 0, 0, 0, {0, 0}};
    // The same message is claimed once the collection exists, so the two answers show that the
    // collection makes the difference.
    EXPECT_FALSE(dialog.PreTranslateMessage(&msg));

    ASSERT_TRUE(dialog.InitCommandBars(RUNTIME_CLASS(RecordingCollection)));
    auto* pCollection = static_cast<RecordingCollection*>(dialog.GetCommandBars());
    ASSERT_TRUE(pCollection->IsKindOf(RUNTIME_CLASS(RecordingCollection)));
    EXPECT_EQ(pCollection->GetSite(), &dialog);
    // The collection came with its dock bars, whose creation the dialog heard of.
    EXPECT_NE(pCollection->GetDockBar(0), nullptr);
    // Creating the dock bars already sent messages through the hook; without this the exact
    // comparison below would fail.
    pCollection->m_messages.clear();

    EXPECT_EQ(dialog.SendMessage(WM_APP), 0);
    EXPECT_EQ(pCollection->m_messages, std::vector<UINT>{WM_APP});
    EXPECT_TRUE(dialog.PreTranslateMessage(&msg));

    // Keys typed into a bar's edit window stay untranslated; Tab does
    // not.
    CKTKCommandBarEditCtrl edit;
    edit.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &dialog, 5);
    dialog.ShowWindow(SW_SHOW);
    edit.SetFocus();
    // The key checks depend on the edit window holding the focus, so the test stops here if it
    // could not get it.
    ASSERT_EQ(::GetFocus(), edit.m_hWnd);
    pCollection->m_pretranslated.clear();
    MSG key{edit.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    EXPECT_FALSE(dialog.PreTranslateMessage(&key));
    // The list is empty because the dialog held the key back before asking the collection, not
    // because the collection declined it.
    EXPECT_TRUE(pCollection->m_pretranslated.empty());
    MSG tab{edit.m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
    // The answer is not checked, since the recording collection does not claim WM_KEYDOWN; what
    // counts is that it was asked.
    dialog.PreTranslateMessage(&tab);
    EXPECT_EQ(pCollection->m_pretranslated, std::vector<UINT>{WM_KEYDOWN});

    // A new collection replaces the old one.
    ASSERT_TRUE(dialog.InitCommandBars());
    // pCollection refers to the replaced collection from here on, so the dialog is asked for the
    // current one.
    EXPECT_FALSE(dialog.GetCommandBars()->IsKindOf(RUNTIME_CLASS(RecordingCollection)));
    edit.DestroyWindow();
    dialog.DestroyWindow();
}

} // namespace

namespace {

// An image manager that says when it goes.
class GoneImageManager : public CKTKImageManager {
public:
    // Keeps a reference to the caller's flag, which must therefore outlive the image manager.
    explicit GoneImageManager(bool& bGone)
        : m_bGone(bGone)
    {
    }
    ~GoneImageManager() override { m_bGone = true; }

private:
    bool& m_bGone;
};

TEST(CollectionImageManagerTest, TheCollectionHoldsItsImageManagerUntilReplacedOrGone)
{
    // Both flags are declared outside the block, because the second is written only when the
    // collection goes at the block's end.
    bool bFirstGone = false;
    bool bSecondGone = false;
    {
        CKTKCommandBarsCollection commandBars;
        auto* pFirst = new GoneImageManager(bFirstGone);
        // The new object starts with one reference and now has two. SetImageManager takes over
        // one, and the release below gives up the other, so the collection's alone keeps it alive.
        pFirst->InternalAddRef();
        commandBars.SetImageManager(pFirst);
        // The caller lets go of its own reference.
        pFirst->InternalRelease();
        EXPECT_FALSE(bFirstGone);
        EXPECT_EQ(commandBars.GetImageManager(), pFirst);

        // No extra reference this time: the collection takes over the only one. Replacing drops
        // the last reference to the first manager, which must go at once.
        commandBars.SetImageManager(new GoneImageManager(bSecondGone));
        EXPECT_TRUE(bFirstGone);
        EXPECT_FALSE(bSecondGone);
    }
    EXPECT_TRUE(bSecondGone);
}

} // namespace

namespace {

TEST(CollectionSiteTest, TheSitesRightToLeftLayoutIsKept)
{
    // Both values are DWORD so that the list has a single element type.
    for (DWORD dwExStyle : {0ul, static_cast<DWORD>(WS_EX_LAYOUTRTL)}) {
        CWnd site;
        ASSERT_TRUE(site.CreateEx(dwExStyle, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        CKTKCommandBarsCollection commandBars;
        commandBars.SetSite(&site);
        // IsLayoutRTL returns a BOOL, so it is turned into a bool before the comparison.
        EXPECT_EQ(commandBars.IsLayoutRTL() != FALSE, dwExStyle != 0);
        // A site that turns right-to-left later counts at once.
        site.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        EXPECT_TRUE(commandBars.IsLayoutRTL());
        // The window still has the right-to-left style here, so FALSE afterwards shows that the
        // layout follows the current site and is not remembered.
        commandBars.SetSite(nullptr);
        EXPECT_FALSE(commandBars.IsLayoutRTL());
        site.DestroyWindow();
    }
}

} // namespace

} // namespace collection_test
