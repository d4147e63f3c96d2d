/*
 * Connects an HTML page to the routing manager. The constructor registers the page's native
 * functions before OnInitDialog opens the browser. After loading, LoadEndCallBack refreshes the
 * manager and runs the script that fills the page; later calls arrive in JsCallCPP, where the two
 * switch calls edit the manager's table and the save call sends it. The dialog holds no table
 * itself, so unsaved edits outlive it in the manager until a map read overwrites them.
 */
#include "wall/OutputRemapDlg.h"

#include <cstdio>
#include <cstdlib>

#include "browser/BrowserApp.h"
#include "core/Utilities.h"
#include "resources/browser_ids.h"
#include "wall/OutputReMapManager.h"

namespace {
constexpr int kRoutedWall = 1;

// A format with one placeholder can leave b out, since printf functions ignore surplus arguments.
std::string Formatted(const char* format, int a, int b = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

void TraceManager(const COutputReMapManager* manager)
{
    char text[64];
    std::snprintf(text, sizeof text, "地址%p\n", static_cast<const void*>(manager));
    OutputDebugStringA(text);
}
} // namespace

COutputRemapDlg::COutputRemapDlg(CWnd* parent)
    : CMyResizeDlg(IDD_OUTPUT_REMAP, parent)
{
    // The page's three calls.
    GetBrowserApp().RegisterExtension("v8/output_reMap",
        "native function js_switch_devToAll();"
        "native function js_switch_devOut();"
        "native function SaveDataToDEV();");
}

BOOL COutputRemapDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateBrowser("file://" + GetExeDirectory() + "//output_reMap//JavaScriptCore.html");
    return TRUE;
}

std::string COutputRemapDlg::BuildPageScript(const COutputReMapManager& manager)
{
    const int inputs = manager.GetInputCount();
    const int outputs = manager.GetOutputCount();
    std::string script = Formatted("setInput(%d);", inputs) + Formatted("setOutput(%d);", outputs);
    for (int o = 1; o <= outputs; ++o)
        script += Formatted("setActualOutput(%d, %d);", o, o);
    for (int i = 1; i <= inputs; ++i)
        script += Formatted("setActualInput(%d, %d);", i, i) + Formatted("setCardName(%d, 'Card%d');", i, i);
    // Turns the output-to-input table round into a list of outputs per input. With 2 inputs and
    // outputs 1, 2 and 3 showing inputs 1, 2 and 1, the calls are SetInOutMap(1, '1,3') and
    // SetInOutMap(2, '2'). An input that no output shows gets an empty list, and an output without
    // an entry (-1) appears in none.
    for (int i = 1; i <= inputs; ++i) {
        std::string shown;
        for (int o = 1; o <= outputs; ++o)
            if (manager.GetInputOfOutput(o) == i)
                shown += Formatted(shown.empty() ? "%d" : ",%d", o);
        script += Formatted("SetInOutMap(%d, '", i) + shown + "');";
    }
    return script + "init();";
}

// The page's load and its calls come from the page bridge, inside the
// handler that opened the page: each is an operation of its own, whose lost
// link is told once and leaves the next call free to reach the processor.
void COutputRemapDlg::LoadEndCallBack()
{
    CHandlerInvocation operation;
    OutputDebugStringW(L"加载完毕");
    COutputReMapManager* manager = COutputReMapManager::GetManager(kRoutedWall);
    // GetManager reads the processor only when it creates the manager, so a page opened again
    // needs this to show the current table.
    manager->Refresh();
    ExecuteJavaScript(BuildPageScript(*manager));
}

void COutputRemapDlg::JsCallCPP(std::string name, std::vector<std::string> args)
{
    CHandlerInvocation operation;
    if (name == "js_switch_devToAll") {
        COutputReMapManager* manager = COutputReMapManager::GetManager(kRoutedWall);
        TraceManager(manager);
        if (!args.empty())
            manager->SetAllInputs(std::atoi(args[0].c_str()));
    } else if (name == "js_switch_devOut") {
        COutputReMapManager* manager = COutputReMapManager::GetManager(kRoutedWall);
        // The page passes the input first while SetOutputInput takes the output first: "3", "5"
        // puts input 3 on output 5.
        if (args.size() == 2)
            manager->SetOutputInput(std::atoi(args[1].c_str()), std::atoi(args[0].c_str()));
    } else if (name == "SaveDataToDEV") {
        COutputReMapManager* manager = COutputReMapManager::GetManager(kRoutedWall);
        TraceManager(manager);
        // The result can be ignored because SaveToDevice reports the outcome itself.
        manager->SaveToDevice();
    }
}

void ShowOutputRemapPage()
{
    COutputRemapDlg dlg(nullptr);
    dlg.DoModal();
}
