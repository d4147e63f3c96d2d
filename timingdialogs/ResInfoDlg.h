#pragma once
// CResInfoDlg: the resolution record editor. Adds, deletes or changes one
// row of the added resolution tables for the list that opened it; width,
// height and refresh give a complete timing (porches, syncs, totals) and
// its pixel clock. After a change the owner reloads its list.

#include <cstdint>
#include <vector>

#include "framework/CommonCtrls.h"
#include "framework/Dialog.h"
#include "framework/String.h"
#include "timing/ResInfo.h"
#include "timing/ResolutionDatabase.h"

// The resolution list an editor works on.
class IResolutionListOwner {
public:
    virtual const std::vector<stResInfo>& GetResolutionList() const = 0;
    // Position of the selected record in the list.
    virtual int GetSelectedResolution() const = 0;
    // The list's first records are built in; they are never changed in place.
    virtual int GetBuiltInResolutionCount() const = 0;
    virtual void ReloadResolutionList() = 0;

protected:
    ~IResolutionListOwner() = default;
};

// Clock in units of 10 kHz from totals and refresh, to the nearest unit;
// 0 when any is 0, and never beyond the 32-bit range.
int64_t PixelClockUnits(int64_t hTotal, int64_t vTotal, int64_t refresh);
// "%3.4f" of the clock in MHz.
CString PixelClockText(int64_t units);

class CResInfoDlg : public CDialog {
public:
    static constexpr int kSpinCount = 12;

    explicit CResInfoDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void SetResolutionOwner(IResolutionListOwner* owner) { m_pOwner = owner; }
    // The caption of button 1: the texts of strings 148 (add) and 149
    // (delete) select those operations, any other text the update.
    CString m_operation;
    // 1 the output tables, any other value the input tables.
    int m_tableMode = 0;
    int m_maxPixelClock = 300;
    // The record of the last add.
    stResInfo m_record;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // Each returns false to keep the dialog open: the statement failed or
    // changed nothing, or the values need correcting.
    virtual bool InsertRecord();
    virtual bool DeleteRecord();
    virtual bool UpdateRecord();

    afx_msg void OnConfirmButton();
    afx_msg void OnWidthChange();
    afx_msg void OnHeightChange();
    afx_msg void OnRefreshChange();
    afx_msg void OnTotalChange();
    afx_msg void OnTotalSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    enum class Operation { Add, Delete, Update };
    Operation GetOperation() const;
    AddedResolutions Table() const;
    // The record the owner has selected; null without one.
    const stResInfo* SelectedRecord() const;
    // Controls from a record, then disabled by operation.
    void FillFromOwner();
    // The fourteen fields as the controls show them.
    stResInfo ReadControls() const;
    bool IsDuplicate(const stResInfo& record) const;
    bool IsBuiltIn() const;
    void ShowText(UINT id);
    int ReadInt(int id) const;
    void ShowPixelClock();
    // A statement that ran and changed a row shows `successText` and has
    // the owner reload its list; otherwise the operator reads SQLite's
    // message, or that no stored row matched, and false comes back.
    bool ReportChange(const DatabaseResult& result, UINT successText);

    IResolutionListOwner* m_pOwner = nullptr;
    CSpinButtonCtrl m_spins[kSpinCount];
};
