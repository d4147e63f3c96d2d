/*
 * Asks the device about scenes through CCommandHandleToUI and interprets the string values that
 * come back. Both queries unwrap the result with StringsOf, where null means there is no usable
 * answer.
 */
#include "device/SceneCommandSet.h"

#include <vector>

#include "device/CommandHandleToUI.h"

namespace {

const std::vector<std::string>* StringsOf(const boost::optional<boost::any>& read)
{
    // The pointer form of any_cast yields null on another type instead of throwing. The result
    // points into `read`, which must outlive it.
    return read ? boost::any_cast<std::vector<std::string>>(&*read) : nullptr;
}

} // namespace

CSceneCommandSet& CSceneCommandSet::GetInstance()
{
    static CSceneCommandSet instance;
    return instance;
}

bool CSceneCommandSet::QueryScene(const std::string& scene)
{
    return AskScene(scene) == SceneAnswer::Present;
}

CSceneCommandSet::SceneAnswer CSceneCommandSet::AskScene(const std::string& scene)
{
    const boost::optional<boost::any> read = CCommandHandleToUI::GetInstance().ReadStringValues("", "CALL", {scene, "1"});
    const std::vector<std::string>* values = StringsOf(read);
    if (!values)
        return SceneAnswer::NoAnswer;
    return values->size() == 2 && (*values)[1] == "0" ? SceneAnswer::Absent : SceneAnswer::Present;
}

std::string CSceneCommandSet::ReadSceneName(const std::string& scene)
{
    const boost::optional<boost::any> read = CCommandHandleToUI::GetInstance().ReadStringValues("", "RSCN", {scene});
    const std::vector<std::string>* values = StringsOf(read);
    if (!values || values->size() != 3)
        return {};
    const std::string& text = (*values)[2];
    const size_t quote = text.rfind('"');
    // A third value of "Lobby with only the leading quote gives Lobby; a text ending in a quote
    // gives an empty name.
    return quote == std::string::npos ? text : text.substr(quote + 1);
}
