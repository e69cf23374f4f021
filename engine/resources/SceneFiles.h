// Scenes built from "<assets>/scenes/<name>.json": {"objects": [node, …]}, nodes as in
// templates (Template.h), references to templates allowed. Objects keep their own names.
#pragma once

#include <string>

namespace eng {

class Scene;

// Builds every object inside one AwakeBatch, so awake sees the whole scene. A missing or
// malformed file builds nothing: false, with one log line naming the file and the fault.
bool loadSceneFile(Scene& scene, const std::string& name);
// Makes SceneManager build its scenes with loadSceneFile.
void installSceneLoader();

}  // namespace eng
