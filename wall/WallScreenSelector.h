#pragma once
// The correction window's screen selector as the wall pages read it: screen 1
// is wall A (sub-screen 0), screen 2 wall B. The window implements this; the
// pages find it as the application's main window.

class IWallScreenSelector {
public:
    // 1 or 2.
    virtual int GetCurrentScreen() const = 0;
    // Makes screen 1 or 2 current for every page, as its wall button does.
    virtual void SelectScreen(int screen) = 0;

protected:
    ~IWallScreenSelector() = default;
};
