#pragma once
// The processor's board slots: which slot holds which kind of card, with the
// value the card reports. The device information dialog refreshes it when it
// opens; nothing else changes it.

#include "framework/Collections.h"
#include "framework/Object.h"

struct _BSAECARDINFO {
    int type;   // 3 system, 1 input, 2 output, 4 to 6 other kinds, 255 in error
    int value;  // the lists are sorted by it
    int slot;   // from 1
};

// True when a's value is below b's (signed); type and slot are not looked at.
bool CompareCardValue(_BSAECARDINFO& a, _BSAECARDINFO& b);

// Card kinds as the slot query reports them.
constexpr int kCardTypeInput = 1;
constexpr int kCardTypeOutput = 2;
constexpr int kCardTypeSystem = 3;
constexpr int kCardTypeOther4 = 4;
constexpr int kCardTypeOther5 = 5;
constexpr int kCardTypeOther6 = 6;
constexpr int kCardTypeError = 255;

// "Communication failed, please reconnect!"
constexpr UINT kStringCardQueryFailed = 322;

class CCtrlCard : public CObject {
public:
    using CardList = CArray<_BSAECARDINFO, _BSAECARDINFO&>;

    // Created on first call, lives to the end of the process.
    static CCtrlCard* GetInstance();

    // Rebuilds every list from the processor: 1 when every slot was read.
    // A failed matrix query says so, drops the connection and gives 0; a
    // matrix without slots, or with more than the processor can carry, gives
    // 0 with empty lists; a failed slot query gives 0 with the cards read so
    // far, unsorted, and says that the device information could not be read
    // (a lost or missing link is the link's to tell). A slot answered with
    // type 0 (or none) is no card.
    int Enumerate();
    // "GBMG": bits 8 to 23 of the first value, then the matrix columns and
    // rows; values the answer does not carry are 0. 0, or -1 when the
    // exchange fails (no answer, or an error reply).
    int ReadBoardMatrix(int* matrixBits, int* columns, int* rows);
    // "RSMG" with the slot: its card type and value. 0 or -1 as above.
    int ReadSlot(int slot, int* type, int* value);
    void AddCard(CardList& list, const _BSAECARDINFO& card);

    int GetSystemCardCount() const { return static_cast<int>(m_systemCards.GetSize()); }
    int GetInputCardCount() const { return static_cast<int>(m_inputCards.GetSize()); }
    int GetOutputCardCount() const { return static_cast<int>(m_outputCards.GetSize()); }
    int GetErrorCardCount() const { return static_cast<int>(m_errorCards.GetSize()); }
    // A copy of the card at the index; three zeros outside the list.
    _BSAECARDINFO GetSystemCard(int index) const { return CardAt(m_systemCards, index); }
    _BSAECARDINFO GetInputCard(int index) const { return CardAt(m_inputCards, index); }
    _BSAECARDINFO GetOutputCard(int index) const { return CardAt(m_outputCards, index); }
    _BSAECARDINFO GetErrorCard(int index) const { return CardAt(m_errorCards, index); }

private:
    CCtrlCard() = default;

    static _BSAECARDINFO CardAt(const CardList& list, int index);
    // The list of a card type; null for a type no list keeps.
    CardList* ListOf(int type);

    CardList m_systemCards;
    CardList m_inputCards;
    CardList m_outputCards;
    CardList m_type5Cards;
    CardList m_type6Cards;
    CardList m_type4Cards;
    CardList m_errorCards;
};
