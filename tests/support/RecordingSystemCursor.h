#pragma once

#include "engine/platform/SystemCursor.h"

namespace TestSupport {

// The system cursor as a test sees it: the last kind set and whether it is shown.
class RecordingSystemCursor final : public Platform::SystemCursor {
public:
    struct State {
        int kind = -1;
        int shown = -1;  // -1 before the first call
        int sets = 0;
    };
    explicit RecordingSystemCursor(State* state) : m_state(state) {}
    void SetKind(int kind) override {
        m_state->kind = kind;
        ++m_state->sets;
    }
    void Show(bool shown) override { m_state->shown = shown ? 1 : 0; }

private:
    State* m_state;
};

}  // namespace TestSupport
