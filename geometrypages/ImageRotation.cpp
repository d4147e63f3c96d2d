/*
 * Shows the rotations an output can take in the controls that fit them and sends the user's choice
 * to the processor. SetChannel starts each round: RefreshState reads the running rotation and the
 * capability, and ShowLayout picks the angle edit, the two radios or the list. The radios write as
 * soon as they are clicked, while an angle or a list entry waits for OnApply, which goes by the
 * visible control. m_choices, m_running and m_choiceWriteFailed carry the radios' state between a
 * layout, a click and the apply button.
 */
#include "geometrypages/ImageRotation.h"

#include <commctrl.h>

#include <cwchar>

#include "core/QUADRELLEApp.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"
#include "resources/geometry_ids.h"
#include "resources/mainwin_ids.h"

namespace {

// The list's entries in list order; the first four are also the radios'.
constexpr UINT kListEntries[] = {IDS_ROTATION_NORMAL, IDS_ROTATION_LEFT,
                                 IDS_ROTATION_FLIP, IDS_ROTATION_RIGHT,
                                 IDS_ROTATION_MIRROR_HORIZONTAL, IDS_ROTATION_MIRROR_VERTICAL};
// The detection text's lines are separated by an empty line.
constexpr const wchar_t* kDetectionBreak = L"\r\n\r\n";

CString Text(UINT id)
{
    return CString(MAKEINTRESOURCE(id));
}

// The largest whole angle accepted; a full turn is written as 0, so OnApply refuses 360 and the
// spin wraps from 359 to 0.
constexpr int kMaxAngle = 359;

// The rotation list entry n stands for.
int ListEntryRotation(int entry)
{
    // The two mirror entries have negative values, which keeps them apart from the turns: entry 4
    // gives -180 and entry 5 gives -90.
    if (entry == 4)
        return -180;
    if (entry == 5)
        return -90;
    // The first four entries are quarter turns, so entry 3 gives 270.
    return entry * 90;
}

} // namespace

// IDOK leads to OnApply, so the button or the Enter key writes the rotation instead of closing the
// dialog.
BEGIN_MESSAGE_MAP(CImageRotation, CDialog)
    ON_BN_CLICKED(IDOK, &CImageRotation::OnApply)
    ON_BN_CLICKED(IDC_ROTATION_DETECT, &CImageRotation::OnDetect)
    ON_BN_CLICKED(IDC_ROTATION_FIRST_RADIO, &CImageRotation::OnFirstRadio)
    ON_BN_CLICKED(IDC_ROTATION_SECOND_RADIO, &CImageRotation::OnSecondRadio)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ROTATION_SPIN, &CImageRotation::OnAngleSpin)
END_MESSAGE_MAP()

CImageRotation::CImageRotation(CWnd* pParent)
    : CDialog(IDD_IMAGE_ROTATION, pParent)
{
}

BOOL CImageRotation::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The angle edit and its spin keep the state of the dialog template until the first
    // ShowLayout.
    for (int id : {IDC_ROTATION_FIRST_RADIO, IDC_ROTATION_SECOND_RADIO, IDC_ROTATION_LIST})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    m_pRotationList = static_cast<CComboBox*>(GetDlgItem(IDC_ROTATION_LIST));
    return TRUE;
}

// Needs the dialog's window: the refresh fills controls, and a list layout goes through
// m_pRotationList, which OnInitDialog sets.
void CImageRotation::SetChannel(int channel)
{
    m_channel = channel;
    RefreshState();
}

// Channels count from 0 and boards from 1, so channel 2 talks to board 3. The array serves both
// ways: the first `count` values go out and the reply comes back in the same slots.
int CImageRotation::Exchange(const char* code, int (&values)[8], unsigned count)
{
    return GetQuadrelleApp()->SendDeviceCommand(code, values, count, m_channel + 1, 0, 0);
}

int CImageRotation::RunningRotation()
{
    int values[8] = {};
    Exchange("RRTN", values, 0);
    // Value 0 of this reply is the rotation last set and value 1 the one in force; ShowDetection
    // shows both.
    return values[1];
}

std::optional<int> CImageRotation::ReadCapability()
{
    // The 4 goes out in the slot that brings the answer. The result word must be tested before
    // that slot is read, or a 4 left there by a failed exchange would pass for kListOfSix.
    int values[8] = {4};
    if (IsCommandFailure(Exchange("GRTS", values, 1)))
        return std::nullopt;
    return values[0];
}

void CImageRotation::RefreshState()
{
    const int running = RunningRotation();
    int resolution[8] = {};
    Exchange("GETR", resolution, 0);
    const std::optional<int> capability = ReadCapability();
    // Without a readable capability the page falls back to the left and right radios.
    ShowLayout(capability.value_or(kLeftRight), running);
    int offsets[8] = {};
    Exchange("RTIM", offsets, 0);
    SetDlgItemInt(IDC_ROTATION_OFFSET_X, offsets[0]);
    SetDlgItemInt(IDC_ROTATION_OFFSET_Y, offsets[1]);
    ShowDetection();
}

// Shows one group of controls and hides the others. A capability outside the enum, such as 7,
// changes nothing, not even the recorded write failure.
void CImageRotation::ShowLayout(int capability, int running)
{
    switch (capability) {
    case kFreeAngle:
        ShowControls(true, false, false);
        SetDlgItemInt(IDC_ROTATION_ANGLE, running);
        break;
    case kLeftRight:
    case kNormalFlip:
        ShowTwoChoices(capability, running);
        break;
    case kListOfFour:
        ShowList(4, running);
        break;
    case kListOfSix:
        ShowList(6, running);
        break;
    default:
        return;
    }
    // A refused write belongs to the radios shown before; kept, it would make OnApply report it
    // for the new layout.
    m_choiceWriteFailed = false;
}

void CImageRotation::ShowTwoChoices(int choices, int running)
{
    // Stored first because ChoiceRotation derives both radio values from it.
    m_choices = choices;
    m_running = running;
    const bool leftRight = choices == kLeftRight;
    const int firstValue = ChoiceRotation(true);
    const int secondValue = ChoiceRotation(false);
    ShowControls(false, true, false);
    SetDlgItemText(IDC_ROTATION_FIRST_RADIO, Text(leftRight ? IDS_ROTATION_LEFT : IDS_ROTATION_NORMAL));
    SetDlgItemText(IDC_ROTATION_SECOND_RADIO, Text(leftRight ? IDS_ROTATION_RIGHT : IDS_ROTATION_FLIP));
    // With left and right shown, a running 270 checks the second radio; a running 180 fits
    // neither, and both keep the marks they had.
    if (running == firstValue || running == secondValue) {
        CheckDlgButton(IDC_ROTATION_FIRST_RADIO, running == firstValue ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_ROTATION_SECOND_RADIO, running == secondValue ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CImageRotation::ShowList(int entries, int running)
{
    ShowControls(false, false, true);
    m_pRotationList->ResetContent();
    // Stays -1 when no entry matches, for example a running -90 in the list of four; SetCurSel(-1)
    // then leaves the list without a selection.
    int selected = -1;
    for (int entry = 0; entry < entries; ++entry) {
        m_pRotationList->AddString(Text(kListEntries[entry]));
        if (ListEntryRotation(entry) == running)
            selected = entry;
    }
    m_pRotationList->SetCurSel(selected);
}

void CImageRotation::ShowControls(bool angle, bool radios, bool list)
{
    auto show = [this](int id, bool visible) { GetDlgItem(id)->ShowWindow(visible ? SW_SHOW : SW_HIDE); };
    show(IDC_ROTATION_ANGLE, angle);
    show(IDC_ROTATION_SPIN, angle);
    show(IDC_ROTATION_FIRST_RADIO, radios);
    show(IDC_ROTATION_SECOND_RADIO, radios);
    show(IDC_ROTATION_LIST, list);
}

// The page may sit on a hidden tab: its own style bit tells the layout.
bool CImageRotation::IsShown(int id) const { return (GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }

bool CImageRotation::ShowDetection()
{
    int resolution[8] = {};
    const bool read = !IsCommandFailure(Exchange("GETR", resolution, 0));
    if (read) {
        const int refresh = resolution[0];
        const int width = resolution[2];
        const int height = resolution[4];
        CString text;
        // A reply with a zero in one of these three counts as no input, though the exchange itself
        // succeeded.
        if (refresh == 0 || width == 0 || height == 0)
            text = Text(IDS_DETECTED_NO_INPUT);
        else
            text.Format(Text(IDS_DETECTED_INPUT), width, height, refresh);
        int rotations[8] = {};
        Exchange("RRTN", rotations, 0);
        text += kDetectionBreak;
        text.AppendFormat(Text(IDS_DETECTED_LAST_SET), rotations[0]);
        text += kDetectionBreak;
        text.AppendFormat(Text(IDS_DETECTED_RUNNING), rotations[1]);
        SetDlgItemText(IDC_ROTATION_DETECTION_TEXT, text);
    }
    // The offsets are read even when the resolution could not be; the detection text then keeps
    // its last content.
    int offsets[8] = {};
    Exchange("RTIM", offsets, 0);
    SetDlgItemInt(IDC_ROTATION_OFFSET_X, offsets[0]);
    SetDlgItemInt(IDC_ROTATION_OFFSET_Y, offsets[1]);
    return read;
}

bool CImageRotation::LinkToldFailure()
{
    return GetQuadrelleApp()->m_deviceLink.TellLinkFailure();
}

void CImageRotation::OnDetect()
{
    if (!ShowDetection() && LinkToldFailure())
        return;
    ShowMessage(IDS_DETECTION_COMPLETED, IDS_DETECTION);
}

void CImageRotation::ShowMessage(UINT textId, UINT captionId)
{
    AfxShowMessageBox(GetSafeHwnd(), CString(MAKEINTRESOURCE(textId)), CString(MAKEINTRESOURCE(captionId)),
                      MB_OK | MB_ICONERROR);
}

bool CImageRotation::WriteRotation(int rotation)
{
    int values[8] = {rotation};
    return !IsCommandFailure(Exchange("WRTN", values, 1));
}

void CImageRotation::OnApply()
{
    if (IsShown(IDC_ROTATION_ANGLE)) {
        CString text;
        GetDlgItemText(IDC_ROTATION_ANGLE, text);
        if (text.IsEmpty()) {
            ShowMessage(IDS_ROTATION_EMPTY, IDS_ROTATION_SETTINGS);
            return;
        }
        // Parsing stops at the first character that is no digit, so "45x" gives 45. A number too
        // long for a long becomes LONG_MAX, which the range check refuses before the cast to int.
        const long angle = std::wcstol(text.GetString(), nullptr, 10);
        if (angle < 0 || angle > kMaxAngle) {
            ShowMessage(IDS_ROTATION_RANGE, IDS_ROTATION_SETTINGS);
            return;
        }
        if (!WriteRotation(static_cast<int>(angle))) {
            // When the link has already told the user about the failure, a second box is left out.
            if (!LinkToldFailure())
                ShowMessage(IDS_ROTATION_NOT_SUPPORTED, IDS_ROTATION_SETTINGS);
            return;
        }
    } else if (IsShown(IDC_ROTATION_LIST)) {
        const int entry = m_pRotationList->GetCurSel();
        // GetCurSel gives a negative index when nothing is selected, as after ShowList found no
        // match; it must not reach ListEntryRotation.
        if (entry < 0) {
            AfxShowMessageBox(GetSafeHwnd(), L"----", AfxGetAppName(), MB_OK);
            return;
        }
        if (!WriteRotation(ListEntryRotation(entry))) {
            if (!LinkToldFailure())
                ShowMessage(IDS_ROTATION_NOT_SUPPORTED, IDS_ROTATION_SETTINGS);
            return;
        }
    } else if (m_choiceWriteFailed) {
        // The radios wrote when clicked: report how that went.
        ShowMessage(IDS_ROTATION_NOT_SUPPORTED, IDS_ROTATION_SETTINGS);
        return;
    }
    ShowMessage(IDS_SET_SUCCESS, IDS_ROTATION_SETTINGS);
    // Reads the rotations again, so that the text shows what the processor reports after the
    // write.
    ShowDetection();
}

void CImageRotation::OnFirstRadio() { OnChoiceRadio(true); }

void CImageRotation::OnSecondRadio() { OnChoiceRadio(false); }

// Asks for the capability again before writing, because it depends on the resolution and may
// differ from the one the radios were laid out for. If it does, the page is laid out anew and
// nothing is written.
void CImageRotation::OnChoiceRadio(bool first)
{
    const int id = first ? IDC_ROTATION_FIRST_RADIO : IDC_ROTATION_SECOND_RADIO;
    // Only the radio that is checked after the click acts.
    if (IsDlgButtonChecked(id) != BST_CHECKED)
        return;
    const bool showsNormalFlip = m_choices == kNormalFlip;
    const bool showsLeftRight = m_choices == kLeftRight;
    const std::optional<int> capability = ReadCapability();
    // The click has already moved the mark, so it goes back to the rotation known to run.
    if (!capability && LinkToldFailure()) {
        CheckRunningChoice();
        return;
    }

    struct Relayout {
        int capability;
        UINT message;
    };
    std::optional<Relayout> relayout;
    // A failed read that the link did not tell counts as kLeftRight, the same fallback as in
    // RefreshState.
    if (!capability || *capability == kLeftRight) {
        if (showsNormalFlip)
            relayout = Relayout{kLeftRight, IDS_NO_NORMAL_FLIP};
    } else if (*capability == kFreeAngle) {
        const UINT message = first ? IDS_ROTATION_MODE_CHANGED : IDS_ROTATION_MODE_CHANGED_LIST;
        relayout = Relayout{kFreeAngle, message};
    } else if (*capability == kNormalFlip) {
        if (showsLeftRight)
            relayout = Relayout{kNormalFlip, IDS_NO_LEFT_RIGHT};
    } else if (*capability == kListOfFour) {
        relayout = Relayout{kListOfFour, IDS_ROTATION_MODE_CHANGED_LIST};
    }
    if (relayout) {
        // If normal and flip are shown and the processor now answers 1, the radios turn into left
        // and right here, and the user has to choose again. The new layout is in place before the
        // box explains it.
        ShowLayout(relayout->capability, RunningRotation());
        AfxShowMessageBox(GetSafeHwnd(), CString(MAKEINTRESOURCE(relayout->message)), AfxGetAppName(), MB_OK);
        return;
    }

    const int rotation = ChoiceRotation(first);
    if (WriteRotation(rotation)) {
        // Remembered without reading back; a later refused click returns the mark to this value.
        m_running = rotation;
        m_choiceWriteFailed = false;
        return;
    }
    CheckRunningChoice();
    if (LinkToldFailure())
        return;
    // Set only where the link stayed silent; the apply button repeats the refusal until a radio
    // write succeeds or a new layout is shown.
    m_choiceWriteFailed = true;
    AfxShowMessageBox(GetSafeHwnd(), CString(MAKEINTRESOURCE(IDS_ROTATION_CHOICE_NOT_SUPPORTED)), AfxGetAppName(),
                      MB_OK);
}

void CImageRotation::CheckRunningChoice()
{
    CheckDlgButton(IDC_ROTATION_FIRST_RADIO, m_running == ChoiceRotation(true) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ROTATION_SECOND_RADIO, m_running == ChoiceRotation(false) ? BST_CHECKED : BST_UNCHECKED);
}

int CImageRotation::ChoiceRotation(bool first) const
{
    if (m_choices == kLeftRight)
        return first ? 90 : 270;
    return first ? 0 : 180;
}

void CImageRotation::OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    UpdateData(TRUE);
    int angle = static_cast<int>(GetDlgItemInt(IDC_ROTATION_ANGLE, nullptr, TRUE));
    // A proposed change of -1 raises the angle and 1 lowers it, wrapping at both ends: 359 goes up
    // to 0, and 0 goes down to 359. The result stays in the edit until the apply button writes it.
    if (change->iDelta == -1) {
        ++angle;
        if (angle > kMaxAngle)
            angle = 0;
    } else if (change->iDelta == 1) {
        --angle;
        if (angle < 0)
            angle = kMaxAngle;
    }
    SetDlgItemInt(IDC_ROTATION_ANGLE, angle);
    *pResult = 0;
}
