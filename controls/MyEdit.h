#pragma once
// An edit control that takes only the characters of a decimal number.

#include "framework/StdControls.h"

class CMyEdit : public CEdit {
public:
    CMyEdit() = default;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()
};
