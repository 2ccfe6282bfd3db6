#pragma once
// Files read and written whole, by paths taken as the bytes they are (never through a text
// encoding, so a name in any encoding works).
//
// A write never leaves a file half-written, whatever the disk does: the bytes go to a new file
// beside the target, every write and the flush to the disk are checked, and only then does the
// new file take the target's place. On a failure the target is as it was and the new file is
// gone. Only regular files are read or replaced: a folder, a named pipe or a device is refused
// before anything is opened on it.

#include <string>
#include <vector>

namespace hostkit {

// Writes bytes to path. False with "cannot write "PATH": reason" (the system's reason).
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error);

struct FileToWrite {
    std::string path;
    std::string bytes;
};

// Writes every file, none taking its target's place before all of them are written and
// flushed, so that a failure of any write leaves every target as it was.
bool WriteWholeFiles(const std::vector<FileToWrite>& files, std::string* error);

// The file's bytes, at most most + 1 of them (enough for the caller to tell a file that is too
// large). False with "cannot read "PATH": reason".
bool ReadWholeFile(const std::string& path, std::size_t most, std::string* bytes,
                   std::string* error);

} // namespace hostkit
