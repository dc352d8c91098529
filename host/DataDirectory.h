#pragma once
// Where the substitute host keeps its database on a desktop: the user's data
// directory as the XDG base-directory rules name it.
#include <string>

namespace host {

class DataDirectory {
public:
    // "$XDG_DATA_HOME/quiz" when XDG_DATA_HOME is an absolute path, else
    // "$HOME/.local/share/quiz"; "" (after logging) when neither is usable.
    static std::string gameDirectory();
    // gameDirectory() + "/host.sqlite", creating the folder; "" on failure.
    static std::string databasePath();
};

}  // namespace host
