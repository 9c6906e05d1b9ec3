#pragma once

#include <string>

#include "engine/media/input/IMouseListener.h"
#include "engine/objects/Object.h"

namespace Objects {

// The modal yes/no question. Only what the scene manager calls is here so far: the question's name and
// the result the manager polls (0 open, 1 no, 2 yes). Its layout, text, buttons and veil come with the
// dialog itself.
class Dialog : public Object, public Input::IMouseListener {
public:
    void Open(const std::string& dialogName, const std::string& message) {
        m_dialogName = dialogName;
        (void)message;
    }
    void Finalize() override { m_result = 0; }

    int m_result = 0;
    std::string m_dialogName;
};

}  // namespace Objects
