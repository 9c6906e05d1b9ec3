/*
 * Holds the fixed table that ties each layer name used in scripts to its draw index and to the
 * settings point it starts from.
 */
#include "engine/objects/Layer.h"

namespace Objects {

// Each entry stands at the position of its own index, for example "UI" at 20, so a new layer has
// to keep that order and raise kLayerCount. With too few rows std::array fills the rest with null
// names; with too many it does not compile.
const std::array<LayerEntry, kLayerCount>& LayerTable() {
    // The upper face layers, drawn above the text box, share the anchors of the face layers.
    static const std::array<LayerEntry, kLayerCount> table = {{
        {"背景下", Layers::BackgroundLower, LayerAnchor::BackgroundLower},
        {"背景上", Layers::BackgroundUpper, LayerAnchor::BackgroundUpper},
        {"エフェクト下", Layers::EffectLower, LayerAnchor::EffectLower},
        {"立ち絵左外", Layers::CharacterLeftOut, LayerAnchor::CharacterLeftOut},
        {"立ち絵右外", Layers::CharacterRightOut, LayerAnchor::CharacterRightOut},
        {"立ち絵左", Layers::CharacterLeft, LayerAnchor::CharacterLeft},
        {"立ち絵右", Layers::CharacterRight, LayerAnchor::CharacterRight},
        {"立ち絵中左", Layers::CharacterCenterLeft, LayerAnchor::CharacterCenterLeft},
        {"立ち絵中右", Layers::CharacterCenterRight, LayerAnchor::CharacterCenterRight},
        {"立ち絵中", Layers::CharacterCenter, LayerAnchor::CharacterCenter},
        {"立ち絵１", Layers::Character01, LayerAnchor::Character01},
        {"立ち絵２", Layers::Character02, LayerAnchor::Character02},
        {"立ち絵３", Layers::Character03, LayerAnchor::Character03},
        {"立ち絵４", Layers::Character04, LayerAnchor::Character04},
        {"イベント下", Layers::EventLower, LayerAnchor::EventLower},
        {"イベント上", Layers::EventUpper, LayerAnchor::EventUpper},
        {"エフェクト上", Layers::EffectUpper, LayerAnchor::EffectUpper},
        {"フェイス下", Layers::FaceLower, LayerAnchor::FaceLower},
        {"フェイス上", Layers::FaceUpper, LayerAnchor::FaceUpper},
        {"エフェクトフェイス", Layers::EffectFace, LayerAnchor::EffectFace},
        {"UI", Layers::UI, LayerAnchor::None},
        {"上フェイス下", Layers::UpperFaceLower, LayerAnchor::FaceLower},
        {"上フェイス上", Layers::UpperFaceUpper, LayerAnchor::FaceUpper},
        {"上エフェクトフェイス", Layers::UpperEffectFace, LayerAnchor::EffectFace},
        {"最前面", Layers::Mostfront, LayerAnchor::Mostfront},
    }};
    // The table is static, built at the first call and shared by all callers, so the reference
    // stays valid after the return.
    return table;
}

}  // namespace Objects
