#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/times/FPSManager.h"

class CMainFrame;

namespace Scenes {
class SceneManager;
}

// Owns the engine: its creation starts every service in a fixed order, its destruction stops them in
// the reverse order, and its tick, run whenever the program has no event to handle, is the game loop.
class CChildView {
public:
    CChildView();
    ~CChildView();
    CChildView(const CChildView&) = delete;
    CChildView& operator=(const CChildView&) = delete;

    // The view's creation runs the start-up; the view's destruction the shut-down.
    void OnCreate(CMainFrame* frame);
    void OnDestroy();

    void StartEngine();
    void StopEngine();
    // One pass of the frame loop: nothing unless a frame is due.
    void Tick();
    // The window must be painted again: the last frame is presented again, so that no covering
    // window's pixels stay in it until the next frame is drawn (which may be long on a still screen).
    void OnPaint();
    // How long the program may sleep before the next frame is due.
    uint32_t MillisecondsUntilNextFrame() const;
    bool IsStarted() const { return m_started; }

    Scenes::SceneManager* m_pSceneManager = nullptr;
    Times::FPSManager m_fpsManager;

    // The program's own path (UTF-8) when empty; tests start the engine for a game tree of their own.
    std::string m_executablePath;
    // Makes the scene manager (tests give one that records what happens to it).
    std::function<Scenes::SceneManager*()> m_createSceneManager;

    // Why the engine cannot go on after its start, for the player; empty when it can.
    std::string m_startFailure;

    // The caption of the message boxes of start-up.
    static const char* const kMessageBoxTitle;

private:
    void LoadSettings();

    // Updates in one frame at most while the story skips.
    static constexpr int kMostUpdatesPerFrame = 16;

    CMainFrame* m_pFrame = nullptr;
    bool m_started = false;
    uint64_t m_lastDrawMicroseconds = 0;
};
