/*
 * Installs Collect as Qt's message handler for the life of a MessageCapture and stores messages in
 * one file-wide array. Captures share that array and the saved handler, so only one may live at a
 * time.
 */
#include "message_capture.h"

#include <cstdio>

#include <QString>

namespace testing_support {

namespace {

const int kMaxMessages = 64;
CapturedMessage gCaptured[kMaxMessages];
int gCount = 0;
QtMessageHandler gPrevious = nullptr;

void Collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Messages after the 64th are dropped, and a longer text is cut to 255 bytes and its
    // terminator.
    if (gCount < kMaxMessages) {
        CapturedMessage& slot = gCaptured[gCount++];
        slot.type = type;
        std::snprintf(slot.text, sizeof(slot.text), "%s", qPrintable(message));
    }
}

} // namespace

MessageCapture::MessageCapture() {
    gCount = 0;
    gPrevious = qInstallMessageHandler(Collect);
}

MessageCapture::~MessageCapture() {
    qInstallMessageHandler(gPrevious);
    gCount = 0;
}

std::vector<CapturedMessage> MessageCapture::Messages() const {
    return std::vector<CapturedMessage>(gCaptured, gCaptured + gCount);
}

std::vector<std::string> MessageCapture::Texts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < gCount; ++i) {
        texts.push_back(gCaptured[i].text);
    }
    return texts;
}

void MessageCapture::Clear() {
    gCount = 0;
}

} // namespace testing_support
