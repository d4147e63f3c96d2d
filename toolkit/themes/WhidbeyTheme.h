#pragma once
// CKTKWhidbeyTheme: the gradient look in warm neutral colours of its own
// per system colour scheme, never with the blue, olive or silver palette.

#include "toolkit/themes/Office2003Theme.h"

class CKTKWhidbeyTheme : public CKTKOffice2003Theme {
    DECLARE_DYNAMIC(CKTKWhidbeyTheme)

public:
    CKTKWhidbeyTheme();

    void RefreshMetrics() override;
    int GetBaseTheme() override { return 4; }
};
