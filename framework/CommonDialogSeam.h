#pragma once
// The seam of the modal common dialogs (file open/save, colour picker): by
// default the real dialog runs; a responder installed in its place (tests)
// gets each request and answers it without a window, as the message-box
// seam does for message boxes.

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <utility>

// Fills ofn (the file name in ofn.lpstrFile) and returns TRUE for OK, or
// returns FALSE for Cancel. bOpen tells an open dialog from a save dialog.
using FileDialogResponder = std::function<BOOL(OPENFILENAMEW& ofn, BOOL bOpen)>;
// Sets cc.rgbResult and returns TRUE for OK, or returns FALSE for Cancel.
using ColorDialogResponder = std::function<BOOL(CHOOSECOLORW& cc)>;

// Run the dialog, or hand it to the installed responder. Any thread.
BOOL AfxShowFileDialog(OPENFILENAMEW& ofn, BOOL bOpen);
BOOL AfxShowColorDialog(CHOOSECOLORW& cc);

// Install a responder (an empty one restores the real dialog) and return
// the one replaced.
FileDialogResponder AfxSetFileDialogResponder(FileDialogResponder responder);
ColorDialogResponder AfxSetColorDialogResponder(ColorDialogResponder responder);

// Installs a responder for its lifetime, then puts the previous one back.
template <class Responder, Responder (*Install)(Responder)>
class CDialogResponderScope {
public:
    explicit CDialogResponderScope(Responder responder) : m_previous(Install(std::move(responder))) {}
    ~CDialogResponderScope() { Install(std::move(m_previous)); }

    CDialogResponderScope(const CDialogResponderScope&) = delete;
    CDialogResponderScope& operator=(const CDialogResponderScope&) = delete;

private:
    Responder m_previous;
};

using CFileDialogResponderScope = CDialogResponderScope<FileDialogResponder, &AfxSetFileDialogResponder>;
using CColorDialogResponderScope = CDialogResponderScope<ColorDialogResponder, &AfxSetColorDialogResponder>;
