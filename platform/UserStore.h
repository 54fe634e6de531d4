#pragma once

#include "Profile.h"

#include <filesystem>
#include <string>

namespace pf {

// The per-user settings that must not be shared through the data folder (the "Workspace" and
// "Settings" sections): the same store as the shared profile, in the user's configuration
// folder, "<root>/<company>/<product>.ini". The folder is created by the first write.
class UserStore : public Profile
{
public:
    UserStore(const std::string &company, const std::string &product);

    // $XDG_CONFIG_HOME (by default ~/.config), unless a test put it elsewhere.
    static std::filesystem::path root();
    // Tests redirect the root; an empty path restores the user's configuration folder.
    static void setRoot(const std::filesystem::path &folder);
};

} // namespace pf
