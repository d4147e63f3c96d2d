#pragma once
// CImageRotation: the image rotation page. The processor says per resolution
// which rotations an output offers ("GRTS"): a free angle, two choices or a
// list; the page lays itself out for that, shows the running rotation
// ("RRTN") and writes the chosen one ("WRTN").

#include <optional>

#include "framework/Dialog.h"
#include "framework/StdControls.h"

class CImageRotation : public CDialog {
public:
    explicit CImageRotation(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Stores the channel and lays the page out from the processor.
    void SetChannel(int channel);
    // The board's resolution and both rotations in the detection text, and
    // the offsets; false when the resolution could not be read.
    bool ShowDetection();

protected:
    afx_msg void OnApply();
    afx_msg void OnDetect();
    afx_msg void OnFirstRadio();
    afx_msg void OnSecondRadio();
    afx_msg void OnAngleSpin(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    enum Capability { kFreeAngle = 0, kLeftRight = 1, kNormalFlip = 2, kListOfFour = 3, kListOfSix = 4 };

    void RefreshState();
    // Exchanges with the channel's board into a zeroed buffer; the result word.
    int Exchange(const char* code, int (&values)[8], unsigned count);
    // Value 1 of "RRTN": 0 when the read fails.
    int RunningRotation();
    // "GRTS" with 4: nothing when the exchange fails.
    std::optional<int> ReadCapability();
    void ShowLayout(int capability, int running);
    // The radios of kLeftRight (left, right) or kNormalFlip (normal, flip).
    void ShowTwoChoices(int choices, int running);
    // The rotation the first or the second radio stands for.
    int ChoiceRotation(bool first) const;
    void ShowList(int entries, int running);
    void ShowControls(bool angle, bool radios, bool list);
    bool IsShown(int id) const;
    // The radio handlers' common part; `first` for 1750.
    void OnChoiceRadio(bool first);
    bool WriteRotation(int rotation);
    // The radios back on the rotation the processor runs, after a write it
    // did not take.
    void CheckRunningChoice();
    // A failed exchange told by the link (a lost link or none): the page
    // then says nothing more.
    bool LinkToldFailure();
    void ShowMessage(UINT textId, UINT captionId);

    CComboBox* m_pRotationList = nullptr;
    int m_channel = 0;
    // The pair the radios show: kLeftRight or kNormalFlip.
    int m_choices = kLeftRight;
    // The rotation the processor runs as far as the radios know.
    int m_running = 0;
    // Whether the processor refused the last write from a radio button since
    // the layout was shown; the apply button reports it.
    bool m_choiceWriteFailed = false;
};
