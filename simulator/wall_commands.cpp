/*
 * Answers the requests that read and write wall configurations, look up cell outputs, and recall,
 * name, save and delete scenes. Most handlers first turn the leading value into a wall and a
 * number, return an error reply if that fails, and then work on the Wall in the device profile.
 * Recalling a scene copies its windows into the wall's shown windows, and saving copies them back,
 * so edits in between leave the stored scene alone. Requests with a target of kind Other go to the
 * page scene handlers.
 */
#include "command_context.h"
#include "fusion_commands.h"

namespace procsim::commands {

namespace {

constexpr int kWallConfigurationSize = 19;

// "nA" or "nB": scene or cell n of wall 1 or 2.
struct WallItem {
    int wallId = 0;
    int number = 0;
};

// "12B" gives wall 2, number 12. A lone letter, another ending or a number that doesn't parse
// gives nothing; the range is left to the callers.
std::optional<WallItem> ParseWallItem(const std::string& text)
{
    if (text.size() < 2 || (text.back() != 'A' && text.back() != 'B'))
        return std::nullopt;
    const std::optional<int> n = ParseInt(text.substr(0, text.size() - 1));
    if (!n)
        return std::nullopt;
    return WallItem{text.back() == 'A' ? 1 : 2, *n};
}

struct SceneRef {
    Wall* wall = nullptr;
    int number = 0;
};

// The scene named by the first value; an error reply when there is none.
std::optional<Reply> FindSceneRef(Context& c, SceneRef& ref)
{
    // An empty result means success and a filled ref. The scene itself is not looked up here,
    // since saving and naming may create it.
    const std::optional<WallItem> item = c.request.values.empty() ? std::nullopt : ParseWallItem(c.request.values[0]);
    if (!item)
        return Error(kCodeBadValues);
    ref = {c.profile.FindWall(item->wallId), item->number};
    if (!ref.wall)
        return Error(kCodeNoSuchTarget);
    return std::nullopt;
}

} // namespace

// Gives 0 for an unknown wall, the same value as when no scene is current.
int CurrentScene(const DeviceProfile& p, int wallId)
{
    const Wall* wall = p.FindWall(wallId);
    return wall ? wall->currentScene : 0;
}

std::optional<Reply> ReadWallConfiguration(Context& c)
{
    // The last character of the request code is the wall number: '2' - '0' is 2.
    const Wall* wall = c.profile.FindWall(c.request.code.back() - '0');
    if (!wall)
        return Error(kCodeNoSuchTarget);
    return ValuesOf(Ints(wall->configuration));
}

std::optional<Reply> WriteWallConfiguration(Context& c)
{
    Wall* wall = c.profile.FindWall(c.request.code.back() - '0');
    if (!wall)
        return Error(kCodeNoSuchTarget);
    // Collected aside first, so a missing or bad value among the 19 leaves the old configuration
    // whole.
    std::vector<int> configuration;
    for (std::size_t i = 0; i < kWallConfigurationSize; ++i) {
        const std::optional<int> v = c.Value(i);
        if (!v)
            return Error(kCodeBadValues);
        configuration.push_back(*v);
    }
    wall->configuration = std::move(configuration);
    RemakeWallCells(*wall);
    return Ok();
}

// Cell k of a wall: k, its first output, its rectangle, then every output.
std::optional<Reply> CellOutputs(Context& c)
{
    WallItem item;
    std::string echo;
    if (c.request.target.kind == TargetKind::Cell) {
        // A cell target carries no wall letter and means wall 1; otherwise the first value names
        // both, as in "3A".
        item = {1, c.request.target.number};
        echo = std::to_string(item.number);
    } else {
        const std::optional<WallItem> parsed = c.request.values.empty() ? std::nullopt : ParseWallItem(c.request.values[0]);
        if (!parsed)
            return Error(kCodeBadValues);
        item = *parsed;
        echo = c.request.values[0];
    }
    const Wall* wall = c.profile.FindWall(item.wallId);
    // Cells are numbered from 1 in requests but from 0 in the vector, so cell 1 is cells[0] and 0
    // is refused.
    if (!wall || item.number < 1 || item.number > static_cast<int>(wall->cells.size()))
        return Error(kCodeNoSuchTarget);
    const ScreenCell& cell = wall->cells[item.number - 1];
    std::vector<std::string> v{echo};
    Append(v, std::array<int, 5>{cell.output, cell.rect.left, cell.rect.top, cell.rect.right, cell.rect.bottom});
    for (int output : cell.outputs)
        v.push_back(std::to_string(output));
    return ValuesOf(std::move(v));
}

// Recalls a scene: its windows, nine values each; a lone 0 when it is absent.
// Scene 0 reads the windows shown now without recalling anything.
std::optional<Reply> CallScene(Context& c)
{
    if (c.request.target.kind == TargetKind::Other)
        return CallPageScene(c);
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    // Handled before the lookup, so reading the shown windows leaves the current scene unchanged.
    if (ref.number == 0)
        return ShownWindowsReply(c.request.values[0], *ref.wall);
    auto it = ref.wall->scenes.find(ref.number);
    if (it == ref.wall->scenes.end())
        return ValuesOf({c.request.values[0], "0"});
    ref.wall->currentScene = ref.number;
    // A copy: opening or moving windows later does not alter the stored scene until it is saved.
    ref.wall->shownWindows = it->second.windows;
    std::vector<std::string> v{c.request.values[0]};
    for (const SceneWindow& window : it->second.windows)
        Append(v, window);
    return ValuesOf(std::move(v));
}

std::optional<Reply> SceneName(Context& c)
{
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    auto it = ref.wall->scenes.find(ref.number);
    if (it == ref.wall->scenes.end())
        return Error(kCodeNoSuchTarget);
    const std::string& name = it->second.name;
    // The name follows its length in quotes: Main is sent as "4"Main. The length counts bytes.
    return ValuesOf({c.request.values[0], "4", "\"" + std::to_string(name.size()) + "\"" + name});
}

std::optional<Reply> WriteSceneName(Context& c)
{
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    if (c.request.values.size() < 3)
        return Error(kCodeBadValues);
    const std::string& text = c.request.values[2];
    // Takes what follows the last quote, so "4"Main stores Main; the stated length is not checked.
    // Text without a quote is taken whole.
    const std::size_t quote = text.rfind('"');
    // The index operator creates the scene when it is absent, with a name but no windows yet.
    ref.wall->scenes[ref.number].name = quote == std::string::npos ? text : text.substr(quote + 1);
    return Ok();
}

// "<SAVE,nA>" (the scenes dialog) and the wall page's "<8,SAVE,n>" keep the
// windows shown now as scene n.
std::optional<Reply> SaveScene(Context& c)
{
    if (c.request.target.kind == TargetKind::Other)
        return SavePageScene(c);
    // A first value that names no wall item is acknowledged and nothing is saved.
    if (c.request.values.empty() || !ParseWallItem(c.request.values[0]))
        return Ok();
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    // Only the windows are replaced; the name of an existing scene stays.
    ref.wall->scenes[ref.number].windows = ShownWindows(*ref.wall);
    return Ok();
}

std::optional<Reply> DeleteScene(Context& c)
{
    SceneRef ref;
    if (auto error = FindSceneRef(c, ref))
        return error;
    if (ref.wall->scenes.erase(ref.number) == 0)
        return Error(kCodeNoSuchTarget);
    // The wall must not keep pointing at an erased scene. The windows on show are not touched
    // here.
    if (ref.wall->currentScene == ref.number)
        ref.wall->currentScene = 0;
    return Ok();
}

} // namespace procsim::commands
