// Every geometry view's drag ends with its button. A press whose highlight
// exchange fails asks whether to reconnect, and the release the operator
// makes to answer goes by the press: no drag starts. A drag whose capture
// goes (Alt+Tab, a message box) stops; the mouse alone moves nothing.
#include "GeometryPageTest.h"

#include <string>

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
#include "resources/geometry_ids.h"

namespace {

using namespace geometry_page_test;

// Each view with a handle whose press sends the highlight: not the point
// selected when the page opens, which a press may find without one.
struct FourPoint {
    static constexpr const char* kName = "FourPoint";
    using Page = CKD4PointDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_fourPointGrids;
    static constexpr UINT kTemplate = IDD_4POINT;
    static constexpr GridIndex kHandle{16, 16};
};

struct Curve {
    static constexpr const char* kName = "Curve";
    using Page = CKDCurveDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_curveGrids;
    static constexpr UINT kTemplate = IDD_CURVE;
    static constexpr GridIndex kHandle{16, 16};
};

struct Density {
    static constexpr const char* kName = "Density";
    using Page = CKDDensityDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_densityGrids;
    static constexpr UINT kTemplate = IDD_DENSITY;
    // The right end of the middle row: it follows the mouse sideways.
    static constexpr GridIndex kHandle{16, 8};
};

struct MultiPoint {
    static constexpr const char* kName = "MultiPoint";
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

} // namespace
