#pragma once
// COutputRemapDlg: the routing page. Its HTML page (output_reMap beside the
// program) shows wall 1's output-to-input table, which the dialog pushes into
// the page once it has loaded; the page's calls change the table and store
// it in the processor.

#include <string>
#include <vector>

#include "browser/MyResizeDlg.h"

class COutputReMapManager;

class COutputRemapDlg : public CMyResizeDlg {
public:
    explicit COutputRemapDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Re-reads wall 1's table and pushes it into the page.
    void LoadEndCallBack() override;
    // "js_switch_devToAll" (input), "js_switch_devOut" (input, output),
    // "SaveDataToDEV"; other names are ignored.
    void JsCallCPP(std::string name, std::vector<std::string> args) override;

    // The one script that gives the page the table: the counts, the outputs,
    // the inputs with their names, the outputs of each input, then init().
    static std::string BuildPageScript(const COutputReMapManager& manager);
};

// Button 1671 "输出重映射" of the wall background resolution page: the
// routing page, modal and without a parent.
void ShowOutputRemapPage();
