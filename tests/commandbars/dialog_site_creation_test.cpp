// A dialog that makes its command bars before its window exists: the
// collection is sited on the window and gets its dock bars when the window
// is created, from a template or directly, before the dialog's own
// initialisation runs.

#include <gtest/gtest.h>

#include "framework/Dialog.h"
#include "toolkit/commandbars/DialogBase.h"
#include "toolkit/commandbars/DockBar.h"

namespace {

class EarlyPlainDialog : public CDialog {
public:
    EarlyPlainDialog(UINT nIDTemplate, CWnd* pParentWnd, UINT)
        : CDialog(nIDTemplate, pParentWnd)
    {
    }
};

// Handles the customize command and notes, while it initialises, how many
// dock bars with windows its collection has.
class EarlyBarsDialog : public CKTKDialogBase<EarlyPlainDialog> {
public:
    EarlyBarsDialog()
        : CKTKDialogBase<EarlyPlainDialog>(0)
    {
    }
    int CountDockBarWindows() const
    {
        int nCount = 0;
        for (int i = 0; i < 4; i++) {
            CKTKDockBar* pDockBar = GetCommandBars()->GetDockBar(i);
            if (pDockBar && pDockBar->GetSafeHwnd() && ::GetParent(pDockBar->GetSafeHwnd()) == m_hWnd)
                nCount++;
        }
        return nCount;
    }
    int m_nDockBarsAtInit = -1;

protected:
    BOOL OnInitDialog() override
    {
        m_nDockBarsAtInit = CountDockBarWindows();
        return CDialog::OnInitDialog();
    }
    afx_msg void OnCustomize() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EarlyBarsDialog, CDialog)
    ON_COMMAND(35001, &EarlyBarsDialog::OnCustomize)
END_MESSAGE_MAP()

BOOL CreateEarlyBarsDialogFromTemplate(EarlyBarsDialog& dialog)
{
    struct alignas(4) Template {
        DLGTEMPLATE dlg;
        WORD menu, cls, title;
    } tpl{};
    tpl.dlg.style = WS_POPUP;
    tpl.dlg.cx = 120;
    tpl.dlg.cy = 80;
    return dialog.CreateIndirect(&tpl.dlg, nullptr);
}

TEST(DialogSiteCreationTest, CommandBarsMadeBeforeTheWindowGetTheirDockBarsWithIt)
{
    const struct {
        const char* name;
        BOOL bTemplate;
        int nDockBarsAtInit;
    } cases[] = {
        {"from a template", TRUE, 4},
        {"created directly", FALSE, -1}, // no dialog initialisation
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EarlyBarsDialog dialog;
        ASSERT_TRUE(dialog.InitCommandBars());
        CKTKCommandBarsCollection* pCommandBars = dialog.GetCommandBars();
        EXPECT_FALSE(pCommandBars->IsSiteCustomizeHandled());

        // Shown twice, as a dialog run twice: each window gets its own.
        for (int nShown = 1; nShown <= 2; nShown++) {
            SCOPED_TRACE(nShown);
            ASSERT_TRUE(c.bTemplate ? CreateEarlyBarsDialogFromTemplate(dialog)
                                    : dialog.CreateEx(0, nullptr, L"dialog", WS_POPUP, 0, 0, 200, 150, nullptr,
                                                      nullptr));
            EXPECT_EQ(dialog.m_nDockBarsAtInit, c.nDockBarsAtInit);
            EXPECT_EQ(dialog.CountDockBarWindows(), 4);
            EXPECT_EQ(pCommandBars->GetSite(), &dialog);
            // The site's command routing is asked once it has a window.
            EXPECT_TRUE(pCommandBars->IsSiteCustomizeHandled());
            dialog.DestroyWindow();
            EXPECT_EQ(dialog.CountDockBarWindows(), 0);
        }
    }
}

} // namespace
