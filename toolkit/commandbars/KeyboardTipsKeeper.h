#pragma once
// CKTKKeyboardTipsKeeper: the keyboard tips of a bar across one layout of
// it. The controls they stand for are held, so none is freed and another
// made at its address unseen; after the layout the tips are made again
// only when the controls or their places changed, and keep the letters
// typed so far. A bar showing no tips is left alone.

#include <vector>

#include "framework/GeometryTypes.h"
#include "framework/String.h"

class CKTKCommandBar;
class CKTKControl;

class CKTKKeyboardTipsKeeper {
public:
    explicit CKTKKeyboardTipsKeeper(CKTKCommandBar* pBar);
    ~CKTKKeyboardTipsKeeper();
    CKTKKeyboardTipsKeeper(const CKTKKeyboardTipsKeeper&) = delete;
    CKTKKeyboardTipsKeeper& operator=(const CKTKKeyboardTipsKeeper&) = delete;

private:
    struct CPlace {
        CKTKControl* pControl;
        CRect rc;
        BOOL bVisible;
    };

    CPoint ClientOrigin() const;
    BOOL HasChanged() const;
    void Restore();

    CKTKCommandBar* m_pBar;
    int m_nLevel = 0;
    CString m_strTyped;
    CPoint m_ptOrigin{0, 0};
    std::vector<CPlace> m_places;
};
