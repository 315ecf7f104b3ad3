// What sits where the game keeps one of its own files in the data directory (its settings, the
// log, the store): the game opens only a regular file there, or makes one where nothing is. A
// directory, a FIFO or a device in its place would abort a read or block an open for ever; the
// caller says so in one line and carries on without the file.
#pragma once

#include <filesystem>

namespace nj {

enum class FileSlot {
    Absent,  ///< nothing there (or a dangling link): the game may create the file
    Regular, ///< a regular file, or a link to one
    Other    ///< a directory, FIFO, socket or device, or a path that cannot be looked at
};

FileSlot fileSlot(const std::filesystem::path& file);

} // namespace nj
