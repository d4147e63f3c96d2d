#pragma once
// Skin objects of the controls whose client area their own procedure still
// paints: the skin draws their border and scroll bars, keeps those scroll
// bars in step with the control, and gives list and tree views the skin's
// window colours.

#include "toolkit/skin/SkinObjectFrame.h"

// Re-reads the scroll state after the messages that can move it without the
// frame seeing it, and redraws a skin-drawn bar whose state changed.
class CKTKSkinObjectUser32Control : public CKTKSkinObjectFrame {
    DECLARE_DYNCREATE(CKTKSkinObjectUser32Control)

public:
    virtual void UpdateScrollBars();
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    SCROLLINFO m_siHorz = {};
    SCROLLINFO m_siVert = {};

protected:
    afx_msg LRESULT OnDefaultThenUpdateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowPosChangedMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEraseBkgndMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The common controls keep their scroll bars in step by themselves on every
// platform a 64-bit process runs on.
class CKTKSkinObjectComCtl32Control : public CKTKSkinObjectUser32Control {
    DECLARE_DYNCREATE(CKTKSkinObjectComCtl32Control)

public:
    void UpdateScrollBars() override;
};

class CKTKSkinObjectEdit : public CKTKSkinObjectUser32Control {
    DECLARE_DYNCREATE(CKTKSkinObjectEdit)

public:
    CKTKSkinObjectEdit();

    // A disabled or read-only edit is coloured like a static text.
    UINT GetCtlColorMessage() const override;
    // Leaves the border strip under an up-down buddy that overlaps it by
    // exactly two pixels to the buddy.
    void DrawFrame(CDC* pDC) override;
};

class CKTKSkinObjectListBox : public CKTKSkinObjectUser32Control {
    DECLARE_DYNCREATE(CKTKSkinObjectListBox)

public:
    CKTKSkinObjectListBox();
};

class CKTKSkinObjectListView : public CKTKSkinObjectComCtl32Control {
    DECLARE_DYNCREATE(CKTKSkinObjectListView)

public:
    CKTKSkinObjectListView();

    void OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded) override;

protected:
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CKTKSkinObjectTreeView : public CKTKSkinObjectComCtl32Control {
    DECLARE_DYNCREATE(CKTKSkinObjectTreeView)

public:
    CKTKSkinObjectTreeView();

    void OnSkinSwitched(BOOL bWasLoaded, BOOL bIsLoaded) override;

protected:
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
