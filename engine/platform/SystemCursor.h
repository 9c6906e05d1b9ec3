#pragma once

#include <memory>

namespace Platform {

// The window system's own mouse cursor: which of the arrow (0), hand (1) and I-beam (2) it shows, and
// whether it is shown at all.
class SystemCursor {
public:
    virtual ~SystemCursor() = default;
    // A kind outside 0-2 is ignored.
    virtual void SetKind(int kind) = 0;
    virtual void Show(bool shown) = 0;
};

// The cursors of SDL (each made once, when first set).
std::unique_ptr<SystemCursor> CreateSdlSystemCursor();

}  // namespace Platform
