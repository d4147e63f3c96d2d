#pragma once
// A real bar window on a site that records what reaches it: commands,
// control notifications and the messages bars send their site.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/Wnd.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"

// A bar that counts as visible while its window is, and counts its
// layouts.
class SiteTestBar : public CKTKCommandBar {
public:
    using CKTKCommandBar::CKTKCommandBar;
    BOOL IsBarVisible() const override { return m_hWnd && IsWindowVisible(); }
    void RepositionBar() override { m_nRepositions++; }
    int m_nRepositions = 0;
};

// A collection whose site shows a document template chosen by the test.
class SiteTestCollection : public CKTKCommandBarsCollection {
public:
    UINT GetActiveDocTemplate() const override { return m_nActiveDocTemplate; }
    UINT m_nActiveDocTemplate = 0;
};

class CommandSite : public CWnd {
public:
    enum : UINT {
        kDisabled = 100,
        kChecked = 101,
        kUnhandled = 102,
        kHandled = 103,
        kNotified = 104,
    };
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> m_messages;
    std::vector<UINT> m_commands;
    // Answers of the messages a test wants answered.
    LRESULT m_controlNotifyAnswer = 0;
    LRESULT m_rightButtonUpAnswer = 0;
    // When set, replaces the key of a tracking bar's key message.
    UINT m_nReplaceTrackingKey = 0;
    // The last control notification, read while it was sent.
    UINT m_nNotifyCode = 0;
    CKTKControl* m_pNotifyControl = nullptr;
    // Every control notification code, in the order sent.
    std::vector<UINT> m_notifyCodes;

    std::vector<UINT> Received(UINT message) const
    {
        std::vector<UINT> seen;
        for (const Message& m : m_messages)
            if (m.message == message)
                seen.push_back(static_cast<UINT>(m.wParam));
        return seen;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateChecked(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(1);
    }
    // WindowProc records the command.
    afx_msg void OnHandled() {}
    afx_msg void OnNotified(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

void PumpSiteMessages();
// Gives the window the focus and waits until it holds: on a loaded display
// a late focus event can move it away again.
void FocusAndSettle(HWND hWnd);

// The look given to the collection and the site window (a 300 x 100 popup)
// made, shown and active with the pointer off it, the collection on it.
void OpenSite(TestLook& look, CKTKCommandBarsCollection& commandBars, CWnd& site);

class BarSiteTest : public testing::Test {
protected:
    BarSiteTest();
    ~BarSiteTest() override;

    CKTKControl* AddButton(UINT nID, const wchar_t* caption);
    CPoint Inside(int nIndex) const
    {
        return bar.GetControls()->GetAt(nIndex)->GetRect().TopLeft() + CPoint(2, 2);
    }

    TestLook look;
    SiteTestCollection commandBars;
    CommandSite site;
    SiteTestBar bar{ktkBarTypeNormal, &commandBars};
};

// Runs onTick once, from inside the tracking loop of pPopup (without one:
// of any popup bar), as soon as it tracks.
void AfterTracking(std::function<void()> onTick, const CKTKCommandBar* pPopup = nullptr);
// Drops a tick whose popup never came.
void CancelAfterTracking();
// Runs onTick once, 50 ms from now, from inside whatever message loop runs
// then (a press loop).
void InNextMessageLoop(std::function<void()> onTick);

// Counts the access faults of this thread while it lives. A fault inside a
// window procedure ends the message quietly (the system swallows it), so a
// test that reads freed storage there sees it only here.
class AccessFaultWatch {
public:
    AccessFaultWatch();
    ~AccessFaultWatch();
    AccessFaultWatch(const AccessFaultWatch&) = delete;
    AccessFaultWatch& operator=(const AccessFaultWatch&) = delete;

    int GetCount() const;

private:
    PVOID m_hHandler;
};
