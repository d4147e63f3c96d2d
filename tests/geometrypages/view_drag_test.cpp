// Every geometry view's drag ends with its button. A press whose highlight
// exchange fails asks whether to reconnect, and the release the operator
// makes to answer goes by the press: no drag starts. A drag whose capture
// goes (Alt+Tab, a message box) stops; the mouse alone moves nothing. A
// click leaves the focus where the page's arrow keys reach the view, and a
// click that moves nothing writes and uploads nothing.
#include "GeometryPageTest.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "LoopbackAddress.h"
#include "core/StaticTables.h"
#include "geometry/GridIndex.h"
#include "geometry/GridPointHighlight.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KD4PointView.h"
#include "geometrypages/KDComplexCurveDialog.h"
#include "geometrypages/KDComplexCurveView.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDCurvePointView.h"
#include "geometrypages/KDDensityDialog.h"
#include "geometrypages/KDDensityPointView.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"

namespace {

using namespace geometry_page_test;

// Each view with a handle whose press sends the highlight: not the point
// selected when the page opens, which a press may find without one.
struct FourPoint {
    static constexpr const char* kName = "FourPoint";
    // The file a release writes.
    static std::filesystem::path File() { return PointFileName(0, kFourPointFileSuffix); }
    using Page = CKD4PointDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_fourPointGrids;
    static constexpr UINT kTemplate = IDD_4POINT;
    static constexpr GridIndex kHandle{16, 16};
    // A handle of its own beside kHandle's.
    static constexpr GridIndex kOtherHandle{16, 0};
};

struct Curve {
    static constexpr const char* kName = "Curve";
    static std::filesystem::path File() { return PointFileName(0, kCurvePointFileSuffix); }
    using Page = CKDCurveDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_curveGrids;
    static constexpr UINT kTemplate = IDD_CURVE;
    static constexpr GridIndex kHandle{16, 16};
    static constexpr GridIndex kOtherHandle{16, 0};
};

struct Density {
    static constexpr const char* kName = "Density";
    static std::filesystem::path File() { return PointFileName(0, kDensityPointFileSuffix); }
    using Page = CKDDensityDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_densityGrids;
    static constexpr UINT kTemplate = IDD_DENSITY;
    // The right end of the middle row: it follows the mouse sideways.
    static constexpr GridIndex kHandle{16, 8};
    // The top of the middle column.
    static constexpr GridIndex kOtherHandle{8, 0};
};

struct MultiPoint {
    static constexpr const char* kName = "MultiPoint";
    static std::filesystem::path File()
    {
        return std::filesystem::path(CKDComplexCurveDialog::AutoGridFilePath(0).GetString());
    }
    using Page = CKDComplexCurveDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_multiPointGrids;
    static constexpr UINT kTemplate = IDD_COMPLEX_CURVE;
    static constexpr GridIndex kHandle{16, 16};
};

template <typename View>
class ViewDrag : public GeometryPageTest<typename View::Page, View::kPlanes> {
protected:
    ViewDrag()
        : GeometryPageTest<typename View::Page, View::kPlanes>(QUADRELLE_TEST_ADDRESS(178), View::kTemplate)
    {
    }

    void SetUp() override
    {
        GeometryPageTest<typename View::Page, View::kPlanes>::SetUp();
        GridParams& params = this->app_->m_gridParams;
        params.fourPointViewWidth = params.multiPointViewWidth = kViewWidth;
        params.fourPointViewHeight = params.multiPointViewHeight = kViewHeight;
    }

    void TearDown() override
    {
        GeometryPageTest<typename View::Page, View::kPlanes>::TearDown();
        for (MultiPointUndoList& list : MultiPointUndoLists)
            list.RemoveAll();
        ::DeleteFileW(CKDComplexCurveDialog::AutoGridFilePath(0));
    }

    auto& TheView() { return *this->page_.GetView(); }
    DoublePoint Handle() { return this->Plane().GetPoint(View::kHandle.column, View::kHandle.row); }

    void PressHandle()
    {
        const DoublePoint at = Handle();
        this->Mouse(WM_LBUTTONDOWN, at.x, at.y);
    }

    // A move with no button held, well inside the picture.
    void MoveAway() { this->Mouse(WM_MOUSEMOVE, 1500, 800); }

    // How many undo steps the page keeps for channel 0 (none but on the
    // multi-point page).
    int UndoSteps()
    {
        if constexpr (std::is_same_v<typename View::Page, CKDComplexCurveDialog>)
            return this->page_.GetUndoCount(0);
        return 0;
    }
};

struct ViewName {
    template <typename View>
    static std::string GetName(int)
    {
        return View::kName;
    }
};

using Views = testing::Types<FourPoint, Curve, Density, MultiPoint>;
TYPED_TEST_SUITE(ViewDrag, Views, ViewName);

TYPED_TEST(ViewDrag, APressWhoseHighlightFailsStartsNoDrag)
{
    // A pair of its own, so that the press sends the handle's highlight.
    HighlightGridPoint(1, 99, 99);
    this->simulator_.ArmFault(procsim::Fault::Silence().OnCommand("MOVC"));
    int questions = 0;
    // The question's modal loop hands the queued release to the view.
    CMessageBoxResponderScope answer([&](const MessageBoxRequest&) {
        ++questions;
        const DoublePoint at = this->Handle();
        this->Mouse(WM_LBUTTONUP, at.x, at.y);
        return IDCANCEL;
    });
    this->PressHandle();
    EXPECT_EQ(1, questions);
    EXPECT_FALSE(this->TheView().IsDragging());
    const DoublePoint before = this->Handle();
    this->MoveAway();
    EXPECT_TRUE(PointsEqual(before, this->Handle()));
}

TYPED_TEST(ViewDrag, ADragThatLosesTheCaptureStopsFollowingTheMouse)
{
    this->PressHandle();
    ASSERT_TRUE(this->TheView().IsDragging());
    ::SetCapture(this->host_);
    EXPECT_FALSE(this->TheView().IsDragging());
    const DoublePoint before = this->Handle();
    this->MoveAway();
    EXPECT_TRUE(PointsEqual(before, this->Handle()));
    ::ReleaseCapture();
}

// A drag that loses the capture (Alt+Tab with the button held, the
// reconnect question) ends as its release would have: the plane, the
// request, the file and the undo history are those of a release there.
TYPED_TEST(ViewDrag, ADragCutByALostCaptureEndsAsAReleaseDoes)
{
    struct Outcome {
        std::string file;
        std::vector<DoublePoint> plane;
        uint8_t request = kRequestIdle;
        int undoSteps = 0;
    };
    const struct {
        const char* name;
        bool released;
    } ends[] = {{"released", true}, {"capture lost", false}};
    std::vector<Outcome> outcomes;
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        this->MakeRegularPlane(0, 17, 17);
        for (MultiPointUndoList& list : MultiPointUndoLists)
            list.RemoveAll();
        std::filesystem::remove(TypeParam::File());
        this->app_->m_correctionRequest = kRequestIdle;
        const DoublePoint from = this->Handle();
        this->PressHandle();
        ASSERT_TRUE(this->TheView().IsDragging());
        this->Mouse(WM_MOUSEMOVE, from.x - 40, from.y - 40);
        if (end.released) {
            this->Mouse(WM_LBUTTONUP, from.x - 40, from.y - 40);
        } else {
            ::SetCapture(this->host_);
            ::ReleaseCapture();
        }
        EXPECT_FALSE(this->TheView().IsDragging());
        Outcome outcome;
        std::ifstream file(TypeParam::File(), std::ios::binary);
        outcome.file = std::string(std::istreambuf_iterator<char>(file), {});
        for (int i = 0; i < 17; ++i)
            for (int j = 0; j < 17; ++j)
                outcome.plane.push_back(this->Plane().GetPoint(i, j));
        outcome.request = this->Request();
        outcome.undoSteps = this->UndoSteps();
        EXPECT_FALSE(outcome.file.empty());
        EXPECT_EQ(kRequestRecompute, outcome.request);
        outcomes.push_back(outcome);
    }
    EXPECT_EQ(outcomes[0].file, outcomes[1].file);
    EXPECT_EQ(outcomes[0].undoSteps, outcomes[1].undoSteps);
    ASSERT_EQ(outcomes[0].plane.size(), outcomes[1].plane.size());
    for (size_t p = 0; p < outcomes[0].plane.size(); ++p)
        EXPECT_TRUE(PointsEqual(outcomes[0].plane[p], outcomes[1].plane[p])) << p;
}

// After a drag whose capture went, the button let go over the view (Alt+Tab
// back with it still held) ends nothing a second time.
TYPED_TEST(ViewDrag, AReleaseAfterACutDragWritesAndUploadsNothingMore)
{
    const DoublePoint from = this->Handle();
    this->PressHandle();
    this->Mouse(WM_MOUSEMOVE, from.x - 40, from.y - 40);
    ::SetCapture(this->host_);
    ::ReleaseCapture();
    ASSERT_TRUE(std::filesystem::exists(TypeParam::File()));
    ASSERT_EQ(kRequestRecompute, this->Request());
    std::filesystem::remove(TypeParam::File());
    this->app_->m_correctionRequest = kRequestIdle;
    const int undoSteps = this->UndoSteps();

    this->Mouse(WM_LBUTTONUP, from.x - 40, from.y - 40);
    EXPECT_FALSE(std::filesystem::exists(TypeParam::File()));
    EXPECT_EQ(kRequestIdle, this->Request());
    EXPECT_EQ(undoSteps, this->UndoSteps());
}

// The pages pass the arrow keys to their view from wherever the focus is on
// the page; a click in the view brings the focus there from outside.
TYPED_TEST(ViewDrag, AClickInTheViewLetsTheArrowKeysMoveWhatItSelected)
{
    HWND outside = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 650, 100, 20, this->host_, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    ::SetFocus(outside);
    ASSERT_EQ(outside, ::GetFocus());
    const DoublePoint at = this->Handle();
    this->Mouse(WM_LBUTTONDOWN, at.x, at.y);
    this->Mouse(WM_LBUTTONUP, at.x, at.y);
    ui_test::PostKey(::GetFocus(), VK_LEFT);
    ui_test::PumpPending();
    EXPECT_LT(this->Handle().x, at.x);
    EXPECT_EQ(at.y, this->Handle().y);
    ::DestroyWindow(outside);
}

// A click on a handle or on nothing, with no drag, changes nothing: no point
// file, no undo step, no upload and so no "not connected" notice.
TYPED_TEST(ViewDrag, AClickThatMovesNothingWritesAndUploadsNothing)
{
    this->app_->m_connectKind = kConnectNone;
    const DoublePoint handle = this->Handle();
    const struct {
        const char* name;
        DoublePoint at;
    } clicks[] = {{"on a handle", handle}, {"on nothing", {1500, 800}}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        this->boxes_.clear();
        this->Mouse(WM_LBUTTONDOWN, click.at.x, click.at.y);
        this->Mouse(WM_LBUTTONUP, click.at.x, click.at.y);
        ui_test::PumpPending(150);
        EXPECT_TRUE(this->BoxTexts().empty());
        EXPECT_EQ(kRequestIdle, this->Request());
        EXPECT_FALSE(std::filesystem::exists(TypeParam::File()));
        EXPECT_EQ(0, this->UndoSteps());
        EXPECT_TRUE(PointsEqual(handle, this->Handle()));
    }
}

// The views that look for a handle under the mouse at the release: a
// highlight whose exchange fails there asks whether to reconnect with lock A
// free, so the warp-generation thread does not wait on the question.
template <typename View>
class ReleaseHighlight : public ViewDrag<View> {};

using ReleaseHighlightViews = testing::Types<FourPoint, Curve, Density>;
TYPED_TEST_SUITE(ReleaseHighlight, ReleaseHighlightViews, ViewName);

TYPED_TEST(ReleaseHighlight, AFailedHighlightAtTheReleaseAsksWithLockAFree)
{
    this->PressHandle();
    this->simulator_.ArmFault(procsim::Fault::Silence().OnCommand("MOVC"));
    std::vector<bool> lockAFree;
    CMessageBoxResponderScope answer([&](const MessageBoxRequest&) {
        bool free = false;
        std::thread([&] {
            free = ::TryEnterCriticalSection(&this->app_->m_correctionLock.m_sect) != FALSE;
            if (free)
                ::LeaveCriticalSection(&this->app_->m_correctionLock.m_sect);
        }).join();
        lockAFree.push_back(free);
        return IDCANCEL;
    });
    const DoublePoint other =
        this->Plane().GetPoint(TypeParam::kOtherHandle.column, TypeParam::kOtherHandle.row);
    this->Mouse(WM_LBUTTONUP, other.x, other.y);
    EXPECT_EQ(std::vector<bool>{true}, lockAFree);
}

// A quick second click after a drag arrives as a double click: it is a
// press like the first, so its release, having moved nothing, writes and
// uploads nothing more.
template <typename View>
class SecondClick : public ViewDrag<View> {};

TYPED_TEST_SUITE(SecondClick, ReleaseHighlightViews, ViewName);

TYPED_TEST(SecondClick, TheSecondClickOfADoubleClickAfterADragMovesNothingMore)
{
    const DoublePoint at = this->Handle();
    this->Drag(at.x, at.y, at.x - 40, at.y - 40);
    ASSERT_TRUE(std::filesystem::exists(TypeParam::File()));
    std::filesystem::remove(TypeParam::File());
    this->app_->m_correctionRequest = kRequestIdle;
    const DoublePoint moved = this->Handle();
    this->Mouse(WM_LBUTTONDBLCLK, moved.x, moved.y);
    this->Mouse(WM_LBUTTONUP, moved.x, moved.y);
    EXPECT_EQ(kRequestIdle, this->Request());
    EXPECT_FALSE(std::filesystem::exists(TypeParam::File()));
}

} // namespace
