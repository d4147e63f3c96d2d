#pragma once
// The tab demo ribbon's system menu: New, Open, Save, Save As (a page of
// two entries beside the menu), Backstage View and Close in the first
// column, the application's recent files (pinnable) in the second, Options
// and Exit along the bottom. The application gets a pinnable recent-file
// list of a few made-up files, the first of them pinned.

class CKTKCommandBarsCollection;
class CKTKRibbonSystemPopupBar;
class CWinApp;

// The command of the Backstage View entry.
constexpr int kDemoBackstageCommand = 3101;

// One reference, the caller's.
CKTKRibbonSystemPopupBar* MakeDemoSystemMenu(CKTKCommandBarsCollection* pCommandBars);
void InstallDemoRecentFiles(CWinApp& app);
