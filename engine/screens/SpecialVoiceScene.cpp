/*
 * Runs a voice gallery in which the choices cascade: a character loads its volumes, a volume loads
 * its background, picture and titles, and a title plays a voice. Each choice first unloads the
 * voice that was playing. While a voice plays, the sound manager reports its position or its end
 * through OnGain, which just stores the news; Update then collects it through ApplyHeard and
 * applies the picture changes that have come due. Volumes open by flag expressions evaluated
 * against the system variables, and Finalize starts the last music again.
 */
#include "engine/screens/SpecialVoiceScene.h"

#include <cstdio>
#include <limits>

#include "engine/core/debug/Log.h"
#include "engine/core/io/DataBaseManager.h"
#include "engine/core/io/FileManager.h"
#include "engine/core/setting/SettingManager.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/core/utility/Delegate.h"
#include "engine/core/utility/StringUtility.h"
#include "engine/core/variable/SystemVariableManager.h"
#include "engine/media/audio/BgmManager.h"
#include "engine/media/drawing/TextureBoard.h"
#include "engine/media/drawing/TextureBoardManager.h"
#include "engine/media/input/InputManager.h"
#include "engine/objects/BoardObject.h"
#include "engine/objects/Character.h"
#include "engine/objects/ImageResources.h"
#include "engine/objects/ObjectLoader.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Button.h"
#include "engine/platform/Cp932.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneRegistrar.h"
#include "engine/scenes/ScreenNames.h"

namespace Scenes {
namespace {

const SceneRegistration<SpecialVoiceScene> kRegistration(ScreenNames::kSpecialVoiceScene);

using Handler = Utility::Delegate<SpecialVoiceScene, Controls::Control>;

// The queries with "select *" are read by column position, so the readers below depend on the
// column order of these tables.
constexpr const char* kVolumeQuery = "select * from special_voice_vol where character_id = ? order by vol_id";
constexpr const char* kOpenFlagsQuery =
    "SELECT open_flags from special_voice_vol where character_id = ? and vol_id = ?";
constexpr const char* kTitleQuery = "select * from special_voice_menu where character_id = ? and vol_id = ?";
constexpr const char* kChangeQuery = "select * from special_voice_character where voice_name = ?";

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// No 32-bit moment is greater, so ApplyPictureChanges finds every remaining change due when it is
// given this value.
constexpr uint32_t kEveryMoment = std::numeric_limits<uint32_t>::max();

// Fixed hit areas of the character buttons, left to right, all from y 138 to y 220.
constexpr int kCharacterLeft[SpecialVoiceScene::kCharacterCount] = {42, 95, 149, 202, 256, 310};
// Each right edge stops one or two pixels short of the next left edge, so neighbouring areas do
// not share a point.
constexpr int kCharacterRight[SpecialVoiceScene::kCharacterCount] = {94, 148, 201, 255, 308, 362};
constexpr int kCharacterTop = 138;
constexpr int kCharacterBottom = 220;
// The name strip's cell of each character.
constexpr Input::Point kNameCells[SpecialVoiceScene::kCharacterCount] = {{0, 270},   {0, 309},   {0, 348},
                                                                         {190, 270}, {190, 309}, {190, 348}};

// Null while there is no database manager; callers then treat volumes as closed and lists as
// empty.
SQLite::Connection* GameDataBase() {
    return IO::DataBaseManager::instance != nullptr ? &IO::DataBaseManager::instance->gameDataBase : nullptr;
}

Audio::SoundManager* Sounds() {
    return Audio::SoundManager::instance;
}

const Setting::SpecialSetting* Special() {
    return Setting::SettingManager::instance != nullptr ? &Setting::SettingManager::instance->Special
                                                        : nullptr;
}

std::string ColumnText(SQLite::PreparedStatement& statement, int column) {
    std::string text;
    statement.GetColumnText(column, text);
    return text;
}

// The pattern must hold a single %d. A result longer than 47 characters is cut, and would then
// match no longer part name.
std::string Named(const char* pattern, int number) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// The inverse of Named: it reads the number back out of a part name. 0 stands for no sender or no
// match, which works because the part numbers start at 1. Text after the number is not compared.
int NumberIn(const Controls::Control* sender, const char* pattern) {
    int number = 0;
    if (sender == nullptr || std::sscanf(sender->m_name.c_str(), pattern, &number) != 1) return 0;
    return number;
}

}  // namespace

// ---- open expressions ----

bool SpecialVoiceScene::EvaluateOpenFlags(const std::string& expression,
                                          const std::function<int(const std::string&)>& valueOf) {
    // One operator rules the whole expression: with a "|" anywhere it is split there, and an "&"
    // stays inside a name. The search goes through Cp932 because the second byte of a two-byte
    // character can equal "|" (0x7C), so a plain byte search could split a character in half.
    const bool any = Platform::Cp932::Find(expression, "|") != std::string::npos;
    std::vector<std::string> names;
    Utility::Tokenize(names, expression, any ? "|" : "&");
    // Names of white space alone are no names: an expression of nothing but blanks holds.
    std::erase(names, std::string());
    if (names.empty()) return true;
    for (const std::string& name : names) {
        // A value above 0 counts as open. With A = 1 and B = 0, "A|B" returns true at A, while
        // "A&B" passes A and returns false at B.
        const bool open = valueOf(name) > 0;
        if (any && open) return true;
        if (!any && !open) return false;
    }
    // Reaching the end means that no name was open for "|", which fails, or that none was closed
    // for "&", which holds.
    return !any;
}

bool SpecialVoiceScene::EvaluateOpenFlags(const std::string& expression) {
    return EvaluateOpenFlags(expression, [](const std::string& name) {
        // A variable that does not exist, or a missing variable manager, counts as 0 and so as
        // closed.
        const Variable::SystemVariableManager* variables = Variable::SystemVariableManager::instance;
        return variables != nullptr && variables->Exists(name) ? variables->GetValue(name) : 0;
    });
}

// ---- set-up ----

SpecialVoiceScene::~SpecialVoiceScene() {
    // Finalize leaves the picture null, so this has work to do when the scene is destroyed without
    // it.
    DestroyPicture();
    Objects::ReleaseBoard(m_pBackgroundBoard);
}

void SpecialVoiceScene::Initialize() {
    SetupCamera();
    m_layout.Load(ScreenNames::kVoiceGalleryLayout);
    m_layout.m_visible = 1;
    m_layout.m_alpha = 255;
    BindCommonButtons();
    BindVoiceButtons();
    // The null sender stands for the opening choice, the first character, and fills the volumes,
    // the picture and the titles in turn. The buttons must be bound and the layout loaded by then.
    UpdateCharacterButtons();
    OnCharacterDecided(nullptr);
    // No music while the gallery is open.
    if (Audio::SoundManager* sounds = Sounds()) sounds->StopCategory(Audio::SoundKindBgm);
}

// Null when the layout has no such part or the part is not a button; callers have to test the
// result.
Controls::Button* SpecialVoiceScene::ButtonNamed(const char* pattern, int number) const {
    return dynamic_cast<Controls::Button*>(m_layout.FindPart(Named(pattern, number)));
}

void SpecialVoiceScene::BindVoiceButtons() {
    for (int i = 0; i < kCharacterCount; ++i) {
        Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryCharacter, i + 1);
        if (button == nullptr) continue;
        // The corners run clockwise from the top left: character 1 gets (42, 138), (94, 138), (94,
        // 220) and (42, 220).
        const Input::Point polygon[] = {{kCharacterLeft[i], kCharacterTop},
                                        {kCharacterRight[i], kCharacterTop},
                                        {kCharacterRight[i], kCharacterBottom},
                                        {kCharacterLeft[i], kCharacterBottom}};
        button->SetRegion(polygon, 4);
        button->m_decideEffect = Controls::Button::kZoomEffect;
        button->AddHandler(Controls::Decided, new Handler(this, &SpecialVoiceScene::OnCharacterDecided));
    }
    // Volume and title buttons get no region here, unlike the character buttons.
    for (int i = 1; i <= kVolumeCount; ++i)
        if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryVolume, i)) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, &SpecialVoiceScene::OnVolumeDecided));
        }
    for (int i = 1; i <= kTitleCount; ++i)
        if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryTitle, i)) {
            button->m_decideEffect = Controls::Button::kZoomEffect;
            button->AddHandler(Controls::Decided, new Handler(this, &SpecialVoiceScene::OnTitleDecided));
        }
}

// A volume without a row in the table is closed, and so is one whose query cannot be prepared. A
// row whose expression holds no names is open.
bool SpecialVoiceScene::IsVolumeOpen(SQLite::Connection& gameDataBase, int characterId, int volId) {
    SQLite::StatementPtr flags = SQLite::Prepare(kOpenFlagsQuery, gameDataBase);
    if (flags == nullptr) return false;
    flags->BindInt(1, characterId);
    flags->BindInt(2, volId);
    return flags->Step() && EvaluateOpenFlags(ColumnText(*flags, 0));
}

// Both ids count from 0, while the button names count from 1.
bool SpecialVoiceScene::VolumeIsOpen(int characterId, int volId) const {
    SQLite::Connection* database = GameDataBase();
    return database != nullptr && IsVolumeOpen(*database, characterId, volId);
}

// A character none of whose volumes is open has nothing to hear: its button is shown disabled.
void SpecialVoiceScene::UpdateCharacterButtons() {
    for (int i = 0; i < kCharacterCount; ++i) {
        Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryCharacter, i + 1);
        if (button == nullptr) continue;
        bool open = false;
        // Stops at the first open volume, which is enough to enable the character.
        for (int vol = 0; vol < kVolumeCount && !open; ++vol) open = VolumeIsOpen(i, vol);
        button->m_enabled = open ? 1 : 0;
    }
}

// Has to run before OnVolumeDecided(nullptr), which picks the first volume whose button is
// enabled.
void SpecialVoiceScene::UpdateVolumeButtons() {
    for (int vol = 0; vol < kVolumeCount; ++vol)
        if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryVolume, vol + 1))
            button->m_enabled = VolumeIsOpen(m_characterIndex, vol) ? 1 : 0;
}

std::vector<SpecialVoiceScene::VolumeRow> SpecialVoiceScene::ReadVolumes(SQLite::Connection& gameDataBase,
                                                                         int characterId, bool* readable) {
    std::vector<VolumeRow> volumes;
    SQLite::StatementPtr rows = SQLite::Prepare(kVolumeQuery, gameDataBase);
    // Tells an unreadable table from a character without volumes: the latter gives true and an
    // empty list.
    if (readable != nullptr) *readable = rows != nullptr;
    if (rows == nullptr) return volumes;
    rows->BindInt(1, characterId);
    while (rows->Step()) {
        VolumeRow row;
        row.volId = rows->GetColumnInt(1);
        row.background = ColumnText(*rows, 2);
        row.object = ColumnText(*rows, 3);
        row.info = ColumnText(*rows, 4);
        row.face = rows->GetColumnInt(6);
        volumes.push_back(std::move(row));
    }
    return volumes;
}

std::vector<SpecialVoiceScene::TitleRow> SpecialVoiceScene::ReadTitles(SQLite::Connection& gameDataBase,
                                                                       int characterId, int volId) {
    // The rows keep the order in which the database yields them, and title button k plays row k -
    // 1.
    std::vector<TitleRow> titles;
    SQLite::StatementPtr rows = SQLite::Prepare(kTitleQuery, gameDataBase);
    if (rows == nullptr) return titles;
    rows->BindInt(1, characterId);
    rows->BindInt(2, volId);
    while (rows->Step()) titles.push_back({ColumnText(*rows, 3), ColumnText(*rows, 4)});
    return titles;
}

std::list<SpecialVoiceScene::PictureChange> SpecialVoiceScene::ReadPictureChanges(
    SQLite::Connection& gameDataBase, const std::string& voice) {
    // A list, because ApplyPictureChanges erases from the middle while it walks.
    std::list<PictureChange> changes;
    SQLite::StatementPtr rows = SQLite::Prepare(kChangeQuery, gameDataBase);
    if (rows == nullptr) return changes;
    rows->BindText(1, voice);
    while (rows->Step()) {
        PictureChange change;
        change.kind = rows->GetColumnInt(1);
        // Keeps the low 32 bits, so -1 becomes 4294967295, the same value as kEveryMoment.
        // Positions come as signed 32-bit numbers and cannot reach it, so such a change waits for
        // the end of the voice.
        change.moment = static_cast<uint32_t>(static_cast<uint64_t>(rows->GetColumnInt64(2)) & 0xFFFFFFFFu);
        change.layer = ColumnText(*rows, 3);
        change.object = ColumnText(*rows, 4);
        change.face = rows->GetColumnInt(5);
        changes.push_back(std::move(change));
    }
    return changes;
}

// `readable` stays false without a database, so that case is logged too.
void SpecialVoiceScene::LoadVolumes() {
    bool readable = false;
    m_volumes.clear();
    if (SQLite::Connection* database = GameDataBase())
        m_volumes = ReadVolumes(*database, m_characterIndex, &readable);
    if (!readable) Debug::Log("voice gallery: the volume table cannot be read");
}

void SpecialVoiceScene::LoadTitles() {
    m_titles.clear();
    if (SQLite::Connection* database = GameDataBase())
        m_titles = ReadTitles(*database, m_characterIndex, m_volIndex);
}

void SpecialVoiceScene::LoadPictureChanges(const std::string& voice) {
    m_pictureChanges.clear();
    if (SQLite::Connection* database = GameDataBase())
        m_pictureChanges = ReadPictureChanges(*database, voice);
}

// Searches by volume id and not by position, since a character's rows may leave out a volume. The
// pointer is good until m_volumes is loaded again or cleared.
const SpecialVoiceScene::VolumeRow* SpecialVoiceScene::ChosenVolume() const {
    for (const VolumeRow& row : m_volumes)
        if (row.volId == m_volIndex) return &row;
    return nullptr;
}

// ---- the picture and the background ----

void SpecialVoiceScene::LoadBackground(const std::string& name) {
    Drawing::TextureBoardManager* boards = Drawing::TextureBoardManager::instance;
    Drawing::TextureBoard* board =
        boards != nullptr && !name.empty()
            ? boards->CreateBoardFromImage(Objects::TextureFolder() + "Background\\" + name + ".png")
            : nullptr;
    if (board == nullptr) return;  // the previous background stays
    // The old board is released once the new one exists, so a failed load does not leave the scene
    // without a background.
    Objects::ReleaseBoard(m_pBackgroundBoard);
    m_pBackgroundBoard = board;
}

void SpecialVoiceScene::DestroyPicture() {
    if (m_pPicture == nullptr) return;
    // The sound manager holds a plain pointer to the picture; it has to be taken out before the
    // delete, or the next gain notice would go to a destroyed object.
    if (Audio::SoundManager* sounds = Sounds()) sounds->RemoveGainListener(m_pPicture);
    m_pPicture->Finalize();
    delete m_pPicture;
    m_pPicture = nullptr;
}

// The old picture goes first, so after a failed load there is none and m_pPicture is null. Callers
// must test it again.
void SpecialVoiceScene::LoadPicture(const std::string& layerName, const std::string& objectName) {
    DestroyPicture();
    const std::string folder = IO::FileManager::instance != nullptr
                                   ? IO::FileManager::instance->GetPath(IO::FileManager::Object)
                                   : std::string();
    Objects::ObjectLoader loader;
    Objects::Object* loaded = loader.Load(folder + "Character\\" + objectName + ".qmobj");
    auto* character = dynamic_cast<Objects::Character*>(loaded);
    if (character == nullptr) {
        // The loader can return an object that is not a character; it is owned here and must be
        // destroyed here.
        if (loaded != nullptr) {
            loaded->Finalize();
            delete loaded;
        }
        Debug::Log("キャラクターファイルが見つかりません:%s", objectName.c_str());
        return;
    }
    const int layer = Objects::ObjectManager::LayerIndexFromName(layerName);
    // A layer index of kLayerCount or above has no position to look up, so the picture goes to (0,
    // 0).
    const Input::Point anchor =
        layer < Objects::kLayerCount ? Objects::ObjectManager::GetLayerPosition(layer) : Input::Point{0, 0};
    character->m_name = objectName;
    character->m_x = static_cast<float>(anchor.x);
    character->m_y = static_cast<float>(anchor.y);
    character->m_alpha = 255;
    character->m_visible = 1;
    m_pPicture = character;
    // A picture replaced while a voice plays keeps moving its mouth with it.
    if (Audio::SoundManager* sounds = Sounds(); sounds != nullptr && !m_currentVoice.empty()) {
        sounds->AddGainListener(m_currentVoice, m_pPicture);
        sounds->AddGainListener(m_currentVoice, this);
    }
}

// Applies the changes whose moment is at or before the given one and erases them, so each takes
// effect once. The whole list is walked, so it need not be sorted by moment. With changes at 1500
// and 4000, a position of 1600 applies the first and keeps the second.
void SpecialVoiceScene::ApplyPictureChanges(uint32_t moment) {
    if (m_pPicture == nullptr) return;
    for (auto it = m_pictureChanges.begin(); it != m_pictureChanges.end();) {
        if (it->moment > moment) {
            ++it;
            continue;
        }
        // Kind 0 loads a new picture and sets its face, kind 1 changes the face of the present
        // one, and other kinds are dropped without effect. The table counts faces from 1 and
        // SetFace from 0, so face 3 becomes 2.
        if (it->kind == 0) {
            LoadPicture(it->layer, it->object);
            if (m_pPicture != nullptr) m_pPicture->SetFace(it->face - 1);
        } else if (it->kind == 1 && m_pPicture != nullptr) {
            m_pPicture->SetFace(it->face - 1);
        }
        it = m_pictureChanges.erase(it);
        if (m_pPicture == nullptr) return;  // the rest wait for a picture
    }
}

// ---- choosing ----

void SpecialVoiceScene::UnloadVoices() {
    // The listeners are taken out before the voices are unloaded, and the stored notices are reset
    // after that, so that news of the old voice is not applied to the next one.
    if (Audio::SoundManager* sounds = Sounds()) {
        // Also drops an end notice of the voice that has not been delivered yet.
        sounds->RemoveGainListener(this);
        if (m_pPicture != nullptr) sounds->RemoveGainListener(m_pPicture);
        sounds->UnloadCategory(Audio::SoundKindVoice);
    }
    m_currentVoice.clear();
    m_voiceEnded = false;
    m_heardPosition = -1;
}

void SpecialVoiceScene::OnCharacterDecided(Controls::Control* sender) {
    UnloadVoices();
    const int number = NumberIn(sender, ScreenNames::kVoiceGalleryCharacter);
    // Null is a valid sender and means the first character; a sender whose name gives no valid
    // number changes nothing further, though the voice has already been unloaded.
    if (sender != nullptr && (number < 1 || number > kCharacterCount)) return;
    m_characterIndex = sender != nullptr ? number - 1 : 0;
    for (int i = 1; i <= kCharacterCount; ++i)
        if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryCharacter, i)) {
            if (i == m_characterIndex + 1)
                button->m_selected = 1;
            else
                button->Unselect();
        }
    UpdateVolumeButtons();
    // The cells form two columns of three: character 5 (index 4) shows the cell at (190, 309).
    if (auto* strip = dynamic_cast<Objects::BoardObject*>(m_layout.FindPart(ScreenNames::kVoiceGalleryName));
        strip != nullptr && strip->m_pBoard != nullptr)
        strip->m_pBoard->SetSourceRect(kNameCells[m_characterIndex].x, kNameCells[m_characterIndex].y);
    // The volumes must be loaded first, because OnVolumeDecided looks for its row among them.
    LoadVolumes();
    OnVolumeDecided(nullptr);
}

// With a null sender the lowest enabled volume is chosen, or volume 0 if none is enabled. Title
// selections are cleared as well, since the titles are about to be replaced.
void SpecialVoiceScene::OnVolumeDecided(Controls::Control* sender) {
    UnloadVoices();
    for (int i = 1; i <= kVolumeCount; ++i)
        if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryVolume, i)) button->Unselect();
    for (int i = 1; i <= kTitleCount; ++i)
        if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryTitle, i)) button->Unselect();

    if (sender != nullptr) {
        const int number = NumberIn(sender, ScreenNames::kVoiceGalleryVolume);
        if (number < 1 || number > kVolumeCount) return;
        m_volIndex = number - 1;
    } else {
        m_volIndex = 0;
        for (int i = 1; i <= kVolumeCount; ++i)
            if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryVolume, i);
                button != nullptr && button->m_enabled != 0) {
                m_volIndex = i - 1;
                break;
            }
    }
    if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryVolume, m_volIndex + 1))
        button->m_selected = 1;

    // Without a row for the volume, the previous background and picture stay on screen and just
    // the titles are loaded again.
    if (const VolumeRow* row = ChosenVolume()) {
        LoadBackground(row->background);
        LoadPicture(ScreenNames::kVoiceGalleryPictureLayer, row->object);
        if (m_pPicture != nullptr) m_pPicture->SetFace(row->face - 1);
    } else {
        Debug::Log("voice gallery: character %d has no volume %d", m_characterIndex + 1, m_volIndex + 1);
    }
    LoadTitles();
    BuildTitleTexts();
}

// The texts are built without gaps: once k passes the number of titles, no later k has a row. So
// m_titleTexts[k] belongs to title button k + 1, which UpdateTitleColours relies on.
void SpecialVoiceScene::BuildTitleTexts() {
    m_titleTexts.clear();
    const Setting::SpecialSetting* special = Special();
    if (m_titles.size() > static_cast<size_t>(kTitleCount))
        Debug::Log("voice gallery: %zu titles, only %d can be shown", m_titles.size(), kTitleCount);
    for (int k = 1; k <= kTitleCount; ++k) {
        Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryTitle, k);
        const bool hasRow = k <= static_cast<int>(m_titles.size());
        // A title button without a row has nothing to play.
        if (button != nullptr) button->m_visible = hasRow ? 1 : 0;
        if (!hasRow) continue;
        auto text = std::make_unique<Objects::Text>();
        if (special != nullptr)
            text->SetText(m_titles[static_cast<size_t>(k - 1)].title, special->VoiceItemFont);
        text->SetLettersAlpha(255);
        const Objects::Object* place = m_layout.FindPart(Named(ScreenNames::kVoiceGalleryTextPosition, k));
        // Without a position part the text sits on its button; with neither, it is kept but
        // hidden, so that the indices still match.
        if (place == nullptr) place = button;
        if (place != nullptr) {
            text->m_x = place->m_x;
            text->m_y = place->m_y;
        }
        text->m_visible = place != nullptr ? 1 : 0;
        m_titleTexts.push_back(std::move(text));
    }
}

void SpecialVoiceScene::OnTitleDecided(Controls::Control* sender) {
    // Choosing the title that is already playing therefore starts it again from the beginning.
    UnloadVoices();
    const int number = NumberIn(sender, ScreenNames::kVoiceGalleryTitle);
    if (number < 1 || number > static_cast<int>(m_titles.size()) || number > kTitleCount) return;
    m_menuIndex = number - 1;
    for (int i = 1; i <= kTitleCount; ++i)
        if (Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryTitle, i)) {
            if (i == number)
                button->m_selected = 1;
            else
                button->Unselect();
        }
    UpdateTitleColours();

    const std::string voice = m_titles[static_cast<size_t>(m_menuIndex)].voice;
    LoadPictureChanges(voice);
    // Changes at moment 0 show before the voice starts. m_currentVoice is still empty at this
    // point, so a picture loaded here does not register itself; that happens below, after the
    // voice has loaded.
    ApplyPictureChanges(0);

    Audio::SoundManager* sounds = Sounds();
    // When the voice cannot be loaded, m_currentVoice stays empty, while the title stays selected
    // and the picture keeps the changes made so far.
    if (sounds == nullptr || !sounds->Load(voice, Audio::SoundKindVoice, false, true)) return;
    m_currentVoice = voice;
    // Both listeners are added before Play, so that they are in place for the first notice.
    if (m_pPicture != nullptr) sounds->AddGainListener(voice, m_pPicture);
    sounds->AddGainListener(voice, this);
    sounds->Play(voice, 0);
}

// The voice stops at once; the music comes back later, in Finalize.
void SpecialVoiceScene::ReturnToParent() {
    UnloadVoices();
    if (SceneManager::instance != nullptr) SceneManager::instance->ReturnToParent(this);
}

// ---- what the voice tells ----

int SpecialVoiceScene::OnGain(uint16_t, int32_t positionMs) {
    // Only stores what it hears, and loads or deletes nothing here, since a picture must not be
    // replaced while its listeners are being called. -1 means the end, and other negative
    // positions are ignored. A newer position overwrites an uncollected one without loss: after
    // 100 and then 130, applying 130 covers both.
    if (positionMs == -1)
        m_voiceEnded = true;
    else if (positionMs >= 0)
        m_heardPosition = positionMs;
    return 0;
}

void SpecialVoiceScene::ApplyHeard() {
    // exchange reads and clears in one step, so a notice that arrives just afterwards is kept for
    // the next frame. The end takes precedence over a stored position.
    if (m_voiceEnded.exchange(false)) {
        m_heardPosition = -1;
        // Cleared before the remaining changes are applied, so that a picture loaded by them does
        // not register for a voice that has ended.
        m_currentVoice.clear();
        ApplyPictureChanges(kEveryMoment);
        return;
    }
    const int32_t position = m_heardPosition.exchange(-1);
    if (position >= 0) ApplyPictureChanges(static_cast<uint32_t>(position));
}

// ---- the frame ----

void SpecialVoiceScene::UpdateInfoText() {
    const Input::Point pointer = Input::InputManager::instance != nullptr
                                     ? Input::InputManager::instance->GetCursorPosition()
                                     : Input::Point{};
    const VolumeRow* hovered = nullptr;
    for (const VolumeRow& row : m_volumes) {
        // The row's volume id leads to its button (id 0 to button 1). Whether the button is
        // enabled is not asked, so a closed volume shows its information too.
        Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryVolume, row.volId + 1);
        if (button != nullptr && button->m_visible == 1 && button->HitTest(pointer) != 0) {
            hovered = &row;
            break;
        }
    }
    if (hovered == nullptr) {
        if (!m_infoText.m_text.empty()) m_infoText.Clear();
        return;
    }
    // The text is rebuilt when it changes, not on each frame that the pointer rests on the same
    // button.
    if (hovered->info == m_infoText.m_text) return;
    m_infoText.Clear();
    if (const Objects::Object* place = m_layout.FindPart(ScreenNames::kTextBoxPart)) {
        m_infoText.m_x = place->m_x;
        m_infoText.m_y = place->m_y;
    }
    m_infoText.m_visible = 1;
    if (const Setting::SpecialSetting* special = Special())
        m_infoText.SetText(hovered->info, special->VoiceInformationFont);
    m_infoText.SetLettersAlpha(255);
    // Kept as the key for the comparison above. It is set even without settings, when SetText is
    // skipped, so the next frame still finds the text unchanged.
    m_infoText.m_text = hovered->info;
}

void SpecialVoiceScene::UpdateTitleColours() {
    const Setting::SpecialSetting* special = Special();
    const uint32_t chosen = special != nullptr ? special->VoiceSelectItemColor : kWhite;
    const Input::Point pointer = Input::InputManager::instance != nullptr
                                     ? Input::InputManager::instance->GetCursorPosition()
                                     : Input::Point{};
    for (size_t k = 0; k < m_titleTexts.size(); ++k) {
        Controls::Button* button = ButtonNamed(ScreenNames::kVoiceGalleryTitle, static_cast<int>(k + 1));
        // A title is lit when it is selected, under the pointer or holding the focus. Without
        // settings the chosen colour is white as well, so no difference shows.
        const bool lit = button != nullptr && (button->m_selected != 0 || button->HitTest(pointer) != 0 ||
                                               m_layout.FocusedButton() == button);
        m_titleTexts[k]->SetColor(lit ? chosen : kWhite);
    }
}

void SpecialVoiceScene::Update() {
    m_layout.Update();
    // Comes before the picture's own update, so a picture loaded by a change is updated in the
    // same frame in which it is first drawn.
    ApplyHeard();
    if (m_pPicture != nullptr) m_pPicture->Update();
    UpdateInfoText();
    UpdateTitleColours();
    m_infoText.Update();
    for (auto& text : m_titleTexts) text->Update();
}

void SpecialVoiceScene::Draw(Platform::GraphicsDevice* device) {
    // Drawn from back to front: background, picture, layout, then the texts over their buttons.
    ApplyCamera(m_camera, device);
    if (m_pBackgroundBoard != nullptr) m_pBackgroundBoard->Draw();
    if (m_pPicture != nullptr) m_pPicture->Draw();
    m_layout.Draw();
    m_infoText.Draw();
    for (auto& text : m_titleTexts) text->Draw();
}

void SpecialVoiceScene::Finalize() {
    // The scene stops listening before anything is torn down, so no notice arrives for parts that
    // are already gone. DestroyPicture does the same for the picture before the voices are
    // unloaded.
    if (Audio::SoundManager* sounds = Sounds()) sounds->RemoveGainListener(this);
    m_layout.Finalize();
    m_objectManager.Terminate();
    m_volumes.clear();
    m_titles.clear();
    m_pictureChanges.clear();
    Objects::ReleaseBoard(m_pBackgroundBoard);
    DestroyPicture();
    m_titleTexts.clear();
    m_infoText.Clear();
    if (Audio::SoundManager* sounds = Sounds()) {
        sounds->UnloadCategory(Audio::SoundKindVoice);
        sounds->UnloadCategory(Audio::SoundKindBgm);
    }
    m_currentVoice.clear();
    // Comes after the music category is unloaded; started earlier, the music would be unloaded
    // with it.
    if (Audio::BgmManager::instance != nullptr) Audio::BgmManager::instance->PlayLast();
}

}  // namespace Scenes
