#include "core/CtrlCard.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/DeviceReadStrings.h"
#include "device/AsciiFrame.h"
#include "device/DeviceLink.h"
#include "device/ResultWords.h"
#include "framework/MessageBox.h"

namespace {

CCtrlCard* g_ctrlCard = nullptr;

// The answer buffer both queries give the sender.
constexpr size_t kAnswerValues = 8192;
// A processor carries a few dozen slots; a larger matrix is not believed, so
// that a bad answer cannot start millions of slot queries.
constexpr int64_t kMaxSlots = 1024;

// One system-board query into the caller's zeroed buffer: false when the
// exchange failed. An answer that arrives ("RTOK", or fewer values than
// asked for) is no failure: the values it does not carry stay 0.
bool QuerySystemBoard(const char* code, std::span<int> values, unsigned count)
{
    CDeviceLink* link = CurrentDeviceLink();
    if (!link)
        return false;
    return !IsCommandFailure(link->SendDeviceCommand(code, values, count, kSystemBoard, 0, 0));
}

} // namespace

bool CompareCardValue(_BSAECARDINFO& a, _BSAECARDINFO& b)
{
    return a.value < b.value;
}

CCtrlCard* CCtrlCard::GetInstance()
{
    if (!g_ctrlCard)
        g_ctrlCard = new CCtrlCard;
    return g_ctrlCard;
}

int CCtrlCard::ReadBoardMatrix(int* matrixBits, int* columns, int* rows)
{
    auto values = std::make_unique<std::array<int, kAnswerValues>>();
    if (!QuerySystemBoard("GBMG", *values, 0))
        return -1;
    *matrixBits = ((*values)[0] >> 8) & 0xFFFF;
    *columns = (*values)[1];
    *rows = (*values)[2];
    return 0;
}

int CCtrlCard::ReadSlot(int slot, int* type, int* value)
{
    auto values = std::make_unique<std::array<int, kAnswerValues>>();
    (*values)[0] = slot;
    if (!QuerySystemBoard("RSMG", *values, 1))
        return -1;
    *type = (*values)[1];
    *value = (*values)[2];
    return 0;
}

void CCtrlCard::AddCard(CardList& list, const _BSAECARDINFO& card)
{
    _BSAECARDINFO copy = card;
    list.Add(copy);
}

CCtrlCard::CardList* CCtrlCard::ListOf(int type)
{
    switch (type) {
    case kCardTypeSystem:
        return &m_systemCards;
    case kCardTypeInput:
        return &m_inputCards;
    case kCardTypeOutput:
        return &m_outputCards;
    case kCardTypeOther5:
        return &m_type5Cards;
    case kCardTypeOther6:
        return &m_type6Cards;
    case kCardTypeOther4:
        return &m_type4Cards;
    case kCardTypeError:
        return &m_errorCards;
    default:
        return nullptr;
    }
}

_BSAECARDINFO CCtrlCard::CardAt(const CardList& list, int index)
{
    if (index < 0 || index >= list.GetSize())
        return {0, 0, 0};
    return list[index];
}

int CCtrlCard::Enumerate()
{
    for (CardList* list : {&m_systemCards, &m_inputCards, &m_outputCards, &m_type5Cards, &m_type6Cards,
                           &m_type4Cards, &m_errorCards})
        list->RemoveAll();

    int matrixBits = 0, columns = 0, rows = 0;
    if (ReadBoardMatrix(&matrixBits, &columns, &rows) != 0) {
        CDeviceLink* link = CurrentDeviceLink();
        // A lost link was the sender's to tell, and the operator's answer
        // decides whether the connection stays; a missing one is told as
        // such.
        if (link && link->TellLinkFailure())
            return 0;
        AfxMessageBox(kStringCardQueryFailed, MB_OK);
        if (IConnectionWindow* window = link ? link->GetConnectionWindow() : nullptr)
            window->Disconnect();
        return 0;
    }
    if (columns <= 0 || rows <= 0)
        return 0;
    const int64_t slots = static_cast<int64_t>(columns) * rows;
    if (slots > kMaxSlots)
        return 0;

    for (int slot = 1; slot <= slots; ++slot) {
        int type = 0, value = 0;
        if (ReadSlot(slot, &type, &value) != 0) {
            // The inventory closes: the operator hears why, once. A slot the
            // processor refuses over a link that works leaves the board list
            // unread, and the link as it is.
            CDeviceLink* link = CurrentDeviceLink();
            if (!link || !link->TellLinkFailure())
                AfxMessageBox(kStringDeviceInfoFailed, MB_OK);
            return 0;
        }
        if (CardList* list = ListOf(type))
            AddCard(*list, {type, value, slot});
    }
    for (CardList* list : {&m_systemCards, &m_inputCards, &m_outputCards, &m_type4Cards, &m_type5Cards,
                           &m_type6Cards, &m_errorCards})
        std::sort(list->GetData(), list->GetData() + list->GetSize(), CompareCardValue);
    return 1;
}
