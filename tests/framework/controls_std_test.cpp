// Standard controls bound to a dialog's controls: combo box order and
// searches, list box, edit selection, buttons, owner-drawn buttons and
// combo boxes painted through reflection, the colour button and its picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "controls_test_resources.h"
#include "framework/ColorButton.h"
#include "framework/CommonDialogSeam.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/StdControls.h"

namespace {

// Red and blue tell the two states of SolidButton apart, and green marks what SwatchCombo painted,
// so a single pixel shows which code drew it.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Paints itself red, blue while pressed, and notes each request.
class SolidButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        // Copied, since the structure lasts only for the call. Tests may look at its fields
        // afterwards but not draw with its DC.
        m_requests.push_back(*lpDrawItemStruct);
        CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
        dc->FillSolidRect(&lpDrawItemStruct->rcItem, (lpDrawItemStruct->itemState & ODS_SELECTED) ? kBlue : kRed);
    }

    std::vector<DRAWITEMSTRUCT> m_requests;
};

// Draws each item in green and notes the items it drew.
class SwatchCombo : public CComboBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        // itemID is unsigned. The cast turns the value that stands for no item into -1.
        m_drawnItems.push_back(static_cast<int>(lpDrawItemStruct->itemID));
        CDC::FromHandle(lpDrawItemStruct->hDC)->FillSolidRect(&lpDrawItemStruct->rcItem, kGreen);
    }

    std::vector<int> m_drawnItems;
};

// A control painted on its own into a memory DC (WM_PRINTCLIENT at the
// origin, where owner-drawn controls clip correctly).
ui_test::WindowImage PrintControl(const CWnd& control)
{
    CRect client;
    control.GetClientRect(&client);
    ui_test::WindowImage image(client.Width(), client.Height());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.Width();
    // A negative height makes the rows run from top to bottom, so the first pixel in memory is the
    // top left one.
    info.bmiHeader.biHeight = -client.Height();
    info.bmiHeader.biPlanes = 1;
    // With 32 bits per pixel the rows need no padding, so pixel (x, y) is at y * width + x and one
    // index can run over the whole image.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    // The CBitmap takes over the section. `bits` points into the section's memory and is valid
    // only while the bitmap exists.
    bitmap.Attach(::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    CBitmap* old = memory.SelectObject(&bitmap);
    // SendMessage returns after the control has painted. The framework passes an owner-drawn
    // control's request on to its own DrawItem, which is how the test classes get to paint here.
    control.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.m_hDC), PRF_CLIENT);
    ::GdiFlush();
    // GDI may hold drawing calls back in a batch, so the pixels can be read only after the
    // GdiFlush above.
    const auto* pixels = static_cast<const DWORD*>(bits);
    // The top byte of a 32-bit pixel has no defined content after GDI drawing. It is masked off so
    // that colours can be compared exactly.
    for (size_t i = 0; i < image.Pixels().size(); ++i)
        image.Pixels()[i] = pixels[i] & 0x00FFFFFF;
    // `bitmap` is destroyed before `memory`, and it cannot be deleted while it is selected, so the
    // old bitmap goes back first.
    memory.SelectObject(old);
    return image;
}

COLORREF CentrePixel(const ui_test::WindowImage& image)
{
    // The centre keeps clear of any border or frame along the edges.
    return image.At(image.Width() / 2, image.Height() / 2);
}

class StandardPage : public CDialog {
public:
    StandardPage() : CDialog(IDD_CT_STANDARD) {}

    void DoDataExchange(CDataExchange* pDX) override
    {
        // The controls are attached below when the dialog is created. Each member needs an ID that
        // exists in the dialog template.
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_CT_SORTED_COMBO, m_sorted);
        DDX_Control(pDX, IDC_CT_PLAIN_COMBO, m_plain);
        DDX_Control(pDX, IDC_CT_LISTBOX, m_list);
        DDX_Control(pDX, IDC_CT_EDIT, m_edit);
        DDX_Control(pDX, IDC_CT_CHECK, m_check);
        DDX_Control(pDX, IDC_CT_OWNERDRAW_BUTTON, m_solid);
        DDX_Control(pDX, IDC_CT_COLOR_BUTTON, m_color);
        DDX_Control(pDX, IDC_CT_BITMAP, m_bitmap);
        DDX_Control(pDX, IDC_CT_OWNERDRAW_COMBO, m_swatches);
    }

    // Reached through the message map when the colour button reports a click. The picker tests use
    // the count to see whether the parent was told.
    afx_msg void OnColorClicked() { ++m_colorClicks; }

    CComboBox m_sorted;
    CComboBox m_plain;
    CListBox m_list;
    CEdit m_edit;
    CButton m_check;
    SolidButton m_solid;
    CMFCColorButton m_color;
    CStatic m_bitmap;
    SwatchCombo m_swatches;
    int m_colorClicks = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StandardPage, CDialog)
    ON_BN_CLICKED(IDC_CT_COLOR_BUTTON, &StandardPage::OnColorClicked)
END_MESSAGE_MAP()

class StandardControls : public testing::Test {
protected:
    // Hidden: nothing here needs the screen, and showing costs seconds under Wine.
    void SetUp() override { ASSERT_TRUE(m_page.Create(IDD_CT_STANDARD)); }
    void TearDown() override { m_page.DestroyWindow(); }

    StandardPage m_page;
};

std::vector<std::wstring> ComboItems(const CComboBox& combo)
{
    std::vector<std::wstring> items;
    // Reads by index, so the result is in the order the combo box keeps, not the order of the
    // AddString calls.
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.emplace_back(static_cast<LPCTSTR>(text));
    }
    return items;
}

TEST_F(StandardControls, SortedComboPlacesEachNewItemInOrder)
{
    // Each index is the place at the time of adding. "640x480" goes after "1280x720" and
    // "1920x1080" and gets 2, then "1600x900" goes between those two and gets 1.
    const struct {
        LPCWSTR text;
        int sortedIndex;
    } additions[] = {{L"800x600", 0}, {L"1920x1080", 0}, {L"1280x720", 0}, {L"640x480", 2}, {L"1600x900", 1}};
    int plainIndex = 0;
    for (const auto& addition : additions) {
        EXPECT_EQ(m_page.m_sorted.AddString(addition.text), addition.sortedIndex) << addition.text;
        // The unsorted combo box appends, so its indexes simply count up from 0.
        EXPECT_EQ(m_page.m_plain.AddString(addition.text), plainIndex++);
    }
    // Text order, not numeric.
    EXPECT_EQ(ComboItems(m_page.m_sorted),
              (std::vector<std::wstring>{L"1280x720", L"1600x900", L"1920x1080", L"640x480", L"800x600"}));
    EXPECT_EQ(ComboItems(m_page.m_plain).front(), L"800x600");

    m_page.m_sorted.ResetContent();
    EXPECT_EQ(m_page.m_sorted.GetCount(), 0);
}

// The search begins with the item after startAfter, so -1 begins at the top. `found` is the index
// expected, or CB_ERR.
struct SearchCase {
    const char* name;
    int startAfter;
    LPCWSTR text;
    int found;
};

class ComboSearch : public StandardControls, public testing::WithParamInterface<SearchCase> {};

// Items: 0 "Alpha", 1 "Beta", 2 "Alps", 3 "Gamma".
TEST_P(ComboSearch, SelectStringStartsAfterTheIndexAndWraps)
{
    for (LPCWSTR item : {L"Alpha", L"Beta", L"Alps", L"Gamma"})
        m_page.m_plain.AddString(item);
    // Beta is selected first because no case finds it: if index 1 is still selected afterwards,
    // the search changed nothing.
    m_page.m_plain.SetCurSel(1);
    const SearchCase& search = GetParam();

    // FindString only looks, while SelectString also selects what it finds. Both have to agree on
    // the index.
    EXPECT_EQ(m_page.m_plain.FindString(search.startAfter, search.text), search.found);
    EXPECT_EQ(m_page.m_plain.SelectString(search.startAfter, search.text), search.found);
    // A failed search leaves the selection alone.
    EXPECT_EQ(m_page.m_plain.GetCurSel(), search.found == CB_ERR ? 1 : search.found);
}

// From 0, "Al" finds Alps at 2. From 2, Gamma does not match, so the search goes on at the top and
// finds Alpha at 0. "Alpha" from 1 also passes the end before it is found.
INSTANTIATE_TEST_SUITE_P(
    StandardControls, ComboSearch,
    testing::Values(SearchCase{"FromTop", -1, L"Al", 0}, SearchCase{"AfterFirstMatch", 0, L"Al", 2},
                    SearchCase{"WrapsAround", 2, L"Al", 0}, SearchCase{"IgnoresCase", -1, L"gam", 3},
                    SearchCase{"WholeTextAsPrefix", 1, L"Alpha", 0}, SearchCase{"Missing", -1, L"Zeta", CB_ERR}),
    [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(StandardControls, ExactSearchNeedsTheWholeText)
{
    for (LPCWSTR item : {L"Alpha", L"Al", L"alps"})
        m_page.m_plain.AddString(item);
    // "Alpha" only begins with "AL", so the match is "Al" at 1, whatever the case. "Alp" begins
    // two of the items but equals none.
    EXPECT_EQ(m_page.m_plain.FindStringExact(-1, L"AL"), 1);
    EXPECT_EQ(m_page.m_plain.FindStringExact(-1, L"Alp"), CB_ERR);
    EXPECT_EQ(m_page.m_plain.FindStringExact(1, L"Alpha"), 0); // wraps
}

TEST_F(StandardControls, ComboItemDataAndTextOutOfRange)
{
    const int index = m_page.m_plain.AddString(L"COM3");
    // The value needs 37 bits, so it shows that item data is not cut to 32.
    EXPECT_NE(m_page.m_plain.SetItemData(index, 0x12345678ABull), CB_ERR);
    EXPECT_EQ(m_page.m_plain.GetItemData(index), 0x12345678ABull);
    EXPECT_EQ(m_page.m_plain.GetLBTextLen(index), 4);

    // The string starts with text in it, so that an empty result shows a failed read clears it.
    CString text(L"stale");
    m_page.m_plain.GetLBText(5, text);
    EXPECT_TRUE(text.IsEmpty());
    // An index out of range is refused, and it also leaves the combo box with no selection.
    EXPECT_EQ(m_page.m_plain.SetCurSel(5), CB_ERR);
    EXPECT_EQ(m_page.m_plain.GetCurSel(), CB_ERR);
}

TEST_F(StandardControls, ListBoxTextAndItemFromPoint)
{
    m_page.m_list.AddString(L"first");
    m_page.m_list.AddString(L"second");
    EXPECT_EQ(m_page.m_list.SetCurSel(1), 1);
    EXPECT_EQ(m_page.m_list.GetCurSel(), 1);
    CString text;
    m_page.m_list.GetText(0, text);
    EXPECT_EQ(text, L"first");
    m_page.m_list.GetText(7, text);
    EXPECT_TRUE(text.IsEmpty());

    // Starts as TRUE, so the FALSE checked below must have been written by the call.
    BOOL outside = TRUE;
    EXPECT_EQ(m_page.m_list.ItemFromPoint(CPoint(3, 2), outside), 0u);
    EXPECT_FALSE(outside);
    CRect client;
    m_page.m_list.GetClientRect(&client);
    // Below the last item the nearest one, index 1, is still returned. The flag alone tells that
    // the point missed it.
    EXPECT_EQ(m_page.m_list.ItemFromPoint(CPoint(3, client.bottom - 2), outside), 1u);
    EXPECT_TRUE(outside); // below the last item
}

TEST_F(StandardControls, EditSelectionAndReplacement)
{
    m_page.m_edit.SetWindowText(L"Hello world");
    // An end of -1 means the end of the text. "Hello world" has 11 characters, so this selects 6
    // to 11, the word "world".
    m_page.m_edit.SetSel(6, -1);
    int start = 0, end = 0;
    m_page.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    // The form without arguments packs the start into the low word and the end into the high word.
    // SetSel below takes the same packing.
    EXPECT_EQ(m_page.m_edit.GetSel(), static_cast<DWORD>(MAKELONG(6, 11)));

    m_page.m_edit.ReplaceSel(L"there");
    CString text;
    m_page.m_edit.GetWindowText(text);
    EXPECT_EQ(text, L"Hello there");

    m_page.m_edit.SetSel(MAKELONG(0, 5));
    m_page.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
}

TEST_F(StandardControls, CheckBoxStateAndStyle)
{
    EXPECT_EQ(m_page.m_check.GetCheck(), BST_UNCHECKED);
    m_page.m_check.SetCheck(BST_CHECKED);
    EXPECT_EQ(m_page.m_check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_page.m_check.GetButtonStyle(), static_cast<UINT>(BS_AUTOCHECKBOX));

    // A two-state check box cannot hold the indeterminate state, so the style has to change first.
    m_page.m_check.SetButtonStyle(BS_AUTO3STATE);
    m_page.m_check.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(m_page.m_check.GetCheck(), BST_INDETERMINATE);
}

TEST_F(StandardControls, StaticBitmapReturnsThePreviousOne)
{
    CBitmap first, second;
    CClientDC screen(nullptr);
    first.CreateCompatibleBitmap(&screen, 8, 8);
    second.CreateCompatibleBitmap(&screen, 8, 8);
    // SetBitmap returns the bitmap shown before, which is null for the first one.
    EXPECT_EQ(m_page.m_bitmap.SetBitmap(first), nullptr);
    EXPECT_EQ(m_page.m_bitmap.SendMessage(STM_GETIMAGE, IMAGE_BITMAP), reinterpret_cast<LRESULT>(first.m_hObject));
    EXPECT_EQ(m_page.m_bitmap.SetBitmap(second), static_cast<HBITMAP>(first));
    // The bitmaps are destroyed at the end of the test, before the page is. Taking the last one
    // out keeps the control from showing a deleted bitmap.
    m_page.m_bitmap.SetBitmap(nullptr);
}

TEST_F(StandardControls, OwnerDrawnButtonPaintsThroughItsClass)
{
    // Drops requests from earlier painting, so that those checked below come from this print.
    m_page.m_solid.m_requests.clear();
    const ui_test::WindowImage image = PrintControl(m_page.m_solid);

    ASSERT_FALSE(m_page.m_solid.m_requests.empty());
    EXPECT_EQ(m_page.m_solid.m_requests.back().CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(m_page.m_solid.m_requests.back().CtlID, static_cast<UINT>(IDC_CT_OWNERDRAW_BUTTON));
    EXPECT_EQ(m_page.m_solid.m_requests.back().hwndItem, m_page.m_solid.m_hWnd);
    EXPECT_EQ(CentrePixel(image), kRed);

    // Pressed, it draws its other colour.
    m_page.m_solid.SendMessage(BM_SETSTATE, TRUE);
    // BM_SETSTATE sets the pressed look without a click, so DrawItem sees ODS_SELECTED and no
    // command is sent. The state is set back afterwards.
    EXPECT_EQ(CentrePixel(PrintControl(m_page.m_solid)), kBlue);
    m_page.m_solid.SendMessage(BM_SETSTATE, FALSE);
}

TEST_F(StandardControls, OwnerDrawnComboDrawsItsSelectedItemThroughItsClass)
{
    m_page.m_swatches.AddString(L"Red");
    m_page.m_swatches.AddString(L"Green");
    m_page.m_swatches.SetCurSel(1);
    // A combo box paints its field only while it is visible.
    m_page.ShowWindow(SW_SHOWNOACTIVATE);
    // Lets the painting caused by showing the page finish, so that clearing the list leaves only
    // what the print below draws.
    ui_test::PumpPending();
    m_page.m_swatches.m_drawnItems.clear();

    const ui_test::WindowImage image = PrintControl(m_page.m_swatches);
    ASSERT_FALSE(m_page.m_swatches.m_drawnItems.empty());
    EXPECT_EQ(m_page.m_swatches.m_drawnItems.back(), 1);
    // The border and the drop-down arrow are not drawn by DrawItem, so the test asks for a share
    // of green above a fifth and not for a full area.
    EXPECT_GT(image.ShareOf(kGreen, CRect(0, 0, image.Width(), image.Height())), 0.2);
}

class ColorButtonPicker : public StandardControls {
protected:
    COLORREF SwatchColour() { return CentrePixel(PrintControl(m_page.m_color)); }

    void Click()
    {
        CRect client;
        m_page.m_color.GetClientRect(&client);
        // The click is posted and then handled by PumpPending. The picker is answered by the
        // test's responder within that call, so Click returns with the colour already settled.
        ui_test::PostClick(m_page.m_color, client.CenterPoint());
        ui_test::PumpPending();
    }
};

TEST_F(ColorButtonPicker, ShowsItsColour)
{
    EXPECT_EQ(m_page.m_color.GetColor(), RGB(0, 0, 0));
    // The type bits are compared alone. Owner-draw is what makes the button ask its own class to
    // paint the colour.
    EXPECT_EQ(m_page.m_color.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_OWNERDRAW));
    m_page.m_color.SetColor(kRed);
    EXPECT_EQ(m_page.m_color.GetColor(), kRed);
    EXPECT_EQ(SwatchColour(), kRed);
}

TEST_F(ColorButtonPicker, TakesTheColourThePickerChoseAndTellsTheParent)
{
    m_page.m_color.SetColor(kRed);
    std::vector<COLORREF> offered;
    // The lambda holds a reference to `offered`, so the vector is declared first and outlives the
    // picker scope.
    CColorDialogResponderScope picker([&](CHOOSECOLORW& chooser) {
        // rgbResult is both input and output, so it is read before the answer is written. It
        // counts as a starting colour only with CC_RGBINIT, and CLR_INVALID is recorded otherwise.
        offered.push_back((chooser.Flags & CC_RGBINIT) ? chooser.rgbResult : CLR_INVALID);
        chooser.rgbResult = kGreen;
        return TRUE;
    });

    Click();

    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], kRed); // the picker starts from the current colour
    EXPECT_EQ(m_page.m_color.GetColor(), kGreen);
    // The parent hears of the click once, after a colour has been chosen.
    EXPECT_EQ(m_page.m_colorClicks, 1);
    EXPECT_EQ(SwatchColour(), kGreen);
}

TEST_F(ColorButtonPicker, CancelKeepsTheColourAndTellsNobody)
{
    m_page.m_color.SetColor(kBlue);
    int asked = 0;
    CColorDialogResponderScope picker([&](CHOOSECOLORW& chooser) {
        ++asked;
        // A colour is written even though the answer is Cancel, to show that the button goes by
        // the return value and ignores rgbResult.
        chooser.rgbResult = kGreen;
        return FALSE;
    });

    Click();

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_page.m_color.GetColor(), kBlue);
    EXPECT_EQ(m_page.m_colorClicks, 0);
}

} // namespace
