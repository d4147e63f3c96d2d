// The file dialog, answered through the common-dialog seam: what it asks
// for (filter, default extension, initial name, flags, owner) and what it
// gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CommonDialogSeam.h"
#include "framework/FileDialog.h"
#include "framework/Wnd.h"

namespace {

// A copy of what one CFileDialog put in its OPENFILENAMEW. RecordingFileDialogs fills one whenever
// its responder is called, and the tests read it after DoModal has returned. The strings are
// copied because the structure's pointers belong to the caller and need not outlive the call.
struct Request {
    BOOL open = FALSE;
    std::vector<std::wstring> filter;
    std::wstring defaultExtension;
    std::wstring initialName;
    std::wstring initialDir;
    DWORD flags = 0;
    HWND owner = nullptr;
};

// The filter's parts, up to the empty one that ends the list.
std::vector<std::wstring> FilterParts(LPCWSTR filter)
{
    std::vector<std::wstring> parts;
    // A part ends at its null, so the step is its length plus one: "a\0b\0\0" gives "a", then "b",
    // then stops at the empty string. A null filter gives no parts.
    for (LPCWSTR part = filter; part && *part; part += wcslen(part) + 1)
        parts.emplace_back(part);
    return parts;
}

// Answers with `chosen` (empty: Cancel) and keeps what was asked.
class RecordingFileDialogs {
public:
    explicit RecordingFileDialogs(std::wstring chosen)
        : m_scope([this, chosen](OPENFILENAMEW& ofn, BOOL open) {
              Request request;
              request.open = open;
              request.filter = FilterParts(ofn.lpstrFilter);
              // A std::wstring cannot be built from null, so a null extension is recorded as an
              // empty string. The save-dialog test relies on this.
              request.defaultExtension = ofn.lpstrDefExt ? ofn.lpstrDefExt : L"";
              // lpstrFile is both input and output, so the initial name has to be copied before
              // the answer overwrites it below.
              request.initialName = ofn.lpstrFile;
              request.initialDir = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : L"";
              request.flags = ofn.Flags;
              request.owner = ofn.hwndOwner;
              m_requests.push_back(request);
              // nMaxFile includes the terminating null: with a buffer of 260, a path of 259
              // characters fits and one of 260 does not. A path that is too long is answered like
              // Cancel, so DoModal does not give IDOK.
              if (chosen.empty() || chosen.size() >= ofn.nMaxFile)
                  return FALSE;
              wcscpy(ofn.lpstrFile, chosen.c_str());
              return TRUE;
          })
    {
    }

    std::vector<Request> m_requests;

private:
    CFileDialogResponderScope m_scope;
};

// The name becomes the end of the test's name, so it has to be unique and made of letters and
// digits. `parts` is what the dialog should see once the bars have become nulls.
struct FilterCase {
    const char* name;
    LPCWSTR filter;
    std::vector<std::wstring> parts;
};

class FileDialogFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(FileDialogFilter, BecomesTheDialogsPairsOfDescriptionAndPattern)
{
    RecordingFileDialogs dialogs(L"C:\\grids\\a.txt");
    CFileDialog dialog(TRUE, L"txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetParam().filter);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialogs.m_requests.size(), 1u);
    EXPECT_EQ(dialogs.m_requests[0].filter, GetParam().parts);
}

// The first two filters differ in ending with two bars or one, and both must give four parts. The
// null filter must give none.
INSTANTIATE_TEST_SUITE_P(
    FileDialog, FileDialogFilter,
    testing::Values(FilterCase{"DoubleBarEnd", L"Grid files (*.txt)|*.txt|All files (*.*)|*.*||",
                               {L"Grid files (*.txt)", L"*.txt", L"All files (*.*)", L"*.*"}},
                    FilterCase{"SingleBarEnd", L"dat File(*.dat)|*.dat|All Files (*.*)|*.*|",
                               {L"dat File(*.dat)", L"*.dat", L"All Files (*.*)", L"*.*"}},
                    FilterCase{"None", nullptr, {}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(FileDialog, OpenDialogGivesBackThePathChosen)
{
    RecordingFileDialogs dialogs(L"C:\\grids\\left.grid");
    CFileDialog dialog(TRUE, L"grid", L"1_Grid.grid", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"Grid files (*.grid)|*.grid|All files (*.*)|*.*||");
    WCHAR folder[] = L"C:\\work";
    // Set between construction and DoModal, to show that direct changes to m_ofn reach the dialog.
    // The structure holds a plain pointer, so the array has to live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder;

    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), L"C:\\grids\\left.grid");

    ASSERT_EQ(dialogs.m_requests.size(), 1u);
    const Request& request = dialogs.m_requests[0];
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.defaultExtension, L"grid");
    EXPECT_EQ(request.initialName, L"1_Grid.grid");
    EXPECT_EQ(request.initialDir, L"C:\\work");
    // The flags are masked first, so further flags set by the dialog class do not fail the test.
    EXPECT_EQ(request.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
}

TEST(FileDialog, SaveDialogAsksAsSaveAndCancelKeepsTheName)
{
    RecordingFileDialogs dialogs(L"");
    CFileDialog dialog(FALSE, nullptr, L"edid");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(dialogs.m_requests.size(), 1u);
    EXPECT_FALSE(dialogs.m_requests[0].open);
    EXPECT_TRUE(dialogs.m_requests[0].defaultExtension.empty());
    EXPECT_EQ(dialog.GetPathName(), L"edid");
}

// Names and chosen paths longer than 260 characters go to and come back from
// the dialog whole.
TEST(FileDialog, NamesAndPathsOfAnyLengthPassWhole)
{
    // MAX_PATH is 260, so the name has 300 characters. The path below has 3 + 200 + 1 + 200 + 5 =
    // 409.
    const std::wstring longName(MAX_PATH + 40, L'n');
    const std::wstring longPath = L"C:\\" + std::wstring(200, L'd') + L"\\" + std::wstring(200, L'e') + L".grid";
    const struct {
        const wchar_t* initialName;
        std::wstring chosen;
    } cases[] = {
        {longName.c_str(), L"C:\\grids\\left.grid"},
        {L"1_Grid.grid", longPath},
    };
    for (const auto& c : cases) {
        RecordingFileDialogs dialogs(c.chosen);
        CFileDialog dialog(TRUE, nullptr, c.initialName);
        EXPECT_EQ(IDOK, dialog.DoModal());
        ASSERT_EQ(dialogs.m_requests.size(), 1u);
        EXPECT_EQ(dialogs.m_requests[0].initialName, c.initialName);
        EXPECT_EQ(std::wstring(dialog.GetPathName().GetString()), c.chosen);
    }
}

TEST(FileDialog, OwnedByTheTopLevelWindowOfItsParent)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 80, 60, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &top, 1));

    RecordingFileDialogs dialogs(L"C:\\x.txt");
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, nullptr, &child);
    dialog.DoModal();
    ASSERT_EQ(dialogs.m_requests.size(), 1u);
    // The dialog was given the child, but the owner has to be the window at the top of the child's
    // parent chain.
    EXPECT_EQ(dialogs.m_requests[0].owner, top.m_hWnd);
    // Destroying the top window also destroys its child window.
    top.DestroyWindow();
}

} // namespace
