/*
 * Installs a message box handler that stores title and text, so a test can check what would have
 * been shown; the icon is dropped.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/MessageBox.h"

namespace TestSupport {

// Records the message boxes shown while it lives instead of showing them.
class MessageBoxCapture {
public:
    MessageBoxCapture() {
        Platform::SetMessageBoxHandler(
            [this](Platform::MessageBoxIcon, const std::string& title, const std::string& text) {
                m_boxes.push_back({title, text});
            });
    }
    // The handler captures `this`, so it must be taken out before the object and its list go.
    ~MessageBoxCapture() { Platform::SetMessageBoxHandler({}); }
    MessageBoxCapture(const MessageBoxCapture&) = delete;
    MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

    struct Box {
        std::string title;
        std::string text;
    };
    const std::vector<Box>& Boxes() const { return m_boxes; }

private:
    std::vector<Box> m_boxes;
};

}  // namespace TestSupport
