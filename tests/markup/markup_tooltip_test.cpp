// The markup tooltip style: the tooltip context makes the markup tip, which
// sizes a markup text to its measured tree plus margins, draws it (bold
// text darker than plain), and treats text that is not markup as the plain
// tip does.

#include "markup_test_support.h"

#include "toolkit/foundation/ToolTipHelpers.h"
#include "toolkit/markup/MarkupContext.h"
#include "toolkit/markup/MarkupFunctions.h"
#include "toolkit/markup/MarkupToolTip.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using markup_test::CTestBitmap;
using Tip = CKTKToolTipContext::CMarkupToolTip;
using TOOLITEM = CKTKToolTipContextToolTip::TOOLITEM;

constexpr int kMaxTipWidth = 300;

class MarkupToolTip : public testing::Test {
protected:
    void SetUp() override
    {
        m_context.SetStyle(ktkToolTipMarkup);
        m_context.SetMargin(CRect(2, 3, 4, 5));
        m_context.SetMaxTipWidth(kMaxTipWidth);
        m_pTip.reset(m_context.CreateToolTip(nullptr));
    }

    Tip* MarkupTip() const { return dynamic_cast<Tip*>(m_pTip.get()); }

    static TOOLITEM Tool(LPCWSTR lpszText)
    {
        TOOLITEM tool;
        tool.uId = 1;
        tool.strText = lpszText;
        return tool;
    }

    // The sum of darkness of the text drawn into a tip of the size.
    long long Darkness(LPCWSTR lpszText)
    {
        TOOLITEM tool = Tool(lpszText);
        const CSize size = MarkupTip()->CalcTipSize(&tool);
        CTestBitmap bitmap(size.cx, size.cy);
        CDC dc;
        dc.Attach(bitmap.GetDC());
        MarkupTip()->DrawContent(&dc, &tool, CRect(0, 0, size.cx, size.cy));
        dc.Detach();
        long long nDarkness = 0;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x)
                nDarkness += 255 - GetGValue(bitmap.GetPixel(x, y));
        }
        return nDarkness;
    }

    CKTKToolTipContext m_context;
    std::unique_ptr<CWnd> m_pTip;
};

TEST_F(MarkupToolTip, AMarkupTipIsTheMeasuredTreePlusMargins)
{
    ASSERT_NE(nullptr, MarkupTip());
    const LPCWSTR lpszText = L"<TextBlock TextWrapping='Wrap'>some <Bold>bold</Bold> words that wrap inside "
                             L"the tip's width, and more words after them</TextBlock>";
    TOOLITEM tool = Tool(lpszText);
    const CSize size = MarkupTip()->CalcTipSize(&tool);
    ASSERT_NE(nullptr, MarkupTip()->GetElement());

    CKTKMarkupContext* pContext = KTKCreateMarkupContext(nullptr);
    KTKSetMarkupDefaultFont(pContext, *m_context.GetFont(), m_context.GetTipTextColor());
    CKTKMarkupUIElement* pElement = KTKParseMarkupText(pContext, lpszText);
    const SIZE expected = KTKMeasureMarkupElement(pElement, kMaxTipWidth - 2 - 4 - 6, INT_MAX);
    KTKReleaseMarkupElement(&pElement);
    KTKReleaseMarkupContext(&pContext);

    EXPECT_GT(expected.cy, 0);
    EXPECT_EQ(CSize(expected.cx + 2 + 4 + 6, expected.cy + 3 + 5 + 6), size);
    EXPECT_LE(size.cx, kMaxTipWidth);
}

TEST_F(MarkupToolTip, PlainTextAndNoTextShowAsThePlainTip)
{
    ASSERT_NE(nullptr, MarkupTip());
    CKTKToolTipContextToolTip plain(&m_context);
    for (LPCWSTR lpszText : {L"Open the file", L"<TextBlock>unclosed", L""}) {
        TOOLITEM tool = Tool(lpszText);
        TOOLITEM plainTool = Tool(lpszText);
        EXPECT_EQ(plain.CalcTipSize(&plainTool), MarkupTip()->CalcTipSize(&tool));
        EXPECT_EQ(nullptr, MarkupTip()->GetElement());
    }
}

TEST_F(MarkupToolTip, BoldMarkupDrawsDarkerThanPlainMarkup)
{
    ASSERT_NE(nullptr, MarkupTip());
    const long long nPlain = Darkness(L"<TextBlock>mmmm</TextBlock>");
    const long long nBold = Darkness(L"<TextBlock><Bold>mmmm</Bold></TextBlock>");
    EXPECT_GT(nPlain, 0);
    EXPECT_GT(nBold, nPlain);
}

// A markup tip that sees the cursor where the test puts it.
class CPointedTip : public Tip {
public:
    CPointedTip(CKTKToolTipContext* pContext, CPoint ptCursor) : Tip(pContext), m_ptCursor(ptCursor) {}

    CRect TipRect(TOOLITEM* pTool, CSize szTip) const { return CRect(GetTipPosition(pTool, szTip), szTip); }

protected:
    CPoint GetCursorPos() const override { return m_ptCursor; }

private:
    CPoint m_ptCursor;
};

TEST_F(MarkupToolTip, TheTipOpensBelowThePointerNotBelowTheTool)
{
    // The pointer rests on the top half of a tall element: below the
    // element would be far from it, at its corner the pointer would hide
    // the text.
    const CPoint ptCursor(150, 120);
    CPointedTip tip(&m_context, ptCursor);
    TOOLITEM tool = Tool(L"<TextBlock>tip</TextBlock>");
    tool.rect = CRect(100, 100, 400, 300);
    const CSize szTip = tip.CalcTipSize(&tool);
    const CRect rcTip = tip.TipRect(&tool, szTip);
    EXPECT_EQ(ptCursor.x, rcTip.left);
    EXPECT_EQ(ptCursor.y + KTKGetCursorHeight(), rcTip.top);
    EXPECT_GT(rcTip.top, ptCursor.y);
    EXPECT_LT(rcTip.top, tool.rect.bottom);
}

} // namespace
