#pragma once
// CKTKControlHyperlink: a caption drawn as a link; running it opens the
// document its tooltip text names. No command is sent.

#include <functional>

#include "toolkit/commandbars/Control.h"

class CKTKControlHyperlink : public CKTKControl {
    DECLARE_SERIAL(CKTKControlHyperlink)

public:
    CKTKControlHyperlink();

    // Opens the tooltip text (empty or not) through the opener.
    void OnExecute() override;
    // The caption's extent in the link font.
    CSize GetSize(CDC* pDC) override;
    // Blue, red while selected, grey when disabled; one line, no prefix.
    void Draw(CDC* pDC) override;
    // A mouse click in customize mode drags a movable link; anything else
    // runs it.
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    // The hand cursor.
    void OnMouseMove(CPoint point) override;

    static constexpr COLORREF kLinkColor = RGB(0, 0, 255);
    static constexpr COLORREF kSelectedLinkColor = RGB(255, 0, 0);

private:
    // The paint manager's regular font, else the stock GUI font.
    HFONT GetLinkFont() const;

    HCURSOR m_hCursorHand;
};

// Every hyperlink opens its document through one opener: by default the
// shell's "open" verb, shown normally. Installing one (tests) returns the
// one it replaces; an empty one restores the shell.
using KTKHyperlinkOpener = std::function<void(const CString& strFile)>;
KTKHyperlinkOpener KTKSetHyperlinkOpener(KTKHyperlinkOpener opener);
