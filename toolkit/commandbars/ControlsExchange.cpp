// The saved layout of a control list: its controls by class, and its
// original list.

#include <memory>

#include "framework/Exceptions.h"
#include "toolkit/commandbars/CommandBarList.h"
#include "toolkit/commandbars/Control.h"
#include "toolkit/commandbars/Controls.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/foundation/PropExchangeArchive.h"

namespace {

struct ReleaseTarget {
    void operator()(CCmdTarget* pTarget) const { pTarget->InternalRelease(); }
};
using SectionPtr = std::unique_ptr<CKTKPropExchange, ReleaseTarget>;
using ControlPtr = std::unique_ptr<CKTKControl, ReleaseTarget>;
using ControlsPtr = std::unique_ptr<CKTKControls, ReleaseTarget>;

// A saved list holds its original list, and older data a customized list
// that may hold its own: deeper nesting is damaged data, which would
// otherwise recurse until the stack runs out.
constexpr int kMaxNestedLists = 8;

KTK_BARSTATE_EXCHANGE_PARAM* GetParam(CKTKPropExchange* pPX)
{
    return static_cast<KTK_BARSTATE_EXCHANGE_PARAM*>(pPX->m_pContext);
}

} // namespace

BOOL CKTKControls::ShouldSerializeControl(CKTKControl* pControl) const
{
    return !pControl->IsTemporary();
}

void CKTKControls::DoPropExchange(CKTKPropExchange* pPX)
{
    ExchangeControls(pPX, 0);
}

void CKTKControls::ExchangeControls(CKTKPropExchange* pPX, int nNesting)
{
    if (nNesting > kMaxNestedLists)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(L"Control"));
    if (pPX->m_bLoading) {
        RemoveAll();
        // Named back ends answer every section, present or not: a list ends
        // at the first control without a class, whatever its count says.
        const BOOL bPositional = pPX->IsKindOf(RUNTIME_CLASS(CKTKPropExchangeArchive));
        POSITION pos = pEnumerator->GetPosition(0, FALSE);
        while (pos) {
            SectionPtr pSection(pEnumerator->GetNext(pos));
            CString strClass;
            if (!pSection || (!bPositional && !PX_String(pSection.get(), L"Class", strClass)))
                break;
            CObject* pObject = nullptr;
            if (!pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKControl)) || !pObject)
                AfxThrowArchiveException(CArchiveException::badClass);
            ControlPtr pControl(static_cast<CKTKControl*>(pObject));
            pControl->DoPropExchange(pSection.get());
            AddControl(pControl.release());
        }
        RefreshIndexes();
    } else {
        int nCount = 0;
        for (int i = 0; i < GetCount(); i++)
            if (ShouldSerializeControl(m_arrControls[i]))
                nCount++;
        POSITION pos = pEnumerator->GetPosition(static_cast<DWORD>(nCount), FALSE);
        for (int i = 0; i < GetCount() && pos; i++) {
            CKTKControl* pControl = m_arrControls[i];
            if (!ShouldSerializeControl(pControl))
                continue;
            SectionPtr pSection(pEnumerator->GetNext(pos));
            CObject* pObject = pControl;
            pSection->ExchangeObjectInstance(pObject, RUNTIME_CLASS(CKTKControl));
            pControl->DoPropExchange(pSection.get());
        }
    }

    if (pPX->m_dwSchema < 3)
        return;
    KTK_BARSTATE_EXCHANGE_PARAM* pParam = GetParam(pPX);
    BOOL bOriginal = !pPX->m_bLoading && m_pOriginalControls && pParam && pParam->bSaveOriginalControls;
    PX_Bool(pPX, L"OriginalControls", bOriginal, FALSE);
    if (bOriginal) {
        SectionPtr pSection(pPX->GetSection(L"OriginalControls"));
        if (!pPX->m_bLoading) {
            m_pOriginalControls->ExchangeControls(pSection.get(), nNesting + 1);
        } else {
            ControlsPtr pOriginal(new CKTKOriginalControls);
            pOriginal->SetCommandBars(GetCollection());
            pOriginal->ExchangeControls(pSection.get(), nNesting + 1);
            SetOriginalControls(static_cast<CKTKOriginalControls*>(pOriginal.release()));
        }
    }

    // Never written; older data may hold such a list, which is read past.
    BOOL bCustomized = FALSE;
    PX_Bool(pPX, L"CustomizedControls", bCustomized, FALSE);
    if (pPX->m_bLoading && bCustomized) {
        SectionPtr pSection(pPX->GetSection(L"CustomizedControls"));
        ControlsPtr pDiscarded(new CKTKControls);
        pDiscarded->SetCommandBars(GetCollection());
        pDiscarded->ExchangeControls(pSection.get(), nNesting + 1);
    }
}

void CKTKControls::SetOriginalControls(CKTKOriginalControls* pOriginalControls)
{
    if (m_pOriginalControls)
        m_pOriginalControls->InternalRelease();
    m_pOriginalControls = pOriginalControls;
}
