#pragma once
// One device query through the application's main sender, with its own
// zeroed answer buffer of N values. The processor's answer is not trusted:
// nothing is written past the buffer, and a read that needs k values counts
// as failed when fewer came back.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "core/QUADRELLEApp.h"
#include "device/AsciiFrame.h"
#include "device/ResultWords.h"

// How the main sender addresses a board.
enum class BoardForm {
    System,  // no address
    Input,   // "nX"
    Output,  // "nY" ("n-320 W" above 320)
};

template <size_t N>
class BoardQuery {
public:
    explicit BoardQuery(CQUADRELLEApp& app) : m_app(app) {}

    // Sends `code` with `arguments` (at most N) to the board, the buffer
    // zeroed first.
    int Send(const char* code, BoardForm form, int board, std::initializer_list<int> arguments = {})
    {
        return SendSlots(code, form, board, Fill(arguments));
    }

    // Sends the first `count` slots of the buffer as they stand.
    int SendSlots(const char* code, BoardForm form, int board, unsigned count)
    {
        const int address = form == BoardForm::System ? kSystemBoard : board;
        const unsigned char xyFlag = form == BoardForm::Input ? 1 : 0;
        m_result = m_app.SendDeviceCommand(code, m_values, count, address, xyFlag, 0);
        return m_result;
    }

    // The addressed sender ("nB" and the like); slots stay as sent.
    int SendAddressed(const char* code, int board, int addressType, std::initializer_list<int> arguments = {})
    {
        m_result = m_app.SendAddressedCommand(code, m_values, Fill(arguments), board, addressType);
        return m_result;
    }

    // A data answer of at least `needed` values (no failure, no text reply).
    bool Succeeded(int needed) const
    {
        return !IsCommandFailure(m_result) && (m_result & CMD_STRING_REPLY) == 0 && m_result >= needed;
    }
    bool Failed() const { return IsCommandFailure(m_result); }
    // The number of values answered; 0 after a failure.
    int Count() const { return Succeeded(0) ? m_result : 0; }

    // The values answered; none after a failure.
    std::span<const int> Values() const { return std::span<const int>(m_values.data(), static_cast<size_t>(Count())); }

    // Slot i as the sender left it: an answer value, the code of a refusal
    // in slot 0, or 0.
    int operator[](size_t i) const { return i < N ? m_values[i] : 0; }
    void SetSlot(size_t i, int value)
    {
        if (i < N)
            m_values[i] = value;
    }

private:
    // Zeroes the buffer and puts the arguments first; their number.
    unsigned Fill(std::initializer_list<int> arguments)
    {
        m_values.fill(0);
        unsigned count = 0;
        for (int argument : arguments)
            if (count < N)
                m_values[count++] = argument;
        return count;
    }

    CQUADRELLEApp& m_app;
    std::array<int, N> m_values{};
    int m_result = CMD_ERROR;
};
