/*
 * Answers questions put to the demo by window message about its command bars, packing each reply
 * into one LRESULT. AnswerProbe is the entry: it first turns the question away with kBusy if input
 * is still queued, then goes by lParam either to the questions about the whole demo or to those
 * about one bar. The former scan the thread's visible windows afresh for each question; the latter
 * read the bar object behind the window handle. No state is kept between questions except the
 * registered message number.
 */
#include "demo_walk_probe.h"

#include <vector>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/ControlHyperlink.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/commandbars/DialogBar.h"
#include "toolkit/commandbars/ToolBar.h"

namespace demo_walk {

namespace {

CKTKCommandBar* BarOf(HWND hWnd)
{
    // The permanent map holds only windows with a lasting CWnd object, so a plain system window
    // gives null here, as does a CWnd of another class.
    return dynamic_cast<CKTKCommandBar*>(CWnd::FromHandlePermanent(hWnd));
}

LRESULT BarKind(const CKTKCommandBar* pBar)
{
    // The bits add up: a displayed bar docked at the left that does not track gives 0x1 | 0x10 |
    // 0x20 = 0x31.
    LRESULT nKind = kIsBar;
    if (pBar->IsPopupKind())
        nKind |= kIsPopup;
    if (pBar->GetType() == ktkBarTypeMenuBar)
        nKind |= kIsMenuBar;
    if (pBar->GetTrackingMode())
        nKind |= kIsTracking;
    if (pBar->IsDisplayed())
        nKind |= kIsDisplayed;
    if (pBar->GetPosition() == ktkBarLeft || pBar->GetPosition() == ktkBarRight)
        nKind |= kIsVertical;
    if (pBar->IsPopupToolBar())
        nKind |= kIsPopupToolBar;
    return nKind;
}

LRESULT ControlKind(const CKTKControl* pControl)
{
    if (!pControl)
        return 0;
    // The type is cut to its low byte so that it cannot run into the flags, which start at 0x100.
    LRESULT nKind = pControl->GetType() & 0xFF;
    if (pControl->IsVisible())
        nKind |= kVisible;
    if (pControl->GetEnabled())
        nKind |= kEnabled;
    if (pControl->IsKindOf(RUNTIME_CLASS(CKTKControlHyperlink)))
        nKind |= kOpensLink;
    const auto* pCaption = dynamic_cast<const CKTKDialogBar::CControlCaptionPopup*>(pControl);
    // A caption can report an arrow without having a menu, so it is asked separately; a combo box
    // counts whatever its arrow says.
    if ((pControl->HasDropDownArrow() && !(pCaption && !pCaption->HasDropDown())) ||
        pControl->GetType() == ktkControlComboBox)
        nKind |= kDropsDown;
    if (dynamic_cast<const CKTKToolBar::CControlButtonHide*>(pControl) ||
        dynamic_cast<const CKTKDialogBar::CControlButtonHide*>(pControl))
        nKind |= kHidesBar;
    return nKind;
}

// The demo's windows on the screen, each top-level one (top first) before
// its descendants.
std::vector<HWND> ShownWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) {
            if (!::IsWindowVisible(hWnd))
                return TRUE;
            auto* pWindows = reinterpret_cast<std::vector<HWND>*>(lParam);
            pWindows->push_back(hWnd);
            ::EnumChildWindows(
                hWnd,
                [](HWND hChild, LPARAM lChildren) {
                    if (::IsWindowVisible(hChild))
                        reinterpret_cast<std::vector<HWND>*>(lChildren)->push_back(hChild);
                    return TRUE;
                },
                lParam);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> OpenPopups()
{
    std::vector<HWND> popups;
    for (HWND hWnd : ShownWindows())
        if (CKTKCommandBar* pBar = BarOf(hWnd); pBar && pBar->IsPopupKind())
            popups.push_back(hWnd);
    return popups;
}

HWND TrackingBar()
{
    for (HWND hWnd : ShownWindows())
        if (CKTKCommandBar* pBar = BarOf(hWnd); pBar && !pBar->IsPopupKind() && pBar->GetTrackingMode())
            return hWnd;
    return nullptr;
}

LRESULT AnswerAboutDemo(Question question)
{
    switch (question) {
    case kOpenPopups:
        return static_cast<LRESULT>(OpenPopups().size());
    case kTopPopup: {
        // ShownWindows lists top-level windows from the top down, so the front entry is the
        // uppermost popup.
        const std::vector<HWND> popups = OpenPopups();
        return popups.empty() ? 0 : reinterpret_cast<LRESULT>(popups.front());
    }
    case kTrackingBar:
        return reinterpret_cast<LRESULT>(TrackingBar());
    default:
        return 0;
    }
}

LRESULT AnswerAboutBar(Question question, CKTKCommandBar* pBar, int nControl)
{
    CKTKControls* pControls = pBar->GetControls();
    switch (question) {
    case kBarKind:
        return BarKind(pBar);
    case kControlCount:
        return pControls->GetCount();
    case kSelected:
        return PackSelected(pBar->GetSelected(), ControlKind(pControls->GetAt(pBar->GetSelected())));
    case kControl: {
        CKTKControl* pControl = pControls->GetAt(nControl);
        if (!pControl)
            return 0;
        CRect rc = pControl->GetRect();
        pBar->ClientToScreen(&rc);
        // The highest kind bit, 0x1000, lands on bit 60 here, so no answer can equal kBusy, which
        // is bit 62.
        return PackControl(rc, ControlKind(pControl));
    }
    default:
        return 0;
    }
}

} // namespace

UINT ProbeMessage()
{
    static const UINT nMessage = ::RegisterWindowMessageW(kProbeMessageName);
    return nMessage;
}

LRESULT AnswerProbe(WPARAM wParam, LPARAM lParam)
{
    // The high word tells what is in the queue now; the low word tells only what arrived since the
    // last call and would miss input left waiting.
    if (HIWORD(::GetQueueStatus(QS_INPUT)))
        return kBusy;
    const auto question = static_cast<Question>(LOWORD(wParam));
    if (!lParam)
        return AnswerAboutDemo(question);
    CKTKCommandBar* pBar = BarOf(reinterpret_cast<HWND>(lParam));
    return pBar ? AnswerAboutBar(question, pBar, HIWORD(wParam)) : 0;
}

} // namespace demo_walk
