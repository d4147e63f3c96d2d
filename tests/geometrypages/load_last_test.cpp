// The point files of the four-point, curved-surface and density pages: a
// value typed, spun or moved by an arrow key writes the file as it is
// applied; "Load last" of a file that loads says nothing, and no file, or
// one the plane cannot take, changes nothing and says so.
#include "GeometryPageTest.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "CStringPrinter.h"
#include "LoopbackAddress.h"
#include "geometry/GridIndex.h"
#include "geometrypages/KD4PointDialog.h"
#include "geometrypages/KDCurveDialog.h"
#include "geometrypages/KDDensityDialog.h"
#include "geometrypages/PointFile.h"
#include "resources/geometry_ids.h"

namespace {

using namespace geometry_page_test;

struct FourPoint {
    static constexpr const char* kName = "FourPoint";
    using Page = CKD4PointDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_fourPointGrids;
    static constexpr UINT kTemplate = IDD_4POINT;
    static constexpr const char* kSuffix = kFourPointFileSuffix;
    // An edit that moves a point, and its spin.
    static constexpr int kEdit = IDC_4POINT_X0;
    static constexpr int kSpin = IDC_4POINT_SPIN_X0;
    // The point whose x kEdit shows, and how the page shows its values.
    static constexpr GridIndex kEditPoint{0, 0};
    static void ShowValues(Page& page) { page.ShowCornerValues(true); }
};

struct Curve {
    static constexpr const char* kName = "Curve";
    using Page = CKDCurveDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_curveGrids;
    static constexpr UINT kTemplate = IDD_CURVE;
    static constexpr const char* kSuffix = kCurvePointFileSuffix;
    // An edit that moves a point, and its spin.
    static constexpr int kEdit = IDC_CURVE_X0;
    static constexpr int kSpin = IDC_CURVE_SPIN_X0;
    static constexpr GridIndex kEditPoint{0, 0};
    static void ShowValues(Page& page) { page.ShowKeyPointValues(true); }
};

struct Density {
    static constexpr const char* kName = "Density";
    using Page = CKDDensityDialog;
    static constexpr auto kPlanes = &CQUADRELLEApp::m_densityGrids;
    static constexpr UINT kTemplate = IDD_DENSITY;
    static constexpr const char* kSuffix = kDensityPointFileSuffix;
    // An edit that moves a point, and its spin.
    static constexpr int kEdit = IDC_DENSITY_COLUMN1;
    static constexpr int kSpin = IDC_DENSITY_SPIN_COLUMN1;
    static constexpr GridIndex kEditPoint{4, 8};
    static void ShowValues(Page& page) { page.ShowKeyLineValues(true); }
};

template <typename Kind>
class LoadLast : public GeometryPageTest<typename Kind::Page, Kind::kPlanes> {
protected:
    LoadLast()
        : GeometryPageTest<typename Kind::Page, Kind::kPlanes>(QUADRELLE_TEST_ADDRESS(183), Kind::kTemplate)
    {
    }
};

struct KindName {
    template <typename Kind>
    static std::string GetName(int)
    {
        return Kind::kName;
    }
};

using Kinds = testing::Types<FourPoint, Curve, Density>;
TYPED_TEST_SUITE(LoadLast, Kinds, KindName);

// Before, any click in the view wrote the file; now a click that moves
// nothing writes nothing, so each applied change writes it.
TYPED_TEST(LoadLast, TypedSpunAndArrowKeyChangesWriteThePointFile)
{
    const std::filesystem::path file = PointFileName(0, TypeParam::kSuffix);
    // The arrow keys' step is scaled by the view's size.
    this->app_->m_gridParams.fourPointViewWidth = kViewWidth;
    this->app_->m_gridParams.fourPointViewHeight = kViewHeight;
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"typed", [this] { this->LeaveEdit(TypeParam::kEdit, L"200"); }},
        {"spun", [this] { this->Spin(TypeParam::kSpin, -1); }},
        {"arrow key",
         [this] {
             ui_test::PostKey(this->page_.GetDlgItem(TypeParam::kEdit)->GetSafeHwnd(), VK_DOWN);
             ui_test::PumpPending();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        const std::string before = FormatPointFile(this->Plane());
        c.change();
        const std::string after = FormatPointFile(this->Plane());
        EXPECT_NE(before, after);
        std::ifstream written(file, std::ios::binary);
        EXPECT_EQ(after, std::string(std::istreambuf_iterator<char>(written), {}));
    }
}

TYPED_TEST(LoadLast, ALoadThatChangesNothingIsTold)
{
    const std::filesystem::path file = PointFileName(0, TypeParam::kSuffix);
    // Every point of the 17 x 17 plane one pixel right of where it is.
    std::string whole;
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 17; ++j) {
            const DoublePoint point = this->app_->GridPointToPixel(i, j);
            whole += std::to_string(point.x + 1) + "," + std::to_string(point.y) + "\n";
        }
    CString refused;
    refused.Format(this->Text(IDS_POINT_FILE_REFUSED), file.wstring().c_str());
    struct Case {
        const char* name;
        const char* text; // none: no file
        double x;         // of point (0, 0) afterwards
        std::vector<CString> told;
    };
    const Case cases[] = {
        {"no file", nullptr, 0, {this->Text(IDS_NO_SAVED_POINTS)}},
        {"one point", "5,5\n", 0, {refused}},
        {"whole", whole.c_str(), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->MakeRegularPlane(0, 17, 17);
        std::filesystem::remove(file);
        if (c.text)
            std::ofstream(file, std::ios::binary) << c.text;
        this->boxes_.clear();
        this->page_.OnLoadLast();
        EXPECT_EQ(c.told, this->BoxTexts());
        EXPECT_EQ(c.x, this->Plane().GetX(0, 0));
    }
}

// A point held beyond what may be typed (from a grid file or the
// processor) is shown as it is; leaving its edit as shown moves nothing:
// no point, no upload, no file.
TYPED_TEST(LoadLast, AnEditLeftAsShownMovesNoPointBeyondTheTypedLimit)
{
    const std::filesystem::path file = PointFileName(0, TypeParam::kSuffix);
    const GridIndex at = TypeParam::kEditPoint;
    for (double x : {150000.0, -250000.5}) {
        SCOPED_TRACE(x);
        std::filesystem::remove(file);
        this->app_->m_correctionRequest = kRequestIdle;
        this->Plane().SetX(at.column, at.row, x);
        TypeParam::ShowValues(this->page_);
        this->LeaveEdit(TypeParam::kEdit, this->EditText(TypeParam::kEdit));
        EXPECT_EQ(x, this->Plane().GetX(at.column, at.row));
        EXPECT_EQ(kRequestIdle, this->Request());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// A value typed beyond the limit is held there; where the point already
// lies at the limit nothing moves, and the edit shows the point again
// rather than the value typed.
TYPED_TEST(LoadLast, AValueTypedPastAPointAtTheLimitShowsThePointAgain)
{
    const std::filesystem::path file = PointFileName(0, TypeParam::kSuffix);
    const GridIndex at = TypeParam::kEditPoint;
    for (double limit : {100000.0, -100000.0}) {
        SCOPED_TRACE(limit);
        std::filesystem::remove(file);
        this->app_->m_correctionRequest = kRequestIdle;
        this->Plane().SetX(at.column, at.row, limit);
        TypeParam::ShowValues(this->page_);
        const CString shown = this->EditText(TypeParam::kEdit);
        this->LeaveEdit(TypeParam::kEdit, limit > 0 ? L"150000" : L"-1e300");
        EXPECT_EQ(shown, this->EditText(TypeParam::kEdit));
        EXPECT_EQ(limit, this->Plane().GetX(at.column, at.row));
        EXPECT_EQ(kRequestIdle, this->Request());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// The pages whose planes keep a point beyond what may be typed (from a grid
// file or the processor): the curved-surface bend holds its plane.
template <typename Kind>
class UnheldPlane : public LoadLast<Kind> {};

using UnheldKinds = testing::Types<FourPoint, Density>;
TYPED_TEST_SUITE(UnheldPlane, UnheldKinds, KindName);

// What a view writes at a release, its page's "Load last" reads back: a
// plane holding a point beyond what the reader takes keeps the earlier
// file, and the operator is told that a value is out of range, once.
TYPED_TEST(UnheldPlane, APlaneBeyondTheTypedLimitKeepsTheEarlierFileAndIsTold)
{
    this->app_->m_gridParams.fourPointViewWidth = kViewWidth;
    this->app_->m_gridParams.fourPointViewHeight = kViewHeight;
    const std::filesystem::path file = PointFileName(0, TypeParam::kSuffix);
    const std::string earlier = FormatPointFile(this->Plane());
    std::ofstream(file, std::ios::binary) << earlier;
    this->Plane().SetX(16, 16, 150000);
    const DoublePoint from = this->Plane().GetPoint(TypeParam::kEditPoint.column, TypeParam::kEditPoint.row);
    this->boxes_.clear();
    // Told once, why: the value, not the disk.
    this->Drag(from.x, from.y, from.x + 40, from.y);
    this->Drag(from.x + 40, from.y, from.x + 80, from.y);
    EXPECT_EQ(std::vector<CString>{this->Text(IDS_POINT_OUT_OF_RANGE)}, this->BoxTexts());
    std::ifstream written(file, std::ios::binary);
    EXPECT_EQ(earlier, std::string(std::istreambuf_iterator<char>(written), {}));
    written.close();
    this->boxes_.clear();
    this->page_.OnLoadLast();
    EXPECT_EQ(std::vector<CString>{}, this->BoxTexts());
    EXPECT_EQ(from.x, this->Plane().GetX(TypeParam::kEditPoint.column, TypeParam::kEditPoint.row));
}

} // namespace
