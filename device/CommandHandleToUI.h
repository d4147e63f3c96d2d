#pragma once
// Typed device reads and the small command families the pages use. Each read
// sends one ASCII query, accepts only a data reply with the values it
// expects, converts them and returns an empty result on any failure; nothing
// is shown and nothing is thrown.
//
// Conversions: strict reads take a value only when the whole text is a
// decimal int (an optional sign, nothing else); lenient reads skip leading
// blanks, take the leading digits and give 0 for anything else.

#include <boost/any.hpp>
#include <boost/optional.hpp>
#include <boost/tuple/tuple.hpp>

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "device/ManagerFactory.h"

using IntPair = boost::tuple<int, int>;
using IntQuad = boost::tuple<int, int, int, int>;
// (first, second) in the order the device gives them.
using ParamPair = std::pair<int, int>;
using ParamMap = std::map<int, ParamPair>;

class CCommandHandleToUI : public ManagerFactory<CCommandHandleToUI> {
public:
    virtual ~CCommandHandleToUI() = default;

    // Generic readers: address ("%dX", "%dY", "%d.%dX" or empty for the
    // system board), code, arguments sent unchanged. The any holds
    // std::vector<int> (std::vector<std::string> for ReadStringValues). A
    // data reply without values is an empty vector, not a failure.
    boost::optional<boost::any> ReadIntValues(const std::string& address, const std::string& code,
                                              const std::vector<std::string>& arguments);
    boost::optional<boost::any> ReadStringValues(const std::string& address, const std::string& code,
                                                 const std::vector<std::string>& arguments);
    // Exactly two, respectively four, values.
    boost::optional<boost::any> ReadTwoIntValues(const std::string& address, const std::string& code,
                                                 const std::vector<std::string>& arguments);
    boost::optional<boost::any> ReadFourIntValues(const std::string& address, const std::string& code,
                                                  const std::vector<std::string>& arguments);
    boost::optional<std::vector<int>> ReadIntList(const std::string& address, const std::string& code,
                                                  const std::vector<std::string>& arguments);

    // "GDST": all values; empty on failure.
    std::vector<int> GetDeviceStatus();
    // "RCOD": the first four values joined by "-"; empty with fewer.
    std::string GetDeviceCode();
    // "GPTN" to "%dX", or "%d.%dX" when bits 16 and up carry a sub-address:
    // the values after the first; empty with two or fewer.
    std::vector<int> GetPortTypes(int board);
    // "GFNS" 518: the third of exactly three values; nothing when the read
    // fails or brings another number of values.
    boost::optional<int> GetRgbTableScale(const std::string& address);
    // "GFNS" 515: the values at odd positions; empty with fewer than three.
    std::vector<int> GetWarpPrecisionModes(const std::string& address);

    class CAloneBoardCard;
    class CBlendBlock;
    class CWarpTable;
    class CVideoPro;
    class CInputPortSwitch;

private:
    friend class ManagerFactory<CCommandHandleToUI>;
    CCommandHandleToUI() = default;
};

// Boards numbered above the threshold are alone boards: the processor
// addresses them as the number minus the threshold with "W".
class CCommandHandleToUI::CAloneBoardCard : public ManagerFactory<CCommandHandleToUI::CAloneBoardCard> {
public:
    virtual ~CAloneBoardCard() = default;

    int GetThreshold() const { return m_threshold; }
    // "GCHN" 0 on the system board: all values.
    boost::optional<std::vector<int>> GetChannels();

private:
    friend class ManagerFactory<CAloneBoardCard>;
    CAloneBoardCard() = default;

    int m_threshold = 320;
};

class CCommandHandleToUI::CBlendBlock : public ManagerFactory<CCommandHandleToUI::CBlendBlock> {
public:
    virtual ~CBlendBlock() = default;

    // Function 531 on the output board.
    bool IsBlendModeSupported(int board);
    // "GBDM": the one value, lenient.
    boost::optional<int> ReadBlendMode(int board);
    // "SBDM" with the mode; true for "RTOK".
    bool WriteBlendMode(int board, int mode);

private:
    friend class ManagerFactory<CBlendBlock>;
    CBlendBlock() = default;
};

// Warp parameter pairs per output channel (counted from 1), read after each
// connection: point parameters from "GWPP" (fixed-point scale second/first),
// table parameters from "GWPT" (second: warp-table grid spacing). Device
// initialisation writes them on the UI thread while the warp-generation
// thread may be copying them: the maps are only touched under their own
// lock, and readers search whole copies.
class CCommandHandleToUI::CWarpTable : public ManagerFactory<CCommandHandleToUI::CWarpTable> {
public:
    virtual ~CWarpTable() = default;

    // Stands in for a channel that has no entry.
    static constexpr ParamPair kDefaultParams{1, 16};

    // (value 0, value 1) of a read of exactly two ints; nothing otherwise.
    static boost::optional<ParamPair> ToParamPair(const boost::optional<boost::any>& values);
    // Store a present pair (true); leave the map alone for none (false).
    bool SetPointParams(int channel, const boost::optional<ParamPair>& params);
    bool SetTableParams(int channel, const boost::optional<ParamPair>& params);
    ParamMap GetPointParamMap() const;
    ParamMap GetTableParamMap() const;
    // The channel's entry, or kDefaultParams; always holds a value.
    static boost::optional<ParamPair> FindParams(int channel, ParamMap params);

private:
    friend class ManagerFactory<CWarpTable>;
    CWarpTable() = default;

    mutable std::mutex m_lock;
    ParamMap m_pointParams;
    ParamMap m_tableParams;
};

// Video input processing of an input board ("%dX").
class CCommandHandleToUI::CVideoPro : public ManagerFactory<CCommandHandleToUI::CVideoPro> {
public:
    virtual ~CVideoPro() = default;

    boost::optional<int> ReadPhase(int board);                    // "RICS", lenient
    boost::optional<IntPair> ReadBrightnessContrast(int board);   // "RPM2", lenient
    boost::optional<std::vector<int>> RestoreBrightnessContrast(int board); // "RST2", strict
    boost::optional<IntQuad> ReadSampling(int board);             // "RPM1", lenient
    boost::optional<std::vector<int>> RestoreSampling(int board); // "RST1", strict
    boost::optional<std::vector<int>> AutoAdjustSampling(int board); // "ATO1", strict

private:
    friend class ManagerFactory<CVideoPro>;
    CVideoPro() = default;
};

// The forced input port of an output board ("%dY"): which of its input ports
// it shows, or automatic choice. Nothing is shown on failure; the page
// decides.
class CCommandHandleToUI::CInputPortSwitch : public ManagerFactory<CCommandHandleToUI::CInputPortSwitch> {
public:
    virtual ~CInputPortSwitch() = default;

    // "GFNS" 516: all values, strict; the third is the number of ports that
    // can be forced. Nothing for a plain support answer.
    boost::optional<std::vector<int>> QueryPortSwitch(int board);
    // "RTHD": exactly two values, lenient; the first is the forced port
    // (0 automatic, n port n).
    boost::optional<std::pair<int, int>> ReadForcedPort(int board);
    // "WTHD" with the mode (0 automatic, 1 forced) and the port index (0, or
    // n for port n); true for "RTOK".
    bool WriteForcedPort(int board, int mode, int portIndex);

private:
    friend class ManagerFactory<CInputPortSwitch>;
    CInputPortSwitch() = default;
};
