#pragma once
// The files of one scene in "levels/": its level file, and the status and quest-value files
// that a player's save folder holds beside it.
#include <string>
#include <vector>

#include "findings.h"
#include "picture_names.h"

namespace check {

struct SceneObject {
    std::string name;
    std::string state;
    bool quest = false;  // of the quest table, else of the search table
    int line = 0;        // of its state
};

struct SceneObjects {
    std::vector<std::string> names;    // of both tables, as far as the file could be read
    std::vector<SceneObject> objects;  // those read to their state
    int quest_count = 0;
    bool complete = false;  // the whole file parsed
};

// "sceneN.cfg": the search objects and then the quest objects, each table a count and that
// many blocks of name, x, y and state; at most 257 objects a table, every name a picture
// of the scene's image set, and the set holds the picture of the scene's guiding trail.
SceneObjects check_level_file(Findings& findings, const std::string& path, int scene,
                              const SceneImages& images);
// "sceneN_st.cfg": one line with the play mode.
void check_status_file(Findings& findings, const std::string& path);
// "sceneN_qid.cfg": a whole number for each quest object of the level file, when known.
void check_quest_values(Findings& findings, const std::string& path, const SceneObjects* scene);

}  // namespace check
