// The built sample game saving to its slots the way a player saves, through the text box's save button
// and the real save screen, killed with SIGKILL at random points, again and again. After each kill the
// save database is sound and every slot holds the save it held before or the one that was being
// written, rows and picture alike.
//
// Each game runs in a process of its own: this test program started again, which sees the variable
// below and plays the game in place of the tests (the environment at the end of this file). The game
// tells the test through a pipe when a save begins, what a save is about to commit (read from the
// save's own transaction just before its commit) and when it has landed; the test kills it at a point
// drawn from a seeded generator, relative to those reports.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/MainFrame.h"
#include "engine/app/QuelmarApp.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/io/SaveManager.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/variable/Preference.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/Dialog.h"
#include "engine/objects/TextBox.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EventLoop.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MessageBox.h"
#include "engine/scenario/reader/ScenarioParser.h"
#include "engine/scenario/saving/StorySlotRows.h"
#include "engine/scenario/states/StateId.h"
#include "engine/scenes/SceneManager.h"
#include "game/scenes/FennaFennaScenarioScene.h"
#include "game/scenes/SaveLoadScene.h"
#include "tests/support/InjectedInput.h"
#include "tests/support/SampleGameCopy.h"
#include "tests/support/SchemaDataBase.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Set in the game's process: "<game folder>\t<report pipe>\t<round>\t<stop at>\t<saves before>".
constexpr const char* kGameVariable = "QUELMAR_SAVE_KILL_GAME";
// Overrides the seed of the kill points.
constexpr const char* kSeedVariable = "QUELMAR_SAVE_KILL_SEED";
constexpr const char* kTestName = "SaveKillThroughScreens.EverySlotIsItsOldOrItsNewSaveAfterEachKill";

constexpr int kSlots = 3;
constexpr int kRounds = 20;
// More saves than the test ever waits for; the game then idles until it is killed.
constexpr int kSavesPerGame = 8;
// Generous bound on one report from a game on a loaded machine under the sanitizers.
constexpr int kReportTimeoutMs = 120000;

uint64_t Fnv(const std::string& bytes) {
    uint64_t hash = 1469598103934665603ull;
    for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string ReadBytes(const fs::path& path) {
    std::vector<unsigned char> bytes;
    if (!Platform::FileSystem::ReadWholeFile(path.string(), bytes)) return {};
    return std::string(bytes.begin(), bytes.end());
}

std::string ThumbnailName(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "%02x.qmei", static_cast<unsigned>(slot));
    return name;
}

// The rows of one table that belong to the slot, in the order they were written, one line each; the
// object rows' own ids are replaced by their places among the slot's objects, since another save of
// the same scene gets other ids.
std::string TableText(SQLite::Connection& connection, const std::string& table, const std::string& key,
                      int slot, const std::map<long long, int>& objectPlaces) {
    SQLite::StatementPtr select = SQLite::Prepare(
        ("SELECT * FROM " + table + " WHERE " + key + " = ? ORDER BY rowid").c_str(), connection);
    if (!select) return table + " unreadable\n";
    select->BindInt(1, slot);
    std::string text;
    while (select->Step()) {
        text += table;
        for (int column = 0; column < sqlite3_column_count(select->Handle()); ++column) {
            const std::string name = sqlite3_column_name(select->Handle(), column);
            std::string value;
            select->GetColumnText(column, value);
            if (name == "id" && table == "objectdata") continue;
            if (name == "objectdata_id") {
                const auto place = objectPlaces.find(select->GetColumnInt64(column));
                value = place != objectPlaces.end() ? "#" + std::to_string(place->second) : "?" + value;
            }
            text += " " + name + "=" + value;
        }
        text += "\n";
    }
    return text;
}

// Everything of the slot a player gets back: its rows in every table the save writes and the picture
// the save screen shows for it (the one its committed save staged, when that was not moved into place
// yet). Empty for a slot that holds nothing at all.
std::string SlotText(SQLite::Connection& connection, const fs::path& saveFolder, int slot) {
    std::map<long long, int> objectPlaces;
    SQLite::StatementPtr objects =
        SQLite::Prepare("SELECT id FROM objectdata WHERE playdata_id = ? ORDER BY id", connection);
    if (objects) {
        objects->BindInt(1, slot);
        while (objects->Step()) objectPlaces.emplace(objects->GetColumnInt64(0), objectPlaces.size());
    }
    std::string text = TableText(connection, "playdata", "id", slot, objectPlaces);
    for (const char* table : {"playvariable", "objectdata", "animationdata", "accessorydata", "sounddata",
                              "effectdata", "waitingcommand"})
        text += TableText(connection, table, "playdata_id", slot, objectPlaces);
    std::string token;
    SQLite::StatementPtr stage =
        SQLite::Prepare("SELECT token FROM thumbnailstage WHERE slot = ?", connection);
    if (stage && stage->BindInt(1, slot) && stage->Step()) stage->GetColumnText(0, token);
    const fs::path published = saveFolder / ThumbnailName(slot);
    const fs::path staged = saveFolder / (ThumbnailName(slot) + "." + token + ".new");
    const fs::path shown = !token.empty() && fs::exists(staged) ? staged : published;
    if (fs::exists(shown)) {
        const std::string picture = ReadBytes(shown);
        text += "picture " + std::to_string(picture.size()) + " " + Hex(Fnv(picture)) + "\n";
    }
    return text;
}

// ---- the game's side ----

class Game {
public:
    // With `stopAt` 'B' or 'W' the game stops itself (SIGSTOP) right after that report of the save that
    // follows `stopAfter` landed saves, so that the kill falls exactly there.
    Game(const fs::path& folder, int reports, int round, char stopAt, int stopAfter)
        : m_folder(folder), m_reports(reports), m_round(round), m_stopAt(stopAt), m_stopAfter(stopAfter) {}

    // Plays until killed; gives a reason when something went wrong first.
    std::string Play() {
        Platform::SetMessageBoxHandler([this](Platform::MessageBoxIcon, const std::string&,
                                              const std::string& text) { Report("F message box: " + text); });
        m_app.m_executablePath = (m_folder / "Module" / "FennaFenna").string();
        if (!m_app.InitInstance()) return "the game did not start";
        const uint32_t window = m_app.m_pMainWnd->GetWindow().Id();
        m_loop = std::make_unique<Platform::EventLoop>(window);
        m_app.m_pMainWnd->SetEventLoop(m_loop.get());
        auto devices = std::make_unique<TestSupport::InjectedInput>(window);
        m_input = devices.get();
        if (!Input::InputManager::instance->Initialize(std::move(devices))) return "no input";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        WatchSaves();
        // A player who has the text shown at once and the screens switched without a fade: more saves
        // fit in the test's time.
        Variable::Preference::instance->messagespeed = 0;
        Variable::Preference::instance->screenfade = 0;

        if (!RunUntil([&] { return WaitingForText(); }, 2000)) return "the story showed no page";
        for (int save = 0; save < kSavesPerGame; ++save) {
            const std::string failed = SaveOnce((m_round + save) % kSlots);
            if (!failed.empty()) return failed;
        }
        Report("D");
        for (;;) pause();
    }

private:
    // The game's own rows, which tell the parent when a slot's write begins.
    class WatchedRows : public Scenario::StorySlotRows {
    public:
        explicit WatchedRows(Game& game) : m_game(game) {}
        void SaveWaitingCommands(Scenario::IStory* scene, SQLite::Connection& connection, int slot) override {
            m_game.m_began = std::chrono::steady_clock::now();
            if (slot < kSlots) m_game.ReportAndMaybeStop('B', "B " + std::to_string(slot));
            StorySlotRows::SaveWaitingCommands(scene, connection, slot);
        }

    private:
        Game& m_game;
    };

    void WatchSaves() {
        IO::SaveManager* saves = IO::SaveManager::instance;
        const fs::path folder =
            Platform::FileSystem::NativePath(IO::FileManager::instance->GetPath(IO::FileManager::Save));
        saves->serializer.SetRows(std::make_unique<WatchedRows>(*this));
        saves->beforeCommit = [this, folder](SQLite::Connection& connection, int slot) {
            if (slot >= kSlots) return;
            const std::string text = SlotText(connection, folder, slot);
            const std::string hash = Hex(Fnv(text));
            // Kept for the test's message should the slot turn out different.
            std::FILE* file = std::fopen((m_folder / ("about-to-land-" + hash + ".txt")).c_str(), "wb");
            if (file != nullptr) {
                std::fwrite(text.data(), 1, text.size(), file);
                std::fclose(file);
            }
            ++m_staged;
            ReportAndMaybeStop('W', "W " + std::to_string(slot) + " " + hash);
        };
    }

    std::string SaveOnce(int slot) {
        // The page's box takes clicks once it has faded in.
        Objects::TextBox* box = Story() != nullptr ? Story()->GetCurrentTextBox() : nullptr;
        if (box == nullptr) return "the story shows no text box";
        if (!RunUntil(
                [&] { return box->m_transitionState == Objects::TextBox::kShown && box->m_alpha == 255; },
                300))
            return "the text box did not come";
        Controls::Button* save = box->FindButton("tbD_SAVE");
        if (save == nullptr) return "the text box has no save button";
        ClickAt(static_cast<int>(save->m_x) + save->GetWidth() / 2,
                static_cast<int>(save->m_y) + save->GetHeight() / 2);
        if (!RunUntil([&] { return Screen() != nullptr && !Fading(); }, 300))
            return "the save screen did not open";

        Scenes::PlayDataParts& slotBox = Screen()->m_slots[slot];
        Objects::Object* area = slotBox.m_layout.FindPart("save_box01");
        if (Screen()->m_currentPage != 0 || area == nullptr) return "the save screen shows no first slots";
        const int staged = m_staged;
        ClickAt(static_cast<int>(slotBox.m_x) + area->GetWidth() / 2,
                static_cast<int>(slotBox.m_y) + area->GetHeight() / 2);
        // An occupied slot asks first.
        if (Objects::Dialog* dialog = Scenes::SceneManager::instance->m_pDialog) {
            Objects::Object* yes = dialog->m_layout.FindPart("adv_yes");
            if (yes == nullptr) return "the question has no yes button";
            RunUntil([&] { return !Fading(); }, 100);
            ClickAt(static_cast<int>(yes->m_x) + yes->GetWidth() / 2,
                    static_cast<int>(yes->m_y) + yes->GetHeight() / 2);
        }
        if (!RunUntil(
                [&] { return m_staged > staged && Scenes::SceneManager::instance->m_pDialog == nullptr; },
                300))
            return "the slot was not saved";
        if (Variable::Preference::instance->lastsaveid != slot) return "the save did not land";
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_began);
        Report("C " + std::to_string(slot) + " " + std::to_string(took.count()));
        ++m_landed;

        // Back to the story, which moves on a page before the next save.
        RightClickAt(512, 300);
        if (!RunUntil([&] { return Story() != nullptr && !Fading() && WaitingForText(); }, 300))
            return "the story did not come back";
        // A click shows the rest of a page or turns it; the next page may come through an effect.
        const unsigned line = Story()->m_conductor.GetParser().GetLineNumber();
        const auto turned = [&] {
            return WaitingForText() && Story()->m_conductor.GetParser().GetLineNumber() != line;
        };
        for (int click = 0; click < 5 && !turned(); ++click) {
            if (WaitingForText()) ClickAt(512, 300);
            RunUntil(turned, 400);
        }
        if (!turned()) return "the story did not turn its page";
        return {};
    }

    void ReportAndMaybeStop(char kind, const std::string& line) {
        Report(line);
        if (kind == m_stopAt && m_landed >= m_stopAfter) raise(SIGSTOP);
    }
    void Report(const std::string& line) {
        const std::string text = line + "\n";
        if (write(m_reports, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
    }

    void Frame() {
        m_clock.Advance(16);
        m_loop->RunOnce(m_app);
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Press(uint8_t button, int x, int y) {
        m_input->PushMotion(x, y);
        Frame();
        m_input->PushButton(button, true);
        Frame();
        m_input->PushButton(button, false);
        Frame();
    }
    void ClickAt(int x, int y) { Press(SDL_BUTTON_LEFT, x, y); }
    void RightClickAt(int x, int y) { Press(SDL_BUTTON_RIGHT, x, y); }

    static Scenes::FennaFennaScenarioScene* Story() {
        return dynamic_cast<Scenes::FennaFennaScenarioScene*>(
            Scenes::SceneManager::instance->m_pCurrentScene);
    }
    static Scenes::SaveLoadScene* Screen() {
        return dynamic_cast<Scenes::SaveLoadScene*>(Scenes::SceneManager::instance->m_pCurrentScene);
    }
    static bool WaitingForText() {
        return Story() != nullptr && Story()->m_conductor.stateId == Scenario::StateTextWait;
    }
    // While the picture of the last scene fades out, clicks are not taken.
    static bool Fading() {
        return Scenes::SceneManager::instance->m_fadeLayer.FindInLayer(
                   Scenes::SceneManager::kSnapLayer, Scenes::SceneManager::kSnapName) != nullptr;
    }

    fs::path m_folder;
    int m_reports;
    int m_round;
    char m_stopAt;
    int m_stopAfter;
    int m_landed = 0;
    Platform::ManualClock m_clock{1000};
    CQuelmarApp m_app;
    std::unique_ptr<Platform::EventLoop> m_loop;
    TestSupport::InjectedInput* m_input = nullptr;
    int m_staged = 0;
    std::chrono::steady_clock::time_point m_began = std::chrono::steady_clock::now();
};

// ---- the test's side ----

// A report line of the game.
struct Report {
    char kind;  // B a save began, W it is about to commit, C it landed, D no more saves, F failure
    int slot = -1;
    std::string value;  // W: the hash of what is about to land; C: microseconds since B; F: reason
};

Report ParseReport(const std::string& line) {
    Report report{line.empty() ? '?' : line[0], -1, {}};
    std::istringstream fields(line.size() > 2 ? line.substr(2) : "");
    if (report.kind == 'F') {
        report.value = line.substr(std::min<size_t>(2, line.size()));
    } else {
        fields >> report.slot;
        fields >> report.value;
    }
    return report;
}

// Starts this program again as the game of one round, its reports on a pipe and its output in a file.
class GameProcess {
public:
    GameProcess(const fs::path& game, const fs::path& player, int round, char stopAt, int stopAfter) {
        int ends[2];
        if (pipe(ends) != 0) return;
        m_reports = ends[0];
        fcntl(m_reports, F_SETFD, FD_CLOEXEC);
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (text.rfind("XDG_", 0) != 0 && text.rfind("ASAN_OPTIONS=", 0) != 0 &&
                text.rfind(kGameVariable, 0) != 0)
                variables.push_back(text);
        }
        variables.push_back("XDG_DATA_HOME=" + player.string());
        variables.push_back("XDG_RUNTIME_DIR=" + player.string());
        // A game that fails ends early, with the leaks of a half-run game nobody needs to hear about.
        variables.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:intercept_tls_get_addr=0");
        variables.push_back(std::string(kGameVariable) + "=" + game.string() + "\t" +
                            std::to_string(ends[1]) + "\t" + std::to_string(round) + "\t" +
                            std::string(1, stopAt) + "\t" + std::to_string(stopAfter));
        std::vector<char*> envp;
        for (std::string& text : variables) envp.push_back(text.data());
        envp.push_back(nullptr);
        std::string self = fs::read_symlink("/proc/self/exe").string();
        std::string filter = std::string("--gtest_filter=") + kTestName;
        char* argv[] = {self.data(), filter.data(), nullptr};
        m_output = player / ("game-" + std::to_string(round) + ".txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (posix_spawn(&m_pid, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
    }
    ~GameProcess() {
        Kill();
        if (m_reports >= 0) close(m_reports);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return m_pid > 0 && m_reports >= 0; }

    // The next report, waiting at most `ms`; nullopt when none came (the game ended or hangs).
    std::optional<Report> Next(int ms) {
        for (;;) {
            const size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                const std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                m_seen.push_back(ParseReport(line));
                return m_seen.back();
            }
            pollfd ready{m_reports, POLLIN, 0};
            if (poll(&ready, 1, ms) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t got = read(m_reports, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            m_buffer.append(chunk, static_cast<size_t>(got));
        }
    }
    // Waits until the game has stopped itself; false when it ended instead.
    bool WaitUntilStopped() {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, WUNTRACED) != m_pid) return false;
        if (WIFSTOPPED(status)) return true;
        m_pid = -1;
        return false;
    }
    // Kills the game at once and takes the reports it wrote before it died.
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        while (Next(0)) {
        }
    }
    const std::vector<Report>& Seen() const { return m_seen; }
    std::string Output() const { return ReadBytes(m_output); }

private:
    pid_t m_pid = -1;
    int m_reports = -1;
    std::string m_buffer;
    std::vector<Report> m_seen;
    fs::path m_output;
};

fs::path FindSaveDataBase(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename() == "savedata.qmed") return entry.path();
    return {};
}

TEST(SaveKillThroughScreens, EverySlotIsItsOldOrItsNewSaveAfterEachKill) {
    unsigned seed = 20261229;
    if (const char* chosen = std::getenv(kSeedVariable))
        seed = static_cast<unsigned>(std::strtoul(chosen, nullptr, 10));
    std::printf("kill points seeded with %u (%s to choose another)\n", seed, kSeedVariable);
    std::mt19937 random(seed);

    TestSupport::TempDir game;
    TestSupport::TempDir player;
    TestSupport::CopySampleGame(game, {{"StartSceneName", "TestScene"}, {"Pack", "0"}});

    // What each slot held when the round began; empty for a slot never saved.
    std::string held[kSlots];
    long long longestSaveMicros = 20000;
    int landed = 0;
    int killedInsideSave = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Where the kill falls, after some saves landed: the first rounds make sure of the two exact
        // points (just after the slot's old rows went inside the save's transaction, and with the whole
        // new save staged before its commit); the others draw one of those or a time after a save began
        // or landed.
        enum Cut { AtBegin, BeforeCommit, TimeAfterBegin, TimeAfterLanded };
        static const char* const kCutNames[] = {"as a save began", "just before a commit",
                                                "after a save began", "after a save landed"};
        const Cut cut = round < 2 ? static_cast<Cut>(round) : static_cast<Cut>(random() % 4);
        const int landedFirst = static_cast<int>(random() % 2) + (cut == TimeAfterLanded ? 1 : 0);
        const long long window = cut == TimeAfterBegin    ? longestSaveMicros + longestSaveMicros / 2
                                 : cut == TimeAfterLanded ? 400000
                                                          : 0;
        const long long delay = std::uniform_int_distribution<long long>(0, window)(random);
        std::printf("round %d: kill %lld us %s, after %d saves landed\n", round, delay, kCutNames[cut],
                    landedFirst);
        const char stopAt = cut == AtBegin ? 'B' : cut == BeforeCommit ? 'W' : ' ';
        const char awaited = cut == TimeAfterLanded ? 'C' : cut == BeforeCommit ? 'W' : 'B';
        GameProcess process(game.Path(), player.Path(), round, stopAt, landedFirst);
        ASSERT_TRUE(process.Started());
        int landedNow = 0;
        for (bool waiting = true; waiting;) {
            const std::optional<Report> report = process.Next(kReportTimeoutMs);
            ASSERT_TRUE(report.has_value()) << "the game stopped reporting:\n" << process.Output();
            ASSERT_NE(report->kind, 'F') << report->value << "\n" << process.Output();
            ASSERT_NE(report->kind, 'D') << "the game ran out of saves before its kill";
            if (report->kind == 'C') {
                ++landedNow;
                longestSaveMicros =
                    std::max(longestSaveMicros, std::strtoll(report->value.c_str(), nullptr, 10));
            }
            waiting = !(report->kind == awaited && landedNow >= landedFirst);
        }
        if (stopAt != ' ')
            ASSERT_TRUE(process.WaitUntilStopped()) << process.Output();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
        process.Kill();

        // What may be in each slot now: what it held, what its last landed save wrote, and what a save
        // cut off after its report may have committed.
        std::map<int, std::string> landedText;
        std::map<int, std::string> pending;
        for (const Report& report : process.Seen()) {
            if (report.kind == 'W') pending[report.slot] = report.value;
            if (report.kind == 'C' && pending.count(report.slot) != 0) {
                landedText[report.slot] = pending[report.slot];
                pending.erase(report.slot);
                ++landed;
            }
        }
        const char last = process.Seen().empty() ? '?' : process.Seen().back().kind;
        if (last == 'B' || last == 'W') ++killedInsideSave;

        const fs::path path = FindSaveDataBase(player.Path());
        ASSERT_FALSE(path.empty());
        SQLite::Connection save;
        ASSERT_EQ(save.OpenExisting(path.c_str(), false), 1);
        ASSERT_EQ(TestSupport::QueryText(save, "PRAGMA integrity_check"), "ok");
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string text = SlotText(save, path.parent_path(), slot);
            const std::string hash = Hex(Fnv(text));
            const std::string old = landedText.count(slot) != 0 ? landedText[slot] : held[slot];
            const bool isOld = hash == old || (old.empty() && text.empty());
            const bool isNew = pending.count(slot) != 0 && hash == pending[slot];
            EXPECT_TRUE(isOld || isNew)
                << "slot " << slot << " holds\n"
                << text << "expected " << (old.empty() ? "nothing" : old)
                << (pending.count(slot) != 0 ? " or " + pending[slot] : "") << "\n"
                << ReadBytes(game.Path() / ("about-to-land-" + old + ".txt"))
                << (pending.count(slot) != 0
                        ? "or\n" + ReadBytes(game.Path() / ("about-to-land-" + pending[slot] + ".txt"))
                        : std::string());
            held[slot] = text.empty() ? std::string() : hash;
        }
    }
    // Saves landed, and kills fell inside saves: otherwise the rounds above checked little.
    EXPECT_GT(landed, 0);
    EXPECT_GT(killedInsideSave, 0);
    std::printf("%d saves landed, %d kills inside a save\n", landed, killedInsideSave);
}

// In the game's process this plays the game before any test runs, and never returns.
class GameEnvironment : public testing::Environment {
public:
    void SetUp() override {
        const char* setting = std::getenv(kGameVariable);
        if (setting == nullptr) return;
        std::istringstream fields(setting);
        std::string folder, reports, round, stopAt, stopAfter;
        for (std::string* field : {&folder, &reports, &round, &stopAt, &stopAfter})
            std::getline(fields, *field, '\t');
        const int pipe = std::atoi(reports.c_str());
        Game game(folder, pipe, std::atoi(round.c_str()), stopAt.empty() ? ' ' : stopAt[0],
                  std::atoi(stopAfter.c_str()));
        const std::string failed = "F " + game.Play() + "\n";
        if (write(pipe, failed.data(), failed.size()) < 0) _exit(2);
        _exit(1);
    }
};

testing::Environment* const kGameEnvironment = testing::AddGlobalTestEnvironment(new GameEnvironment);

}  // namespace
