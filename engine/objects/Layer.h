#pragma once

#include <array>

namespace Objects {

// A layer index: the draw priority, 0 furthest back, 24 in front; 25 is no layer.
using Layer = int;

constexpr int kLayerCount = 25;
constexpr Layer kNoLayer = 25;

namespace Layers {
constexpr Layer BackgroundLower = 0;
constexpr Layer BackgroundUpper = 1;
constexpr Layer EffectLower = 2;
constexpr Layer CharacterLeftOut = 3;
constexpr Layer CharacterRightOut = 4;
constexpr Layer CharacterLeft = 5;
constexpr Layer CharacterRight = 6;
constexpr Layer CharacterCenterLeft = 7;
constexpr Layer CharacterCenterRight = 8;
constexpr Layer CharacterCenter = 9;
constexpr Layer Character01 = 10;
constexpr Layer Character02 = 11;
constexpr Layer Character03 = 12;
constexpr Layer Character04 = 13;
constexpr Layer EventLower = 14;
constexpr Layer EventUpper = 15;
constexpr Layer EffectUpper = 16;
constexpr Layer FaceLower = 17;
constexpr Layer FaceUpper = 18;
constexpr Layer EffectFace = 19;
constexpr Layer UI = 20;
constexpr Layer UpperFaceLower = 21;
constexpr Layer UpperFaceUpper = 22;
constexpr Layer UpperEffectFace = 23;
constexpr Layer Mostfront = 24;
}  // namespace Layers

// The member of the `Position` settings record that holds a layer's default point.
enum class LayerAnchor {
    None,  // the UI layer: (0, 0)
    BackgroundLower,
    BackgroundUpper,
    EffectLower,
    CharacterLeftOut,
    CharacterRightOut,
    CharacterLeft,
    CharacterRight,
    CharacterCenterLeft,
    CharacterCenterRight,
    CharacterCenter,
    Character01,
    Character02,
    Character03,
    Character04,
    EventLower,
    EventUpper,
    EffectUpper,
    FaceLower,
    FaceUpper,
    EffectFace,
    Mostfront,
};

struct LayerEntry {
    const char* name;  // CP932, as scripts name the layer
    Layer index;
    LayerAnchor anchor;
};

// The 25 layers in index order.
const std::array<LayerEntry, kLayerCount>& LayerTable();

}  // namespace Objects
