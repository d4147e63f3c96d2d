#pragma once
// Reads which boards the processor carries and how its video walls are set
// up, into the device state and the record managers. Runs on the UI thread;
// every exchange takes the device lock inside the sender.
//
// Counts and numbers in the processor's answers are not trusted: counts are
// cut to the tables they fill, and an answer shorter than its counts claim
// is a failed read.

#include <span>
#include <vector>

#include "core/BoardReadPages.h"
#include "core/DeviceState.h"

class CQUADRELLEApp;

// The card query's argument (0x800001).
constexpr int kCardPresenceQuery = 8388609;
// Scene numbers kept when the processor does not tell them.
constexpr int kUnknownWallScene = 4;

class CDeviceBoardReader {
public:
    // `pages` may be null: nothing is shown then.
    explicit CDeviceBoardReader(CQUADRELLEApp& app, IBoardReadPages* pages = nullptr);

    // Walls, board lists, input and output boards with their records and
    // feature lists, and wall A's cells. False when the card query fails, an
    // input timing read fails, or no board at all is present: each says so
    // in one box, which ends with `consequence` (what the caller does about
    // it) on a line of its own when one is given.
    bool ReadDeviceBoards(const CString& consequence = CString());
    // The wall records of the wall manager, the walls' capabilities and the
    // scenes shown now. Always true.
    bool ReadScreenWalls();
    // The input boards again (the wall layout page's source refresh).
    // Always true; a failed card query changes nothing.
    bool ReadInputCards();

    // "RCN1"/"RCN2" into the wall's configuration and total size.
    void ReadWallConfiguration(int wall);
    // The output and rectangle of each cell of a wall ('A' or 'B').
    void ReadScreenOutputs(char letter);
    // The two board lists of "GMMG". Always true.
    bool ReadBoardLists();
    void ReadInputPortType(int board);
    void ReadInputResolution(int board);
    // The input's timing from "RINT"; false (said, and the input's read flag
    // cleared) when it fails.
    bool ReadInputTiming(int input);
    void ReadOutputCardInfo(int output);
    void ReadOutputFeatures(int output);

    // The largest right (bottom) edge of the cells; 0 for none.
    static int GetMaxRight(std::vector<ScreenCellRect> cells);
    static int GetMaxBottom(std::vector<ScreenCellRect> cells);

private:
    // The one box of a failed ReadDeviceBoards.
    void TellReadFailure(const CString& reason, const CString& consequence);
    // ReadInputTiming without saying anything.
    bool QueryInputTiming(int input);
    // The output presence words of a card answer with the alone boards the
    // processor lists set to 1; the number of outputs to scan. Alone-board
    // channels beyond the presence table are left out.
    int OutputPresence(std::span<const int> slotWords, std::vector<int>* words);

    CQUADRELLEApp& m_app;
    DeviceState& m_state;
    IBoardReadPages* m_pages;
};
