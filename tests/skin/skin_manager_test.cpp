// The skin manager and the metrics of the program's NormalBlue skin, loaded
// from the test program's resources.

#include <gtest/gtest.h>

#include "CStringPrinter.h"
#include "toolkit/foundation/SoundPlayer.h"
#include "toolkit/skin/SkinManager.h"
#include "toolkit/skin/SkinManagerClass.h"
#include "toolkit/skin/SkinManagerMetrics.h"
#include "toolkit/skin/SkinManagerResourceFile.h"
#include "toolkit/skin/SkinManagerSchema.h"

#include <windows.h>

#include <string>

namespace {

// Puts a display depth in place of the screen's for its lifetime.
class DisplayDepthScope {
public:
    // The initialiser does both jobs: KTKSetSkinDisplayDepth installs the new function and returns
    // the one it replaces, which the destructor puts back. The lambda copies bitsPerPixel, so it
    // stays valid after the constructor's parameter is gone.
    explicit DisplayDepthScope(int bitsPerPixel)
        : m_previous(KTKSetSkinDisplayDepth([bitsPerPixel] { return bitsPerPixel; }))
    {
    }
    ~DisplayDepthScope() { KTKSetSkinDisplayDepth(m_previous); }

private:
    KTKSkinDisplayDepth m_previous;
};

// GoogleTest builds a new fixture for each test, so each starts with its own manager that has no
// skin loaded, independent of the process-wide one.
class SkinManager : public testing::Test {
protected:
    // A null module name means the running executable, whose resources hold the skin that the
    // tests load by name.
    SkinManager() { m_manager.GetResourceFile()->SetModuleHandle(::GetModuleHandleW(nullptr)); }

    // Sets the options before loading, because the load builds the metrics from them. The default
    // 15 is the full set of options; a test that wants fewer clears bits from it.
    BOOL LoadProgramSkin(DWORD applyOptions = 15)
    {
        m_manager.SetApplyOptions(applyOptions);
        return m_manager.LoadSkin(nullptr, L"NormalBlue.ini");
    }

    CKTKSkinManager m_manager;
};

TEST_F(SkinManager, LoadsTheProgramSkinFromTheResources)
{
    EXPECT_FALSE(m_manager.IsEnabled());
    EXPECT_EQ(m_manager.GetSchema(), nullptr);
    EXPECT_EQ(m_manager.GetMetrics(), nullptr);

    ASSERT_TRUE(m_manager.LoadSkin(nullptr, L"NormalBlue.ini"));
    EXPECT_TRUE(m_manager.IsEnabled());
    ASSERT_NE(m_manager.GetSchema(), nullptr);
    // The manager hands out the schema's own metrics object, not a second one.
    EXPECT_EQ(m_manager.GetMetrics(), m_manager.GetSchema()->GetMetrics());
    EXPECT_GT(m_manager.GetSchema()->GetPropertyCount(), 0);
}

TEST_F(SkinManager, DisplayDepthDecidesWhetherASkinLoads)
{
    // The limit lies between 8 and 15 bits per pixel. The refused depths come first, while the
    // manager has no skin; each accepted depth after 15 loads over the skin of the pass before.
    const struct {
        int bitsPerPixel;
        BOOL loads;
    } cases[] = {{4, FALSE}, {8, FALSE}, {15, TRUE}, {16, TRUE}, {32, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        // Ends with each pass, so the previous depth function is back before the next case
        // installs its own.
        DisplayDepthScope depth(c.bitsPerPixel);
        EXPECT_EQ(m_manager.LoadSkin(nullptr, L"NormalBlue.ini"), c.loads);
        EXPECT_EQ(m_manager.IsEnabled(), c.loads);
        EXPECT_EQ(m_manager.GetSchema() != nullptr, c.loads == TRUE);
    }
}

TEST_F(SkinManager, FailedLoadLeavesNoSkin)
{
    // The failing load has to clear a skin that is really there; on an empty manager the checks
    // below would hold without any clearing.
    ASSERT_TRUE(LoadProgramSkin());
    EXPECT_FALSE(m_manager.LoadSkin(nullptr, L"Missing.ini"));
    EXPECT_FALSE(m_manager.IsEnabled());
    EXPECT_EQ(m_manager.GetSchema(), nullptr);
    EXPECT_EQ(m_manager.GetSkinClass(L"BUTTON"), nullptr);
}

// A load, whether it succeeds or not, ends the menu sound thread; the next
// menu sound starts a new one.
TEST_F(SkinManager, LoadingASkinStopsTheMenuSoundThread)
{
    const wchar_t* const files[] = {L"NormalBlue.ini", L"Missing.ini"};
    CKTKSoundPlayer* player = KTKGetSoundPlayer();
    for (const wchar_t* file : files) {
        SCOPED_TRACE(file);
        // Even ktkSoundNone starts the thread, so the test can have it running without choosing a
        // sound.
        player->PlaySoundEvent(ktkSoundNone);
        ASSERT_TRUE(player->IsThreadRunning());
        // The result is ignored on purpose: the second file is missing, and its failed load must
        // stop the thread too.
        m_manager.LoadSkin(nullptr, file);
        EXPECT_FALSE(player->IsThreadRunning());
    }
    player->PlaySoundEvent(ktkSoundNone);
    EXPECT_TRUE(player->IsThreadRunning());
    // The player is shared by the process, so the thread started just above is stopped before the
    // test ends.
    player->StopThread();
}

TEST_F(SkinManager, ThemeSysColorAnswersOnlySystemColourIdentifiers)
{
    // With no skin loaded the answer is the system's own colour. Code 1616 stands for
    // COLOR_BTNFACE, whose index is 15, so a code is 1601 plus the index.
    EXPECT_EQ(m_manager.GetThemeSysColor(1616), ::GetSysColor(COLOR_BTNFACE));
    ASSERT_TRUE(LoadProgramSkin());
    // Codes 1601 to 1631 cover the indexes 0 to 30. The codes just outside, 1600 and 1632, give
    // -1, which is no RGB value, and not a neighbouring colour.
    const struct {
        int propertyCode;
        COLORREF color;
    } cases[] = {
        {1600, static_cast<COLORREF>(-1)}, {1601, RGB(234, 242, 251)}, {1616, RGB(196, 213, 233)},
        {1631, RGB(196, 213, 233)},        {1632, static_cast<COLORREF>(-1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_manager.GetThemeSysColor(c.propertyCode), c.color) << c.propertyCode;
    EXPECT_TRUE(m_manager.GetThemeSysBool(1001));
    EXPECT_FALSE(m_manager.GetThemeSysBool(2201));
    EXPECT_FALSE(m_manager.GetThemeSysBool(1202));
}

TEST_F(SkinManager, OneClassPerNameWithoutRegardToCase)
{
    ASSERT_TRUE(LoadProgramSkin());
    // A reference to the schema's live map, so its count shows what each lookup below adds. Two
    // spellings of one name leave a single entry, and an unknown name leaves none.
    CMapStringToPtr& classes = m_manager.GetSchema()->GetClassMap();
    CKTKSkinManagerClass* button = m_manager.GetSkinClass(L"button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(m_manager.GetSkinClass(L"BUTTON"), button);
    EXPECT_EQ(button->GetClassName(), CString(L"BUTTON"));
    EXPECT_EQ(button->GetClassCode(), 7);
    EXPECT_EQ(classes.GetCount(), 1);

    EXPECT_EQ(m_manager.GetSkinClass(L"StatusBar"), nullptr);
    EXPECT_EQ(classes.GetCount(), 1);

    EXPECT_EQ(m_manager.FindSkinClass(button), button);
    // Has the same schema, name and code as the real class but was never put into the map.
    // FindSkinClass must go by the object's address, not by its description.
    CKTKSkinManagerClass stranger(m_manager.GetSchema(), L"BUTTON", 7);
    EXPECT_EQ(m_manager.FindSkinClass(&stranger), nullptr);
}

TEST_F(SkinManager, ApplyOptionsBeforeALoadAreOnlyStored)
{
    m_manager.SetApplyOptions(SKIN_APPLY_COLORS);
    EXPECT_EQ(m_manager.GetApplyOptions(), SKIN_APPLY_COLORS);
    EXPECT_FALSE(m_manager.IsEnabled());
    EXPECT_EQ(m_manager.GetSchema(), nullptr);
}

TEST_F(SkinManager, MetricsWithEveryOption)
{
    ASSERT_TRUE(LoadProgramSkin(15));
    CKTKSkinManagerMetrics* metrics = m_manager.GetMetrics();
    ASSERT_NE(metrics, nullptr);
    EXPECT_EQ(metrics->m_cyCaption, 26);
    EXPECT_EQ(metrics->m_cySmallCaption, 18);
    EXPECT_EQ(metrics->m_cxVScroll, 17);
    EXPECT_EQ(metrics->m_cyHScroll, 17);
    // The system's own sizes are kept beside the skin's, so code that needs the original caption
    // height or scroll bar width can still get it when the skin replaces them.
    EXPECT_EQ(metrics->m_cyOsCaption, ::GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(metrics->m_cxOsVScroll, ::GetSystemMetrics(SM_CXVSCROLL));

    // The last two rows are just outside the valid indexes 0 to 30 and must give 0. The metrics
    // and the schema are both asked, as they have to agree on each index.
    const struct {
        int index;
        COLORREF color;
    } colors[] = {
        {COLOR_BTNFACE, RGB(196, 213, 233)},
        {COLOR_HIGHLIGHT, RGB(167, 205, 240)},
        {COLOR_MENUHILIGHT, RGB(251, 200, 79)},
        {COLOR_INFOBK, RGB(255, 255, 225)},
        {31, 0},
        {-1, 0},
    };
    for (const auto& c : colors) {
        EXPECT_EQ(metrics->GetColor(c.index), c.color) << c.index;
        EXPECT_EQ(m_manager.GetSchema()->GetColor(c.index), c.color) << c.index;
    }
    EXPECT_EQ(m_manager.GetSchema()->GetFaceColor(), RGB(196, 213, 233));
    EXPECT_EQ(metrics->m_clrEdgeShadow, RGB(146, 171, 202));
    EXPECT_EQ(metrics->m_clrEdgeLight, RGB(241, 239, 226));

    LOGFONT caption{};
    ASSERT_TRUE(metrics->m_fntCaption.GetLogFont(&caption));
    EXPECT_EQ(_wcsicmp(caption.lfFaceName, L"Tahoma"), 0);
    HDC screen = ::GetDC(nullptr);
    // A negative lfHeight asks for a character height, here 10 points turned into pixels: at 96
    // dots per inch, 10 * 96 / 72 rounds to 13, so the expected value is -13.
    EXPECT_EQ(caption.lfHeight, -::MulDiv(10, ::GetDeviceCaps(screen, LOGPIXELSY), 72));
    ::ReleaseDC(nullptr, screen);
}

TEST_F(SkinManager, MetricsWithoutTheMetricsOptionKeepSystemSizesButSkinColours)
{
    // Clears the one metrics bit and keeps the others, so sizes and fonts come from the system
    // while colours still come from the skin.
    ASSERT_TRUE(LoadProgramSkin(15 & ~SKIN_APPLY_METRICS));
    CKTKSkinManagerMetrics* metrics = m_manager.GetMetrics();
    EXPECT_EQ(metrics->m_cyCaption, ::GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(metrics->m_cySmallCaption, ::GetSystemMetrics(SM_CYSMCAPTION));
    EXPECT_EQ(metrics->m_cxVScroll, ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(metrics->GetColor(COLOR_BTNFACE), RGB(196, 213, 233));

    NONCLIENTMETRICS ncm{};
    // SystemParametersInfo tells the version of the structure by cbSize, so it has to be set
    // before the call.
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    LOGFONT caption{};
    metrics->m_fntCaption.GetLogFont(&caption);
    EXPECT_EQ(std::wstring(caption.lfFaceName), std::wstring(ncm.lfCaptionFont.lfFaceName));
    EXPECT_EQ(caption.lfHeight, ncm.lfCaptionFont.lfHeight);

    // Switching the option on with the skin loaded refreshes at once.
    m_manager.SetApplyOptions(15);
    // The metrics are asked for again, so the check does not depend on the earlier pointer still
    // being the current object.
    EXPECT_EQ(m_manager.GetMetrics()->m_cyCaption, 26);
}

TEST_F(SkinManager, MetricBrushesAreTheMetricsOwn)
{
    ASSERT_TRUE(LoadProgramSkin());
    CKTKSkinManagerMetrics* metrics = m_manager.GetMetrics();
    EXPECT_TRUE(metrics->IsMetricObject(metrics->m_brTheme[COLOR_WINDOW]));
    EXPECT_TRUE(metrics->IsMetricObject(metrics->m_brushDialog));
    EXPECT_TRUE(metrics->IsMetricObject(metrics->m_brushWindow));
    EXPECT_EQ(metrics->m_brushTabControl, nullptr);
    LOGBRUSH face{};
    ASSERT_TRUE(::GetObject(metrics->m_brushDialog, sizeof(face), &face));
    EXPECT_EQ(face.lbColor, RGB(196, 213, 233));

    // A brush made outside the metrics must not be taken for one of theirs, or code that asks
    // IsMetricObject before deleting a brush would treat it wrongly.
    HBRUSH other = ::CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_FALSE(metrics->IsMetricObject(other));
    ::DeleteObject(other);
    EXPECT_FALSE(metrics->IsMetricObject(::GetStockObject(BLACK_PEN)));
}

TEST(SkinMetrics, WithoutASchemaTheColoursAreTheSystems)
{
    CKTKSkinManagerMetrics metrics(nullptr);
    // Before the first refresh no colour has been read, and each one asked for here is -1.
    // RefreshMetrics then fills the table from the system, since there is no schema to ask.
    EXPECT_EQ(metrics.GetColor(COLOR_WINDOW), static_cast<COLORREF>(-1));
    metrics.RefreshMetrics();
    for (int i = 0; i < CKTKSkinManagerMetrics::kColorCount; i++)
        EXPECT_EQ(metrics.GetColor(i), ::GetSysColor(i)) << i;
    // A refresh without a schema fills in colours, but the caption height stays 0.
    EXPECT_EQ(metrics.m_cyCaption, 0);
}

TEST(SkinManagerSingleton, OneManagerForTheProcess)
{
    CKTKSkinManager* manager = KTKGetSkinManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(KTKGetSkinManager(), manager);
    // Holds only as long as no other test in the process leaves different options on the shared
    // manager.
    EXPECT_EQ(manager->GetApplyOptions(), 15u);
    EXPECT_EQ(manager->GetResourceFile()->GetSkinManager(), manager);
}

} // namespace
