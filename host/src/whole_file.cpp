#include "hostkit/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "hostkit/message_text.h"

namespace hostkit {

namespace {

// What a path that is not a regular file names, for messages.
std::string KindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a file";
}

std::string NotRegular(mode_t mode) {
    return "not a regular file but " + KindOfFile(mode);
}

bool Fail(const char* verb, const std::string& path, const std::string& reason,
          std::string* error) {
    *error = std::string("cannot ") + verb + " " + QuotedPath(path) + ": " + reason;
    return false;
}

bool FailWithErrno(const char* verb, const std::string& path, std::string* error) {
    return Fail(verb, path, std::strerror(errno), error);
}

// A file written beside its target that takes the target's place on Commit; removed, with the
// target as it was, when it is destroyed before that.
class Replacement {
public:
    explicit Replacement(const std::string& path) : mPath(path) {}
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() {
        if (mDescriptor >= 0) {
            close(mDescriptor);
        }
        if (!mTemporary.empty()) {
            unlink(mTemporary.c_str());
        }
    }

    // Writes and flushes the new file; false with the reason.
    bool Write(const std::string& bytes, std::string* error) {
        if (mPath.empty()) {
            return Fail("write", mPath, "no file name", error);
        }
        if (!FindTarget(error) || !Open(error)) {
            return false;
        }
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t written = write(mDescriptor, bytes.data() + done, bytes.size() - done);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                errno = written == 0 ? EIO : errno;
                return FailWithErrno("write", mPath, error);
            }
            done += static_cast<std::size_t>(written);
        }
        // A file system may take the bytes now and find no room for them only when they are
        // flushed: the flush is a write too.
        if (fsync(mDescriptor) != 0) {
            return FailWithErrno("write", mPath, error);
        }
        const int descriptor = mDescriptor;
        mDescriptor = -1;
        if (close(descriptor) != 0) {
            return FailWithErrno("write", mPath, error);
        }
        return true;
    }

    // The new file takes the target's place.
    bool Commit(std::string* error) {
        if (rename(mTemporary.c_str(), mTarget.c_str()) != 0) {
            return FailWithErrno("write", mPath, error);
        }
        mTemporary.clear();
        return true;
    }

private:
    // The file to replace: the path, or the file that a symbolic link there names, so that the
    // link stays. An existing target must be a regular file.
    bool FindTarget(std::string* error) {
        mTarget = mPath;
        struct stat link;
        if (lstat(mPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::unique_ptr<char, decltype(&std::free)> resolved(realpath(mPath.c_str(), nullptr),
                                                                 &std::free);
            if (resolved) {
                mTarget = resolved.get();
            }
        }
        struct stat existing;
        if (stat(mTarget.c_str(), &existing) == 0) {
            if (!S_ISREG(existing.st_mode)) {
                return Fail("write", mPath, NotRegular(existing.st_mode), error);
            }
            mMode = existing.st_mode & 07777;
            mExists = true;
        } else if (errno != ENOENT) {
            return FailWithErrno("write", mPath, error);
        }
        if (mTarget.back() == '/') {
            return Fail("write", mPath, "the path names a folder, not a file", error);
        }
        return true;
    }

    // A new file beside the target, named after it, readable as a new file would be (the
    // umask applies) or as the file it replaces is.
    bool Open(std::string* error) {
        const std::string::size_type slash = mTarget.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : mTarget.substr(0, slash + 1);
        std::string name = slash == std::string::npos ? mTarget : mTarget.substr(slash + 1);
        const std::size_t suffix = 7; // ".XXXXXX"
        if (name.size() + suffix > NAME_MAX) {
            name.resize(NAME_MAX - suffix);
        }
        std::random_device random;
        const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string temporary = folder + name + ".";
            for (std::size_t i = 1; i < suffix; ++i) {
                temporary += letters[random() % (sizeof(letters) - 1)];
            }
            mDescriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (mDescriptor >= 0) {
                mTemporary = temporary;
                if (mExists && fchmod(mDescriptor, mMode) != 0) {
                    return FailWithErrno("write", mPath, error);
                }
                return true;
            }
            if (errno != EEXIST) {
                return FailWithErrno("write", mPath, error);
            }
        }
        return FailWithErrno("write", mPath, error);
    }

    std::string mPath;   // as given, for messages
    std::string mTarget; // the file replaced
    std::string mTemporary;
    int mDescriptor = -1;
    bool mExists = false;
    mode_t mMode = 0;
};

} // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error) {
    return WriteWholeFiles({{path, bytes}}, error);
}

bool WriteWholeFiles(const std::vector<FileToWrite>& files, std::string* error) {
    std::vector<std::unique_ptr<Replacement>> written;
    for (const FileToWrite& file : files) {
        written.push_back(std::make_unique<Replacement>(file.path));
        if (!written.back()->Write(file.bytes, error)) {
            return false;
        }
    }
    for (const std::unique_ptr<Replacement>& replacement : written) {
        if (!replacement->Commit(error)) {
            return false;
        }
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::size_t most, std::string* bytes,
                   std::string* error) {
    // Looked at before it is opened: opening a named pipe waits for a writer, and opening a
    // device may do something.
    struct stat before;
    if (stat(path.c_str(), &before) != 0) {
        return FailWithErrno("read", path, error);
    }
    if (!S_ISREG(before.st_mode)) {
        return Fail("read", path, NotRegular(before.st_mode), error);
    }
    // Without waiting, should it have become a pipe since.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return FailWithErrno("read", path, error);
    }
    struct stat opened;
    if (fstat(descriptor, &opened) != 0) {
        const int reason = errno;
        close(descriptor);
        errno = reason;
        return FailWithErrno("read", path, error);
    }
    if (!S_ISREG(opened.st_mode)) {
        close(descriptor);
        return Fail("read", path, NotRegular(opened.st_mode), error);
    }
    bytes->clear();
    bytes->reserve(std::min<std::size_t>(static_cast<std::size_t>(opened.st_size), most + 1));
    char buffer[1 << 16];
    while (bytes->size() <= most) {
        const ssize_t got = read(descriptor, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int reason = errno;
            close(descriptor);
            errno = reason;
            return FailWithErrno("read", path, error);
        }
        if (got == 0) {
            break;
        }
        bytes->append(buffer, static_cast<std::size_t>(got));
    }
    close(descriptor);
    if (bytes->size() > most + 1) {
        bytes->resize(most + 1);
    }
    return true;
}

} // namespace hostkit
