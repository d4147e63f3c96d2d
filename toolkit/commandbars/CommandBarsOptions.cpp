/*
 * Ties an options record to its collection, or to none.
 */
#include "toolkit/commandbars/CommandBarsOptions.h"

CKTKCommandBarsOptions::CKTKCommandBarsOptions(CKTKCommandBarsCollection* pCommandBars)
    : m_pCommandBars(pCommandBars)
{
}
