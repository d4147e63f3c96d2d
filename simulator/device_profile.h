// What the simulated processor carries and answers: plain data that tests and
// profile files edit. Computed answers (presence lists, walls, cells, scenes,
// network) come from the typed fields; every other query is answered from the
// answer tables of the board it addresses. An answer table entry for a
// computed query replaces the computed answer (a processor that answers
// "GCMG" or "GCHN" wrongly).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace procsim {

// Values of one answer, as they follow the echoed command code.
using Answer = std::vector<std::string>;
// Key: the command code, or the code, a comma and the first request value for
// queries whose answer depends on it ("GMDS,4", "RBLV,8", "GFNS,520").
using AnswerTable = std::map<std::string, Answer>;

Answer Ints(std::initializer_list<long long> values);
Answer Ints(const std::vector<int>& values);
Answer Zeros(std::size_t count);

struct Identity {
    int handshakeKey = 5128;          // the value "RMVR" must carry
    int version = 1408;               // first value of the "RMVR" answer
    std::uint32_t modelWord = 0x84000101u;  // "RDFN" with 132 or without a value
    std::uint32_t functionCode = 0x00010203u;  // "RDFN" with 192
    // Sent on every TCP connection; free of "<" and ">" so that a client never
    // takes it for a reply frame.
    std::string greeting = "RMVR1408 display processor ready\r\n";
};

struct NetworkParameters {
    std::array<int, 6> mac{0, 17, 34, 51, 68, 85};
    std::array<int, 4> ip{0, 0, 0, 0};        // all zero: the address the simulator listens on
    std::array<int, 4> mask{255, 255, 255, 0};
    std::array<int, 4> gateway{0, 0, 0, 0};   // all zero: the listen address with last part 1
};

struct InputBoard {
    int number = 1;        // 1-based input slot
    int presence = 1;      // presence word reported by "GCMG" (0: slot empty)
    AnswerTable answers;
    std::vector<std::string> debugTexts;      // "GDRS" texts, index 0 first
};

struct OutputBoard {
    int number = 1;        // 1-based output number; above 320 for an alone board
    int presence = 1;      // presence word reported by "GCMG" (alone boards: via "GCHN")
    AnswerTable answers;
    std::vector<std::string> debugTexts;
    std::vector<std::uint8_t> colourCurves;   // 768 bytes: red, green, blue x 256
    std::vector<std::uint8_t> flashHeader;    // multi-point grid header in flash
    std::vector<std::uint8_t> flashPoints;    // multi-point grid points in flash
    std::map<std::uint16_t, std::vector<std::uint16_t>> blendCurves;  // per (set << 8 | side): 1024 values
    std::vector<std::uint8_t> tableStartAnswer;  // answer to a warp-table start frame; empty: acknowledged
    std::array<std::vector<int>, 4> leakWidths;  // light-leakage point widths per side ("GLKL", "RLKW", "WLKW")
};

struct CellRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct ScreenCell {
    int output = 0;                 // first output id shown in the cell
    CellRect rect;                  // in wall pixels, inclusive
    std::vector<int> outputs;       // every output id of the cell
};

using SceneWindow = std::array<int, 9>;  // state, id, source, z, extra, x0, y0, x1, y1

struct Scene {
    std::string name;
    std::vector<SceneWindow> windows;
};

struct Wall {
    int id = 1;                     // 1 for wall A, 2 for wall B
    bool enabled = true;            // "GMDS" 0 on the wall's B address
    std::vector<int> configuration; // the 19 "RCN1"/"RCN2" values; [13] rows, [14] columns
    std::vector<ScreenCell> cells;  // row by row, cell 1 first
    std::map<int, Scene> scenes;    // by scene number
    int currentScene = 0;           // 0: none
    AnswerTable answers;            // queries on the wall's B address
    std::optional<std::vector<SceneWindow>> shownWindows; // unset: the current scene's
};

struct CardSlot {
    int type = 0;                   // 3 system, 1 input, 2 output, 4-6 other, 255 error
    int value = 0;
};

struct DeviceProfile {
    Identity identity;
    NetworkParameters network;
    NetworkParameters pendingNetwork;   // written by "WNET"; applies after a restart
    bool networkWritten = false;
    bool echoAddress = true;            // replies repeat the request's board address

    AnswerTable system;                 // system-board answers
    // N and M of the "GCMG" answer; at least the highest input and output
    // number (alone boards apart).
    int inputSlots = 4;
    int outputSlots = 4;
    std::vector<InputBoard> inputs;
    std::vector<OutputBoard> outputs;   // alone boards included (number above 320)
    std::vector<Wall> walls;
    int slotColumns = 2, slotRows = 3;  // the "GBMG" board matrix
    std::vector<CardSlot> slots;        // slot 1 first
    std::vector<int> boardListA, boardListB;  // the two "GMMG" lists
    std::vector<std::string> debugTexts;      // system-board "GDRS" texts

    InputBoard* FindInput(int number);
    OutputBoard* FindOutput(int number);
    Wall* FindWall(int id);
    const InputBoard* FindInput(int number) const;
    const OutputBoard* FindOutput(int number) const;
    const Wall* FindWall(int id) const;
};

// Per-board defaults, so that a board added by a test or a file answers every
// read of a full device read.
InputBoard MakeInputBoard(int number);
OutputBoard MakeOutputBoard(int number);
// A wall of rows x columns screens of width x height pixels whose cells show
// the given outputs in order (0 where the list runs out), with one scene.
Wall MakeWall(int id, int rows, int columns, int width, int height, const std::vector<int>& outputs);
// Sets the "GFNS"/"GFNU" support answer of a function number.
void SetFunctionSupport(AnswerTable& table, const std::string& code, int function, bool supported);

// A small coherent processor: a system board, inputs 1 and 2, outputs 1 to 3,
// the alone board 322, wall A of 1 x 2 screens and wall B of 1 x 1 screen.
// Outputs 1 and 2 (wall A) carry blend bands on their shared edge and black
// levels, output 1 a corrected geometry, output 2 measured colour curves;
// output 3 keeps the board defaults; 322 runs 1280 x 720.
DeviceProfile MakeDefaultProfile();

} // namespace procsim
