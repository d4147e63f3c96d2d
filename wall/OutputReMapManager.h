#pragma once
// COutputReMapManager: the program's copy of one wall's output-to-input
// routing table (which input each output of the wall shows). One manager per
// wall number lives for the whole run; reach it only through GetManager.

#include <map>
#include <string>

class COutputReMapManager {
public:
    // The wall's manager; the first request creates it and reads the table
    // from the processor. Never null.
    static COutputReMapManager* GetManager(int wall);

    virtual ~COutputReMapManager() = default;
    COutputReMapManager(const COutputReMapManager&) = delete;
    COutputReMapManager& operator=(const COutputReMapManager&) = delete;

    // The support query, then the map read when the wall supports routing.
    void Refresh();
    // "<nB,GFNS,800>": supported only when reply field 3 is exactly "1".
    void ReadSupport();
    // "<nB,RMAP>": counts from fields 2 and 3 (0 to the presence tables'
    // size), then the input of output k + 1 from field 4 + k. Entries the
    // reply does not list are kept.
    void ReadMap();

    bool IsSupported() const { return m_supported; }
    int GetOutputCount() const { return m_outputCount; }
    int GetInputCount() const { return m_inputCount; }
    // -1 when the map has no entry for the output.
    int GetInputOfOutput(int output) const;

    // Local edits; nothing is sent until SaveToDevice.
    void SetOutputInput(int output, int input);
    // Gives every output already in the map that input; adds no entry.
    void SetAllInputs(int input);

    // "<nB,WMAP,outputs,inputs,in1,...,inN>" with 0 for an output without
    // an entry; empty (after telling the operator) when the map is empty.
    std::string BuildWriteCommand();
    // Writes the whole table and tells the operator how it went. An empty map
    // sends nothing. Returns the result word (CMD_ERROR when nothing was sent).
    int SaveToDevice();

private:
    explicit COutputReMapManager(int wall);

    std::map<int, int> m_map;
    int m_wall;
    int m_outputCount = 0;
    int m_inputCount = 0;
    bool m_supported = false;
};
