/*
 * Supplies the MFC runtime class and creation function that SplitButton's header declares.
 */
#include "state_controls.h"

namespace state_controls {

IMPLEMENT_DYNCREATE(SplitButton, CKTKControl)

} // namespace state_controls
