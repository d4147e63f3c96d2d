#pragma once
// CKTKSkinObjectStatusBar: status bars paint themselves through the skinned
// system calls; the object only makes them measure themselves again from
// the skin's metrics when they are made and whenever those change.

#include "toolkit/skin/SkinObjectFrame.h"

class CKTKSkinObjectStatusBar : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectStatusBar)

public:
    CKTKSkinObjectStatusBar();

    void ReloadMetrics() override;

protected:
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
