/*
 * Turns each button of the image test dialog into one colour command and a message box with its
 * outcome. The message map leads a click to its handler, which only picks a command code and a
 * mode; SendColorCommand builds the frame, sends it and judges the answer. SBGC serves the
 * background buttons and SWDC the window buttons. The colour picker is the only state, read anew
 * at each click.
 */
#include "wall/TestImageDlg.h"

#include <string>
#include <vector>

#include "core/QUADRELLEApp.h"
#include "framework/DataExchange.h"
#include "framework/MessageBox.h"
#include "resources/scenes_ids.h"
#include "wall/SceneStrings.h"
#include "wall/WallStrings.h"

namespace {

// The first value of SBGC and SWDC.
constexpr int kModeSet = 1;
constexpr int kModeRestore = 255;
constexpr int kModeCancel = 0;

} // namespace

IMPLEMENT_DYNAMIC(CTestImageDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CTestImageDlg, CDialogEx)
    ON_BN_CLICKED(IDC_TEST_SET_BACKGROUND, &CTestImageDlg::OnSetBackgroundColor)
    ON_BN_CLICKED(IDC_TEST_SET_WINDOW, &CTestImageDlg::OnSetWindowColor)
    ON_BN_CLICKED(IDC_TEST_RESTORE_BACKGROUND, &CTestImageDlg::OnRestoreBackgroundColor)
    ON_BN_CLICKED(IDC_TEST_RESTORE_WINDOW, &CTestImageDlg::OnRestoreWindowColor)
    ON_BN_CLICKED(IDC_TEST_CANCEL_BACKGROUND, &CTestImageDlg::OnCancelBackgroundColor)
    ON_BN_CLICKED(IDC_TEST_CANCEL_WINDOW, &CTestImageDlg::OnCancelWindowColor)
END_MESSAGE_MAP()

CTestImageDlg::CTestImageDlg(CWnd* pParent)
    : CDialogEx(IDD_TEST_IMAGE, pParent)
{
}

CTestImageDlg::~CTestImageDlg() = default;

void CTestImageDlg::DoDataExchange(CDataExchange* pDX)
{
    // The base class goes first; the line after it ties m_colorPicker to the template's control,
    // which SendColorCommand needs in order to read the operator's choice.
    CDialogEx::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEST_COLOR, m_colorPicker);
}

void CTestImageDlg::SendColorCommand(const char* code, int mode)
{
    // Read for restore and cancel too, since every mode sends the same five-value layout. Colour
    // 255, 128, 0 with SBGC and mode 1 gives "<SBGC,1,255,128,0>".
    const COLORREF color = m_colorPicker.GetColor();
    const std::string frame = "<" + std::string(code) + "," + std::to_string(mode) + "," +
                              std::to_string(GetRValue(color)) + "," + std::to_string(GetGValue(color)) + "," +
                              std::to_string(GetBValue(color)) + ">";
    std::vector<CString> fields;
    const int result = GetQuadrelleApp()->SendRawCommand(frame.c_str(), &fields);
    // The raw sender gives 0 for data replies too; only the acknowledgement
    // has no fields.
    const bool acknowledged = result == 0 && fields.empty();
    // A lost link was told by the reconnect question, a missing one as such.
    if (!acknowledged && GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
        return;
    // A failure gets here only if TellLinkFailure returned false, so a lost link does not bring a
    // second box. A reply with fields counts as a failure even when the result is 0.
    AfxMessageBox(acknowledged ? kStringSetSuccess : kStringCommandFailed,
                  acknowledged ? MB_ICONINFORMATION : MB_ICONERROR);
}

void CTestImageDlg::OnSetBackgroundColor()
{
    SendColorCommand("SBGC", kModeSet);
}

void CTestImageDlg::OnSetWindowColor()
{
    SendColorCommand("SWDC", kModeSet);
}

void CTestImageDlg::OnRestoreBackgroundColor()
{
    SendColorCommand("SBGC", kModeRestore);
}

void CTestImageDlg::OnRestoreWindowColor()
{
    SendColorCommand("SWDC", kModeRestore);
}

void CTestImageDlg::OnCancelBackgroundColor()
{
    SendColorCommand("SBGC", kModeCancel);
}

void CTestImageDlg::OnCancelWindowColor()
{
    SendColorCommand("SWDC", kModeCancel);
}
