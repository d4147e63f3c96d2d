/*
 * Shows the 29 values of one wall in a dialog and sends them back as one comma-separated command.
 * The table kFields drives filling, checking and sending alike, so its order is also the order of
 * the frame. The opener sets the resolution texts, the values and the screen before the dialog
 * runs, and reads the values back afterwards. The dialog itself replaces them only once the
 * processor has taken the frame; refused input keeps the dialog open.
 */
#include "timingdialogs/CustomResSet.h"

#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>

#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"
#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "framework/StdControls.h"
#include "resources/timingdialogs_ids.h"
#include "timing/CustomTimingFields.h"
#include "timing/ResInfo.h"

namespace {

// Number is sent as typed, Polarity is a list choice sent as 0 or 1, Clock is shown divided by 100
// and converted back to units, and CombinedSize is computed from the resolution texts.
enum class FieldKind { Number, Polarity, Clock, CombinedSize };

struct Field {
    // Position in m_values. Sending goes by table order instead, so the entries must stay sorted
    // by this index and without gaps.
    size_t index;
    int control; // 0: no control
    FieldKind kind;
};

// Fields 2 to 30 in frame order: the output group, the input group, then
// the values the processor keeps with them.
constexpr Field kFields[] = {
    {2, IDC_CUSTOM_OUT_HZ, FieldKind::Number},
    {3, IDC_CUSTOM_OUT_H_TOTAL, FieldKind::Number},
    {4, IDC_CUSTOM_OUT_H_ACTIVE, FieldKind::Number},
    {5, IDC_CUSTOM_OUT_H_FRONT, FieldKind::Number},
    {6, IDC_CUSTOM_OUT_H_SYNC, FieldKind::Number},
    {7, IDC_CUSTOM_OUT_H_POL, FieldKind::Polarity},
    {8, IDC_CUSTOM_OUT_V_TOTAL, FieldKind::Number},
    {9, IDC_CUSTOM_OUT_V_ACTIVE, FieldKind::Number},
    {10, IDC_CUSTOM_OUT_V_FRONT, FieldKind::Number},
    {11, IDC_CUSTOM_OUT_V_SYNC, FieldKind::Number},
    {12, IDC_CUSTOM_OUT_V_POL, FieldKind::Polarity},
    {13, IDC_CUSTOM_OUT_CLOCK, FieldKind::Clock},
    {14, IDC_CUSTOM_IN_HZ, FieldKind::Number},
    {15, IDC_CUSTOM_IN_H_TOTAL, FieldKind::Number},
    {16, IDC_CUSTOM_IN_H_ACTIVE, FieldKind::Number},
    {17, IDC_CUSTOM_IN_H_FRONT, FieldKind::Number},
    {18, IDC_CUSTOM_IN_H_SYNC, FieldKind::Number},
    {19, IDC_CUSTOM_IN_H_POL, FieldKind::Polarity},
    {20, IDC_CUSTOM_IN_V_TOTAL, FieldKind::Number},
    {21, IDC_CUSTOM_IN_V_ACTIVE, FieldKind::Number},
    {22, IDC_CUSTOM_IN_V_FRONT, FieldKind::Number},
    {23, IDC_CUSTOM_IN_V_SYNC, FieldKind::Number},
    {24, IDC_CUSTOM_IN_V_POL, FieldKind::Polarity},
    {25, IDC_CUSTOM_IN_CLOCK, FieldKind::Clock},
    {26, IDC_CUSTOM_MIN_WIDTH1, FieldKind::Number},
    {27, IDC_CUSTOM_MIN_WIDTH2, FieldKind::Number},
    {28, 0, FieldKind::CombinedSize},
    {29, IDC_CUSTOM_MUL, FieldKind::Number},
    {30, IDC_CUSTOM_DIV, FieldKind::Number},
};

// Sending looks for the first character of this text to recognise negative; changing it here alone
// would send every polarity as 1.
const wchar_t kNegative[] = L"负 (\xFE63)";
const wchar_t kPositive[] = L"正 (\xFE62)";

// Digits only (the value edits have been checked), so each character
// narrows unchanged.
std::string Narrow(const CString& text)
{
    std::string narrow;
    for (int k = 0; k < text.GetLength(); ++k)
        narrow.push_back(static_cast<char>(text[k]));
    return narrow;
}

std::vector<CString> SplitAtCommas(const std::string& frame)
{
    std::vector<CString> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = frame.find(',', start);
        // With no comma left the length is computed from npos, which substr cuts to the end of the
        // text, so the last field is all that remains. Two commas in a row give an empty field.
        fields.push_back(Encoding::FromUtf8(frame.substr(start, comma - start).c_str()));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CCustomResSet, CDialog)
    ON_BN_CLICKED(IDOK, &CCustomResSet::OnConfirmButton)
END_MESSAGE_MAP()

CCustomResSet::CCustomResSet(CWnd* pParent)
    : CDialog(IDD_CUSTOM_RES_SET, pParent)
{
}

void CCustomResSet::SetResolutionText(const CString& width, const CString& height)
{
    m_width = width;
    m_height = height;
}

BOOL CCustomResSet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The lists are filled first, so they have entries and a selection even when no usable values
    // were handed in.
    for (const Field& field : kFields) {
        if (field.kind != FieldKind::Polarity)
            continue;
        auto* list = static_cast<CComboBox*>(GetDlgItem(field.control));
        list->AddString(kNegative);
        list->AddString(kPositive);
        list->SetCurSel(0);
    }
    // The indexes below run up to 30, so any other count leaves the edits unfilled.
    if (m_values.size() != kFieldCount)
        return TRUE;
    for (const Field& field : kFields) {
        const CString& value = m_values[field.index];
        switch (field.kind) {
        case FieldKind::Number:
            SetDlgItemText(field.control, value);
            break;
        case FieldKind::Polarity:
            // Only "0" selects the negative entry; any other text counts as positive.
            static_cast<CComboBox*>(GetDlgItem(field.control))->SetCurSel(value == L"0" ? 0 : 1);
            break;
        case FieldKind::Clock: {
            CString megahertz;
            // 14850 is shown as 148.50.
            megahertz.Format(L"%.2f", std::wcstod(static_cast<LPCTSTR>(value), nullptr) / 100.0);
            SetDlgItemText(field.control, megahertz);
            break;
        }
        case FieldKind::CombinedSize:
            break;
        }
    }
    return TRUE;
}

bool CCustomResSet::ValidateNumbers() const
{
    for (const Field& field : kFields) {
        CString text;
        if (field.kind == FieldKind::Number) {
            GetDlgItemText(field.control, text);
            if (!IsDecimalDigits(text))
                return false;
        } else if (field.kind == FieldKind::Clock) {
            GetDlgItemText(field.control, text);
            // Tests only the leading integer; the conversion while sending decides on the complete
            // text and the upper limit.
            if (text.IsEmpty() || TextToInt(text) < 0)
                return false;
        }
    }
    return true;
}

// The whole frame is built before anything is sent, so a clock or size that fails part way leaves
// m_values untouched and the dialog open for correction.
void CCustomResSet::OnConfirmButton()
{
    if (!ValidateNumbers()) {
        AfxMessageBox(IDS_CUSTOM_INPUT_ERROR, MB_OK);
        return;
    }
    std::string frame = "<" + std::to_string(m_screen) + "B,WCMT";
    for (const Field& field : kFields) {
        CString text;
        if (field.control != 0)
            GetDlgItemText(field.control, text);
        switch (field.kind) {
        case FieldKind::Number:
            frame += "," + Narrow(text);
            break;
        case FieldKind::Polarity:
            frame += text.Find(L'负') >= 0 ? ",0" : ",1";
            break;
        case FieldKind::Clock: {
            uint32_t units = 0;
            const ClockTextResult result = PixelClockTextToUnits(text, &units);
            if (result != ClockTextResult::Ok) {
                AfxMessageBox(result == ClockTextResult::TooHigh ? IDS_CUSTOM_CLOCK_TOO_HIGH : IDS_CUSTOM_CLOCK_ERROR,
                              MB_OK);
                return;
            }
            frame += "," + std::to_string(units);
            break;
        }
        case FieldKind::CombinedSize: {
            // This field has no control, so the text read above is empty. Its value comes from the
            // texts given to SetResolutionText and does not follow edits in the dialog.
            const std::optional<uint32_t> size = CombinedSizeValue(m_width, m_height);
            if (!size) {
                AfxMessageBox(IDS_CUSTOM_INPUT_ERROR, MB_OK);
                return;
            }
            frame += "," + std::to_string(*size);
            break;
        }
        }
    }
    frame += ">";

    std::vector<CString> reply;
    if (IsCommandFailure(GetQuadrelleApp()->SendRawCommand(frame.c_str(), &reply))) {
        // The processor did not take the frame: the wall keeps the fields it
        // has. A lost or missing link is told by the link.
        if (!GetQuadrelleApp()->m_deviceLink.TellLinkFailure())
            AfxMessageBox(IDS_CUSTOM_FAILED, MB_OK);
        // m_values is not touched on this path, so the opener reads back what it handed in.
        EndDialog(IDCANCEL);
        return;
    }
    CString succeeded;
    succeeded.LoadString(IDS_CUSTOM_SUCCEEDED);
    AfxMessageBox(m_width + L"x" + m_height + succeeded, MB_OK);
    m_values = SplitAtCommas(frame);
    EndDialog(IDOK);
}
