// The windows each wall shows now, as the wall layout page opens, sizes,
// stacks and closes them, and the page's own scene frames ("<8,CALL,n>",
// "<8,SAVE,n>"; 8 addresses wall A, 7 wall B). A recalled scene's windows
// become the shown ones; scene 0 and saving read the shown ones.

#include "command_context.h"

#include <algorithm>

namespace procsim::commands {

namespace {

// Shares the number range of window ids but means every window; ShutWindow accepts it and
// OpenWindow refuses it.
constexpr int kShutAll = 255;
constexpr int kPageSceneAddressA = 8;
constexpr int kPageSceneAddressB = 7;
// Positions in a SceneWindow.
constexpr std::size_t kId = 1, kSource = 2, kStacking = 3, kLeft = 5;

struct WindowRef {
    Wall* wall = nullptr;
    int id = 0;
};

// "nA"/"nB" of the first value: window n of wall 1 or 2.
std::optional<Reply> FindWindowRef(Context& c, WindowRef& ref)
{
    const std::string text = c.request.values.empty() ? std::string() : c.request.values[0];
    if (text.size() < 2 || (text.back() != 'A' && text.back() != 'B'))
        return Error(kCodeBadValues);
    const std::optional<int> id = ParseInt(text.substr(0, text.size() - 1));
    // Ids run from 1 to 255, the top one being the close-all value, which callers must handle
    // themselves.
    if (!id || *id < 1 || *id > kShutAll)
        return Error(kCodeBadValues);
    ref = {c.profile.FindWall(text.back() == 'A' ? 1 : 2), *id};
    if (!ref.wall)
        return Error(kCodeNoSuchTarget);
    return std::nullopt;
}

// Searches the same vector that ShownWindows returns, so the iterator can be compared with that
// vector's end and used to erase from it. Erasing or adding windows may invalidate it.
std::vector<SceneWindow>::iterator FindShown(Wall& wall, int id)
{
    std::vector<SceneWindow>& shown = ShownWindows(wall);
    return std::find_if(shown.begin(), shown.end(), [&](const SceneWindow& w) { return w[kId] == id; });
}

// Stacking numbers 1..n in their present order.
void Renumber(std::vector<SceneWindow>& windows)
{
    // Pointers are sorted instead of the windows, so the order in which replies list them stays
    // the same. Places 1, 3, 4 become 1, 2, 3.
    std::vector<SceneWindow*> order;
    for (SceneWindow& w : windows)
        order.push_back(&w);
    std::stable_sort(order.begin(), order.end(), [](const SceneWindow* a, const SceneWindow* b) {
        return (*a)[kStacking] < (*b)[kStacking];
    });
    for (std::size_t i = 0; i < order.size(); ++i)
        (*order[i])[kStacking] = static_cast<int>(i + 1);
}

// Source, port type and corners of "OPEN" and "SIZE" into the window.
std::optional<Reply> PlaceWindow(Context& c, SceneWindow& window)
{
    // All six values are parsed before the window is written, so an error leaves it as it was.
    std::array<int, 6> v{}; // source, port type, x0, y0, x1, y1
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Value 0 is the window's own name, so the source is value 1 and the last corner value 6.
        const std::optional<int> value = c.Value(i + 1);
        if (!value)
            return Error(kCodeBadValues);
        v[i] = *value;
    }
    window[kSource] = v[0];
    // v[2] to v[5] fill positions 5 to 8, the last four of the nine.
    std::copy(v.begin() + 2, v.end(), window.begin() + kLeft);
    return std::nullopt;
}

Reply WindowsReply(const std::vector<std::string>& head, const std::vector<SceneWindow>& windows)
{
    std::vector<std::string> v = head;
    for (const SceneWindow& window : windows)
        Append(v, window);
    return ValuesOf(std::move(v));
}

// Another address gives null, which the callers answer with a bad-values error.
Wall* PageSceneWall(Context& c)
{
    const int address = c.request.target.number;
    if (address == kPageSceneAddressA)
        return c.profile.FindWall(1);
    if (address == kPageSceneAddressB)
        return c.profile.FindWall(2);
    return nullptr;
}

} // namespace

std::vector<SceneWindow>& ShownWindows(Wall& wall)
{
    // Filled from the current scene on first use only. An empty list is different from an unset
    // one: after every window is closed, the scene's windows must not come back.
    if (!wall.shownWindows) {
        auto current = wall.scenes.find(wall.currentScene);
        wall.shownWindows = current == wall.scenes.end() ? std::vector<SceneWindow>{} : current->second.windows;
    }
    return *wall.shownWindows;
}

Reply ShownWindowsReply(const std::string& echo, Wall& wall)
{
    const std::vector<SceneWindow>& shown = ShownWindows(wall);
    // With no windows the reply is the echo and a single 0; otherwise nine values follow for each
    // window.
    return shown.empty() ? ValuesOf({echo, "0"}) : WindowsReply({echo}, shown);
}

std::optional<Reply> OpenWindow(Context& c)
{
    WindowRef ref;
    if (auto error = FindWindowRef(c, ref))
        return error;
    if (ref.id == kShutAll)
        return Error(kCodeBadValues);
    SceneWindow window{1, ref.id, 0, 0, 0, 0, 0, 0, 0};
    if (auto error = PlaceWindow(c, window))
        return error;
    std::vector<SceneWindow>& shown = ShownWindows(*ref.wall);
    // Opening a window that is already shown replaces it but keeps its stacking place, so it
    // doesn't jump to the front.
    if (auto existing = FindShown(*ref.wall, ref.id); existing != shown.end()) {
        window[kStacking] = (*existing)[kStacking];
        *existing = window;
    } else {
        // A new window goes on top: with three shown it gets place 4.
        window[kStacking] = static_cast<int>(shown.size() + 1);
        shown.push_back(window);
    }
    return Ok();
}

std::optional<Reply> SizeWindow(Context& c)
{
    WindowRef ref;
    if (auto error = FindWindowRef(c, ref))
        return error;
    auto window = FindShown(*ref.wall, ref.id);
    if (window == ShownWindows(*ref.wall).end())
        return Error(kCodeNoSuchTarget);
    // Starts from the shown window, so its id, stacking place and other values not sent with the
    // request survive.
    SceneWindow placed = *window;
    if (auto error = PlaceWindow(c, placed))
        return error;
    *window = placed;
    return Ok();
}

std::optional<Reply> ShutWindow(Context& c)
{
    WindowRef ref;
    if (auto error = FindWindowRef(c, ref))
        return error;
    std::vector<SceneWindow>& shown = ShownWindows(*ref.wall);
    if (ref.id == kShutAll) {
        shown.clear();
        return Ok();
    }
    auto window = FindShown(*ref.wall, ref.id);
    if (window == shown.end())
        return Error(kCodeNoSuchTarget);
    shown.erase(window);
    // Closes the gap left by the window, keeping places at 1 to n; OpenWindow relies on this when
    // it takes size + 1 as the top.
    Renumber(shown);
    return Ok();
}

// Puts the window at stacking place z (1 = bottom), the others keeping
// their order.
std::optional<Reply> StackWindow(Context& c)
{
    WindowRef ref;
    if (auto error = FindWindowRef(c, ref))
        return error;
    const std::optional<int> z = c.Value(1);
    if (!z)
        return Error(kCodeBadValues);
    std::vector<SceneWindow>& shown = ShownWindows(*ref.wall);
    auto window = FindShown(*ref.wall, ref.id);
    if (window == shown.end())
        return Error(kCodeNoSuchTarget);
    // The window was found, so the list isn't empty and the upper bound is at least 1. With three
    // windows, 0 becomes 1 and 9 becomes 3.
    const int place = std::clamp(*z, 1, static_cast<int>(shown.size()));
    std::vector<SceneWindow*> order;
    for (SceneWindow& other : shown)
        if (other[kId] != ref.id)
            order.push_back(&other);
    std::stable_sort(order.begin(), order.end(), [](const SceneWindow* a, const SceneWindow* b) {
        return (*a)[kStacking] < (*b)[kStacking];
    });
    // The order so far lacks the moved window. With A, B, C at 1, 2, 3, moving C to place 1
    // inserts it before A and gives C 1, A 2, B 3.
    order.insert(order.begin() + (place - 1), &*window);
    for (std::size_t i = 0; i < order.size(); ++i)
        (*order[i])[kStacking] = static_cast<int>(i + 1);
    return Ok();
}

std::optional<Reply> CallPageScene(Context& c)
{
    Wall* wall = PageSceneWall(c);
    const std::optional<int> scene = c.Value(0);
    if (!wall || !scene)
        return Error(kCodeBadValues);
    // Scene 0 skips the recall and just reads the shown windows. A missing scene is an error here,
    // whereas CallScene answers it with a 0.
    if (*scene != 0) {
        auto it = wall->scenes.find(*scene);
        if (it == wall->scenes.end())
            return Error(kCodeNoSuchTarget);
        wall->currentScene = *scene;
        wall->shownWindows = it->second.windows;
    }
    // No echo is sent, so a wall showing nothing gives a reply without values.
    return WindowsReply({}, ShownWindows(*wall));
}

std::optional<Reply> SavePageScene(Context& c)
{
    Wall* wall = PageSceneWall(c);
    const std::optional<int> scene = c.Value(0);
    if (!wall || !scene || *scene < 0)
        return Error(kCodeBadValues);
    // Creates the scene if needed and replaces its windows, leaving an existing name alone.
    wall->scenes[*scene].windows = ShownWindows(*wall);
    return Ok();
}

} // namespace procsim::commands
