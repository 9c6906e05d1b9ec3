#pragma once

#include "engine/core/setting/SettingPoint.h"

namespace Setting {

// The record `Position`: the default anchor points of the display layers, in file order. The comment
// gives the layer index; layer 20 ("UI") has no anchor, layers 21-23 share those of 17-19.
struct PositionSetting {
    SettingPoint BackgroundLower;       // 0
    SettingPoint BackgroundUpper;       // 1
    SettingPoint EffectLower;           // 2
    SettingPoint CharacterLeftOut;      // 3
    SettingPoint CharacterRightOut;     // 4
    SettingPoint CharacterLeft;         // 5
    SettingPoint CharacterRight;        // 6
    SettingPoint CharacterCenterLeft;   // 7
    SettingPoint CharacterCenterRight;  // 8
    SettingPoint CharacterCenter;       // 9
    SettingPoint Character01;           // 10
    SettingPoint Character02;           // 11
    SettingPoint Character03;           // 12
    SettingPoint Character04;           // 13
    SettingPoint EventLower;            // 14
    SettingPoint EventUpper;            // 15
    SettingPoint EffectUpper;           // 16
    SettingPoint FaceLower;             // 17 and 21
    SettingPoint FaceUpper;             // 18 and 22
    SettingPoint EffectFace;            // 19 and 23
    SettingPoint Mostfront;             // 24
};

}  // namespace Setting
