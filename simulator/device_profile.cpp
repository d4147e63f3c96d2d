/*
 * Builds the simulated processor's data in layers. Small helpers turn numbers into text answers,
 * the board and wall makers fill a complete set of defaults, and MakeDefaultProfile then
 * overwrites single entries to give some boards settings of their own. Since a later assignment to
 * a key replaces the earlier one, the overrides have to follow the makers. The Find methods hand
 * out pointers into the profile's own vectors, so callers edit the stored boards and walls in
 * place.
 */
#include "device_profile.h"

#include <algorithm>

namespace procsim {

namespace {

// 1920 x 1080 at 60 Hz: refresh, htotal, hactive, hfront, hsync, hpol,
// vtotal, vactive, vfront, vsync, vpol, pixel clock in 10 kHz.
const std::vector<int> kTiming1080p{60, 2200, 1920, 88, 44, 1, 1125, 1080, 4, 5, 1, 14850};
const std::vector<int> kTiming720p{60, 1650, 1280, 110, 40, 1, 750, 720, 5, 5, 1, 7425};

// Takes five of the twelve timing values, so the list must reach at least index 7. The 1080p
// timing gives 60, 2200, 1920, 1125, 1080.
Answer Resolution(const std::vector<int>& timing)
{
    // refresh, htotal, hactive, vtotal, vactive
    return Ints({timing[0], timing[1], timing[2], timing[6], timing[7]});
}

// The entries shared by input and output boards; only the two arguments differ between the kinds.
void AddBoardIdentity(AnswerTable& a, int boardId, int functionCode)
{
    a["RDID"] = Ints({boardId});
    a["RDFN"] = Ints({functionCode});
    a["GVER"] = Ints({0x2301, 3, 10203});
    a["GFWD"] = Ints({2024, 612});
    a["GRDY"] = Ints({1});
    a["GRUN"] = Ints({1});
}

// Returns the first match, or null when no board has the number. The pointer refers to an element
// of the vector, so adding or removing boards can invalidate it.
template <typename Board>
Board* FindByNumber(std::vector<Board>& boards, int number)
{
    auto it = std::find_if(boards.begin(), boards.end(), [number](const Board& b) { return b.number == number; });
    return it == boards.end() ? nullptr : &*it;
}

// The blend and black-level settings of an output whose edge `edge` (0 left,
// 1 top, 2 right, 3 bottom) overlaps its neighbour by `width` pixels.
void SetBlendedEdge(AnswerTable& a, int edge, int width)
{
    // The edge is used directly as an index here and in the leak values below, so it must be 0 to
    // 3.
    std::vector<int> widths(4, 0);
    widths[edge] = width;
    a["RBDW"] = Ints(widths);
    // Per edge and set: gain (of 65535), then P and gamma in sixteenths.
    std::vector<int> params;
    // The order is set, then edge, then three values, 24 in all. For edge 2 the blended triples
    // start at index 6 (65535, 4096, 8192) and at index 18 (32768, 4096, 8192).
    for (int set = 0; set < 2; ++set) {
        for (int e = 0; e < 4; ++e) {
            const bool blended = e == edge;
            params.push_back(blended ? (set == 0 ? 65535 : 32768) : 0);
            params.push_back(4096);
            params.push_back(blended ? 8192 : 4096);
        }
    }
    a["RBDP"] = Ints(params);
    a["RBLT"] = Ints({1});
    a["RBLP"] = Ints({65535, 32768, 6553, 0});
    a["RBDE"] = Ints({1});
    a["RBDT"] = Ints({2});
    a["RLVT"] = Ints({16, 16, 16, 16, 8, 8, 8, 8});
    // Zones are 16 apart but hold 13 levels, so no value occurs in two zones: zone 0 has 0 to 12,
    // zone 8 has 128 to 140.
    for (int zone = 0; zone <= 8; ++zone) {
        std::vector<int> levels;
        for (int k = 0; k < 13; ++k)
            levels.push_back(zone * 16 + k);
        a["RBLV," + std::to_string(zone)] = Ints(levels);
    }
    // Each edge owns two neighbouring values. Edge 2 with a width of 192 sets index 4 to 48 and
    // index 5 to 96; the other six stay 0.
    std::vector<int> leak(8, 0);
    leak[2 * edge] = width / 4;
    leak[2 * edge + 1] = width / 2;
    a["RLKT"] = Ints(leak);
    a["RBLE"] = Ints({1});
}

// Colour curves a little off the identity: red lifted, blue lowered.
std::vector<std::uint8_t> MeasuredCurves()
{
    std::vector<std::uint8_t> curves(768);
    // The limits apply before the cast to a byte, which would otherwise wrap: red 250 becomes 255
    // instead of 2, and blue 5 becomes 0 instead of 253.
    for (int i = 0; i < 256; ++i) {
        curves[i] = static_cast<std::uint8_t>(std::min(255, i + 8));
        curves[256 + i] = static_cast<std::uint8_t>(i);
        curves[512 + i] = static_cast<std::uint8_t>(std::max(0, i - 8));
    }
    return curves;
}

} // namespace

// A braced list of numbers selects this overload, because the vector one would need a user-defined
// conversion. Values are written in decimal however the source spells them, so 0x6041 becomes
// "24641".
Answer Ints(std::initializer_list<long long> values)
{
    Answer answer;
    for (long long v : values)
        answer.push_back(std::to_string(v));
    return answer;
}

Answer Ints(const std::vector<int>& values)
{
    Answer answer;
    for (int v : values)
        answer.push_back(std::to_string(v));
    return answer;
}

Answer Zeros(std::size_t count)
{
    return Answer(count, "0");
}

// The function number appears twice, in the key and as the first value of the answer: "GFNS" with
// 520 stores 520, 1 under "GFNS,520". An entry already under that key is replaced.
void SetFunctionSupport(AnswerTable& table, const std::string& code, int function, bool supported)
{
    table[code + "," + std::to_string(function)] = Ints({function, supported ? 1 : 0});
}

// Dynamic contrast off, threshold 32, boost x2, 100 per mille; the boards
// keep what "WCTE" to "WCTP" write.
void AddContrastSettings(AnswerTable& a)
{
    a["RCTE"] = Ints({0});
    a["RCTH"] = Ints({32});
    a["RCTM"] = Ints({1});
    a["RCTP"] = Ints({100});
}

// Every input board starts with the same 1080p signal; the number only enters the board itself,
// "GPTN" and the debug text.
InputBoard MakeInputBoard(int number)
{
    InputBoard board;
    board.number = number;
    AnswerTable& a = board.answers;
    AddBoardIdentity(a, 0x6001, 0x00010001);
    a["GCTP"] = Ints({6});
    a["GPM3"] = Ints({6});
    a["GPTN"] = Ints({number, 6, 8});
    a["GETR"] = Resolution(kTiming1080p);
    a["RINT"] = Ints(kTiming1080p);
    a["RICS"] = Ints({0});
    a["RPM2"] = Ints({50, 50});
    a["RST2"] = Ints({50, 50});
    a["RPM1"] = Ints({0, 0, 1920, 1080});
    a["RST1"] = Ints({0, 0, 1920, 1080});
    a["ATO1"] = Ints({0, 0, 1920, 1080});
    AddContrastSettings(a);
    board.debugTexts = {"input " + std::to_string(number) + " ready"};
    return board;
}

OutputBoard MakeOutputBoard(int number)
{
    OutputBoard board;
    board.number = number;
    AnswerTable& a = board.answers;
    AddBoardIdentity(a, 0x7001, 0x00020001);
    AddContrastSettings(a);

    // Feature queries: every feature present, no curved-warp symmetry,
    // feature 15 absent, feature 17 value 0.
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12})
        a["GMDS," + std::to_string(k)] = Ints({k, 1});
    a["GMDS,5"] = Ints({5, 1, 0});
    a["GMDS,15"] = Ints({15, 0});
    a["GMDS,17"] = Ints({17, 1, 0});

    // These four need only the plain support flag. 515 and 518 carry further values, so their
    // answers are written out below instead of going through SetFunctionSupport.
    for (int f : {513, 514, 520, 531})
        SetFunctionSupport(a, "GFNS", f, true);
    a["GFNS,515"] = Ints({515, 2, 1, 4, 1, 16, 1});
    a["GFNS,518"] = Ints({518, 1, 4});
    SetFunctionSupport(a, "GFNU", 519, true);

    a["GETR"] = Resolution(kTiming1080p);
    a["RINT"] = Ints(kTiming1080p);
    a["GRSM"] = Ints({1920, 1080, 60, 0, 0});
    a["ROUT"] = Ints({1});
    a["GWPM"] = Ints({0, 16, 16});
    a["GWPP"] = Ints({1, 16});
    a["GWPT"] = Ints({1, 16});

    a["RBDW"] = Zeros(4);
    // Eight triples make 24 values, the same length and order that SetBlendedEdge writes, so a
    // blended output changes values but not the shape of the answer.
    Answer bandParams;
    for (int i = 0; i < 8; ++i)
        for (int v : {65535, 4096, 4096})
            bandParams.push_back(std::to_string(v));
    a["RBDP"] = bandParams;
    a["RBLT"] = Ints({0});
    a["RBLP"] = Zeros(4);
    a["RBDE"] = Ints({0});
    a["RBDT"] = Ints({0});
    a["GBDM"] = Ints({0});

    a["RLVT"] = Zeros(8);
    for (int zone = 0; zone <= 8; ++zone)
        a["RBLV," + std::to_string(zone)] = Zeros(13);
    a["RLKT"] = Zeros(8);
    a["RBLE"] = Ints({0});

    // 255 first: the processor holds the default geometry.
    Answer corners = Zeros(9), curve = Zeros(19), density = Zeros(11);
    // The first value is followed by coordinates: four x, y pairs for "GW4P", nine pairs for
    // "GW9P", and five x then five y values for "GW5P". That explains the lengths 9, 19 and 11.
    corners[0] = curve[0] = density[0] = "255";
    a["GW4P"] = corners;
    a["GW9P"] = curve;
    a["GW5P"] = density;

    a["RFLI"] = Ints({0});
    a["GRTS,4"] = Ints({4});
    a["RRTN"] = Ints({0, 0});
    a["RTIM"] = Ints({0, 0});
    a["RTHD"] = Ints({0, 0});

    board.debugTexts = {"output " + std::to_string(number) + " ready"};
    board.colourCurves.resize(768);
    // The remainder restarts at 0 for each colour, which gives three identity curves one after the
    // other.
    for (int i = 0; i < 768; ++i)
        board.colourCurves[i] = static_cast<std::uint8_t>(i % 256);
    return board;
}

Wall MakeWall(int id, int rows, int columns, int width, int height, const std::vector<int>& outputs)
{
    Wall wall;
    wall.id = id;
    // A wall with cells has been set up: its leading value says so.
    const int setUp = rows * columns > 0 ? 1 : 0;
    // Rows and columns must stay at index 13 and 14, where the wall configuration is read back,
    // with width at 3 and height at 8.
    wall.configuration = {setUp, 60, 2200, width, 88, 44, 1, 1125, height, 4, 5, 1, 14850, rows, columns, 0, 0, 0, 0};

    // Rows go into the bits above the lowest four and columns into the lowest four, so a wall of 1
    // x 2 gives 18.
    Answer splice = Ints({(rows << 4) | columns, 0, 0, 0});
    std::size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            ScreenCell cell;
            // The index runs on across rows and past the end of the list, so cells left without an
            // output get 0 and an empty output list.
            cell.output = next < outputs.size() ? outputs[next] : 0;
            ++next;
            if (cell.output != 0)
                cell.outputs.push_back(cell.output);
            // Right and bottom are inclusive, hence the minus one. The second 1920 x 1080 cell of
            // a row spans 1920 to 3839.
            cell.rect = {c * width, r * height, (c + 1) * width - 1, (r + 1) * height - 1};
            for (int v : {cell.rect.left, cell.rect.top, cell.rect.right, cell.rect.bottom})
                splice.push_back(std::to_string(v));
            wall.cells.push_back(cell);
        }
    }
    // Four values for each of seven screens.
    splice.resize(32, "0");

    AnswerTable& a = wall.answers;
    a["GRSM"] = Ints({0, rows * columns, 0, 0, 0});
    a["RINT"] = Ints(kTiming1080p);
    a["RCMT"] = Zeros(29);
    a["RP3W"] = splice;
    a["GFNS,544"] = Ints({544, 1});
    a["GFNS,800"] = Ints({800, 1});

    Scene scene;
    scene.name = "Scene1";
    // One window with id 1 and source 1 covers the whole wall; for 1 x 2 screens of 1920 x 1080 it
    // ends at 3839, 1079.
    scene.windows.push_back({1, 1, 1, 0, 0, 0, 0, columns * width - 1, rows * height - 1});
    wall.scenes[1] = scene;
    wall.currentScene = 1;
    return wall;
}

DeviceProfile MakeDefaultProfile()
{
    DeviceProfile p;
    AnswerTable& s = p.system;
    s["RDID"] = Ints({0x6041});
    s["RCOD"] = Ints({12, 34, 56, 78});
    s["GDST"] = Ints({0x0101});
    s["GVER"] = Ints({0x2301, 1, 20103});
    s["GFWD"] = Ints({2024, 612});
    s["GRDY"] = Ints({1});
    s["GRUN"] = Ints({1});
    s["GMDS,32"] = Ints({32, 0});
    SetFunctionSupport(s, "GFNS", 776, true);
    p.debugTexts = {"system board ready", "fan speed normal"};

    p.inputs = {MakeInputBoard(1), MakeInputBoard(2)};
    // Input 2 is a DP/DVI board currently showing DP.
    p.inputs[1].answers["GCTP"] = Ints({254});
    p.inputs[1].answers["GPM3"] = Ints({9});
    p.inputs[1].answers["GPTN"] = Ints({2, 9, 0});

    // The code below addresses these by position, not by number: board 322 sits at index 3.
    // References into the vector are held from here on, so boards must not be added further down.
    p.outputs = {MakeOutputBoard(1), MakeOutputBoard(2), MakeOutputBoard(3), MakeOutputBoard(322)};
    // Outputs 1 and 2 are the two projectors of wall A: they overlap by 192
    // pixels and carry black levels; output 1 a corrected geometry, output 2
    // measured colour curves.
    // Output 3 keeps every default; the alone board 322 runs 1280 x 720.
    AnswerTable& left = p.outputs[0].answers;
    SetBlendedEdge(left, 2, 192);
    // Corners (10, 20), (1910, 10), (12, 1070), (1908, 1072) in sixteenths.
    left["GW4P"] = Ints({0, 160, 320, 30560, 160, 192, 17120, 30528, 17152});
    // Nine points row by row in sixteenths of a pixel. The second is 15360, 16, which is pixel
    // 960, 1: the middle of the top edge moved down by one pixel.
    left["GW9P"] = Ints({0, 0, 0, 15360, 16, 30720, 0, 16, 8640, 15360, 8656, 30704, 8640,
                         0, 17280, 15360, 17264, 30720, 17280});
    // Five x values a quarter of the width apart, then five y values a quarter of the height
    // apart: 7680 is pixel 480 and 4320 is pixel 270.
    left["GW5P"] = Ints({0, 0, 7680, 15360, 23040, 30720, 0, 4320, 8640, 12960, 17280});
    left["RFLI"] = Ints({12});
    left["RTIM"] = Ints({5, 30});
    left["GWPT"] = Ints({1, 32});
    AnswerTable& right = p.outputs[1].answers;
    // Edge 0 of output 2 faces edge 2 of output 1, so both calls must use the same width for the
    // overlap to agree.
    SetBlendedEdge(right, 0, 192);
    right["RFLI"] = Ints({3});
    right["RTIM"] = Ints({7, 45});
    p.outputs[1].colourCurves = MeasuredCurves();
    AnswerTable& alone = p.outputs[3].answers;
    // "GETR" and "RINT" describe the same signal and have to change together.
    alone["GETR"] = Resolution(kTiming720p);
    alone["RINT"] = Ints(kTiming720p);
    alone["GWPM"] = Ints({1, 4, 4});

    p.walls = {MakeWall(1, 1, 2, 1920, 1080, {1, 2}), MakeWall(2, 1, 1, 1920, 1080, {3})};
    p.walls[0].answers["RMAP"] = Ints({2, 2, 1, 2});

    // Six slots fill the default matrix of 2 columns by 3 rows. The alone board 322 has no slot.
    p.slots = {{3, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}};
    p.boardListA = {1, 2};
    p.boardListB = {1, 2, 3};
    return p;
}

InputBoard* DeviceProfile::FindInput(int number) { return FindByNumber(inputs, number); }
OutputBoard* DeviceProfile::FindOutput(int number) { return FindByNumber(outputs, number); }

// Walls are searched separately because they carry an id, while FindByNumber compares a member
// called number.
Wall* DeviceProfile::FindWall(int id)
{
    auto it = std::find_if(walls.begin(), walls.end(), [id](const Wall& w) { return w.id == id; });
    return it == walls.end() ? nullptr : &*it;
}

// The cast selects the non-const overload; without it each of these would call itself without end.
// The search changes nothing, and the result is const again for the caller.
const InputBoard* DeviceProfile::FindInput(int number) const { return const_cast<DeviceProfile*>(this)->FindInput(number); }
const OutputBoard* DeviceProfile::FindOutput(int number) const { return const_cast<DeviceProfile*>(this)->FindOutput(number); }
const Wall* DeviceProfile::FindWall(int id) const { return const_cast<DeviceProfile*>(this)->FindWall(id); }

} // namespace procsim
