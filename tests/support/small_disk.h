#pragma once
// A file system of its own, small enough to fill (a tmpfs mounted on a temporary folder), for
// tests of what a save does when the disk is full. Mounting needs the right to mount (root on
// a machine that allows it): where it is refused, Mounted() is false and Why() says why, so that
// the test can skip with that line.

#include <string>

#include <QTemporaryDir>

namespace testing_support {

class SmallDisk {
public:
    explicit SmallDisk(int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mMounted; }
    const std::string& Why() const { return mWhy; }
    std::string Path(const std::string& name) const;

    // Takes up every byte left with a file of its own ("filler"), so that the next write of any
    // size finds no room. False when the disk did not report itself full.
    bool Fill();

private:
    QTemporaryDir mFolder;
    std::string mRoot;
    bool mMounted = false;
    std::string mWhy;
};

} // namespace testing_support
