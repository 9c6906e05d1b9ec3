/*
 * Supplies the text box tests with a conductor they can steer and with the layouts and settings a
 * box needs. SetUp puts the pictures, the button object and the two layouts into the resource
 * tree, finishes it, and then adds the settings entries that name those layouts. SetupBox then
 * ties a box to its entry and to a conductor. From there a test sets the fake's fields, drives the
 * box and reads back what the box stored in the same fake.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/objects/ITextBoxConductor.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "tests/objects/TextDisplayFixture.h"
#include "tests/support/ResourceDescriptions.h"

namespace ObjectsTest {

// The conductor as a text box sees it, with what the box told it.
class FakeConductor : public Scenario::ITextBoxConductor {
public:
    // AddHistoryRecord fills this by position, so the order of the members must stay that of its
    // arguments: swapped strings would still compile.
    struct Record {
        std::string text, voice, speaker, scriptFile;
        int speakerLine;
    };

    int GetDisplayMode() const override { return displayMode; }
    int GetStateId() const override { return stateId; }
    void SetAutoWaitStart(uint32_t now) override { autoWaitStart = now; }
    // The box gets a pointer to the fake's own string and writes its request there; null stands
    // for a scene that is not the current one.
    std::string* GetPendingButtonName() override { return sceneIsCurrent ? &pendingButton : nullptr; }
    void AddHistoryRecord(const std::string& text, const std::string& voice, const std::string& speaker,
                          const std::string& scriptFile, int speakerLine) override {
        records.push_back({text, voice, speaker, scriptFile, speakerLine});
    }
    int SaveHistorySnapshot() override {
        ++snapshots;
        return 1;
    }

    int displayMode = 0;
    int stateId = 1;
    uint32_t autoWaitStart = 0;
    bool sceneIsCurrent = true;
    std::string pendingButton;
    std::vector<Record> records;
    int snapshots = 0;
};

// The resources of a message window: the window layout "tb_main" (a window picture, nine buttons and
// the skip and auto marks), the page-end layout "tb_icon", and the `TextBox` entries "dialogue",
// "monologue" and "history".
class TextBoxFixture : public TextDisplayFixture {
protected:
    // Window and icon colours lie far apart, so a single pixel tells which of the two was drawn
    // there.
    static constexpr uint32_t kWindowColor = 0xFF203040u;
    static constexpr uint32_t kIconColor = 0xFFE0C020u;

    TextBoxFixture() : TextDisplayFixture(1024, 576) {}

    void SetUp() override {
        TextDisplayFixture::SetUp();
        PutImage("UI\\window.png", TestSupport::MakeImage(800, 160, [](int, int) { return kWindowColor; }));
        PutImage("UI\\icon.png", TestSupport::MakeImage(16, 16, [](int, int) { return kIconColor; }));
        PutImage("UI\\mark.png", TestSupport::MakeImage(8, 8, [](int, int) { return 0xFFFFFFFFu; }));
        // 40 by 80 pixels hold the four 40 by 20 cells that the button object below cuts out, one
        // under the other.
        PutImage("UI\\button.png", TestSupport::MakeImage(40, 80, [](int, int) { return 0xFF808080u; }));
        m_tree.Put("Object\\UI\\tb_button.qmobj", TestSupport::ObjectFileBytes(R"({
            "type": "button", "name": "tb", "image": "button.png",
            "cells": {"normal": [0, 0, 40, 20], "hover": [0, 20, 40, 20],
                      "decided": [0, 40, 40, 20], "disabled": [0, 60, 40, 20]}})"));
        // The layout is put together as text: the first record has no comma, and each later one
        // brings its own in front.
        std::string records =
            R"({"type": "board", "name": "window", "image": "window.png", "cell": [0, 0, 800, 160],
                                   "x": 100, "y": 400})";
        int x = 120;
        // The part after '#' becomes the button's name, so nine buttons share one object file.
        // They stand 50 pixels apart, from x = 120 to 120 + 8 * 50 = 520.
        for (const char* name : kButtons) {
            records += std::string(R"(, {"type": "button", "file": "tb_button.qmobj#)") + name +
                       R"(", "x": )" + std::to_string(x) + R"(, "y": 530})";
            x += 50;
        }
        records +=
            R"(, {"type": "board", "name": "mode_skip", "image": "mark.png", "cell": [0, 0, 8, 8], "x": 10, "y": 10})";
        records +=
            R"(, {"type": "board", "name": "mode_auto", "image": "mark.png", "cell": [0, 0, 8, 8], "x": 30, "y": 10})";
        records +=
            R"(, {"type": "board", "name": "monologue_base", "image": "mark.png", "cell": [0, 0, 8, 8], "x": 50, "y": 10})";
        m_tree.Put("Layout\\tb_main.qmlay",
                   TestSupport::LayoutFileBytes(R"({"records": [)" + records + "]}"));
        m_tree.Put("Layout\\tb_icon.qmlay", TestSupport::LayoutFileBytes(R"({"records": [
            {"type": "board", "name": "icon", "image": "icon.png", "cell": [0, 0, 16, 16], "x": 860, "y": 520}]})"));
        Finish();

        // "dialogue" has to stay first, because a test changes its entry as TextBox[0]. The struct
        // keyword picks the type, as the name TextBox also serves for the list.
        for (const char* type : {"dialogue", "monologue", "history"}) {
            struct Setting::TextBoxSetting::TextBox entry;
            entry.Type = type;
            entry.Font = Font(22, 0xFFFFFFFFu);
            // The blue shadow and red outline belong to Font only, so a test can see which of the
            // two fonts a colour was taken from.
            entry.Font.ShadowColor = 0xFF0000FFu;
            entry.Font.LineColor = 0xFFFF0000u;
            entry.TextPosition = {140, 430};
            entry.NameFont = Font(20, 0xFF00FF00u);
            entry.NamePosition = {140, 405};
            entry.Object = "tb_main";
            entry.IconFile = "tb_icon";
            entry.IsSlide = 1;
            m_settings.TextBox.TextBox.push_back(entry);
        }
    }

    // Names the box, gives it the conductor and sets it up from its entry.
    void SetupBox(Objects::TextBox& box, const std::string& name, Scenario::ITextBoxConductor* conductor) {
        // The name comes before Setup because it selects the entry: with a name that has no entry,
        // the same two layouts do not give a working box.
        box.m_name = name;
        box.SetConductor(conductor);
        box.Setup("tb_main", "tb_icon");
    }

    static constexpr const char* kButtons[] = {"tbU_QSAVE", "tbU_QLOAD", "tbU_SKIP",   "tbU_AUTO", "tbU_JUMP",
                                               "tbD_SAVE",  "tbD_LOAD",  "tbD_CONFIG", "tbU_x"};
    FakeConductor m_conductor;
};

}  // namespace ObjectsTest
