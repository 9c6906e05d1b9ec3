#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/utility/Singleton.h"
#include "engine/media/audio/Sound.h"

namespace SQLite {
class Connection;
}
namespace Variable {
class Preference;
}

namespace Audio {

// The kind of a sound chooses its folder, its category volume and its looping rule.
enum SoundKind : int {
    SoundKindBgm = 0,  // always looping, one loaded at a time
    SoundKindSe = 1,
    SoundKindVoice = 2,
};

// The single owner of every sound of the running game: BGM, sound effects and voices, named by their
// file name without folder or extension. It keeps the category volumes, mutes the voices of characters
// the player switched off, lowers the BGM while a voice is heard, tells followers the level and position
// of their sounds, releases finished sounds and writes and restores the sounds of a save slot.
// Housekeeping runs every 50 ms on a timer thread of its own. Lock order: the manager's lock, then a
// sound's lock.
class SoundManager : public Utility::Singleton<SoundManager> {
public:
    class IGainListener {
    public:
        virtual ~IGainListener() = default;
        // level 0-32768 at the play cursor; positionMs -1 once the sound has ended and been released.
        virtual int OnGain(uint16_t level, int32_t positionMs) = 0;
    };

    struct FadeEntry {
        Sound* sound;
        int32_t step;  // hundredths of a decibel per tick; negative falls
        int32_t target;
    };

    // The target reserved for fade-outs, whose end stops the sound.
    static constexpr int32_t kFadeOutTarget = -5000;
    // The level of a voice whose character the player switched off: silent, but still "heard".
    static constexpr int kMutedVoiceLevel = -9900;

    SoundManager();
    ~SoundManager() override;

    // Opens the default playback device and starts the 50 ms timer. Without a device the manager stays
    // silent (one log line) and every Load fails.
    void Initialize();
    // The same with a mixer of the caller's (an offline one in tests and tools); without the timer the
    // caller runs TimerProc itself.
    void Initialize(std::unique_ptr<Platform::AudioMixer> mixer, bool startTimer);

    bool Load(const std::string& name, int kind, bool ignoreLoopPoints, bool releaseWhenStopped);
    void Unload(const std::string& name);
    void UnloadCategory(int kind);
    void ReleaseAll();
    bool IsLoaded(const std::string& name) const;

    void Play(const std::string& name, int loop);
    void ResumeCategory(int kind, int playOnce);
    void ResumePausedSoundEffects();
    void Stop(const std::string& name);
    void StopCategory(int kind);
    void PauseCategory(int kind);
    void StopSoundEffectsExcept(const std::vector<std::string>& names);
    void PauseSoundEffectsExcept(const std::vector<std::string>& names);

    // Sets the player's volume of a category; any fade of that category but a fade-out ends at once at
    // the new level, so that nothing drifts back to the old one.
    void SetCategoryVolume(int kind, double volume);
    double GetCategoryVolume(int kind) const;
    // Sets the sound's own share (0.0 to 1.0) of its category volume: its level follows the product.
    bool SetVolume(const std::string& name, double volume);
    void FadeOut(const std::string& name, int milliseconds);
    void FadeIn(int milliseconds, const std::string& name);
    // kind -1 fades every sound.
    void FadeOutCategory(int kind, int milliseconds);

    void AddGainListener(const std::string& name, IGainListener* listener);
    // Also drops end notices still queued for the listener.
    void RemoveGainListener(IGainListener* listener);
    // Main thread: delivers the queued end notices (position -1), then every follower's level and
    // position. A listener may add or remove followers, itself included, while being told.
    void NotifyGainListeners();

    float GetLength(const std::string& name) const;
    float GetPosition(const std::string& name) const;

    void SaveSoundData(SQLite::Connection& connection, int playdataId);
    void LoadSoundData(int playdataId, SQLite::Connection& connection);

    // Main thread: copies the preferences' character voice switches and outside-story flag, which the
    // timer thread must not read from the preferences themselves. Load and NotifyGainListeners do it.
    void UpdateVoiceSwitches();
    bool IsVoiceEnabled(const std::string& voiceName) const;

    // The BgmFadeWhenPlayVoice setting; Initialize copies it from the System record.
    void SetBgmFadeWhenPlayVoice(int value);

    // One tick of housekeeping: release finished sounds, step the fades, apply the voice switches and,
    // when the setting asks for it, lower or raise the BGM under voices.
    void TimerProc();

    // -10000 below 0.1, else trunc(3000 v - 3000).
    static int VolumeToLevel(double volume);
    // The engine path of a sound: Sound/BGM/ or Sound/SE/, or Voice01-Voice26 by the first letter of
    // the upper-cased name (VoiceEx for any other first byte) below the resource folder.
    static std::string BuildPath(const std::string& name, int kind);
    // The voice folder for a voice name: "Voice01" ... "Voice26" or "VoiceEx".
    static std::string VoiceFolder(const std::string& name);

    Platform::AudioMixer* Mixer() const { return m_mixer.get(); }
    // The loaded sound of that name, or null (for inspection; the manager owns it).
    Sound* FindSound(const std::string& name) const;
    bool IsBgmLowered() const;
    size_t FadeCount() const;

private:
    using SoundMap = std::map<std::string, std::unique_ptr<Sound>>;

    Sound* Find(const std::string& name) const;
    // The level of `share` of the sound's volume: its category volume times its own.
    int LevelOf(const Sound& sound, double share = 1.0) const;
    // Where the sound rests when no fade runs: its volume, halved for a BGM under a voice, and the
    // muted level for a voice switched off. The manager's lock is held.
    int RestingLevelLocked(const std::string& name, const Sound& sound) const;
    void PlayWithRule(Sound& sound, bool loopWhole);
    void ForEachOfKind(int kind, void (Sound::*operation)());
    void RemoveFades(Sound* sound);
    void RemoveListeners(Sound* sound);
    void ReleaseFinishedSounds();
    void StepFades();
    void ApplyVoiceSwitches();
    static size_t CountVoiceSwitches(const Variable::Preference& preference);
    // Whether m_voiceSwitches and m_outsideStory still hold what the preferences say.
    bool VoiceSwitchesCurrentLocked(const Variable::Preference* preference) const;
    void LowerBgmUnderVoice();
    void TimerThread();
    void StopTimer();

    mutable std::recursive_mutex m_lock;
    int m_bgmLowered = 0;
    std::unique_ptr<Platform::AudioMixer> m_mixer;
    double m_categoryVolume[3] = {1.0, 1.0, 1.0};
    SoundMap m_sounds;
    std::multimap<Sound*, IGainListener*> m_gainListeners;
    std::list<FadeEntry> m_fades;
    std::deque<IGainListener*> m_endNotices;
    // NotifyGainListeners' copy of m_gainListeners, kept so that a frame allocates nothing.
    std::vector<std::pair<Sound*, IGainListener*>> m_notifiedPairs;

    struct VoiceSwitch {
        std::string name;
        int play;
        std::vector<std::string> parts;  // the voice names it covers
    };
    std::vector<VoiceSwitch> m_voiceSwitches;
    int m_outsideStory = 1;
    int m_bgmFadeWhenPlayVoice = 0;

    std::thread m_timer;
    std::mutex m_timerLock;
    std::condition_variable m_timerWake;
    bool m_timerStop = false;
};

}  // namespace Audio
