#pragma once
// Device scenes: whether a scene exists and its name. A scene text is the
// scene number followed by the wall letter ("3A").

#include <string>

class CSceneCommandSet {
public:
    static CSceneCommandSet& GetInstance();

    int GetMaxSceneNumber() const { return m_maxSceneNumber; }

    // What the processor answered about one scene.
    enum class SceneAnswer { Present, Absent, NoAnswer };

    // "CALL" with the scene and "1": false when the read fails or the answer
    // is exactly the scene and "0"; true for any other data answer.
    bool QueryScene(const std::string& scene);
    // The same question, telling a definite "absent" (the scene and "0")
    // from a failed or refused read.
    SceneAnswer AskScene(const std::string& scene);
    // "RSCN" with the scene: the text after the last '"' of the third of
    // exactly three values (the whole value when it has none); empty
    // otherwise.
    std::string ReadSceneName(const std::string& scene);

private:
    CSceneCommandSet() = default;

    int m_maxSceneNumber = 15;
};
