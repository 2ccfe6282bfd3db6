#pragma once
// Collects what the plug-in writes to Qt's message stream while it is alive.

#include <string>
#include <vector>

#include <QtGlobal>

namespace testing_support {

// Kept in a fixed buffer, so that capturing allocates nothing while a test counts allocations.
struct CapturedMessage {
    QtMsgType type;
    char text[256];
};

class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    std::vector<CapturedMessage> Messages() const;
    std::vector<std::string> Texts() const;
    void Clear();
};

} // namespace testing_support
