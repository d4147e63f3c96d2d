// The simulated processor's windows on a wall: what the wall page's frames
// change and what scene recalls and saves give back.

#include <gtest/gtest.h>

#include <string>

#include "ascii_commands.h"
#include "ascii_request.h"
#include "device_profile.h"

namespace {

std::string Answer(procsim::DeviceProfile& profile, const std::string& frame)
{
    const std::optional<procsim::AsciiRequest> request = procsim::ParseAsciiRequest(frame);
    return request ? procsim::AnswerAsciiRequest(profile, *request) : procsim::MalformedRequestReply();
}

TEST(SimulatedWallWindowsTest, FramesChangeTheShownWindows)
{
    procsim::DeviceProfile profile = procsim::MakeDefaultProfile();
    struct Step {
        const char* frame;
        const char* reply;
    };
    const Step steps[] = {
        {"<SHUT,255A>", "<RTOK>"},
        {"<8,CALL,0>", "<8,CALL>"},
        {"<OPEN,1A,1,0,0,0,99,99>", "<RTOK>"},
        {"<OPEN,2A,2,0,100,0,199,99>", "<RTOK>"},
        {"<OPEN,3A,3,254,200,0,299,99>", "<RTOK>"},
        // Window 1 to the top, the others keep their order below it.
        {"<MOVZ,1A,3>", "<RTOK>"},
        {"<CALL,0A>", "<CALL,0A,1,1,1,3,0,0,0,99,99,1,2,2,1,0,100,0,199,99,1,3,3,2,0,200,0,299,99>"},
        {"<SIZE,2A,4,0,5,5,50,50>", "<RTOK>"},
        {"<SIZE,9A,2,0,5,5,50,50>", "<RTER,3>"},
        {"<SIZE,2A,4,0,5,5>", "<RTER,4>"},
        {"<SHUT,1A>", "<RTOK>"},
        {"<MOVZ,1A,1>", "<RTER,3>"},
        {"<8,CALL,0>", "<8,CALL,1,2,4,1,0,5,5,50,50,1,3,3,2,0,200,0,299,99>"},
        // Saved as scene 5, cleared, recalled.
        {"<8,SAVE,5>", "<8,RTOK>"},
        {"<SHUT,255A>", "<RTOK>"},
        {"<CALL,0A>", "<CALL,0A,0>"},
        {"<8,CALL,5>", "<8,CALL,1,2,4,1,0,5,5,50,50,1,3,3,2,0,200,0,299,99>"},
        {"<8,CALL,0>", "<8,CALL,1,2,4,1,0,5,5,50,50,1,3,3,2,0,200,0,299,99>"},
        {"<8,CALL,6>", "<8,RTER,3>"},
        // Wall B (address 7) keeps its own windows.
        {"<7,CALL,0>", "<7,CALL,1,1,1,0,0,0,0,1919,1079>"},
        {"<9,CALL,0>", "<9,RTER,4>"},
    };
    for (const Step& step : steps)
        EXPECT_EQ(step.reply, Answer(profile, step.frame)) << step.frame;
}

} // namespace
