/*
 * Keeps the loaded sounds in a map by name and plays, pauses, fades, mutes, saves and restores
 * them by name or by category. Callers change the map and the volumes directly, while a timer
 * thread runs TimerProc every 50 ms to free finished sounds, step the fades, apply the voice
 * switches and lower the BGM under a voice. Both sides meet in m_lock, which is taken before a
 * sound's own lock and which nested calls take again, so it has to be recursive. Fades and gain
 * listeners refer to sounds by raw pointer, so their entries must go before a sound is freed. Gain
 * listeners are called from NotifyGainListeners with no lock taken there, and the timer only
 * queues end notices for it.
 */
#include "engine/media/audio/SoundManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/debug/Log.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/Preference.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/core/variable/VolumeScale.h"
#include "engine/platform/Cp932.h"

namespace Audio {
namespace {

// Fade lengths in milliseconds are divided by this and the remainder is dropped, so 120 ms makes
// two ticks.
constexpr int kTickMs = 50;
// Also a marker: LowerBgmUnderVoice takes a voice at exactly this level as not heard.
constexpr int kSilentLevel = -10000;
// Fade-outs run linearly to this level, then fall kSlowFallStep per tick to their target.
constexpr int kFadeKnee = -3000;
// From the knee at -3000 down to kSilentLevel this would take 140 ticks, or 7 seconds.
constexpr int kSlowFallStep = 50;
// Ducking under a voice takes this many ticks each way.
constexpr int kDuckTicks = 10;

// The kinds from SoundKindBgm to SoundKindVoice index m_categoryVolume, so this check stands in
// front of an index that comes from a caller.
bool IsCategory(int kind) {
    return kind >= SoundKindBgm && kind <= SoundKindVoice;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

SoundManager::SoundManager() {
    // The preferences' volumes reach whichever sound manager is current.
    Variable::Preference::applyCategoryVolumes = [](const Variable::Preference& preference) {
        // The callback captures nothing and looks the manager up on each call, so it does nothing
        // while there is no current manager.
        if (SoundManager* sound = SoundManager::instance)
            for (int kind : {SoundKindBgm, SoundKindSe, SoundKindVoice})
                sound->SetCategoryVolume(kind, preference.GetCategoryFraction(kind));
    };
}

SoundManager::~SoundManager() {
    // The timer thread works on the sounds, so it has to end first. The sounds then go before the
    // mixer, because their buffers were created by it and leave it as they are freed.
    StopTimer();
    ReleaseAll();
    m_mixer.reset();
}

void SoundManager::Initialize() {
    auto mixer = std::make_unique<Platform::AudioMixer>();
    std::string error;
    if (!mixer->OpenDevice(&error)) {
        Debug::Log("no audio device, running silent (%s)", error.c_str());
        // m_mixer stays null and no timer starts. Load then refuses every name, and the other
        // calls find no sound to act on.
        return;
    }
    Initialize(std::move(mixer), true);
}

void SoundManager::Initialize(std::unique_ptr<Platform::AudioMixer> mixer, bool startTimer) {
    {
        std::lock_guard guard(m_lock);
        m_mixer = std::move(mixer);
    }
    // Full volume holds until the preferences or a caller set another value.
    for (int kind = SoundKindBgm; kind <= SoundKindVoice; ++kind) SetCategoryVolume(kind, 1.0);
    // The records are never written after start-up; the timer thread reads this copy.
    if (Setting::SettingManager::instance != nullptr)
        SetBgmFadeWhenPlayVoice(Setting::SettingManager::instance->System.BgmFadeWhenPlayVoice);
    // Done before the timer starts, so that the first tick already has a copy of the switches to
    // read.
    UpdateVoiceSwitches();
    // The joinable check keeps a second call from assigning over a running thread, which would end
    // the program.
    if (startTimer && !m_timer.joinable()) {
        m_timerStop = false;
        m_timer = std::thread(&SoundManager::TimerThread, this);
    }
}

void SoundManager::TimerThread() {
    // This lock guards only m_timerStop and the wait. It is not the lock of the sounds.
    std::unique_lock guard(m_timerLock);
    auto next = std::chrono::steady_clock::now();
    while (!m_timerStop) {
        next += std::chrono::milliseconds(kTickMs);
        // A tick that ran long (a sound being closed) is not made up for with a burst of ticks.
        const auto now = std::chrono::steady_clock::now();
        // With next due at 1050 and the clock at 1120, 1050 is below 1070, so next becomes 1120
        // and the missed tick is dropped. At 1080 next stays 1050: that tick runs at once and the
        // one after it is still due at 1100.
        if (next < now - std::chrono::milliseconds(kTickMs)) next = now;
        // The predicate is checked before waiting too, so a stop set while TimerProc ran is seen
        // here even though its wake-up found nobody waiting.
        if (m_timerWake.wait_until(guard, next, [this] { return m_timerStop; })) break;
        // Released during the tick, so StopTimer can set its flag without waiting for the tick to
        // finish.
        guard.unlock();
        TimerProc();
        guard.lock();
    }
}

void SoundManager::StopTimer() {
    if (!m_timer.joinable()) return;
    {
        std::lock_guard guard(m_timerLock);
        m_timerStop = true;
    }
    m_timerWake.notify_all();
    // Waits for a tick in progress, and that tick needs m_lock. The caller must therefore not hold
    // m_lock here.
    m_timer.join();
}

void SoundManager::SetBgmFadeWhenPlayVoice(int value) {
    std::lock_guard guard(m_lock);
    m_bgmFadeWhenPlayVoice = value;
}

int SoundManager::VolumeToLevel(double volume) {
    return Variable::VolumeScale::FractionToLevel(volume);
}

// The first letter picks the folder, whatever its case: a name starting with "m" or "M" gives
// number 13. An empty name or any other first character, such as a digit, goes to VoiceEx.
std::string SoundManager::VoiceFolder(const std::string& name) {
    const std::string upper = Platform::Cp932::ToUpperAscii(name);
    if (!upper.empty() && upper[0] >= 'A' && upper[0] <= 'Z')
        return Utility::AppendTwoDigits("Voice", upper[0] - 'A' + 1);
    return "VoiceEx";
}

std::string SoundManager::BuildPath(const std::string& name, int kind) {
    const IO::FileManager* files = IO::FileManager::instance;
    if (files == nullptr) return {};
    if (kind == SoundKindVoice)
        return files->GetPath(IO::FileManager::Resource) + VoiceFolder(name) + "\\" + name + ".ogg";
    // Any kind other than voice and BGM is looked up in the SE folder.
    return files->GetPath(IO::FileManager::Sound) + (kind == SoundKindBgm ? "BGM\\" : "SE\\") + name + ".ogg";
}

// Takes no lock itself. The caller holds m_lock, and the pointer is good only until the sound is
// unloaded or the timer releases it, so it should not be kept past the lock.
Sound* SoundManager::Find(const std::string& name) const {
    const auto found = m_sounds.find(name);
    return found == m_sounds.end() ? nullptr : found->second.get();
}

Sound* SoundManager::FindSound(const std::string& name) const {
    std::lock_guard guard(m_lock);
    return Find(name);
}

// The new sound is stored but not started. It stays in the Loaded state, which
// ReleaseFinishedSounds spares, until it is played or paused.
bool SoundManager::Load(const std::string& name, int kind, bool ignoreLoopPoints, bool releaseWhenStopped) {
    Platform::AudioMixer* mixer;
    {
        std::lock_guard guard(m_lock);
        mixer = m_mixer.get();
    }
    if (name.empty() || mixer == nullptr) return false;
    // The old sound of this name goes before the new one is opened, so after a failed load the
    // name is not loaded at all. For BGM the previous music is gone as well.
    Unload(name);
    if (kind == SoundKindBgm) {
        UnloadCategory(SoundKindBgm);
        // The system variable of the upper-cased name, when the game declares one, records that the
        // music has been heard.
        Variable::SystemVariableManager* variables = Variable::SystemVariableManager::instance;
        const std::string flag = Platform::Cp932::ToUpperAscii(name);
        if (variables != nullptr && variables->Exists(flag)) variables->SetValue(flag, 1);
    }

    // Decoding runs outside the manager's lock, so the timer goes on meanwhile.
    auto sound = std::make_unique<Sound>(kind);
    if (!sound->Open(mixer, BuildPath(name, kind), ignoreLoopPoints)) {
        Debug::Log("サウンドファイルの読み込みに失敗しました。(%s)", name.c_str());
        return false;
    }
    sound->SetReleaseWhenStopped(releaseWhenStopped);
    // Brings the copied switches up to date before IsVoiceEnabled reads them below, so a voice
    // does not start by an outdated switch.
    UpdateVoiceSwitches();

    std::lock_guard guard(m_lock);
    // The level is set before the sound enters the map, so nobody can play it at the buffer's
    // initial volume.
    if (kind == SoundKindVoice)
        sound->SetVolume(IsVoiceEnabled(name) ? LevelOf(*sound) : kSilentLevel);
    else
        sound->SetVolume(LevelOf(*sound));
    // The lock was free while decoding, so another load may have stored the same name meanwhile.
    // Unload takes that sound's fades and listeners out with it, which a plain assignment to the
    // map entry would leave pointing at a freed sound.
    Unload(name);
    m_sounds[name] = std::move(sound);
    return true;
}

void SoundManager::RemoveFades(Sound* sound) {
    m_fades.remove_if([sound](const FadeEntry& entry) { return entry.sound == sound; });
}

void SoundManager::RemoveListeners(Sound* sound) {
    m_gainListeners.erase(sound);
}

// An unload by request drops the listeners without an end notice; only a sound that
// ReleaseFinishedSounds frees sends one. An unknown name is ignored.
void SoundManager::Unload(const std::string& name) {
    std::lock_guard guard(m_lock);
    const auto found = m_sounds.find(name);
    if (found == m_sounds.end()) return;
    std::unique_ptr<Sound> sound = std::move(found->second);
    RemoveListeners(sound.get());
    RemoveFades(sound.get());
    m_sounds.erase(found);
    // Joins the sound's workers while m_lock is held. That cannot deadlock, because the workers
    // take only the sound's own lock, which is not held here.
    sound->Close();
}

void SoundManager::UnloadCategory(int kind) {
    std::lock_guard guard(m_lock);
    // The names are copied first, since Unload erases from the map this loop walks and uses its
    // argument after other entries are gone.
    std::vector<std::string> names;
    for (const auto& [name, sound] : m_sounds)
        if (sound->Kind() == kind) names.push_back(name);
    for (const std::string& name : names) Unload(name);
}

void SoundManager::ReleaseAll() {
    std::lock_guard guard(m_lock);
    // Fades, listeners and queued notices are emptied before the sounds, since the first two hold
    // pointers to them. No listener is told of an end here.
    m_fades.clear();
    m_gainListeners.clear();
    m_endNotices.clear();
    for (auto& [name, sound] : m_sounds) {
        sound->Stop();
        sound->Close();
    }
    m_sounds.clear();
}

bool SoundManager::IsLoaded(const std::string& name) const {
    std::lock_guard guard(m_lock);
    return Find(name) != nullptr;
}

// loopWhole: the BGM rule (loop unless the intro is still to play); otherwise only a loop part that is
// already switched in loops.
void SoundManager::PlayWithRule(Sound& sound, bool loopWhole) {
    // Held across the question and the play, so the loop worker cannot switch buffers in between.
    // Otherwise a sound found waiting could have its loop part started with looping off and fall
    // silent after one pass.
    std::lock_guard soundGuard(sound.Lock());
    const bool waiting = sound.IsWaitingForLoop();
    // With loopWhole, a sound without loop points loops whole, and one still in its intro plays
    // that once and lets the mixer go on to the loop part. Without it, a sound without loop points
    // plays once.
    sound.Play(loopWhole ? !waiting : sound.HasLoopPoints() && !waiting);
}

void SoundManager::Play(const std::string& name, int loop) {
    std::lock_guard guard(m_lock);
    Sound* sound = Find(name);
    if (sound == nullptr) return;
    std::lock_guard soundGuard(sound->Lock());
    // A paused sound goes on from where it was paused, any other starts from the beginning. This
    // has to be asked before playing, because playing clears the pause mark.
    if (!sound->IsPaused()) sound->Rewind();
    // BGM loops whatever the caller passed, and the request is recorded as 1 to match.
    if (sound->Kind() == SoundKindBgm) {
        PlayWithRule(*sound, true);
        sound->SetLoopRequested(1);
    } else {
        PlayWithRule(*sound, loop == 1);
        sound->SetLoopRequested(loop);
    }
}

// Starts every sound of the category, not only the paused ones; LoadSoundData relies on this to
// start what it has just loaded.
void SoundManager::ResumeCategory(int kind, int playOnce) {
    std::lock_guard guard(m_lock);
    for (auto& [name, sound] : m_sounds) {
        if (sound->Kind() != kind) continue;
        std::lock_guard soundGuard(sound->Lock());
        // A playOnce of 1 also clears the loop request, so a sound effect resumed that way is no
        // longer written by SaveSoundData. Without it BGM loops, and other kinds loop only if they
        // were asked to before.
        if (playOnce == 1 || (kind != SoundKindBgm && sound->GetLoopRequested() != 1)) {
            PlayWithRule(*sound, false);
            sound->SetLoopRequested(0);
        } else {
            PlayWithRule(*sound, true);
            sound->SetLoopRequested(1);
        }
    }
}

void SoundManager::ResumePausedSoundEffects() {
    std::lock_guard guard(m_lock);
    for (auto& [name, sound] : m_sounds) {
        // Unlike ResumeCategory, this leaves sound effects alone that are not paused, so stopped
        // ones do not start again.
        if (sound->Kind() != SoundKindSe || !sound->IsPaused()) continue;
        std::lock_guard soundGuard(sound->Lock());
        const bool looping = sound->GetLoopRequested() == 1;
        PlayWithRule(*sound, looping);
        sound->SetLoopRequested(looping ? 1 : 0);
    }
}

void SoundManager::ForEachOfKind(int kind, void (Sound::*operation)()) {
    std::lock_guard guard(m_lock);
    for (auto& [name, sound] : m_sounds)
        if (sound->Kind() == kind) (sound.get()->*operation)();
}

void SoundManager::Stop(const std::string& name) {
    std::lock_guard guard(m_lock);
    if (Sound* sound = Find(name)) sound->Stop();
}

void SoundManager::StopCategory(int kind) {
    ForEachOfKind(kind, &Sound::Stop);
}

void SoundManager::PauseCategory(int kind) {
    ForEachOfKind(kind, &Sound::Pause);
}

void SoundManager::StopSoundEffectsExcept(const std::vector<std::string>& names) {
    std::lock_guard guard(m_lock);
    for (auto& [name, sound] : m_sounds)
        if (sound->Kind() == SoundKindSe && !Contains(names, name)) sound->Stop();
}

void SoundManager::PauseSoundEffectsExcept(const std::vector<std::string>& names) {
    std::lock_guard guard(m_lock);
    for (auto& [name, sound] : m_sounds)
        if (sound->Kind() == SoundKindSe && !Contains(names, name)) sound->Pause();
}

// The three factors multiply before the conversion to a level: a category at 0.8, an own volume of
// 0.5 and a share of 0.5 give the level of 0.2. The kind indexes the volume table, so it has to be
// one of the categories.
int SoundManager::LevelOf(const Sound& sound, double share) const {
    return VolumeToLevel(m_categoryVolume[sound.Kind()] * sound.GetOwnVolume() * share);
}

// The level a sound has when no fade is moving it. Volume changes go through here so that they
// keep the halved BGM under a voice and the muting of a switched-off voice.
int SoundManager::RestingLevelLocked(const std::string& name, const Sound& sound) const {
    switch (sound.Kind()) {
        case SoundKindBgm:
            return LevelOf(sound, m_bgmLowered != 0 ? 0.5 : 1.0);
        case SoundKindVoice:
            return IsVoiceEnabled(name) ? LevelOf(sound) : kMutedVoiceLevel;
        default:
            return LevelOf(sound);
    }
}

void SoundManager::SetCategoryVolume(int kind, double volume) {
    // Values out of range are ignored, not clamped, and the old volume stays.
    if (!IsCategory(kind) || volume < 0.0 || volume > 1.0) return;
    std::lock_guard guard(m_lock);
    m_categoryVolume[kind] = volume;
    for (auto& [name, sound] : m_sounds) {
        if (sound->Kind() != kind) continue;
        std::lock_guard soundGuard(sound->Lock());
        const int level = RestingLevelLocked(name, *sound);
        const int state = sound->GetState();
        // A fade-out goes on to its stop, never louder than the new volume allows.
        if (state == Sound::FadingOut) {
            // At -800 with a new level of -500 the sound stays at -800; with a new level of -2000
            // it drops there at once and fades on.
            sound->SetVolume(std::min(sound->GetVolume(), level));
            continue;
        }
        // Any other fade aimed at the old volume would carry the sound back to it: it ends here, at
        // the level of the new one.
        RemoveFades(sound.get());
        // The fade that would have put the state back to Playing was just removed, so it is done
        // here. Otherwise the state would name a fade that no longer exists.
        if (state == Sound::FadingIn || state == Sound::Lowering || state == Sound::Raising)
            sound->SetState(Sound::Playing);
        sound->SetVolume(level);
    }
}

double SoundManager::GetCategoryVolume(int kind) const {
    if (!IsCategory(kind)) return 0.0;
    std::lock_guard guard(m_lock);
    return m_categoryVolume[kind];
}

bool SoundManager::SetVolume(const std::string& name, double volume) {
    std::lock_guard guard(m_lock);
    Sound* sound = Find(name);
    if (sound == nullptr) return false;
    // A script's volume is a share of the player's volume for the category, so that the player's
    // setting holds (step 0 stays silent); never louder than the recording.
    std::lock_guard soundGuard(sound->Lock());
    sound->SetOwnVolume(std::clamp(volume, 0.0, 1.0));
    sound->SetVolume(RestingLevelLocked(name, *sound));
    return true;
}

// The given time covers only the way down to kFadeKnee. From level 0 over 1000 ms there are 20
// ticks of -150, which end at -3000; after that StepFades goes on by kSlowFallStep until the
// target.
void SoundManager::FadeOut(const std::string& name, int milliseconds) {
    std::lock_guard guard(m_lock);
    Sound* sound = Find(name);
    if (sound == nullptr) return;
    std::lock_guard soundGuard(sound->Lock());
    const int ticks = milliseconds / kTickMs;
    if (ticks <= 0) {
        sound->Stop();
        // Makes IsStopped answer true from now on, so the next tick frees the sound if it is to be
        // released when stopped.
        sound->SetFinished();
        return;
    }
    // Every fade-out falls, by at least one unit per tick, so that it always reaches its end.
    const int current = sound->GetVolume();
    const int32_t step = -std::max(1, (current - kFadeKnee) / ticks);
    sound->SetState(Sound::FadingOut);
    // An earlier fade of this sound would otherwise keep pulling its volume on every tick beside
    // the new one.
    RemoveFades(sound);
    m_fades.push_back({sound, step, kFadeOutTarget});
}

// Sets the starting level and queues the rise, but does not start the sound; playing it is a
// separate call. Toward a level of -1000 over 500 ms there are 10 ticks of 200 each.
void SoundManager::FadeIn(int milliseconds, const std::string& name) {
    std::lock_guard guard(m_lock);
    Sound* sound = Find(name);
    if (sound == nullptr) return;
    std::lock_guard soundGuard(sound->Lock());
    sound->SetVolume(kFadeKnee);
    const int target = LevelOf(*sound);
    // At least one tick, so a time below 50 ms reaches the target on the next tick instead of
    // dividing by zero.
    const int ticks = std::max(1, milliseconds / kTickMs);
    // Rises by at least one unit per tick; a silent category's target lies below the start and is
    // reached at the first tick.
    const int32_t step = std::max(1, (target - kFadeKnee) / ticks);
    sound->SetState(Sound::FadingIn);
    m_fades.push_back({sound, step, target});
}

// A kind of -1 fades out every loaded sound.
void SoundManager::FadeOutCategory(int kind, int milliseconds) {
    std::lock_guard guard(m_lock);
    std::vector<std::string> names;
    for (const auto& [name, sound] : m_sounds)
        if (kind == -1 || sound->Kind() == kind) names.push_back(name);
    for (const std::string& name : names) FadeOut(name, milliseconds);
}

void SoundManager::AddGainListener(const std::string& name, IGainListener* listener) {
    std::lock_guard guard(m_lock);
    Sound* sound = Find(name);
    if (sound == nullptr || listener == nullptr) return;
    const auto range = m_gainListeners.equal_range(sound);
    // One listener may follow several sounds and one sound may have several listeners, but the
    // same pair is kept once, so a listener is not told twice per round.
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == listener) return;
    m_gainListeners.emplace(sound, listener);
}

// Takes the listener off every sound and out of the queued end notices. The manager keeps plain
// pointers, so a listener has to be removed before it is destroyed.
void SoundManager::RemoveGainListener(IGainListener* listener) {
    std::lock_guard guard(m_lock);
    for (auto it = m_gainListeners.begin(); it != m_gainListeners.end();)
        it = it->second == listener ? m_gainListeners.erase(it) : std::next(it);
    m_endNotices.erase(std::remove(m_endNotices.begin(), m_endNotices.end(), listener), m_endNotices.end());
}

void SoundManager::NotifyGainListeners() {
    UpdateVoiceSwitches();
    // End notices queued by the timer, one at a time, so that a listener removed by an earlier one is
    // no longer told.
    for (;;) {
        IGainListener* listener;
        {
            std::lock_guard guard(m_lock);
            if (m_endNotices.empty()) break;
            listener = m_endNotices.front();
            m_endNotices.pop_front();
        }
        // A position of -1 marks the end of the sound. The lock is released before the call, so
        // the listener may call back into the manager.
        listener->OnGain(0, -1);
    }

    // The pairs are copied, since a listener may change them, into a vector kept between frames. It
    // is taken out while in use, so that a listener that asks for another round cannot disturb it.
    std::vector<std::pair<Sound*, IGainListener*>> pairs;
    {
        std::lock_guard guard(m_lock);
        // Swapping hands over the storage of the last round, so a frame normally needs no new
        // allocation.
        pairs.swap(m_notifiedPairs);
        pairs.assign(m_gainListeners.begin(), m_gainListeners.end());
    }
    for (const auto& [sound, listener] : pairs) {
        uint16_t level;
        int32_t position;
        {
            // A pair that an earlier listener removed (or whose sound it unloaded) is skipped.
            std::lock_guard guard(m_lock);
            // The copied pointer serves only as a key until the pair is found again. A freed sound
            // has no pairs left, so it is not touched.
            const auto range = m_gainListeners.equal_range(sound);
            if (std::none_of(range.first, range.second,
                             [wanted = listener](const auto& pair) { return pair.second == wanted; }))
                continue;
            level = sound->GetLevel();
            position = static_cast<int32_t>(sound->GetPositionMs());
        }
        listener->OnGain(level, position);
    }
    std::lock_guard guard(m_lock);
    m_notifiedPairs.swap(pairs);
}

float SoundManager::GetLength(const std::string& name) const {
    std::lock_guard guard(m_lock);
    const Sound* sound = Find(name);
    return sound ? sound->GetLengthMs() : 0.0f;
}

float SoundManager::GetPosition(const std::string& name) const {
    std::lock_guard guard(m_lock);
    const Sound* sound = Find(name);
    return sound ? static_cast<float>(sound->GetPositionMs()) : 0.0f;
}

size_t SoundManager::CountVoiceSwitches(const Variable::Preference& preference) {
    // The switches run up to the first empty name, as the preferences hand them out.
    size_t count = 0;
    while (count < preference.characterVoices.size() && !preference.characterVoices[count]->name.empty())
        ++count;
    return count;
}

bool SoundManager::VoiceSwitchesCurrentLocked(const Variable::Preference* preference) const {
    // These are the values UpdateVoiceSwitches leaves behind when there are no preferences, so it
    // does not rebuild them each frame.
    if (preference == nullptr) return m_voiceSwitches.empty() && m_outsideStory == 1;
    const size_t count = CountVoiceSwitches(*preference);
    if (preference->outsideStory != m_outsideStory || count != m_voiceSwitches.size()) return false;
    for (size_t i = 0; i < count; ++i) {
        const Variable::Preference::CharacterVoice& voice = *preference->characterVoices[i];
        if (voice.play != m_voiceSwitches[i].play || voice.name != m_voiceSwitches[i].name) return false;
    }
    return true;
}

void SoundManager::UpdateVoiceSwitches() {
    const Variable::Preference* preference = Variable::Preference::instance;
    std::lock_guard guard(m_lock);
    // Asked every frame: the copy is rebuilt only when the player has changed a switch.
    if (VoiceSwitchesCurrentLocked(preference)) return;
    m_voiceSwitches.clear();
    m_outsideStory = preference != nullptr ? preference->outsideStory : 1;
    if (preference == nullptr) return;
    const size_t count = CountVoiceSwitches(*preference);
    for (size_t i = 0; i < count; ++i) {
        const Variable::Preference::CharacterVoice& voice = *preference->characterVoices[i];
        VoiceSwitch entry{voice.name, voice.play, {}};
        // "A & B" names several voices; the parts are split here, once, not on every tick.
        if (entry.name.find('&') != std::string::npos)
            Utility::Tokenize(entry.parts, entry.name, "&");
        else
            entry.parts.push_back(entry.name);
        m_voiceSwitches.push_back(std::move(entry));
    }
}

// The first switch with a part that occurs in the voice name decides. With "Anna" off, "Anna_012"
// is muted, while a name no switch matches falls to "Other", or is enabled if there is no such
// switch. A nonzero m_outsideStory enables every voice.
bool SoundManager::IsVoiceEnabled(const std::string& voiceName) const {
    std::lock_guard guard(m_lock);
    if (m_outsideStory != 0) return true;
    const VoiceSwitch* other = nullptr;
    for (const VoiceSwitch& entry : m_voiceSwitches) {
        // Only remembered here, so that "Other" does not win over a specific switch further down
        // the list.
        if (entry.name == "Other") {
            other = &entry;
            continue;
        }
        for (const std::string& part : entry.parts)
            if (!part.empty() && Platform::Cp932::Find(voiceName, part) != std::string::npos)
                return entry.play != 0;
    }
    return other == nullptr || other->play != 0;
}

// The order matters: finished voices are gone before LowerBgmUnderVoice looks for one, and the
// voice levels it tests have just been set. The four steps take no m_lock of their own and rely on
// this one.
void SoundManager::TimerProc() {
    std::lock_guard guard(m_lock);
    ReleaseFinishedSounds();
    StepFades();
    ApplyVoiceSwitches();
    if (m_bgmFadeWhenPlayVoice == 1) LowerBgmUnderVoice();
}

void SoundManager::ReleaseFinishedSounds() {
    for (auto it = m_sounds.begin(); it != m_sounds.end();) {
        Sound* sound = it->second.get();
        bool finished;
        {
            std::lock_guard soundGuard(sound->Lock());
            // A sound that ran out by itself still has the state Playing, so the buffer is asked
            // through IsStopped. Paused and freshly loaded sounds do not play either, and are kept
            // by the last two conditions.
            finished = sound->GetReleaseWhenStopped() && sound->IsStopped() && !sound->IsPaused() &&
                       sound->GetState() != Sound::Loaded;
        }
        if (!finished) {
            ++it;
            continue;
        }
        // Followers hear of the end on the main thread (NotifyGainListeners), never on this one.
        const auto range = m_gainListeners.equal_range(sound);
        // Queued before RemoveListeners, which erases the pairs read here.
        for (auto pair = range.first; pair != range.second; ++pair) m_endNotices.push_back(pair->second);
        RemoveListeners(sound);
        RemoveFades(sound);
        std::unique_ptr<Sound> owned = std::move(it->second);
        it = m_sounds.erase(it);
        owned->Close();
    }
}

void SoundManager::StepFades() {
    for (auto it = m_fades.begin(); it != m_fades.end();) {
        // Valid because each path that frees a sound removes its fades first.
        Sound& sound = *it->sound;
        std::lock_guard soundGuard(sound.Lock());
        const int level = sound.GetVolume();
        bool done;
        if (it->step < 0) {
            // With a step of -150, a level of -2900 goes to -3050; from there the step no longer
            // counts and the level falls to -3100, -3150 and so on, not below kSilentLevel.
            sound.SetVolume(level <= kFadeKnee ? std::max(level - kSlowFallStep, kSilentLevel)
                                               : level + it->step);
            done = sound.GetVolume() <= it->target;
            if (done) {
                // The target tells a fade-out, which ends in a stop, from a BGM being lowered,
                // which plays on.
                if (it->target == kFadeOutTarget) {
                    sound.Stop();
                    sound.SetState(Sound::Stopped);
                } else {
                    sound.SetState(Sound::Playing);
                }
            }
        } else {
            // Capped at the target, so the last step cannot make the sound louder than intended.
            sound.SetVolume(std::min(level + it->step, it->target));
            done = sound.GetVolume() >= it->target;
            if (done) sound.SetState(Sound::Playing);
        }
        it = done ? m_fades.erase(it) : std::next(it);
    }
}

void SoundManager::ApplyVoiceSwitches() {
    // Reads the copied switches, not the preferences, since this runs on the timer thread.
    for (auto& [name, sound] : m_sounds)
        if (sound->Kind() == SoundKindVoice) sound->SetVolume(RestingLevelLocked(name, *sound));
}

void SoundManager::LowerBgmUnderVoice() {
    // A muted voice (-9900) counts as heard; one at the silent category level does not.
    const bool voiceHeard = std::any_of(m_sounds.begin(), m_sounds.end(), [](const auto& entry) {
        return entry.second->Kind() == SoundKindVoice && entry.second->GetVolume() != kSilentLevel;
    });
    if (static_cast<int>(voiceHeard) == m_bgmLowered) return;
    bool changed = false;
    for (auto& [name, sound] : m_sounds) {
        if (sound->Kind() != SoundKindBgm) continue;
        std::lock_guard soundGuard(sound->Lock());
        const int state = sound->GetState();
        // These fades are left to finish. For a fade-out that also means the sound still stops,
        // which replacing its entry would prevent.
        if (state == Sound::FadingOut || state == Sound::FadingIn) continue;
        RemoveFades(sound.get());
        if (voiceHeard) {
            // The step is a tenth of the way to kFadeKnee, not to the target. From level 0 it is
            // -300, so a target of -600 is reached after two ticks.
            const int32_t step = -std::max(1, (sound->GetVolume() - kFadeKnee) / kDuckTicks);
            m_fades.push_back({sound.get(), step, LevelOf(*sound, 0.5)});
            sound->SetState(Sound::Lowering);
        } else {
            const int target = LevelOf(*sound);
            m_fades.push_back({sound.get(), std::max(1, (target - kFadeKnee) / kDuckTicks), target});
            sound->SetState(Sound::Raising);
        }
        changed = true;
    }
    // Changes only when some BGM was given a fade. With no BGM, or only one that is fading in or
    // out, the comparison above fails again on the next tick and the change is tried anew.
    if (changed) m_bgmLowered = voiceHeard ? 1 : 0;
}

bool SoundManager::IsBgmLowered() const {
    std::lock_guard guard(m_lock);
    return m_bgmLowered != 0;
}

size_t SoundManager::FadeCount() const {
    std::lock_guard guard(m_lock);
    return m_fades.size();
}

void SoundManager::SaveSoundData(SQLite::Connection& connection, int playdataId) {
    connection.InTransaction([&] {
        char sql[96];
        // The earlier rows of this save go first, in the same transaction, so the new rows replace
        // them.
        std::snprintf(sql, sizeof sql, "DELETE FROM sounddata WHERE playdata_id = %d", playdataId);
        if (!connection.Execute(sql)) return false;
        SQLite::StatementPtr insert = SQLite::Prepare(
            "INSERT INTO sounddata (playdata_id, filename, type, loop, is_pause) VALUES (?, ?, ?, ?, ?)",
            connection);
        if (!insert) return false;
        std::lock_guard guard(m_lock);
        for (const auto& [name, sound] : m_sounds) {
            std::lock_guard soundGuard(sound->Lock());
            // Voices and sound effects that play once are not saved, nor is anything already
            // fading out, since it would have ended soon.
            const bool kept = sound->Kind() == SoundKindBgm ||
                              (sound->Kind() == SoundKindSe && sound->GetLoopRequested() == 1);
            if (!kept || sound->GetState() == Sound::FadingOut) continue;
            // SQLite takes new bindings only on a statement that has been reset after its last
            // run.
            insert->Reset();
            if (insert->BindInt(1, playdataId) != 1 || insert->BindText(2, name) != 1 ||
                insert->BindInt(3, sound->Kind()) != 1 ||
                insert->BindInt(4, sound->GetLoopRequested()) != 1 ||
                insert->BindInt(5, sound->IsPaused() ? 1 : 0) != 1 || !insert->Execute())
                return false;
        }
        return true;
    });
}

void SoundManager::LoadSoundData(int playdataId, SQLite::Connection& connection) {
    // Comes before the query, so even when the query cannot be prepared the sounds from before the
    // load are gone.
    ReleaseAll();
    // The query text has 73 characters and an int adds at most 11, so with the terminator 85 of
    // the 96 bytes are used.
    char sql[96];
    std::snprintf(sql, sizeof sql,
                  "SELECT filename, type, loop, is_pause FROM sounddata WHERE playdata_id = %d", playdataId);
    SQLite::StatementPtr select = SQLite::Prepare(sql, connection);
    if (!select) {
        Debug::Log("sound deserialize error(%d)", playdataId);
        return;
    }
    bool bgmPaused = false;
    while (select->Step()) {
        std::string name;
        select->GetColumnText(0, name);
        const int type = select->GetColumnInt(1);
        const int loop = select->GetColumnInt(2);
        const int paused = select->GetColumnInt(3);
        // The save file is the player's: only BGM and sound-effect rows whose names stay in the Sound
        // folder are taken.
        if ((type != SoundKindBgm && type != SoundKindSe) || name.empty() ||
            Platform::Cp932::FindAnyOf(name, "\\/") != std::string::npos || !IO::IsSafeResourceName(name)) {
            Debug::Log("sounddata row skipped (%s, type %d)", name.c_str(), type);
            continue;
        }
        if (type == SoundKindBgm && paused != 0) bgmPaused = true;
        if (Load(name, type, false, true)) {
            std::lock_guard guard(m_lock);
            // A new sound starts with a loop request of 0, so the saved one is put back here for
            // ResumeCategory to read below.
            if (Sound* sound = Find(name)) sound->SetLoopRequested(loop);
        }
    }
    // Pausing music that has not been played yet marks it as paused, so the timer keeps it and a
    // later resume starts it.
    if (bgmPaused)
        PauseCategory(SoundKindBgm);
    else
        ResumeCategory(SoundKindBgm, 0);
    ResumeCategory(SoundKindSe, 0);
}

}  // namespace Audio
