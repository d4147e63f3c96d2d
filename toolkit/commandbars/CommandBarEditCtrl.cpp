#include "toolkit/commandbars/CommandBarEditCtrl.h"

IMPLEMENT_DYNAMIC(CKTKCommandBarEditCtrl, CEdit)
