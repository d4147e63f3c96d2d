#pragma once
// CBlackLevelAdvSetDlg: the multi-point light-leakage page. It reads how many
// width points each light-leakage band of its output has, reads the widths of
// its side in blocks, hands them to the page-bridge context and shows the
// page "Light leakage band/BlackLevelAdvSet-Mul-Point.html", where they are
// edited and sent back to the processor.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "browser/SimpleHandler.h"
#include "cef/CefBrowser.h"
#include "framework/Dialog.h"

class CBlackLevelAdvSetDlg : public CDialog {
public:
    // The page's client: "canvasApp();" at load end, and the page's calls
    // handed to the dialog.
    class LeakPageHandler : public SimpleHandler {
    public:
        explicit LeakPageHandler(CBlackLevelAdvSetDlg* owner)
            : m_pOwner(owner)
        {
        }
        void JsCallCPP(std::string name, std::vector<std::string> args) override;
        void ForgetOwner() { m_pOwner = nullptr; }

    private:
        CBlackLevelAdvSetDlg* m_pOwner;
    };

    explicit CBlackLevelAdvSetDlg(CWnd* parent = nullptr);
    ~CBlackLevelAdvSetDlg() override;

    // "GLKL" (0, 0): the point counts of the four sides, each held to 0 ..
    // 8192. False when the read fails or every count is 0 (the function is
    // not supported).
    bool ReadLeakPointCounts();
    // "RLKW" blocks of at most 256 points for the side's count. False, after
    // telling the operator, when a block fails (a missing or lost link as
    // the link tells it).
    bool ReadLeakPoints(int side, std::vector<int32_t>& widths);
    // "WLKW" (side, first point, count, widths) blocks of the page's widths;
    // false, told likewise, at the first block not taken.
    bool SendLeakPoints();

    int32_t GetPointCount(int side) const { return m_pointCounts[side]; }

    // Set by the opener before DoModal.
    int32_t m_channel = 0;
    int32_t m_side = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnClose();

    // One call of the page: "SetPointWidth" (index, width), "SendCurPoints".
    virtual void OnPageCall(const std::string& name, const std::vector<std::string>& args);

    DECLARE_MESSAGE_MAP()

private:
    // Gives the page its data (before its own scripts run) and its calls.
    void RegisterPageExtensions();

    CefRefPtr<LeakPageHandler> m_handler;
    CefWindowInfo m_windowInfo;
    CefRefPtr<LeakPageHandler> m_handlerCopy;
    POINT m_minTrackSize = {0, 0};
    std::array<int32_t, 4> m_pointCounts = {768, 768, 768, 768};
};

// The black level page's opener (its button 1767): the page for that output
// channel (0-based) and side, or string 348 when the output has no
// light-leakage points (a missing or lost link is told as the link tells it).
void ShowBlackLevelAdvSetPage(int channel, int side, CWnd* parent);
