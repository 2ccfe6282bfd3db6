/*
 * Mounts a size-limited tmpfs on a temporary folder, fills it on request and unmounts it at the
 * end. A failed step in the constructor leaves mMounted false and the reason in mWhy.
 */
#include "small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace testing_support {

SmallDisk::SmallDisk(int kibibytes) {
    if (!mFolder.isValid()) {
        mWhy = "no temporary folder to mount on";
        return;
    }
    mRoot = mFolder.path().toStdString();
    const std::string options = "size=" + std::to_string(kibibytes) + "k,mode=0755";
    if (mount("zrhud-test", mRoot.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        mWhy = std::string("mounting a small tmpfs is not permitted here (") +
               std::strerror(errno) + ")";
        return;
    }
    mMounted = true;
}

SmallDisk::~SmallDisk() {
    // Runs before mFolder is destroyed, so the mount is gone from the folder by the time that is
    // removed.
    if (mMounted) {
        // Detached, so that a file a failed test left open does not keep it mounted.
        umount2(mRoot.c_str(), MNT_DETACH);
    }
}

std::string SmallDisk::Path(const std::string& name) const {
    return mRoot + "/" + name;
}

// Call only when Mounted(): otherwise the filler would not land on the small disk. The file stays
// after the close, which keeps the space taken.
bool SmallDisk::Fill() {
    const int descriptor =
        open(Path("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    // Smaller and smaller writes take up the last partial block too.
    const std::vector<char> block(64 * 1024, 'f');
    bool full = false;
    for (std::size_t size = block.size(); size > 0; size /= 2) {
        while (write(descriptor, block.data(), size) == static_cast<ssize_t>(size)) {
        }
        // Overwritten on each pass from 65536 bytes down to 1, so the one-byte pass decides.
        full = errno == ENOSPC;
    }
    close(descriptor);
    return full;
}

} // namespace testing_support
