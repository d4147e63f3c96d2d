// The collection's keyboard tips: showing them over a bar, their letters,
// and hiding them.

#include "framework/Gdi.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/CommandBarsCollection.h"
#include "toolkit/commandbars/CommandBarsOptions.h"
#include "toolkit/commandbars/KeyCharacters.h"
#include "toolkit/commandbars/KeyboardTip.h"
#include "toolkit/commandbars/MouseManager.h"
#include "toolkit/commandbars/PaintManager.h"
#include "toolkit/foundation/ToolTipContext.h"

namespace {

// The character a tip takes from its caption: after the first single '&',
// else the first; with the following unit when it starts a surrogate pair.
CString MnemonicLetter(const CString& strCaption)
{
    // Without a mnemonic the position is -1, so the sum is 0 and the first character is taken. A
    // caption ending in its '&' gives an empty string.
    const int nPos = KTKFindMnemonicPos(strCaption) + 1;
    if (nPos >= strCaption.GetLength())
        return CString();
    const int nCount = IS_HIGH_SURROGATE(strCaption[nPos]) && nPos + 1 < strCaption.GetLength() ? 2 : 1;
    return strCaption.Mid(nPos, nCount);
}

// The second letter of a tip whose first letter others share; 0 when the
// caption offers none not yet used.
WCHAR SecondLetter(const CString& strCaption, WCHAR chFirst, const CString& strUsed)
{
    const int nLength = strCaption.GetLength();
    // Word starts come first: "PASTE SPECIAL" with 'P' shared gives 'S', as long as no other tip
    // of the group has it.
    for (int i = 1; i < nLength; i++)
        if (strCaption[i - 1] == L' ' && strUsed.Find(strCaption[i]) == -1)
            return strCaption[i];
    int nStart = nLength > 0 && strCaption[0] == L'&' ? 1 : 0;
    // Steps over the leading '&' and one occurrence of the shared letter, so "&OPEN" with 'O'
    // starts at 'P'. A later repeat of the letter may still be chosen.
    if (nStart < nLength && strCaption[nStart] == chFirst)
        nStart++;
    for (int i = nStart; i < nLength; i++)
        if (strUsed.Find(strCaption[i]) == -1)
            return strCaption[i];
    return 0;
}

// Destroys the window before the object that wraps it. The pointer stays in the caller's array,
// which has to drop it.
void DestroyKeyboardTip(CKTKCommandBarKeyboardTip* pTip)
{
    if (pTip->GetSafeHwnd())
        pTip->DestroyWindow();
    delete pTip;
}

} // namespace

void CKTKCommandBarsCollection::ShowKeyboardTips(CKTKCommandBar* pBar, int nLevel)
{
    // Comes before the new state is stored, because hiding resets the level, the bar and the typed
    // count.
    HideKeyboardTips();
    if (!m_pOptions->bShowKeyboardTips || !pBar || !pBar->GetSafeHwnd())
        return;
    m_pToolTipContext->DeactivateToolTip();
    // Paints what is pending on the bar before the tip windows cover it.
    pBar->UpdateWindow();
    m_nKeyboardTipsLevel = nLevel;
    m_pKeyboardTipsBar = pBar;
    m_nKeyboardTipsTyped = 0;
    CreateKeyboardTips(pBar);
    // Only the bar is cleared here. The level stays as passed in, until HideKeyboardTips finds no
    // bar tracking.
    if (m_arrKeyboardTips.GetSize() == 0) {
        m_pKeyboardTipsBar = nullptr;
        return;
    }

    CClientDC dc(pBar);
    CFont* pOldFont = dc.SelectObject(&pBar->GetPaintManager()->m_fontRegular);
    AssignKeyboardTipTexts();
    // Tips without letters are gone: none may be left.
    if (m_arrKeyboardTips.GetSize() == 0) {
        dc.SelectObject(pOldFont);
        m_pKeyboardTipsBar = nullptr;
        return;
    }
    const BOOL bRTL = pBar->IsLayoutRTL();
    // Windows are made for the whole set first and shown in a second loop, so the tips come up
    // together. A tip not marked visible gets no window but still counts for the letters.
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize(); i++)
        if (m_arrKeyboardTips[i]->m_bVisible)
            m_arrKeyboardTips[i]->CreateTipWindow(pBar, &dc, bRTL);
    dc.SelectObject(pOldFont);
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize(); i++)
        if (m_arrKeyboardTips[i]->GetSafeHwnd())
            m_arrKeyboardTips[i]->ShowWindow(SW_SHOWNOACTIVATE);
}

// Works in two passes: the first gives a letter to each tip without a text and drops those without
// a caption, the second makes tips that share a first letter differ in the second. Runs before the
// tip windows exist, which is why a plain delete is enough here.
void CKTKCommandBarsCollection::AssignKeyboardTipTexts()
{
    // Backwards, so that RemoveAt does not shift entries still to be visited.
    for (INT_PTR i = m_arrKeyboardTips.GetSize() - 1; i >= 0; i--) {
        CKTKCommandBarKeyboardTip* pTip = m_arrKeyboardTips[i];
        if (!pTip->m_strTip.IsEmpty()) {
            pTip->m_bExplicit = TRUE;
            continue;
        }
        if (pTip->m_strCaption.IsEmpty()) {
            delete pTip;
            m_arrKeyboardTips.RemoveAt(i);
            continue;
        }
        // Upper case makes captions that differ only in case share a letter and fall into one
        // group.
        pTip->m_strCaption.MakeUpper();
        pTip->m_strTip = pTip->m_strPreset.IsEmpty() ? MnemonicLetter(pTip->m_strCaption) : pTip->m_strPreset;
    }

    const INT_PTR nCount = m_arrKeyboardTips.GetSize();
    for (INT_PTR i = 0; i < nCount; i++) {
        // A tip with an empty text gets 0, matches no other and forms a group of one, which is
        // left alone.
        const WCHAR chFirst = m_arrKeyboardTips[i]->m_strTip.IsEmpty() ? 0 : m_arrKeyboardTips[i]->m_strTip[0];
        CArray<CKTKCommandBarKeyboardTip*, CKTKCommandBarKeyboardTip*> group;
        // Starting with '&' and the space keeps SecondLetter from choosing either.
        CString strUsed(L"& ");
        for (INT_PTR j = i; j < nCount; j++) {
            CKTKCommandBarKeyboardTip* pTip = m_arrKeyboardTips[j];
            if (j != i && (pTip->m_strTip.IsEmpty() || pTip->m_strTip[0] != chFirst))
                continue;
            group.Add(pTip);
            if (pTip->m_strTip.GetLength() >= 2)
                strUsed += pTip->m_strTip[1];
        }
        if (group.GetSize() < 2)
            continue;
        int nCounter = 1;
        for (INT_PTR j = 0; j < group.GetSize(); j++) {
            CKTKCommandBarKeyboardTip* pTip = group[j];
            // Tips that already have two letters keep them; one-letter explicit tips are extended
            // like the others. "COPY", "CUT" and "CLEAR", all on 'C', become "CO", "CU" and "CL".
            if (pTip->m_strTip.GetLength() >= 2)
                continue;
            WCHAR ch = SecondLetter(pTip->m_strCaption, chFirst, strUsed);
            // Two captions that are just "C" have nothing left to offer and become "C1" and "C2".
            if (!ch) {
                CString strDigit;
                strDigit.Format(L"%i", nCounter++);
                ch = strDigit[0];
            }
            pTip->m_strTip += ch;
            // Recorded at once, so the next tip of the group cannot choose the same letter.
            strUsed += ch;
        }
    }
}

void CKTKCommandBarsCollection::HideKeyboardTips()
{
    // Without tips the level of a bar entered from the keyboard stays while
    // bars track.
    if (m_arrKeyboardTips.GetSize() == 0 && !m_pKeyboardTipsBar) {
        if (!GetMouseManager()->IsTracking()) {
            m_nKeyboardTipsLevel = 0;
            m_nKeyboardTipsTyped = 0;
        }
        return;
    }
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize(); i++)
        DestroyKeyboardTip(m_arrKeyboardTips[i]);
    m_arrKeyboardTips.RemoveAll();
    m_pKeyboardTipsBar = nullptr;
    m_nKeyboardTipsLevel = 0;
    m_nKeyboardTipsTyped = 0;
}

// Keeps the tips that begin with the typed text. When none does, the whole set stays and the typed
// count returns to 0, so typing starts over.
void CKTKCommandBarsCollection::NarrowKeyboardTips(const CString& strTyped)
{
    const int nTyped = strTyped.GetLength();
    BOOL bAnyMatch = FALSE;
    // A tip shorter than the typed text does not match: "C" is dropped once "CO" is typed.
    for (INT_PTR i = 0; i < m_arrKeyboardTips.GetSize() && !bAnyMatch; i++)
        bAnyMatch = m_arrKeyboardTips[i]->m_strTip.Left(nTyped) == strTyped;
    if (!bAnyMatch) {
        m_nKeyboardTipsTyped = 0;
        return;
    }
    m_nKeyboardTipsTyped = nTyped;
    for (INT_PTR i = m_arrKeyboardTips.GetSize() - 1; i >= 0; i--) {
        CKTKCommandBarKeyboardTip* pTip = m_arrKeyboardTips[i];
        if (pTip->m_strTip.Left(nTyped) == strTyped)
            continue;
        DestroyKeyboardTip(pTip);
        m_arrKeyboardTips.RemoveAt(i);
    }
}

// Compares addresses without using the target. It may empty the array while the bar stays set;
// HideKeyboardTips tests the bar too, so it still resets everything then.
void CKTKCommandBarsCollection::RemoveKeyboardTipsOf(const CCmdTarget* pTarget)
{
    for (INT_PTR i = m_arrKeyboardTips.GetSize() - 1; i >= 0; i--) {
        if (m_arrKeyboardTips[i]->m_pTarget != pTarget)
            continue;
        DestroyKeyboardTip(m_arrKeyboardTips[i]);
        m_arrKeyboardTips.RemoveAt(i);
    }
}

void CKTKCommandBarsCollection::CreateKeyboardTips(CKTKCommandBar* pBar)
{
    pBar->CreateKeyboardTips();
}
