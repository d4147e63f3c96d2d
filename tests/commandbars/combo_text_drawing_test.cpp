// The painted text of a combo box without edit window: drawn exactly once
// whenever the combo draws, on a tool bar and in a menu, in each look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "canvas.h"
#include "test_look.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlComboBox.h"
#include "toolkit/themes/DefaultTheme.h"
#include "toolkit/themes/NativeXPTheme.h"
#include "toolkit/themes/Office2003Theme.h"
#include "toolkit/themes/OfficeTheme.h"

namespace {

// Draws a combo box into a small canvas for each pairing of five looks and two bar types, and
// judges the result twice. An overriding class counts the calls to the virtual text drawing, which
// shows a look that skips the text or paints it twice. A scan of the text rectangle for pixels
// near the look's text colour then shows a call that left nothing visible.
constexpr COLORREF kCanvasBack = RGB(1, 2, 3);

class TextCountingCombo : public CKTKControlComboBox {
public:
    void DrawEditText(CDC* pDC, CRect rcText) override
    {
        // Counted first and then passed on to the base class, so that the pixels scanned later are
        // really painted.
        m_nDrawn++;
        CKTKControlComboBox::DrawEditText(pDC, rcText);
    }
    int m_nDrawn = 0;
};

TEST(ComboTextDrawing, TheSelectedTextIsDrawnOnceOnToolBarsAndInMenus)
{
    const struct {
        const char* name;
        // A factory, so that each bar gets a look of its own.
        std::function<CKTKPaintManager*()> make;
    } looks[] = {
        {"base", [] { return static_cast<CKTKPaintManager*>(new TestLook); }},
        {"classic", [] { return static_cast<CKTKPaintManager*>(new CKTKDefaultTheme); }},
        {"native", [] { return static_cast<CKTKPaintManager*>(new CKTKNativeXPTheme); }},
        {"office", [] { return static_cast<CKTKPaintManager*>(new CKTKOfficeTheme); }},
        {"office 2003", [] { return static_cast<CKTKPaintManager*>(new CKTKOffice2003Theme); }},
    };
    const struct {
        const char* name;
        KTKBarType barType;
    } bars[] = {
        {"tool bar", ktkBarTypeNormal},
        {"menu", ktkBarTypePopup},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        for (const auto& b : bars) {
            SCOPED_TRACE(b.name);
            CKTKCommandBar bar(b.barType);
            CKTKPaintManager* pLook = look.make();
            pLook->RefreshMetrics();
            bar.SetPaintManager(pLook);
            TextCountingCombo combo;
            combo.SetParent(&bar);
            combo.SetWidth(160);
            combo.AddString(L"WWWW");
            combo.SetCurSel(0);
            Canvas canvas(200, 30, kCanvasBack);
            combo.GetSize(&canvas.Dc());
            combo.SetRect(CRect(0, 2, 200, 26));

            combo.Draw(&canvas.Dc());

            EXPECT_EQ(combo.m_nDrawn, 1);
            const CRect rcText = combo.GetTextRect();
            // Looks that draw the box put the text on its background, where
            // smoothed strokes come out near the text colour.
            const COLORREF clrBack = canvas.At(rcText.right - 2, rcText.top + 1);
            const COLORREF clrInk = pLook->GetColor(COLOR_WINDOWTEXT);
            // Ink is a pixel unlike the sampled background with each channel less than 80 from the
            // text colour: for black text (79, 79, 79) counts and (80, 0, 0) does not. Without the
            // background test a dark box would count as text throughout.
            const auto nearInk = [&](COLORREF clr) {
                return clr != clrBack && std::abs(GetRValue(clr) - GetRValue(clrInk)) < 80 &&
                       std::abs(GetGValue(clr) - GetGValue(clrInk)) < 80 &&
                       std::abs(GetBValue(clr) - GetBValue(clrInk)) < 80;
            };
            int nInk = 0;
            // The inset of two pixels keeps the rectangle's edges out of the count.
            for (int y = rcText.top + 2; y < rcText.bottom - 2; ++y)
                for (int x = rcText.left + 2; x < rcText.right - 2; ++x)
                    nInk += nearInk(canvas.At(x, y)) ? 1 : 0;
            EXPECT_GT(nInk, 0) << "the item's text shows";
            combo.SetParent(nullptr);
        }
    }
}

} // namespace
