// The dialog in which the user embeds a picture in a media file, replaces it or deletes it.
#pragma once

#include <optional>
#include <string_view>

#include "library/metadata_write.h"

// The three picture tags to write, all empty to delete the picture; none when nothing is to change.
// The file chooser starts in `folder`.
std::optional<TagMap> Explorer_AskImageTags(std::string_view folder, bool imageExists);
