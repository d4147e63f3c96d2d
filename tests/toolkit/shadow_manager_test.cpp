// Popup shadows: when they are made, where their windows lie and how they
// join, how they follow a growing owner (also right-to-left), the alpha
// gradient of layered shadows, and how they follow the owner's visibility
// and destruction while keeping the manager alive.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "toolkit/foundation/ShadowManager.h"

namespace {

using CShadowWnd = CKTKShadowManager::CShadowWnd;

// Opens the manager to the tests: it makes the alpha switch public, looks shadows up by owner and
// side, and reports its own destruction. The manager is reference counted, so the tests create it
// with new and let go with InternalRelease, never with delete.
class TestShadowManager : public CKTKShadowManager {
public:
    // The flag is optional. When given, it must outlive the manager, whose destructor writes to
    // it.
    explicit TestShadowManager(bool* pDestroyed = nullptr) : m_pDestroyed(pDestroyed) {}
    ~TestShadowManager() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }

    using CKTKShadowManager::m_bAlphaShadow;

    // Collects the owner's shadows in list order, which the offset test relies on to find those
    // added last. A negative side matches every side, since 0 is itself a valid side.
    std::vector<CShadowWnd*> Shadows(CWnd* pOwner, int nSide = -1) const
    {
        std::vector<CShadowWnd*> result;
        // GetNext returns the current element and moves pos on; pos becomes null after the last
        // one and ends the loop.
        for (POSITION pos = m_lstShadow.GetHeadPosition(); pos;) {
            CShadowWnd* pShadow = m_lstShadow.GetNext(pos);
            if (pShadow->m_pOwner == pOwner && (nSide < 0 || pShadow->m_nSide == nSide))
                result.push_back(pShadow);
        }
        return result;
    }
    // Gives a shadow only if exactly one matches. None and several both give null, so an ambiguous
    // lookup fails the caller's assertion and doesn't pick one at random.
    CShadowWnd* Shadow(CWnd* pOwner, int nSide) const
    {
        auto shadows = Shadows(pOwner, nSide);
        return shadows.size() == 1 ? shadows.front() : nullptr;
    }
    INT_PTR Count() const { return m_lstShadow.GetCount(); }

private:
    bool* m_pDestroyed;
};

// Sets the system's drop-shadow setting for the test's lifetime.
class DropShadowSetting {
public:
    // Saves the present setting before changing it. SPI_SETDROPSHADOW takes the value itself in
    // the pointer argument, hence the casts, and the final 0 neither stores the change in the user
    // profile nor broadcasts it.
    explicit DropShadowSetting(BOOL bOn)
    {
        ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &m_bSaved, 0);
        ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bOn)), 0);
    }
    // Runs also when a failed assertion leaves the test early, so the user's setting comes back in
    // that case too.
    ~DropShadowSetting()
    {
        ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(m_bSaved)), 0);
    }

private:
    BOOL m_bSaved = FALSE;
};

// A visible popup; with a notch cut out of its top-left corner its window
// region is complex, which gives it a corner shadow.
class OwnerWindow : public CWnd {
public:
    OwnerWindow(const CRect& rc, bool bComplexRegion, DWORD dwExStyle = 0)
    {
        CreateEx(dwExStyle | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, rc.left, rc.top, rc.Width(),
                 rc.Height(), nullptr, nullptr);
        // Shows the window without activating it, so the focus stays where it was.
        ShowWindow(SW_SHOWNA);
        if (bComplexRegion) {
            // Must exist as a region before CombineRgn can write the result into it: the full
            // window rectangle less the 5 x 5 notch.
            HRGN hRgn = ::CreateRectRgn(0, 0, rc.Width(), rc.Height());
            HRGN hNotch = ::CreateRectRgn(0, 0, 5, 5);
            ::CombineRgn(hRgn, hRgn, hNotch, RGN_DIFF);
            ::DeleteObject(hNotch);
            // From here the system owns hRgn, so it isn't deleted here. The notch was only an
            // operand and has already been deleted.
            SetWindowRgn(hRgn, FALSE);
        }
    }
};

CRect WindowRect(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc;
}

// The three values are those of m_nSide in the shadow windows and also serve as the side argument
// of Shadows and Shadow.
constexpr int kRight = 0;
constexpr int kBottom = 1;
constexpr int kCorner = 2;
const CRect kNoExclusion(0, 0, 0, 0);

// Holds the creator's reference for the length of a test. Owner windows are locals of the test
// body and are therefore destroyed before TearDown gives up that reference.
class ShadowManagerTest : public testing::Test {
protected:
    void SetUp() override { m_pManager = new TestShadowManager; }
    void TearDown() override { m_pManager->InternalRelease(); }

    TestShadowManager* m_pManager = nullptr;
};

// The join, offset and gradient tests leave the alpha switch as the constructor set it. Their
// numbers assume layered shadows, so a display without them would show up here first.
TEST_F(ShadowManagerTest, LayeredShadowsAreAvailableOnTheTestDisplay)
{
    EXPECT_TRUE(m_pManager->IsAlphaShadowAvailable());
    EXPECT_TRUE(m_pManager->m_bAlphaShadow);
}

// One combination of system setting, alpha switch and flags, with the number of shadows it must
// give.
struct MadeCase {
    BOOL bDropShadow;
    BOOL bAlpha;
    DWORD dwFlags;
    size_t count;
};

void PrintTo(const MadeCase& c, std::ostream* os)
{
    *os << "drop shadow " << c.bDropShadow << ", alpha " << c.bAlpha << ", flags " << c.dwFlags;
}

class ShadowsMade : public ShadowManagerTest, public testing::WithParamInterface<MadeCase> {};

// Without bit 0 both the system's drop-shadow setting and the alpha switch must be on. Bit 0
// overrides both, so even with alpha off two plain shadows are made.
TEST_P(ShadowsMade, OnlyWithDropShadowsAndAlphaUnlessBitZero)
{
    DropShadowSetting setting(GetParam().bDropShadow);
    m_pManager->m_bAlphaShadow = GetParam().bAlpha;
    m_pManager->SetFlags(GetParam().dwFlags);
    // The owner has no notch and so gets no corner shadow, which makes 2, right and bottom, the
    // full number here.
    OwnerWindow owner(CRect(100, 100, 300, 200), false);
    m_pManager->AddShadows(&owner, kNoExclusion, 0);
    EXPECT_EQ(m_pManager->Shadows(&owner).size(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Table, ShadowsMade,
                         testing::Values(MadeCase{FALSE, TRUE, 0, 0}, MadeCase{FALSE, TRUE, 1, 2},
                                         MadeCase{TRUE, TRUE, 0, 2}, MadeCase{TRUE, TRUE, 1, 2},
                                         MadeCase{TRUE, FALSE, 0, 0}, MadeCase{TRUE, FALSE, 1, 2}));

// One side of a notched owner with its expected window rectangle in screen coordinates, for
// layered or plain shadows.
struct PlaceCase {
    BOOL bAlpha;
    int nSide;
    CRect rc;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << "alpha " << c.bAlpha << ", side " << c.nSide;
}

class ShadowPlaces : public ShadowManagerTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(ShadowPlaces, AlongTheOwnerEdgesAndInItsCorner)
{
    m_pManager->m_bAlphaShadow = GetParam().bAlpha;
    m_pManager->SetFlags(CKTKShadowManager::kShadowAlways);
    OwnerWindow owner(CRect(100, 100, 300, 200), true);
    m_pManager->AddShadows(&owner, kNoExclusion, 0);
    // Right, bottom and corner; the third comes from the owner's complex region.
    ASSERT_EQ(m_pManager->Shadows(&owner).size(), 3u);

    CShadowWnd* pShadow = m_pManager->Shadow(&owner, GetParam().nSide);
    ASSERT_NE(pShadow, nullptr);
    EXPECT_EQ(WindowRect(pShadow), GetParam().rc);
    EXPECT_TRUE(pShadow->IsWindowVisible());
    EXPECT_EQ(pShadow->GetStyle() & WS_POPUP, static_cast<DWORD>(WS_POPUP));
    // Both bits are masked and compared with the exact value, so a plain shadow that was layered
    // by mistake fails as well.
    EXPECT_EQ(pShadow->GetExStyle() & (WS_EX_LAYERED | WS_EX_TOOLWINDOW),
              static_cast<DWORD>(GetParam().bAlpha ? WS_EX_LAYERED | WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW));
    // HTTRANSPARENT lets the mouse reach the window below, so a shadow doesn't swallow clicks.
    EXPECT_EQ(pShadow->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(GetParam().rc.left, GetParam().rc.top)),
              HTTRANSPARENT);
}

// Layered shadows are 4 pixels thick and plain ones 2. For the owner (100, 100, 300, 200) and
// thickness 4, the right one starts at 100 + 4 = 104 and stops at the owner's bottom, while the
// bottom one runs from 104 to 304 and so fills the outer corner. The corner shadow is the single
// pixel just inside the owner's bottom right, whatever the thickness.
INSTANTIATE_TEST_SUITE_P(Table, ShadowPlaces,
                         testing::Values(PlaceCase{TRUE, kRight, CRect(300, 104, 304, 200)},
                                         PlaceCase{TRUE, kBottom, CRect(104, 200, 304, 204)},
                                         PlaceCase{TRUE, kCorner, CRect(299, 199, 300, 200)},
                                         PlaceCase{FALSE, kRight, CRect(300, 102, 302, 200)},
                                         PlaceCase{FALSE, kBottom, CRect(102, 200, 302, 202)},
                                         PlaceCase{FALSE, kCorner, CRect(299, 199, 300, 200)}));

TEST_F(ShadowManagerTest, PlainShadowPaintsTheButtonShadowColour)
{
    m_pManager->m_bAlphaShadow = FALSE;
    m_pManager->SetFlags(CKTKShadowManager::kShadowAlways);
    // A topmost owner puts its shadows above every other window.
    OwnerWindow owner(CRect(100, 100, 300, 200), false, WS_EX_TOPMOST);
    m_pManager->AddShadows(&owner, kNoExclusion, 0);
    CShadowWnd* pShadow = m_pManager->Shadow(&owner, kBottom);
    ASSERT_NE(pShadow, nullptr);
    EXPECT_TRUE(pShadow->GetExStyle() & WS_EX_TOPMOST);
    // The pixels are taken from the screen, so a window lying over the shadow would spoil the
    // picture. The share must be exactly 1.0: a plain shadow is one solid colour.
    ui_test::WindowImage image = ui_test::CaptureScreen(pShadow->GetSafeHwnd());
    EXPECT_EQ(image.ShareOf(::GetSysColor(COLOR_BTNSHADOW), CRect(0, 0, image.Width(), image.Height())), 1.0);
}

// Two owners whose shadows cross, and the rectangle that one shadow of the second owner must have
// after it was lengthened.
struct JoinCase {
    const char* name;
    CRect rcFirstOwner;
    CRect rcSecondOwner;
    int nJoinedSide; // of the second owner
    CRect rcJoined;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShadowJoins : public ShadowManagerTest, public testing::WithParamInterface<JoinCase> {};

TEST_P(ShadowJoins, NewShadowReachesOverTheOneItMeets)
{
    m_pManager->SetFlags(CKTKShadowManager::kShadowAlways);
    OwnerWindow first(GetParam().rcFirstOwner, false);
    OwnerWindow second(GetParam().rcSecondOwner, false);
    // The order matters: the first owner's shadows must already be there for the second owner's to
    // meet them. The shadow checked belongs to the second owner, the newcomer that gets extended.
    m_pManager->AddShadows(&first, kNoExclusion, 0);
    m_pManager->AddShadows(&second, kNoExclusion, 1);
    CShadowWnd* pJoined = m_pManager->Shadow(&second, GetParam().nJoinedSide);
    ASSERT_NE(pJoined, nullptr);
    // Only one edge moves: the left of the bottom shadow from 203 to 203 - 9 = 194, or the top of
    // the right shadow from 203 to 203 - 8 = 195. The opposite edges stay where an unjoined shadow
    // has them.
    EXPECT_EQ(WindowRect(pJoined), GetParam().rcJoined);
}

// Thickness 4: the first owner's right shadow (200, 104, 204, 300) meets the
// second's bottom shadow (203, 200, 304, 204), whose left moves by 2 * 4 + 1;
// the first owner's bottom shadow (104, 200, 304, 204) meets the second's
// right shadow (250, 203, 254, 350), whose top moves up by 2 * 4.
INSTANTIATE_TEST_SUITE_P(Table, ShadowJoins,
                         testing::Values(JoinCase{"BottomOverRight", CRect(100, 100, 200, 300),
                                                  CRect(199, 150, 300, 200), kBottom, CRect(194, 200, 304, 204)},
                                         JoinCase{"RightOverBottom", CRect(100, 100, 300, 200),
                                                  CRect(150, 199, 250, 350), kRight, CRect(250, 195, 254, 350)}),
                         [](const testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

// Describes how one shadow reacts to a growing owner, as factors of the growth: 0 leaves a value
// alone, 1 adds the growth and -1 subtracts it.
struct OffsetCase {
    BOOL bRightToLeft;
    int nSide;
    // Multiples of dx and dy added to x, y, width and height.
    int xByDx, yByDy, widthByDx, heightByDy;
};

void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << (c.bRightToLeft ? "right-to-left" : "left-to-right") << ", side " << c.nSide;
}

class ShadowOffsets : public ShadowManagerTest, public testing::WithParamInterface<OffsetCase> {};

TEST_P(ShadowOffsets, GrowingOwnerMovesAndStretchesItsShadows)
{
    // The two amounts differ so that mixed-up axes give a wrong result.
    constexpr int dx = 10;
    constexpr int dy = 20;
    m_pManager->SetFlags(CKTKShadowManager::kShadowAlways | CKTKShadowManager::kShadowClip);
    // The notch is needed for the corner rows, since a plain region gives no corner shadow.
    OwnerWindow owner(CRect(100, 100, 300, 200), true, GetParam().bRightToLeft ? WS_EX_LAYOUTRTL : 0);
    m_pManager->AddShadows(&owner, kNoExclusion, 0);
    // Adds shadows for a separate rectangle under the same owner. They are marked as fixed and
    // must not follow the owner, so the loop below skips them when it picks the shadow to measure.
    m_pManager->AddShadowsForRect(400, 400, 500, 500, &owner);
    CShadowWnd* pShadow = nullptr;
    for (CShadowWnd* pCandidate : m_pManager->Shadows(&owner, GetParam().nSide)) {
        if (!pCandidate->m_bFixed)
            pShadow = pCandidate;
    }
    ASSERT_NE(pShadow, nullptr);
    // The fixed shadows were added last, so the last bottom shadow in the list is one of them; the
    // assertion confirms it.
    CShadowWnd* pFixed = m_pManager->Shadows(&owner, kBottom).back();
    ASSERT_TRUE(pFixed->m_bFixed);
    const CRect rcFixed = WindowRect(pFixed);
    const CRect rcBefore = WindowRect(pShadow);

    // The owner itself isn't resized. Whatever moves does so because of this call alone.
    m_pManager->OffsetShadow(&owner, dx, dy);
    const CRect rcAfter = WindowRect(pShadow);
    EXPECT_EQ(rcAfter.left, rcBefore.left + GetParam().xByDx * dx);
    EXPECT_EQ(rcAfter.top, rcBefore.top + GetParam().yByDy * dy);
    EXPECT_EQ(rcAfter.Width(), rcBefore.Width() + GetParam().widthByDx * dx);
    EXPECT_EQ(rcAfter.Height(), rcBefore.Height() + GetParam().heightByDy * dy);
    EXPECT_EQ(WindowRect(pFixed), rcFixed);
}

// With the growth of (10, 20), a left-to-right bottom shadow moves down 20 and widens by 10. A
// right-to-left owner grows to the left, so its bottom shadow also starts 10 further left and
// keeps its right edge. Its right shadow then only gets 20 longer, and its corner only moves down.
INSTANTIATE_TEST_SUITE_P(Table, ShadowOffsets,
                         testing::Values(OffsetCase{FALSE, kBottom, 0, 1, 1, 0}, OffsetCase{FALSE, kCorner, 1, 1, 0, 0},
                                         OffsetCase{FALSE, kRight, 1, 0, 0, 1}, OffsetCase{TRUE, kBottom, -1, 1, 1, 0},
                                         OffsetCase{TRUE, kCorner, 0, 1, 0, 0}, OffsetCase{TRUE, kRight, 0, 0, 0, 1}));

// One pixel of a drawn band and the alpha it must have. Rows count from the bottom, as in a
// bottom-up bitmap, so row 0 is the lowest.
struct AlphaCase {
    DWORD dwFlags;
    int nSide;
    int cx, cy;
    int x, nRowFromBottom;
    int nAlpha;
};

void PrintTo(const AlphaCase& c, std::ostream* os)
{
    *os << "flags " << c.dwFlags << ", side " << c.nSide << ", " << c.cx << "x" << c.cy << " at (" << c.x << ", "
        << c.nRowFromBottom << ")";
}

class ShadowAlphas : public ShadowManagerTest, public testing::WithParamInterface<AlphaCase> {};

// The rows below follow from distances to the outer edges, with factors up to 4. In the middle of
// a bottom band the alpha is 30 x (row + 1), so row 3 gives 120. In an end block it is 6 x column
// x row distance: at x = 16, row 2 of a 20 wide band, 6 x 4 x 3 = 72. In the 6 wide band the
// blocks overlap, and x = 2, row 1 takes the right block's 6 x 4 x 2 = 48, not the left one's 36.
TEST_P(ShadowAlphas, GradientOfTheLayeredBitmap)
{
    const AlphaCase& c = GetParam();
    m_pManager->SetFlags(c.dwFlags);
    // No window is created for this shadow; DrawShadowBits needs only the manager, the side and a
    // buffer.
    CShadowWnd shadow(m_pManager);
    shadow.m_nSide = c.nSide;
    // The filler has an alpha byte of 222, above the highest expected value of 120, so a pixel
    // that was never drawn can't pass.
    std::vector<DWORD> bits(c.cx * c.cy, 0xDEADBEEF);
    shadow.DrawShadowBits(bits.data(), c.cx, c.cy);
    EXPECT_EQ(static_cast<int>(bits[c.nRowFromBottom * c.cx + c.x] >> 24), c.nAlpha);
}

// e = 6 and step 30, halved with bit 0. A bottom band of 8 pixels or less
// has only its end blocks, the right one drawn last; bands narrower or
// shorter than the end blocks keep to their pixels.
INSTANTIATE_TEST_SUITE_P(
    Table, ShadowAlphas,
    testing::Values(AlphaCase{0, kCorner, 1, 1, 0, 0, 120}, AlphaCase{1, kCorner, 1, 1, 0, 0, 60},
                    AlphaCase{0, kBottom, 20, 4, 0, 0, 6}, AlphaCase{0, kBottom, 20, 4, 3, 3, 96},
                    AlphaCase{0, kBottom, 20, 4, 10, 0, 30}, AlphaCase{0, kBottom, 20, 4, 10, 3, 120},
                    AlphaCase{0, kBottom, 20, 4, 16, 2, 72}, AlphaCase{0, kBottom, 20, 4, 19, 0, 6},
                    AlphaCase{1, kBottom, 20, 4, 10, 3, 60}, AlphaCase{1, kBottom, 20, 4, 3, 3, 48},
                    AlphaCase{0, kBottom, 6, 4, 2, 1, 48}, AlphaCase{0, kBottom, 6, 4, 5, 0, 6},
                    AlphaCase{0, kBottom, 2, 4, 1, 3, 24},
                    AlphaCase{0, kRight, 4, 20, 0, 19, 24}, AlphaCase{0, kRight, 4, 20, 0, 16, 96},
                    AlphaCase{0, kRight, 4, 20, 3, 16, 24}, AlphaCase{0, kRight, 4, 20, 0, 0, 120},
                    AlphaCase{0, kRight, 4, 20, 1, 15, 90}, AlphaCase{0, kRight, 4, 20, 3, 0, 30},
                    AlphaCase{1, kRight, 4, 20, 0, 0, 60}, AlphaCase{0, kRight, 4, 3, 0, 2, 24},
                    AlphaCase{0, kRight, 4, 3, 0, 0, 72}));

// The colour is scaled by alpha / 120, the darkest alpha, and not by alpha / 255. At alpha 6 the
// factor is 1/20, so (200, 100, 40) becomes (10, 5, 2). The bitmap keeps red above green and blue
// in the lowest byte, the reverse of a COLORREF.
TEST_F(ShadowManagerTest, ColourPartScalesTheShadowColour)
{
    m_pManager->SetShadowColor(RGB(200, 100, 40));
    CShadowWnd shadow(m_pManager);
    shadow.m_nSide = kBottom;
    std::vector<DWORD> bits(20 * 4);
    shadow.DrawShadowBits(bits.data(), 20, 4);
    EXPECT_EQ(bits[0], 0x060A0502u); // alpha 6, factor 1/20
    EXPECT_EQ(bits[3 * 20 + 10], 0x78C86428u); // alpha 120, factor 1
    EXPECT_EQ(bits[1 * 20 + 10], 0x3C643214u); // alpha 60, factor 1/2
}

// Follows a manager through its whole life. It isn't held by the fixture, because here it must die
// with its last shadow, in the middle of the test.
TEST(ShadowOwner, HidingShowingAndDestroyingTheOwnerActOnItsShadows)
{
    bool destroyed = false;
    auto* pManager = new TestShadowManager(&destroyed);
    pManager->SetFlags(CKTKShadowManager::kShadowAlways);
    auto owner = std::make_unique<OwnerWindow>(CRect(100, 100, 300, 200), true);
    pManager->AddShadows(owner.get(), kNoExclusion, 0);
    // The window handles are kept because the shadow objects can't be asked any more once the
    // owner is gone.
    std::vector<HWND> shadowWindows;
    for (CShadowWnd* pShadow : pManager->Shadows(owner.get()))
        shadowWindows.push_back(pShadow->GetSafeHwnd());
    ASSERT_EQ(shadowWindows.size(), 3u);
    // One reference of the creator and one for each of the three shadows.
    EXPECT_EQ(pManager->m_dwRef, 4);

    // Nothing is called on the manager here: the shadows must react to the owner's own change of
    // visibility.
    owner->ShowWindow(SW_HIDE);
    for (HWND hWnd : shadowWindows)
        EXPECT_FALSE(::IsWindowVisible(hWnd));
    owner->ShowWindow(SW_SHOWNA);
    for (HWND hWnd : shadowWindows)
        EXPECT_TRUE(::IsWindowVisible(hWnd));

    // The creator lets go first: the shadows keep the manager alive.
    pManager->InternalRelease();
    EXPECT_FALSE(destroyed);
    // Taken before the owner is deleted, as the hook manager is asked about this handle
    // afterwards.
    HWND hOwner = owner->GetSafeHwnd();
    // Destroying the owner takes its shadows along. With them go the last references, so the
    // manager is deleted during this line and pManager must not be used after it.
    owner.reset();
    EXPECT_TRUE(destroyed);
    for (HWND hWnd : shadowWindows)
        EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(KTKGetHookManager()->FindSink(hOwner), nullptr);
}

TEST_F(ShadowManagerTest, RemovingTheShadowsUnhooksTheOwner)
{
    m_pManager->SetFlags(CKTKShadowManager::kShadowAlways);
    OwnerWindow owner(CRect(100, 100, 300, 200), false);
    OwnerWindow other(CRect(400, 100, 500, 200), false);
    m_pManager->AddShadows(&owner, kNoExclusion, 0);
    m_pManager->AddShadows(&other, kNoExclusion, 0);
    // Shows that the owner is hooked while it has shadows; without this the null expected after
    // the removal would prove nothing.
    ASSERT_NE(KTKGetHookManager()->FindSink(owner), nullptr);

    m_pManager->RemoveShadow(&owner);
    EXPECT_EQ(KTKGetHookManager()->FindSink(owner), nullptr);
    EXPECT_TRUE(m_pManager->Shadows(&owner).empty());
    // Two owners with two shadows each made four. Only those of the removed owner are gone, which
    // leaves the creator's reference and two more, 3 in total.
    EXPECT_EQ(m_pManager->Count(), 2);
    EXPECT_EQ(m_pManager->m_dwRef, 3);
}

} // namespace
