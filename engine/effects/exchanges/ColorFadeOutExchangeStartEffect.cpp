#include "engine/effects/exchanges/ColorFadeOutExchangeStartEffect.h"

#include "engine/effects/EffectRegistrar.h"

namespace Effects {
namespace {

const EffectRegistration<ColorFadeOutExchangeStartEffect> kRegistration("フェードアウト開始");

}  // namespace
}  // namespace Effects
