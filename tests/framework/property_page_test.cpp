// Property pages: showing a page puts its data into the controls again
// from the second time on, and a page whose data do not validate refuses
// to go.
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "UiTestSupport.h"
#include "framework/DataExchange.h"
#include "framework/PropertyPage.h"
#include "tests/framework/window_test_resources.h"

namespace {

// Records the direction of each exchange; fails reading when told to.
class RecordingPage : public CPropertyPage {
public:
    std::vector<BOOL> m_exchanges;
    bool m_bRefuse = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        m_exchanges.push_back(pDX->m_bSaveAndValidate);
        if (pDX->m_bSaveAndValidate && m_bRefuse)
            pDX->Fail();
    }
};

TEST(PropertyPage, ShowingAndLeavingExchangeItsData)
{
    RecordingPage page;
    ASSERT_TRUE(ui_test::ShowModeless(page, IDD_WT_FIELDS));
    // Creating the page showed its data once.
    ASSERT_EQ(page.m_exchanges, std::vector<BOOL>{FALSE});

    struct Step {
        const char* name;
        bool bActivate;
        bool bRefuse;
        BOOL bResult;
        std::vector<BOOL> exchanges;
    };
    const Step steps[] = {
        {"first shown: the data are there already", true, false, TRUE, {}},
        {"left with valid data", false, false, TRUE, {TRUE}},
        {"shown again", true, false, TRUE, {FALSE}},
        {"left with data that do not validate", false, true, FALSE, {TRUE}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        page.m_exchanges.clear();
        page.m_bRefuse = step.bRefuse;
        EXPECT_EQ(step.bActivate ? page.OnSetActive() : page.OnKillActive(), step.bResult);
        EXPECT_EQ(page.m_exchanges, step.exchanges);
    }
    page.DestroyWindow();
}

} // namespace
