// The image manager's icon sets through the property exchange.
#include "toolkit/foundation/ImageManager.h"

#include <memory>

#include "framework/Exceptions.h"
#include "toolkit/foundation/PropExchange.h"
#include "toolkit/foundation/PropExchangeArchive.h"

namespace {

constexpr wchar_t kCheckSum[] = L"CKTKImageManagerIcons";
constexpr UINT kDefaultIconWidth = 16;
constexpr int kProvisionalHeight = 15;

struct ReleaseReference {
    void operator()(CCmdTarget* pTarget) const { pTarget->InternalRelease(); }
};
using SectionPtr = std::unique_ptr<CKTKPropExchange, ReleaseReference>;
// An icon being loaded, released unless its set takes it.
using IconPtr = std::unique_ptr<CKTKImageManagerIcon, ReleaseReference>;

} // namespace

void CKTKImageManager::DoPropExchange(CKTKPropExchange* pPX)
{
    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(L"IconSet"));
    POSITION pos = pEnumerator->GetPosition(static_cast<DWORD>(m_mapImages.GetCount()), TRUE);

    if (!pPX->m_bLoading) {
        POSITION posSet = m_mapImages.GetStartPosition();
        while (pos && posSet) {
            UINT nCommand = 0;
            CKTKImageManagerIconSet* pSet = nullptr;
            m_mapImages.GetNextAssoc(posSet, nCommand, pSet);
            SectionPtr pSection(pEnumerator->GetNext(pos));
            int nId = static_cast<int>(nCommand);
            PX_Int(pSection.get(), L"Id", nId);
            ExchangeIconSet(nCommand, pSection.get());
        }
        return;
    }

    RemoveAll();
    while (pos) {
        SectionPtr pSection(pEnumerator->GetNext(pos));
        int nId = 0;
        // Every stored set has its id: a set without one is not there, and
        // the count that led to it is damaged.
        if (!PX_Int(pSection.get(), L"Id", nId))
            AfxThrowArchiveException(CArchiveException::badIndex);
        ExchangeIconSet(static_cast<UINT>(nId), pSection.get());
    }
}

void CKTKImageManager::ExchangeIconSet(UINT nCommand, CKTKPropExchange* pPX)
{
    if (nCommand > m_nMaxCommand)
        m_nMaxCommand = nCommand;

    CString strCheckSum = kCheckSum;
    PX_String(pPX, L"CheckSum", strCheckSum, kCheckSum);
    if (pPX->m_bLoading && strCheckSum != kCheckSum)
        AfxThrowArchiveException(CArchiveException::badClass);

    std::unique_ptr<CKTKPropExchangeEnumerator> pEnumerator(pPX->GetEnumerator(L"Icon"));
    if (!pPX->m_bLoading) {
        CKTKImageManagerIconSet* pSet = GetIconSet(nCommand);
        POSITION pos = pEnumerator->GetPosition(pSet ? static_cast<DWORD>(pSet->m_mapIcons.GetCount()) : 0, TRUE);
        POSITION posIcon = pSet ? pSet->m_mapIcons.GetStartPosition() : nullptr;
        while (pos && posIcon) {
            UINT nWidth = 0;
            CKTKImageManagerIcon* pIcon = nullptr;
            pSet->m_mapIcons.GetNextAssoc(posIcon, nWidth, pIcon);
            SectionPtr pSection(pEnumerator->GetNext(pos));
            int nStoredWidth = static_cast<int>(nWidth);
            PX_Int(pSection.get(), L"Width", nStoredWidth);
            PX_Serialize(pSection.get(), L"Data", pIcon);
        }
        return;
    }

    POSITION pos = pEnumerator->GetPosition(0, TRUE);
    CKTKImageManagerIconSet* pSet = GetIconSet(nCommand);
    if (pSet) {
        pSet->RemoveAll();
    } else {
        pSet = new CKTKImageManagerIconSet(nCommand, this);
        m_mapImages.SetAt(nCommand, pSet);
    }
    while (pos) {
        SectionPtr pSection(pEnumerator->GetNext(pos));
        int nWidth = kDefaultIconWidth;
        const BOOL bWidth = PX_Int(pSection.get(), L"Width", nWidth);
        IconPtr pIcon(new CKTKImageManagerIcon(nCommand, nWidth, kProvisionalHeight, pSet));
        // An icon with neither width nor data is not there: the count that
        // led to it is damaged, and nested lists would multiply the passes.
        // Damaged data is there, and keeps its icon, however empty.
        if (KTKSerializeProp(pSection.get(), L"Data", pIcon.get()) == ktkSerializeMissing && !bWidth)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Data that files two icons under one width keeps the last.
        CKTKImageManagerIcon* pPrevious = nullptr;
        if (pSet->m_mapIcons.Lookup(static_cast<UINT>(nWidth), pPrevious))
            pPrevious->InternalRelease();
        pSet->m_mapIcons.SetAt(static_cast<UINT>(nWidth), pIcon.release());
    }
}

void CKTKImageManager::Serialize(CArchive& ar)
{
    CKTKPropExchangeArchive px(ar);
    DoPropExchange(&px);
}
