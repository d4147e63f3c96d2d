#pragma once
// CKTKControlTheme: the common base of the toolkit's control drawing
// themes. It holds the id of the look a theme object draws; each derived
// look's constructor stores its own id. Themes live by their reference
// count and are deleted by the release that takes it to zero. It lives in
// the foundation, below the command bars, because the foundation's header
// control themes derive from it.

#include "framework/CmdTarget.h"

class CKTKControlTheme : public CCmdTarget {
public:
    CKTKControlTheme() = default;
    ~CKTKControlTheme() override = default;

    int GetThemeId() const { return m_nTheme; }

protected:
    int m_nTheme = 0;
};
