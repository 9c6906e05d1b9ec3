/*
 * Turns the objects on a scene's layers into rows of objectdata, animationdata, accessorydata and
 * effectdata, and builds the objects again from those rows. Saving goes from a live object through
 * a record to an insert; the objectdata row goes first, because its new id ties the animation and
 * accessory rows to it. Loading reads the object records, then a loader per type creates the
 * object and lays the saved values over it, fetching child rows by that id. Effects have a table
 * of their own and need no object record. ObjectSlotRows offers these functions as methods and
 * chooses the save function by an object's dynamic type.
 */
#include "engine/scenario/saving/SaveRows.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/debug/Log.h"
#include "engine/core/io/SafeResourceName.h"
#include "engine/core/sqlite/Connection.h"
#include "engine/core/sqlite/PreparedStatement.h"
#include "engine/effects/Effect.h"
#include "engine/effects/EffectManager.h"
#include "engine/objects/Animation.h"
#include "engine/objects/Background.h"
#include "engine/objects/Character.h"
#include "engine/objects/EventImage.h"
#include "engine/objects/Layer.h"
#include "engine/objects/ObjectManager.h"
#include "engine/objects/controls/Accessory.h"
#include "engine/scenario/IStory.h"
#include "engine/scenario/commands/AccessoryCommand.h"
#include "engine/scenario/commands/SetCommand.h"

namespace Scenario {
namespace {

// The corner colours are unsigned 32-bit values; they are stored as 64-bit integers so that an
// opaque white (all bits set) keeps its value.
bool BindColors(SQLite::PreparedStatement& statement, int first, uint32_t leftTop, uint32_t leftBottom,
                uint32_t rightTop, uint32_t rightBottom) {
    // Fills four consecutive placeholders, so with first = 13 the colours land in 13 to 16; the
    // column list must name them in this same order. Widening from unsigned stores 0xFFFFFFFF as
    // 4294967295, not as -1.
    return statement.BindInt64(first, leftTop) == 1 && statement.BindInt64(first + 1, leftBottom) == 1 &&
           statement.BindInt64(first + 2, rightTop) == 1 && statement.BindInt64(first + 3, rightBottom) == 1;
}

uint32_t ColumnColor(SQLite::PreparedStatement& statement, int column) {
    // Reads the full 64 bits and keeps the low 32: 4294967295 comes back as 0xFFFFFFFF.
    return static_cast<uint32_t>(statement.GetColumnInt64(column));
}

// Runs one insert in its own transaction (a savepoint inside the slot's) and gives the new row id.
int64_t InsertRow(SQLite::Connection& connection, SQLite::PreparedStatement& insert,
                  const std::function<bool()>& bind) {
    // Stays 0 when binding, the insert or the id query fails, and callers take 0 as failure.
    int64_t id = 0;
    connection.InTransaction([&] {
        if (!bind() || !insert.Execute()) return false;
        // SQLite keeps the last row id per connection, so it is asked for here, before another
        // insert on this connection can replace it.
        SQLite::StatementPtr rowId = SQLite::Prepare("SELECT last_insert_rowid()", connection);
        if (!rowId || !rowId->Step()) return false;
        id = rowId->GetColumnInt64(0);
        return id != 0;
    });
    return id;
}

// Copies what the object classes have in common. Positions lose their fraction towards zero, so
// 12.7 is saved as 12 and -0.5 as 0. The face and cheek fields are not touched here;
// SaveCharacterRows fills them in.
IO::ObjectDataRecord RecordOf(Objects::Object& object, int slot, int layer, const char* type) {
    IO::ObjectDataRecord record;
    record.slot = slot;
    record.layer = layer;
    record.type = type;
    record.name = object.m_name;
    record.alpha = object.m_alpha;
    record.x = static_cast<int>(object.m_x);
    record.y = static_cast<int>(object.m_y);
    record.offsetX = static_cast<int>(object.m_offsetX);
    record.offsetY = static_cast<int>(object.m_offsetY);
    record.colorLeftTop = object.m_colorLeftTop;
    record.colorLeftBottom = object.m_colorLeftBottom;
    record.colorRightTop = object.m_colorRightTop;
    record.colorRightBottom = object.m_colorRightBottom;
    return record;
}

// The mode is a parameter because an accessory's part may be a plain object without one. It goes
// into both loop and play, and LoadCharacterRows reads both. Visibility is reduced to 0 or 1.
AnimationDataRecord AnimationRecordOf(Objects::Object& animation, int mode, int slot, int layer,
                                      int64_t owner, int index, int upper) {
    AnimationDataRecord record;
    record.slot = slot;
    record.layer = layer;
    record.name = animation.m_name;
    record.animIndex = index;
    record.visible = animation.m_visible != 0 ? 1 : 0;
    record.loop = mode;
    record.play = mode;
    record.objectDataId = owner;
    record.upper = upper;
    record.colorLeftTop = animation.m_colorLeftTop;
    record.colorLeftBottom = animation.m_colorLeftBottom;
    record.colorRightTop = animation.m_colorRightTop;
    record.colorRightBottom = animation.m_colorRightBottom;
    return record;
}

// A part that is not an Animation, or a null one, fails the cast and counts as stopped.
int ModeOf(Objects::Object* part) {
    const auto* animation = dynamic_cast<Objects::Animation*>(part);
    return animation != nullptr ? animation->m_mode : Objects::Animation::Stopped;
}

void ApplyColors(Objects::Object& object, uint32_t leftTop, uint32_t leftBottom, uint32_t rightTop,
                 uint32_t rightBottom) {
    object.m_colorLeftTop = leftTop;
    object.m_colorLeftBottom = leftBottom;
    object.m_colorRightTop = rightTop;
    object.m_colorRightBottom = rightBottom;
}

bool IsFaceLayer(int layer) {
    return layer == Objects::Layers::FaceLower || layer == Objects::Layers::FaceUpper ||
           layer == Objects::Layers::UpperFaceLower || layer == Objects::Layers::UpperFaceUpper;
}

// Layers read from the database pass through this before they reach the object manager. With
// kLayerCount layers the last valid number is kLayerCount - 1.
bool IsLayer(int layer) {
    return layer >= 0 && layer < Objects::kLayerCount;
}

// A null scene gives a null manager. The loaders for single records then return without creating
// an object, while LoadEffectRows uses it to decide that its effects have no home.
Objects::ObjectManager* ManagerOf(Scenario::IStory* scene) {
    return scene != nullptr ? &scene->SceneObjects() : nullptr;
}

Scenes::Scene* ScreenOf(Scenario::IStory* scene) {
    return scene != nullptr ? &scene->StoryScreen() : nullptr;
}

}  // namespace

// Returns the new row's id, or 0 on failure. The numbers in the bind calls follow the order of the
// column list, so adding a column means changing the list, the question marks, the bindings and
// the select in LoadObjectRows together.
int64_t SaveObjectRow(SQLite::Connection& connection, const IO::ObjectDataRecord& record) {
    SQLite::StatementPtr insert = SQLite::Prepare(
        "INSERT INTO objectdata (playdata_id, layer, type, name, alpha, x, y, faceindex, cheekindex, "
        "cheekvisible, offsetx, offsety, colorlefttop, colorleftbottom, colorrighttop, colorrightbottom) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        connection);
    if (!insert) return 0;
    return InsertRow(connection, *insert, [&] {
        // The chain stops at the first binding that fails, and InsertRow then skips the insert, so
        // a half-bound row is not written.
        return insert->BindInt(1, record.slot) == 1 && insert->BindInt(2, record.layer) == 1 &&
               insert->BindText(3, record.type) == 1 && insert->BindText(4, record.name) == 1 &&
               insert->BindInt(5, record.alpha) == 1 && insert->BindInt(6, record.x) == 1 &&
               insert->BindInt(7, record.y) == 1 && insert->BindInt(8, record.faceIndex) == 1 &&
               insert->BindInt(9, record.cheekIndex) == 1 && insert->BindInt(10, record.cheekVisible) == 1 &&
               insert->BindInt(11, record.offsetX) == 1 && insert->BindInt(12, record.offsetY) == 1 &&
               BindColors(*insert, 13, record.colorLeftTop, record.colorLeftBottom, record.colorRightTop,
                          record.colorRightBottom);
    });
}

// Returns the new row's id, or 0 on failure. The owner's id is bound as 64 bits at position 7,
// ahead of the animation index, which differs from the order of the record's fields.
int64_t SaveAnimationRow(SQLite::Connection& connection, const AnimationDataRecord& record) {
    SQLite::StatementPtr insert = SQLite::Prepare(
        "INSERT INTO animationdata (playdata_id, layer, name, visible, loop, play, objectdata_id, animindex, "
        "upper, colorlefttop, colorleftbottom, colorrighttop, colorrightbottom) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
        connection);
    if (!insert) {
        Debug::Log("animationdata serialize error(%d)", record.slot);
        return 0;
    }
    return InsertRow(connection, *insert, [&] {
        return insert->BindInt(1, record.slot) == 1 && insert->BindInt(2, record.layer) == 1 &&
               insert->BindText(3, record.name) == 1 && insert->BindInt(4, record.visible) == 1 &&
               insert->BindInt(5, record.loop) == 1 && insert->BindInt(6, record.play) == 1 &&
               insert->BindInt64(7, record.objectDataId) == 1 && insert->BindInt(8, record.animIndex) == 1 &&
               insert->BindInt(9, record.upper) == 1 &&
               BindColors(*insert, 10, record.colorLeftTop, record.colorLeftBottom, record.colorRightTop,
                          record.colorRightBottom);
    });
}

// Writes the character's own row, then one row per animation. A character that is fading out gives
// no rows and still returns true, since it will be gone and leaving it out is no failure.
bool SaveCharacterRows(Objects::Character* character, SQLite::Connection& connection, int slot, int layer) {
    if (character == nullptr) return false;
    if (character->m_state == Objects::Character::FadingOut) return true;
    IO::ObjectDataRecord record = RecordOf(*character, slot, layer, IO::kObjectTypeCharacter);
    // Saved as fully opaque, because the load restores the alpha but no running fade; a value
    // caught at 90 would leave the character half transparent.
    if (character->m_state == Objects::Character::FadingIn) record.alpha = 255;
    // A character on its way somewhere is saved where it is going.
    if (character->m_moveFrames >= 0 || character->m_targetX != 0 || character->m_targetY != 0) {
        // A target of (0, 0) with no move running counts as no target. A resting character at x =
        // 300 is then saved at 300, while one moving to (0, 0) has m_moveFrames >= 0 and is saved
        // at 0.
        record.x = character->m_targetX;
        record.y = character->m_targetY;
    }
    record.faceIndex = character->m_faceIndex;
    record.cheekIndex = character->m_cheekIndex;
    record.cheekVisible = character->m_cheeks.m_shown;
    // Clears what RecordOf copied; LoadCharacterRows does not read the offsets back.
    record.offsetX = 0;
    record.offsetY = 0;
    const int64_t id = SaveObjectRow(connection, record);
    // Animation rows without their owner's row could never be read back.
    if (id == 0) return false;
    // The second value becomes the upper column: 1 for the front list, 0 for the back list. Both
    // lists number their animations from 0, so the index alone would not tell the front's first
    // from the back's first.
    const std::pair<const std::vector<std::unique_ptr<Objects::Animation>>*, int> lists[] = {
        {&character->m_frontAnimations, 1}, {&character->m_backAnimations, 0}};
    for (const auto& [list, upper] : lists) {
        for (size_t i = 0; i < list->size(); ++i) {
            Objects::Animation& animation = *(*list)[i];
            const AnimationDataRecord row =
                AnimationRecordOf(animation, animation.m_mode, slot, layer, id, static_cast<int>(i), upper);
            if (SaveAnimationRow(connection, row) == 0) return false;
        }
    }
    return true;
}

// Writes the object row, the accessorydata row and one animation row per part, in that order.
// Returns the object row's id; 0 stands for a failure as well as for an accessory that is null or
// fading out.
int64_t SaveAccessoryRows(SQLite::Connection& connection, int slot, int layer,
                          Controls::Accessory* accessory) {
    if (accessory == nullptr || accessory->m_fadeState == Controls::Accessory::FadingOut) return 0;
    IO::ObjectDataRecord record = RecordOf(*accessory, slot, layer, IO::kObjectTypeAccessory);
    const int64_t id = SaveObjectRow(connection, record);
    if (id == 0) return 0;
    SQLite::StatementPtr insert = SQLite::Prepare(
        "INSERT INTO accessorydata (playdata_id, objectdata_id, jumpfile, jumpblock, movex, movey, startx, "
        "starty) VALUES (?,?,?,?,?,?,?,?)",
        connection);
    if (!insert) {
        Debug::Log("accessorydata serialize error(%d)", slot);
        // The object row is already in by now, and SaveObjectRows does not look at the returned 0,
        // so the failure is noted on the connection too.
        connection.MarkFailed();
        return 0;
    }
    const bool written = connection.InTransaction([&] {
        // The movement keeps its fraction as doubles, while the start position is cut to whole
        // numbers.
        return insert->BindInt(1, slot) == 1 && insert->BindInt64(2, id) == 1 &&
               insert->BindText(3, accessory->m_jumpFile) == 1 &&
               insert->BindText(4, accessory->m_jumpBlock) == 1 &&
               insert->BindDouble(5, accessory->m_moveX) == 1 &&
               insert->BindDouble(6, accessory->m_moveY) == 1 &&
               insert->BindInt(7, static_cast<int>(accessory->m_startX)) == 1 &&
               insert->BindInt(8, static_cast<int>(accessory->m_startY)) == 1 && insert->Execute();
    });
    // Without the accessorydata row LoadAccessoryRows creates nothing, so part rows would have no
    // use.
    if (!written) return 0;
    for (size_t i = 0; i < accessory->m_parts.size(); ++i) {
        Objects::Object* part = accessory->m_parts[i];
        // A skipped null part still uses up its index: with parts 0 and 2 present, the rows carry
        // animindex 0 and 2, and GetPart finds the right ones on loading.
        if (part == nullptr) continue;
        const AnimationDataRecord row =
            AnimationRecordOf(*part, ModeOf(part), slot, layer, id, static_cast<int>(i), 0);
        if (SaveAnimationRow(connection, row) == 0) return 0;
    }
    return id;
}

// True means there was nothing to write or the row went in. A background that is fading out is
// left out, so the load does not bring it back.
bool SaveBackgroundRow(Objects::Background* background, SQLite::Connection& connection, int slot, int layer) {
    if (background == nullptr) return false;
    if (background->m_fadeState == Objects::Background::FadingOut) return true;
    IO::ObjectDataRecord record = RecordOf(*background, slot, layer, IO::kObjectTypeBackground);
    // A running move is saved as finished: the row holds the target, because the frames left are
    // not stored.
    if (background->m_moveFrames >= 0) {
        record.x = static_cast<int>(background->m_targetX);
        record.y = static_cast<int>(background->m_targetY);
    }
    return SaveObjectRow(connection, record) != 0;
}

bool SaveEventImageRow(Objects::EventImage* eventImage, SQLite::Connection& connection, int slot, int layer) {
    if (eventImage == nullptr) return false;
    if (eventImage->m_state == Objects::EventImage::FadingOut) return true;
    return SaveObjectRow(connection, RecordOf(*eventImage, slot, layer, IO::kObjectTypeEventImage)) != 0;
}

// Takes objects of no more specific kind. The row carries the background type, so on reading it
// cannot be told from a background's row and keeps no trace of the object's real class.
bool SaveLayerObjectRow(Objects::Object* object, SQLite::Connection& connection, int slot, int layer) {
    if (object == nullptr) return false;
    return SaveObjectRow(connection, RecordOf(*object, slot, layer, IO::kObjectTypeBackground)) != 0;
}

// Returns the new row's id, or 0 when there is no effect manager, the manager does not count the
// effect as one to save, or the insert fails.
int64_t SaveEffectRow(SQLite::Connection& connection, int slot, Effects::Effect* effect) {
    const Effects::EffectManager* effects = Effects::EffectManager::instance;
    if (effects == nullptr || effects->IsSaveEffect(effect) == 0) return 0;
    SQLite::StatementPtr insert = SQLite::Prepare(
        "INSERT INTO effectdata (playdata_id, position, classname, argument) VALUES (?,?,?,?)", connection);
    if (!insert) return 0;
    return InsertRow(connection, *insert, [&] {
        // No layer is stored; LoadEffectRows asks the newly created effect for it. The name goes
        // into classname, from which the effect is created again.
        return insert->BindInt(1, slot) == 1 && insert->BindText(2, effect->GetPosition()) == 1 &&
               insert->BindText(3, effect->m_name) == 1 && insert->BindText(4, effect->GetArgument()) == 1;
    });
}

// Appends one heap record per row and returns 1 when at least one was read, else 0, so an empty
// slot and a failed query look alike. The list holds raw pointers, and the caller has to delete
// them.
int LoadObjectRows(SQLite::Connection& connection, int slot, std::vector<IO::ObjectDataRecord*>& list) {
    SQLite::StatementPtr select = SQLite::Prepare(
        "SELECT layer, type, name, alpha, x, y, faceindex, cheekindex, cheekvisible, id, offsetx, offsety, "
        "colorlefttop, colorleftbottom, colorrighttop, colorrightbottom FROM objectdata WHERE playdata_id = "
        "?",
        connection);
    if (!select) {
        Debug::Log("variable deserialize error(%d)", slot);
        return 0;
    }
    select->BindInt(1, slot);
    int read = 0;
    while (select->Step()) {
        auto record = std::make_unique<IO::ObjectDataRecord>();
        record->slot = slot;
        record->layer = select->GetColumnInt(0);
        // Ends the reading at the first row whose type or name cannot be fetched; the unique_ptr
        // frees the record in hand, and those already in the list stay.
        if (select->GetColumnText(1, record->type) != 1 || select->GetColumnText(2, record->name) != 1) break;
        record->alpha = select->GetColumnInt(3);
        record->x = select->GetColumnInt(4);
        record->y = select->GetColumnInt(5);
        record->faceIndex = select->GetColumnInt(6);
        record->cheekIndex = select->GetColumnInt(7);
        record->cheekVisible = select->GetColumnInt(8);
        // The id is read as 64 bits and kept in the record, since the accessory and animation rows
        // are looked up by it.
        record->id = select->GetColumnInt64(9);
        record->offsetX = select->GetColumnInt(10);
        record->offsetY = select->GetColumnInt(11);
        record->colorLeftTop = ColumnColor(*select, 12);
        record->colorLeftBottom = ColumnColor(*select, 13);
        record->colorRightTop = ColumnColor(*select, 14);
        record->colorRightBottom = ColumnColor(*select, 15);
        // From here on the list's owner is responsible for the record.
        list.push_back(record.release());
        ++read;
    }
    return read > 0 ? 1 : 0;
}

// Appends the animation rows that belong to one object of the slot. Returns 1 when there was at
// least one, else 0; the callers here ignore the result, because an object without animations
// simply leaves the list empty.
int LoadAnimationRows(SQLite::Connection& connection, int slot, int64_t objectDataId,
                      std::vector<AnimationDataRecord>& list) {
    SQLite::StatementPtr select = SQLite::Prepare(
        "SELECT layer, name, visible, loop, play, animindex, upper, colorlefttop, colorleftbottom, "
        "colorrighttop, colorrightbottom FROM animationdata WHERE playdata_id = ? AND objectdata_id = ?",
        connection);
    if (!select) {
        Debug::Log("animationdata deserialize error(%d)", slot);
        return 0;
    }
    select->BindInt(1, slot);
    select->BindInt64(2, objectDataId);
    int read = 0;
    while (select->Step()) {
        AnimationDataRecord record;
        record.slot = slot;
        record.objectDataId = objectDataId;
        record.layer = select->GetColumnInt(0);
        // A row without a readable name ends the loop, and the rows before it remain in the list.
        if (select->GetColumnText(1, record.name) != 1) break;
        record.visible = select->GetColumnInt(2);
        record.loop = select->GetColumnInt(3);
        record.play = select->GetColumnInt(4);
        record.animIndex = select->GetColumnInt(5);
        record.upper = select->GetColumnInt(6);
        record.colorLeftTop = ColumnColor(*select, 7);
        record.colorLeftBottom = ColumnColor(*select, 8);
        record.colorRightTop = ColumnColor(*select, 9);
        record.colorRightBottom = ColumnColor(*select, 10);
        list.push_back(record);
        ++read;
    }
    return read > 0 ? 1 : 0;
}

// Creates the character with the loader its layer calls for, then overwrites what the loader set
// with the saved values. A null scene, a layer out of range or a failed load leaves the scene as
// it is.
void LoadCharacterRows(const IO::ObjectDataRecord& record, Scenario::IStory* scene,
                       SQLite::Connection& connection, int slot) {
    Objects::ObjectManager* manager = ManagerOf(scene);
    if (manager == nullptr || !IsLayer(record.layer)) return;
    SetCommand loader;
    Objects::Character* character =
        IsFaceLayer(record.layer)
            ? loader.LoadFace(manager, record.name, record.layer, ScreenOf(scene))
            : loader.LoadCharacter(manager, record.name, record.layer, ScreenOf(scene), 1);
    if (character == nullptr) return;
    // Keeps the value within 0 to 255: a stored 300 becomes 44.
    character->m_alpha = record.alpha & 0xFF;
    character->m_x = static_cast<float>(record.x);
    character->m_y = static_cast<float>(record.y);
    ApplyColors(*character, record.colorLeftTop, record.colorLeftBottom, record.colorRightTop,
                record.colorRightBottom);
    // Face and cheek come before the animation rows, so the saved animation states have the last
    // word over whatever these calls set.
    character->SetFace(record.faceIndex);
    character->SetCheek(record.cheekIndex, record.cheekVisible);
    // SaveCharacterRows prefers a target other than (0, 0) to the current position, so a target
    // left over from the loader could be written by the next save in place of the restored
    // position.
    character->m_targetX = record.x;
    character->m_targetY = record.y;

    std::vector<AnimationDataRecord> rows;
    LoadAnimationRows(connection, slot, record.id, rows);
    for (const AnimationDataRecord& row : rows) {
        // Just the value 1 means the front list; other values fall to the back list, which the
        // save marks with 0.
        const auto& list = row.upper == 1 ? character->m_frontAnimations : character->m_backAnimations;
        // The freshly loaded character may have fewer animations than the saved one. With three in
        // the list, a row with index 3 is passed over and the others still apply.
        if (row.animIndex < 0 || row.animIndex >= static_cast<int>(list.size())) continue;
        Objects::Animation& animation = *list[row.animIndex];
        animation.m_visible = row.visible;
        animation.m_mode = row.play;
        ApplyColors(animation, row.colorLeftTop, row.colorLeftBottom, row.colorRightTop,
                    row.colorRightBottom);
        // With play 0 the saved visibility and mode stand as assigned above. Other values show the
        // animation again, even when it was saved with visible 0.
        if (row.play != 0) {
            // Playing (or finished) animations start over; a finished one plays once more.
            animation.m_frameIndex = 0;
            animation.m_frameCounter = 0;
            animation.m_visible = 1;
            animation.m_mode = row.loop == Objects::Animation::Looping ? Objects::Animation::Looping
                                                                       : Objects::Animation::Once;
        }
        animation.m_dirty = 1;
    }
}

// Needs the accessorydata row before it can create the accessory, because the start position,
// movement and jump target are arguments of the loader. An object row without that partner creates
// nothing.
void LoadAccessoryRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene,
                       const IO::ObjectDataRecord& record) {
    Objects::ObjectManager* manager = ManagerOf(scene);
    if (manager == nullptr || !IsLayer(record.layer)) return;
    SQLite::StatementPtr select = SQLite::Prepare(
        "SELECT jumpfile, jumpblock, movex, movey, startx, starty FROM accessorydata WHERE playdata_id = ? "
        "AND objectdata_id = ?",
        connection);
    if (!select) {
        Debug::Log("accessory deserialize error(%d)", slot);
        return;
    }
    select->BindInt(1, slot);
    select->BindInt64(2, record.id);
    if (!select->Step()) return;
    std::string jumpFile, jumpBlock;
    select->GetColumnText(0, jumpFile);
    select->GetColumnText(1, jumpBlock);
    // The jump target becomes a script path when the accessory is clicked.
    if (!jumpFile.empty() && !IO::IsSafeResourceName(jumpFile)) jumpFile.clear();
    // An unusable file name has been emptied by now, but the accessory itself is still created and
    // the block name is passed on unchanged.
    const float moveX = static_cast<float>(select->GetColumnDouble(2));
    const float moveY = static_cast<float>(select->GetColumnDouble(3));
    const int startX = select->GetColumnInt(4);
    const int startY = select->GetColumnInt(5);
    AccessoryCommand loader;
    // The position comes from startx and starty; the x and y of the object row are not used on
    // this path.
    Controls::Accessory* accessory =
        AccessoryCommand::LoadAccessory(&loader, manager, ScreenOf(scene), record.name, record.layer, true,
                                        startX, true, startY, moveX, moveY, jumpFile, jumpBlock);
    if (accessory == nullptr) return;
    accessory->m_alpha = record.alpha & 0xFF;
    ApplyColors(*accessory, record.colorLeftTop, record.colorLeftBottom, record.colorRightTop,
                record.colorRightBottom);
    std::vector<AnimationDataRecord> rows;
    LoadAnimationRows(connection, slot, record.id, rows);
    for (const AnimationDataRecord& row : rows) {
        // The index is the part's place in m_parts at saving, and null means the part does not
        // exist now.
        Objects::Object* part = accessory->GetPart(row.animIndex);
        if (part == nullptr) continue;
        // Parts that are not animations get just visibility and colours. Unlike a character's
        // animations, these take the saved mode as it is, without a reset of the frame or a change
        // from finished to once.
        if (auto* animation = dynamic_cast<Objects::Animation*>(part)) {
            animation->m_mode = row.play;
            animation->m_dirty = 1;
        }
        part->m_visible = row.visible;
        ApplyColors(*part, row.colorLeftTop, row.colorLeftBottom, row.colorRightTop, row.colorRightBottom);
    }
}

// Offset and alpha go in through the loader; position and corner colours are set on the object it
// returns, replacing the loader's own.
void LoadBackgroundRow(const IO::ObjectDataRecord& record, Scenario::IStory* scene) {
    Objects::ObjectManager* manager = ManagerOf(scene);
    if (manager == nullptr || !IsLayer(record.layer)) return;
    SetCommand loader;
    Objects::Object* background = loader.LoadBackground(
        record.name, record.layer, Input::Point{record.offsetX, record.offsetY}, manager, record.alpha);
    if (background == nullptr) return;
    background->m_x = static_cast<float>(record.x);
    background->m_y = static_cast<float>(record.y);
    ApplyColors(*background, record.colorLeftTop, record.colorLeftBottom, record.colorRightTop,
                record.colorRightBottom);
}

// Name, layer and position are taken from the record; its alpha and corner colours are not
// applied, so the picture keeps those the loader gives it.
void LoadEventImageRow(Scenario::IStory* scene, const IO::ObjectDataRecord& record) {
    Objects::ObjectManager* manager = ManagerOf(scene);
    if (manager == nullptr || !IsLayer(record.layer)) return;
    // The layer's rows are its pictures as they were saved, each over the one before: a picture laid
    // over an event picture (as <picture> does) must not fade the one beneath it out, as a new <set>
    // would. Where the picture stood comes back too.
    SetCommand loader;
    Objects::EventImage* image =
        loader.LoadEventImage(record.name, record.layer, ScreenOf(scene), manager, false);
    if (image == nullptr) return;
    image->m_x = static_cast<float>(record.x);
    image->m_y = static_cast<float>(record.y);
}

// Reads the slot's effects in one go instead of one record at a time, so a second call for the
// same load would create them twice.
void LoadEffectRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene) {
    Effects::EffectManager* effects = Effects::EffectManager::instance;
    if (effects == nullptr) return;
    Objects::ObjectManager* manager = ManagerOf(scene);
    SQLite::StatementPtr select = SQLite::Prepare(
        "SELECT position, classname, argument FROM effectdata WHERE playdata_id = ?", connection);
    if (!select) {
        Debug::Log("effect deserialize error(%d)", slot);
        return;
    }
    select->BindInt(1, slot);
    while (select->Step()) {
        std::string position, className, argument;
        if (select->GetColumnText(0, position) != 1 || select->GetColumnText(1, className) != 1 ||
            select->GetColumnText(2, argument) != 1)
            break;
        Effects::Effect* effect = effects->Create(className, position, argument, ScreenOf(scene));
        // An effect that cannot be created is skipped and the remaining rows are still read,
        // whereas a row with an unreadable text above ends the loop.
        if (effect == nullptr) continue;
        // Into the loaded scene's layer, which need not be the current scene's (loading from the save
        // screen), and never as the running exchange, so the story does not wait for it. One that no
        // layer takes is deleted rather than left to nobody.
        const int layer = effect->GetLayer();
        if (manager != nullptr && IsLayer(layer)) manager->Add(effect, layer);
        // Asking the manager afterwards covers both cases at once: a layer out of range, where Add
        // was not called, and an Add that did not take the effect. An effect found here must not
        // be deleted, because the manager holds it.
        if (manager == nullptr || manager->Contains(effect) != 1) {
            effect->Finalize();
            delete effect;
        }
    }
}

// The pointers are borrowed from the scene's object manager and must not be deleted by the caller.
// A null scene gives an empty list.
std::vector<Objects::Object*> ObjectSlotRows::LayerObjects(Scenario::IStory* scene, int layer) {
    std::vector<Objects::Object*> objects;
    if (scene != nullptr) scene->SceneObjects().GetLayerObjects(layer, objects);
    return objects;
}

// The first matching cast wins, so a class derived from another one in this list has to be tested
// before its base. A null object fails each cast and comes out as Other.
IO::SavedObjectKind ObjectSlotRows::ObjectKind(Objects::Object* object) {
    using Kind = IO::SavedObjectKind;
    if (dynamic_cast<Objects::Character*>(object) != nullptr) return Kind::Character;
    if (dynamic_cast<Controls::Accessory*>(object) != nullptr) return Kind::Accessory;
    if (dynamic_cast<Objects::Background*>(object) != nullptr) return Kind::Background;
    if (dynamic_cast<Objects::EventImage*>(object) != nullptr) return Kind::EventImage;
    if (dynamic_cast<Effects::Effect*>(object) != nullptr) return Kind::Effect;
    return Kind::Other;
}

// The casts are unchecked, so kind must be what ObjectKind returned for this same object. The save
// functions' results are dropped here, and the caller gets no word of a row that was left out.
void ObjectSlotRows::SaveObjectRows(Objects::Object* object, IO::SavedObjectKind kind,
                                    SQLite::Connection& connection, int slot, int layer) {
    using Kind = IO::SavedObjectKind;
    switch (kind) {
        case Kind::Character:
            SaveCharacterRows(static_cast<Objects::Character*>(object), connection, slot, layer);
            break;
        case Kind::Accessory:
            SaveAccessoryRows(connection, slot, layer, static_cast<Controls::Accessory*>(object));
            break;
        case Kind::Background:
            SaveBackgroundRow(static_cast<Objects::Background*>(object), connection, slot, layer);
            break;
        case Kind::EventImage:
            SaveEventImageRow(static_cast<Objects::EventImage*>(object), connection, slot, layer);
            break;
        case Kind::Effect:
            SaveEffectRow(connection, slot, static_cast<Effects::Effect*>(object));
            break;
        case Kind::Other:
            // Catches a null object as well, for which SaveLayerObjectRow writes nothing.
            SaveLayerObjectRow(object, connection, slot, layer);
            break;
    }
}

// Pointers obtained earlier from LayerObjects for this scene must not be used after this call.
void ObjectSlotRows::DeleteAllObjects(Scenario::IStory* scene) {
    if (scene != nullptr) scene->SceneObjects().DeleteAll();
}

void ObjectSlotRows::LoadObjectRows(SQLite::Connection& connection, int slot,
                                    std::vector<IO::ObjectDataRecord*>& list) {
    // The Scenario:: qualifier, here and in the forwarders below, reaches the free function.
    // Without it the member of the same name would be found first and call itself without end.
    Scenario::LoadObjectRows(connection, slot, list);
}

void ObjectSlotRows::LoadCharacterRows(const IO::ObjectDataRecord& record, Scenario::IStory* scene,
                                       SQLite::Connection& connection, int slot) {
    Scenario::LoadCharacterRows(record, scene, connection, slot);
}

void ObjectSlotRows::LoadAccessoryRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene,
                                       const IO::ObjectDataRecord& record) {
    // The record comes last here but first for characters and backgrounds; the order follows the
    // free functions.
    Scenario::LoadAccessoryRows(connection, slot, scene, record);
}

void ObjectSlotRows::LoadBackgroundRow(const IO::ObjectDataRecord& record, Scenario::IStory* scene) {
    Scenario::LoadBackgroundRow(record, scene);
}

void ObjectSlotRows::LoadEventImageRow(Scenario::IStory* scene, const IO::ObjectDataRecord& record) {
    Scenario::LoadEventImageRow(scene, record);
}

void ObjectSlotRows::LoadEffectRows(SQLite::Connection& connection, int slot, Scenario::IStory* scene) {
    Scenario::LoadEffectRows(connection, slot, scene);
}

}  // namespace Scenario
