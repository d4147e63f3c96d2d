/*
 * Routes file and colour dialog requests to the responder held in a mutex-guarded slot for that
 * dialog kind, or to the system dialog while the slot is empty.
 */
#include "framework/CommonDialogSeam.h"

#include <mutex>
#include <utility>

namespace {

template <class Responder>
struct ResponderSlot {
    std::mutex mutex;
    Responder responder;

    // Returns a copy, so the responder runs after the lock is released. It can then show another
    // dialog or replace itself without deadlocking on this mutex.
    Responder Get()
    {
        std::lock_guard lock(mutex);
        return responder;
    }

    // Swaps under one lock, so no concurrent replacement is lost between reading and writing.
    Responder Exchange(Responder replacement)
    {
        std::lock_guard lock(mutex);
        return std::exchange(responder, std::move(replacement));
    }
};

// Function-local so that dialogs shown while globals are built find it.
ResponderSlot<FileDialogResponder>& FileSlot()
{
    static ResponderSlot<FileDialogResponder> slot;
    return slot;
}

ResponderSlot<ColorDialogResponder>& ColorSlot()
{
    static ResponderSlot<ColorDialogResponder> slot;
    return slot;
}

} // namespace

BOOL AfxShowFileDialog(OPENFILENAMEW& ofn, BOOL bOpen)
{
    if (FileDialogResponder responder = FileSlot().Get())
        return responder(ofn, bOpen);
    return bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
}

BOOL AfxShowColorDialog(CHOOSECOLORW& cc)
{
    if (ColorDialogResponder responder = ColorSlot().Get())
        return responder(cc);
    return ::ChooseColorW(&cc);
}

FileDialogResponder AfxSetFileDialogResponder(FileDialogResponder responder)
{
    return FileSlot().Exchange(std::move(responder));
}

ColorDialogResponder AfxSetColorDialogResponder(ColorDialogResponder responder)
{
    return ColorSlot().Exchange(std::move(responder));
}
