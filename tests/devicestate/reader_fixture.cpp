/*
 * Opens the application before each test and closes it afterwards; a test then calls Connect to
 * start the simulator and attach the application to it. The channel and grid helpers write
 * straight into the application's state, so a test can set up what a reader needs without running
 * other readers. The frame helpers look only at what the simulator recorded, so they check what
 * was sent, while the state shows what became of the answers.
 */
#include "reader_fixture.h"

#include "binary_commands.h"

namespace dstest {

procsim::Answer Values(const std::string& text)
{
    procsim::Answer values;
    if (text.empty())
        return values;
    for (size_t at = 0;;) {
        const size_t comma = text.find(',', at);
        // Without a further comma, comma is npos and the length runs past the end, so substr takes
        // the whole tail: "14,3" gives "14", then "3".
        values.push_back(text.substr(at, comma - at));
        if (comma == std::string::npos)
            return values;
        at = comma + 1;
    }
}

void ReaderTest::SetUp()
{
    OpenApp(link_test::ShortTcpTimings());
}

void ReaderTest::TearDown()
{
    // The application closes first, while the other end of its link still exists.
    CloseApp();
    simulator_.Stop();
}

void ReaderTest::Connect(const std::function<void(procsim::DeviceProfile&)>& edit)
{
    procsim::SimulatorOptions options;
    options.address = kSimulatorAddress;
    if (edit)
        edit(options.profile);
    std::string error;
    // A failed assertion leaves only Connect, so the calling test still runs on, unconnected.
    ASSERT_TRUE(simulator_.Start(options, &error)) << error;
    ConnectAppTcp(kSimulatorAddress);
}

void ReaderTest::MarkChannelsReadable()
{
    for (int c = 0; c < kPresenceTableSize; ++c) {
        State().outputChannels[c].readOk = 1;
        State().inputChannels[c].readOk = 1;
    }
}

void ReaderTest::AllocateGrids(int channels, int columns, int rows)
{
    app_->m_gridParams.columns = columns;
    app_->m_gridParams.rows = rows;
    for (int c = 0; c < channels; ++c) {
        app_->m_fourPointGrids[c] = new CDoublePointArray(columns, rows);
        app_->m_curveGrids[c] = new CDoublePointArray(columns, rows);
        app_->m_densityGrids[c] = new CDoublePointArray(columns, rows);
    }
}

std::vector<std::string> ReaderTest::Frames() const
{
    std::vector<std::string> frames;
    for (const procsim::RecordedFrame& frame : simulator_.Frames())
        if (frame.kind == procsim::FrameKind::Ascii)
            frames.push_back(frame.bytes);
    return frames;
}

int ReaderTest::CountFrames(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& frame : Frames())
        if (frame.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

int ReaderTest::CountBinaryFrames(int code) const
{
    int count = 0;
    for (const procsim::RecordedFrame& frame : simulator_.Frames())
        if (frame.kind == procsim::FrameKind::Binary && procsim::InnerCodeOf(frame.bytes) == code)
            ++count;
    return count;
}

std::vector<CString> ReaderTest::BoxTexts() const
{
    std::vector<CString> texts;
    for (const MessageBoxRequest& box : boxes_)
        texts.push_back(box.text);
    return texts;
}

CString ReaderTest::Text(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

} // namespace dstest
