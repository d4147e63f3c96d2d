#pragma once
// CPropertyPage: a dialog shown as one page among others. Whoever switches
// the pages tells the page it became the shown one (OnSetActive) and asks
// it before it goes (OnKillActive).

#include "framework/Dialog.h"

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)

public:
    CPropertyPage() = default;
    explicit CPropertyPage(UINT nIDTemplate) : CDialog(nIDTemplate) {}
    explicit CPropertyPage(LPCTSTR lpszTemplateName) : CDialog(lpszTemplateName) {}

    // The page is shown: after the first time its controls show the data
    // again (UpdateData(FALSE)). FALSE keeps the page from being shown.
    virtual BOOL OnSetActive();
    // The page goes: its controls' data are validated and taken
    // (UpdateData(TRUE)); FALSE when they do not validate.
    virtual BOOL OnKillActive();

private:
    BOOL m_bFirstSetActive = TRUE;
};
