#pragma once
// CCustomResSet: edits the custom timing pair of one wall (the output timing
// the processor drives, the input timing it expects, and four values it
// keeps with them) and writes it back with "<%dB,WCMT,...>". The opener hands
// in the fields of the processor's "RCMT" answer and takes the value list
// back afterwards.

#include <vector>

#include "framework/Dialog.h"
#include "framework/String.h"

class CCustomResSet : public CDialog {
public:
    // Fields 0 and 1 precede the values: "<" with the screen and "B", then
    // the command code.
    static constexpr size_t kFieldCount = 31;

    explicit CCustomResSet(CWnd* pParent = nullptr);

    // The texts the combined size value (field 28) is made of.
    void SetResolutionText(const CString& width, const CString& height);
    void SetTimingValues(const std::vector<CString>& values) { m_values = values; }
    // After a confirmed write the fields of the frame sent; otherwise the
    // fields handed in.
    std::vector<CString> GetTimingValues() const { return m_values; }
    // The wall the frame addresses: 1 for screen A, 2 for screen B.
    void SetScreen(int screen) { m_screen = screen; }

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnConfirmButton();

    DECLARE_MESSAGE_MAP()

    // Every value edit holds a number: digits only, the pixel clocks a
    // text whose leading integer is not negative.
    bool ValidateNumbers() const;

private:
    CString m_width;
    CString m_height;
    std::vector<CString> m_values;
    int m_screen = 1;
};
