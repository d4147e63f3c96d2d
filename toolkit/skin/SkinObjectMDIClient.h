#pragma once
// CKTKSkinObjectMDIClient: keeps an MDI client's skin-drawn scroll bars
// current, sizes a maximised skinned child so that its skinned border lies
// outside the client area, and keeps child frames from flickering while the
// client cascades, tiles or arranges them.

#include <vector>

#include "toolkit/skin/SkinObjectFrame.h"

class CKTKSkinObjectMDIClient : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectMDIClient)

public:
    CKTKSkinObjectMDIClient();

    void OnAttached(LPCREATESTRUCT lpcs, BOOL bAtCreation) override;
    void OnDetached(BOOL bWindowDestroyed) override;
    BOOL PrefersDefaultProcRoute(UINT nMessage) override;

    BOOL m_bArranging = FALSE; // the client's own arranging is running
    // The skin object of the MDI frame, referenced while set.
    CKTKSkinObjectFrame* m_pParentFrame = nullptr;

protected:
    // The skin objects of the client's child frames, in window order, each
    // held.
    std::vector<CKTKSkinObjectHold> GetChildFrames() const;

    afx_msg LRESULT OnVScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChildScrollMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSizeMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnArrangeMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
