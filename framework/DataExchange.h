#pragma once
// Dialog data exchange: DoDataExchange moves values between member
// variables and controls with the DDX_ functions and checks them with the
// DDV_ functions. On reading (m_bSaveAndValidate) a bad field shows the
// framework's message, gets the focus and ends the exchange (Fail), so no
// field after it is read.

#include <windows.h>

#include "framework/Exceptions.h"
#include "framework/String.h"

class CWnd;

// Thrown by Fail: the user was told already; UpdateData catches it.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)

public:
    explicit CUserException(BOOL bAutoDelete = TRUE);
};

[[noreturn]] void AfxThrowUserException();

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to variables
    CWnd* m_pDlgWnd;

    // The control with this id, which becomes the one a failure focuses;
    // a missing control throws CNotSupportedException.
    HWND PrepareCtrl(int nIDC);
    // The same for an edit: a failure also selects its text.
    HWND PrepareEditCtrl(int nIDC);
    // Focuses the last prepared control (reading only) and ends the exchange.
    [[noreturn]] void Fail();

    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// Subclasses the control into rControl (once; later calls leave it).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Edit text as numbers: integers in decimal (surrounding blanks allowed),
// floating-point shown with 15 (double) or 6 (float) significant digits.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

// Check box state (BST_*).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Index of the checked radio button of the group that starts at nIDC, or -1.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Selected index of a combo box or list box (-1: none).
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Trackbar position.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);

// Range checks of the value just exchanged; only reading fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
