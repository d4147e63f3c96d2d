#pragma once
// CKTKCommandBarEditCtrl: the edit window of a control on a bar. While it
// has the focus its site leaves key messages untranslated and lets it take
// the commands it handles (cut, copy, paste) first.

#include "framework/StdControls.h"

class CKTKCommandBarEditCtrl : public CEdit {
    DECLARE_DYNAMIC(CKTKCommandBarEditCtrl)

public:
    // The collection offers it the site's commands.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override { return CEdit::OnCommand(wParam, lParam); }
};
