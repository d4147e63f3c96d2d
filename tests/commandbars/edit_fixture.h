#pragma once
// An edit control on a real tool bar whose site records every control
// notification code, a spin clock the test drives, and a guard that ends a
// held-button loop that would otherwise wait for ever.

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "bar_site_fixture.h"
#include "toolkit/commandbars/ControlEdit.h"
#include "toolkit/commandbars/ControlEditCtrl.h"

class EditSite : public CommandSite {
public:
    std::vector<UINT> m_codes;
    // The answer to a spin notification (0x1008, 0x1009).
    LRESULT m_spinAnswer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Each reading of the clock takes the next time (the last one stays); the
// timers are only recorded.
class ScriptedSpinClock : public CKTKEditSpinClock {
public:
    DWORD GetTickCount() override;
    void SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse) override;

    std::deque<DWORD> m_times;
    DWORD m_dwLast = 0;
    std::vector<UINT> m_intervals;
};

// Records the steps the control takes.
class RecordingEdit : public CKTKControlEdit {
public:
    void OnSpin(int nStep, int nDirection) override
    {
        m_steps.push_back(nStep * nDirection);
        CKTKControlEdit::OnSpin(nStep, nDirection);
    }
    std::vector<int> m_steps;
};

class EditControlTest : public testing::Test {
protected:
    EditControlTest();
    ~EditControlTest() override;

    // Placed at (4, 4, 124, 26) on the bar, its window made.
    RecordingEdit* AddEdit(CRect rc = CRect(4, 4, 124, 26));
    // Releases the bar's capture after two seconds, should a loop miss its
    // end.
    void ArmLoopGuard();
    void DisarmLoopGuard();
    // Focuses the edit and waits until it keeps the focus: a window made
    // just before may still have a focus event of the display's pending.
    void FocusAndSettle(RecordingEdit* pEdit);
    // Typed into the focused window, as the keyboard would.
    void Type(RecordingEdit* pEdit, const wchar_t* pszText);
    std::vector<UINT> CodesOtherThan(std::initializer_list<UINT> ignored) const;

    TestLook look;
    SiteTestCollection commandBars;
    EditSite site;
    SiteTestBar bar{ktkBarTypeNormal, &commandBars};
    ScriptedSpinClock clock;
};
